#include <editor/About.h>
#include <editor/AboutText.h>

#include "widgets/MouseEvents.h"

#include <gtest/gtest.h>

namespace juce
{
    // The message loop's single step (the modal loops that wrap it are switched off in this build).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    const juce::String version ("1.1.1");

    juce::StringArray linesOf (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addTokens (text, "\n", {});

        for (auto& line : lines)
            line = line.trimCharactersAtEnd ("\r");

        return lines;
    }

    // The panel inside a dark stand-in for the dialog body, as it is shown.
    struct Shown
    {
        explicit Shown (int width = 400, int height = 250, bool vst3 = true)
        {
            about.setText (cvm::AboutText::build (version, vst3));
            body.setBounds (0, 0, width, height);
            body.addAndMakeVisible (about);
            about.setBounds (body.getLocalBounds());
        }

        void ticks (int count)
        {
            for (int i = 0; i < count; ++i)
                about.window.timerCallback();
        }

        struct Body  : juce::Component
        {
            void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xff1a1a1a)); }
        };

        Body body;
        cvm::About about;
        cvm::AboutWindow& window = about.window;
    };

    // Rows of the image holding any bright (text) pixel.
    juce::Range<int> brightRows (const juce::Image& image)
    {
        int first = -1, last = -1;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                {
                    if (first < 0)
                        first = y;

                    last = y;
                    break;
                }

        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }

    void save (const juce::Image& image, const juce::String& name)
    {
        const auto file = juce::File (VANTREL_TEST_OUTPUT_DIR).getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
    }
}

TEST (AboutText, TemplateHasTwentyCrLfLinesWithThePlaceholders)
{
    const auto text = juce::String::fromUTF8 (cvm::AboutText::getTemplate());
    const auto lines = linesOf (text);

    ASSERT_EQ (lines.size(), 20);
    EXPECT_EQ (text.length() - text.removeCharacters ("\r").length(), 19);  // every line end is CR LF
    EXPECT_EQ (text.length() - text.removeCharacters ("\n").length(), 19);
    EXPECT_FALSE (text.endsWithChar ('\n'));
    EXPECT_EQ (lines[0], "vantrelPhaser {{versionString}}");
    EXPECT_EQ (lines[7], "{{VST}}");

    for (auto emptyLine : { 2, 5, 7, 11, 14, 16, 19 })
        EXPECT_TRUE (lines[emptyLine - 1].isEmpty()) << "line " << emptyLine;

    for (auto textLine : { 3, 4, 6, 9, 10, 12, 13, 15, 17, 18, 20 })
        EXPECT_TRUE (lines[textLine - 1].isNotEmpty()) << "line " << textLine;
}

TEST (AboutText, VersionAndVstNoticePerModule)
{
    const auto vst3 = cvm::AboutText::build (version, true);
    const auto clap = cvm::AboutText::build (version, false);

    for (auto& text : { vst3, clap })
    {
        EXPECT_TRUE (text.startsWith ("vantrelPhaser v1.1.1\r\n"));
        EXPECT_FALSE (text.contains ("{{"));
    }

    // VST3: the notice, the appended LF and the template's own CR LF, i.e. the notice then an empty line.
    EXPECT_TRUE (vst3.contains ("\r\n" + juce::String (cvm::AboutText::getVstNotice()) + "\n\r\nThis plug-in"));
    EXPECT_EQ (linesOf (vst3).size(), 21);
    EXPECT_EQ (linesOf (vst3)[7], cvm::AboutText::getVstNotice());
    EXPECT_TRUE (linesOf (vst3)[8].isEmpty());

    EXPECT_FALSE (clap.contains ("VST"));
    EXPECT_EQ (linesOf (clap).size(), 20);
    EXPECT_TRUE (linesOf (clap)[7].isEmpty());
}

// The image resampler this build contains is stb_image_resize, on every platform.
TEST (AboutText, CreditsTheImageResamplerTheBuildUses)
{
    const auto lines = linesOf (juce::String::fromUTF8 (cvm::AboutText::getTemplate()));
    ASSERT_EQ (lines.size(), 20);
    EXPECT_EQ (lines[11], "Image resizing by stb_image_resize (public domain / MIT licence),");
    EXPECT_EQ (lines[12], "copyright (c) Sean Barrett.");

    for (auto* absent : { "AVIR", "Vaneev", "Windows" })
        EXPECT_FALSE (lines.joinIntoString ("\n").containsIgnoreCase (absent)) << absent;
}

TEST (About, BuiltWithTheTimerRunningAndTheTextPassingClicksThrough)
{
    cvm::About about;
    auto& window = about.window;

    EXPECT_TRUE (window.isTimerRunning());
    EXPECT_EQ (window.getTimerInterval(), 33);
    EXPECT_TRUE (window.isVisible() && window.scroller.isVisible());
    EXPECT_EQ (window.getParentComponent(), &about);
    EXPECT_EQ (window.scroller.getParentComponent(), &window);
    EXPECT_NE (window.scroller.getCachedComponentImage(), nullptr);  // buffered to an image
    EXPECT_EQ (window.scrollPosition, 0.0f);
    EXPECT_EQ (window.scrollSpeed, 0.5f);
    EXPECT_FALSE (window.mouseHeld || window.rightButtonHeld);

    // Before the first layout every size is 0 and the ticks leave the position at 0.
    for (int i = 0; i < 5; ++i)
        window.timerCallback();

    EXPECT_EQ (window.scrollPosition, 0.0f);

    // A click on the text is the window's.
    about.setText ("Some credits");
    about.setVisible (true);  // as the dialog shows it
    about.setSize (400, 250);
    window.scrollPosition = 0.0f;
    window.timerCallback();
    ASSERT_EQ (window.scroller.getY(), 0);
    EXPECT_EQ (about.getComponentAt (10, 5), &window);
}

// Worked numbers from the embedded Open Sans Regular file: at height 14 every line takes 14 px
// (hhea ascender 2189 and descender -600 make 2789 units the height), and "nnnnn nnnnn" is
// 13102 * 14 / 2789 = 65.77 px wide (hmtx: "n" 1257 units, the space 532), so it keeps to one line
// in a window of 86 px (66 px for the text) and wraps in one of 85. The scroller is 20 px taller.
TEST (About, SetTextTakesEffectAtTheNextResize)
{
    const struct { int width, height; const char* text; int scrollerHeight; } cases[] {
        { 400, 250, "Line one\r\nLine two\r\n\r\nLine four", 76 },
        { 400, 196, "Line one\r\nLine two\r\n\r\nLine four", 76 },
        { 86, 250, "nnnnn nnnnn", 34 },
        { 85, 250, "nnnnn nnnnn", 48 },
        { 400, 196, "", 20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text).quoted() + " in " + juce::String (c.width) + " x " + juce::String (c.height));
        cvm::About about;
        about.setSize (c.width, c.height);
        ASSERT_EQ (about.window.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        EXPECT_EQ (about.window.scroller.getBounds(), juce::Rectangle<int> (0, c.height, c.width - 20, 20));  // no text yet

        about.window.scrollPosition = -33.0f;
        about.setText (c.text);
        EXPECT_EQ (about.window.scrollPosition, (float) c.height);
        EXPECT_EQ (about.window.scroller.getHeight(), 20);  // not laid out yet

        about.setSize (c.width, c.height + 1);
        about.setSize (c.width, c.height);
        EXPECT_EQ (about.window.scroller.getBounds(), juce::Rectangle<int> (0, c.height, c.width - 20, c.scrollerHeight));
        EXPECT_EQ (about.window.scrollPosition, (float) c.height);
    }
}

// Tall credits and an empty text alike leave the window completely at the top before they start
// again just below the bottom edge.
TEST (About, ScrollsUpAndWrapsOnceTheTextHasLeftTheTop)
{
    for (bool empty : { false, true })
    {
        Shown shown;

        if (empty)
        {
            shown.about.setText ({});
            shown.about.setSize (400, 251);
            shown.about.setSize (400, 250);
        }

        auto& window = shown.window;
        const auto scrollerHeight = window.scroller.getHeight();
        if (empty)
        {
            ASSERT_EQ (scrollerHeight, 20);
        }
        else
        {
            ASSERT_GT (scrollerHeight, 250) << "the credits are taller than the window";
        }

        float expected = 250.0f;
        int ticks = 0;

        while (true)
        {
            window.timerCallback();
            ++ticks;
            expected -= 0.5f;

            if (expected < -(float) scrollerHeight)
                break;

            ASSERT_EQ (window.scrollPosition, expected) << "tick " << ticks;
            ASSERT_EQ (window.scroller.getPosition(), juce::Point<int> (0, (int) expected));
            ASSERT_EQ (window.scroller.getHeight(), scrollerHeight);
        }

        // The tick that takes the top edge above -height puts it back at the bottom edge.
        EXPECT_EQ (ticks, 2 * (250 + scrollerHeight) + 1) << (empty ? "empty" : "credits");
        EXPECT_EQ (window.scrollPosition, 250.0f);
        EXPECT_EQ (window.scroller.getY(), 250);

        window.timerCallback();
        EXPECT_EQ (window.scrollPosition, 249.5f);
    }
}

// Mouse buttons through the framework's mouse events: right speeds up to 1.7 in 24 ticks, left and
// middle slow to a standstill, and letting go returns to 0.5 in steps of 0.05.
TEST (About, MouseButtonsChangeTheSpeed)
{
    using namespace widgettest;
    Shown shown;
    auto& window = shown.window;
    const juce::Point<float> onText (30.0f, 200.0f);

    auto press = [&] (juce::ModifierKeys button)  { window.mouseDown (makeEvent (window, onText, button)); };
    auto release = [&] (juce::ModifierKeys button) { window.mouseUp (makeEvent (window, onText, button)); };

    press (rightButton());
    EXPECT_TRUE (window.mouseHeld && window.rightButtonHeld);
    shown.ticks (23);
    EXPECT_LT (window.scrollSpeed, 1.666f);
    shown.ticks (1);
    EXPECT_NEAR (window.scrollSpeed, 1.7f, 0.000001f);  // 0.5 + 24 single-precision steps, not 1.666
    const auto fastest = window.scrollSpeed;
    shown.ticks (10);
    EXPECT_EQ (window.scrollSpeed, fastest);

    release (rightButton());
    EXPECT_FALSE (window.mouseHeld);
    EXPECT_TRUE (window.rightButtonHeld);  // kept, read only while held
    shown.ticks (23);
    EXPECT_GT (window.scrollSpeed, 0.5f);
    shown.ticks (1);
    EXPECT_EQ (window.scrollSpeed, 0.5f);
    shown.ticks (5);
    EXPECT_EQ (window.scrollSpeed, 0.5f);

    for (auto button : { leftButton(), middleButton() })
    {
        press (button);
        EXPECT_TRUE (window.mouseHeld);
        EXPECT_FALSE (window.rightButtonHeld);
        shown.ticks (10);
        EXPECT_NEAR (window.scrollSpeed, 0.0f, 0.000001f);

        const auto standing = window.scrollPosition;
        shown.ticks (30);
        EXPECT_NEAR (window.scrollSpeed, 0.0f, 0.000001f);
        EXPECT_EQ (window.scroller.getY(), (int) standing);  // the text stands still

        release (button);
        shown.ticks (9);
        EXPECT_LT (window.scrollSpeed, 0.5f);
        shown.ticks (1);
        EXPECT_EQ (window.scrollSpeed, 0.5f);
    }
}

TEST (About, TimerMovesTheTextOnTheMessageLoop)
{
    Shown shown;
    const auto start = shown.window.scrollPosition;

    const auto end = juce::Time::getMillisecondCounter() + 5000;

    while (shown.window.scrollPosition == start && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);

    EXPECT_LT (shown.window.scrollPosition, start);
}

// Off-screen renders of the panel in the dialog body at a few scroll positions: the text appears
// from the scroller's top edge down and is clipped to the window.
TEST (About, RendersTheCreditsAtSeveralPositions)
{
    const struct { int width, height; bool vst3; int ticks; const char* name; } cases[] {
        { 400, 250, true, 100, "about-400x250-vst3-start.png" },
        { 400, 250, true, 500, "about-400x250-vst3-middle.png" },
        { 400, 250, false, 900, "about-400x250-clap-late.png" },
        { 400, 196, true, 300, "about-400x196-vst3.png" },
    };

    for (auto c : cases)
    {
        Shown shown (c.width, c.height, c.vst3);
        shown.ticks (c.ticks);

        const auto image = shown.body.createComponentSnapshot (shown.body.getLocalBounds(), true, 1.0f);
        save (image, c.name);

        const auto top = shown.window.scroller.getY();
        const auto bottom = shown.window.scroller.getBottom();
        const auto rows = brightRows (image);

        ASSERT_FALSE (rows.isEmpty()) << c.name;
        EXPECT_GE (rows.getStart(), juce::jmax (0, top)) << c.name;
        EXPECT_LE (rows.getEnd(), juce::jmin (c.height, bottom)) << c.name;
        EXPECT_LE (rows.getStart(), juce::jmax (0, top) + 20) << c.name;  // the first line starts at the top edge

        // Nothing is drawn in the 20-pixel strip right of the text.
        for (int y = 0; y < c.height; ++y)
            for (int x = c.width - 20; x < c.width; ++x)
                ASSERT_LT (image.getPixelAt (x, y).getBrightness(), 0.5f) << c.name << " " << x << ", " << y;
    }
}
