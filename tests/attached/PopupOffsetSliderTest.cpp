#include "DesktopSupport.h"
#include "PopupTestSupport.h"

#include "UIKit/PopupOffsetSlider.h"

#include <gtest/gtest.h>

using cvm::UIKit::PopupOffsetSlider;
using namespace vantrel::test;

namespace
{

// Where the arrow of a bubble placed left or right of its target ends: the bubble's edge facing
// the target, at its middle row.
juce::Point<int> arrowTipIn (juce::Component& bubble, bool onRight)
{
    return { onRight ? bubble.getX() : bubble.getRight(), bubble.getY() + bubble.getHeight() / 2 };
}

void press (PopupOffsetSlider& slider, juce::Point<float> at)
{
    slider.mouseDown (makeMouseEvent (slider, at));
}

void drag (PopupOffsetSlider& slider, juce::Point<float> to)
{
    slider.mouseDrag (makeMouseEvent (slider, to, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true));
}

void release (PopupOffsetSlider& slider, juce::Point<float> at)
{
    slider.mouseUp (makeMouseEvent (slider, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true));
}

//==============================================================================
// The bubble inside a parent component: no display needed.
class PopupInParent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor.setLookAndFeel (&lookAndFeel);
        editor.setBounds (0, 0, 1192, 433);
        configureSlider (slider);
        editor.addAndMakeVisible (slider);
        slider.setBounds (300, 200, 88, 88);
    }

    void TearDown() override
    {
        editor.setLookAndFeel (nullptr);
    }

    SidePlacementLookAndFeel lookAndFeel;
    juce::Component editor;
    PopupOffsetSlider slider;
};

TEST_F (PopupInParent, OffsetPointSelectsPlacementAndTarget)
{
    struct Case { juce::Rectangle<int> bounds; int dx, dy; juce::Point<int> target; bool onRight; };

    const Case cases[] = {
        { { 300, 200, 88, 88 }, 20, 44, { 320, 244 }, true },    // the editor's knob case
        { { 300, 200, 88, 88 }, 0, 5, { 300, 205 }, true },      // one offset alone selects the offset point
        { { 300, 200, 88, 88 }, 5, 0, { 305, 200 }, true },
        { { 1100, 200, 88, 88 }, 20, 44, { 1120, 244 }, false }, // more room on the left
        { { 300, 200, 88, 88 }, -10, -20, { 290, 180 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString() + " offsets " + juce::String (c.dx) + ", " + juce::String (c.dy));

        slider.setBounds (c.bounds);
        slider.setPopupDisplayEnabled (true, true, &editor, 2000, c.dx, c.dy);
        press (slider, { 44.0f, 44.0f });

        auto* bubble = slider.getCurrentValueBubble();
        ASSERT_NE (bubble, nullptr);
        EXPECT_EQ (slider.getCurrentPopupDisplay(), nullptr);
        EXPECT_EQ (slider.getCurrentValuePopup(), bubble);
        EXPECT_EQ (bubble->getParentComponent(), &editor);
        EXPECT_TRUE (bubble->isVisible());
        EXPECT_EQ (bubble->getTargetPoint(), c.target);

        // Against a 1 x 1 target, 10 pixels of arrow, vertically centred on the target's row.
        EXPECT_EQ (arrowTipIn (*bubble, c.onRight), c.target + juce::Point<int> (c.onRight ? 1 : 0, 0));

        release (slider, { 44.0f, 44.0f });
        EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);
    }
}

TEST_F (PopupInParent, ZeroOffsetsLeaveTheFrameworkPopup)
{
    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 0, 0);
    press (slider, { 44.0f, 44.0f });

    EXPECT_EQ (slider.getCurrentValueBubble(), nullptr);
    auto* popup = slider.getCurrentPopupDisplay();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (slider.getCurrentValuePopup(), popup);
    EXPECT_EQ (popup->getParentComponent(), &editor);

    // The framework's placement: beside the slider as a whole, centred on its middle row.
    // (15 pixels from the slider, so 5 pixels of margin more than an offset bubble has.)
    EXPECT_EQ (popup->getX(), 388 - 5);
    EXPECT_EQ (popup->getY() + popup->getHeight() / 2, 244);

    release (slider, { 44.0f, 44.0f });
    EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);

    // The four-argument form also keeps the framework's popup.
    slider.setPopupDisplayEnabled (true, false, &editor);
    press (slider, { 44.0f, 44.0f });
    EXPECT_NE (slider.getCurrentPopupDisplay(), nullptr);
    EXPECT_EQ (slider.getCurrentValueBubble(), nullptr);
    release (slider, { 44.0f, 44.0f });
}

TEST_F (PopupInParent, BubbleLooksExactlyLikeTheFrameworkPopup)
{
    // Two sliders showing the same text, both bubbles to the right of their targets.
    PopupOffsetSlider other;
    configureSlider (other);
    editor.addAndMakeVisible (other);
    other.setBounds (300, 40, 88, 88);
    other.setPopupDisplayEnabled (true, true, &editor, 2000, 0, 0);
    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 87, 44);

    press (other, { 44.0f, 44.0f });
    press (slider, { 44.0f, 44.0f });
    other.setValue (0.625, juce::sendNotificationSync);
    slider.setValue (0.625, juce::sendNotificationSync);

    auto* frameworkPopup = other.getCurrentPopupDisplay();
    auto* kitBubble = slider.getCurrentValueBubble();
    ASSERT_NE (frameworkPopup, nullptr);
    ASSERT_NE (kitBubble, nullptr);
    EXPECT_EQ (kitBubble->getText(), "value 0.625");
    // The framework keeps 15 pixels around the body when it points at a component and 10 when it
    // points at a point (the arrow is 10 long in both): the same bubble with 5 pixels less margin.
    ASSERT_EQ (frameworkPopup->getWidth(), kitBubble->getWidth() + 10);
    ASSERT_EQ (frameworkPopup->getHeight(), kitBubble->getHeight() + 10);
    EXPECT_EQ (frameworkPopup->getX() + 5, kitBubble->getX());
    EXPECT_EQ (frameworkPopup->getY() + 5 + 160, kitBubble->getY());

    const auto frameworkImage = frameworkPopup->createComponentSnapshot (frameworkPopup->getLocalBounds(), true, 1.0f);
    const auto kitImage = kitBubble->createComponentSnapshot (kitBubble->getLocalBounds(), true, 1.0f);

    auto folder = getTestOutputFolder();
    juce::PNGImageFormat png;
    for (auto [name, image] : { std::pair { "popup-framework.png", frameworkImage }, std::pair { "popup-offset.png", kitImage } })
    {
        juce::FileOutputStream out (folder.getChildFile (name));
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (image, out);
    }

    // Pixel for pixel the same body, arrow and text; only the soft shadow of the arrow's tip, which
    // reaches into the framework's extra margin, is cut at the offset bubble's edge.
    int differing = 0, differingInside = 0, inked = 0;
    for (int y = 0; y < kitImage.getHeight(); ++y)
        for (int x = 0; x < kitImage.getWidth(); ++x)
        {
            const auto same = kitImage.getPixelAt (x, y) == frameworkImage.getPixelAt (x + 5, y + 5);
            differing += same ? 0 : 1;
            differingInside += (same || x < 6) ? 0 : 1;
            inked += kitImage.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        }

    EXPECT_EQ (differingInside, 0);
    EXPECT_LT (differing, 40);
    EXPECT_GT (inked, 100);

    release (other, { 44.0f, 44.0f });
    release (slider, { 44.0f, 44.0f });
}

TEST_F (PopupInParent, TextFollowsTheValueWhileDragging)
{
    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 20, 44);
    press (slider, { 44.0f, 44.0f });

    auto* bubble = slider.getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getText(), "value 0.250");

    // A drag, a host-side change with notification and one without all reach the text.
    drag (slider, { 44.0f, 10.0f });
    EXPECT_GT (slider.getValue(), 0.25);
    EXPECT_EQ (bubble->getText(), slider.getTextFromValue (slider.getValue()));

    slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (bubble->getText(), "value 0.500");

    slider.setValue (0.75, juce::dontSendNotification);
    pumpUntil ([&] { return bubble->getText() == "value 0.750"; }, 1000);
    EXPECT_EQ (bubble->getText(), "value 0.750");

    // A longer text widens the bubble but keeps it aimed at the same point.
    const auto tipBefore = arrowTipIn (*bubble, true);
    slider.textFromValueFunction = [] (double v) { return "a much longer value text " + juce::String (v, 3); };
    slider.setValue (0.8, juce::sendNotificationSync);
    EXPECT_EQ (arrowTipIn (*bubble, true), tipBefore);

    release (slider, { 44.0f, 10.0f });
    EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);
}

TEST_F (PopupInParent, ShowAndHideFollowTheFramework)
{
    // Neither show setting: no bubble.
    slider.setPopupDisplayEnabled (false, false, &editor, 2000, 20, 44);
    press (slider, { 44.0f, 44.0f });
    EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);
    release (slider, { 44.0f, 44.0f });

    // Show on hover alone also shows the bubble for a drag, as the framework does.
    slider.setPopupDisplayEnabled (false, true, &editor, 2000, 20, 44);
    press (slider, { 44.0f, 44.0f });
    EXPECT_NE (slider.getCurrentValueBubble(), nullptr);
    release (slider, { 44.0f, 44.0f });
    EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);

    // Released while disabled: the bubble lingers for 200 ms.
    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 20, 44);
    press (slider, { 44.0f, 44.0f });
    ASSERT_NE (slider.getCurrentValueBubble(), nullptr);
    slider.setEnabled (false);
    release (slider, { 44.0f, 44.0f });
    EXPECT_NE (slider.getCurrentValueBubble(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return slider.getCurrentValueBubble() == nullptr; }, 2000));
    slider.setEnabled (true);

    // Neither in the framework's style with buttons.
    for (auto offset : { 0, 20 })
    {
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setPopupDisplayEnabled (true, true, &editor, 2000, offset, offset);
        press (slider, { 44.0f, 44.0f });
        drag (slider, { 44.0f, 0.0f });
        EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);
        release (slider, { 44.0f, 0.0f });
    }
}

TEST_F (PopupInParent, NewOffsetsApplyToTheNextBubbleOnly)
{
    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 20, 44);
    press (slider, { 44.0f, 44.0f });

    auto* bubble = slider.getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    const auto boundsBefore = bubble->getBounds();

    // While it shows: same bubble, same place, even when its text is refreshed; and the framework
    // does not open a second popup beside it when the offsets go back to 0.
    for (auto [dx, dy] : { std::pair { 60, 10 }, std::pair { 0, 0 } })
    {
        slider.setPopupDisplayEnabled (true, true, &editor, 2000, dx, dy);
        slider.setValue (0.25, juce::sendNotificationSync);
        EXPECT_EQ (slider.getCurrentValueBubble(), bubble);
        EXPECT_EQ (bubble->getBounds(), boundsBefore);
        EXPECT_EQ (bubble->getTargetPoint(), juce::Point<int> (320, 244));
        EXPECT_EQ (slider.getCurrentPopupDisplay(), nullptr);
    }

    release (slider, { 44.0f, 44.0f });

    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 60, 10);
    press (slider, { 44.0f, 44.0f });
    ASSERT_NE (slider.getCurrentValueBubble(), nullptr);
    EXPECT_EQ (slider.getCurrentValueBubble()->getTargetPoint(), juce::Point<int> (360, 210));
    release (slider, { 44.0f, 44.0f });
}

TEST_F (PopupInParent, OffsetsScaleWithTheSlidersOwnTransform)
{
    // A slider inside a panel drawn at twice its size: the offset point is the slider's own point
    // (22, 22), wherever the scaling puts it in the popup's parent.
    juce::Component panel;
    editor.addAndMakeVisible (panel);
    panel.setBounds (100, 50, 200, 150);
    panel.setTransform (juce::AffineTransform::scale (2.0f));
    panel.addAndMakeVisible (slider);
    slider.setBounds (10, 10, 44, 44);

    slider.setPopupDisplayEnabled (true, true, &editor, 2000, 22, 22);
    press (slider, { 22.0f, 22.0f });

    auto* bubble = slider.getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getTargetPoint(), editor.getLocalPoint (&slider, juce::Point<int> (22, 22)));
    EXPECT_EQ (bubble->getTargetPoint(), juce::Point<int> ((100 + 32) * 2, (50 + 32) * 2));
    release (slider, { 22.0f, 22.0f });
}

TEST_F (PopupInParent, ParentGoneMeansNoBubble)
{
    auto holder = std::make_unique<juce::Component>();
    holder->setBounds (0, 0, 1192, 433);
    slider.setPopupDisplayEnabled (true, true, holder.get(), 2000, 20, 44);
    holder.reset();

    press (slider, { 44.0f, 44.0f });
    EXPECT_EQ (slider.getCurrentValuePopup(), nullptr);
    release (slider, { 44.0f, 44.0f });
}

} // namespace
