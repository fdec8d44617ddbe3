/*
 * Fetches the host's extension tables once, in findExtensions, and answers the thread and
 * capability questions from the stored pointers. Until that call the pointers are null and no main
 * thread is noted.
 */
#include "ClapHost.h"

namespace
{
// The cast is unchecked, so Extension must be the table type that belongs to the id.
template <typename Extension>
const Extension* hostExtension (const clap_host_t* host, const char* id)
{
    if (host == nullptr || host->get_extension == nullptr)
        return nullptr;

    return static_cast<const Extension*> (host->get_extension (host, id));
}
} // namespace

void ClapHost::findExtensions()
{
    mainThread = std::this_thread::get_id();
    params = hostExtension<clap_host_params_t> (host, VANTREL_CLAP_EXT_PARAMS);
    state = hostExtension<clap_host_state_t> (host, VANTREL_CLAP_EXT_STATE);
    gui = hostExtension<clap_host_gui_t> (host, VANTREL_CLAP_EXT_GUI);
    fdSupport = hostExtension<clap_host_posix_fd_support_t> (host, VANTREL_CLAP_EXT_POSIX_FD_SUPPORT);
    timerSupport = hostExtension<clap_host_timer_support_t> (host, VANTREL_CLAP_EXT_TIMER_SUPPORT);
    threadCheck = hostExtension<clap_host_thread_check_t> (host, VANTREL_CLAP_EXT_THREAD_CHECK);

    // Both functions or neither: the two thread queries call them without a null check of their
    // own.
    if (threadCheck != nullptr && (threadCheck->is_main_thread == nullptr || threadCheck->is_audio_thread == nullptr))
        threadCheck = nullptr;
}

bool ClapHost::isMainThread() const
{
    if (threadCheck != nullptr)
        return threadCheck->is_main_thread (host);

    return std::this_thread::get_id() == mainThread;
}

bool ClapHost::isAudioThread() const
{
    // Without thread-check this is false on every thread, so false does not prove that the caller
    // is off the audio thread.
    return threadCheck != nullptr && threadCheck->is_audio_thread (host);
}

bool ClapHost::canDriveEventLoop() const noexcept
{
    // All four functions are needed, since whatever is registered must also be unregistered later.
    return fdSupport != nullptr && fdSupport->register_fd != nullptr && fdSupport->unregister_fd != nullptr
        && timerSupport != nullptr && timerSupport->register_timer != nullptr
        && timerSupport->unregister_timer != nullptr;
}

void ClapHost::requestCallback() const
{
    if (host != nullptr && host->request_callback != nullptr)
        host->request_callback (host);
}
