#pragma once

#include "DialogButtons.h"
#include "ModalBody.h"

#include <array>
#include <functional>

namespace cvm
{

/** The editor's in-window dialog layer.

    One component covering its whole parent: it dims and blurs what lies behind it, draws a drop
    shadow and shows a ModalBody in its centre, with optional OK and Cancel buttons. It never enters
    the framework's modal state and never blocks: fill a Config, call show(), then (if you want
    the answer) assign onResult. Each result is delivered once, and the dialog then closes.

        cvm::Modal::Config config;
        config.title = "Reset";
        config.text = "Reset every setting?";
        config.flags = cvm::Modal::showOk | cvm::Modal::showCancel | cvm::Modal::hasTitle | cvm::Modal::hasText;
        modal.show (config);
        modal.onResult = [] (cvm::Modal::results r, cvm::Modal*) { if (r == cvm::Modal::ok) ... };

    The owner adds it (hidden, with addChildComponent) after its other children so that it lies on
    top, keeps its bounds equal to its own area, and may give the picture column its image with
    setImage() before the first show. Everything runs on the message thread.
*/
class Modal  : public juce::Component,
               private juce::Timer
{
public:
    /** The value handed to onResult. */
    enum results
    {
        ok = 1,         ///< the OK button was clicked
        cancel = 2,     ///< the Cancel button was clicked
        dismissed = 3,  ///< a left click on the dimmed area, with closeOnClickOutside set
        replaced = 4    ///< show() was called again while a callback was installed
    };

    /** The bits of Config::flags. */
    enum Flags
    {
        showOk = 0x01,
        showCancel = 0x02,
        closeOnClickOutside = 0x04,
        hasTitle = 0x08,
        hasText = 0x10,
        okDisabled = 0x20,
        contentFillsBody = 0x40,
        hideImage = 0x80
    };

    /** What show() displays. */
    struct Config
    {
        /** Picture to blur behind the dialog; null keeps the previous backdrop (or, when there has
            never been one, grabs the top-level component on the first fade tick). */
        const juce::Image* background = nullptr;
        juce::String title;
        juce::String text;
        int flags = 0;
        int width = 0;   ///< body width; 0 (or less) keeps the current one
        int height = 0;  ///< body height; 0 (or less) keeps the current one
        juce::String okText { "OK" };
        juce::String cancelText { "Cancel" };
        juce::Component* content = nullptr;  ///< lent to the body, never deleted or hidden
        bool noAnimation = false;            ///< true skips the fade-in
    };

    /** Blur radius of each fade step. */
    static constexpr std::array<unsigned int, 9> blurRadii { 1, 2, 4, 7, 11, 19, 25, 32, 40 };

    static constexpr int timerPeriodMs = 40;
    static constexpr float fadeStep = 0.1f;
    static constexpr float dimAlpha = 0.3f;
    static constexpr float shadowOpacity = 0.6f;
    static constexpr int shadowMargin = 30;
    static constexpr unsigned int shadowBlurRadius = 9;
    static constexpr float shadowCornerSize = 3.0f;
    static constexpr int shadowOffsetY = 5;

    Modal();
    ~Modal() override;

    /** Opens or re-opens the dialog. A callback still installed first receives `replaced` (and
        stays installed); a dialog that is already visible keeps its running or finished fade. */
    void show (Config config);

    /** Ends the dialog without a result: takes the content out of the body, removes the callback
        and hides the modal. A running fade finishes on its own. */
    void close();

    /** The picture of the body's image column (shown unless a show sets hideImage). */
    void setImage (const juce::Image& newImage);

    void setOkEnabled (bool shouldBeEnabled);

    /** Receives the one result of the current dialog. Assign it after show(). */
    std::function<void (results, Modal*)> onResult;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    ModalBody& getBody() noexcept                   { return body; }
    OKButton& getOkButton() noexcept                { return okButton; }
    CancelButton& getCancelButton() noexcept        { return cancelButton; }
    int getBodyWidth() const noexcept               { return bodyWidth; }
    int getBodyHeight() const noexcept              { return bodyHeight; }
    const juce::Image& getShadow() const noexcept   { return shadow; }
    const juce::Image& getSnapshot() const noexcept { return snapshot; }
    const juce::Image& getBlurred() const noexcept  { return blurred; }
    float getProgress() const noexcept              { return progress; }
    juce::uint64 getBlurStep() const noexcept       { return blurStep; }
    bool isFading() const noexcept                  { return isTimerRunning(); }

private:
    /** Hands a result to the callback, then closes, unless the callback opened a new dialog. */
    void deliverResult (results result);

    /** A cleared image at half the source's size (at least 1 x 1) with the source stretched into it. */
    static juce::Image makeHalfSizeCopy (const juce::Image& source);

    ModalBody body;
    OKButton okButton;
    CancelButton cancelButton;
    int bodyWidth = 300;
    int bodyHeight = 100;
    juce::Image shadow;
    juce::Image snapshot;
    juce::Image blurred;
    float progress = 1.0f;
    juce::uint64 blurStep = 0;

    juce::uint64 showCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Modal)
};

/** The height the dialog reserves for a text in a body of the given width: the text laid out in
    the embedded Regular font at its own height (14), word-wrapped to width - 30, rounded up. */
int measureTextHeight (const juce::String& text, int width);

} // namespace cvm
