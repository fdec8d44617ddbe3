/*
 * Feeds large amounts of damaged input to one long-lived processor and checks its parameters,
 * scale and audio output after each call. A helper predicts from the framework's own XML reader
 * whether an input should be accepted, and refused input must leave the parameters exactly as they
 * were. The tests supply random bytes, truncations, bit flips, count fields, random documents,
 * broken UTF-8 and deep nesting. State carries over from one input to the next on purpose, with
 * regular returns to a known state that must reproduce the original block. Fixed seeds make the
 * random engines repeat.
 */
#include "StateTestUtils.h"
#include "processor/StateXmlText.h"

#include <cstring>
#include <limits>
#include <random>

using namespace statetest;

namespace
{
/** Feeds malformed input to one processor and checks it after every call: nothing non-finite or
    out of range, nothing stuck producing NaN, and for every input the framework's own reader
    refuses (or whose root tag is foreign) the parameters exactly as before.
*/
class Fuzzer
{
public:
    // The reference block is taken after the non-default values are set, so restoring it is
    // distinguishable from a reset. The prepared block size of 64 covers the 32 samples that check
    // processes.
    Fuzzer()
    {
        processor.prepareToPlay (48000.0, 64);
        setValues (processor, nonDefaultValues());
        valid = stateOf (processor);
        validText = blockText (valid);
    }

    void feedState (const void* data, size_t size)
    {
        // The old values and the verdict must both be obtained before the call, since the call may
        // change the parameters.
        const auto before = parameterValues (processor);
        const auto accepted = wouldAcceptState (data, size);
        processor.setStateInformation (data, (int) size);
        check (before, accepted, "state of " + juce::String ((int) size) + " bytes");
    }

    void feedState (const juce::MemoryBlock& block) { feedState (block.getData(), block.getSize()); }

    // Predicts, loads and checks like feedState, with one more rule: a preset never moves the
    // scale, whether it is accepted or not. The processor gets the text as it is, and only the
    // prediction uses the mended copy.
    void feedPreset (const juce::String& text)
    {
        const auto before = parameterValues (processor);
        const auto scale = processor.getGuiSize();
        const auto xml = juce::parseXML (mended (text.toRawUTF8(), std::strlen (text.toRawUTF8())));
        const auto accepted = xml != nullptr && xml->getTagName().equalsIgnoreCase ("vantrelPhaser");
        processor.loadPresetXml (text);
        check (before, accepted, "preset of " + juce::String ((int) std::strlen (text.toRawUTF8())) + " bytes");
        EXPECT_EQ (processor.getGuiSize(), scale);
    }

    /** Puts the processor back to a known non-default state between rounds. */
    void resetToValid()
    {
        processor.setStateInformation (valid.getData(), (int) valid.getSize());
        // Comparing whole blocks shows that earlier inputs left no trace, such as unknown elements
        // or another root spelling, that a comparison of parameter values would miss.
        ASSERT_EQ (stateOf (processor), valid);
    }

    VantrelPhaserAudioProcessor processor;
    juce::MemoryBlock valid;
    juce::String validText;
    // Both are raised only in check, so resets and direct calls on the processor are not counted.
    int inputs = 0, rejected = 0;

private:
    /** The framework's reader steps past the end of text with broken UTF-8, so the judge of what
        is accepted reads the mended text. */
    static juce::String mended (const char* bytes, size_t size) { return cvm::makeValidUtf8 (bytes, size); }

    /** What the framework's getXmlFromBinary accepts, on mended text. */
    static bool wouldAcceptState (const void* data, size_t size)
    {
        // Exactly 8 bytes is a bare header without text, so it is refused too. The test also
        // guarantees that the count below can be read.
        if (data == nullptr || size <= 8 || std::memcmp (data, "VC2!", 4) != 0)
            return false;

        const auto* bytes = static_cast<const char*> (data);
        // Read as a signed number: four FF bytes mean -1 and are refused, not taken as a huge
        // length.
        const auto count = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

        if (count <= 0)
            return false;

        // Takes the smaller of the count and the bytes present. For a block of 100 bytes, a count
        // of 1000 gives 92 bytes of text and a count of 50 gives 50.
        const auto xml = juce::parseXML (mended (bytes + 8, (size_t) std::min ((int) size - 8, count)));
        return xml != nullptr && xml->getTagName().equalsIgnoreCase ("vantrelPhaser");
    }

    // Shared by both feed methods. For the scale it demands only a finite number, because a state
    // with a foreign root tag is refused for parameters but may still change the scale.
    void check (const std::map<juce::String, float>& before, bool accepted, const juce::String& what)
    {
        ++inputs;
        ASSERT_TRUE (allParametersSane (processor)) << what;
        ASSERT_TRUE (std::isfinite (processor.getGuiSize())) << what;

        if (! accepted)
        {
            ++rejected;
            ASSERT_EQ (parameterValues (processor), before) << what;
        }

        // Audio is run after every input because a non-finite value can lodge in the processor's
        // internal signal state and only show in the output, possibly several calls later.
        juce::AudioBuffer<float> buffer (2, 32);
        juce::MidiBuffer midi;

        // The input count shifts the phase, so successive calls process different samples, all
        // within -1 to 1.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 32; ++i)
                buffer.setSample (c, i, std::sin ((float) (i + inputs) * 0.3f));

        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 32; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << what;
    }
};

// Takes the block by value, so the caller's copy stays intact. The count is cut to 32 bits, which
// stores -1 as four FF bytes. The block must have at least 8 bytes.
juce::MemoryBlock withCount (juce::MemoryBlock block, juce::int64 count)
{
    const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) count);
    std::memcpy (static_cast<char*> (block.getData()) + 4, &le, 4);
    return block;
}

// Works on a byte string and not on a juce::String, so that broken UTF-8 reaches the block
// unaltered.
juce::MemoryBlock rawBlock (const std::string& bytes)
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const auto n = juce::ByteOrder::swapIfBigEndian ((juce::uint32) bytes.size());
    block.append (&n, 4);
    block.append (bytes.data(), bytes.size());
    // Appends the literal's own terminating zero, one byte that the count does not include.
    block.append ("", 1);
    return block;
}

/** Random PARAM documents: duplicate, unknown, case-varied and empty ids; odd values; odd tags. */
juce::String randomDocument (std::mt19937& rng)
{
    // The fourteen real identifiers come first, followed by near misses that must not be taken for
    // them.
    static const char* const ids[] = { "min_freq", "max_freq", "poles", "feedback", "stereo_width", "lfo_sync",
                                       "lfo_speed", "lfo_amount", "lfo_shape", "depth", "manual", "phase",
                                       "mix_amount", "gain", "DEPTH", "unknown", "", "gui_size", "depth " };
    // 3.4028235e38 is about the largest float and still finite, 1e39 overflows a float, and 1e400
    // overflows a double. 1e-400 goes the other way and is too small for a double.
    static const char* const values[] = { "0", "1", "-1", "50", "5e1", "100.0", "-100.0", "1e9", "-1e9", "nan", "NaN",
                                          "inf", "-inf", "1e400", "-1e400", "1e39", "3.4028235e38", "", "abc",
                                          "0x10", "1,5", " 7", "6.660000085830688e-1", "1e-400",
                                          "99999999999999999999999999999999999999999999999999" };
    // Three spellings of the accepted tag and three foreign ones, so both outcomes come up often.
    static const char* const tags[] = { "vantrelPhaser", "VANTRELPHASER", "vantrelphaser", "other", "PARAM", "vantrelPhaser2" };

    // Takes the array by reference, because std::size needs its real length. The distribution's
    // algorithm is left to the standard library, so the same seed may give other documents on
    // another one.
    auto pick = [&rng] (auto& array) { return array[std::uniform_int_distribution<size_t> (0, std::size (array) - 1) (rng)]; };

    const juce::String tag (pick (tags));
    juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + tag);

    if (rng() % 2 == 0)
        text << " gui_size=\"" << pick (values) << "\"";

    text << ">";

    const auto count = (int) (rng() % 30);

    for (int i = 0; i < count; ++i)
    {
        // Each special form has a chance of one in eight, which leaves three in eight for a plain
        // PARAM. Repeated identifiers arise by themselves, with up to 29 entries drawn from 19
        // names.
        switch (rng() % 8)
        {
            case 0:  text << "<PARAM id=\"" << pick (ids) << "\"/>"; break;
            case 1:  text << "<PARAM value=\"" << pick (values) << "\"/>"; break;
            case 2:  text << "<OTHER id=\"" << pick (ids) << "\" value=\"" << pick (values) << "\"/>"; break;
            // The inner PARAM is not a direct child of the root, so its nan must not reach depth.
            case 3:  text << "<PARAM id=\"" << pick (ids) << "\" value=\"" << pick (values) << "\"><PARAM id=\"depth\" value=\"nan\"/></PARAM>"; break;
            // 1114112 is hexadecimal 110000, one past the last Unicode code point. The CDATA
            // section holds something that looks like a closing tag but is plain text.
            case 4:  text << "text &amp; &#1114112; &#99999999999; &bogus; <![CDATA[</x>]]>"; break;
            default: text << "<PARAM id=\"" << pick (ids) << "\" value=\"" << pick (values) << "\"/>"; break;
        }
    }

    return text + "</" + tag + ">";
}

juce::String rawString (const std::string& bytes)
{
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}
} // namespace

// Noise should nearly always be refused, so this mainly tests that refused input changes no
// parameter and does not disturb the audio.
TEST (StateFuzz, RandomBytesAndHeaders)
{
    Fuzzer fuzz;
    std::mt19937 rng (1234);

    for (int i = 0; i < 1500; ++i)
    {
        std::string bytes (rng() % 300, '\0');

        for (auto& b : bytes)
            b = (char) (rng() & 0xff);

        // Every second input that is long enough gets the correct magic, otherwise random bytes
        // would hardly ever get as far as the count field and the text.
        if (i % 2 == 0 && bytes.size() >= 8)
            std::memcpy (bytes.data(), "VC2!", 4);

        fuzz.feedState (bytes.data(), bytes.size());
        fuzz.feedPreset (rawString (bytes));
    }

    // 1500 rounds give 3000 inputs, two per round.
    EXPECT_GT (fuzz.rejected, 2000);
}

// Cuts the valid block at every length and then flips each of its bits in turn, which reaches
// every header field and every character of the XML.
TEST (StateFuzz, EveryTruncationAndEveryBitFlip)
{
    Fuzzer fuzz;

    for (size_t size = 0; size <= fuzz.valid.getSize(); ++size)
    {
        fuzz.feedState (fuzz.valid.getData(), size);
        // The block is 9 bytes longer than its text, so the last rounds pass the whole text.
        // substring stops at the end of the string.
        fuzz.feedPreset (fuzz.validText.substring (0, (int) size));
    }

    // The truncation that loses only the terminating zero is still a whole state.
    fuzz.resetToValid();

    for (size_t byte = 0; byte < fuzz.valid.getSize(); ++byte)
    {
        for (int bit = 0; bit < 8; ++bit)
        {
            auto block = fuzz.valid;
            // Flips one bit in a fresh copy, so each input differs from the valid block in exactly
            // one place.
            static_cast<juce::uint8*> (block.getData())[byte] ^= (juce::uint8) (1 << bit);
            fuzz.feedState (block);

            // Resets once in 64 flips. In between, accepted inputs build on each other, which also
            // tests restoring over an already altered state.
            if (bit == 0 && byte % 8 == 0)
                fuzz.resetToValid();
        }
    }

    // A block of S bytes gives 2(S + 1) inputs from the cuts and 8S from the flips, 10S + 2
    // together, so the bound holds from 600 bytes upward.
    EXPECT_GT (fuzz.inputs, 6000);
}

// Combines the intact text with every count from zero to past the end, plus extreme values. Short
// counts cut the XML, and long ones must be limited to the data.
TEST (StateFuzz, EveryCountField)
{
    Fuzzer fuzz;
    // The length of the text alone: the block less its 8 header bytes and the closing zero.
    const auto n = (juce::int64) fuzz.valid.getSize() - 9;
    // Chosen for the arithmetic around the header: the largest int less 8 is the last count to
    // which 8 can be added without overflow.
    std::vector<juce::int64> counts { -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                      std::numeric_limits<int>::max() - 8, 65535, 1 << 20, 1 << 30 };

    // Runs past n on purpose: n is the exact text, n + 1 takes in the zero, and larger counts
    // reach beyond the block.
    for (juce::int64 c = 0; c <= n + 16; ++c)
        counts.push_back (c);

    for (auto count : counts)
    {
        fuzz.feedState (withCount (fuzz.valid, count));

        // Also with the block cut right after the count's reach, where it lies inside the data.
        if (count > 0 && count < n)
            fuzz.feedState (withCount (fuzz.valid, count).getData(), (size_t) count + 8);
    }

    fuzz.resetToValid();
}

// Well-formed on the outside but odd within, so many of these documents are accepted and their
// values reach the parameters, where check looks for anything non-finite or out of range.
TEST (StateFuzz, RandomDocumentsWithOddIdsAndValues)
{
    Fuzzer fuzz;
    std::mt19937 rng (99);

    for (int i = 0; i < 1500; ++i)
    {
        const auto text = randomDocument (rng);
        fuzz.feedState (makeBlock (text));
        fuzz.feedPreset (text);
    }

    // Of the 3000 inputs, more than 100 must be refused and more than 100 accepted. Without both
    // bounds the test could drift to one outcome and stop covering the other.
    EXPECT_GT (fuzz.rejected, 100);
    EXPECT_LT (fuzz.rejected, fuzz.inputs - 100);
}

TEST (StateFuzz, InvalidUtf8)
{
    Fuzzer fuzz;
    std::mt19937 rng (7);
    // A std::string is indexed by bytes, so the insertions below can land at any byte offset.
    const std::string text (fuzz.validText.toRawUTF8());
    // Covers bytes that never occur in UTF-8, overlong forms, a surrogate, lone continuation
    // bytes, a code point above the Unicode range, a five-byte form and sequences cut short.
    const char* const bad[] = { "\xff", "\xfe\xff", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\x80", "\xbf\xbf",
                                "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xc3", "\xe2\x82", "\xf0\x9f\x98" };

    for (int i = 0; i < 1500; ++i)
    {
        auto bytes = text;
        const auto* insert = bad[rng() % std::size (bad)];
        // The range includes the length itself, so the bytes can also land behind the last
        // character.
        const auto at = rng() % (bytes.size() + 1);
        bytes.insert (at, insert);

        fuzz.feedState (rawBlock (bytes));
        fuzz.feedPreset (rawString (bytes));

        // A multi-byte lead at the very end of the data, with no terminating zero after it.
        auto cut = rawBlock (bytes.substr (0, at) + insert);
        // Leaves out the zero added by rawBlock. The count still matches the remaining bytes, so a
        // decoder that follows a cut lead byte would run off the data.
        fuzz.feedState (cut.getData(), cut.getSize() - 1);

        if (i % 50 == 0)
            fuzz.resetToValid();
    }
}

TEST (StateFuzz, DeepNestingAndEntityTricks)
{
    Fuzzer fuzz;
    // Repeats one piece of text. It serves for closing tags as well as opening ones, and leaves
    // balancing them to the caller.
    const auto open = [] (const char* element, int depth)
    {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += element;
        return juce::String (s);
    };

    // Refused outright: too deep for the reader, or a document type declaration with entities.
    const juce::String refused[] = {
        "<vantrelPhaser gui_size=\"0.5\">" + open ("<a>", 100000),
        "<vantrelPhaser gui_size=\"0.5\">" + open ("<PARAM id=\"depth\" value=\"1\">", 5000),
        "<vantrelPhaser gui_size=\"0.5\">" + open ("<a x='/>'>", 50000),
        "<vantrelPhaser gui_size=\"0.5\">" + open ("&<a>", 50000) + ";",
        "<vantrelPhaser gui_size=\"0.5\">" + open ("<", 300000),
        "<!DOCTYPE v [<!ENTITY a \"&a;&a;\">]><vantrelPhaser gui_size=\"0.5\">&a;</vantrelPhaser>",
        "<!DOCTYPE v [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
            "<vantrelPhaser gui_size=\"0.5\">&c;&c;&c;&c;</vantrelPhaser>",
        "<!doctype v SYSTEM \"/etc/passwd\"><vantrelPhaser gui_size=\"0.5\">&x;</vantrelPhaser>",
    };

    fuzz.processor.setGuiSize (0.75f);

    // Calls the processor directly, because the feed methods would run the framework's reader on
    // the same texts, some of them 100000 levels deep. It also keeps these inputs out of the
    // rejected count checked at the end.
    for (const auto& text : refused)
    {
        const auto before = parameterValues (fuzz.processor);
        restore (fuzz.processor, makeBlock (text));
        fuzz.processor.loadPresetXml (text);
        EXPECT_EQ (parameterValues (fuzz.processor), before);
        // 0.75 differs from the 0.5 on each refused root, so a scale taken from one of them would
        // be seen.
        EXPECT_EQ (fuzz.processor.getGuiSize(), 0.75f);
    }

    // Accepted: nesting our reader can take, and entities without a declaration.
    const juce::String accepted[] = {
        "<vantrelPhaser>" + open ("<a>", 900) + "<PARAM id=\"depth\" value=\"3\"/>" + open ("</a>", 900) + "</vantrelPhaser>",
        "<vantrelPhaser>&<PARAM id='depth' value='4'/>;<PARAM id=\"gain\" value=\"&#45;&#53;\"/></vantrelPhaser>",
        "<vantrelPhaser><![CDATA[<PARAM id=\"depth\" value=\"nan\"/>]]><PARAM id=\"depth\" value=\"inf\"/></vantrelPhaser>",
    };

    // These go through the feed methods, so the framework's reader has to accept them as well. In
    // the second text the gain is -5 written as character references, 45 for the minus sign and 53
    // for the digit.
    for (const auto& text : accepted)
    {
        fuzz.feedState (makeBlock (text));
        fuzz.feedPreset (text);
    }

    // Three texts, each fed as a state and as a preset, make six inputs, and none may be counted
    // as refused.
    EXPECT_EQ (fuzz.rejected, 0);
    EXPECT_EQ (parameterValues (fuzz.processor).at ("depth"), 50.0f); // the last one: inf -> default
}
