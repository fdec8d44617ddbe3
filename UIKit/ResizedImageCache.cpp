/*
 * Resizes bitmaps once per name and size and hands out the stored result afterwards. A request
 * becomes a hash key; on a miss the source is copied into tightly packed rows, filtered, and
 * copied into a new image that goes into the map. The map itself has no lock: the spin lock guards
 * only the finding or creating of the shared instance.
 */
#include "ResizedImageCache.h"

#include <cstring>
#include <vector>

// The resampler, compiled into this file only and kept private to it.
#if defined(__GNUC__)
 #pragma GCC diagnostic push
 #pragma GCC diagnostic ignored "-Wunused-function"
 #pragma GCC diagnostic ignored "-Wsign-conversion"
 #pragma GCC diagnostic ignored "-Wconversion"
 #pragma GCC diagnostic ignored "-Wshadow"
 #pragma GCC diagnostic ignored "-Wcast-align"
 #pragma GCC diagnostic ignored "-Wdouble-promotion"
 #pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
 #pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"
 #pragma GCC diagnostic ignored "-Wold-style-cast"
 #pragma GCC diagnostic ignored "-Wuseless-cast"
 #pragma GCC diagnostic ignored "-Wmissing-field-initializers"
 #pragma GCC diagnostic ignored "-Wswitch-enum"
 #pragma GCC diagnostic ignored "-Wfloat-equal"
#endif
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>
#if defined(__GNUC__)
 #pragma GCC diagnostic pop
#endif

namespace cvm::UIKit
{

namespace
{
    // The weak pointer lets later callers find the cache without keeping it alive. Once the last
    // share is gone it expires, and the next getInstance() starts with an empty cache.
    struct CacheHolder
    {
        juce::SpinLock lock;
        std::weak_ptr<ResizedImageCache> instance;
    };

    // The count doubles as the bytes per pixel in resize()'s row copies, so it must match the
    // pixel stride of the image data. 0 marks a format that resize() answers with a null image.
    int channelsFor (juce::Image::PixelFormat format)
    {
        switch (format)
        {
            case juce::Image::ARGB:          return 4;
            case juce::Image::RGB:           return 3;
            case juce::Image::SingleChannel: return 1;
            case juce::Image::UnknownFormat:
            default:                         return 0;
        }
    }

    // Interpolating Catmull-Rom where an axis grows (or stays), Mitchell where it shrinks.
    stbir_filter filterFor (int sourceSize, int targetSize)
    {
        return targetSize >= sourceSize ? STBIR_FILTER_CATMULLROM : STBIR_FILTER_MITCHELL;
    }
}

std::shared_ptr<ResizedImageCache> ResizedImageCache::getInstance()
{
    static CacheHolder holder;

    // Held over both the check and the store; otherwise two threads could each find no live cache
    // and create one of their own.
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    // lock() takes a share in the same step as the test, so the cache cannot die between the check
    // and the return.
    if (auto live = holder.instance.lock())
        return live;

    auto created = std::make_shared<ResizedImageCache>();
    holder.instance = created;
    return created;
}

int ResizedImageCache::makeKey (const juce::String& name, int width, int height)
{
    // The separators keep sizes apart: without them 12 x 3 and 1 x 23 would both end in "123".
    return (name + ":" + juce::String (width) + ":" + juce::String (height)).hashCode();
}

const juce::Image& ResizedImageCache::get (const juce::Image& source, const juce::String& name, int width, int height)
{
    const auto key = makeKey (name, width, height);

    if (auto found = images.find (key); found != images.end())
        return found->second;

    // Map nodes do not move when others are added, which keeps references handed out earlier
    // valid. A container that relocates its elements would break that promise.
    return images.emplace (key, resize (source, width, height)).first->second;
}

juce::Image ResizedImageCache::resize (const juce::Image& source, int width, int height)
{
    if (! source.isValid())
        return {};

    const auto format = source.getFormat();
    const auto channels = channelsFor (format);

    // Sizes that cannot be drawn give nothing; callers only ask with a visible component's size.
    if (channels == 0 || width <= 0 || height <= 0)
        return {};

    juce::Image target (format, width, height, true, juce::NativeImageType());

    const auto sourceWidth = source.getWidth();
    const auto sourceHeight = source.getHeight();
    // Widened to size_t before multiplying, so the byte counts are not limited to the range of
    // int.
    const auto sourceRowBytes = (size_t) sourceWidth * (size_t) channels;
    const auto targetRowBytes = (size_t) width * (size_t) channels;

    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (target, juce::Image::BitmapData::readWrite);

    // Image rows may be padded at the end, while the resampler is called with strides of 0,
    // meaning rows without gaps. These buffers hold the pixels in that form.
    std::vector<unsigned char> packedSource (sourceRowBytes * (size_t) sourceHeight);
    std::vector<unsigned char> packedTarget (targetRowBytes * (size_t) height);

    for (int y = 0; y < sourceHeight; ++y)
        std::memcpy (packedSource.data() + (size_t) y * sourceRowBytes, in.getLinePointer (y), sourceRowBytes);

    if (sourceWidth == width && sourceHeight == height)
    {
        packedTarget = packedSource;
    }
    else
    {
        // The bytes go over as stored: every channel, premultiplied ones included, is filtered on
        // its own, without any gamma or alpha weighting.
        stbir_resize (packedSource.data(), sourceWidth, sourceHeight, 0,
                      packedTarget.data(), width, height, 0,
                      STBIR_TYPE_UINT8, channels, STBIR_ALPHA_CHANNEL_NONE, 0,
                      STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP,
                      filterFor (sourceWidth, width), filterFor (sourceHeight, height),
                      STBIR_COLORSPACE_LINEAR, nullptr);

        // Filter overshoot can lift a colour above its alpha; such a premultiplied pixel is invalid
        // and renders as garbage, so clamp every colour byte to the pixel's alpha.
        if (format == juce::Image::ARGB)
        {
            // Alpha is the fourth byte of each pixel: a colour of 104 over an alpha of 100 comes
            // down to 100. Alpha itself is left as filtered.
            for (size_t i = 0; i < packedTarget.size(); i += 4)
            {
                const auto alpha = packedTarget[i + 3];

                for (size_t c = 0; c < 3; ++c)
                    packedTarget[i + c] = juce::jmin (packedTarget[i + c], alpha);
            }
        }
    }

    // Row by row again, since the target's line stride may be larger than targetRowBytes.
    for (int y = 0; y < height; ++y)
        std::memcpy (out.getLinePointer (y), packedTarget.data() + (size_t) y * targetRowBytes, targetRowBytes);

    return target;
}

} // namespace cvm::UIKit
