/*
 * Shows the processing order as a row of cards and lets the user rearrange it by dragging. The
 * cards forward their mouse events to the overlay, which holds the drag state: beginDrag sets it,
 * dragTo updates it, and drop or Escape clears it through endDrag. A drop or RESET sets the order
 * and writes it with writeOrder, while a change of the parameter arrives in orderChanged. These
 * paths end in layoutCards, which derives each card's place from the order and, for the held card,
 * from dragX.
 */
#include "editor/RoutingOverlay.h"

#include "core/ParamIds.h"
#include "editor/RackPalette.h"
#include "panels/kit/Fonts.h"

namespace kol::ui
{

namespace
{
/** A stage card is dragged by the part above its model box. */
constexpr int handleHeight = 58;
// At this height the model box spans y 96 to 120 of a card, clear of the 58 px handle.
constexpr int cardHeight = 128;
constexpr int panelCorner = 7;

// The five blank rows leave both pointers null; the constructor does not read them, as stage cards
// take their title from slotStageName.
struct CardRow
{
    const char* title;
    const char* subtitle;
};

/** The fixed cards by list index (the stage cards sit at slot + 2). */
const CardRow fixedCards[]
    = { { "IN", "SOURCE" }, { "FILTER", "FIXED" }, {}, {}, {}, {}, {}, { "LIMITER", "FIXED" }, { "OUT", "OUTPUT" } };
constexpr int cardCount = 9;
constexpr int firstStageCard = 2;
} // namespace

//==============================================================================
RoutingOverlay::RouteCard::RouteCard (RoutingOverlay& overlay, const juce::String& cardTitle,
    const juce::String& cardSubtitle, int cardSlot, bool isMovable)
    : owner (overlay)
    , title (cardTitle)
    , subtitle (cardSubtitle)
    , slot (cardSlot)
    , movable (isMovable)
{
    if (!movable)
        return;

    const auto stage = routing::ChainSlot (slot);
    // The items must be in place before the attachment is made, because it selects the current
    // model at once and works out the index from the number of items. IDs start at 1, since a
    // ComboBox keeps 0 for no selection.
    modelBox.addItemList (slotModelLabels (stage), 1);
    addAndMakeVisible (modelBox);
    if (auto* parameter = owner.apvts.getParameter (slotModelParam (stage)))
        modelAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*parameter, modelBox, nullptr);
}

// Members are destroyed in reverse order of declaration, so modelAttachment lets go of modelBox
// while the box still exists.
RoutingOverlay::RouteCard::~RouteCard() = default;

bool RoutingOverlay::RouteCard::isDragged() const
{
    // Fixed cards carry slot 0 as well, the slot of PREAMP; without the movable test they would
    // count as dragged along with it.
    return movable && slot == owner.dragSlot;
}

void RoutingOverlay::RouteCard::mouseMove (const juce::MouseEvent& event)
{
    const bool onHandle = movable && event.position.y < float (handleHeight);
    setMouseCursor (onHandle ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void RoutingOverlay::RouteCard::mouseDown (const juce::MouseEvent& event)
{
    if (movable && event.position.y < float (handleHeight))
        owner.beginDrag (*this, event.x);
}

void RoutingOverlay::RouteCard::mouseDrag (const juce::MouseEvent& event)
{
    // dragSlot is -1 after a press below the handle or after Escape, so the rest of that gesture
    // moves nothing. The position is converted to the overlay's coordinates because the card
    // itself moves under the pointer.
    if (movable && owner.dragSlot >= 0)
        owner.dragTo (event.getEventRelativeTo (&owner).position.x);
}

void RoutingOverlay::RouteCard::mouseUp (const juce::MouseEvent&)
{
    if (movable && owner.dragSlot >= 0)
        owner.drop (*this);
}

void RoutingOverlay::RouteCard::resized()
{
    modelBox.setBounds (7, getHeight() - 32, getWidth() - 14, 24);
}

void RoutingOverlay::RouteCard::paint (juce::Graphics& g)
{
    const bool dragged = isDragged();
    faces[dragged ? 1 : 0].draw (g, getLocalBounds().toFloat(),
        [this, dragged] (juce::Graphics& face, juce::Rectangle<float>) { paintFace (face, dragged); });
}

void RoutingOverlay::RouteCard::paintFace (juce::Graphics& g, bool dragged) const
{
    const float w = float (getWidth()), h = float (getHeight());

    g.setColour (juce::Colour (dragged ? 0xff2c2a25u : 0xff232326u));
    g.fillRoundedRectangle ({ 0.0f, 0.0f, w, h }, 5.0f);
    g.setColour (dragged ? accent : panelEdge);
    // The half-pixel inset keeps nearly the whole 1.2 px line inside the card, and the lower bound
    // of 0 covers a card that has no size yet.
    g.drawRoundedRectangle ({ 0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f) }, 5.0f, 1.2f);

    g.setColour (movable ? accent : textDim);
    g.setFont (n73::font (10.5f));
    g.drawFittedText (title, { 7, 8, getWidth() - 14, 15 }, juce::Justification::centred, 1);

    g.setColour (textDim);
    g.setFont (n73::font (8.5f));
    g.drawFittedText (
        movable ? juce::String ("DRAG") : subtitle, { 7, 27, getWidth() - 14, 12 }, juce::Justification::centred, 1);
}

//==============================================================================
RoutingOverlay::RoutingOverlay (juce::AudioProcessorValueTreeState& tree, std::function<void()> close)
    : apvts (tree)
    , onClose (std::move (close))
{
    if (auto* parameter = apvts.getParameter (id::routingOrder))
        orderAttachment = std::make_unique<juce::ParameterAttachment> (
            *parameter, [this] (float value) { orderChanged (value); }, nullptr);

    setWantsKeyboardFocus (true);
    // Read directly from the tree, so the order is valid even when there is no attachment to
    // deliver it.
    order = resolvedOrder (apvts);
    addAndMakeVisible (closeButton);
    addAndMakeVisible (resetButton);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    resetButton.onClick = [this] { resetOrder(); };

    for (int i = 0; i < cardCount; ++i)
    {
        // Indices 2 to 6 are the stage cards: i = 4 gives slot 2, COMPRESSOR. Fixed cards get slot
        // 0 as a filler.
        const bool movable = i >= firstStageCard && i < firstStageCard + 5;
        const int slot = movable ? i - firstStageCard : 0;
        const auto title = movable ? slotStageName (routing::ChainSlot (slot)) : juce::String (fixedCards[i].title);
        const auto subtitle = movable ? juce::String() : juce::String (fixedCards[i].subtitle);
        cards.push_back (std::make_unique<RouteCard> (*this, title, subtitle, slot, movable));
        addAndMakeVisible (*cards.back());
    }

    // This runs orderChanged and through it layoutCards, so it has to follow the creation of the
    // cards.
    if (orderAttachment != nullptr)
        orderAttachment->sendInitialUpdate();
}

RoutingOverlay::~RoutingOverlay() = default;

//==============================================================================
RoutingOverlay::Geometry RoutingOverlay::geometry() const
{
    // The panel is at most 1040 by 410 and otherwise leaves 20 px at the sides and 30 px above and
    // below. An overlay of 1200 by 800 gives px 80, py 195, iw 984 and pitch 109 (984 / 9 rounded
    // down). At width 0, before the first layout, pw is negative, but iw and pitch stay 0.
    Geometry geo {};
    geo.pw = std::min (1040, getWidth() - 40);
    geo.ph = std::min (410, getHeight() - 60);
    geo.px = (getWidth() - geo.pw) / 2;
    geo.py = (getHeight() - geo.ph) / 2;
    geo.iw = std::max (0, geo.pw - 56);
    geo.pitch = geo.iw / 9;
    return geo;
}

juce::Rectangle<int> RoutingOverlay::panelBounds() const
{
    const auto geo = geometry();
    return { geo.px, geo.py, geo.pw, geo.ph };
}

int RoutingOverlay::cardPitch() const
{
    return geometry().pitch;
}

juce::Rectangle<int> RoutingOverlay::dropMarkerArea (int position) const
{
    const auto geo = geometry();
    // The added 2 skips the columns of IN and FILTER. With px 80 and pitch 109, position 0 gives x
    // 322 to 325, in the gap just left of the card column at 330. The marker reaches 8 px above
    // and below the cards.
    return { geo.px + 24 + (position + 2) * geo.pitch, geo.py + 74, 3, 144 };
}

void RoutingOverlay::resized()
{
    const auto geo = geometry();
    closeButton.setBounds (geo.px + geo.pw - 78, geo.py + 16, 58, 24);
    resetButton.setBounds (geo.px + geo.pw - 160, geo.py + 16, 72, 24);
    layoutCards();
}

void RoutingOverlay::layoutCards()
{
    // The fixed indices below need all nine cards.
    if (cards.empty())
        return;

    const auto geo = geometry();
    const int y = geo.py + 82, w = std::max (0, geo.pitch - 8);
    const auto place = [&] (RouteCard& card, int x) { card.setBounds (x, y, w, cardHeight); };

    place (*cards[0], geo.px + 28);
    place (*cards[1], geo.px + 28 + geo.pitch);
    for (size_t j = 0; j < order.size(); ++j)
    {
        // The card is found by its slot, its column by its place in the order: with TAPE (slot 3)
        // first, j = 0 takes cards[5] and puts it in column 2.
        auto& card = *cards[size_t (firstStageCard + int (order[j]))];
        place (card, card.isDragged() ? dragX : geo.px + 32 + (int (j) + 2) * geo.pitch);
    }
    place (*cards[7], geo.px + 32 + 7 * geo.pitch);
    place (*cards[8], geo.px + 32 + 8 * geo.pitch);
}

//==============================================================================
void RoutingOverlay::orderChanged (float value)
{
    // The tree's own copy of the value may not have caught up yet when this callback runs: decode
    // the value delivered, with the swap switch as the tree holds it.
    order = decodedOrder (value, value < 0.0f && isOn (apvts, id::routingEqCompSwap));
    // If the change arrives during a drag, the held card stays at dragX and only the others move.
    layoutCards();
    repaint();
}

void RoutingOverlay::writeOrder (const PathOrder& newOrder)
{
    // The attachment writes only a value that differs, as one begin-set-end gesture, and its
    // callback lays the cards out for the value written.
    if (orderAttachment != nullptr)
        orderAttachment->setValueAsCompleteGesture (float (orderRank (newOrder)));
}

void RoutingOverlay::resetOrder()
{
    order = defaultPathOrder;
    writeOrder (order);
    // Needed besides the attachment's callback, which does not come when the value is unchanged or
    // the tree has no such parameter.
    layoutCards();
    repaint();
}

void RoutingOverlay::beginDrag (RouteCard& card, int pointerX)
{
    // Does nothing unless a drag is still open, in which case it clears that drag's marker before
    // the state is overwritten.
    repaintDropMarker (dropIndex);
    dragSlot = card.slot;
    grabX = pointerX;
    dragX = card.getX();
    // Starting at the card's own position means that a press and release without movement writes
    // nothing.
    dropIndex = positionInOrder (order, card.slot);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // Raised above its siblings so that it slides over them rather than beneath.
    card.toFront (true);
    card.repaint();
    // Has to follow the assignments above, since the marker's area is repainted only while
    // dragSlot and the position are set.
    repaintDropMarker (dropIndex);
}

void RoutingOverlay::dragTo (float pointerX)
{
    const auto geo = geometry();
    int passed = 0;
    // Counts the other cards whose column centre lies left of the pointer; leaving out the dragged
    // card makes the count the position it takes once removed, 0 to 4. With px 80, pitch 109 and
    // iw 984, the centres are 380, 489, 598, 707 and 816: dragging the first card to x 500 passes
    // only 489, so it would drop at position 1.
    for (size_t k = 0; k < order.size(); ++k)
        if (int (order[k]) != dragSlot && pointerX > float (geo.px + 28 + (int (k) + 2) * geo.pitch + geo.iw / 18))
            ++passed;

    if (passed != dropIndex)
    {
        // The old area is marked before dropIndex changes and the new one after, so that one
        // marker vanishes and the other appears without repainting the whole overlay.
        repaintDropMarker (dropIndex);
        dropIndex = passed;
        repaintDropMarker (dropIndex);
    }
    // Keeps the grabbed point under the pointer: a card held 30 px from its left edge sits at 470
    // when the pointer is at 500.
    dragX = int (pointerX) - grabX;
    layoutCards();
}

void RoutingOverlay::drop (RouteCard& card)
{
    const int from = positionInOrder (order, card.slot);
    // Must be read before endDrag, which sets dropIndex to -1.
    const int to = std::clamp (dropIndex, 0, 4);
    const bool moved = from >= 0 && to != from;
    // The drag ends before the order is written, because the write can lay out the cards through
    // orderChanged, and this card should then go to its column instead of dragX.
    endDrag();
    card.repaint();

    if (moved)
    {
        order = movedInOrder (order, routing::ChainSlot (card.slot), to);
        writeOrder (order);
    }
    // Also returns a card to its column when its position did not change.
    layoutCards();
}

void RoutingOverlay::endDrag()
{
    // Comes before the reset, because repaintDropMarker ignores calls once dragSlot is -1.
    repaintDropMarker (dropIndex);
    dragSlot = -1;
    dropIndex = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void RoutingOverlay::repaintDropMarker (int position)
{
    if (dragSlot >= 0 && position >= 0)
        repaint (dropMarkerArea (position));
}

//==============================================================================
void RoutingOverlay::mouseDown (const juce::MouseEvent& event)
{
    if (!panelBounds().contains (event.getPosition()) && onClose)
        onClose();
}

bool RoutingOverlay::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    // A card held while the overlay closes never gets its release: end the drag here.
    if (dragSlot >= 0)
    {
        endDrag();
        // The drag itself never alters order, so the card goes back to its column and nothing is
        // written.
        layoutCards();
    }
    if (onClose)
        onClose();
    // Reported as handled even without onClose, so the key does not travel on to a parent
    // component.
    return true;
}

void RoutingOverlay::paint (juce::Graphics& g)
{
    const auto geo = geometry();
    const float px = float (geo.px), py = float (geo.py), pw = float (geo.pw), ph = float (geo.ph);

    {
        // The opaque panel covers the veil except at its rounded corners: veil only what shows.
        juce::Graphics::ScopedSaveState state (g);
        const juce::Rectangle<int> panel (geo.px, geo.py, geo.pw, geo.ph);
        // The two strips together cover the panel except for its four 7 px corner squares.
        g.excludeClipRegion (panel.reduced (panelCorner, 0));
        g.excludeClipRegion (panel.reduced (0, panelCorner));
        g.fillAll (juce::Colours::black.withAlpha (0.62f));
    }

    // The exclusions ended with the block above; still in force, they would clip away the panel's
    // own fill.
    g.setColour (juce::Colour (0xff161619u));
    g.fillRoundedRectangle ({ px, py, pw, ph }, float (panelCorner));
    g.setColour (panelEdge);
    g.drawRoundedRectangle (
        { px + 0.5f, py + 0.5f, std::max (0.0f, pw - 1.0f), std::max (0.0f, ph - 1.0f) }, float (panelCorner), 1.2f);

    g.setColour (accent);
    g.setFont (n73::font (17.0f));
    g.drawText ("SIGNAL PATH", juce::Rectangle<int> (geo.px + 18, geo.py + 14, 260, 24),
        juce::Justification::centredLeft, true);

    g.setColour (textDim);
    g.setFont (n73::font (10.5f));
    g.drawText ("Drag a movable module card left or right. FILTER and LIMITER are fixed.",
        juce::Rectangle<int> (geo.px + 18, geo.py + 42, geo.pw - 36, 18), juce::Justification::centredLeft, true);

    g.setColour (textDim.withAlpha (0.45f));
    // Runs at the cards' mid-height (82 + 128 / 2 = 146). Child components paint after their
    // parent, so the cards cover the wire and it shows only between them.
    g.drawLine (px + 28.0f, py + 146.0f, px + 28.0f + float (geo.iw), py + 146.0f, 1.0f);

    if (dragSlot >= 0 && dropIndex >= 0)
    {
        g.setColour (accent);
        g.fillRect (dropMarkerArea (dropIndex));
    }

    g.setColour (textDim.withAlpha (0.75f));
    g.setFont (n73::font (9.5f));
    g.drawText ("The physical rack order is independent from this processing order.",
        juce::Rectangle<int> (geo.px + 18, geo.py + geo.ph - 34, geo.pw - 36, 16), juce::Justification::centredLeft,
        true);
}

} // namespace kol::ui
