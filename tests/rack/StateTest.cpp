/*
 * Pins down how the rack saves and restores its state: the bytes it writes, what a round trip
 * brings back, which blocks it takes or refuses, and how single values are applied. Test blocks
 * are made from XML text or byte by byte and handed to setStateInformation, and mostly judged by
 * comparing one Observable with another. The last two tests leave blocks aside and drive
 * applyEntries, applyParamMap and captureAb directly, partly through a processor listener. Each
 * test builds its own fixtures, so the tests do not depend on their order.
 */
#include "RackFixture.h"

#include "core/ParamIds.h"
#include "core/ParamMap.h"
#include "core/StateBlock.h"

#include <random>

namespace
{

using kol::test::RackFixture;

// Goes through the same writer as the product code, so header and length fit the text. Text that
// does not parse gives an empty block, so a case must hold well-formed XML to test what its name
// says.
juce::MemoryBlock blockOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    if (auto xml = juce::parseXML (xmlText))
        kol::state::writeStateBlock (*xml, block);
    return block;
}

// Builds the layout by hand so that header and text can disagree. The length is written as given
// and never checked against the text: "hello world!" with length 12 makes 4 + 4 + 12 + 1 = 21
// bytes, the last one the terminating zero.
juce::MemoryBlock rawBlock (juce::uint32 magic, juce::uint32 length, const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (int (magic));
    out.writeInt (int (length));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Every parameter's plain value, in order. */
std::vector<float> plainValues (KolvariumProcessor& rack)
{
    std::vector<float> values;
    // Parameters that are not ranged have no plain value and are left out, so an index into the
    // result counts ranged parameters only.
    for (auto* p : rack.getParameters())
        if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
            values.push_back (r->convertFrom0to1 (r->getValue()));
    return values;
}

// A copy of the rack's state at one moment, which later changes to the rack do not touch. A new
// field that a restore can change has to be added here and to the comparison, or the "changes
// nothing" checks will not notice it.
struct Observable
{
    std::vector<float> params;
    int presetA, presetB, loudness, led;
    bool active, validA, validB;
    juce::uint32 seed;
    std::map<juce::String, float> slotA, slotB;

    explicit Observable (KolvariumProcessor& r)
        : params (plainValues (r))
        , presetA (r.uiPresetIdA)
        , presetB (r.uiPresetIdB)
        , loudness (r.uiLoudnessTarget)
        , led (r.uiLedStyle)
        , active (r.abActive)
        , validA (r.abSlotAValid)
        , validB (r.abSlotBValid)
        , seed (r.seed)
        , slotA (r.abSlotA)
        , slotB (r.abSlotB)
    {
    }

    // Floats are compared exactly, without tolerance, so even a rounding difference counts as a
    // change. A NaN parameter would make a snapshot unequal even to itself.
    bool operator== (const Observable& o) const
    {
        return params == o.params && presetA == o.presetA && presetB == o.presetB && loudness == o.loudness
            && led == o.led && active == o.active && validA == o.validA && validB == o.validB && seed == o.seed
            && slotA == o.slotA && slotB == o.slotB;
    }
};

TEST (RackState, FreshProcessorSavesTheDocumentedBlock)
{
    RackFixture f;
    juce::MemoryBlock block;
    f.rack->getStateInformation (block);
    // Stops here on a short block: the size minus 9 below would wrap around, and the reads at
    // fixed offsets would leave the block.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The length field counts only the text, not the 8 header bytes or the closing zero, hence 9
    // less than the block.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), juce::uint32 (block.getSize() - 9));
    // The closing zero also ends the string that is read from byte 8 below.
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KolvariumState "));
    EXPECT_FALSE (text.containsChar ('\n'));
    // Matched as one piece of text, so the order of the attributes and the fresh rack's default
    // values are fixed along with their names.
    EXPECT_TRUE (text.contains (
        "<KolvariumState schemaVersion=\"1\" modelRevision=\"1\" seed=\"1592594996\" abActive=\"0\" "
        "uiPresetIdA=\"1\" uiPresetIdB=\"1\" uiLoudnessTarget=\"0\" uiLedStyle=\"0\"><KolvariumParams id=\"APVTS\">"))
        << text.substring (0, 300);
    // Neither slot has been captured on a fresh rack, so neither may leave an element in the text.
    EXPECT_FALSE (text.contains ("AB_A"));
    EXPECT_FALSE (text.contains ("AB_B"));
}

TEST (RackState, RoundTripRestoresEverything)
{
    RackFixture a;
    // Values away from the defaults, so that a parameter the restore skipped would show up as a
    // difference in the second rack.
    a.set (kol::id::inputTrim, -3.3f);
    a.set (kol::id::routingOrder, 42);
    a.set (kol::id::n81HfGain, 7.7f);
    a.set ("limiter.pye4060.gateThreshold", -33.5f);
    // Slot A is captured before the LA-2A gain is moved and slot B after it, so the slots differ
    // in that one value: 0 in A, 12.5 in B. Swapped or shared slots would fail the checks below.
    a.rack->captureAb (a.rack->abSlotA, a.rack->abSlotAValid);
    a.set (kol::id::la2aGain, 12.5f);
    a.rack->captureAb (a.rack->abSlotB, a.rack->abSlotBValid);
    a.rack->abActive = true;
    // Above the largest signed 32-bit value (3735928559 against 2147483647), so the seed must
    // survive being written and read as an unsigned number.
    a.rack->seed = 0xdeadbeefu;
    a.rack->uiPresetIdA = 17;
    a.rack->uiPresetIdB = 119;
    a.rack->uiLoudnessTarget = 3;
    a.rack->uiLedStyle = 1;

    juce::MemoryBlock block;
    a.rack->getStateInformation (block);

    RackFixture b;
    b.rack->setStateInformation (block.getData(), int (block.getSize()));
    EXPECT_TRUE (Observable (*a.rack) == Observable (*b.rack));
    EXPECT_EQ (b.rack->seed, 0xdeadbeefu);
    // Reading a map with square brackets inserts a missing key as zero, so the full comparison
    // comes first, while both slots are still as restored.
    EXPECT_FLOAT_EQ (b.rack->abSlotA[kol::id::la2aGain], 0.0f);
    EXPECT_FLOAT_EQ (b.rack->abSlotB[kol::id::la2aGain], 12.5f);

    // The slots go under the tags saved projects hold.
    const juce::String text (juce::CharPointer_UTF8 (static_cast<const char*> (block.getData()) + 8));
    EXPECT_TRUE (text.contains ("<AB_A ") && text.contains ("<AB_B ")) << text.substring (0, 300);
}

// Gives each block to a fresh rack and compares the snapshots around it. The flags of a row say
// which groups of state may change; a row without setsUiDefaults must leave the whole snapshot as
// it was.
TEST (RackState, RestoreTable)
{
    const juce::String params = "<KolvariumParams><PARAM id=\"input.trim\" value=\"4.5\"/></KolvariumParams>";
    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
        bool changesParams;
        // Also the answer expected from acceptsState, so asking and restoring must agree on every
        // row.
        bool setsUiDefaults;
        // Slot A becomes valid and holds exactly one entry, input trim at 2.
        bool setsSlots;
        bool readsRackRoot; // a schema-1 rack state: "seed" is read (0 when absent)
    };
    const Case cases[] = {
        { "8 bytes", rawBlock (0x21324356u, 0, ""), false, false, false, false },
        { "wrong magic", rawBlock (0x12345678u, 60, "<KolvariumState uiPresetIdA=\"9\"/>"), false, false, false,
            false },
        { "length 0", rawBlock (0x21324356u, 0, "<KolvariumState uiPresetIdA=\"9\"/>"), false, false, false, false },
        { "not xml", rawBlock (0x21324356u, 12, "hello world!"), false, false, false, false },
        { "cut short", rawBlock (0x21324356u, 40, "<KolvariumState uiLedStyle=\"0\"><KolvariumPa"), false, false, false,
            false },
        // A refused block changes nothing at all, the window settings included.
        { "another root", blockOf ("<SomethingElse uiLedStyle=\"0\"/>"), false, false, false, false },
        { "a solo plug-in's state", blockOf ("<KolSoloParams><PARAM id=\"input.trim\" value=\"3\"/></KolSoloParams>"),
            false, false, false, false },
        { "the meter bridge's state", blockOf ("<KolMeterParams/>"), false, false, false, false },
        { "bare parameter tree", blockOf (params), true, true, false, false },
        { "newer schema",
            blockOf ("<KolvariumState schemaVersion=\"2\" uiPresetIdA=\"9\" uiLedStyle=\"0\">" + params
                + "</KolvariumState>"),
            false, false, false, false },
        { "length past the block", rawBlock (0x21324356u, 0x7ffffff0u, "<KolvariumState/>"), false, false, false,
            false },
        // Bytes that are not UTF-8: the parser skips the bytes a lead byte announces unseen, so a
        // sequence cut short at the end of the text would carry it into the memory beyond.
        { "sequence cut short at the end",
            rawBlock (0x21324356u, 40, "<KolvariumState uiPresetIdA=\"9\" note=\"\xe6\x97"), false, false, false,
            false },
        { "sequence cut short", rawBlock (0x21324356u, 43, "<KolvariumState note=\"\xe6\x97\" uiPresetIdA=\"9\"/>"),
            false, false, false, false },
        { "stray continuation", rawBlock (0x21324356u, 42, "<KolvariumState note=\"\x97\" uiPresetIdA=\"9\"/>"), false,
            false, false, false },
        { "byte 0xff", rawBlock (0x21324356u, 42, "<KolvariumState note=\"\xff\" uiPresetIdA=\"9\"/>"), false, false,
            false, false },
        { "two-, three- and four-byte characters",
            blockOf (
                juce::String::fromUTF8 ("<KolvariumState note=\"Gr\xc3\xbc\xc3\x9f \xe6\x97\xa5 \xf0\x9f\x8e\x9b\">"
                                        "<AB_A input.trim=\"2\"/></KolvariumState>")),
            false, true, true, true },
        { "partial AB_A",
            blockOf (
                "<KolvariumState><AB_A input.trim=\"2\" no.such=\"1\" eq.neve1081.hfGainDb=\"nan\"/></KolvariumState>"),
            false, true, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RackFixture f;
        // Set away from the values a restore without these attributes gives (1, 1, 0 and 0), so
        // that falling back to them can be told from leaving them alone.
        f.rack->uiPresetIdA = 5;
        f.rack->uiPresetIdB = 6;
        f.rack->uiLoudnessTarget = 2;
        f.rack->uiLedStyle = 1;
        const Observable before (*f.rack);

        // Every block the rack takes sets the window settings; the VST3 entry point asks first.
        EXPECT_EQ (f.rack->acceptsState (c.block.getData(), int (c.block.getSize())), c.setsUiDefaults);
        EXPECT_TRUE (Observable (*f.rack) == before) << "asking changes nothing";
        f.rack->setStateInformation (c.block.getData(), int (c.block.getSize()));
        const Observable after (*f.rack);

        // Compares two truths, so a row fails both when parameters move unexpectedly and when they
        // stay put although the block names one.
        EXPECT_EQ (after.params != before.params, c.changesParams);
        if (c.changesParams)
        {
            EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), 4.5f);
        }
        if (c.setsUiDefaults)
        {
            EXPECT_EQ (after.presetA, 1);
            EXPECT_EQ (after.presetB, 1);
            EXPECT_EQ (after.loudness, 0);
            EXPECT_EQ (after.led, 0);
        }
        else
        {
            EXPECT_TRUE (after == before);
        }
        EXPECT_EQ (after.validA, c.setsSlots);
        if (c.setsSlots)
        {
            // The size is checked before the lookup, which would add a missing key. In the
            // "partial AB_A" row the unknown ID and the NaN value are dropped, leaving one entry
            // of three.
            EXPECT_EQ (f.rack->abSlotA.size(), 1u);
            EXPECT_FLOAT_EQ (f.rack->abSlotA[kol::id::inputTrim], 2.0f);
        }
        // No row gives a seed, so a schema-1 rack root yields 0. The bare parameter tree resets
        // the window settings but has no such root, so there the seed stays.
        EXPECT_EQ (after.seed, c.readsRackRoot ? 0u : before.seed);
    }
}

TEST (RackState, NonFiniteValuesNeverReachTheParameters)
{
    RackFixture f;
    // A starting value that is neither the default nor anything in the block, so an ignored NaN
    // leaves a visible trace.
    f.set (kol::id::inputTrim, 1.5f);
    const auto block
        = blockOf ("<KolvariumState><KolvariumParams id=\"APVTS\"><PARAM id=\"input.trim\" value=\"nan\"/>"
                   "<PARAM id=\"eq.neve1081.hfGainDb\" value=\"inf\"/><PARAM id=\"comp.la2a.gainDb\" value=\"3\"/>"
                   "</KolvariumParams></KolvariumState>");
    // Bad values are dropped one by one and the block is still taken: the gain of 3 beside them
    // must arrive.
    f.rack->setStateInformation (block.getData(), int (block.getSize()));
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), 1.5f);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::n81HfGain)->load(), 0.0f);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::la2aGain)->load(), 3.0f);

    // The same rule for values that come from a map rather than from XML; the gain must keep the 3
    // it got from the block.
    std::map<juce::String, float> map { { kol::id::inputTrim, std::numeric_limits<float>::quiet_NaN() },
        { kol::id::la2aGain, -std::numeric_limits<float>::infinity() } };
    kol::state::applyParamMap (f.rack->apvts, map, true);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), 1.5f);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::la2aGain)->load(), 3.0f);

    f.rack->applyEntries ({ { "input.trim", std::numeric_limits<float>::infinity() } }, false);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), 1.5f);
}

// Rounds alternate between three kinds by k % 3: a saved state cut short, pure noise, and noise
// behind a valid magic number with a random length.
TEST (RackState, RandomAndTruncatedBlocksChangeNothingAndNeverCrash)
{
    RackFixture f;
    juce::MemoryBlock good;
    f.rack->getStateInformation (good);
    // Moved after the good block was saved, so a truncated copy that was taken by mistake would
    // bring the old trim back and be noticed.
    f.set (kol::id::inputTrim, 2.0f);
    const Observable before (*f.rack);

    // The fixed seed gives the same blocks on every run, so the round number in a failure message
    // is enough to find the block again.
    std::mt19937 random (20261227);
    for (int k = 0; k < 300; ++k)
    {
        juce::MemoryBlock block;
        const int kind = k % 3;
        if (kind == 0)
        {
            // Truncated real state: the XML no longer parses.
            block = good;
            // Sizes run from 9 bytes, header and one more, up to 192 bytes less than the full
            // block. The header still states the full length, which now reaches past the end.
            block.setSize (size_t (9 + int (random() % juce::uint32 (good.getSize() - 200))));
        }
        else
        {
            // From 0 to 4095 bytes, so empty blocks and blocks shorter than a header occur too.
            block.setSize (size_t (random() % 4096));
            for (size_t i = 0; i < block.getSize(); ++i)
                static_cast<char*> (block.getData())[i] = char (random());
            // The magic number gets the block past the first check, so that the random length and
            // the text behind it are put to the test. Both fields need 8 bytes.
            if (kind == 2 && block.getSize() >= 8)
            {
                const juce::uint32 magic = 0x21324356u, length = random();
                std::memcpy (block.getData(), &magic, 4);
                std::memcpy (static_cast<char*> (block.getData()) + 4, &length, 4);
            }
        }
        f.rack->setStateInformation (block.getData(), int (block.getSize()));
        // Stops at the first change, since later rounds would be compared with a rack that is
        // already altered.
        ASSERT_TRUE (Observable (*f.rack) == before)
            << k << ": "
            << juce::String::fromUTF8 (
                   static_cast<const char*> (block.getData()) + 8, std::min (200, int (block.getSize()) - 8));
    }
    f.rack->setStateInformation (nullptr, 0);
    EXPECT_TRUE (Observable (*f.rack) == before);
}

TEST (RackState, ApplyEntriesAndParamMapContracts)
{
    RackFixture f;
    f.set (kol::id::inputTrim, 5.0f);
    f.set (kol::id::la2aGain, 10.0f);

    // Stands in for a host and counts the parameter changes it is told of. It is added after the
    // two values are set, so those are not counted.
    struct Recorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }
        int changes = 0;
    } host;
    f.rack->addListener (&host);

    // An empty list without the reset flag is no work at all: nothing moves and the host hears
    // nothing.
    f.rack->applyEntries ({}, false);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), 5.0f);
    EXPECT_EQ (host.changes, 0);

    // One list with three rules in it: the unknown ID is passed over, 99 is limited to the top of
    // the range at 40, and of the two trims the second one stands.
    f.rack->applyEntries (
        { { "no.such.param", 1.0f }, { "comp.la2a.gainDb", 99.0f }, { "input.trim", -4.0f }, { "input.trim", -2.0f } },
        false);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::la2aGain)->load(), 40.0f); // nearer end
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), -2.0f); // later wins
    EXPECT_GE (host.changes, 2);

    // With the flag set, parameters the list does not name go to their defaults, so an empty list
    // resets the rack.
    f.rack->applyEntries ({}, true);
    const auto defaults = plainValues (*f.rack);
    int i = 0;
    for (auto* p : f.rack->getParameters())
    {
        if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            // The counter moves only for ranged parameters, as plainValues skips the others;
            // otherwise values and parameters would drift apart.
            EXPECT_FLOAT_EQ (defaults[size_t (i++)], r->convertFrom0to1 (r->getDefaultValue())) << r->getParameterID();
        }
    }

    // Capture and apply back changes nothing; a partial map leaves the rest alone.
    f.set (kol::id::n81HfGain, -6.0f);
    std::map<juce::String, float> slot;
    bool valid = false;
    f.rack->captureAb (slot, valid);
    EXPECT_TRUE (valid);
    // Fixes how many values a slot holds, so a change to the parameter set has to be matched here.
    EXPECT_EQ (slot.size(), 267u);
    const auto captured = plainValues (*f.rack);
    kol::state::applyParamMap (f.rack->apvts, slot);
    EXPECT_EQ (plainValues (*f.rack), captured);
    kol::state::applyParamMap (f.rack->apvts, { { kol::id::inputTrim, 1.0f }, { "x.y", 3.0f } });
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(), 1.0f);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::n81HfGain)->load(), -6.0f);

    // The listener is declared after the fixture and so destroyed before it; it must be removed
    // while both exist.
    f.rack->removeListener (&host);
}

// Records every change the host is told of, with its value, because the end state alone would not
// show a detour through the default.
TEST (RackState, ResetAndEntriesSetEachParameterOnceStraightToItsFinalValue)
{
    RackFixture f;
    f.set (kol::id::inputTrim, 5.0f);
    f.set ("routing.compModel", 3.0f);

    struct Recorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.push_back ({ index, value });
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }
        std::vector<std::pair<int, float>> changes;
    } host;
    f.rack->addListener (&host);

    // A preset that names a routing choice: on the way there the choice must never pass
    // through its default, or the chain builder could build a chain of it in between.
    f.rack->applyEntries ({ { "routing.compModel", 5.0f }, { "comp.la2a.gainDb", 12.0f } }, true);
    f.rack->removeListener (&host);

    auto* comp = f.rack->apvts.getParameter ("routing.compModel");
    std::map<int, int> setsPerParameter;
    // Host values are normalized from 0 to 1, so the choice is converted back before it is
    // compared with 5. It starts at 3, and any stop on the way would be recorded and fail.
    for (auto [index, value] : host.changes)
    {
        ++setsPerParameter[index];
        if (index == comp->getParameterIndex())
        {
            EXPECT_FLOAT_EQ (comp->convertFrom0to1 (value), 5.0f);
        }
    }
    // Only parameters that were reported appear in the map, so this forbids a second set but does
    // not ask for one on parameters that had nothing to change.
    for (auto [index, count] : setsPerParameter)
        EXPECT_EQ (count, 1) << f.rack->getParameters()[index]->getName (64);

    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue ("routing.compModel")->load(), 5.0f);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::la2aGain)->load(), 12.0f);
    // The trim was moved to 5 and is not in the list, so the reset must have taken it back.
    auto* trim = f.rack->apvts.getParameter (kol::id::inputTrim);
    EXPECT_FLOAT_EQ (f.rack->apvts.getRawParameterValue (kol::id::inputTrim)->load(),
        trim->convertFrom0to1 (trim->getDefaultValue()));
}

} // namespace
