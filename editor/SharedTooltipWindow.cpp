/*
 * A static weak reference, read and replaced under one spin lock, hands concurrent callers the
 * same window without itself keeping that window alive.
 */
#include "SharedTooltipWindow.h"

namespace cvm::Legacy
{

std::shared_ptr<juce::TooltipWindow> getSharedTooltipWindow()
{
    struct Holder
    {
        juce::SpinLock lock;
        std::weak_ptr<juce::TooltipWindow> window;
    };

    static Holder holder;

    const juce::SpinLock::ScopedLockType sl (holder.lock);

    if (auto live = holder.window.lock())
        return live;

    auto created = std::make_shared<juce::TooltipWindow> (nullptr, 700);
    holder.window = created;
    return created;
}

} // namespace cvm::Legacy
