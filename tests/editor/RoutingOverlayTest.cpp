// The routing overlay on its own: cards by order, drag and drop written as one gesture per drop,
// RESET, the model boxes, and the ways it closes.

#include "editor/RoutingOverlay.h"
#include "core/ParamIds.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::routing;
using kol::ui::PathOrder;
using Card = kol::ui::RoutingOverlay::RouteCard;

const PathOrder identity { preamp, equaliser, compressor, tape, exciter };

/** The overlay at the window's opening size on the routing parameters, with its closes counted
    and the host's view of every parameter write. */
struct Overlay
{
    Overlay() { overlay.setSize (1250, 1176); }

    // Cards are indexed by slot and keep that index wherever they are shown; the 2 skips IN and
    // FILTER, so preamp is cards[2] and exciter cards[6].
    Card& card (ChainSlot slot) { return *overlay.cards[size_t (slot) + 2]; }
    float order() { return tree.plain (kol::id::routingOrder); }

    /** The x at which the card at position k counts as passed (its centre). */
    float passX (int k)
    {
        // Margins of 28 on both sides leave 984 of the panel's 1040 for nine columns, so half a
        // column is 984 / 18 = 54 in whole pixels. At the opening size position 2 gives 105 + 28 +
        // 4 * 109 + 54 = 623.
        const auto panel = overlay.panelBounds();
        return float (panel.getX() + 28 + (k + 2) * overlay.cardPitch() + (panel.getWidth() - 56) / 18);
    }

    /** Presses the card's handle, drags the pointer to x in steps and releases. */
    void drag (ChainSlot slot, float x)
    {
        kol::test::Mouse mouse (overlay);
        // Grabs the card at its horizontal centre and 30 below its top, which is inside the
        // handle. Starting from the centre keeps the card's centre and the pointer together, so x
        // can be compared with passX.
        const auto from = card (slot).getBounds().toFloat().getCentre().withY (float (card (slot).getY()) + 30.0f);
        mouse.press (from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            mouse.dragTo ({ from.x + (x - from.x) * float (i) / float (steps), from.y });
        mouse.release();
    }

    // Members are built in this order and destroyed in reverse, so the overlay goes before the
    // tree whose state it uses and before the counter its close callback writes to.
    kol::test::PanelTree tree { { "routing." } };
    kol::test::GestureCounter gestures { tree.processor() };
    int closes = 0;
    kol::ui::RoutingOverlay overlay { tree.state(), [this] { ++closes; } };
};

TEST (RoutingOverlay, PanelAndCardsSitWhereTheirGeometrySays)
{
    Overlay o;
    auto& overlay = o.overlay;
    // The panel is centred in 1250 x 1176: (1250 - 1040) / 2 = 105 and (1176 - 410) / 2 = 383.
    EXPECT_EQ (overlay.panelBounds(), juce::Rectangle<int> (105, 383, 1040, 410));
    // (1040 - 56) / 9 is 109.33, cut to 109; a card is 101 wide, which leaves 8 between
    // neighbours.
    EXPECT_EQ (overlay.cardPitch(), 109);
    EXPECT_EQ (overlay.closeButton.getBounds(), juce::Rectangle<int> (105 + 1040 - 78, 399, 58, 24));
    EXPECT_EQ (overlay.resetButton.getBounds(), juce::Rectangle<int> (105 + 1040 - 160, 399, 72, 24));
    // The columns from PREAMP on sit 4 further right than a plain multiple of the pitch from 133,
    // so FILTER and PREAMP are 113 apart instead of 109.
    const int xs[] = { 133, 133 + 109, 137 + 2 * 109, 137 + 3 * 109, 137 + 4 * 109, 137 + 5 * 109, 137 + 6 * 109,
        137 + 7 * 109, 137 + 8 * 109 };
    const char* titles[] = { "IN", "FILTER", "PREAMP", "EQ", "COMPRESSOR", "TAPE", "EXCITER", "LIMITER", "OUT" };
    ASSERT_EQ (overlay.cards.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
    {
        const auto& card = *overlay.cards[i];
        EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (xs[i], 383 + 82, 101, 128)) << titles[i];
        EXPECT_EQ (card.title, titles[i]);
        EXPECT_EQ (card.movable, i >= 2 && i <= 6);
        EXPECT_EQ (card.modelBox.isVisible(), card.movable);
        if (card.movable)
        {
            EXPECT_EQ (card.modelBox.getBounds(), juce::Rectangle<int> (7, 96, 87, 24));
        }
    }
    EXPECT_EQ (overlay.cards[0]->subtitle, "SOURCE");
    EXPECT_EQ (overlay.cards[7]->subtitle, "FIXED");
    EXPECT_EQ (overlay.cards[8]->subtitle, "OUTPUT");
    EXPECT_EQ (o.card (preamp).modelBox.getNumItems(), 4);
    EXPECT_EQ (o.card (preamp).modelBox.getItemText (3), "SSL 9000 J");
    EXPECT_EQ (o.card (exciter).modelBox.getItemText (0), "Aphex 204-inspired");

    // The veil everywhere outside the panel, the panel's own grey inside it.
    const auto image = kol::test::snapshot (overlay);
    for (const auto p : { juce::Point<float> (10.0f, 10.0f), juce::Point<float> (100.0f, 390.0f),
             juce::Point<float> (1240.0f, 1170.0f), juce::Point<float> (105.0f + 1040.0f + 2.0f, 600.0f) })
        EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, p), juce::Colours::black.withAlpha (0.62f), 2))
            << p.toString();
    for (const auto p : { juce::Point<float> (105.0f + 10.0f, 383.0f + 300.0f), juce::Point<float> (108.0f, 600.0f),
             juce::Point<float> (600.0f, 386.5f) })
        EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, p), juce::Colour (0xff161619u), 2))
            << p.toString();
}

TEST (RoutingOverlay, DropsWriteTheRankAsOneGestureEach)
{
    struct Step
    {
        const char* name;
        ChainSlot slot;
        int passedPosition; // drag just past the centre of the card at this position; -1: far left
        float expectedRank;
        PathOrder expectedOrder;
    };
    // The steps build on each other, each starting from the order the one before left. The rank
    // weighs the first four places with 24, 6, 2 and 1, times how many later slots have a smaller
    // enumerator value: exciter, tape, preamp, equaliser, compressor gives 4 * 24 + 3 * 6 = 114.
    const std::vector<Step> toReverse {
        { "EXCITER to the front", exciter, -1, 96.0f, { exciter, preamp, equaliser, compressor, tape } },
        { "TAPE to second", tape, 0, 114.0f, { exciter, tape, preamp, equaliser, compressor } },
        { "COMPRESSOR to third", compressor, 1, 118.0f, { exciter, tape, compressor, preamp, equaliser } },
        { "EQ to fourth", equaliser, 2, 119.0f, { exciter, tape, compressor, equaliser, preamp } },
    };

    Overlay o;
    // The pointer ends at 625, past the centre at 623 but short of the next one at 732, so PREAMP
    // lands at index 2. The rank is 1 * 24 + 1 * 6 = 30.
    o.drag (preamp, o.passX (2) + 2.0f);
    EXPECT_EQ (o.order(), 30.0f) << "PREAMP past EQ and COMPRESSOR";
    EXPECT_EQ (o.overlay.order, (PathOrder { equaliser, compressor, preamp, tape, exciter }));
    EXPECT_EQ (o.gestures.of (kol::id::routingOrder), (kol::test::GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (o.overlay.dragSlot, -1);
    EXPECT_EQ (o.overlay.dropIndex, -1);

    o.overlay.resetOrder();
    EXPECT_EQ (o.order(), 0.0f);
    o.gestures.reset();
    for (const auto& step : toReverse)
    {
        // The far-left target is x 115, left of every movable card's centre; the others sit 2 past
        // the centre of a card that should stay to the left of the dropped one.
        const float x = step.passedPosition < 0 ? float (o.overlay.panelBounds().getX() + 10)
                                                : o.passX (step.passedPosition) + 2.0f;
        o.drag (step.slot, x);
        EXPECT_EQ (o.order(), step.expectedRank) << step.name;
        EXPECT_EQ (o.overlay.order, step.expectedOrder) << step.name;
        EXPECT_EQ (o.gestures.of (kol::id::routingOrder), (kol::test::GestureCounts { 1, 1, 1 })) << step.name;
        o.gestures.reset();
    }
    // The dropped cards sit at their new positions.
    EXPECT_EQ (o.card (preamp).getX(), 137 + 6 * 109);
    EXPECT_EQ (o.card (exciter).getX(), 137 + 2 * 109);

    kol::test::Mouse mouse (o.overlay);
    mouse.click (o.overlay.resetButton.getBounds().getCentre().toFloat());
    EXPECT_EQ (o.order(), 0.0f);
    EXPECT_EQ (o.overlay.order, identity);
    EXPECT_EQ (o.card (preamp).getX(), 137 + 2 * 109);
    EXPECT_EQ (o.gestures.of (kol::id::routingOrder), (kol::test::GestureCounts { 1, 1, 1 }));
    // The counts were not cleared after the first click, so the same 1, 1, 1 means the second
    // click added nothing.
    mouse.click (o.overlay.resetButton.getBounds().getCentre().toFloat());
    EXPECT_EQ (o.gestures.of (kol::id::routingOrder), (kol::test::GestureCounts { 1, 1, 1 })) << "0 again: no write";
}

TEST (RoutingOverlay, ADropThatChangesNothingWritesNothing)
{
    Overlay o;
    // The swap has to be stored before the order: the open overlay re-reads its order when the
    // order parameter changes, not when the swap alone does.
    o.tree.setPlain (kol::id::routingEqCompSwap, 1.0f);
    o.tree.setPlain (kol::id::routingOrder, -1.0f);
    kol::ui::RoutingOverlay opened (o.tree.state(), {});
    opened.setSize (1250, 1176);
    EXPECT_EQ (opened.order, (PathOrder { preamp, compressor, equaliser, tape, exciter }));
    EXPECT_EQ (o.overlay.order, opened.order);
    o.gestures.reset();

    // Pressed and released in place; dragged a little and back; dragged only within its own slot.
    o.drag (tape, o.card (tape).getBounds().getCentreX());
    o.drag (tape, o.card (tape).getBounds().getCentreX() + 30.0f);
    // The compressor is at position 1 here, centred near 514; 511 is still far right of the centre
    // before it at 405.
    o.drag (compressor, o.passX (1) - 3.0f);
    EXPECT_EQ (o.gestures.total(), kol::test::GestureCounts {});
    // The shown order has rank 6, yet the parameter stays at -1: a drop that leaves the order as
    // it was does not turn the swap setting into a rank.
    EXPECT_EQ (o.order(), -1.0f);
    EXPECT_EQ (o.card (compressor).getX(), 137 + 3 * 109) << "back in its column";

    o.overlay.resetOrder();
    EXPECT_EQ (o.order(), 0.0f);
    EXPECT_EQ (o.overlay.order, identity);
    EXPECT_EQ (o.gestures.of (kol::id::routingOrder), (kol::test::GestureCounts { 1, 1, 1 }));
}

TEST (RoutingOverlay, OnlyAStageCardsHandleStartsADrag)
{
    Overlay o;
    kol::test::Mouse mouse (o.overlay);
    auto& card = o.card (equaliser);
    const auto top = card.getPosition().toFloat();

    mouse.press (top + juce::Point<float> (3.0f, 70.0f)); // between the handle and the model box
    EXPECT_EQ (o.overlay.dragSlot, -1);
    mouse.dragTo (top + juce::Point<float> (300.0f, 70.0f));
    mouse.release();
    mouse.press (top + juce::Point<float> (3.0f, 105.0f)); // beside the model box
    EXPECT_EQ (o.overlay.dragSlot, -1);
    mouse.release();

    auto& filter = *o.overlay.cards[1];
    // The press is at handle height, where a stage card would start a drag; FILTER is not movable,
    // so it must stay in its column.
    mouse.press (filter.getBounds().getCentre().toFloat().withY (float (filter.getY() + 20)));
    EXPECT_EQ (o.overlay.dragSlot, -1);
    mouse.dragTo ({ 900.0f, float (filter.getY() + 20) });
    mouse.release();
    EXPECT_EQ (o.gestures.total(), kol::test::GestureCounts {});
    EXPECT_EQ (filter.getX(), 133 + 109);

    // y 57 still belongs to the handle. grabX keeps the pointer's offset within the card, and
    // dropIndex starts at the card's current position, 1 for the equaliser.
    mouse.press (top + juce::Point<float> (40.0f, 57.0f));
    EXPECT_EQ (o.overlay.dragSlot, int (equaliser));
    EXPECT_EQ (o.overlay.dropIndex, 1);
    EXPECT_EQ (o.overlay.grabX, 40);
    mouse.release();
}

TEST (RoutingOverlay, OnlyTheDraggedCardWearsTheDragColours)
{
    Overlay o;
    kol::test::Mouse mouse (o.overlay);
    const auto start = o.card (preamp).getBounds().toFloat().getTopLeft() + juce::Point<float> (20.0f, 30.0f);
    mouse.press (start);
    // The pointer moves from 375 to 625 and the card's centre from about 405 to 655; both end
    // between the centres at 623 and 732, which gives index 2.
    mouse.dragTo (start + juce::Point<float> (250.0f, 0.0f));
    ASSERT_EQ (o.overlay.dragSlot, int (preamp));
    EXPECT_EQ (o.card (preamp).getX(), 137 + 2 * 109 + 250);
    EXPECT_EQ (o.overlay.dropIndex, 2);

    const auto image = kol::test::snapshot (o.overlay);
    const auto draggedArea = o.card (preamp).getBounds();
    for (const auto& card : o.overlay.cards)
    {
        // A spot of plain card face beside the text and the box, where the dragged card (in
        // front) does not cover it.
        auto spot = juce::Point<int> (card->getX() + 4, card->getY() + 50);
        // The dragged card covers x 605 to 705. A card starting at 682 would have its left spot at
        // 686, underneath it, and uses 778 near its right edge instead.
        if (!card->isDragged() && draggedArea.contains (spot))
            spot.x = card->getRight() - 5;
        ASSERT_TRUE (card->isDragged() || !draggedArea.contains (spot)) << card->title;
        const bool dragged = card->slot == int (preamp) && card->movable;
        EXPECT_TRUE (kol::test::colourNear (
            kol::test::pixelAt (image, spot.toFloat()), juce::Colour (dragged ? 0xff2c2a25u : 0xff232326u), 2))
            << card->title;
    }
    // The marker starts at 565, 8 left of the column at 573, and stands out 8 above and below the
    // cards. Sampling 2 below its top, at y 459, stays clear of the cards, which begin at 465.
    const auto marker = o.overlay.dropMarkerArea (2);
    EXPECT_EQ (marker, juce::Rectangle<int> (105 + 24 + 4 * 109, 383 + 74, 3, 144));
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (image, marker.toFloat().getCentre().withY (float (marker.getY() + 2))),
        juce::Colour (0xffe8a33du), 2));
    mouse.release();
}

TEST (RoutingOverlay, ModelBoxesFollowAndWriteTheModelParameters)
{
    Overlay o;
    // Models count from 0, while combo box ids count from 1 because 0 means no selection, so model
    // 5 is item 6.
    o.tree.setPlain ("routing.compModel", 5.0f);
    EXPECT_EQ (o.card (compressor).modelBox.getSelectedId(), 6);
    EXPECT_EQ (o.card (compressor).modelBox.getText(), "Teletronix LA-2A");
    o.card (tape).modelBox.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (o.tree.plain ("routing.tapeModel"), 2.0f);
}

TEST (RoutingOverlay, CloseEscapeAndAClickOutsideThePanelClose)
{
    Overlay o;
    auto& overlay = o.overlay;
    EXPECT_TRUE (overlay.getWantsKeyboardFocus());

    // Escape counts only without modifiers. False hands the key back, so others can still use it.
    EXPECT_FALSE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (
        overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_FALSE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (o.closes, 0);
    EXPECT_TRUE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // The callback only counts and the overlay stays as it is, so one object can be closed again
    // and again; the counts add up.
    EXPECT_EQ (o.closes, 1);

    kol::test::Mouse mouse (overlay);
    const auto panel = overlay.panelBounds();
    mouse.click ({ float (panel.getX() + 400), float (panel.getY() + 30) }); // on the panel
    mouse.click ({ float (panel.getX() + 400), float (panel.getBottom() - 10) });
    EXPECT_EQ (o.closes, 1);
    mouse.click ({ float (panel.getX() - 5), float (panel.getY() + 30) });
    EXPECT_EQ (o.closes, 2);
    mouse.click ({ 600.0f, float (panel.getBottom() + 1) });
    EXPECT_EQ (o.closes, 3);
    mouse.click (overlay.closeButton.getBounds().getCentre().toFloat());
    EXPECT_EQ (o.closes, 4);
}

TEST (RoutingOverlay, EscapeDuringADragEndsIt)
{
    Overlay o;
    kol::test::Mouse mouse (o.overlay);
    const auto start = o.card (tape).getBounds().toFloat().getTopLeft() + juce::Point<float> (20.0f, 30.0f);
    mouse.press (start);
    mouse.dragTo (start - juce::Point<float> (300.0f, 0.0f));
    EXPECT_TRUE (o.overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (o.overlay.dragSlot, -1);
    EXPECT_EQ (o.card (tape).getX(), 137 + 5 * 109);
    // The button is still down after Escape; letting go must not complete the drop that was given
    // up.
    mouse.release();
    EXPECT_EQ (o.gestures.total(), kol::test::GestureCounts {});
}

TEST (RoutingOverlay, FollowsOrdersWrittenElsewhere)
{
    Overlay o;
    o.tree.hostSet (kol::id::routingOrder, o.tree.param (kol::id::routingOrder).convertTo0to1 (1.0f));
    EXPECT_EQ (o.overlay.order, (PathOrder { preamp, equaliser, compressor, exciter, tape }));
    EXPECT_EQ (o.card (exciter).getX(), 137 + 5 * 109);

    // While the order is negative, the swap switch alone does not reorder the cards.
    o.tree.setPlain (kol::id::routingOrder, -1.0f);
    EXPECT_EQ (o.overlay.order, identity);
    o.tree.setPlain (kol::id::routingEqCompSwap, 1.0f);
    EXPECT_EQ (o.overlay.order, identity);
}

} // namespace
