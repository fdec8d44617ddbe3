/*
 * Drives a modal dialog inside a plain 600 x 400 parent and checks its layout, results, fade and
 * drawing. Tests fill a config, pass it to show and then read the dialog's getters or render the
 * parent to an image and sample pixels. Most fade tests call timerCallback by hand, so they count
 * exact steps without a running message loop; tests that click a button through triggerClick pump
 * the loop, because that click arrives as a posted message. A result callback is installed after
 * show, since show reports "replaced" to a callback that is already there.
 */
#include "DialogTestSupport.h"

#include <editor/Modal.h>
#include <editor/StackBlur.h>

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using namespace dialogtest;
using cvm::Modal;

/** A plain parent hosting the modal as the editor will: a hidden child over its whole area, added
    after its own content. */
struct Host : public juce::Component
{
    Host()
    {
        setOpaque (true);
        setSize (600, 400);
        addAndMakeVisible (label);
        label.setBounds (20, 20, 200, 30);
        addChildComponent (modal);
        modal.setBounds (getLocalBounds());
    }

    // The vertical stripes give the blur something to change: x 0 to 19 is white, 20 to 39 shows
    // backColour, and so on. The tests sample (25, 5) because it lies in a backColour stripe and
    // above the label, which starts at y 20.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (backColour));
        g.setColour (juce::Colours::white);
        for (int x = 0; x < getWidth(); x += 40)
            g.fillRect (x, 0, 20, getHeight());
    }

    static constexpr juce::uint32 backColour = 0xff3060a0;
    juce::Label label { {}, "A control behind the dialog" };
    Modal modal;
};

/** Every result a modal hands to its callback. */
struct ResultLog
{
    // The callback keeps a pointer to this log, so the log has to stay in place for as long as the
    // modal may answer. The modal drops its callback when it closes, so a log has to be attached
    // again for a later dialog.
    void attach (Modal& modal)
    {
        modal.onResult = [this] (Modal::results r, Modal* m) { results.push_back (r); modals.push_back (m); };
    }

    std::vector<Modal::results> results;
    std::vector<Modal*> modals;
};

juce::Image solidImage (int w, int h, juce::Colour colour, juce::Image::PixelFormat format = juce::Image::RGB)
{
    // The pixels start uninitialised, which is fine because the clear below writes every one of
    // them.
    juce::Image image (format, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    // Size and format are compared first, so the loop reads both images within the same bounds and
    // an RGB image does not equal an ARGB one of the same look.
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** A colour under the modal's dimming (black at alpha 0x4c). */
juce::Colour dimmed (juce::Colour c)
{
    // Alpha 0x4c is 76 of 255, so an opaque colour keeps about 70 % of each channel: backColour
    // (48, 96, 160) becomes about (34, 67, 112).
    return c.overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 0x4c));
}

// Compares red, green and blue only, not alpha. The tolerance absorbs the rounding of blending and
// scaling, which may differ by a step or two from the value computed by dimmed.
void expectNearColour (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance);
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance);
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance);
}

Modal::Config textConfig (const juce::String& text, int flags)
{
    Modal::Config config;
    config.text = text;
    // The text flag is added here, so callers pass just the other flags, and 0 still gives a
    // dialog with text.
    config.flags = flags | Modal::hasText;
    return config;
}

TEST (Modal, StartsHiddenWithBodyAndHiddenButtons)
{
    Host host;
    auto& modal = host.modal;

    EXPECT_FALSE (modal.isVisible());
    // The buttons are siblings of the body, not its children, and come after it. Later children
    // are drawn in front, so this order keeps the buttons on top of the body, and their bounds use
    // the modal's coordinates.
    ASSERT_EQ (modal.getNumChildComponents(), 3);
    EXPECT_EQ (modal.getChildComponent (0), &modal.getBody());
    EXPECT_EQ (modal.getChildComponent (1), &modal.getOkButton());
    EXPECT_EQ (modal.getChildComponent (2), &modal.getCancelButton());
    EXPECT_TRUE (modal.getBody().isVisible());
    EXPECT_FALSE (modal.getOkButton().isVisible());
    EXPECT_FALSE (modal.getCancelButton().isVisible());
    EXPECT_EQ (modal.getBodyWidth(), 300);
    EXPECT_EQ (modal.getBodyHeight(), 100);
    // A modal that has not been shown counts as fully faded: progress starts at 1 and goes back to
    // 0 only when a fade begins.
    EXPECT_EQ (modal.getProgress(), 1.0f);
    EXPECT_FALSE (modal.isFading());
    EXPECT_FALSE (modal.onResult);

    const Modal::Config fresh;
    EXPECT_EQ (fresh.background, nullptr);
    EXPECT_EQ (fresh.flags, 0);
    EXPECT_EQ (fresh.okText, "OK");
    EXPECT_EQ (fresh.cancelText, "Cancel");
    EXPECT_FALSE (fresh.noAnimation);
}

TEST (Modal, BodySizeFollowsTheConfigAndGrowsForTextTitleAndButtons)
{
    Host host;
    auto& modal = host.modal;

    // The body is centred on (300, 200), the middle of the host. Halves are whole numbers: a
    // height of 103 gives a top of 200 - 51 = 149. The shows below share one modal on purpose, as
    // each expected size depends on what the earlier ones left behind.
    const auto expectBody = [&] (int w, int h)
    {
        EXPECT_EQ (modal.getBodyWidth(), w);
        EXPECT_EQ (modal.getBodyHeight(), h);
        EXPECT_EQ (modal.getBody().getBounds(), juce::Rectangle<int> (300 - w / 2, 200 - h / 2, w, h));
    };

    modal.show ({});
    expectBody (300, 100);

    Modal::Config wider;
    wider.width = 400;
    modal.show (wider);
    expectBody (400, 100);

    // Only the height is set, so the width of 400 from the show before stays.
    Modal::Config lower;
    lower.height = 60;
    modal.show (lower);
    expectBody (400, 60);

    // Title, text and buttons: two lines of text (each about 200 px wide in Regular 14, well inside
    // the 370 px between the margins) take 28 px, plus 50 for the title and 25 for the buttons.
    auto config = textConfig ("Replace the current settings with the preset?\nEvery change since the last save is lost.",
                              Modal::hasTitle | Modal::showOk | Modal::showCancel);
    config.title = "Load preset";
    modal.show (config);
    expectBody (400, 103);
    const auto tall = modal.getBodyHeight();

    // A shorter text later does not shrink it; zero and negative sizes keep the current ones.
    auto shorter = textConfig ("Short.", 0);
    shorter.width = -5;
    shorter.height = -5;
    modal.show (shorter);
    expectBody (400, tall);

    // A text taller than the modal (30 lines, 420 px) makes the body exactly as tall as the modal.
    modal.show (textConfig (juce::String::repeatedString ("Line\n", 29) + "Line", 0));
    expectBody (400, 400);

    // The text is measured at the body's width: "nnnnn nnnnn" takes one line from a body width of 96
    // (see MeasuredTextHeight), plus 20 without a title or buttons.
    for (const auto& [width, height] : { std::pair { 96, 34 }, std::pair { 95, 48 } })
    {
        // The height of 10 is set below what the text needs, so the measured text alone decides
        // the result: 14 + 20 = 34 for one line and 28 + 20 = 48 for two. With the default height
        // of 100 neither case would show any growth.
        Host narrow;
        auto wrapped = textConfig ("nnnnn nnnnn", 0);
        wrapped.width = width;
        wrapped.height = 10;
        narrow.modal.show (wrapped);
        EXPECT_EQ (narrow.modal.getBodyHeight(), height) << "width " << width;
    }
}

TEST (Modal, ButtonRowSitsInsideTheBodysBottomRightCorner)
{
    struct Case
    {
        const char* name;
        int flags;
        bool ok, cancel;
    };

    const Case cases[] = {
        { "none", 0, false, false },
        { "ok", Modal::showOk, true, false },
        { "cancel", Modal::showCancel, false, true },
        { "both", Modal::showOk | Modal::showCancel, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Host host;
        auto& modal = host.modal;
        auto& okButton = modal.getOkButton();
        auto& cancelButton = modal.getCancelButton();
        modal.show (textConfig ("Text", c.flags));

        EXPECT_EQ (okButton.isVisible(), c.ok);
        EXPECT_EQ (cancelButton.isVisible(), c.cancel);

        const auto bodyBounds = modal.getBody().getBounds();
        // The row is 14 px high and ends 10 px above the body's bottom. For the 300 x 100 body at
        // (150, 150) that is y = 250 - 14 - 10 = 226, and the rightmost button ends at x = 440.
        const auto rowY = bodyBounds.getBottom() - 14 - 10;

        if (c.ok)
        {
            EXPECT_EQ (okButton.getBounds().getRight(), bodyBounds.getRight() - 10);
            EXPECT_EQ (okButton.getY(), rowY);
        }

        if (c.cancel)
        {
            // Cancel stands 10 px to the left of OK, or takes the corner itself when OK is not
            // shown.
            const auto right = c.ok ? okButton.getX() - 10 : bodyBounds.getRight() - 10;
            EXPECT_EQ (cancelButton.getBounds().getRight(), right);
            EXPECT_EQ (cancelButton.getY(), rowY);
        }
    }
}

TEST (Modal, OkDisabledFlagAndSetOkEnabled)
{
    Host host;
    auto& modal = host.modal;

    modal.show (textConfig ("Text", Modal::showOk | Modal::okDisabled));
    EXPECT_FALSE (modal.getOkButton().isEnabled());
    modal.setOkEnabled (true);
    EXPECT_TRUE (modal.getOkButton().isEnabled());
    modal.setOkEnabled (false);
    EXPECT_FALSE (modal.getOkButton().isEnabled());

    // Every show sets it anew from the flag.
    modal.show (textConfig ("Text", Modal::showOk));
    EXPECT_TRUE (modal.getOkButton().isEnabled());
}

TEST (Modal, ContentAreaAndContentPlacement)
{
    struct AreaCase
    {
        int flags;
        juce::Rectangle<int> in, out;
    };

    // Each side loses a 15 px margin, a title takes 30 px more at the top and a button row 20 px
    // more at the bottom, however many buttons it has. The last two rows are too small for that
    // and must end at size 0, not below. In the fifth, 60 px less 30 and 20 leaves 10, so the top
    // margin gets just those 10 and y is 20 + 30 + 10 = 60. In the sixth, the 10 px of height are
    // used up at once, so y is 10.
    const AreaCase areaCases[] = {
        { 0, { 0, 0, 300, 100 }, { 15, 15, 270, 70 } },
        { Modal::hasTitle, { 0, 0, 300, 100 }, { 15, 45, 270, 40 } },
        { Modal::showOk, { 0, 0, 300, 100 }, { 15, 15, 270, 50 } },
        { Modal::showCancel | Modal::hasTitle, { 0, 0, 300, 100 }, { 15, 45, 270, 20 } },
        { Modal::showOk | Modal::hasTitle, { 10, 20, 300, 60 }, { 25, 60, 270, 0 } },
        { Modal::showOk | Modal::hasTitle, { 0, 0, 20, 10 }, { 15, 10, 0, 0 } },
    };

    for (const auto& c : areaCases)
    {
        SCOPED_TRACE (c.flags);
        Host host;
        host.modal.show (textConfig ({}, c.flags & ~Modal::hasText));
        auto area = c.in;
        // The area is changed in place. It is worked out from the rectangle passed in, not from
        // the body's own bounds, which is why the cases can use sizes the body does not have.
        host.modal.getBody().getContentArea (area);
        EXPECT_EQ (area, c.out);
    }

    // With a picture: the column is a third of the body height; content beside it, after the
    // 15 pixel margin unless it fills the body.
    struct PlacementCase
    {
        const char* name;
        int flags;
        juce::Rectangle<int> content;
    };

    // The body is 400 x 300, so the picture's column is 100 px wide, and another 20 px stay free
    // beside it. Content that fills the body thus starts at x 120 and is 280 wide; with margins it
    // starts at 135 and is 400 - 135 - 15 = 250 wide. Hiding the picture gives back the whole 120
    // px.
    const PlacementCase placements[] = {
        { "fills body", Modal::contentFillsBody, { 120, 0, 280, 300 } },
        { "with margins", 0, { 135, 15, 250, 270 } },
        { "with margins and title", Modal::hasTitle, { 135, 45, 250, 240 } },
        { "image hidden", Modal::hideImage, { 15, 15, 370, 270 } },
        { "image hidden, fills body", Modal::hideImage | Modal::contentFillsBody, { 0, 0, 400, 300 } },
    };

    for (const auto& c : placements)
    {
        SCOPED_TRACE (c.name);
        Host host;
        host.modal.setImage (solidImage (100, 300, juce::Colours::orange));
        juce::Component content;
        Modal::Config config;
        config.flags = c.flags;
        config.width = 400;
        config.height = 300;
        config.content = &content;
        host.modal.show (config);

        EXPECT_EQ (host.modal.getBody().getImageWidth(), (c.flags & Modal::hideImage) != 0 ? 0 : 100);
        EXPECT_EQ (content.getParentComponent(), &host.modal.getBody());
        EXPECT_EQ (content.getBounds(), c.content);
        // Hands the content back while it still exists; it is declared after the host and so is
        // destroyed before it.
        host.modal.close();
    }
}

TEST (Modal, ContentIsBorrowedNeitherHiddenNorDeleted)
{
    Host host;
    auto& modal = host.modal;
    juce::Component first, second;
    // Hidden on purpose: show has to make borrowed content visible, and taking it out again must
    // leave it that way.
    first.setVisible (false);

    Modal::Config config;
    config.content = &first;
    modal.show (config);
    EXPECT_EQ (modal.getBody().getContent(), &first);
    EXPECT_EQ (first.getParentComponent(), &modal.getBody());
    EXPECT_TRUE (first.isVisible());

    config.content = &second;
    modal.show (config);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_TRUE (first.isVisible());
    EXPECT_EQ (modal.getBody().getContent(), &second);

    // A show without content takes the old one out too.
    modal.show ({});
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_EQ (modal.getBody().getContent(), nullptr);

    modal.show (config);
    modal.close();
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_TRUE (second.isVisible());
    EXPECT_EQ (modal.getBody().getContent(), nullptr);

    // Content deleted by its owner while shown: the body forgets it.
    auto doomed = std::make_unique<juce::Component>();
    config.content = doomed.get();
    modal.show (config);
    doomed.reset();
    EXPECT_EQ (modal.getBody().getContent(), nullptr);
    // Laying out, showing again and closing each deal with the current content, so a pointer kept
    // to the deleted component would be used here.
    modal.resized();
    modal.show ({});
    modal.close();
}

// OK, Cancel and a left click on the dimmed area each give one result, then the dialog closes.
TEST (Modal, EachWayToAnswerGivesOneResultAndCloses)
{
    struct Case
    {
        const char* name;
        int flags;
        std::function<void (Modal&)> answer;
        Modal::results expected;
    };

    // The point (5, 5) is on the dimmed area, because the body covers only x 150 to 449 and y 150
    // to 249 of the host. The outside click calls mouseUp directly and answers at once, while the
    // two button clicks wait for the message loop.
    const Case cases[] = {
        { "OK button", Modal::showOk | Modal::showCancel, [] (Modal& m) { m.getOkButton().triggerClick(); }, Modal::ok },
        { "Cancel button", Modal::showOk | Modal::showCancel, [] (Modal& m) { m.getCancelButton().triggerClick(); }, Modal::cancel },
        { "click outside", Modal::closeOnClickOutside, [] (Modal& m) { m.mouseUp (mouseEvent (m, { 5.0f, 5.0f }, left())); }, Modal::dismissed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Host host;
        auto& modal = host.modal;
        juce::Component content;
        Modal::Config config;
        config.flags = c.flags;
        config.content = &content;
        modal.show (config);
        ResultLog log;
        log.attach (modal);

        c.answer (modal);
        ASSERT_TRUE (vantrel::test::pumpUntil ([&] { return ! log.results.empty(); }, 2000));
        // Runs the loop a little longer, so that a second result arriving late would still be
        // counted by the size check below.
        vantrel::test::pumpFor (20);

        ASSERT_EQ (log.results.size(), 1u);
        EXPECT_EQ (log.results[0], c.expected);
        EXPECT_EQ (log.modals[0], &modal);
        EXPECT_FALSE (modal.isVisible());
        // Closing clears the callback, so it serves one dialog only and the show below starts
        // without one.
        EXPECT_FALSE (modal.onResult);
        EXPECT_EQ (content.getParentComponent(), nullptr);

        // Without a callback the same answer just closes.
        modal.show (config);
        c.answer (modal);
        ASSERT_TRUE (vantrel::test::pumpUntil ([&] { return ! modal.isVisible(); }, 2000));
    }
}

TEST (Modal, ClicksThatAreNoAnswer)
{
    Host host;
    auto& modal = host.modal;
    ResultLog log;

    // Right and middle clicks on the dimmed area, and any click there without the flag.
    modal.show (textConfig ("Text", Modal::closeOnClickOutside | Modal::showOk));
    log.attach (modal);
    modal.mouseUp (mouseEvent (modal, { 5.0f, 5.0f }, right()));
    modal.mouseUp (mouseEvent (modal, { 5.0f, 5.0f }, middle()));

    // This second show tells the log "replaced", the one entry expected at the end. The flag for
    // outside clicks is now missing, so the left click below must do nothing.
    modal.show (textConfig ("Text", Modal::showOk | Modal::okDisabled));
    log.attach (modal);
    modal.mouseUp (mouseEvent (modal, { 5.0f, 5.0f }, left()));

    // A disabled OK button gives nothing.
    modal.getOkButton().triggerClick();
    // The click on the disabled button is a posted message too, so the loop has to run before its
    // lack of effect means anything.
    vantrel::test::pumpFor (100);

    EXPECT_EQ (log.results, std::vector<Modal::results> { Modal::replaced });
    EXPECT_TRUE (modal.isVisible());
    EXPECT_TRUE (modal.onResult);
}

TEST (Modal, ShowingAgainTellsTheInstalledCallbackReplacedAndKeepsTheFade)
{
    Host host;
    auto& modal = host.modal;
    const auto background = solidImage (600, 400, juce::Colours::green);
    Modal::Config config;
    config.background = &background;
    modal.show (config);
    ResultLog log;
    log.attach (modal);

    // Nothing pumps the message loop in this test, so the timer does not fire by itself and
    // exactly two steps have passed when the progress is read.
    modal.timerCallback();
    modal.timerCallback();
    const auto progress = modal.getProgress();

    modal.show (textConfig ("Second", Modal::showOk));
    EXPECT_EQ (log.results, std::vector<Modal::results> { Modal::replaced });
    EXPECT_TRUE (modal.onResult) << "the old callback stays until the caller replaces it";
    EXPECT_TRUE (modal.isVisible());
    // The second config has no background and arrives during a fade, so the fade goes on from step
    // 2 with the picture it already has instead of starting over.
    EXPECT_EQ (modal.getProgress(), progress);
    EXPECT_EQ (modal.getBlurStep(), 2u);
}

// A result callback may open the next dialog and install its callback; that dialog stays open.
TEST (Modal, ResultCallbackMayOpenTheNextDialogOrDeleteTheModal)
{
    Host host;
    auto& modal = host.modal;
    std::vector<juce::String> events;

    modal.show (textConfig ("First", Modal::showOk));
    // This callback calls show on the modal that is just calling it. That show must not report
    // "replaced" to the running callback, or a second "first" entry would appear in events. The
    // modal must also not close after the callback returns, as that would take down the second
    // dialog and its new callback.
    modal.onResult = [&] (Modal::results r, Modal* m)
    {
        events.push_back ("first " + juce::String ((int) r));
        m->show (textConfig ("Second", Modal::showCancel));
        m->onResult = [&] (Modal::results r2, Modal*) { events.push_back ("second " + juce::String ((int) r2)); };
    };

    modal.getOkButton().triggerClick();
    ASSERT_TRUE (vantrel::test::pumpUntil ([&] { return ! events.empty(); }, 2000));
    // The number is the value of the result: 1 for ok, and 2 for cancel in the second dialog.
    EXPECT_EQ (events, std::vector<juce::String> { "first 1" });
    EXPECT_TRUE (modal.isVisible());
    EXPECT_EQ (modal.getBody().getText(), "Second");
    EXPECT_TRUE (modal.getCancelButton().isVisible());
    ASSERT_TRUE (modal.onResult);

    modal.getCancelButton().triggerClick();
    ASSERT_TRUE (vantrel::test::pumpUntil ([&] { return events.size() == 2; }, 2000));
    EXPECT_EQ (events[1], "second 2");
    EXPECT_FALSE (modal.isVisible());

    // The owner deleting the modal from its callback.
    juce::Component parent;
    parent.setSize (300, 200);
    auto owned = std::make_unique<Modal>();
    parent.addChildComponent (*owned);
    owned->setBounds (parent.getLocalBounds());
    owned->show (textConfig ("Doomed", Modal::closeOnClickOutside));
    // The modal is destroyed in the middle of its own mouseUp, so after the callback returns the
    // modal's code may not touch any of its members. The parent is declared first and outlives it.
    owned->onResult = [&] (Modal::results, Modal*) { owned.reset(); };
    owned->mouseUp (mouseEvent (*owned, { 2.0f, 2.0f }, left()));
    EXPECT_EQ (owned, nullptr);
}

TEST (Modal, FadeBlursAHalfSizeSnapshotStepByStep)
{
    Host host;
    auto& modal = host.modal;

    // The size differs from the host's, and the width is odd, to show how the snapshot is made:
    // 793 / 2 is rounded down to 396, and 288 / 2 is 144.
    juce::Image background (juce::Image::RGB, 793, 288, true);
    {
        juce::Graphics g (background);
        g.fillAll (juce::Colours::darkgreen);
        g.setColour (juce::Colours::yellow);
        for (int x = 0; x < 793; x += 24)
            g.fillRect (x, 0, 8, 288);
    }

    // Taken while the modal is still hidden, as the undimmed picture to compare with.
    const auto plain = render (host);
    Modal::Config config = textConfig ("Fading in over a blurred backdrop.", Modal::hasTitle | Modal::showOk | Modal::showCancel);
    config.title = "Fade";
    config.background = &background;
    modal.show (config);

    ASSERT_EQ (modal.getSnapshot().getWidth(), 396);
    ASSERT_EQ (modal.getSnapshot().getHeight(), 144);
    EXPECT_EQ (modal.getSnapshot().getFormat(), juce::Image::RGB);
    EXPECT_TRUE (modal.isFading());
    EXPECT_EQ (modal.getProgress(), 0.0f);
    EXPECT_FALSE (modal.getBlurred().isValid());

    // Copying a juce::Image shares its pixels, so a real copy is needed to notice a later change
    // to the snapshot.
    const auto snapshotBefore = modal.getSnapshot().createCopy();
    auto frame = render (host);
    savePng (frame, "modal_fade_step_0.png");
    const auto cornerAtStart = frame.getPixelAt (25, 5);
    // At progress 0 the backdrop is not visible yet: the host itself shows through the dimming,
    // although the background image looks quite different.
    expectNearColour (cornerAtStart, dimmed (plain.getPixelAt (25, 5)));

    // Each expected picture is blurred from the untouched snapshot. The match in the loop below
    // therefore also proves that a step does not blur the result of the step before, which would
    // add up to a stronger blur.
    const auto blurredWith = [&] (unsigned int radius)
    {
        auto copy = snapshotBefore.createCopy();
        cvm::stackBlurImage (copy, radius);
        return copy;
    };

    // The radius of each fade step, written out here so that a change to the modal's table shows.
    const unsigned int radii[] = { 1, 2, 4, 7, 11, 19, 25, 32, 40 };
    EXPECT_TRUE (std::equal (Modal::blurRadii.begin(), Modal::blurRadii.end(), std::begin (radii), std::end (radii)));
    float expectedProgress = 0.0f;

    for (int tick = 1; tick <= 9; ++tick)
    {
        SCOPED_TRACE (tick);
        modal.timerCallback();
        // The sum is built by repeated addition, so that it rounds just as the modal's own value
        // does and can be compared exactly; tick * 0.1f could differ in the last bit.
        expectedProgress += 0.1f;
        EXPECT_EQ (modal.getProgress(), expectedProgress);
        EXPECT_EQ (modal.getBlurStep(), (juce::uint64) tick);
        EXPECT_TRUE (sameImages (modal.getBlurred(), blurredWith (radii[tick - 1])));

        if (tick == 3 || tick == 6)
            savePng (render (host), "modal_fade_step_" + juce::String (tick) + ".png");
    }

    // As radii 1 and 2 give the same picture, the loop above cannot tell these two entries apart;
    // only the comparison of the whole table does.
    EXPECT_TRUE (sameImages (blurredWith (1), blurredWith (2))) << "step 0 blurs like step 1";
    EXPECT_TRUE (sameImages (modal.getSnapshot(), snapshotBefore)) << "the snapshot itself is never blurred";

    const auto lastBlur = modal.getBlurred();
    // Nine steps have a radius, so the tenth tick only brings the progress to 1. The fade still
    // counts as running then, and it takes an eleventh tick to stop it.
    modal.timerCallback();
    EXPECT_GE (modal.getProgress(), 1.0f);
    EXPECT_EQ (modal.getBlurStep(), 9u);
    // For juce::Image, == asks whether both share the same pixel storage, so this shows that no
    // new blurred image was made.
    EXPECT_TRUE (modal.getBlurred() == lastBlur) << "tick 10 does not blur";
    EXPECT_TRUE (modal.isFading());
    modal.timerCallback();
    EXPECT_FALSE (modal.isFading());

    frame = render (host);
    savePng (frame, "modal_fade_step_10.png");

    // Fully faded: the backdrop is the blur of the background, stretched over the modal, dimmed.
    const auto backdrop = modal.getBlurred().getPixelAt (1, 1);
    expectNearColour (frame.getPixelAt (2, 2), dimmed (backdrop), 3);
    EXPECT_NE (frame.getPixelAt (25, 5), cornerAtStart);
}

TEST (Modal, NoAnimationShowsDimmingAndShadowAtOnce)
{
    Host host;
    auto& modal = host.modal;
    const auto plain = render (host);
    auto config = textConfig ("Instant.", Modal::showOk);
    config.noAnimation = true;
    modal.show (config);

    EXPECT_FALSE (modal.isFading());
    EXPECT_EQ (modal.getProgress(), 1.0f);
    // Without an animation there is nothing to blur, so no snapshot is taken, and the dimmed host
    // stays visible behind the body.
    EXPECT_TRUE (modal.getSnapshot().isNull());
    EXPECT_FALSE (modal.getBlurred().isValid());

    const auto frame = render (host);
    savePng (frame, "modal_no_animation.png");

    // Dimmed host, shadow below the body, body fill inside.
    const auto body = modal.getBody().getBounds();
    expectNearColour (frame.getPixelAt (25, 5), dimmed (juce::Colour (Host::backColour)));
    // Four pixels below the body the shadow must darken the host by clearly more than the dimming
    // alone does, hence the extra 0.05 of brightness.
    const juce::Point<int> belowBody (body.getCentreX(), body.getBottom() + 4);
    EXPECT_LT (frame.getPixelAt (belowBody.x, belowBody.y).getBrightness(),
               dimmed (plain.getPixelAt (belowBody.x, belowBody.y)).getBrightness() - 0.05f);
    EXPECT_EQ (frame.getPixelAt (body.getX() + 5, body.getY() + 5), juce::Colour (cvm::ModalBody::fillColour));
}

TEST (Modal, ShadowIsABlurredRoundedRectangleWithAMargin)
{
    Host host;
    auto& modal = host.modal;
    Modal::Config config;
    config.width = 200;
    config.height = 120;
    modal.show (config);

    const auto& shadow = modal.getShadow();
    // A margin of 30 px on each side leaves room for the blur to run out: 200 + 60 = 260 and 120 +
    // 60 = 180.
    ASSERT_EQ (shadow.getWidth(), 260);
    ASSERT_EQ (shadow.getHeight(), 180);
    EXPECT_EQ (shadow.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (shadow.getPixelAt (130, 90).getAlpha(), 255);
    EXPECT_EQ (shadow.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (shadow.getPixelAt (130, 5).getAlpha(), 0);
    // At y 30 lies the top edge of the rectangle before blurring. A blur turns a hard edge into a
    // slope that is about half opaque there, so the alpha must be well away from both 0 and 255.
    // At y 5, 25 px further out, it has already reached 0.
    const auto edge = shadow.getPixelAt (130, 30).getAlpha();
    EXPECT_GT (edge, 60);
    EXPECT_LT (edge, 200);
}

TEST (Modal, CloseDuringAFadeLetsItFinishAndTheNextShowRestartsIt)
{
    Host host;
    auto& modal = host.modal;
    const auto background = solidImage (300, 200, juce::Colours::green);
    Modal::Config config;
    config.background = &background;
    modal.show (config);
    ResultLog log;
    log.attach (modal);

    for (int i = 0; i < 3; ++i)
        modal.timerCallback();

    modal.close();
    EXPECT_FALSE (modal.isVisible());
    EXPECT_FALSE (modal.onResult);
    EXPECT_TRUE (modal.isFading());

    int ticks = 0;

    // The limit of 20 keeps a fade that does not end from hanging the test.
    while (modal.isFading() && ticks < 20)
    {
        modal.timerCallback();
        ++ticks;
    }

    // Three ticks ran before the close and eight follow it, which makes the eleven of an
    // undisturbed fade.
    EXPECT_EQ (ticks, 8);
    EXPECT_GE (modal.getProgress(), 1.0f);
    // A close from outside is no answer: it drops the callback without calling it.
    EXPECT_TRUE (log.results.empty());

    // The next show keeps the old snapshot and fades from 0 again.
    modal.show ({});
    EXPECT_TRUE (modal.isFading());
    EXPECT_EQ (modal.getProgress(), 0.0f);
    EXPECT_EQ (modal.getBlurStep(), 0u);
    // Half of the first background's 300 px, although this show was given no background at all.
    EXPECT_EQ (modal.getSnapshot().getWidth(), 150);
    modal.timerCallback();
    EXPECT_EQ (modal.getBlurStep(), 1u);
}

TEST (Modal, WithoutABackgroundTheFirstTickGrabsTheTopLevelComponent)
{
    juce::Component outer;
    outer.setSize (700, 500);
    Host host;
    outer.addAndMakeVisible (host);

    host.modal.show (textConfig ("Grab", 0));
    // The first tick only takes the picture, without any progress, so such a fade needs one tick
    // more than one with a background. The size shows that the 700 x 500 outer component was taken
    // and not the 600 x 400 host.
    host.modal.timerCallback();
    EXPECT_EQ (host.modal.getSnapshot().getWidth(), 350);
    EXPECT_EQ (host.modal.getSnapshot().getHeight(), 250);
    EXPECT_EQ (host.modal.getProgress(), 0.0f);
    EXPECT_EQ (host.modal.getBlurStep(), 0u);

    host.modal.timerCallback();
    EXPECT_EQ (host.modal.getBlurStep(), 1u);
    EXPECT_TRUE (host.modal.getBlurred().isValid());

    // Empty backgrounds and an empty top level still give a (transparent) snapshot, and the fade
    // runs to its end.
    const juce::Image none;
    // Half of 1 px would be rounded down to 0, so the snapshot's size has to be held at 1 or more
    // for it to stay a valid image.
    const auto thin = solidImage (1, 1, juce::Colours::red);

    for (const auto* background : { &none, &thin })
    {
        Host other;
        Modal::Config config;
        config.background = background;
        other.modal.show (config);
        EXPECT_EQ (other.modal.getSnapshot().getWidth(), 1);
        EXPECT_EQ (other.modal.getSnapshot().getHeight(), 1);

        for (int i = 0; i < 11; ++i)
            other.modal.timerCallback();

        EXPECT_FALSE (other.modal.isFading());
        // Has no check of its own: it makes sure that the tiny snapshot can also be drawn.
        render (other);
    }

    juce::Component empty;
    // Neither component has been given a size here, so the grab on the first tick finds an area of
    // 0 x 0.
    Modal lonely;
    empty.addChildComponent (lonely);
    lonely.show ({});
    lonely.timerCallback();
    EXPECT_TRUE (lonely.getSnapshot().isValid());
    lonely.timerCallback();
    EXPECT_EQ (lonely.getBlurStep(), 1u);
}

// show() returns at once without entering the framework's modal state; the fade runs on the
// message loop's timer.
TEST (Modal, NeverBlocksAndFadesOnTheMessageLoop)
{
    Host host;
    auto& modal = host.modal;
    const auto background = solidImage (600, 400, juce::Colours::green);
    Modal::Config config = textConfig ("Non-blocking", Modal::showOk);
    config.background = &background;

    const auto start = juce::Time::getMillisecondCounter();
    modal.show (config);
    // The bound is generous for slow machines, yet a show that waited for an answer would not
    // return at all. The unsigned difference stays right even if the counter wraps around in
    // between.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u);
    EXPECT_TRUE (modal.isVisible());
    EXPECT_FALSE (modal.isCurrentlyModal());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    ASSERT_TRUE (vantrel::test::pumpUntil ([&] { return ! modal.isFading(); }, 3000));
    EXPECT_GE (modal.getProgress(), 1.0f);
    EXPECT_EQ (modal.getBlurStep(), 9u);
    EXPECT_TRUE (modal.isVisible());
}

// Worked numbers from the embedded Open Sans Regular file: its hhea ascender 2189 and descender
// -600 make 2789 units the font's height, so at height 14 every line takes 14 px. Its hmtx gives
// "n" an advance of 1257 units and the space 532, so "nnnnn nnnnn" is 13102 * 14 / 2789 = 65.77 px
// wide: on one line only where the width less the two 15 px margins is at least that, i.e. from a
// body width of 96. A heavier weight or another height would move both numbers.
TEST (Modal, MeasuredTextHeight)
{
    // At body width 96 the text gets 66 px and the 65.77 px fit; at 95 it gets 65 and they do not.
    // Three words therefore take two lines at 96 and three at 95. A "\r\n" counts as one line
    // break and an empty line takes its full 14 px, so the last text has four lines, 56 px.
    const struct { const char* text; int width, height; } cases[] {
        { "", 300, 0 },
        { "OK", 300, 14 },
        { "nnnnn nnnnn", 96, 14 },
        { "nnnnn nnnnn", 95, 28 },
        { "nnnnn nnnnn", 0, 28 },  // a width below the margins puts each word on its own line
        { "nnnnn nnnnn nnnnn", 96, 28 },
        { "nnnnn nnnnn nnnnn", 95, 42 },
        { "One\nTwo\nThree", 300, 42 },
        { "Line one\r\nLine two\r\n\r\nLine four", 300, 56 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (cvm::measureTextHeight (c.text, c.width), c.height) << juce::String (c.text).quoted() << " at " << c.width;
}

TEST (Modal, RendersTitleTextPictureAndButtons)
{
    Host host;
    auto& modal = host.modal;
    const auto side = juce::ImageCache::getFromMemory (BinaryData::modal_side_png, BinaryData::modal_side_pngSize);
    ASSERT_EQ (side.getWidth(), 100);
    ASSERT_EQ (side.getHeight(), 300);
    EXPECT_EQ (side.getFormat(), juce::Image::RGB);
    modal.setImage (side);

    auto config = textConfig ("Save the current settings as a new user preset. The preset list is "
                              "refreshed afterwards, whether you save or cancel.",
                              Modal::hasTitle | Modal::showOk | Modal::showCancel);
    config.title = "Save preset";
    config.width = 380;
    config.height = 300;
    // Skips the fade, so the first rendered frame is already the final one.
    config.noAnimation = true;
    modal.show (config);

    const auto frame = render (host);
    savePng (frame, "modal_dialog_full.png");

    const auto body = modal.getBody().getBounds();
    // A third of the 300 px body height is just the picture's own width of 100. It is drawn
    // unscaled, and its pixels can be compared exactly below.
    ASSERT_EQ (modal.getBody().getImageWidth(), 100);

    // The picture at its own size against the body's top-left corner.
    EXPECT_EQ (frame.getPixelAt (body.getX() + 50, body.getY() + 150), side.getPixelAt (50, 150));
    EXPECT_EQ (frame.getPixelAt (body.getX() + 99, body.getY() + 40), side.getPixelAt (99, 40));

    // Body fill beside the picture, white title and text, the two button colours.
    EXPECT_EQ (frame.getPixelAt (body.getX() + 110, body.getBottom() - 5), juce::Colour (cvm::ModalBody::fillColour));
    const juce::Rectangle<int> titleArea (body.getX() + 110, body.getY() + 10, body.getWidth() - 120, 20);
    EXPECT_GT (countPixels (frame, titleArea, juce::Colours::white), 20);
    // The text starts at x 135, after the picture's 100 px, the 20 px beside it and the 15 px
    // margin, and at y 45, below the title.
    const juce::Rectangle<int> textArea (body.getX() + 135, body.getY() + 45, body.getWidth() - 150, 40);
    // The strokes of the text are thin and smoothed at their edges, so bright pixels are counted
    // here instead of exactly white ones as for the title.
    int brightText = 0;

    for (int y = textArea.getY(); y < textArea.getBottom(); ++y)
        for (int x = textArea.getX(); x < textArea.getRight(); ++x)
            brightText += frame.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;

    EXPECT_GT (brightText, 50);
    EXPECT_GT (countPixels (frame, modal.getOkButton().getBounds(), juce::Colour (cvm::OKButton::colour)), 10);
    EXPECT_GT (countPixels (frame, modal.getCancelButton().getBounds(), juce::Colour (cvm::CancelButton::colour)), 10);
}

} // namespace
