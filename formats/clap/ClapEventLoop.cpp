/*
 * Decides which thread acts as JUCE's message thread and keeps that choice current as plug-in
 * instances come and go. Adding or removing an instance ends in update, which attaches to the
 * first available driver or, with none, starts a fallback thread. While attached, the host's timer
 * and descriptor callbacks run JUCE's handlers and messages. The two modes exclude each other, and
 * each switch hands over the message thread role.
 */
#include "ClapEventLoop.h"

#include <algorithm>
#include <mutex>

namespace juce
{
// JUCE's Linux message dispatch (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr uint32_t timerPeriodMs = 15;
constexpr int maxMessagesPerTick = 256;
} // namespace

/** The module's own message thread, used while no host drives the loop. */
struct ClapEventLoop::FallbackThread : public juce::Thread
{
    FallbackThread() : juce::Thread ("vantrelPhaser message thread")
    {
        startThread (juce::Thread::Priority::high);
        // Waits until run has claimed the message thread role, for ten seconds at most, so the
        // creator normally continues with the role settled.
        started.wait (10000);
    }

    ~FallbackThread() override
    {
        // A negative timeout waits without limit for run to return, so no dispatch is still under
        // way when the role moves on.
        stopThread (-1);
    }

    void run() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        started.signal();

        while (! threadShouldExit())
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    juce::WaitableEvent started;
};

std::shared_ptr<ClapEventLoop> ClapEventLoop::getInstance()
{
    static std::mutex lock;
    // Being weak, this doesn't keep the loop alive: it ends with the last instance's shared
    // pointer, and a later call makes a new one.
    static std::weak_ptr<ClapEventLoop> instance;

    const std::lock_guard<std::mutex> guard (lock);

    if (auto existing = instance.lock())
        return existing;

    auto made = std::make_shared<ClapEventLoop>();
    instance = made;
    return made;
}

ClapEventLoop::ClapEventLoop()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
}

ClapEventLoop::~ClapEventLoop()
{
    // Registrations are withdrawn from the host first, then the fallback thread is joined, so
    // neither can still use the loop while it is torn down.
    detach();
    fallbackThread.reset();
    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);

    // The module shuts JUCE down on the thread that made the loop's last instance go.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

void ClapEventLoop::addInstance (Driver* driverOrNull)
{
    ++numInstances;

    if (driverOrNull != nullptr)
        drivers.push_back (driverOrNull);

    update();
}

void ClapEventLoop::removeInstance (Driver* driverOrNull)
{
    --numInstances;

    if (driverOrNull != nullptr)
    {
        drivers.erase (std::remove (drivers.begin(), drivers.end(), driverOrNull), drivers.end());

        // Detaching calls into the driver, so it must still be alive here. With drivers A and B,
        // removing the attached A lets update move on to B.
        if (attached == driverOrNull)
            detach();
    }

    update();
}

void ClapEventLoop::update()
{
    // An attached driver is kept even when others join; a new one is picked only after a detach.
    if (attached == nullptr && ! drivers.empty())
        attachTo (drivers.front());

    setFallbackThreadRunning (attached == nullptr && numInstances > 0);
}

void ClapEventLoop::setFallbackThreadRunning (bool shouldRun)
{
    if (shouldRun == (fallbackThread != nullptr))
        return;

    if (shouldRun)
    {
        fallbackThread = std::make_unique<FallbackThread>();
    }
    else
    {
        fallbackThread.reset();
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }
}

void ClapEventLoop::attachTo (Driver* driver)
{
    detach();
    // The fallback thread has to be gone before the calling thread takes over the role, or two
    // threads would dispatch messages.
    setFallbackThreadRunning (false);

    attached = driver;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    clap_id newTimer = clapInvalidId;

    // If the host refuses the timer, timerId keeps the invalid id and detach has no timer to
    // unregister.
    if (attached->registerTimer (timerPeriodMs, newTimer))
        timerId = newTimer;

    refreshFds();
}

void ClapEventLoop::detach()
{
    if (attached == nullptr)
        return;

    for (auto fd : registeredFds)
        attached->unregisterFd (fd);

    registeredFds.clear();

    if (timerId != clapInvalidId)
        attached->unregisterTimer (timerId);

    timerId = clapInvalidId;
    attached = nullptr;
}

void ClapEventLoop::refreshFds()
{
    if (attached == nullptr)
        return;

    auto wanted = juce::LinuxEventLoopInternal::getRegisteredFds();
    std::sort (wanted.begin(), wanted.end());

    // Only differences reach the host: with 5 and 7 registered and 7 and 9 wanted, 5 is dropped, 7
    // stays untouched and 9 is added.
    for (auto fd : registeredFds)
        if (! std::binary_search (wanted.begin(), wanted.end(), fd))
            attached->unregisterFd (fd);

    std::vector<int> nowRegistered;

    for (auto fd : wanted)
    {
        // A descriptor the host refuses is left out, so the next refresh tries it again. Following
        // the sorted order of wanted keeps the list fit for binary search.
        if (std::binary_search (registeredFds.begin(), registeredFds.end(), fd) || attached->registerFd (fd))
            nowRegistered.push_back (fd);
    }

    registeredFds = std::move (nowRegistered);
}

void ClapEventLoop::fdCallbacksChanged()
{
    // Descriptors come and go on the message thread (the X display opens with the first editor).
    if (attached != nullptr && juce::MessageManager::existsAndIsCurrentThread())
        refreshFds();
}

void ClapEventLoop::handleFd (int fd)
{
    if (attached == nullptr)
        return;

    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void ClapEventLoop::handleTimer (Driver& driver, clap_id id)
{
    // Ignores ticks from a driver that isn't attached, or for a timer other than the current one.
    if (&driver != attached || id != timerId)
        return;

    // Picks up descriptor changes missed since the last tick. The loop below walks a copy because
    // a handler may add or remove descriptors, which replaces registeredFds.
    refreshFds();

    // Each descriptor's handler runs once per tick whether or not it has input: the X display's
    // handler is what flushes JUCE's queued requests (a window being unmapped, say) to the server.
    for (auto fd : std::vector<int> (registeredFds))
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);

    dispatchPendingMessages();
}

void ClapEventLoop::dispatchPendingMessages()
{
    if (attached == nullptr || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // The cap returns control to the host even if messages keep posting new ones; the rest wait
    // for a later call.
    for (int i = 0; i < maxMessagesPerTick; ++i)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            break;
}
