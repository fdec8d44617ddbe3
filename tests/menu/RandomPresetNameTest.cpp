#include "editor/RandomPresetName.h"
#include "MenuTestSupport.h"

#include <set>

using cvm::Legacy::makeRandomPresetName;

namespace
{

juce::StringArray wordsOf (const char* list)
{
    return juce::StringArray::fromTokens (list, "\n", "");
}

juce::String capitalised (const juce::String& word)
{
    return word.substring (0, 1).toUpperCase() + word.substring (1);
}

/** What one call draws from a generator, read from a copy with the same seed. */
struct Draws
{
    int adjective = 0;
    float edDraw = 0.0f;
    float listDraw = 0.0f;
    int noun = 0;
    float pluralDraw = -1.0f; // drawn only after a pick from the plural-taking nouns
    juce::Random after;       // the generator as the call leaves it
};

/** The draw order of one name: adjective index, the "-ed" draw (every call), the noun-list draw,
    the noun index, and the plural draw only after a pick from the plural-taking list. */
Draws drawsFor (juce::Random generator)
{
    Draws d;
    d.adjective = generator.nextInt (231);
    d.edDraw = generator.nextFloat();
    d.listDraw = generator.nextFloat();

    if (d.listDraw > 0.3f)
    {
        d.noun = generator.nextInt (183);
        d.pluralDraw = generator.nextFloat();
    }
    else
    {
        d.noun = generator.nextInt (61);
    }

    d.after = generator;
    return d;
}

/** The name a set of draws stands for, built from the word lists and the "-ed" rule. */
juce::String expectedName (const Draws& d)
{
    static const auto adjectives = wordsOf (cvm::Legacy::randomNameAdjectives);
    static const auto nouns = wordsOf (cvm::Legacy::randomNameNouns);
    static const auto fixedNouns = wordsOf (cvm::Legacy::randomNameFixedNouns);
    static const std::set<juce::String> kept { "dancing", "gleaming", "grieving", "outstanding", "wandering" };

    auto adjective = adjectives[d.adjective];

    if (d.edDraw > 0.666f && kept.count (adjective) == 0)
    {
        if (adjective == "breaking")
            adjective = "broke";
        else if (adjective.endsWith ("ing"))
            adjective = adjective.dropLastCharacters (3) + "ed";
    }

    if (d.listDraw > 0.3f)
        return capitalised (adjective) + " " + capitalised (nouns[d.noun]) + (d.pluralDraw > 0.7f ? "s" : "");

    return capitalised (adjective) + " " + capitalised (fixedNouns[d.noun]);
}

/** The first seed from `from` on whose draws satisfy the condition (searched within a bound). */
juce::int64 findSeed (const std::function<bool (const Draws&)>& condition, juce::int64 from = 1)
{
    for (juce::int64 seed = from; seed < from + 2000000; ++seed)
        if (condition (drawsFor (juce::Random (seed))))
            return seed;

    ADD_FAILURE() << "no seed found";
    return -1;
}

juce::String nameFor (juce::int64 seed)
{
    juce::Random generator (seed);
    return makeRandomPresetName (generator);
}

int adjectiveIndex (const juce::String& word)
{
    return wordsOf (cvm::Legacy::randomNameAdjectives).indexOf (word);
}

// Each list is one text of words separated by single line feeds, lower-case ASCII letters and
// hyphens only, with the stated number of words; the kept "-ing" adjectives are five of them.
TEST (RandomPresetName, WordListsAreStoredAsLineFeedTexts)
{
    for (const auto& [list, count] : { std::pair { cvm::Legacy::randomNameAdjectives, 231 },
                                       std::pair { cvm::Legacy::randomNameNouns, 183 },
                                       std::pair { cvm::Legacy::randomNameFixedNouns, 61 } })
    {
        const juce::String text (list);
        EXPECT_FALSE (text.startsWithChar ('\n'));
        EXPECT_FALSE (text.endsWithChar ('\n'));
        EXPECT_FALSE (text.contains ("\n\n"));
        EXPECT_FALSE (text.containsAnyOf ("\r\t "));
        EXPECT_TRUE (text.containsOnly ("abcdefghijklmnopqrstuvwxyz-\n"));

        const auto words = wordsOf (list);
        EXPECT_EQ (words.size(), count);
        EXPECT_EQ (text.length(), words.joinIntoString ("\n").length());

        for (const auto& w : words)
            EXPECT_TRUE (w.isNotEmpty());
    }

    EXPECT_EQ (cvm::Legacy::unchangedIngAdjectives,
               (std::set<juce::String> { "dancing", "gleaming", "grieving", "outstanding", "wandering" }));

    for (const auto& word : cvm::Legacy::unchangedIngAdjectives)
        EXPECT_GE (adjectiveIndex (word), 0) << word;
}

// Over many seeds the name is exactly the one the draws stand for, and the call consumes exactly
// those draws (the next value of the generator matches), so the order and number of draws hold:
// the "-ed" draw also for words that cannot change, the plural draw only after a plural-taking noun.
TEST (RandomPresetName, DrawOrderMatchesTheGenerator)
{
    int pluralDraws = 0, fixedPicks = 0;

    for (juce::int64 seed = 0; seed < 20000; ++seed)
    {
        const auto expected = drawsFor (juce::Random (seed));
        juce::Random generator (seed);
        const auto name = makeRandomPresetName (generator);

        ASSERT_EQ (name, expectedName (expected)) << "seed " << seed;
        auto after = expected.after;
        ASSERT_EQ (generator.nextInt(), after.nextInt()) << "draws consumed, seed " << seed;

        (expected.listDraw > 0.3f ? pluralDraws : fixedPicks)++;
    }

    EXPECT_GT (pluralDraws, 0);
    EXPECT_GT (fixedPicks, 0);
}

// The cases worth seeing by name, each from a seed found by its draws.
TEST (RandomPresetName, EdgeCases)
{
    const auto breaking = adjectiveIndex ("breaking");
    ASSERT_GE (breaking, 0);

    // "breaking" with a high second draw gives the word Broke, not "Breaked".
    const auto broke = nameFor (findSeed ([&] (const Draws& d) { return d.adjective == breaking && d.edDraw > 0.666f; }));
    EXPECT_TRUE (broke.startsWith ("Broke ")) << broke;

    // ... and with a low one it stays Breaking.
    const auto kept = nameFor (findSeed ([&] (const Draws& d) { return d.adjective == breaking && d.edDraw <= 0.666f; }));
    EXPECT_TRUE (kept.startsWith ("Breaking ")) << kept;

    // The five kept "-ing" adjectives keep their ending whatever the second draw.
    for (const auto* word : { "dancing", "gleaming", "grieving", "outstanding", "wandering" })
    {
        const auto index = adjectiveIndex (word);

        for (const bool high : { true, false })
        {
            const auto name = nameFor (findSeed ([&] (const Draws& d)
                                                 { return d.adjective == index && (d.edDraw > 0.666f) == high; }));
            EXPECT_TRUE (name.startsWith (capitalised (word) + " ")) << name;
        }
    }

    // Other "-ing" adjectives turn into "-ed" forms only above 0.666.
    const auto amusing = adjectiveIndex ("amusing");
    EXPECT_TRUE (nameFor (findSeed ([&] (const Draws& d) { return d.adjective == amusing && d.edDraw > 0.666f; }))
                     .startsWith ("Amused "));
    EXPECT_TRUE (nameFor (findSeed ([&] (const Draws& d) { return d.adjective == amusing && d.edDraw <= 0.666f; }))
                     .startsWith ("Amusing "));

    // A fixed noun never takes an "s", though the plural draw of the next call would be high;
    // its own plural forms appear as they stand (Busy Children).
    const auto fixedNouns = wordsOf (cvm::Legacy::randomNameFixedNouns);
    const auto children = fixedNouns.indexOf ("children");
    const auto busy = adjectiveIndex ("busy");
    const auto busyChildren = findSeed ([&] (const Draws& d)
                                        { return d.adjective == busy && d.listDraw <= 0.3f && d.noun == children; });
    EXPECT_EQ (nameFor (busyChildren), "Busy Children");

    const auto fixedWithHighNext = findSeed ([&] (const Draws& d)
    {
        auto next = d.after;
        return d.listDraw <= 0.3f && next.nextFloat() > 0.7f;
    });
    const auto fixedName = nameFor (fixedWithHighNext);
    EXPECT_TRUE (fixedNouns.contains (fixedName.fromFirstOccurrenceOf (" ", false, false).toLowerCase())) << fixedName;

    // A plural-taking noun gets its "s" above 0.7 only.
    const auto nouns = wordsOf (cvm::Legacy::randomNameNouns);
    const auto zebra = nouns.indexOf ("zebra");
    EXPECT_TRUE (nameFor (findSeed ([&] (const Draws& d) { return d.listDraw > 0.3f && d.noun == zebra && d.pluralDraw > 0.7f; }))
                     .endsWith (" Zebras"));
    EXPECT_TRUE (nameFor (findSeed ([&] (const Draws& d) { return d.listDraw > 0.3f && d.noun == zebra && d.pluralDraw <= 0.7f; }))
                     .endsWith (" Zebra"));

    // Hyphenated adjectives keep the hyphen and the lower case after it.
    for (const auto* word : { "old-fashioned", "red-eyed", "wide-eyed" })
    {
        const auto index = adjectiveIndex (word);
        const auto name = nameFor (findSeed ([&] (const Draws& d) { return d.adjective == index; }));
        EXPECT_TRUE (name.startsWith (capitalised (word) + " ")) << name;
    }
}

// Every name: exactly one space, each word capitalised on its first character only, an adjective
// (or its "-ed" form) and then a noun from one of the lists, with an "s" only after a
// plural-taking noun.
TEST (RandomPresetName, NamesAreTwoCapitalisedWords)
{
    std::set<juce::String> adjectiveForms, nounForms;

    for (const auto& w : wordsOf (cvm::Legacy::randomNameAdjectives))
    {
        adjectiveForms.insert (capitalised (w));

        if (w.endsWith ("ing"))
            adjectiveForms.insert (capitalised (w.dropLastCharacters (3) + "ed"));
    }

    adjectiveForms.insert ("Broke");

    for (const auto& w : wordsOf (cvm::Legacy::randomNameNouns))
    {
        nounForms.insert (capitalised (w));
        nounForms.insert (capitalised (w) + "s");
    }

    for (const auto& w : wordsOf (cvm::Legacy::randomNameFixedNouns))
        nounForms.insert (capitalised (w));

    for (juce::int64 seed = 0; seed < 5000; ++seed)
    {
        const auto name = nameFor (seed);
        ASSERT_EQ (name.indexOfChar (' '), name.lastIndexOfChar (' ')) << name;
        ASSERT_GT (name.indexOfChar (' '), 0) << name;

        const auto first = name.upToFirstOccurrenceOf (" ", false, false);
        const auto second = name.fromFirstOccurrenceOf (" ", false, false);
        EXPECT_TRUE (adjectiveForms.count (first) == 1) << name;
        EXPECT_TRUE (nounForms.count (second) == 1) << name;
        EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (first[0]) && juce::CharacterFunctions::isUpperCase (second[0])) << name;
        EXPECT_EQ (first.substring (1), first.substring (1).toLowerCase()) << name;
        EXPECT_EQ (second.substring (1), second.substring (1).toLowerCase()) << name;
    }

    // The menu's own generator draws from a fresh generator on each call.
    std::set<juce::String> fresh;

    for (int i = 0; i < 50; ++i)
        fresh.insert (vantrel::test::OptionsMenu::randomPresetName());

    EXPECT_GT (fresh.size(), 1u);
}

// Every one of the 24 "-ed" forms comes up from some seed, and no other adjective ending in "ing"
// turns into one.
TEST (RandomPresetName, EveryEdFormIsReachable)
{
    const std::set<juce::String> edForms { "Amused", "Annoyed", "Bewildered", "Blushed", "Charmed", "Concerned",
                                           "Condemned", "Confused", "Crowded", "Defeated", "Disgusted", "Disturbed",
                                           "Embarrassed", "Enchanted", "Encouraged", "Excited", "Frightened",
                                           "Glittered", "Puzzled", "Relieved", "Smiled", "Sparkled", "Tired", "Troubled" };
    ASSERT_EQ (edForms.size(), 24u);

    std::set<juce::String> naturalEd;

    for (const auto& w : wordsOf (cvm::Legacy::randomNameAdjectives))
        if (w.endsWith ("ed"))
            naturalEd.insert (capitalised (w));

    std::set<juce::String> seen, unexpected;

    for (juce::int64 seed = 0; seed < 2000000 && seen.size() < edForms.size(); ++seed)
    {
        const auto first = nameFor (seed).upToFirstOccurrenceOf (" ", false, false);

        if (first.endsWith ("ed") && naturalEd.count (first) == 0)
            (edForms.count (first) == 1 ? seen : unexpected).insert (first);
    }

    EXPECT_EQ (seen, edForms);
    EXPECT_TRUE (unexpected.empty()) << juce::StringArray ([&] { juce::StringArray a; for (auto& u : unexpected) a.add (u); return a; }()).joinIntoString (", ");
}

} // namespace
