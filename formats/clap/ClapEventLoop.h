#pragma once

#include "ClapAbi.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <memory>
#include <vector>

/**
    Runs JUCE's message loop for the CLAP module.

    One object per loaded module, shared by every plug-in instance (made by the first, gone with the
    last). When a host offers posix-fd-support and timer-support, JUCE's file descriptors (its
    message queue, the X display) are registered with that host and JUCE's messages are dispatched
    on the host's main thread from on_fd and on_timer. Without such a host (one that lacks either
    extension), a message thread of the module's own runs the loop instead, as JUCE's own plug-in
    clients do on Linux; the host's main-thread calls that reach JUCE's objects then hold a
    juce::MessageManagerLock, so the two threads never run them at once.
*/
class ClapEventLoop : private juce::LinuxEventLoopInternal::Listener
{
public:
    /** A plug-in instance whose host can drive the loop. */
    struct Driver
    {
        virtual ~Driver() = default;
        virtual bool registerFd (int fd) = 0;
        virtual void unregisterFd (int fd) = 0;
        virtual bool registerTimer (uint32_t periodMs, clap_id& timerId) = 0;
        virtual void unregisterTimer (clap_id timerId) = 0;
    };

    /** The module's loop, made on first use; call on the host's main thread. */
    static std::shared_ptr<ClapEventLoop> getInstance();

    ~ClapEventLoop() override;

    /** A plug-in instance starts using the loop; with a driver, its host may run the loop. */
    void addInstance (Driver* driverOrNull);

    /** An instance stops using the loop; the loop moves to another driver, or to the module's own
        thread, which stops (and is joined) when the last instance goes. */
    void removeInstance (Driver* driverOrNull);

    /** True while a host's main thread runs JUCE's messages. */
    bool isHostDriven() const noexcept      { return attached != nullptr; }

    /** From a driver's on_fd. */
    void handleFd (int fd);

    /** From a driver's on_timer: dispatches whatever JUCE has pending. */
    void handleTimer (Driver& driver, clap_id timerId);

    /** Dispatches the pending JUCE messages (message thread only). */
    void dispatchPendingMessages();

    ClapEventLoop();

private:
    void fdCallbacksChanged() override;
    void update();
    void attachTo (Driver* driver);
    void detach();
    void refreshFds();
    void setMessageThreadRunning (bool shouldRun);

    struct MessageThread;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    std::vector<Driver*> drivers;
    Driver* attached = nullptr;
    std::vector<int> registeredFds;
    clap_id timerId = clapInvalidId;
    int numInstances = 0;
    std::unique_ptr<MessageThread> messageThread;

    JUCE_DECLARE_NON_COPYABLE (ClapEventLoop)
};
