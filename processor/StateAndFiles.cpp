#include "PluginProcessor.h"
#include "StateXmlText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <limits>
#include <vector>

namespace
{
/** The root tag of every state, preset and user-preset document. */
constexpr const char* stateType = "vantrelPhaser";

/** The most element openings a document may contain. Our own documents have fifteen; the XML
    reader and the value tree both recurse once per level of nesting, so a document from outside
    must not be able to nest deeper than a host thread's stack can take.
*/
constexpr int maxElementOpenings = 1000;

/** The user's configuration folder. JUCE 7 looks XDG_CONFIG_HOME up only in user-dirs.dirs, so
    the environment variable is honoured here first, as the XDG rules ask (absolute paths only).
*/
juce::File userConfigFolder()
{
    if (const auto* configHome = std::getenv ("XDG_CONFIG_HOME"))
        if (juce::File::isAbsolutePath (juce::String::fromUTF8 (configHome)))
            return juce::File (juce::String::fromUTF8 (configHome));

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File productDataFolder()
{
    return userConfigFolder().getChildFile ("corvane").getChildFile ("vantrelPhaser");
}

bool isContinuation (juce::uint8 byte) { return (byte & 0xc0) == 0x80; }

/** The length of the valid UTF-8 sequence at p (at most end - p bytes), or 0 when there is none. */
size_t validSequenceLength (const juce::uint8* p, const juce::uint8* end)
{
    const auto lead = p[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    juce::uint8 low = 0x80, high = 0xbf; // the allowed range of the second byte

    if (lead >= 0xc2 && lead <= 0xdf)       length = 2;
    else if (lead == 0xe0)                  { length = 3; low = 0xa0; }
    else if (lead == 0xed)                  { length = 3; high = 0x9f; }
    else if (lead >= 0xe1 && lead <= 0xef)  length = 3;
    else if (lead == 0xf0)                  { length = 4; low = 0x90; }
    else if (lead >= 0xf1 && lead <= 0xf3)  length = 4;
    else if (lead == 0xf4)                  { length = 4; high = 0x8f; }
    else                                    return 0;

    if ((size_t) (end - p) < length || p[1] < low || p[1] > high)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (p[i]))
            return 0;

    return length;
}

/** True when the text can go to the XML reader without risk. The reader's nesting depth can never
    exceed the number of '<' that may open an element, so counting those bounds it. A document type
    declaration is refused: its entity definitions expand without limit, and none of our documents
    carries one.
*/
bool isSafeToParse (const juce::String& text)
{
    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '<')
            continue;

        const auto next = *p;

        if (next == '!' && p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("!DOCTYPE"), 8) == 0)
            return false;

        if (next != '/' && next != '!' && next != '?' && ++openings > maxElementOpenings)
            return false;
    }

    return true;
}

/** The tag test of state and preset documents: the state type in any letter case. */
bool hasStateTag (const juce::XmlElement& xml)
{
    return xml.getTagName().equalsIgnoreCase (stateType);
}

/** A decimal text that gives a usable single-precision number, read the way the parameter tree reads it. */
bool isFiniteFloat (double value)
{
    return std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}

/** The value tree that replaces the parameter state for an accepted document. The tree keeps the
    document's order and contents, but every parameter ends up with a finite value: an element that
    names a parameter and has no finite "value" gets the parameter's default, and a parameter that
    no element names gets a new element with its default at the end, so it is reset rather than
    left where it was.
*/
juce::ValueTree makeRestorableTree (const juce::XmlElement& xml, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    auto tree = juce::ValueTree::fromXml (xml);

    if (! tree.isValid())
        tree = juce::ValueTree (xml.getTagName());

    std::vector<juce::RangedAudioParameter*> missing;

    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        const auto defaultValue = ranged->convertFrom0to1 (ranged->getDefaultValue());
        bool named = false;

        for (auto child : tree)
        {
            if (child.getProperty (idProperty).toString() != ranged->paramID)
                continue;

            named = true;
            const auto* value = child.getPropertyPointer (valueProperty);

            if (value == nullptr || ! isFiniteFloat ((double) *value))
                child.setProperty (valueProperty, defaultValue, nullptr);
        }

        if (! named)
            missing.push_back (ranged);
    }

    // Missing parameters are added in ascending identifier order, as the parameter tree itself does.
    std::sort (missing.begin(), missing.end(), [] (auto* a, auto* b) { return a->paramID.compare (b->paramID) < 0; });

    for (auto* ranged : missing)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty (idProperty, ranged->paramID, nullptr);
        child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->getDefaultValue()), nullptr);
        tree.appendChild (child, nullptr);
    }

    return tree;
}

/** The framework's file order: character by character, two differing characters compared by their
    upper-case forms. Names that differ only in letter case keep a fixed order among themselves.
*/
bool comesBefore (const juce::String& a, const juce::String& b)
{
    auto p = a.getCharPointer(), q = b.getCharPointer();

    for (;;)
    {
        const auto c1 = p.getAndAdvance(), c2 = q.getAndAdvance();

        if (c1 != c2)
        {
            const auto u1 = juce::CharacterFunctions::toUpperCase (c1);
            const auto u2 = juce::CharacterFunctions::toUpperCase (c2);

            if (u1 != u2)
                return u1 < u2;
        }

        if (c1 == 0)
            break;
    }

    return a.compare (b) < 0;
}
} // namespace

juce::String cvm::makeValidUtf8 (const char* bytes, size_t numBytes)
{
    if (bytes == nullptr)
        return {};

    const auto* p = reinterpret_cast<const juce::uint8*> (bytes);
    const auto* end = p + numBytes;

    for (const auto* zero = p; zero < end; ++zero)
        if (*zero == 0)
            end = zero;

    std::string text;
    text.reserve ((size_t) (end - p));

    while (p < end)
    {
        if (const auto length = validSequenceLength (p, end))
        {
            text.append (reinterpret_cast<const char*> (p), length);
            p += length;
        }
        else
        {
            text.append ("\xef\xbf\xbd"); // U+FFFD
            ++p;
        }
    }

    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

std::unique_ptr<juce::XmlElement> cvm::parseStateXml (const juce::String& text)
{
    const auto* raw = text.toRawUTF8();
    const auto valid = makeValidUtf8 (raw, std::strlen (raw));

    if (! isSafeToParse (valid))
        return nullptr;

    return juce::XmlDocument::parse (valid);
}

juce::File VantrelPhaserAudioProcessor::getProductDataFolder() { return productDataFolder(); }

juce::File VantrelPhaserAudioProcessor::getUiDefaultFile() { return productDataFolder().getChildFile (".uidefault"); }

void VantrelPhaserAudioProcessor::writeUiDefault (float scale)
{
    // Plain float text (0.5, 0.666, 1), 8-bit, no BOM, no line end; written through a temporary file.
    getUiDefaultFile().replaceWithText (juce::String (scale), false, false, nullptr);
}

juce::File cvm::Legacy::AudioProcessorBase::getUserPresetFolder()
{
    auto folder = productDataFolder().getChildFile ("User presets");

    if (! folder.exists())
        folder.createDirectory();

    return folder;
}

void cvm::Legacy::AudioProcessorBase::refreshUserPresetList()
{
    userPresetNames.clear();
    userPresetFiles.clear();

    auto files = getUserPresetFolder().findChildFiles (juce::File::findFiles, false, "*.xml");

    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return comesBefore (a.getFullPathName(), b.getFullPathName());
    });

    for (const auto& file : files)
    {
        userPresetNames.push_back (file.getFileNameWithoutExtension());
        userPresetFiles.push_back (file);
    }
}

void VantrelPhaserAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = apvts.copyState().createXml();

    if (xml == nullptr)
        return;

    xml->setAttribute ("gui_size", (double) getGuiSize());
    copyXmlToBinary (*xml, destData);
}

void VantrelPhaserAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The framework's binary XML block: "VC2!", a 32-bit count, the text. This is what
    // getXmlFromBinary reads, with the text checked before it reaches the XML reader.
    if (data == nullptr || sizeInBytes <= 8)
        return;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != juce::ByteOrder::littleEndianInt ("VC2!"))
        return;

    const auto count = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (count <= 0)
        return;

    const auto text = cvm::makeValidUtf8 (bytes + 8, (size_t) std::min (sizeInBytes - 8, count));
    const auto xml = cvm::parseStateXml (text);

    if (xml == nullptr)
        return;

    // The editor scale is taken before the tag test; absent, zero or unusable gives 1.0.
    auto scale = xml->getDoubleAttribute ("gui_size", 0.0);

    if (scale == 0.0 || ! isFiniteFloat (scale))
        scale = 1.0;

    setGuiSize ((float) scale);

    if (hasStateTag (*xml))
        apvts.replaceState (makeRestorableTree (*xml, getParameters()));
}

void VantrelPhaserAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    const auto xml = cvm::parseStateXml (xmlText);

    if (xml != nullptr && hasStateTag (*xml))
        apvts.replaceState (makeRestorableTree (*xml, getParameters()));
}

bool VantrelPhaserAudioProcessor::savePresetFile (const juce::File& file)
{
    auto xml = apvts.copyState().createXml();

    if (xml == nullptr)
        return false;

    juce::XmlElement::TextFormat format;
    format.dtd = "<!-- Handle with care!  Editing this file will crash your VST host unless you know what you're doing! -->";
    format.customHeader = {};
    format.customEncoding = "UTF-8";
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";

    return xml->writeTo (file, format);
}
