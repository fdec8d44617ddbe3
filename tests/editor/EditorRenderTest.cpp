#include "EditorTestSupport.h"

using vantrel::test::EditorFixture;
using vantrel::test::saveRender;

// The whole editor at the three menu sizes, with sync off and on, saved for a person to look at.
TEST (EditorRender, WholeEditorAtMenuSizesWithSyncOffAndOn)
{
    for (const float scale : { 0.5f, 0.666f, 1.0f })
    {
        for (const bool synced : { false, true })
        {
            EditorFixture f;
            f.processor->lfoSync->setValueNotifyingHost (synced ? 1.0f : 0.0f);
            auto& editor = f.openEditor();
            editor.setGuiSize (scale);

            const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
            ASSERT_EQ (image.getWidth(), (int) (scale * 1192.0f));
            saveRender (image, "editor_" + juce::String (scale) + (synced ? "_sync" : "_free") + ".png");
        }
    }
}
