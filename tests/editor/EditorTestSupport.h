#pragma once

#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test
{

/** A fresh processor and, on demand, its product editor; the editor is closed the way a host
    closes it. */
struct EditorFixture
{
    EditorFixture() : processor (std::make_unique<VantrelPhaserAudioProcessor>()) {}

    ~EditorFixture() { closeEditor(); }

    VantrelPhaserAudioProcessorEditor& openEditor()
    {
        closeEditor();
        editor.reset (dynamic_cast<VantrelPhaserAudioProcessorEditor*> (processor->createEditor()));
        return *editor;
    }

    void closeEditor()
    {
        if (editor != nullptr)
        {
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    std::unique_ptr<VantrelPhaserAudioProcessor> processor;
    std::unique_ptr<VantrelPhaserAudioProcessorEditor> editor;
};

/** Saves an image under the test-output folder as PNG, for a person to look at. */
inline void saveRender (const juce::Image& image, const juce::String& fileName)
{
    const auto file = juce::File (VANTREL_TEST_OUTPUT_DIR).getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

/** How many pixels of an image's area match a colour test. */
template <typename Predicate>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate&& matches)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += matches (image.getPixelAt (x, y)) ? 1 : 0;

    return count;
}

/** How many pixels of an area differ between two images of the same size. */
inline int countDifferingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

} // namespace vantrel::test
