#pragma once

#include "ClapAbi.h"

#include <thread>

/**
    The host of one plug-in instance and the host extensions the plug-in uses, looked up at init.

    An extension whose table lacks a function the plug-in calls counts as not offered where that
    matters (thread-check, and the posix-fd and timer support that run the message loop).
*/
struct ClapHost
{
    explicit ClapHost (const clap_host_t* hostToUse) noexcept : host (hostToUse) {}

    /** Looks up the extensions and notes the host's main thread (from the plug-in's init, which
        the host calls on that thread). */
    void findExtensions();

    /** True on the host's main thread, as its thread-check says, else as noted at init. (The
        framework's message thread is not always that thread: see ClapEventLoop.) */
    bool isMainThread() const;

    /** True where the host's thread-check says this is its audio thread. */
    bool isAudioThread() const;

    /** True when the host can run the module's message loop: posix-fd and timer support. */
    bool canDriveEventLoop() const noexcept;

    /** Asks the host for a call of on_main_thread (any thread). */
    void requestCallback() const;

    const clap_host_t* host;

    const clap_host_params_t* params = nullptr;
    const clap_host_state_t* state = nullptr;
    const clap_host_gui_t* gui = nullptr;
    const clap_host_posix_fd_support_t* fdSupport = nullptr;
    const clap_host_timer_support_t* timerSupport = nullptr;
    const clap_host_thread_check_t* threadCheck = nullptr;

private:
    std::thread::id mainThread;
};
