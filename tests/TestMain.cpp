#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test program keeps its per-user files in a private temporary folder, never the real one.
int main (int argc, char** argv)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("vantrel-test-config", "", false);
    folder.createDirectory();
    setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    folder.deleteRecursively();
    return result;
}
