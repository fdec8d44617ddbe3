#include <UIKit/ResizedImageCache.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using cvm::UIKit::ResizedImageCache;

// getInstance() is called from any thread (editors and knobs are made wherever a host makes them):
// threads that ask at once must all get the one live cache, never one each. This program also runs
// in the ThreadSanitizer build, which reports an unguarded share however the threads interleave.

namespace
{
constexpr int numThreads = 8;

/** Runs body (threadIndex) on numThreads threads released at the same moment, and joins them. */
template <typename Body>
void runTogether (Body&& body)
{
    std::atomic<int> waiting { numThreads };
    std::vector<std::thread> threads;

    for (int i = 0; i < numThreads; ++i)
    {
        threads.emplace_back ([&waiting, &body, i]
        {
            waiting.fetch_sub (1);

            while (waiting.load() > 0)
                std::this_thread::yield();

            body (i);
        });
    }

    for (auto& t : threads)
        t.join();
}
} // namespace

TEST (ResizedImageCacheThreads, ThreadsAskingAtOnceShareOneCache)
{
    // Each round starts without a live cache, so the threads race to create it.
    for (int round = 0; round < 50; ++round)
    {
        std::vector<std::shared_ptr<ResizedImageCache>> shares ((size_t) numThreads);
        runTogether ([&shares] (int i) { shares[(size_t) i] = ResizedImageCache::getInstance(); });

        ASSERT_NE (shares.front(), nullptr);

        for (const auto& share : shares)
            ASSERT_EQ (share, shares.front()) << "round " << round;

        ASSERT_EQ (shares.front().use_count(), numThreads) << "round " << round;
    }
}

TEST (ResizedImageCacheThreads, AHeldShareIsTheCacheEveryoneGetsWhileOthersComeAndGo)
{
    // Threads take and drop shares all the time, so the cache dies and is made again and again;
    // whoever holds a share must get that same cache when asking again.
    std::atomic<int> mismatches { 0 };

    runTogether ([&mismatches] (int i)
    {
        for (int n = 0; n < 2000; ++n)
        {
            auto held = ResizedImageCache::getInstance();

            if ((n + i) % 3 == 0)
                std::this_thread::yield();

            if (ResizedImageCache::getInstance() != held)
                mismatches.fetch_add (1);
        }
    });

    EXPECT_EQ (mismatches.load(), 0);

    // Every share is gone again: the next caller gets a cache of its own.
    EXPECT_EQ (ResizedImageCache::getInstance().use_count(), 1);
}
