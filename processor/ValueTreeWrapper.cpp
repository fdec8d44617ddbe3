/*
 * Relays a value tree's property changes as asynchronous change messages, with registrations made
 * in the constructor and undone in the destructor.
 */
#include "ValueTreeWrapper.h"

namespace cvm
{

ValueTreeWrapper::ValueTreeWrapper (juce::ValueTree treeToWrap, juce::ChangeListener* initialListener)
    : tree (std::move (treeToWrap)), listener (initialListener)
{
    tree.addListener (this);

    if (listener != nullptr)
        addChangeListener (listener);
}

ValueTreeWrapper::~ValueTreeWrapper()
{
    tree.removeListener (this);

    if (listener != nullptr)
        removeChangeListener (listener);

    listener = nullptr;
}

void ValueTreeWrapper::valueTreePropertyChanged (juce::ValueTree& treeWhosePropertyChanged, const juce::Identifier&)
{
    // Tree equality means the same shared node, so a child with identical contents does not match.
    if (treeWhosePropertyChanged == tree)
        sendChangeMessage();
}

} // namespace cvm
