#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>

namespace cvm::UIKit
{

/** The module-wide store of skin bitmaps resized to the size at which they are drawn.

    Entries are keyed by a caller-chosen name and the target size; the name stands for the source
    image, so a second request under the same name and size returns the first result whatever source
    it passes. Entries are never removed or replaced while the cache lives. One cache is shared by
    every knob and editor of the module through getInstance(); it dies with its last share.

    get() and the resizing run on the message thread only.
*/
class ResizedImageCache
{
public:
    /** The live module-wide cache, created when none is alive. Safe to call from any thread. */
    static std::shared_ptr<ResizedImageCache> getInstance();

    /** The stored image for (name, width, height), resized from source on the first request.
        The reference stays valid for the life of the cache; a null result is stored too.
    */
    const juce::Image& get (const juce::Image& source, const juce::String& name, int width, int height);

    /** The key under which (name, width, height) is stored: the string hash of "name:width:height". */
    static int makeKey (const juce::String& name, int width, int height);

private:
    /** A new image of the source's pixel format at the given size, or a null image when the source
        is null or of an unknown format. Equal sizes are copied, not filtered.
    */
    static juce::Image resize (const juce::Image& source, int width, int height);

    std::map<int, juce::Image> images;
};

} // namespace cvm::UIKit
