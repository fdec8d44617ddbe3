#include "EditorTestSupport.h"

#include <cmath>

using vantrel::test::EditorFixture;

namespace
{
    // Parameter order of the value table below.
    const char* const tableIds[14] = { "min_freq", "max_freq", "poles", "feedback", "stereo_width", "lfo_sync",
                                       "lfo_speed", "lfo_amount", "lfo_shape", "depth", "manual", "phase",
                                       "mix_amount", "gain" };

    struct Preset
    {
        int bank, index;        // -1, -1: the "Default" preset
        const char* name;
        bool hasGuiSize;
        double values[14];      // stored values, in the order of tableIds
    };

    const Preset presets[] = {
        { 0, 0, "Deep Manual", false,
          { 303, 11111.900390625, 48, 24, 7.98436975479126, 0, 0.6660000085830688, 0, 1, 100, 1, 1, 101, 0 } },
        { 0, 1, "UK Pre-Brexshit", false,
          { 145.8999938964844, 13999.400390625, 64, 34.27000045776367, 3.274600028991699, 0, 0.3290868401527405,
            100, 1, 100, 0, 2, 71.7734375, 0 } },
        { 0, 2, "Random Plinks (1/4)", false,
          { 171, 6810.400390625, 49, 73.56999969482422, 13.96875, 1, 1.143991708755493, 100, 4, 100, 0, 2, 101, 0 } },
        { 1, 0, "FM Enhancer", false,
          { 1715.300048828125, 13989.7998046875, 32, 55.18000030517578, 11.62615966796875, 0, 5.852594375610352,
            100, 1, 100, 0, 2, 71.7734375, 0 } },
        { 1, 1, "Subtle Square", false,
          { 432.8999938964844, 9985.599609375, 64, 52.19999694824219, 9.998040199279785, 0, 13.54452800750732,
            47.64688110351562, 2, 74.70625305175781, 0, 2, 50.77187347412109, 0 } },
        { 1, 2, "Tequila Jagerbomb", false,
          { 131.8999938964844, 11052.900390625, 24, 79.97999572753906, 51.75116729736328, 1, 0.5825902223587036,
            -100, 4, 100, 0, 2, 101, 0 } },
        { 2, 0, "16th Movement", true,
          { 303, 10000, 10, 47.59999847412109, 63.80000686645508, 1, 0, 65.19999694824219, 4, 38.40000152587891,
            0, 2, 101, 0 } },
        { 2, 1, "Soft Doubler", true,
          { 303, 10000, 23, 54.39999771118164, 33.79999923706055, 0, 1, 50, 1, 50, 0, 2, 101, 0 } },
        { -1, -1, "Default", false,
          { 303, 10000, 14, 24, 51, 0, 0.6660000085830688, 50, 1, 50, 0, 2, 101, 0 } },
    };

    juce::String xmlOf (const VantrelPhaserAudioProcessorEditor& editor, const Preset& preset)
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

    for (const auto& preset : presets)
        if (preset.bank >= 0)
            EXPECT_EQ (editor.presetXml[(size_t) preset.bank][(size_t) preset.index], xmlOf (editor, preset)) << preset.name;

    EXPECT_TRUE (editor.getPresetNames (-1).isEmpty());
    EXPECT_TRUE (editor.getPresetNames (3).isEmpty());

    for (const auto& [bank, index] : { std::pair { -1, 0 }, { 3, 0 }, { 0, -1 }, { 0, 3 }, { 2, 2 }, { 1, 3 } })
        EXPECT_TRUE (editor.getPresetXml (bank, index).isEmpty()) << bank << ", " << index;
}

// Each text is one single-line state document: the declaration, the root and the fourteen
// parameters in ascending id order; only the two Lanternfolk roots carry a scale.
TEST (FactoryPresets, EveryTextIsAStateDocument)
{
    EditorFixture f;
    const auto& editor = f.openEditor();

    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.name);
        const auto text = xmlOf (editor, preset);

        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser"));
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        EXPECT_FALSE (text.contains ("> <"));

        juce::XmlDocument document (text);
        const auto root = document.getDocumentElement();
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
        sorted.sort (false);
        EXPECT_EQ (ids.size(), 14);
        EXPECT_EQ (ids, sorted);

        for (const auto* id : tableIds)
            EXPECT_TRUE (ids.contains (id)) << id;
    }
}

// Loading a preset through the processor gives the table's values from any previous setting, and
// never the scale: neither the processor's nor the open editor's.
TEST (FactoryPresets, LoadingGivesTheTableValuesAndKeepsTheScale)
{
    EditorFixture f;
    f.processor->setGuiSize (0.5f);
    auto& editor = f.openEditor();

    for (const auto& preset : presets)
    for (const float before : { 0.37f, 0.63f })
    {
        SCOPED_TRACE (juce::String (preset.name) + " over " + juce::String (before));

        for (auto* parameter : f.processor->getParameters())
            parameter->setValueNotifyingHost (before);

        f.processor->loadPresetXml (xmlOf (editor, preset));

        for (int i = 0; i < 14; ++i)
        {
            auto* parameter = f.processor->apvts.getParameter (tableIds[i]);
            ASSERT_NE (parameter, nullptr) << tableIds[i];

            const auto expected = (float) preset.values[i];
            const auto stored = f.processor->apvts.getRawParameterValue (tableIds[i])->load();
            const auto tolerance = 4.0f * std::numeric_limits<float>::epsilon() * std::max (1.0f, std::abs (expected));
            EXPECT_NEAR (stored, expected, tolerance) << tableIds[i];
            EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), expected, tolerance) << tableIds[i];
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
            EXPECT_EQ (ranged->convertFrom0to1 (ranged->getValue()), ranged->convertFrom0to1 (ranged->getDefaultValue()))
                << ranged->getParameterID();
        }
    }
}
