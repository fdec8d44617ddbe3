#include "DesktopSupport.h"
#include "PopupTestSupport.h"

#include "UIKit/PopupOffsetSlider.h"

#include <gtest/gtest.h>

using cvm::UIKit::PopupOffsetSlider;
using namespace vantrel::test;

namespace
{

//==============================================================================
// The editor's settings: on the desktop, shown while dragging and on hover, 2000 ms. Real pointer
// and button events on an X server.
class PopupOnDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! desktopAvailable())
            GTEST_SKIP() << "no X server with the test extension";

        juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
        movePointerTo ({ 1200, 1000 });

        configureSlider (slider);
        window.addAndMakeVisible (slider);
        slider.setBounds (300, 200, 88, 88);

        ASSERT_TRUE (showOnDesktop (window, { 0, 0, 1000, 600 }));
        ASSERT_TRUE (pumpUntil ([this] { return slider.getScreenPosition() == juce::Point<int> (300, 200); }, 3000));
        pumpFor (300);
    }

    void TearDown() override
    {
        takeOffDesktop (window);
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    }

    // Moves the pointer over the slider and waits for the hover bubble.
    juce::Component* hoverAt (juce::Point<int> screenPoint)
    {
        movePointerTo (screenPoint - juce::Point<int> (1, 0));
        pumpFor (30);
        movePointerTo (screenPoint);
        pumpUntil ([this] { return slider.getCurrentValuePopup() != nullptr; }, 2000);
        return slider.getCurrentValuePopup();
    }

    SidePlacementLookAndFeel lookAndFeel;
    juce::Component window;
    PopupOffsetSlider slider;
};

TEST_F (PopupOnDesktop, HoverBubblePointsAtTheOffsetPointAndTimesOut)
{
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000, 20, 44);

    ASSERT_NE (hoverAt ({ 310, 215 }), nullptr);
    const auto shownAt = juce::Time::getMillisecondCounter();

    auto* bubble = slider.getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_TRUE (bubble->isOnDesktop());
    EXPECT_EQ (bubble->getParentComponent(), nullptr);
    EXPECT_EQ (bubble->getTargetPoint(), juce::Point<int> (320, 244));

    const auto screenBounds = bubble->getScreenBounds();
    EXPECT_EQ (screenBounds.getX(), 321);
    EXPECT_EQ (screenBounds.getY() + screenBounds.getHeight() / 2, 244);

    slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (bubble->getText(), "value 0.500");

    // Still up well inside the timeout, gone after it.
    pumpUntil ([] { return false; }, 1400);
    if (juce::Time::getMillisecondCounter() - shownAt < 1800)
        EXPECT_EQ (slider.getCurrentValueBubble(), bubble);

    EXPECT_TRUE (pumpUntil ([this] { return slider.getCurrentValuePopup() == nullptr; }, 2000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - shownAt, 1900u);
}

TEST_F (PopupOnDesktop, PressDragReleaseAndExit)
{
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000, 20, 44);

    ASSERT_NE (hoverAt ({ 310, 215 }), nullptr);
    const auto valueBefore = slider.getValue();

    // Press and drag upwards: the bubble of the press follows the value and stays without timeout.
    pressLeftButton();
    ASSERT_TRUE (pumpUntil ([this] { return slider.isMouseButtonDown(); }, 2000));
    ASSERT_NE (slider.getCurrentValueBubble(), nullptr);

    for (int y = 210; y >= 170; y -= 8)
    {
        movePointerTo ({ 310, y });
        pumpFor (20);
    }

    pumpUntil ([&] { return slider.getValue() > valueBefore; }, 1000);
    auto* bubble = slider.getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_GT (slider.getValue(), valueBefore);
    EXPECT_EQ (bubble->getText(), slider.getTextFromValue (slider.getValue()));
    EXPECT_EQ (bubble->getTargetPoint(), juce::Point<int> (320, 244));

    releaseLeftButton();
    EXPECT_TRUE (pumpUntil ([this] { return slider.getCurrentValuePopup() == nullptr; }, 2000));

    // Hovering again brings a new bubble once the framework's 250 ms have passed; leaving hides it.
    pumpFor (300);
    ASSERT_NE (hoverAt ({ 312, 216 }), nullptr);
    movePointerTo ({ 700, 500 });
    EXPECT_TRUE (pumpUntil ([this] { return slider.getCurrentValuePopup() == nullptr; }, 2000));
}

TEST_F (PopupOnDesktop, ZeroOffsetsShowTheFrameworkPopup)
{
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000, 0, 0);

    auto* popup = hoverAt ({ 344, 244 });
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup, slider.getCurrentPopupDisplay());
    EXPECT_EQ (slider.getCurrentValueBubble(), nullptr);
    EXPECT_TRUE (popup->isOnDesktop());
    EXPECT_EQ (popup->getScreenBounds().getX(), 388 - 5);

    movePointerTo ({ 700, 500 });
    EXPECT_TRUE (pumpUntil ([this] { return slider.getCurrentValuePopup() == nullptr; }, 2000));
}

TEST_F (PopupOnDesktop, ScaledEditorScalesBubbleAndOffsets)
{
    // An editor drawn at 1.5 times its size inside its window (as a host's display scaling does):
    // the bubble takes the scale, and its arrow lands on the slider's own offset point on screen.
    juce::Component content;
    window.addAndMakeVisible (content);
    content.setBounds (0, 0, 600, 400);
    content.setTransform (juce::AffineTransform::scale (1.5f));
    content.addAndMakeVisible (slider);
    slider.setBounds (200, 100, 88, 88);
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000, 20, 44);
    pumpFor (100);

    const auto expected = slider.localPointToGlobal (juce::Point<int> (20, 44));
    EXPECT_EQ (expected, juce::Point<int> (330, 216));
    ASSERT_NE (hoverAt (slider.localPointToGlobal (juce::Point<int> (10, 10))), nullptr);

    auto* bubble = slider.getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_FLOAT_EQ (bubble->getTransform().mat00, 1.5f);

    // The window's left edge on screen is the arrow's tip, one scaled pixel right of the target.
    // (The window itself, since the framework's screen bounds of a transformed desktop component
    // apply the transform twice.)
    ASSERT_NE (bubble->getPeer(), nullptr);
    const auto screenBounds = bubble->getPeer()->getBounds();
    EXPECT_NEAR (screenBounds.getX(), expected.x + 1.5f, 1.5f);
    EXPECT_NEAR (screenBounds.getCentreY(), expected.y, 1.5f);

    movePointerTo ({ 900, 550 });
    EXPECT_TRUE (pumpUntil ([this] { return slider.getCurrentValuePopup() == nullptr; }, 2000));
    window.removeChildComponent (&content);
}

} // namespace
