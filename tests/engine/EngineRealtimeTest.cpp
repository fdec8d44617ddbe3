// Block processing allocates nothing and takes no lock: this program replaces the global operator
// new and delete, interposes the C allocator (juce::HeapBlock, and so juce::AudioBuffer, allocate
// with malloc, not operator new) and the pthread mutex, read-write lock, spin lock and semaphore
// calls, and sched_yield (juce::SpinLock yields when it waits), and fails on any of them while a block
// is processed (the first block of an instance as well as later ones).
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <limits>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <shared_mutex>

// glibc's own allocator entry points, under the interposed C allocator below.
extern "C" void* __libc_malloc (std::size_t);
// Declared by hand so the wrappers below can reach the real heap directly. Finding malloc through
// dlsym instead could recurse, since dlsym may itself allocate.
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

namespace
{
// Gates both counters and is shared by the whole process, so a call from any thread counts while
// it is set. The allocator hooks can run before main; all three atomics are constant-initialised,
// so they are already valid then.
std::atomic<bool> watching { false };
std::atomic<int> allocations { 0 }, locks { 0 };

// Runs inside malloc and free, so it must not allocate or lock itself; it touches only atomics.
void countAllocation() noexcept
{
    if (watching.load (std::memory_order_relaxed))
        allocations.fetch_add (1);
}

void countLock() noexcept
{
    if (watching.load (std::memory_order_relaxed))
        locks.fetch_add (1);
}

// Goes straight to __libc_malloc, because calling the malloc defined below would count one new
// twice. A size of 0 becomes 1, since malloc (0) may return null, which here would be taken for
// exhaustion and throw.
void* allocate (std::size_t size)
{
    countAllocation();

    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

// Raises a small alignment to at least the size of a pointer. The block comes from the same glibc
// heap as the unaligned ones, so every form of delete can share release().
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    countAllocation();

    if (auto* p = __libc_memalign (juce::jmax (sizeof (void*), (std::size_t) alignment), size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

// Freeing counts as an allocation too, because it also enters the heap. A null pointer is not
// counted, as there is nothing to free.
void release (void* p) noexcept
{
    if (p != nullptr)
        countAllocation();

    __libc_free (p);
}

// RTLD_NEXT searches the libraries loaded after this program, so it finds the real function. A
// plain call by name would come back to the wrapper and never end.
template <typename Function>
Function* nextSymbol (const char* name)
{
    return reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));
}
} // namespace

void* operator new (std::size_t size)                                     { return allocate (size); }
void* operator new[] (std::size_t size)                                   { return allocate (size); }
// Without the catch, the bad_alloc from allocate() would leave a noexcept function and terminate.
// The attempt is counted even when it returns null.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept   { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)               { return allocateAligned (size, a); }
void operator delete (void* p) noexcept                                   { release (p); }
void operator delete[] (void* p) noexcept                                 { operator delete (p); }
void operator delete (void* p, std::size_t) noexcept                      { operator delete (p); }
void operator delete[] (void* p, std::size_t) noexcept                    { operator delete (p); }
void operator delete (void* p, std::align_val_t) noexcept                 { operator delete (p); }
void operator delete[] (void* p, std::align_val_t) noexcept               { operator delete (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept    { operator delete (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept  { operator delete (p); }

extern "C"
{
void* malloc (std::size_t size)                      { countAllocation(); return __libc_malloc (size); }
void* calloc (std::size_t count, std::size_t size)   { countAllocation(); return __libc_calloc (count, size); }
// Counts once per call, whether the block grows in place, moves or is newly made from a null
// pointer.
void* realloc (void* p, std::size_t size)            { countAllocation(); return __libc_realloc (p, size); }
void free (void* p)                                  { release (p); }
void* aligned_alloc (std::size_t alignment, std::size_t size) { countAllocation(); return __libc_memalign (alignment, size); }
void* memalign (std::size_t alignment, std::size_t size)      { countAllocation(); return __libc_memalign (alignment, size); }

// Reports failure through its return value, not errno. The mask test rejects an alignment that is
// not a power of two: 24 & 23 is 16, so EINVAL, while 32 & 31 is 0 and passes.
int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    countAllocation();

    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

// Each lock call is counted, then handed on to the C library's own.
#define VANTREL_COUNTED_LOCK(name, Argument)                                       \
    int name (Argument* lock)                                                      \
    {                                                                              \
        countLock();                                                               \
        static auto* real = nextSymbol<int (Argument*)> (#name);                   \
        return real (lock);                                                        \
    }

// The real function is looked up on the first call and kept in a static. Unlocking has no wrapper,
// so a lock and unlock pair counts once; a try call counts even when it fails to get the lock.
VANTREL_COUNTED_LOCK (pthread_mutex_lock, pthread_mutex_t)
VANTREL_COUNTED_LOCK (pthread_mutex_trylock, pthread_mutex_t)
VANTREL_COUNTED_LOCK (pthread_rwlock_rdlock, pthread_rwlock_t)
VANTREL_COUNTED_LOCK (pthread_rwlock_wrlock, pthread_rwlock_t)
VANTREL_COUNTED_LOCK (pthread_rwlock_tryrdlock, pthread_rwlock_t)
VANTREL_COUNTED_LOCK (pthread_rwlock_trywrlock, pthread_rwlock_t)
VANTREL_COUNTED_LOCK (pthread_spin_lock, pthread_spinlock_t)
VANTREL_COUNTED_LOCK (pthread_spin_trylock, pthread_spinlock_t)
VANTREL_COUNTED_LOCK (sem_wait, sem_t)
VANTREL_COUNTED_LOCK (sem_trywait, sem_t)

#undef VANTREL_COUNTED_LOCK

int sched_yield()
{
    countLock();
    static auto* real = nextSymbol<int()> ("sched_yield");
    return real();
}
}

using namespace enginetest;

namespace
{
// Sends seven blocks through one new instance and checks the counters after each. There is no
// warm-up block, so anything set up lazily on first use is caught in block 0.
template <typename T>
void expectRealtimeSafe (int numChannels, const PhaserSettings& settings, std::optional<Transport> transport)
{
    VantrelPhaserAudioProcessor processor;
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    // On failure this returns from the helper only; the calling test goes on with its next
    // combination.
    ASSERT_TRUE (processor.setBusesLayout (layout));

    TestPlayHead playHead;
    playHead.transport = transport;
    processor.setPlayHead (&playHead);
    // Preparation may allocate, as nothing is watched yet. 4096 is also the largest block sent
    // below.
    processor.prepareToPlay (44100.0, 4096);
    applySettings (processor, settings);

    juce::MidiBuffer midi;
    juce::Random random (3);
    // Odd blocks change the settings: block 1 sets gain -6 and mix 30, block 3 gain -18 and mix
    // 50, block 5 gain -30 and mix 70.
    int block = 0;

    for (int n : { 512, 0, 1, 4096, 129, 64, 3000 })
    {
        // Built before watching starts and destroyed after it ends, so the buffer's own malloc and
        // free are not charged to the processor.
        juce::AudioBuffer<T> buffer (numChannels, n);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, (T) (random.nextFloat() - 0.5f));

        // A non-finite sample clears a chain as well.
        if (n > 100)
            buffer.setSample (0, 100, std::numeric_limits<T>::quiet_NaN());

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
        // Must come before the checks, because a failing expectation builds its message on the
        // heap.
        watching = false;

        EXPECT_EQ (allocations.load(), 0) << "block " << block << " of " << n << " samples";
        EXPECT_EQ (locks.load(), 0) << "block " << block << " of " << n << " samples";

        // Advances the play head as a host would. From -700 the blocks start at -700, -188, -188,
        // -187 and 3909, so the 4096-sample block is the one that crosses position 0.
        if (transport.has_value() && transport->timeInSamples.has_value())
            *playHead.transport->timeInSamples += n;

        ++block;
    }
}
} // namespace

// Proves that the hooks are really in place. Without it, the zero counts expected by the next test
// could simply mean that nothing was intercepted.
TEST (EngineRealtime, WatchersSeeAllocationsAndLocks)
{
    allocations = 0;
    locks = 0;
    watching = true;
    auto* p = new int (3);
    delete p;
    {
        juce::HeapBlock<float> block (100); // malloc and free
    }
    std::mutex m;
    m.lock();
    m.unlock();
    juce::CriticalSection cs;
    cs.enter();
    cs.exit();
    std::shared_mutex shared;
    shared.lock_shared();
    shared.unlock_shared();
    juce::Thread::yield();
    watching = false;

    // The four are new, delete, and the malloc and free of the HeapBlock.
    EXPECT_EQ (allocations.load(), 4);
    // The four are the std::mutex, the CriticalSection, the shared lock and the yield; the three
    // unlocks add nothing.
    EXPECT_EQ (locks.load(), 4);
}

// Six settings, with and without a transport, in mono and stereo, in float and double: 48 runs,
// each on its own processor.
TEST (EngineRealtime, ProcessingAllocatesNothingAndTakesNoLock)
{
    PhaserSettings lively;
    lively.lfoSpeed = 31.75f;
    lively.feedback = 101.0f;

    auto random = lively;
    random.lfoShapeIndex = 4;

    // The lowest feedback runs the sample loop built without the feedback path.
    auto lowestFeedback = random;
    lowestFeedback.feedback = 1.0f;

    auto manualSynced = lively;
    manualSynced.manual = true;
    manualSynced.lfoSync = true;
    manualSynced.lfoSpeed = 11.0f;
    manualSynced.poles = 64;

    // Short chains run the loops built for a fixed stage count.
    auto shortChain = lively;
    shortChain.poles = 4;

    // Copied from lowestFeedback, which was copied from random, so it combines shape index 4,
    // feedback 1 and a chain of 7.
    auto shortRandom = lowestFeedback;
    shortRandom.poles = 7;

    for (const auto& settings : { lively, random, lowestFeedback, manualSynced, shortChain, shortRandom })
        for (const auto& transport : { std::optional<Transport> {}, std::optional<Transport> { Transport { 128.0, -700, true } } })
            for (int channels : { 1, 2 })
            {
                expectRealtimeSafe<float> (channels, settings, transport);
                expectRealtimeSafe<double> (channels, settings, transport);
            }
}
