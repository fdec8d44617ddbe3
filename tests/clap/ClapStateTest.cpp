/*
 * Checks that a plug-in's saved state restores its values in another instance, and that bad
 * streams leave the current values alone. Instance a is the source and b the target; states travel
 * through memory streams whose chunk size and failure can be chosen. Comparisons use both the
 * parameter values and the saved bytes.
 */
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
struct StateFixture : public ::testing::Test
{
    // The order of these members matters: they are destroyed in reverse, so both instances go
    // before the hosts and the module they depend on.
    ClapModule module;
    TestHost hostA, hostB;
    PluginInstance a { module, hostA }, b { module, hostB };

    std::vector<double> values (const PluginInstance& instance) const
    {
        std::vector<double> result;

        for (auto* identifier : parameterIdentifiers)
            result.push_back (instance.getParameter (clapIdOf (identifier)));

        return result;
    }

    std::vector<uint8_t> save (const PluginInstance& instance, size_t chunk = 1 << 20) const
    {
        MemoryOutStream out (chunk);
        EXPECT_TRUE (instance.state()->save (instance.plugin, out.get()));
        return out.data;
    }

    // Changes only instance a, so b keeps its defaults and a later load has something to change.
    void setSomeValues()
    {
        a.setParameters ({ { clapIdOf ("min_freq"), 512.3 }, { clapIdOf ("poles"), 40.0 }, { clapIdOf ("lfo_sync"), 1.0 },
                           { clapIdOf ("lfo_speed"), 11.0 }, { clapIdOf ("lfo_shape"), 0.0 }, { clapIdOf ("gain"), -7.5 },
                           { clapIdOf ("manual"), 1.0 }, { clapIdOf ("phase"), 2.75 } });
    }
};
} // namespace

TEST_F (StateFixture, SaveAndLoadIntoASecondInstance)
{
    setSomeValues();
    const auto saved = save (a);
    ASSERT_FALSE (saved.empty());
    // Without this difference the comparison after the load would prove nothing.
    EXPECT_NE (values (a), values (b));

    MemoryInStream in (saved);
    ASSERT_TRUE (b.state()->load (b.plugin, in.get()));
    EXPECT_EQ (values (b), values (a));
    EXPECT_EQ (save (b), saved);
    EXPECT_FALSE (hostB.rescans.empty()) << "the host rescans the values after a load";
}

TEST_F (StateFixture, StreamsInSmallAndPrimeSizedChunks)
{
    setSomeValues();
    const auto saved = save (a);

    for (size_t chunk : { 1, 7, 13, 4093 })
    {
        SCOPED_TRACE (chunk);
        EXPECT_EQ (save (a, chunk), saved);

        // Moves b away from the saved 40.0 again; otherwise the previous round would already have
        // made the values equal.
        b.setParameters ({ { clapIdOf ("poles"), 4.0 } });
        MemoryInStream in (saved, chunk);
        ASSERT_TRUE (b.state()->load (b.plugin, in.get()));
        EXPECT_EQ (values (b), values (a));
    }
}

TEST_F (StateFixture, EmptyBrokenAndRandomStreamsChangeNothing)
{
    setSomeValues();
    const auto before = values (a);
    const auto savedBefore = save (a);

    MemoryInStream empty ({});
    EXPECT_FALSE (a.state()->load (a.plugin, empty.get()));

    // A stream that fails after some bytes.
    MemoryInStream failing (std::vector<uint8_t> (savedBefore.begin(), savedBefore.begin() + 20), 8, true);
    // The 20 bytes arrive as 8, 8 and 4, and the next read returns -1.
    EXPECT_FALSE (a.state()->load (a.plugin, failing.get()));

    std::mt19937 random (1234);

    for (size_t size : { 1, 8, 100, 5000 })
    {
        std::vector<uint8_t> bytes (size);

        for (auto& byte : bytes)
            byte = (uint8_t) random();

        MemoryInStream in (bytes, 3);
        // The result is not checked, because only unchanged values matter here.
        a.state()->load (a.plugin, in.get());
        EXPECT_EQ (values (a), before) << size << " random bytes";
    }

    // The framework's binary header followed by garbage.
    auto corrupted = savedBefore;

    // Bytes 0 to 7 and the total length stay as saved, so only the content after the header is
    // damaged.
    for (size_t i = 8; i < corrupted.size(); ++i)
        corrupted[i] = (uint8_t) random();

    MemoryInStream in (corrupted);
    a.state()->load (a.plugin, in.get());
    EXPECT_EQ (values (a), before);
    // Also catches a change in saved state that the parameter values would not show.
    EXPECT_EQ (save (a), savedBefore);
}

TEST_F (StateFixture, AWriterThatStopsFailsTheSave)
{
    clap_ostream_t stuck {};
    // A count of 0 means no progress. The save has to give up, as retrying would never end.
    stuck.write = [] (const clap_ostream_t*, const void*, uint64_t) -> int64_t { return 0; };
    EXPECT_FALSE (a.state()->save (a.plugin, &stuck));

    clap_ostream_t broken {};
    broken.write = [] (const clap_ostream_t*, const void*, uint64_t) -> int64_t { return -1; };
    EXPECT_FALSE (a.state()->save (a.plugin, &broken));
}
