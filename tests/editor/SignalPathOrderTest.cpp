// The processing order that the strip, the overlay and the chain builder share, and the stage
// tables of the strip: on/off parameters per model and the fixed stages' lists.

#include "core/ParamIds.h"
#include "editor/RoutingOverlay.h"
#include "editor/SignalPath.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using kol::ui::PathOrder;
using namespace kol::routing;

const PathOrder identity { preamp, equaliser, compressor, tape, exciter };
const PathOrder swapped { preamp, compressor, equaliser, tape, exciter };

/** Stores a raw value as it stands, past the parameter's range (which a host cannot send). */
void storeRaw (kol::test::PanelTree& tree, const juce::String& id, float raw)
{
    // Storing into the raw value skips the range limits and tells no listener. That suffices here
    // because resolvedOrder reads the values when it is called.
    auto* value = tree.state().getRawParameterValue (id);
    ASSERT_NE (value, nullptr) << id;
    value->store (raw);
}

TEST (SignalPathOrder, ResolvedOrderDecodesTheRankAndFallsBack)
{
    kol::test::PanelTree tree ({ "routing." });
    struct Case
    {
        float order;
        bool swap;
        PathOrder expected;
    };
    // The order is rounded first and then falls into one of three ranges: 0 to 119 is a rank, a
    // negative value leaves it to the swap, and above 119 or NaN gives the default with the swap
    // ignored. So 119.4 becomes 119 and is the reversed order, while 119.5 becomes 120 and falls
    // back.
    const Case cases[] = {
        { 0.0f, false, identity },
        { 0.0f, true, identity },
        { 1.0f, false, { preamp, equaliser, compressor, exciter, tape } },
        { 30.0f, false, { equaliser, compressor, preamp, tape, exciter } },
        { 96.0f, false, { exciter, preamp, equaliser, compressor, tape } },
        { 119.0f, false, { exciter, tape, compressor, equaliser, preamp } },
        { 119.4f, true, { exciter, tape, compressor, equaliser, preamp } },
        { -1.0f, true, swapped },
        { -1.0f, false, identity },
        { -0.5f, true, swapped }, // halves round away from zero
        { -0.4f, true, identity }, // rounds to 0, a rank
        { 119.5f, false, identity },
        { 130.0f, true, identity },
        { std::nanf (""), true, identity },
    };
    for (const auto& c : cases)
    {
        storeRaw (tree, kol::id::routingOrder, c.order);
        storeRaw (tree, kol::id::routingEqCompSwap, c.swap ? 1.0f : 0.0f);
        EXPECT_EQ (kol::ui::resolvedOrder (tree.state()), c.expected) << c.order << " swap " << c.swap;
    }
}

TEST (SignalPathOrder, ResolvedOrderOfATreeWithoutRoutingIsTheDefault)
{
    // Neither routing parameter exists in this tree, so the lookup has nothing to read and must
    // cope without them.
    kol::test::PanelTree tree ({ "input." });
    EXPECT_EQ (kol::ui::resolvedOrder (tree.state()), identity);
}

TEST (SignalPathOrder, EveryRankRoundTripsThroughTheOverlay)
{
    kol::test::PanelTree tree ({ "routing." });
    kol::ui::RoutingOverlay overlay (tree.state(), {});
    overlay.setSize (1250, 1176);
    // Five slots have 5! = 120 orders, so the loop covers each valid rank. The first check ties
    // the overlay to the shared decoder; the second shows that orderRank inverts it, so a shown
    // order leads back to the rank it came from.
    for (int rank = 0; rank < 120; ++rank)
    {
        tree.setPlain (kol::id::routingOrder, float (rank));
        EXPECT_EQ (overlay.order, kol::ui::resolvedOrder (tree.state())) << rank;
        EXPECT_EQ (kol::ui::orderRank (overlay.order), rank);
    }
}

TEST (SignalPathOrder, MovingASlotKeepsTheOthersInOrder)
{
    // The index is the slot's final place, counted after it has been taken out: without preamp the
    // rest is equaliser, compressor, tape, exciter, and inserting at 2 puts preamp between
    // compressor and tape.
    EXPECT_EQ (
        kol::ui::movedInOrder (identity, preamp, 2), PathOrder ({ equaliser, compressor, preamp, tape, exciter }));
    EXPECT_EQ (
        kol::ui::movedInOrder (identity, exciter, 0), PathOrder ({ exciter, preamp, equaliser, compressor, tape }));
    EXPECT_EQ (kol::ui::movedInOrder (identity, tape, 3), identity);
    // An index past the end is cut to the last place, so 9 acts as 4.
    EXPECT_EQ (
        kol::ui::movedInOrder (identity, equaliser, 9), PathOrder ({ preamp, compressor, tape, exciter, equaliser }));
}

TEST (SignalPathOrder, SlotBypassParamNamesEachModelsSwitch)
{
    kol::test::PanelTree tree ({});
    struct Case
    {
        ChainSlot slot;
        std::vector<const char*> byModel; // "" where the model has none
    };
    // The position in each list is the model number. A model labelled Empty keeps its place with
    // an empty id, so the later models do not shift: preamp model 3 still finds
    // preamp.ssl9kj.bypass.
    const Case cases[] = {
        { preamp, { "preamp.neve1073.bypass", "preamp.api312.bypass", "", "preamp.ssl9kj.bypass" } },
        { equaliser,
            { "eq.pultec.bypass", "eq.api550a.bypass", "eq.neve1073.bypass", "eq.arange.bypass", "eq.ssl9kj.bypass",
                "eq.neve1081.bypass", "", "eq.studer017.bypass" } },
        { compressor,
            { "comp.sslg.bypass", "comp.neve2254.bypass", "", "comp.neve33609.bypass", "comp.fairchild670.bypass",
                "comp.la2a.bypass", "comp.urei1176.bypass", "comp.ssl9kj.bypass" } },
        { tape, { "tape.a80.bypass", "", "tape.atr102.bypass" } },
        { exciter, { "exciter.aphex204.bypass", "" } },
    };
    for (const auto& c : cases)
    {
        const int count = int (c.byModel.size());
        // Holds the table to the same length as the strip's labels, so a model added to one list
        // alone fails here.
        EXPECT_EQ (kol::ui::slotModelLabels (c.slot).size(), count) << c.slot;
        for (int m = 0; m < count; ++m)
        {
            const juce::String expected (c.byModel[size_t (m)]);
            EXPECT_EQ (kol::ui::slotBypassParam (c.slot, m), expected) << c.slot << " model " << m;
            if (expected.isNotEmpty())
                tree.toggle (expected);
        }
        // One before the first and one past the last model give no id. The same goes for slots: 5
        // is one past exciter.
        EXPECT_EQ (kol::ui::slotBypassParam (c.slot, -1), "");
        EXPECT_EQ (kol::ui::slotBypassParam (c.slot, count), "");
    }
    EXPECT_EQ (kol::ui::slotBypassParam (ChainSlot (5), 0), "");
    EXPECT_EQ (kol::ui::slotBypassParam (ChainSlot (-1), 0), "");
}

TEST (SignalPathOrder, StageListsAreTheStripsOwn)
{
    EXPECT_EQ (
        kol::ui::slotModelLabels (preamp), juce::StringArray ({ "Neve 1073", "API 312", "Empty", "SSL 9000 J" }));
    EXPECT_EQ (kol::ui::slotModelLabels (compressor),
        juce::StringArray ({ "SSL 4000 G Bus", "Neve 2254", "Empty", "Neve 33609", "Fairchild 670", "Teletronix LA-2A",
            "UREI 1176LN", "SSL 9000 J" }));
    EXPECT_EQ (kol::ui::slotModelLabels (exciter), juce::StringArray ({ "Aphex 204-inspired", "Empty" }));

    kol::test::PanelTree tree ({});
    EXPECT_EQ (kol::ui::fixedStageLabels (kol::ChainStage::filter),
        juce::StringArray ({ "EMPTY", "SSL 9000 J", "NEVE 1073", "NEVE 1081", "PULTEC HLF-3C", "UREI 565" }));
    EXPECT_EQ (kol::ui::fixedStageLabels (kol::ChainStage::limiter),
        juce::StringArray ({ "EMPTY", "NEVE 2264A", "ALTEC 436C", "DBX 160", "DBX 160X", "PYE 4060" }));
    // Labels and ids run in parallel by model number. Unlike the movable slots, entry 0, EMPTY,
    // has a switch of its own here.
    const auto filterIds = kol::ui::fixedStageBypassParams (kol::ChainStage::filter);
    const auto limiterIds = kol::ui::fixedStageBypassParams (kol::ChainStage::limiter);
    EXPECT_EQ (filterIds,
        juce::StringArray ({ "filter.clean.bypass", "filter.ssl9kj.bypass", "filter.neve1073.bypass",
            "filter.neve1081.bypass", "filter.hlf3c.bypass", "filter.urei565.bypass" }));
    EXPECT_EQ (limiterIds,
        juce::StringArray ({ "limiter.modern.bypass", "limiter.neve2264.bypass", "limiter.altec436c.bypass",
            "limiter.dbx160.bypass", "limiter.dbx160x.bypass", "limiter.pye4060.bypass" }));
    for (const auto& id : filterIds)
        tree.toggle (id);
    for (const auto& id : limiterIds)
        tree.toggle (id);
}

TEST (SignalPathOrder, SecondRightClickCountsAcrossTheCountersWrap)
{
    struct Case
    {
        const char* name;
        std::vector<juce::uint32> times;
        std::vector<bool> opensMenu;
    };
    // The gap must be under 800 ms. The counter is 32 bits wide and wraps: 0xfffffe00 is 512
    // before the wrap, so up to 0x100 it is 512 + 256 = 768 ms, although the later time is the
    // smaller number.
    const Case cases[] = {
        { "500 ms apart", { 100000, 100500 }, { false, true } },
        { "900 ms apart", { 100000, 100900 }, { false, false } },
        { "799 and 800 ms", { 100000, 100799, 200000, 200800 }, { false, true, false, false } },
        { "third starts over", { 100000, 100300, 100600 }, { false, true, false } },
        { "wrapped, 768 ms", { 0xfffffe00u, 0x00000100u }, { false, true } },
        { "wrapped, 1024 ms", { 0xfffffe00u, 0x00000200u }, { false, false } },
    };
    for (const auto& c : cases)
    {
        // Carries the state between the clicks of one case: the function takes it by reference and
        // updates it, and the third click of a quick series starts over because the second has
        // used up the first.
        juce::uint32 last = 0;
        for (size_t i = 0; i < c.times.size(); ++i)
            EXPECT_EQ (kol::ui::isSecondRightClick (last, c.times[i]), c.opensMenu[i]) << c.name << " click " << i;
    }
}

} // namespace
