/*
 * Checks the preset texts the editor hands out, first as names and lookups, then as XML, and last
 * by what loading them does to the processor's parameters. Each test opens a fresh processor and
 * editor through the fixture and walks the shared table, fetching each entry's text with xmlOf.
 * The table's values are matched to parameterIdentifiers by position, so the two must keep the
 * same order.
 */
#include "EditorTestSupport.h"
#include "support/FactoryPresetTable.h"

#include <cmath>

using vantrel::test::EditorFixture;

namespace
{
    using vantrel::test::FactoryPreset;
    using vantrel::test::parameterIdentifiers;
    using vantrel::test::factoryPresets;

    // A negative bank in the table marks the default preset, which belongs to no bank. It needs
    // its own getter, since getPresetXml answers a negative bank with an empty string.
    juce::String xmlOf (const VantrelPhaserAudioProcessorEditor& editor, const FactoryPreset& preset)
    {
        return preset.bank < 0 ? editor.getDefaultPresetXml() : editor.getPresetXml (preset.bank, preset.index);
    }
}

TEST (FactoryPresets, BanksNamesAndOutOfRangeIndexes)
{
    EditorFixture f;
    const auto& editor = f.openEditor();

    EXPECT_EQ (editor.getPresetCategories(), juce::StringArray ("Merrowin", "DuSk", "Lanternfolk"));
    EXPECT_EQ (editor.getPresetNames (0), juce::StringArray ("Deep Manual", "UK Pre-Brexshit", "Random Plinks (1/4)"));
    EXPECT_EQ (editor.getPresetNames (1), juce::StringArray ("FM Enhancer", "Subtle Square", "Tequila Jagerbomb"));
    EXPECT_EQ (editor.getPresetNames (2), juce::StringArray ("16th Movement", "Soft Doubler"));

    // The bank test also guards the direct indexing: a bank of -1 cast to size_t would become a
    // huge index.
    for (const auto& preset : factoryPresets)
        if (preset.bank >= 0)
            EXPECT_EQ (editor.presetXml[(size_t) preset.bank][(size_t) preset.index], xmlOf (editor, preset)) << preset.name;

    EXPECT_TRUE (editor.getPresetNames (-1).isEmpty());
    EXPECT_TRUE (editor.getPresetNames (3).isEmpty());

    // The pairs step just outside each limit: bank 2 has two presets, so { 2, 2 } is one past its
    // end, as { 1, 3 } is for three. The first pair names its type because the bare braces after
    // it cannot supply one for the list.
    for (const auto& [bank, index] : { std::pair { -1, 0 }, { 3, 0 }, { 0, -1 }, { 0, 3 }, { 2, 2 }, { 1, 3 } })
        EXPECT_TRUE (editor.getPresetXml (bank, index).isEmpty()) << bank << ", " << index;
}

// Each text is one single-line state document: the declaration, the root and the fourteen
// parameters in ascending id order; only the two Lanternfolk roots carry a scale.
TEST (FactoryPresets, EveryTextIsAStateDocument)
{
    EditorFixture f;
    const auto& editor = f.openEditor();

    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (preset.name);
        const auto text = xmlOf (editor, preset);

        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser"));
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        EXPECT_FALSE (text.contains ("> <"));

        juce::XmlDocument document (text);
        const auto root = document.getDocumentElement();
        // A failed parse ends the whole test here, as the checks below dereference root.
        ASSERT_NE (root, nullptr) << document.getLastParseError();
        EXPECT_EQ (root->getTagName(), "vantrelPhaser");
        EXPECT_EQ (root->getNumAttributes(), preset.hasGuiSize ? 1 : 0);

        if (preset.hasGuiSize)
            EXPECT_EQ (root->getStringAttribute ("gui_size"), "6.660000085830688e-1");

        juce::StringArray ids;

        for (auto* param : root->getChildIterator())
        {
            EXPECT_EQ (param->getTagName(), "PARAM");
            EXPECT_EQ (param->getNumAttributes(), 2);
            EXPECT_TRUE (param->hasAttribute ("value"));
            ids.add (param->getStringAttribute ("id"));
        }

        auto sorted = ids;
        // The false makes the sort case-sensitive. A repeated id would still pass as sorted, so
        // the count and the search for each identifier are needed as well.
        sorted.sort (false);
        EXPECT_EQ (ids.size(), 14);
        EXPECT_EQ (ids, sorted);

        for (const auto* id : parameterIdentifiers)
            EXPECT_TRUE (ids.contains (id)) << id;
    }
}

// Loading a preset through the processor gives the table's values from any previous setting, and
// never the scale: neither the processor's nor the open editor's.
TEST (FactoryPresets, LoadingGivesTheTableValuesAndKeepsTheScale)
{
    EditorFixture f;
    // Set before the editor opens, and different from the 0.666 some presets carry, so a load that
    // applied their scale would show: the width would be 793, not 1192 x 0.5 = 596.
    f.processor->setGuiSize (0.5f);
    auto& editor = f.openEditor();

    for (const auto& preset : factoryPresets)
    for (const float before : { 0.37f, 0.63f })
    {
        SCOPED_TRACE (juce::String (preset.name) + " over " + juce::String (before));

        // These are normalised values on either side of 0.5. A two-state parameter that switches
        // at the middle starts once off and once on, so a load that skipped it would fail in one
        // of the two passes.
        for (auto* parameter : f.processor->getParameters())
            parameter->setValueNotifyingHost (before);

        f.processor->loadPresetXml (xmlOf (editor, preset));

        for (size_t i = 0; i < parameterIdentifiers.size(); ++i)
        {
            const auto* id = parameterIdentifiers[i];
            auto* parameter = f.processor->apvts.getParameter (id);
            ASSERT_NE (parameter, nullptr) << id;

            const auto expected = (float) preset.values[i];
            const auto stored = f.processor->apvts.getRawParameterValue (id)->load();
            // The tolerance is relative above 1 and absolute below it: about 4.8e-7 for an
            // expected 0.5, and 4.8e-5 for 100.
            const auto tolerance = 4.0f * std::numeric_limits<float>::epsilon() * std::max (1.0f, std::abs (expected));
            EXPECT_NEAR (stored, expected, tolerance) << id;
            EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), expected, tolerance) << id;
        }

        EXPECT_EQ (f.processor->getGuiSize(), 0.5f);
        EXPECT_EQ (editor.guiSize, 0.5f);
        EXPECT_EQ (editor.getWidth(), 596);
    }

    // "Default" is every parameter's default except an LFO speed of 0.666 (shown as 0.67 Hz).
    f.processor->loadPresetXml (editor.getDefaultPresetXml());

    for (auto* parameter : f.processor->getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);

        if (ranged->getParameterID() == "lfo_speed")
        {
            EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getValue()), 0.666f, 1.0e-6f);
            EXPECT_NE (ranged->getValue(), ranged->getDefaultValue());
            EXPECT_EQ (ranged->getCurrentValueAsText(), "0.67 Hz");
        }
        else
        {
            // Both sides go through the same conversion, so they can be compared exactly, without
            // a tolerance.
            EXPECT_EQ (ranged->convertFrom0to1 (ranged->getValue()), ranged->convertFrom0to1 (ranged->getDefaultValue()))
                << ranged->getParameterID();
        }
    }
}
