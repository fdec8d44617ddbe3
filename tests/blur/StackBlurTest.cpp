#include <editor/StackBlur.h>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    // A plain, slow Stack Blur written from the algorithm's definition: every output byte is the
    // tent-weighted sum of its line's bytes within the radius, weight r + 1 - |k| at distance k,
    // reading the end pixel for positions beyond either end, times multiplier / 2^shift. Rows
    // first, then columns of the rows' result.
    struct Reference
    {
        // Negative values cast to unsigned arrive here as huge numbers and so end at 254, not at
        // 2.
        static unsigned int clampRadius (unsigned int r)  { return r < 2 ? 2 : (r > 254 ? 254 : r); }

        // The weights of one window add up to (r + 1)^2, and this picks the largest shift for
        // which 2^shift / (r + 1)^2 is at most 512. For r = 9: 9 + 2 * log2 (10) = 15.64, so 15.
        static std::uint32_t shift (unsigned int r)
        {
            return (std::uint32_t) std::floor (9.0 + 2.0 * std::log2 ((double) r + 1.0));
        }

        // Rounding up matters: rounded down, a flat line of value v could come out as v - 1. The
        // excess stays harmless, since 2^shift is more than 256 * (r + 1)^2 and the surplus
        // therefore never reaches a whole step. For r = 9: 32768 / 100 = 327.68, so 328.
        static std::uint32_t multiplier (unsigned int r)
        {
            return (std::uint32_t) std::ceil (std::ldexp (1.0, (int) shift (r)) / (((double) r + 1.0) * ((double) r + 1.0)));
        }

        // Writes to a separate vector so that later pixels still read unblurred neighbours.
        // Example with r = 2, weights 1 2 3 2 1, multiplier 456 and shift 12: the line { 0, 90 }
        // gives sums 270 and 540, and 270 * 456 / 4096 = 30.06, so the result is { 30, 60 }.
        static std::vector<std::uint8_t> blurLine (const std::vector<std::uint8_t>& line, unsigned int r)
        {
            const auto n = (int) line.size();
            const auto mul = multiplier (r), shr = shift (r);
            std::vector<std::uint8_t> out (line.size());

            for (int x = 0; x < n; ++x)
            {
                std::uint32_t sum = 0;

                // The casts to int come first because negating an unsigned r would wrap. jlimit
                // repeats the end pixel, so a line shorter than the window, even a single pixel,
                // still collects the full weight.
                for (int k = -(int) r; k <= (int) r; ++k)
                    sum += (r + 1 - (std::uint32_t) std::abs (k)) * line[(size_t) juce::jlimit (0, n - 1, x + k)];

                // The product fits 32 bits at the largest radius: 255 * 65025 * 259 = 4294576125,
                // just below 2^32. The shift drops the fraction, so the tested blur has to
                // truncate as well, not round.
                out[(size_t) x] = (std::uint8_t) ((sum * mul) >> shr);
            }

            return out;
        }

        // bytes[y][x * channels + c]
        static void blur (std::vector<std::vector<std::uint8_t>>& bytes, int width, int channels, unsigned int radius)
        {
            // Clamped here, so tests hand over the same raw radius that they give the real blur.
            const auto r = clampRadius (radius);
            const auto height = (int) bytes.size();

            for (int y = 0; y < height; ++y)
                for (int c = 0; c < channels; ++c)
                {
                    std::vector<std::uint8_t> line;

                    for (int x = 0; x < width; ++x)
                        line.push_back (bytes[(size_t) y][(size_t) (x * channels + c)]);

                    line = blurLine (line, r);

                    for (int x = 0; x < width; ++x)
                        bytes[(size_t) y][(size_t) (x * channels + c)] = line[(size_t) x];
                }

            // Reads what the row pass left behind, already cut to whole bytes. Swapping the passes
            // could change the lowest bits and break the exact comparison.
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c)
                {
                    std::vector<std::uint8_t> line;

                    for (int y = 0; y < height; ++y)
                        line.push_back (bytes[(size_t) y][(size_t) (x * channels + c)]);

                    line = blurLine (line, r);

                    for (int y = 0; y < height; ++y)
                        bytes[(size_t) y][(size_t) (x * channels + c)] = line[(size_t) y];
                }
        }
    };

    // Anything other than ARGB and RGB counts as one byte per pixel.
    int channelsOf (juce::Image::PixelFormat format)
    {
        return format == juce::Image::ARGB ? 4 : (format == juce::Image::RGB ? 3 : 1);
    }

    // The image's pixel bytes in memory order, row by row, without the line padding.
    std::vector<std::vector<std::uint8_t>> bytesOf (const juce::Image& image)
    {
        // Leaving out the padding keeps bytes that belong to no pixel from deciding a comparison.
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        const auto channels = channelsOf (image.getFormat());
        std::vector<std::vector<std::uint8_t>> bytes;

        for (int y = 0; y < data.height; ++y)
        {
            bytes.emplace_back();

            for (int x = 0; x < data.width; ++x)
                for (int c = 0; c < channels; ++c)
                    bytes.back().push_back (data.getPixelPointer (x, y)[c]);
        }

        return bytes;
    }

    // The pixels are not cleared on creation because all their bytes are overwritten below; line
    // padding may hold anything. The generator is passed by reference so that successive images
    // differ.
    juce::Image randomImage (juce::Image::PixelFormat format, int width, int height, juce::Random& random)
    {
        juce::Image image (format, width, height, false);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * data.pixelStride; ++x)
                data.getLinePointer (y)[x] = (juce::uint8) random.nextInt (256);

        return image;
    }

    const juce::Image::PixelFormat allFormats[] { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel };

    juce::String formatName (juce::Image::PixelFormat format)
    {
        return format == juce::Image::ARGB ? "ARGB" : (format == juce::Image::RGB ? "RGB" : "SingleChannel");
    }
}

TEST (StackBlurTables, FollowTheFormulasAndThePublishedRows)
{
    // Goes through the whole table, including radii 0 and 1, which the blur itself raises to 2.
    for (int r = 0; r < cvm::StackBlurTables::size; ++r)
    {
        EXPECT_EQ (cvm::StackBlurTables::shift (r), Reference::shift ((unsigned int) r)) << "r = " << r;
        EXPECT_EQ (cvm::StackBlurTables::multiplier (r), Reference::multiplier ((unsigned int) r)) << "r = " << r;
        // These limits follow from the formulas: 2^shift / (r + 1)^2 lies above 256 and at most at
        // 512, hence 257 to 512 after rounding up. A shift of 24 belongs to r = 254; r = 255 would
        // already give 25, and the 32-bit product could then overflow.
        EXPECT_GE (cvm::StackBlurTables::shift (r), 9);
        EXPECT_LE (cvm::StackBlurTables::shift (r), 24);
        EXPECT_GE (cvm::StackBlurTables::multiplier (r), 257);
        EXPECT_LE (cvm::StackBlurTables::multiplier (r), 512);
    }

    // Literal values guard against a mistake made alike in the table and in the reference
    // formulas. For r = 2: 9 + 2 * log2 (3) = 12.17 gives shift 12, and 4096 / 9 = 455.1 gives
    // 456.
    const struct { int r, multiplier, shift; } rows[] { { 0, 512, 9 }, { 1, 512, 11 }, { 2, 456, 12 },
                                                        { 9, 328, 15 }, { 40, 312, 19 }, { 254, 259, 24 } };

    for (auto row : rows)
    {
        EXPECT_EQ (cvm::StackBlurTables::multiplier (row.r), row.multiplier) << "r = " << row.r;
        EXPECT_EQ (cvm::StackBlurTables::shift (row.r), row.shift) << "r = " << row.r;
    }
}

// Random bytes in every format (including ARGB bytes that are not valid premultiplied colours: each
// byte is its own channel), sizes down to 1 x 1 and below the radius, odd widths whose RGB lines are
// padded, radii below, inside and above the clamped range.
TEST (StackBlur, MatchesThePlainReferenceByteForByte)
{
    // A fixed seed makes a failure repeat with the same bytes.
    juce::Random random (0x5eed);
    const struct { int width, height; } sizes[] { { 1, 1 }, { 1, 17 }, { 23, 1 }, { 2, 2 }, { 5, 3 },
                                                  { 37, 29 }, { 64, 7 }, { 3, 300 } };
    // The last entry is the largest unsigned value, which would overflow any r + 1 computed before
    // clamping.
    const unsigned int radii[] { 0, 1, 2, 9, 40, 254, 255, 1000, (unsigned int) -1 };

    for (auto format : allFormats)
        for (auto size : sizes)
            for (auto radius : radii)
            {
                auto image = randomImage (format, size.width, size.height, random);
                // Has to be read before the blur below overwrites the image.
                auto expected = bytesOf (image);
                Reference::blur (expected, size.width, channelsOf (format), radius);

                cvm::stackBlurImage (image, radius);

                ASSERT_EQ (bytesOf (image), expected) << formatName (format) << " " << size.width << " x "
                                                      << size.height << ", radius " << radius;
            }
}

TEST (StackBlur, RadiusIsClampedToTwoTo254)
{
    juce::Random random (7);
    const struct { unsigned int given, used; } cases[] { { 0, 2 }, { 1, 2 }, { 300, 254 }, { (unsigned int) -5, 254 } };

    for (auto c : cases)
    {
        auto image = randomImage (juce::Image::ARGB, 300, 9, random);
        // A deep copy is needed: assigning a juce::Image shares its pixels, and the second blur
        // would then run on the result of the first.
        auto copy = image.createCopy();

        cvm::stackBlurImage (image, c.given);
        cvm::stackBlurImage (copy, c.used);

        EXPECT_EQ (bytesOf (image), bytesOf (copy)) << "radius " << c.given;
    }
}

TEST (StackBlur, SingleColourImageStaysUnchangedAtEveryRadius)
{
    for (auto format : allFormats)
        for (unsigned int radius = 0; radius <= 256; ++radius)
        {
            // The cast keeps the low eight bits, for example 7 * 37 + 11 = 270 becomes 14. As 37
            // is odd, radii 0 to 255 run through all byte values once.
            const auto value = (juce::uint8) (radius * 37 + 11);
            juce::Image image (format, 13, 6, false);

            {
                // The enclosing braces end the write access before the image is read and blurred,
                // as some image types hand their pixels back only when the BitmapData goes away.
                const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

                for (int y = 0; y < data.height; ++y)
                    std::fill_n (data.getLinePointer (y), data.width * data.pixelStride, value);
            }

            const auto before = bytesOf (image);
            cvm::stackBlurImage (image, radius);
            ASSERT_EQ (bytesOf (image), before) << formatName (format) << ", radius " << radius;
        }
}

TEST (StackBlur, BlackRectangleSpreadsNoFurtherThanTheRadius)
{
    // The margin exceeds the radius, so the image's repeated edge pixels are all transparent and
    // cannot affect the result.
    constexpr int margin = 30, rectWidth = 40, rectHeight = 25, radius = 9;
    juce::Image image (juce::Image::ARGB, rectWidth + 2 * margin, rectHeight + 2 * margin, true);
    juce::Graphics (image).fillAll (juce::Colours::transparentBlack);
    image.clear ({ margin, margin, rectWidth, rectHeight }, juce::Colours::black);

    cvm::stackBlurImage (image, radius);

    const juce::Rectangle<int> rect (margin, margin, rectWidth, rectHeight);
    const auto reach = rect.expanded (radius);  // pixels beyond this stay untouched
    // For x this is 39 to 60: the window of pixel 39 starts at 30, the rectangle's first column,
    // and that of pixel 60 ends at 69, its last.
    const auto core = rect.reduced (radius);  // pixels whose whole window lies inside
    int blurred = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (! reach.contains (x, y))
                ASSERT_EQ (pixel.getARGB(), 0u) << x << ", " << y;
            else if (core.contains (x, y))
                ASSERT_EQ (pixel.getARGB(), 0xff000000u) << x << ", " << y;
            else if (pixel.getAlpha() != 0 && pixel.getAlpha() != 255)
                ++blurred;

            // The blur keeps premultiplied colours valid: black stays black at every alpha.
            ASSERT_EQ (pixel.getARGB() & 0x00ffffffu, 0u);
        }

    // The band between reach and core has 58 * 43 - 22 * 7 = 2340 pixels, and half of them, 1170,
    // must be exceeded. Not all can count, because truncation empties the outer corners: the row
    // pass leaves 255 * 328 >> 15 = 2 there, and the column pass turns that into 0.
    EXPECT_GT (blurred, 2 * (rectWidth + rectHeight) * radius);
}

// The vertical pass steps by the line stride: a clipped image shares its parent's wider lines, and
// only the clipped area may change.
TEST (StackBlur, ClippedImageBlursOnlyItsOwnArea)
{
    juce::Random random (3);

    for (auto format : allFormats)
    {
        auto parent = randomImage (format, 41, 33, random);
        const auto before = parent.createCopy();
        const juce::Rectangle<int> area (7, 5, 19, 21);

        // The expected edges repeat the clip's own end pixels. At its left column, x = 7, a radius
        // of 9 must read column 7 again instead of the parent's columns to the left.
        auto expected = bytesOf (parent.getClippedImage (area).createCopy());
        Reference::blur (expected, area.getWidth(), channelsOf (format), 9);

        // Shares the parent's pixels, so blurring it writes into the parent, which is compared
        // with its earlier copy below.
        auto clipped = parent.getClippedImage (area);
        cvm::stackBlurImage (clipped, 9);

        EXPECT_EQ (bytesOf (clipped), expected) << formatName (format);

        const juce::Image::BitmapData now (parent, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData old (before, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < parent.getHeight(); ++y)
            for (int x = 0; x < parent.getWidth(); ++x)
            {
                if (! area.contains (x, y))
                {
                    ASSERT_EQ (0, std::memcmp (now.getPixelPointer (x, y), old.getPixelPointer (x, y), (size_t) now.pixelStride))
                        << formatName (format) << " " << x << ", " << y;
                }
            }
    }
}

TEST (StackBlur, NullImagesAndMismatchedFormatsAreLeftAlone)
{
    // A null image has no pixel data to lock, so both the dispatcher and a worker called directly
    // have to return early.
    juce::Image null;
    cvm::stackBlurImage (null, 9);
    cvm::stackBlurARGB (null, 9);
    EXPECT_TRUE (null.isNull());

    // Each worker refuses an image of another format rather than walking past its pixels.
    juce::Random random (11);

    for (auto format : allFormats)
    {
        auto image = randomImage (format, 9, 4, random);
        const auto before = bytesOf (image);

        // Each image goes to the two workers of the other formats. The ARGB worker, for instance,
        // would step 36 bytes along a single-channel line of 9. At radius 40 a blur that did run
        // would show in random bytes.
        if (format != juce::Image::ARGB)           cvm::stackBlurARGB (image, 40);
        if (format != juce::Image::RGB)            cvm::stackBlurRGB (image, 40);
        if (format != juce::Image::SingleChannel)  cvm::stackBlurSingleChannel (image, 40);

        EXPECT_EQ (bytesOf (image), before) << formatName (format);
    }
}

// A test card and its blurs at the dialog's shadow radius (9) and its strongest backdrop (40),
// side by side, for a person to look at.
TEST (StackBlur, RendersATestCard)
{
    constexpr int w = 240, h = 160;
    juce::Image card (juce::Image::ARGB, w, h, true);

    {
        juce::Graphics g (card);
        const juce::Colour bars[] { juce::Colours::white, juce::Colours::yellow, juce::Colours::cyan, juce::Colours::lime,
                                    juce::Colours::magenta, juce::Colours::red, juce::Colours::blue, juce::Colours::black };

        for (int i = 0; i < 8; ++i)
        {
            g.setColour (bars[i]);
            g.fillRect (i * w / 8, 0, w / 8, 70);
        }

        for (int y = 70; y < 110; y += 8)
            for (int x = (y / 8) % 2 * 8; x < w; x += 16)
                g.fillCheckerBoard ({ (float) x, (float) y, 8.0f, 8.0f }, 8.0f, 8.0f, juce::Colours::white, juce::Colours::black);

        g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0, 110, juce::Colours::darkblue, (float) w, 110, false));
        g.fillRect (0, 110, w, 25);
        g.setColour (juce::Colours::white);
        g.setFont (18.0f);
        g.drawText ("vantrelPhaser", 0, 110, w, 25, juce::Justification::centred);
        g.setColour (juce::Colours::red.withAlpha (0.7f));
        g.fillEllipse (20.0f, 138.0f, 60.0f, 20.0f);  // the bottom strip stays partly transparent
        g.setColour (juce::Colours::white);
        g.drawLine (100.0f, 140.0f, 220.0f, 158.0f, 2.0f);
    }

    juce::Image sheet (juce::Image::ARGB, w * 3 + 20, h, true);
    juce::Graphics g (sheet);
    g.fillCheckerBoard (sheet.getBounds().toFloat(), 10.0f, 10.0f, juce::Colour (0xff808080), juce::Colour (0xff606060));
    g.drawImageAt (card, 0, 0);

    std::vector<juce::Image> blurs;

    for (auto [radius, column] : { std::pair { 9u, 1 }, std::pair { 40u, 2 } })
    {
        auto blurred = card.createCopy();
        cvm::stackBlurImage (blurred, radius);
        g.drawImageAt (blurred, column * (w + 10), 0);
        blurs.push_back (blurred);
    }

    const auto& r9 = blurs[0];
    const auto& r40 = blurs[1];

    // The edge between the white and the yellow bar (x = 30, row 35, far from other bars and rows):
    // at radius 9 the blue falls steadily from white to yellow across the 19 pixels around it, the
    // pixels either side of the edge are mixes of the two, and 15 pixels away each bar is untouched.
    for (int x = 20; x < 40; ++x)
    {
        EXPECT_GE (r9.getPixelAt (x, 35).getBlue(), r9.getPixelAt (x + 1, 35).getBlue()) << x;
        EXPECT_GE (r9.getPixelAt (x, 35).getRed(), 254) << x;
        EXPECT_GE (r9.getPixelAt (x, 35).getGreen(), 254) << x;
    }

    for (int x : { 29, 30 })
    {
        EXPECT_GT (r9.getPixelAt (x, 35).getBlue(), 60) << x;
        EXPECT_LT (r9.getPixelAt (x, 35).getBlue(), 200) << x;
    }

    EXPECT_EQ (r9.getPixelAt (15, 35), juce::Colours::white);
    EXPECT_EQ (r9.getPixelAt (45, 35), juce::Colours::yellow);

    // Radius 40 reaches 15 pixels past the edge, and smooths the 8-pixel white squares on clear
    // ground to an even veil where radius 9 still shows them faintly (a square and its clear neighbour).
    EXPECT_LT (r40.getPixelAt (15, 35).getBlue(), 240);
    const auto contrast = [] (const juce::Image& image)
    {
        return std::abs (image.getPixelAt (100, 92).getAlpha() - image.getPixelAt (108, 92).getAlpha());
    };

    EXPECT_EQ (contrast (card), 255);
    EXPECT_GT (contrast (r9), 5);
    EXPECT_LT (contrast (r9), 64);
    EXPECT_LE (contrast (r40), 2);

    // The transparent corner below the strip stays clear at radius 9, 15 pixels from anything drawn,
    // and takes some colour at radius 40.
    EXPECT_EQ (card.getPixelAt (5, 150).getAlpha(), 0);
    EXPECT_EQ (r9.getPixelAt (5, 150).getAlpha(), 0);
    EXPECT_GT (r40.getPixelAt (5, 150).getAlpha(), 0);

    const auto file = juce::File (VANTREL_TEST_OUTPUT_DIR).getChildFile ("stack-blur-card-r0-r9-r40.png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, stream));
}
