/*
 * Hosts the processor's editor in a window of its own and sizes that window from the editor, never
 * the other way round. Editor resizes arrive through the component listener and host scale changes
 * through setHostScale; both end in updateSize, which reports a real change to the host in
 * physical pixels. The constructor may find no editor, so later steps check for null.
 */
#include "ClapEditorWindow.h"

ClapEditorWindow::ClapEditorWindow (juce::AudioProcessor& p)
    : processor (p)
{
    setOpaque (true);
    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    addAndMakeVisible (*editor);
    editor->addComponentListener (this);
    updateSize();
}

ClapEditorWindow::~ClapEditorWindow()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);
        // The processor must forget its active editor before the object is destroyed, so this call
        // comes ahead of the reset.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    if (isOnDesktop())
        removeFromDesktop();
}

void ClapEditorWindow::setHostScale (double scale)
{
    hostScale = scale;

    if (editor != nullptr)
        editor->setScaleFactor ((float) scale);

    updateSize();
}

double ClapEditorWindow::getDisplayScale() const
{
    if (auto* peer = getPeer())
        return peer->getPlatformScaleFactor();

    return 1.0;
}

juce::Point<int> ClapEditorWindow::getPhysicalSize() const
{
    const auto scale = getDisplayScale();
    return { juce::roundToInt (getWidth() * scale), juce::roundToInt (getHeight() * scale) };
}

bool ClapEditorWindow::attachToParent (unsigned long parentWindow)
{
    if (parentWindow == 0)
        return false;

    if (isOnDesktop())
        removeFromDesktop();

    addToDesktop (0, reinterpret_cast<void*> ((juce::pointer_sized_uint) parentWindow));
    setVisible (true);
    return isOnDesktop();
}

void ClapEditorWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ClapEditorWindow::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        updateSize();
}

void ClapEditorWindow::updateSize()
{
    if (editor == nullptr || updatingSize)
        return;

    // Moving or resizing below, or a host reacting to onSizeChanged, can lead back here; the flag
    // turns such nested calls into no-ops.
    const juce::ScopedValueSetter<bool> guard (updatingSize, true);

    editor->setTopLeftPosition (0, 0);
    // Bounds in the parent include the editor's scale transform, which its own width and height
    // don't: 400 x 300 at scale 1.5 gives 600 x 450.
    const auto bounds = editor->getBoundsInParent();
    const juce::Point<int> oldSize { getWidth(), getHeight() };

    setSize (juce::jmax (1, bounds.getRight()), juce::jmax (1, bounds.getBottom()));

    if (juce::Point<int> { getWidth(), getHeight() } != oldSize && onSizeChanged != nullptr)
        onSizeChanged (getPhysicalSize());
}
