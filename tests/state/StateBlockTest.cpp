/*
 * Pins down the binary state a host stores: four magic bytes, a 32-bit little-endian byte count,
 * the XML text in UTF-8 and a closing zero. The tests take blocks from a processor or build them
 * by hand, restore them into another processor and compare parameters, editor scale and the next
 * saved state. Together they fix how missing, non-finite and out-of-range values are resolved, and
 * what a foreign root tag may still change. Blocks with a broken header or unreadable XML must
 * change nothing, and deep nesting or broken UTF-8 must not bring the reader down.
 */
#include "StateTestUtils.h"
#include "processor/StateXmlText.h"

#include <cstring>
#include <limits>

using namespace statetest;

namespace
{
// The same fourteen defaults as in a preset file, sorted by identifier, but with no white space
// between the elements.
constexpr const char* defaultParams =
    "<PARAM id=\"depth\" value=\"50.0\"/><PARAM id=\"feedback\" value=\"24.0\"/><PARAM id=\"gain\" value=\"0.0\"/>"
    "<PARAM id=\"lfo_amount\" value=\"50.0\"/><PARAM id=\"lfo_shape\" value=\"1.0\"/><PARAM id=\"lfo_speed\" value=\"1.0\"/>"
    "<PARAM id=\"lfo_sync\" value=\"0.0\"/><PARAM id=\"manual\" value=\"0.0\"/><PARAM id=\"max_freq\" value=\"10000.0\"/>"
    "<PARAM id=\"min_freq\" value=\"303.0\"/><PARAM id=\"mix_amount\" value=\"101.0\"/><PARAM id=\"phase\" value=\"2.0\"/>"
    "<PARAM id=\"poles\" value=\"14.0\"/><PARAM id=\"stereo_width\" value=\"51.0\"/>";

// The scale is passed as text, not as a number, so that the test pins its exact spelling.
juce::String expectedDefaultText (const char* guiSize)
{
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantrelPhaser gui_size=\"") + guiSize + "\">"
           + defaultParams + "</vantrelPhaser>";
}

/** A state document with the given root tag, root attributes and PARAM elements. */
juce::String document (const juce::String& tag, const juce::String& rootAttributes, const juce::String& params)
{
    // rootAttributes must start with a space of its own, because it is joined directly to the tag.
    // An empty string gives a root without attributes.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + tag + rootAttributes + ">" + params + "</" + tag + ">";
}
} // namespace

TEST (StateBlock, DefaultStateIsByteExactForEachMenuScale)
{
    // 0.666 has no exact float form. Widened to double it prints as 0.6660000085830688, while 1.0
    // and 0.5 are exact and stay short.
    const std::pair<float, const char*> cases[] = { { 0.666f, "0.6660000085830688" }, { 1.0f, "1.0" }, { 0.5f, "0.5" } };

    for (const auto& [scale, text] : cases)
    {
        VantrelPhaserAudioProcessor processor;
        processor.setGuiSize (scale);
        const auto block = stateOf (processor);
        const auto* bytes = static_cast<const unsigned char*> (block.getData());
        const auto expected = expectedDefaultText (text);
        // Counted in UTF-8 bytes and without the terminating zero, which is how the count field in
        // the header is defined.
        const auto n = (int) std::strlen (expected.toRawUTF8());

        // Eight header bytes, n bytes of text and one zero. This is an ASSERT because the checks
        // below index into the block.
        ASSERT_EQ ((int) block.getSize(), 8 + n + 1) << text;
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
        EXPECT_EQ ((int) juce::ByteOrder::littleEndianInt (bytes + 4), n);
        EXPECT_EQ (blockText (block), expected);
        EXPECT_EQ (bytes[block.getSize() - 1], 0);
    }
}

// Moves a full set of non-default values and a scale through a block, then saves again from the
// receiver. Equal bytes at the end show that element order and number spelling survive as well as
// the values.
TEST (StateBlock, RoundTripRestoresEveryValueAndSavesIdentically)
{
    VantrelPhaserAudioProcessor source;
    setValues (source, nonDefaultValues());
    source.setGuiSize (0.5f);
    const auto block = stateOf (source);
    // Saving twice must give the same bytes, so taking a state may not alter what the next one
    // contains.
    EXPECT_EQ (block, stateOf (source));

    VantrelPhaserAudioProcessor target;
    restore (target, block);
    // Guards the next comparison: had both processors stayed at their defaults, it would pass
    // without proving a restore.
    EXPECT_NE (parameterValues (target), defaultValues (target));
    EXPECT_EQ (parameterValues (target), parameterValues (source));
    EXPECT_EQ (target.getGuiSize(), 0.5f);
    EXPECT_EQ (stateOf (target), block);
}

// A missing, zero, unreadable or non-finite gui_size becomes 1.0. Other numbers are taken as they
// are, without a range limit, hence -2.5 and 7. The test for finiteness has to apply to the float:
// 1e39 is a finite double but lies beyond the largest float, about 3.4e38, so it counts as
// infinite just as 1e400 does.
TEST (StateBlock, GuiSizeRules)
{
    // gui_size text in the root -> the scale after restore, for the state tag and a foreign tag alike.
    const std::pair<const char*, float> cases[] = {
        { "", 1.0f }, { " gui_size=\"0\"", 1.0f }, { " gui_size=\"0.5\"", 0.5f },
        { " gui_size=\"6.660000085830688e-1\"", 0.666f }, { " gui_size=\"abc\"", 1.0f },
        { " gui_size=\"-2.5\"", -2.5f }, { " gui_size=\"7\"", 7.0f },
        { " gui_size=\"nan\"", 1.0f }, { " gui_size=\"inf\"", 1.0f }, { " gui_size=\"-inf\"", 1.0f },
        { " gui_size=\"1e400\"", 1.0f }, { " gui_size=\"1e39\"", 1.0f },
    };

    for (const auto* tag : { "vantrelPhaser", "someOtherPlugin" })
    {
        for (const auto& [attribute, expected] : cases)
        {
            // A new processor starts at 0.666, so a result of 1.0 proves that the restore set the
            // fallback and did not merely skip the attribute.
            VantrelPhaserAudioProcessor processor;
            restore (processor, makeBlock (document (tag, attribute, "")));
            EXPECT_EQ (processor.getGuiSize(), expected) << tag << attribute;
        }
    }
}

// A host state with another root tag is only half refused: its scale is applied, its parameters
// are not. Presets differ, as they never apply the scale.
TEST (StateBlock, ForeignTagKeepsParametersButTakesScale)
{
    VantrelPhaserAudioProcessor processor;
    setValues (processor, nonDefaultValues());
    const auto before = parameterValues (processor);

    restore (processor, makeBlock (document ("someOtherPlugin", " gui_size=\"0.5\"",
                                             "<PARAM id=\"depth\" value=\"1.0\"/><PARAM id=\"gain\" value=\"-3.0\"/>")));
    EXPECT_EQ (parameterValues (processor), before);
    EXPECT_EQ (processor.getGuiSize(), 0.5f);
}

// The root tag is compared without regard to case, and the spelling that was loaded is the one
// written back, in both the opening and the closing tag.
TEST (StateBlock, CaseVariantTagIsAcceptedAndKept)
{
    VantrelPhaserAudioProcessor processor;
    restore (processor, makeBlock (document ("VANTRELphaser", " gui_size=\"1.0\"", "<PARAM id=\"depth\" value=\"12.0\"/>")));
    // getValue returns the normalised position from 0 to 1, so it is converted to the parameter's
    // own units before comparing with 12.
    EXPECT_EQ (parameter (processor, "depth").convertFrom0to1 (parameter (processor, "depth").getValue()), 12.0f);
    EXPECT_TRUE (blockText (stateOf (processor)).contains ("<VANTRELphaser gui_size=\"1.0\">"));
    EXPECT_TRUE (blockText (stateOf (processor)).endsWith ("</VANTRELphaser>"));
}

// A restore replaces the whole parameter set. A parameter that is not named, has no value or has
// an unusable one goes to its default and does not keep its earlier value.
TEST (StateBlock, MissingOrUnusableValuesTakeDefaults)
{
    VantrelPhaserAudioProcessor processor;
    setValues (processor, nonDefaultValues());

    // Only depth and gain named; gain's value is not a finite number; poles has no value at all.
    restore (processor, makeBlock (document ("vantrelPhaser", "",
                                             "<PARAM id=\"depth\" value=\"5e1\"/><PARAM id=\"gain\" value=\"nan\"/>"
                                             "<PARAM id=\"poles\"/><PARAM id=\"unknown\" value=\"3\"/>")));

    // 5e1 is 50, the default of depth, so the complete map must equal the defaults even though
    // depth was read from the document.
    auto expected = defaultValues (processor);
    EXPECT_EQ (parameterValues (processor), expected);

    // The next state lists what was loaded first, in its order, then the missing ones by identifier.
    const auto text = blockText (stateOf (processor));
    // depth keeps its loaded spelling 5e1, whereas gain and poles receive their default as text.
    // The unknown element is carried along unchanged.
    EXPECT_TRUE (text.contains ("<PARAM id=\"depth\" value=\"5e1\"/><PARAM id=\"gain\" value=\"0.0\"/>"
                                "<PARAM id=\"poles\" value=\"14.0\"/><PARAM id=\"unknown\" value=\"3\"/>"
                                "<PARAM id=\"feedback\" value=\"24.0\"/>")) << text;
    // Sorted by identifier, poles would stand between phase and stereo_width. It is absent there
    // because it was already written in its loaded position.
    EXPECT_TRUE (text.contains ("<PARAM id=\"phase\" value=\"2.0\"/><PARAM id=\"stereo_width\" value=\"51.0\"/></vantrelPhaser>")) << text;
}

// Gives every parameter the same unusable text. The processor holds non-default values beforehand,
// so ending at the defaults shows a reset and not a skipped load.
TEST (StateBlock, NonFiniteParameterValuesAreTreatedAsAbsent)
{
    // 1e400 overflows even a double, while 1e39 overflows only on the way to float. Both have to
    // be caught.
    for (const auto* text : { "nan", "inf", "-inf", "1e400", "-1e400", "1e39", "NaN" })
    {
        VantrelPhaserAudioProcessor processor;
        setValues (processor, nonDefaultValues());
        juce::String params;

        // Only the identifiers of the map are used, to name each parameter once.
        for (const auto& [id, v] : nonDefaultValues())
            params << "<PARAM id=\"" << id << "\" value=\"" << text << "\"/>";

        restore (processor, makeBlock (document ("vantrelPhaser", "", params)));
        EXPECT_EQ (parameterValues (processor), defaultValues (processor)) << text;
        EXPECT_TRUE (allParametersSane (processor));
    }
}

// A finite value outside the range moves to the nearest end: 1e9 becomes 4000 for min_freq, -100
// becomes -30 for gain and 100 becomes 64 for poles. Integers without a decimal point and exponent
// forms are read as ordinary numbers.
TEST (StateBlock, OutOfRangeValuesAreClampedAndNumberFormsAccepted)
{
    VantrelPhaserAudioProcessor processor;
    restore (processor, makeBlock (document ("vantrelPhaser", "",
                                             "<PARAM id=\"min_freq\" value=\"1e9\"/><PARAM id=\"gain\" value=\"-100.0\"/>"
                                             "<PARAM id=\"poles\" value=\"100.0\"/><PARAM id=\"depth\" value=\"0\"/>"
                                             "<PARAM id=\"lfo_amount\" value=\"6.660000085830688e-1\"/>")));
    const auto values = parameterValues (processor);
    EXPECT_EQ (values.at ("min_freq"), 4000.0f);
    EXPECT_EQ (values.at ("gain"), -30.0f);
    EXPECT_EQ (values.at ("poles"), 64.0f);
    EXPECT_EQ (values.at ("depth"), 0.0f);
    // The tolerance leaves room for rounding on the way through the parameter, where the range
    // ends above are compared exactly.
    EXPECT_NEAR (values.at ("lfo_amount"), 0.666f, 1.0e-5f);
}

// Each block here must be turned down as a whole, leaving both parameters and scale alone. The set
// covers the header checks first and then texts that the XML reader refuses.
TEST (StateBlock, RejectedBlocksChangeNothing)
{
    VantrelPhaserAudioProcessor source;
    setValues (source, nonDefaultValues (1));
    const auto valid = stateOf (source);

    // Copies the valid block and overwrites the four bytes at offset 4 in little-endian order. A
    // negative count passes through uint32 and keeps its bit pattern, so -1 is stored as four FF
    // bytes.
    auto withCount = [&valid] (int count)
    {
        auto block = valid;
        auto* p = static_cast<char*> (block.getData()) + 4;
        const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) count);
        std::memcpy (p, &le, 4);
        return block;
    };

    auto badMagic = valid;
    // Changes the last of the four magic bytes, so a comparison of only the first three would
    // wrongly accept the block.
    static_cast<char*> (badMagic.getData())[3] = '?';

    // The 8-byte case is a complete header that promises text but has none. The last two texts
    // carry gui_size 0.5, so a scale applied before the document is known to be readable would
    // show up.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases = {
        { "8 bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "count 0", withCount (0) },
        { "count -1", withCount (-1) },
        { "count min", withCount (std::numeric_limits<int>::min()) },
        { "bad magic", badMagic },
        { "not xml", makeBlock ("hello") },
        { "unclosed", makeBlock ("<vantrelPhaser gui_size=\"0.5\"><PARAM id=\"depth\" value=\"1\"/>") },
        { "doctype", makeBlock ("<!DOCTYPE vantrelPhaser [<!ENTITY a \"&a;\">]><vantrelPhaser gui_size=\"0.5\">&a;</vantrelPhaser>") },
    };

    for (const auto& [name, block] : cases)
    {
        VantrelPhaserAudioProcessor processor;
        setValues (processor, nonDefaultValues());
        // 0.75 occurs in none of the blocks: those derived from the valid one hold 0.666, and the
        // hand-written ones hold 0.5 or nothing.
        processor.setGuiSize (0.75f);
        const auto before = parameterValues (processor);
        restore (processor, block);
        EXPECT_EQ (parameterValues (processor), before) << name;
        EXPECT_EQ (processor.getGuiSize(), 0.75f) << name;
    }

    VantrelPhaserAudioProcessor processor;
    // Neither a null pointer with a positive size nor a good pointer with a negative size gives
    // any bytes to read, so both calls must return without touching the data.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.getData(), -5);
    EXPECT_EQ (processor.getGuiSize(), 0.666f);
}

// An overstated count does not invalidate a block. The reader has to take the smaller of the count
// and the bytes that follow the header.
TEST (StateBlock, CountBeyondTheDataUsesTheBytesPresent)
{
    VantrelPhaserAudioProcessor source;
    setValues (source, nonDefaultValues());
    auto block = stateOf (source);
    // The largest int is the hardest case: adding the 8 header bytes to it in int arithmetic would
    // overflow, so the limit has to be found without that sum.
    const auto big = juce::ByteOrder::swapIfBigEndian ((juce::uint32) std::numeric_limits<int>::max());
    std::memcpy (static_cast<char*> (block.getData()) + 4, &big, 4);

    // Without the terminating zero, too: the text ends with the data.
    for (auto size : { block.getSize(), block.getSize() - 1 })
    {
        VantrelPhaserAudioProcessor target;
        // In the second round the final zero is left out, so the reader must stop at the given
        // size and may not search for a terminator.
        target.setStateInformation (block.getData(), (int) size);
        EXPECT_EQ (parameterValues (target), parameterValues (source));
    }
}

// Nesting is input the sender controls, and a reader that recursed without a limit would run out
// of stack here. Excessive depth is refused like any unreadable document, while moderate depth is
// accepted.
TEST (StateBlock, DeeplyNestedDocumentIsRefusedWithoutCrashing)
{
    std::string deep;

    // 200000 opening tags with no closing ones, 600000 bytes in all.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";

    const juce::String nested (deep);

    VantrelPhaserAudioProcessor processor;
    setValues (processor, nonDefaultValues());
    const auto before = parameterValues (processor);
    restore (processor, makeBlock ("<vantrelPhaser gui_size=\"0.5\">" + nested));
    processor.loadPresetXml ("<vantrelPhaser>" + nested);
    EXPECT_EQ (parameterValues (processor), before);
    // Still the starting scale: the 0.5 on the refused root must not be picked up.
    EXPECT_EQ (processor.getGuiSize(), 0.666f);

    // Moderate nesting and unknown children are kept and do no harm.
    juce::String moderate;
    for (int i = 0; i < 100; ++i)
        moderate << "<a x=\"1\">";
    for (int i = 0; i < 100; ++i)
        moderate << "</a>";

    // The PARAM follows the nested block directly under the root, so it counts, and depth becomes
    // 9.
    restore (processor, makeBlock (document ("vantrelPhaser", " gui_size=\"0.5\"", moderate + "<PARAM id=\"depth\" value=\"9\"/>")));
    EXPECT_EQ (processor.getGuiSize(), 0.5f);
    EXPECT_EQ (parameterValues (processor).at ("depth"), 9.0f);
    // Unknown elements stay in the stored document and are written back with their attributes and
    // nesting.
    EXPECT_TRUE (blockText (stateOf (processor)).contains ("<a x=\"1\"><a x=\"1\">"));
}

// Every byte that is not part of a well-formed sequence becomes one replacement character, EF BF
// BD. The cut sequence F0 9F 98 therefore gives three of them, not one. The text ends at the first
// zero byte, even when the given size reaches further.
TEST (StateBlock, InvalidUtf8IsMended)
{
    // Some literals are split, as in the one with FF before b, because a hex escape would
    // otherwise swallow the following letter as another digit.
    const std::pair<std::string, std::string> cases[] = {
        { "abc", "abc" },
        { "a\xc3\xa9z", "a\xc3\xa9z" },                     // valid two-byte sequence kept
        { "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80" },         // valid four-byte sequence kept
        { "a\xff" "b", "a\xef\xbf\xbd" "b" },
        { "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd" },         // overlong
        { "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" }, // surrogate
        { "x\xf0\x9f\x98", "x\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" }, // cut at the end
        { "\x80" "a", "\xef\xbf\xbd" "a" },
        { std::string ("ab\0cd", 5), "ab" },
    };

    // The size is passed separately, which is what lets the input with an embedded zero reach the
    // function in full.
    for (const auto& [in, out] : cases)
        EXPECT_EQ (std::string (cvm::makeValidUtf8 (in.data(), in.size()).toRawUTF8()), out);

    // A state whose gui_size is followed by a cut-off sequence at the very end of the data.
    std::string text = "<vantrelPhaser gui_size=\"0.5\"><PARAM id=\"depth\" value=\"7\"/></vantrelPhaser>\xf0";
    juce::MemoryBlock block;
    // Assembled by hand so that F0 is the very last byte, with no zero behind it. F0 announces a
    // four-byte sequence, and a decoder that believed it would read three bytes past the end of
    // the block.
    block.append ("VC2!", 4);
    const auto n = (juce::uint32) text.size();
    block.append (&n, 4);
    block.append (text.data(), text.size());

    VantrelPhaserAudioProcessor processor;
    restore (processor, block);
    // The replacement character left after the closing root tag must not spoil the document in
    // front of it.
    EXPECT_EQ (processor.getGuiSize(), 0.5f);
    EXPECT_EQ (parameterValues (processor).at ("depth"), 7.0f);
}

// The deepest document the reader accepts must fit the stack of a host thread far smaller than
// the usual 8 MB: restore, save and preset load run here on a 512 KB thread.
TEST (StateBlock, DeepestAcceptedDocumentFitsASmallThreadStack)
{
    // With the root and the PARAM, 990 nested elements make 992 levels.
    std::string deep = "<vantrelPhaser gui_size=\"0.5\">";

    for (int i = 0; i < 990; ++i)
        deep += "<a>";

    deep += "<PARAM id=\"depth\" value=\"9\"/>";

    for (int i = 0; i < 990; ++i)
        deep += "</a>";

    deep += "</vantrelPhaser>";

    // AddressSanitizer's instrumented frames are several times larger than the shipped ones.
   #if defined (__SANITIZE_ADDRESS__)
    static constexpr size_t stackSize = 8 * 1024 * 1024;
   #else
    // Spread over 992 levels, 512 KB leaves about 528 bytes for each. A larger stack frame in any
    // function that recurses over the document can therefore break this test.
    static constexpr size_t stackSize = 512 * 1024;
   #endif

    // Runs a given function on a thread with a fixed stack size. stackSize has to be static, since
    // a local class cannot use the automatic variables of the function around it.
    struct SmallStackThread : juce::Thread
    {
        explicit SmallStackThread (std::function<void()> f) : juce::Thread ("small stack", stackSize), work (std::move (f)) {}
        void run() override { work(); }
        std::function<void()> work;
    };

    VantrelPhaserAudioProcessor processor;
    // Filled on the small thread and read by the test only after that thread has ended, so no lock
    // is needed.
    juce::MemoryBlock saved;
    SmallStackThread thread ([&]
    {
        // Each step walks the deep document in another way: reading a block, writing it out,
        // reading it as a preset, and reading back the state just written.
        restore (processor, makeBlock (deep));
        processor.getStateInformation (saved);
        processor.loadPresetXml (deep);
        restore (processor, saved);
    });

    thread.startThread();
    // Waits up to 60 seconds. The checks below share data with the thread, so they may run only
    // once it has finished.
    ASSERT_TRUE (thread.waitForThreadToExit (60000));
    // The PARAM sits inside the nesting, not under the root, so "depth" counts as missing.
    EXPECT_EQ (processor.getGuiSize(), 0.5f);
    EXPECT_EQ (parameterValues (processor).at ("depth"), 50.0f);
    // The nesting was saved too, which proves that the writer went through the deep document and
    // did not drop it.
    EXPECT_TRUE (blockText (saved).contains ("<a><a><a>"));
}
