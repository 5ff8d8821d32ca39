/*
 * Checks how a solo processor's parameters are saved, restored and set from a list of entries.
 * Most tests build a block by hand, with paramXml for the text and containerFor for the binary
 * wrapping, and pass it to setStateInformation or acceptsState. The outcome is then read back as
 * plain values, as all normalised values, or as the saved tree. Blocks that cannot be used must
 * leave the processor as it was, so those tests take a snapshot first and compare afterwards.
 */
#include "solo/KolSoloProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{

// Device indices for the processor's constructor. The parameter IDs used below depend on them:
// index 12 has to publish the comp.la2a rows, index 19 the limiter.dbx160x ones.
constexpr int laTwoA = 12;
constexpr int dbx160 = 19;

// Reads a value in the parameter's own units. An unknown ID gives -12345, which equals none of the
// literal values expected below, so such a check fails instead of dereferencing null.
float plain (KolSoloProcessor& p, const juce::String& id)
{
    auto* param = p.apvts.getParameter (id);
    return param != nullptr ? param->convertFrom0to1 (param->getValue()) : -12345.0f;
}

// Returns void because ASSERT_NE needs it. On an unknown ID only this helper stops; the calling
// test runs on, already marked as failed.
void setPlain (KolSoloProcessor& p, const juce::String& id, float v)
{
    auto* param = p.apvts.getParameter (id);
    ASSERT_NE (param, nullptr) << id;
    param->setValueNotifyingHost (param->convertTo0to1 (v));
}

// Normalised values in the processor's own order, so two lists can be compared index by index only
// between processors of the same device.
std::vector<float> allValues (KolSoloProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}

// The saved tree as the host would get it: every child's ID and value text, in any order.
std::map<juce::String, juce::String> savedTree (KolSoloProcessor& p)
{
    std::map<juce::String, juce::String> children;
    // copyState first writes pending parameter values into the tree, then returns a copy, so the
    // snapshot is current and later changes do not reach it.
    const auto state = p.apvts.copyState();
    for (const auto& child : state)
        children[child.getType().toString() + " " + child.getProperty ("id").toString()]
            = child.getProperty ("value").toString();
    return children;
}

// Wraps text as a saved state: four bytes of magic, four of length, the text, one NUL. A text of
// 100 bytes makes a block of 109. Both numbers are stored little-endian on every machine.
juce::MemoryBlock containerFor (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    const auto utf8 = xmlText.toRawUTF8();
    // Counts bytes, not characters; the two differ as soon as the text is not plain ASCII.
    const auto length = (juce::uint32)std::strlen (utf8);
    const juce::uint32 magic = juce::ByteOrder::swapIfBigEndian ((juce::uint32)0x21324356);
    const juce::uint32 lengthLe = juce::ByteOrder::swapIfBigEndian (length);
    block.append (&magic, 4);
    block.append (&lengthLe, 4);
    block.append (utf8, length);
    // Copies the literal's terminating NUL, which the length field leaves out.
    block.append ("", 1);
    return block;
}

// The value is passed as text so that a test can write "nan" or "1e999". Nothing is escaped, so
// the arguments must already be valid inside XML.
juce::String paramXml (const char* root, const char* id, const char* value)
{
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <") + root + "><PARAM id=\"" + id + "\" value=\""
        + value + "\"/></" + root + ">";
}

TEST (SoloState, RoundTripRestoresEveryValue)
{
    KolSoloProcessor source (laTwoA);
    setPlain (source, "comp.la2a.peakReduction", 63.0f);
    setPlain (source, "comp.la2a.bypass", 1.0f);
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    // The container: magic, length = size - 9, one line of XML, NUL.
    ASSERT_GT (saved.getSize(), 9u);
    // The size check above keeps the header reads in bounds and the unsigned size - 9 from
    // wrapping.
    const auto* bytes = static_cast<const char*> (saved.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32)saved.getSize() - 9);
    EXPECT_EQ (bytes[saved.getSize() - 1], 0);
    const auto text = juce::String::fromUTF8 (bytes + 8, (int)saved.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KolSoloParams"));
    EXPECT_FALSE (text.containsChar ('\n'));

    KolSoloProcessor target (laTwoA);
    target.setStateInformation (saved.getData(), (int)saved.getSize());
    // Exact equality: saving as text and reading back must not shift any value, even slightly.
    EXPECT_EQ (allValues (target), allValues (source));
    EXPECT_FLOAT_EQ (plain (target, "comp.la2a.peakReduction"), 63.0f);
}

TEST (SoloState, RootTagInOtherLetterCaseRestoresAndKeepsTheTreeType)
{
    KolSoloProcessor p (laTwoA);
    const auto block = containerFor (paramXml ("kolsoloPARAMS", "comp.la2a.peakReduction", "40"));
    p.setStateInformation (block.getData(), (int)block.getSize());
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.peakReduction"), 40.0f);
    // The restored root must not replace the tree's own type with its spelling, since a saved text
    // is expected to begin with KolSoloParams.
    EXPECT_EQ (p.apvts.state.getType().toString(), "KolSoloParams");
}

// Every row must leave every parameter as it was.
TEST (SoloState, RejectedBlocksChangeNothing)
{
    const char* id = "comp.la2a.peakReduction";
    auto good = containerFor (paramXml ("KolSoloParams", id, "40"));

    auto badMagic = good;
    static_cast<char*> (badMagic.getData())[0] = 'X';
    auto zeroLength = good;
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
        // -1 stands for the block's real size; other numbers are passed on as they are, -5
        // included.
        int size;
    };
    std::vector<Case> cases = {
        { "eight bytes", good, 8 },
        { "empty", good, 0 },
        { "negative size", good, -5 },
        { "other magic", badMagic, -1 },
        { "zero length", zeroLength, -1 },
        { "not XML", containerFor ("this is not xml <<<"), -1 },
        { "rack state", containerFor (paramXml ("KolvariumState", id, "40")), -1 },
        { "meter state", containerFor (paramXml ("KolMeterParams", id, "40")), -1 },
        { "rack parameter tree", containerFor (paramXml ("KolvariumParams", id, "40")), -1 },
        { "other root", containerFor (paramXml ("KolSoloParamsX", id, "40")), -1 },
        { "NaN", containerFor (paramXml ("KolSoloParams", id, "nan")), -1 },
        { "infinity", containerFor (paramXml ("KolSoloParams", id, "-inf")), -1 },
        { "overflow", containerFor (paramXml ("KolSoloParams", id, "1e999")), -1 },
        { "other device's parameter", containerFor (paramXml ("KolSoloParams", "eq.neve1073.midGainDb", "4")), -1 },
        { "other tag",
            containerFor ("<KolSoloParams><PARAMETER id=\"comp.la2a.peakReduction\" value=\"40\"/></KolSoloParams>"),
            -1 },
    };

    for (auto& c : cases)
    {
        // A new processor for each row, so a change let through by one row cannot affect the next.
        // The 12 set below differs from the 40 in the blocks, so a block wrongly applied shows.
        KolSoloProcessor p (laTwoA);
        setPlain (p, id, 12.0f);
        const auto before = allValues (p);
        // The tree is compared as well, because a foreign child could slip into it without
        // changing any parameter.
        const auto beforeTree = savedTree (p);
        const int size = c.size >= 0 || c.size < -1 ? c.size : (int)c.block.getSize();
        // The empty row passes a null pointer along with the size 0.
        p.setStateInformation (c.size == 0 ? nullptr : c.block.getData(), size);
        EXPECT_EQ (allValues (p), before) << c.what;
        EXPECT_EQ (savedTree (p), beforeTree) << c.what;
    }
}

TEST (SoloState, TheEntryPointsQuestionIsAnsweredAsTheRestoreWouldAnswerIt)
{
    // Asked before the framework's client applies its trailer: a block of this plug-in is taken
    // even when a value in it is not a number (that parameter keeps its value); another
    // plug-in's, or one without a parameter of this device, is not.
    const char* id = "comp.la2a.peakReduction";
    const std::pair<juce::MemoryBlock, bool> cases[] = {
        { containerFor (paramXml ("KolSoloParams", id, "40")), true },
        { containerFor (paramXml ("kolsoloparams", id, "40")), true },
        { containerFor (paramXml ("KolSoloParams", id, "nan")), true },
        { containerFor (paramXml ("KolvariumState", id, "40")), false },
        { containerFor (paramXml ("KolMeterParams", id, "40")), false },
        { containerFor (paramXml ("KolSoloParams", "eq.neve1073.midGainDb", "4")), false },
        { containerFor ("this is not xml <<<"), false },
    };
    for (const auto& [block, taken] : cases)
    {
        KolSoloProcessor p (laTwoA);
        const auto before = savedTree (p);
        // The text starts after the eight header bytes and ends in the container's NUL, so it can
        // be printed as a C string when the check fails.
        EXPECT_EQ (p.acceptsState (block.getData(), int (block.getSize())), taken)
            << juce::String (static_cast<const char*> (block.getData()) + 8);
        EXPECT_EQ (savedTree (p), before) << "asking changes nothing";
    }
}

TEST (SoloState, UnusableChildrenAreDroppedAndTheRestApplies)
{
    KolSoloProcessor p (laTwoA);
    setPlain (p, "comp.la2a.gainDb", 0.0f);
    // One child of each kind: a value that is no number, the same ID twice, where the later 20
    // must win over 10, and an ID this device lacks.
    const juce::String xml = "<KolSoloParams>"
                             "<PARAM id=\"comp.la2a.peakReduction\" value=\"nan\"/>"
                             "<PARAM id=\"comp.la2a.gainDb\" value=\"10\"/>"
                             "<PARAM id=\"comp.la2a.gainDb\" value=\"20\"/>"
                             "<PARAM id=\"routing.eqModel\" value=\"3\"/>"
                             "</KolSoloParams>";
    const auto before = plain (p, "comp.la2a.peakReduction");
    const auto block = containerFor (xml);
    p.setStateInformation (block.getData(), (int)block.getSize());
    EXPECT_EQ (plain (p, "comp.la2a.peakReduction"), before);
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.gainDb"), 20.0f);
    EXPECT_EQ (p.apvts.getParameter ("routing.eqModel"), nullptr);
    // The foreign child must not linger in the tree either, or the next save would carry it along.
    EXPECT_FALSE (p.apvts.copyState().toXmlString().contains ("routing.eqModel"));
}

// A length field that promises more than the block holds means the block was cut: what is
// there is not the state that was saved.
TEST (SoloState, ACutBlockChangesNothing)
{
    KolSoloProcessor p (laTwoA);
    setPlain (p, "comp.la2a.peakReduction", 12.0f);
    auto block = containerFor (paramXml ("KolSoloParams", "comp.la2a.peakReduction", "40"));
    auto huge = block;
    // Close to the top of the 32-bit range; read as a signed int it would be -16 and look shorter
    // than the block.
    const juce::uint32 hugeLength = juce::ByteOrder::swapIfBigEndian ((juce::uint32)0xfffffff0u);
    std::memcpy (static_cast<char*> (huge.getData()) + 4, &hugeLength, 4);

    p.setStateInformation (huge.getData(), (int)huge.getSize());
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.peakReduction"), 12.0f);
    // The header still promises the full length. With 100 bytes of text, 54 of the 109 bytes are
    // handed over.
    p.setStateInformation (block.getData(), (int)block.getSize() / 2);
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.peakReduction"), 12.0f);
}

TEST (SoloState, ValuesOutsideTheRangeAreClamped)
{
    KolSoloProcessor p (laTwoA);
    auto* param = p.apvts.getParameter ("comp.la2a.peakReduction");
    // 1e9 is out of range but finite, so it is clamped to the end, unlike 1e999 above, which is
    // refused.
    const auto block = containerFor (paramXml ("KolSoloParams", "comp.la2a.peakReduction", "1e9"));
    p.setStateInformation (block.getData(), (int)block.getSize());
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.peakReduction"), param->getNormalisableRange().end);
}

TEST (SoloState, Dbx160RestoresTheDbx160xRowsItPublishes)
{
    KolSoloProcessor p (dbx160);
    const auto block = containerFor (paramXml ("KolSoloParams", "limiter.dbx160x.threshold", "-20"));
    p.setStateInformation (block.getData(), (int)block.getSize());
    EXPECT_FLOAT_EQ (plain (p, "limiter.dbx160x.threshold"), -20.0f);
}

TEST (SoloEntries, AppliesOwnParametersInOrderAndSkipsTheRest)
{
    KolSoloProcessor p (laTwoA);
    auto* peak = p.apvts.getParameter ("comp.la2a.peakReduction");
    const auto defaults = allValues (p);

    // Counts parameter notifications, which shows how many entries were applied and not just the
    // final values.
    struct Listener : juce::AudioProcessorListener
    {
        int notified = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++notified; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }
    } listener;
    p.addListener (&listener);

    p.applyEntries ({}, false);
    EXPECT_EQ (allValues (p), defaults);
    EXPECT_EQ (listener.notified, 0);

    // Three entries apply, in order: peak reduction 30, gain 7, peak reduction 55. The two foreign
    // IDs, the null ID and the NaN are skipped without a notification, so the count is 3 and the
    // later peak reduction stands.
    p.applyEntries (
        { { "routing.eqModel", 3.0f }, { "comp.la2a.peakReduction", 30.0f }, { "eq.neve1073.midGainDb", 5.0f },
            { "comp.la2a.gainDb", 7.0f }, { "comp.la2a.peakReduction", 55.0f }, { nullptr, 1.0f },
            { "comp.la2a.gainDb", std::numeric_limits<float>::quiet_NaN() } },
        false);
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.peakReduction"), 55.0f);
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.gainDb"), 7.0f);
    EXPECT_EQ (listener.notified, 3);

    p.applyEntries ({ { "comp.la2a.peakReduction", 1.0e6f } }, false);
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.peakReduction"), peak->getNormalisableRange().end);

    // With true, parameters not in the list go back to their defaults; peak reduction, left at its
    // maximum by the call before, must return too.
    p.applyEntries ({ { "comp.la2a.gainDb", 3.0f } }, true);
    // The defaults, with the gain's slot filled from the processor itself. This comparison
    // therefore covers only the other parameters; the gain is checked separately below.
    auto expected = defaults;
    const auto& params = p.getParameters();
    for (int i = 0; i < params.size(); ++i)
        if (dynamic_cast<juce::RangedAudioParameter*> (params[i])->getParameterID() == "comp.la2a.gainDb")
            expected[(size_t)i] = params[i]->getValue();
    EXPECT_EQ (allValues (p), expected);
    EXPECT_FLOAT_EQ (plain (p, "comp.la2a.gainDb"), 3.0f);
    // The processor holds a bare pointer to the listener, which is destroyed first at the end of
    // the test.
    p.removeListener (&listener);
}

} // namespace
