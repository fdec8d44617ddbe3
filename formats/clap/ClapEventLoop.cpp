#include "ClapEventLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>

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

/**
    The module's own message thread, used while no host runs the loop: it dispatches JUCE's
    messages and the callbacks of its file descriptors (the message queue, the X display) until it
    is told to stop.

    A joinable thread rather than a juce::Thread (which is detached): once the destructor returns,
    none of the module's code runs on it any more, so the module can be unloaded straight away.
*/
struct ClapEventLoop::MessageThread
{
    MessageThread()
    {
        thread = std::thread ([this] { run(); });
        started.wait (-1);
    }

    ~MessageThread()
    {
        shouldExit.store (true);
        thread.join();
    }

    void run()
    {
        juce::Thread::setCurrentThreadName ("vantrelPhaser message thread");
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        started.signal();

        auto nextTick = std::chrono::steady_clock::now();

        while (! shouldExit.load())
        {
            const auto dispatched = juce::dispatchNextMessageOnSystemQueue (true);

            // As on a host's timer: every descriptor's handler runs now and then whether or not it
            // has input, so that the X display's handler sends JUCE's queued requests (those of a
            // host's call made under the lock, say) to the server.
            if (const auto now = std::chrono::steady_clock::now(); now >= nextTick)
            {
                nextTick = now + std::chrono::milliseconds (timerPeriodMs);

                for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
                    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
            }

            if (! dispatched)
                waitForInput (nextTick);
        }
    }

    /** Sleeps until one of the loop's descriptors has input or the next tick is due. */
    static void waitForInput (std::chrono::steady_clock::time_point nextTick)
    {
        std::vector<pollfd> descriptors;

        for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            descriptors.push_back ({ fd, POLLIN, 0 });

        const auto untilTick = std::chrono::duration_cast<std::chrono::milliseconds> (nextTick - std::chrono::steady_clock::now()).count();
        const auto timeoutMs = (int) std::clamp<long long> (untilTick + 1, 0, timerPeriodMs);
        poll (descriptors.data(), (nfds_t) descriptors.size(), timeoutMs);
    }

    std::thread thread;
    std::atomic<bool> shouldExit { false };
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
    detach();
    messageThread.reset();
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
    if (attached == nullptr && ! drivers.empty())
        attachTo (drivers.front());

    setMessageThreadRunning (attached == nullptr && numInstances > 0);
}

void ClapEventLoop::setMessageThreadRunning (bool shouldRun)
{
    if (shouldRun == (messageThread != nullptr))
        return;

    if (shouldRun)
    {
        messageThread = std::make_unique<MessageThread>();
    }
    else
    {
        messageThread.reset();
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }
}

void ClapEventLoop::attachTo (Driver* driver)
{
    detach();
    setMessageThreadRunning (false);

    attached = driver;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    clap_id newTimer = clapInvalidId;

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
