#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test program keeps its per-user files in a private temporary folder, never the real one:
// XDG_CONFIG_HOME points there, and so does HOME (JUCE 7 resolves its own config folder from
// "~/.config"), so nothing a test or a loaded module writes reaches the user's folders.
int main (int argc, char** argv)
{
    // mkdtemp makes the folder atomically: ctest starts many of these programs at once.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("vantrel-test-config-XXXXXX").getFullPathName().toStdString();

    if (mkdtemp (pattern.data()) == nullptr)
        return 1;

    const juce::File folder (pattern);
    folder.getChildFile ("home").createDirectory();
    setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    setenv ("HOME", folder.getChildFile ("home").getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    folder.deleteRecursively();
    return result;
}
