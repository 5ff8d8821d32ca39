// The signal-path strip on its own: geometry, what the nodes show and switch, the double right
// click and the node menus, and how it follows the parameters on the window's tick.

#include "editor/SignalPathStrip.h"
#include "core/ParamIds.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace kol::routing;

/** One item of a menu as the node built it. */
struct MenuRow
{
    int id;
    juce::String text;
    bool ticked, separator;

    bool operator== (const MenuRow& o) const
    {
        return id == o.id && text == o.text && ticked == o.ticked && separator == o.separator;
    }
};

// GoogleTest uses this to print rows when a comparison fails; without it the message would show
// raw bytes.
std::ostream& operator<< (std::ostream& out, const MenuRow& row)
{
    return out << "{" << row.id << " \"" << row.text << "\"" << (row.ticked ? " ticked" : "")
               << (row.separator ? " separator" : "") << "}";
}

std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    // next() must be called before the first getItem(). The iterator stays on the top level and
    // does not enter submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        rows.push_back ({ item.itemID, item.text, item.isTicked, item.isSeparator });
    }
    return rows;
}

/** A strip 1162 wide on the whole registry, whose callbacks and menus are recorded. */
struct Strip
{
    Strip()
    {
        strip.setBounds (0, 0, 1162, 60);
        // No menu appears on screen: each request is kept, and a test answers it later by calling
        // results[i] with an item id. The three lists grow together, so one index fits them all.
        strip.setMenuShower (
            [this] (juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> chosen)
            {
                targets.push_back (options.getTargetComponent());
                menus.push_back (std::move (menu));
                results.push_back (std::move (chosen));
            });
    }

    // Nodes are indexed by slot, not by the column they currently stand in.
    kol::ui::SignalPathNode& node (ChainSlot slot) { return *strip.nodes[size_t (slot)]; }

    kol::test::PanelTree tree { {} };
    int routings = 0;
    std::vector<int> jumps, fixedJumps;
    std::vector<juce::PopupMenu> menus;
    std::vector<std::function<void (int)>> results;
    std::vector<juce::Component*> targets;
    // Declared last so that it is built after and destroyed before the tree it reads and the lists
    // its callbacks write to.
    kol::ui::SignalPathStrip strip { tree.state(), [this] { ++routings; },
        [this] (ChainSlot slot) { jumps.push_back (int (slot)); },
        [this] (int which) { fixedJumps.push_back (which); } };
};

juce::Point<float> centreOf (const juce::Component& c)
{
    // The point is in the parent's coordinates, so it suits a Mouse that acts on the strip, not
    // one that acts on the node.
    return c.getBounds().getCentre().toFloat();
}

TEST (SignalPathStrip, ColumnsFollowTheWidthWithAFloorOf68)
{
    struct Case
    {
        int width, pitch;
    };
    // 1162: the strip at the window's opening size; 912: at its narrowest; 800: below the floor.
    for (const auto c : { Case { 1162, 105 }, Case { 912, 77 }, Case { 800, 68 } })
    {
        Strip s;
        s.tree.setPlain (kol::id::routingOrder, 30.0f); // equaliser, compressor, preamp, tape, exciter
        // The resize below lays the nodes out in the order taken over here; a parameter change
        // alone does not reach the strip.
        s.strip.sync();
        s.strip.setSize (c.width, 60);
        EXPECT_EQ (s.strip.routingButton.getBounds(), juce::Rectangle<int> (c.width - 98, 17, 84, 26));
        EXPECT_EQ (s.strip.columnPitch(), c.pitch) << c.width;

        // Each node is 12 narrower than the pitch, which forms the gap. Column 1 is FILTER, 2 to 6
        // hold the movable slots in their order and 7 is LIMITER; at pitch 105 column 2 starts at
        // 104 + 210 = 314 and is 93 wide.
        const auto column = [&] (int k) { return juce::Rectangle<int> (104 + k * c.pitch, 2, c.pitch - 12, 54); };
        EXPECT_EQ (s.strip.filterNode->getBounds(), column (1)) << c.width;
        EXPECT_EQ (s.node (equaliser).getBounds(), column (2));
        EXPECT_EQ (s.node (compressor).getBounds(), column (3));
        EXPECT_EQ (s.node (preamp).getBounds(), column (4));
        EXPECT_EQ (s.node (tape).getBounds(), column (5));
        EXPECT_EQ (s.node (exciter).getBounds(), column (6));
        EXPECT_EQ (s.strip.limiterNode->getBounds(), column (7));
        EXPECT_EQ (s.strip.columnX (8), 104 + 8 * c.pitch);
    }
    Strip s;
    EXPECT_EQ (s.node (preamp).getBounds(), juce::Rectangle<int> (314, 2, 93, 54));
}

TEST (SignalPathStrip, NodesShowTheirModelAndALeftClickSwitchesIt)
{
    struct Case
    {
        const char* modelParam;
        float model;
        std::function<juce::Component&(Strip&)> node;
        const char* label; // as stored
        const char* bypassParam; // "" for none
    };
    // The model number indexes the stage's list. Empty in a movable slot has no switch, while
    // EMPTY in a fixed stage has one, so both kinds are covered.
    const Case cases[] = {
        { "routing.preampModel", 2.0f, [] (Strip& s) -> juce::Component& { return s.node (preamp); }, "Empty", "" },
        { "routing.compModel", 5.0f, [] (Strip& s) -> juce::Component& { return s.node (compressor); },
            "Teletronix LA-2A", "comp.la2a.bypass" },
        { "routing.eqModel", 7.0f, [] (Strip& s) -> juce::Component& { return s.node (equaliser); }, "Studer Input EQ",
            "eq.studer017.bypass" },
        { "routing.tapeModel", 2.0f, [] (Strip& s) -> juce::Component& { return s.node (tape); }, "Ampex ATR-102",
            "tape.atr102.bypass" },
        { "routing.filterModel", 0.0f, [] (Strip& s) -> juce::Component& { return *s.strip.filterNode; }, "EMPTY",
            "filter.clean.bypass" },
        { "routing.limiterModel", 0.0f, [] (Strip& s) -> juce::Component& { return *s.strip.limiterNode; }, "EMPTY",
            "limiter.modern.bypass" },
        { "routing.limiterModel", 4.0f, [] (Strip& s) -> juce::Component& { return *s.strip.limiterNode; }, "DBX 160X",
            "limiter.dbx160x.bypass" },
    };
    for (const auto& c : cases)
    {
        Strip s;
        s.tree.setPlain (c.modelParam, c.model);
        s.strip.sync();
        auto& node = c.node (s);
        const auto ledAt = node.getBounds().toFloat().getCentre().withY (float (node.getY()) + 4.0f);
        const juce::String bypassParam (c.bypassParam);

        // Created after the model was set, so that write is not counted.
        kol::test::GestureCounter gestures (s.tree.processor());
        {
            kol::test::Mouse mouse (s.strip);
            const auto before = kol::test::snapshot (s.strip);
            // A lit LED means the model is active; a model without a switch keeps its LED dark.
            EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (before, ledAt),
                bypassParam.isEmpty() ? juce::Colour (0xff443a22u) : juce::Colour (0xffe8a33du), 40))
                << c.label;
            mouse.click (centreOf (node));
        }
        s.strip.sync();

        if (auto* movable = dynamic_cast<kol::ui::SignalPathNode*> (&node))
        {
            EXPECT_EQ (movable->label, c.label);
            EXPECT_EQ (movable->hasBypass, bypassParam.isNotEmpty());
            // The switch was off before the click, so a node that has one is now bypassed; a node
            // without one stays not bypassed.
            EXPECT_EQ (movable->bypassed, bypassParam.isNotEmpty());
            EXPECT_FALSE (movable->pressed);
        }
        else
        {
            // A cast to a reference throws when the type does not match, so a wrong node cannot
            // slip through.
            auto& fixed = dynamic_cast<kol::ui::FixedPathNode&> (node);
            EXPECT_EQ (fixed.label, c.label);
            EXPECT_EQ (fixed.bypassParamId, bypassParam);
            EXPECT_TRUE (fixed.bypassed);
        }

        if (bypassParam.isEmpty())
        {
            EXPECT_EQ (gestures.total(), kol::test::GestureCounts {}) << c.label;
            continue;
        }
        EXPECT_EQ (gestures.of (bypassParam), (kol::test::GestureCounts { 0, 0, 1 })) << "no gesture, one write";
        EXPECT_EQ (s.tree.plain (bypassParam), 1.0f) << c.label;
        EXPECT_TRUE (kol::test::colourNear (
            kol::test::pixelAt (kol::test::snapshot (s.strip), ledAt), juce::Colour (0xff443a22u), 40))
            << c.label << ": the LED goes dark";
    }
}

TEST (SignalPathStrip, TooltipsNameStageModelAndGestures)
{
    Strip s;
    s.tree.setPlain ("routing.compModel", 6.0f);
    s.tree.setPlain ("routing.limiterModel", 1.0f);
    s.strip.sync();
    // The comparison is exact, double spaces included. Model 6 is the seventh compressor label and
    // limiter model 1 the second of its list.
    EXPECT_EQ (s.node (compressor).getTooltip(),
        "COMPRESSOR  -  UREI 1176LN  |  Klick = Bypass, 1x Rechtsklick = Sprung, 2x Rechtsklick = Modellwahl");
    EXPECT_EQ (
        s.strip.limiterNode->getTooltip(), "LIMITER NEVE 2264A  |  Klick = Bypass, Rechtsklick = Sprung zum Geraet");
    EXPECT_EQ (s.strip.filterNode->getTooltip(), "FILTER EMPTY  |  Klick = Bypass, Rechtsklick = Sprung zum Geraet");
}

TEST (SignalPathStrip, ModelsOutsideTheListAreClamped)
{
    Strip s;
    auto* raw = s.tree.state().getRawParameterValue ("routing.preampModel");
    // Stored past the parameter's range. The label is clamped to the last model, index 3, but the
    // switch is looked up with 9 itself and finds none.
    raw->store (9.0f);
    s.strip.sync();
    EXPECT_EQ (s.node (preamp).label, "SSL 9000 J");
    EXPECT_FALSE (s.node (preamp).hasBypass) << "no module is built for model 9";
    raw->store (-3.0f);
    s.strip.sync();
    EXPECT_EQ (s.node (preamp).label, "Neve 1073");
    // A fixed stage clamps the switch along with the label: 12 becomes 5, the last entry of both
    // lists.
    s.tree.state().getRawParameterValue ("routing.filterModel")->store (12.0f);
    s.strip.sync();
    EXPECT_EQ (s.strip.filterNode->label, "UREI 565");
    EXPECT_EQ (s.strip.filterNode->bypassParamId, "filter.urei565.bypass");
}

TEST (SignalPathStrip, RightClickJumpsAndASecondOneSoonAfterOpensTheMenu)
{
    Strip s;
    kol::test::Mouse mouse (s.strip);
    mouse.rightClick (centreOf (s.node (tape)));
    EXPECT_EQ (s.jumps, std::vector<int> { tape });
    EXPECT_TRUE (s.menus.empty());
    mouse.rightClick (centreOf (s.node (tape)));
    EXPECT_EQ (s.jumps.size(), 1u) << "the second right click opens the menu instead of jumping";
    ASSERT_EQ (s.menus.size(), 1u);
    EXPECT_EQ (s.targets.back(), &s.node (tape));
    mouse.rightClick (centreOf (s.node (tape)));
    EXPECT_EQ (s.jumps.size(), 2u) << "a third starts over";

    // Right with the left button also down counts as a right click.
    const float exciterOff = s.tree.plain ("exciter.aphex204.bypass");
    // Both buttons are held, so a test for the left button alone would have switched the exciter.
    mouse.press (centreOf (s.node (exciter)),
        juce::ModifierKeys::Flags (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier));
    mouse.release();
    EXPECT_EQ (s.jumps.back(), int (exciter));
    EXPECT_EQ (s.tree.plain ("exciter.aphex204.bypass"), exciterOff) << "no switching";

    mouse.rightClick (centreOf (*s.strip.limiterNode));
    EXPECT_EQ (s.fixedJumps, std::vector<int> { 1 });
    mouse.rightClick (centreOf (*s.strip.limiterNode));
    EXPECT_EQ (s.fixedJumps.size(), 1u);
    EXPECT_EQ (s.menus.size(), 2u);
    // Each node keeps its own time of the last right click: the first one on FILTER jumps although
    // it closely follows two on LIMITER.
    mouse.rightClick (centreOf (*s.strip.filterNode));
    EXPECT_EQ (s.fixedJumps, (std::vector<int> { 1, 0 }));

    // 900 ms apart: two jumps.
    s.node (preamp).handleRightClick (5000);
    // The time is passed in, so the gap does not depend on how fast the test runs; 900 ms is past
    // the 800 ms limit.
    s.node (preamp).handleRightClick (5900);
    EXPECT_EQ (std::count (s.jumps.begin(), s.jumps.end(), int (preamp)), 2);
}

TEST (SignalPathStrip, MovableNodeMenuWritesTheModelAndJumps)
{
    Strip s;
    s.tree.setPlain ("routing.eqModel", 3.0f);
    s.strip.sync();
    s.node (equaliser).showModelMenu();
    ASSERT_EQ (s.menus.size(), 1u);
    // Item ids are the model number plus 1, because 0 is what a dismissed menu returns. Model 3 is
    // therefore ticked at id 4.
    const std::vector<MenuRow> expected { { 1, "Pultec EQP-1A", false, false }, { 2, "API 550A", false, false },
        { 3, "Neve 1073", false, false }, { 4, "Trident A-Range", true, false }, { 5, "SSL 9000 J", false, false },
        { 6, "Neve 1081", false, false }, { 7, "Empty", false, false }, { 8, "Studer Input EQ", false, false } };
    EXPECT_EQ (rowsOf (s.menus[0]), expected);

    kol::test::GestureCounter gestures (s.tree.processor());
    s.results[0](0);
    EXPECT_EQ (gestures.total(), kol::test::GestureCounts {}) << "dismissed: nothing";
    EXPECT_TRUE (s.jumps.empty());
    // Id 6 writes model 5. A movable node also jumps after a choice, which a fixed node does not.
    s.results[0](6);
    EXPECT_EQ (s.tree.plain ("routing.eqModel"), 5.0f);
    EXPECT_EQ (gestures.of ("routing.eqModel"), (kol::test::GestureCounts { 0, 0, 1 }));
    EXPECT_EQ (s.jumps, std::vector<int> { equaliser });
}

TEST (SignalPathStrip, FixedNodeMenuJumpsOrWritesTheModelWithoutJumping)
{
    Strip s;
    s.tree.setPlain ("routing.filterModel", 4.0f);
    s.strip.sync();
    s.strip.filterNode->showModelMenu();
    ASSERT_EQ (s.menus.size(), 1u);
    const auto rows = rowsOf (s.menus[0]);
    // A jump entry, a separator and six models. Fatal, because the rows are indexed below.
    ASSERT_EQ (rows.size(), 8u);
    EXPECT_EQ (rows[0], (MenuRow { 1, "Zum Geraet springen", false, false }));
    EXPECT_TRUE (rows[1].separator);
    // Model ids start at 10, which keeps them apart from the jump entry's 1: model 4 is item 14,
    // and id 15 writes model 5.
    EXPECT_EQ (rows[2], (MenuRow { 10, "EMPTY", false, false }));
    EXPECT_EQ (rows[6], (MenuRow { 14, "PULTEC HLF-3C", true, false }));
    EXPECT_EQ (rows[7], (MenuRow { 15, "UREI 565", false, false }));

    s.results[0](1);
    EXPECT_EQ (s.fixedJumps, std::vector<int> { 0 });
    s.results[0](15);
    EXPECT_EQ (s.tree.plain ("routing.filterModel"), 5.0f);
    EXPECT_EQ (s.fixedJumps.size(), 1u) << "choosing a model does not jump";
    // Id 5 lies between the jump entry and the models and belongs to no item; like 0 it must
    // change nothing.
    s.results[0](5);
    s.results[0](0);
    EXPECT_EQ (s.tree.plain ("routing.filterModel"), 5.0f);
    EXPECT_EQ (s.fixedJumps.size(), 1u);
}

TEST (SignalPathStrip, AMenuAnsweredAfterTheNodeIsGoneDoesNothing)
{
    kol::test::PanelTree tree { {} };
    std::function<void (int)> chosen;
    auto strip = std::make_unique<kol::ui::SignalPathStrip> (tree.state(), nullptr, nullptr, nullptr);
    strip->setMenuShower (
        [&] (juce::PopupMenu, juce::PopupMenu::Options, std::function<void (int)> c) { chosen = std::move (c); });
    strip->nodes[preamp]->showModelMenu();
    ASSERT_TRUE (chosen);
    // A menu can be answered long after it was opened, when the node no longer exists, so the
    // callback must notice that and not touch it. Item 4 would have written model 3; a value still
    // at 0 shows that it did nothing.
    strip.reset();
    chosen (4);
    EXPECT_EQ (tree.plain ("routing.preampModel"), 0.0f);
}

TEST (SignalPathStrip, FixedNodeWithoutModelParameterAlwaysJumps)
{
    kol::test::PanelTree tree { {} };
    int jumps = 0;
    // An empty model parameter id leaves nothing to choose from, so there is no menu, and 100 ms
    // between clicks, well within the limit, still gives two jumps.
    kol::ui::FixedPathNode node (tree.state(), "FILTER", {}, { "A" }, { "filter.clean.bypass" }, [&] { ++jumps; });
    bool menuOpened = false;
    node.menuShower = [&] (juce::PopupMenu, juce::PopupMenu::Options, std::function<void (int)>) { menuOpened = true; };
    node.handleRightClick (1000);
    node.handleRightClick (1100);
    EXPECT_EQ (jumps, 2);
    EXPECT_FALSE (menuOpened);
}

TEST (SignalPathStrip, FixedNodeWithoutOnOffParameterHasNoLampAndSwitchesNothing)
{
    kol::test::PanelTree tree { {} };
    // The list of switches is empty although there are two labels, so the lookup for model 0
    // yields an empty id.
    kol::ui::FixedPathNode node (tree.state(), "LIMITER", "routing.limiterModel", { "EMPTY", "NEVE 2264A" }, {}, {});
    node.setBounds (0, 0, 93, 54);
    node.sync();
    EXPECT_EQ (node.label, "EMPTY");
    EXPECT_TRUE (node.bypassParamId.isEmpty());
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (node), { 46.5f, 4.0f }), juce::Colour (0xff443a22u), 40));

    kol::test::GestureCounter gestures (tree.processor());
    {
        // The Mouse acts on the node itself, so the point is in the node's own coordinates.
        kol::test::Mouse mouse (node);
        mouse.click ({ 46.0f, 30.0f });
    }
    EXPECT_EQ (gestures.total(), kol::test::GestureCounts {});
}

TEST (SignalPathStrip, FollowsHostChangesOnTheNextTick)
{
    Strip s;
    const auto routingBounds = s.strip.routingButton.getBounds();
    const auto preampBounds = s.node (preamp).getBounds();

    // Rank 119 is the last one, 4 * 24 + 3 * 6 + 2 * 2 + 1, and reverses the slots.
    s.tree.hostSet ("routing.order", s.tree.param ("routing.order").convertTo0to1 (119.0f));
    s.tree.setPlain ("routing.compModel", 4.0f);
    s.tree.setPlain ("routing.limiterModel", 5.0f);
    s.tree.setPlain ("exciter.aphex204.bypass", 1.0f);
    EXPECT_EQ (s.node (preamp).getBounds(), preampBounds) << "nothing moves before the tick";
    EXPECT_EQ (s.node (compressor).label, "SSL 4000 G Bus");

    s.strip.sync();
    const int p = s.strip.columnPitch();
    // In the reversed order a slot stands in column 6 minus its value: exciter, 4, in column 2 and
    // preamp, 0, in column 6.
    for (const auto slot : kol::ui::allSlots)
        EXPECT_EQ (s.node (slot).getX(), 104 + (6 - int (slot)) * p) << slot;
    EXPECT_EQ (s.strip.order, (kol::ui::PathOrder { exciter, tape, compressor, equaliser, preamp }));
    EXPECT_EQ (s.strip.routingButton.getBounds(), routingBounds);
    EXPECT_EQ (s.node (compressor).label, "Fairchild 670");
    EXPECT_EQ (s.strip.limiterNode->label, "PYE 4060");
    EXPECT_EQ (s.strip.limiterNode->bypassParamId, "limiter.pye4060.bypass");
    EXPECT_TRUE (s.node (exciter).bypassed);

    // The swap switch decides while the order is negative.
    s.tree.setPlain ("routing.order", -1.0f);
    // Order and swap are both in place before the one sync() that follows, which puts compressor
    // in column 3.
    s.tree.setPlain ("routing.eqCompSwap", 1.0f);
    s.strip.sync();
    EXPECT_EQ (s.strip.order, (kol::ui::PathOrder { preamp, compressor, equaliser, tape, exciter }));
    EXPECT_EQ (s.node (compressor).getX(), 104 + 3 * p);
}

TEST (SignalPathStrip, ATickRepaintsOnlyWhatChanged)
{
    Strip s;
    kol::test::Mouse onScreen (s.strip); // moved children ask for repaints only while showing
    // Set up after the strip is laid out and on screen, so the repaints of that setup are not
    // recorded.
    kol::test::RepaintProbe probe (s.strip);
    s.strip.sync();
    s.strip.sync();
    EXPECT_TRUE (probe.nothingRepainted());

    // Belongs to compressor model 0, the one shown, so only that node has a reason to repaint.
    s.tree.setPlain ("comp.sslg.bypass", 1.0f);
    s.strip.sync();
    // Rules out an empty record, which would say nothing about where the repaint fell.
    ASSERT_FALSE (probe.nothingRepainted());
    EXPECT_TRUE (probe.allInside (s.node (compressor).getBounds()));
    probe.clear();
    s.strip.sync();
    EXPECT_TRUE (probe.nothingRepainted());

    s.tree.setPlain ("routing.order", 1.0f); // tape and exciter change places
    s.strip.sync();
    ASSERT_FALSE (probe.nothingRepainted());
    // The two nodes exchange neighbouring columns, so their joint area is the same before and
    // after the move and covers both old and new places.
    EXPECT_TRUE (probe.allInside (s.node (tape).getBounds().getUnion (s.node (exciter).getBounds())));

    probe.clear();
    s.tree.setPlain ("routing.filterModel", 2.0f);
    s.strip.sync();
    EXPECT_TRUE (probe.allInside (s.strip.filterNode->getBounds()));
}

TEST (SignalPathStrip, RoutingButtonCallsOnRouting)
{
    Strip s;
    kol::test::Mouse mouse (s.strip);
    mouse.click (centreOf (s.strip.routingButton));
    EXPECT_EQ (s.routings, 1);
}

} // namespace
