#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace cvm
{

/** Wraps one value tree and broadcasts a change message whenever a property of that tree itself
    changes (changes inside its children do not count). Lives on the message thread.
*/
class ValueTreeWrapper : public juce::ValueTree::Listener,
                         public juce::ChangeBroadcaster
{
public:
    /** Listens to the given tree; a listener given here is registered for the change messages. */
    explicit ValueTreeWrapper (juce::ValueTree treeToWrap, juce::ChangeListener* initialListener = nullptr);
    ~ValueTreeWrapper() override;

    juce::ValueTree& getTree() noexcept   { return tree; }

    void valueTreePropertyChanged (juce::ValueTree& treeWhosePropertyChanged, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

private:
    juce::ValueTree tree;
    juce::ChangeListener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ValueTreeWrapper)
};

} // namespace cvm
