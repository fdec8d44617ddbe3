#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm
{

/** The dark panel in the middle of a cvm::Modal: an optional picture column on the left, an
    optional title, and either wrapped text or a content component lent by the caller.

    The owning Modal fills in its title, text, flags and content on every show and lays it out; the
    body only draws and places its content.
*/
class ModalBody  : public juce::Component
{
public:
    static constexpr juce::uint32 fillColour = 0xff222222;
    static constexpr float cornerSize = 2.0f;

    ModalBody();
    ~ModalBody() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shrinks the rectangle in place to the region left for text or content: 15 pixel side and
        10 pixel top and bottom margins, the title line, the button row, and 5 more pixels at top
        and bottom. No side goes below zero. */
    void getContentArea (juce::Rectangle<int>& area) const;

    /** True when a picture is set and the last show did not hide the picture column. */
    bool isImageColumnShown() const noexcept;

    const juce::String& getTitle() const noexcept       { return title; }
    const juce::String& getText() const noexcept        { return text; }
    int getFlags() const noexcept                       { return flags; }
    juce::Component* getContent() const noexcept        { return content.getComponent(); }
    const juce::Image& getImage() const noexcept        { return image; }
    int getImageWidth() const noexcept                  { return imageWidth; }

private:
    friend class Modal;

    juce::String title;
    juce::String text;
    int flags = 0;

    // Borrowed, never owned; a safe pointer, so that a caller deleting its content while it is
    // shown leaves the body with none instead of a dangling pointer.
    juce::Component::SafePointer<juce::Component> content;

    juce::Image image;
    bool showImage = false;
    int imageWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalBody)
};

} // namespace cvm
