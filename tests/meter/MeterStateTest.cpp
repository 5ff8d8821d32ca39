// The meter bridge's state: its own blocks round-trip; any other block is untrusted input
// that changes nothing, and values that are not finite numbers never reach a parameter.

#include "core/TreeState.h"
#include "meter/KolMeterProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{

using Values = std::map<juce::String, float>;

// Forges or saves state blocks, hands them to a KolMeterProcessor and compares its plain parameter
// values before and after. The processor under test usually starts from tuned settings, so a value
// that was kept, one that was restored and one that fell back to its default can be told apart.
// The snapshot covers each ranged parameter by its ID, in real units rather than the 0 to 1 form
// the host sees. Blocks are built from a parameter text wrapped in a binary header, and a test can
// spoil one part of that while the rest stays valid.
Values plainValues (KolMeterProcessor& p)
{
    Values v;
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            v[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getValue());
    return v;
}

// Takes a value in real units and normalises it, because setValueNotifyingHost expects 0 to 1. The
// ID must exist: the pointer is used without a check.
void setPlain (KolMeterProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// A processor whose settings all differ from their defaults.
std::unique_ptr<KolMeterProcessor> tunedProcessor()
{
    auto p = std::make_unique<KolMeterProcessor>();
    setPlain (*p, "meter.bridge.vu", 1.0f);
    setPlain (*p, "meter.bridge.squareLeds", 1.0f);
    setPlain (*p, "meter.bridge.srcS", 1.0f);
    setPlain (*p, "meter.bridge.hold", 1.0f);
    // Auto is on by default, so tuning it means switching it off.
    setPlain (*p, "meter.bridge.auto", 0.0f);
    // Three outcomes stay distinct for this parameter: -23 means kept, -20 means restored from a
    // forged block, and -14 is the default.
    setPlain (*p, "meter.bridge.targetLufs", -23.0f);
    setPlain (*p, "meter.bridge.targetTp", -2.0f);
    return p;
}

// A binary XML container around a text, with a length field of our choosing.
juce::MemoryBlock container (const juce::String& text, juce::int64 lengthField = -1, juce::uint32 magic = 0x21324356)
{
    // JUCE writes integers in little-endian order, so the default magic 0x21324356 lands in memory
    // as the characters VC2!.
    juce::MemoryOutputStream out;
    out.writeInt (int (magic));
    const auto bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    // A negative lengthField asks for the true text size. 0xffffffffLL is positive as a 64-bit
    // value, so it passes through and is narrowed to -1 in the block.
    out.writeInt (int (lengthField < 0 ? juce::int64 (size) : lengthField));
    out.write (bytes, size);
    // The closing zero is not counted in the length field, so a block is 4 + 4 + 1 = 9 bytes
    // longer than its text.
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::String paramsXml (const juce::String& root, const juce::String& targetLufs)
{
    // Names only three parameters. The true peak of -3 differs from the tuned -2, which shows
    // whether the rest of a block was applied when the loudness entry is bad.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root
        + "><PARAM id=\"meter.bridge.vu\" value=\"1.0\"/><PARAM id=\"meter.bridge.targetLufs\" value=\"" + targetLufs
        + "\"/><PARAM id=\"meter.bridge.targetTp\" value=\"-3.0\"/></" + root + ">";
}

TEST (MeterState, RoundTripsEveryParameterInTheFrameworkContainer)
{
    auto source = tunedProcessor();
    juce::MemoryBlock block;
    source->getStateInformation (block);

    // Must stop the test on failure, since the size minus 9 is used below as a length and the
    // bytes are read at fixed offsets.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), juce::uint32 (block.getSize() - 9));
    EXPECT_EQ (bytes[block.getSize() - 1], 0);
    const juce::String text = juce::String::fromUTF8 (bytes + 8, int (block.getSize() - 9));
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KolMeterParams");
    EXPECT_EQ (xml->getNumChildElements(), 8);
    for (auto* param : xml->getChildIterator())
    {
        EXPECT_EQ (param->getTagName(), "PARAM");
        EXPECT_TRUE (param->hasAttribute ("id"));
        EXPECT_TRUE (param->hasAttribute ("value"));
    }
    EXPECT_EQ (xml->getChildByAttribute ("id", "meter.bridge.targetLufs")->getDoubleAttribute ("value"), -23.0);

    KolMeterProcessor target;
    // The target starts from its defaults, so matching the tuned source proves that the values
    // travelled in the block.
    target.setStateInformation (block.getData(), int (block.getSize()));
    EXPECT_EQ (plainValues (target), plainValues (*source));
}

TEST (MeterState, BlocksThatAreNotOursChangeNothing)
{
    // Deep enough to exhaust the XML parser's stack if it ever saw it.
    const auto deep = juce::String::repeatedString ("<a>", 200000);

    // The first row gives its size explicitly because the literal contains zeros; it announces
    // five bytes of text and has none. In the row cut at 60, the XML declaration takes 38 bytes
    // and the root tag 16, so the text ends right after the first "<PARAM".
    const std::pair<const char*, juce::MemoryBlock> blocks[] = {
        { "header only", juce::MemoryBlock ("VC2!\x05\0\0\0", 8) },
        { "wrong magic", container (paramsXml ("KolMeterParams", "-20"), -1, 0x21324357) },
        { "zero length", container (paramsXml ("KolMeterParams", "-20"), 0) },
        { "negative length", container (paramsXml ("KolMeterParams", "-20"), 0xffffffffLL) },
        { "length cuts the document", container (paramsXml ("KolMeterParams", "-20"), 60) },
        { "length beyond the block", container (paramsXml ("KolMeterParams", "-20"), 0x7fffffff) },
        { "not XML", container ("this is no state") },
        { "solo plug-in", container (paramsXml ("KolSoloParams", "-20")) },
        { "rack", container (paramsXml ("KolvariumState", "-20")) },
        { "nested past any state", container ("<KolMeterParams>" + deep) },
    };

    for (const auto& [what, block] : blocks)
    {
        // A new processor for each row keeps a block that did get through from affecting the rows
        // after it.
        auto p = tunedProcessor();
        const auto before = plainValues (*p);
        EXPECT_FALSE (p->acceptsState (block.getData(), int (block.getSize()))) << what;
        p->setStateInformation (block.getData(), int (block.getSize()));
        EXPECT_EQ (plainValues (*p), before) << what;
    }

    auto p = tunedProcessor();
    const auto before = plainValues (*p);
    p->setStateInformation (nullptr, 0);
    // A null pointer with a non-zero size must not be read, whatever the size says.
    p->setStateInformation (nullptr, 100);
    EXPECT_EQ (plainValues (*p), before);
}

TEST (MeterState, OurRootInAnyCaseRestoresAndMissingEntriesTakeTheirDefault)
{
    auto p = tunedProcessor();
    const auto block = container (paramsXml ("kolmeterparams", "-20"));
    p->setStateInformation (block.getData(), int (block.getSize()));

    const auto values = plainValues (*p);
    EXPECT_EQ (values.at ("meter.bridge.vu"), 1.0f);
    EXPECT_EQ (values.at ("meter.bridge.targetLufs"), -20.0f);
    EXPECT_FLOAT_EQ (values.at ("meter.bridge.targetTp"), -3.0f);
    // Hold was tuned to 1 and auto to 0. Neither is in the block, so both return to their defaults
    // instead of keeping the tuned values.
    EXPECT_EQ (values.at ("meter.bridge.hold"), 0.0f);
    EXPECT_EQ (values.at ("meter.bridge.auto"), 1.0f);
}

TEST (MeterState, ValuesThatAreNotFiniteNumbersChangeNothing)
{
    // The last text looks like an ordinary number but exceeds the range of a double, so it turns
    // into infinity when parsed.
    for (const char* bad : { "nan", "inf", "-inf", "1e999" })
    {
        auto p = tunedProcessor();
        const auto block = container (paramsXml ("KolMeterParams", bad));
        p->setStateInformation (block.getData(), int (block.getSize()));

        const auto values = plainValues (*p);
        // An unusable entry keeps the current -23, unlike a missing entry, which would give the
        // default -14. The valid entries beside it still apply.
        EXPECT_EQ (values.at ("meter.bridge.targetLufs"), -23.0f) << bad;
        EXPECT_FLOAT_EQ (values.at ("meter.bridge.targetTp"), -3.0f) << bad;
        for (const auto& [id, v] : values)
            EXPECT_TRUE (std::isfinite (v)) << id << " after " << bad;
    }
}

TEST (MeterState, ParametersAddedOrRemovedSinceTheBlockWasWritten)
{
    auto p = tunedProcessor();
    // One ID is unknown to the processor and the others are absent but for hold. The text also has
    // no XML declaration, which must not matter.
    const auto block = container ("<KolMeterParams><PARAM id=\"meter.bridge.retired\" value=\"3\"/>"
                                  "<PARAM id=\"meter.bridge.hold\" value=\"1\"/></KolMeterParams>");
    p->setStateInformation (block.getData(), int (block.getSize()));

    const auto values = plainValues (*p);
    EXPECT_EQ (values.at ("meter.bridge.hold"), 1.0f);
    EXPECT_EQ (values.at ("meter.bridge.vu"), 0.0f);
    EXPECT_EQ (values.at ("meter.bridge.targetLufs"), -14.0f);
    // The unknown ID is dropped without adding a parameter.
    EXPECT_EQ (values.size(), 8u);
}

} // namespace
