// Block processing allocates nothing and takes no lock: this program replaces the global operator
// new and delete and interposes the pthread mutex calls, and fails on any of them while a block is
// processed (the first block of an instance as well as later ones).
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace
{
std::atomic<bool> watching { false };
std::atomic<int> allocations { 0 }, locks { 0 };

void* allocate (std::size_t size)
{
    if (watching.load (std::memory_order_relaxed))
        allocations.fetch_add (1);

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (watching.load (std::memory_order_relaxed))
        allocations.fetch_add (1);

    void* p = nullptr;

    if (posix_memalign (&p, juce::jmax (sizeof (void*), (std::size_t) alignment), size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();

    return p;
}

template <typename Function>
Function* nextSymbol (const char* name)
{
    return reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));
}
} // namespace

void* operator new (std::size_t size)                                     { return allocate (size); }
void* operator new[] (std::size_t size)                                   { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept   { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)               { return allocateAligned (size, a); }
void operator delete (void* p) noexcept                                   { if (p != nullptr && watching.load()) allocations.fetch_add (1); std::free (p); }
void operator delete[] (void* p) noexcept                                 { operator delete (p); }
void operator delete (void* p, std::size_t) noexcept                      { operator delete (p); }
void operator delete[] (void* p, std::size_t) noexcept                    { operator delete (p); }
void operator delete (void* p, std::align_val_t) noexcept                 { operator delete (p); }
void operator delete[] (void* p, std::align_val_t) noexcept               { operator delete (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept    { operator delete (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept  { operator delete (p); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* m)
{
    if (watching.load (std::memory_order_relaxed))
        locks.fetch_add (1);

    static auto* real = nextSymbol<int (pthread_mutex_t*)> ("pthread_mutex_lock");
    return real (m);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* m)
{
    if (watching.load (std::memory_order_relaxed))
        locks.fetch_add (1);

    static auto* real = nextSymbol<int (pthread_mutex_t*)> ("pthread_mutex_trylock");
    return real (m);
}

using namespace enginetest;

namespace
{
template <typename T>
void expectRealtimeSafe (int numChannels, const PhaserSettings& settings, std::optional<Transport> transport)
{
    VantrelPhaserAudioProcessor processor;
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    ASSERT_TRUE (processor.setBusesLayout (layout));

    TestPlayHead playHead;
    playHead.transport = transport;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (44100.0, 4096);
    applySettings (processor, settings);

    juce::MidiBuffer midi;
    juce::Random random (3);
    int block = 0;

    for (int n : { 512, 0, 1, 4096, 129, 64, 3000 })
    {
        juce::AudioBuffer<T> buffer (numChannels, n);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, (T) (random.nextFloat() - 0.5f));

        // Settings move between blocks, so the ramps run as well.
        if (block % 2 == 1)
        {
            *processor.gain = -6.0f * (float) block;
            *processor.mixAmount = 20.0f + 10.0f * (float) block;
        }

        allocations = 0;
        locks = 0;
        watching = true;
        processor.processBlock (buffer, midi);
        watching = false;

        EXPECT_EQ (allocations.load(), 0) << "block " << block << " of " << n << " samples";
        EXPECT_EQ (locks.load(), 0) << "block " << block << " of " << n << " samples";

        if (transport.has_value() && transport->timeInSamples.has_value())
            *playHead.transport->timeInSamples += n;

        ++block;
    }
}
} // namespace

TEST (EngineRealtime, WatchersSeeAllocationsAndLocks)
{
    allocations = 0;
    locks = 0;
    watching = true;
    auto* p = new int (3);
    delete p;
    std::mutex m;
    m.lock();
    m.unlock();
    juce::CriticalSection cs;
    cs.enter();
    cs.exit();
    watching = false;

    EXPECT_EQ (allocations.load(), 2);
    EXPECT_EQ (locks.load(), 2);
}

TEST (EngineRealtime, ProcessingAllocatesNothingAndTakesNoLock)
{
    PhaserSettings lively;
    lively.lfoSpeed = 31.75f;
    lively.feedback = 101.0f;

    auto random = lively;
    random.lfoShapeIndex = 4;

    auto manualSynced = lively;
    manualSynced.manual = true;
    manualSynced.lfoSync = true;
    manualSynced.lfoSpeed = 11.0f;
    manualSynced.poles = 64;

    for (const auto& settings : { lively, random, manualSynced })
        for (const auto& transport : { std::optional<Transport> {}, std::optional<Transport> { Transport { 128.0, -700, true } } })
            for (int channels : { 1, 2 })
            {
                expectRealtimeSafe<float> (channels, settings, transport);
                expectRealtimeSafe<double> (channels, settings, transport);
            }
}
