#pragma once

#include "ClapTestHost.h"

#include "support/ParameterIdentifiers.h"

#include <juce_core/juce_core.h>

#include <array>
#include <ostream>

using vantrel::test::parameterIdentifiers;

/** The CLAP id of a parameter identifier, computed here independently of the module. */
inline clap_id clapIdOf (const char* identifier)
{
    return (clap_id) juce::String (identifier).hashCode();
}

/** The point of the module's editor, in its window's pixels at the host's scale 1, where one left
    click toggles "lfo_sync". Every test that clicks the editor clicks here, so a new editor layout
    changes this one place. The target is the middle of the editor's "lfo_sync" switch, which sits
    at (427, 53, 16, 10) at the editor's first-open scale of 0.666. */
struct EditorClickTarget
{
    const char* parameter;
    int x, y;
};

inline constexpr EditorClickTarget lfoSyncClickTarget { "lfo_sync", 427 + 16 / 2, 53 + 10 / 2 };

/** Hosts that differ in what they offer to run the plug-in's message loop. */
struct HostKind
{
    const char* name;
    TestHost::Options options;
    bool runsPluginLoop;   // true: the plug-in registers its descriptors and timer with the host
};

inline std::ostream& operator<< (std::ostream& os, const HostKind& kind)   { return os << kind.name; }

/** The host kinds an editor must work with: the loop run by the host, or by the module's own
    message thread when the host lacks either extension. */
inline const std::array<HostKind, 5> editorHostKinds { {
    { "FdAndTimerSupport",        { true,  true,  true,  true }, true },
    { "NoFdOrTimerSupport",       { false, false, true,  true }, false },
    { "FdSupportOnly",            { true,  false, true,  true }, false },
    { "TimerSupportOnly",         { false, true,  true,  true }, false },
    { "NoLoopSupportNoThreadCheck", { false, false, false, true }, false },
} };

/** The number of threads of this process now. */
inline int countProcessThreads()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}
