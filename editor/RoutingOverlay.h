#pragma once

#include "editor/SignalPath.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kol::ui
{

/** A veil over the whole rack window with a dark panel that shows the chain as nine cards (IN,
    FILTER, the five movable stages in their processing order, LIMITER, OUT). A stage card is
    dragged by its handle to a new position, which is written to "routing.order" as one complete
    gesture; each stage card carries its model box. CLOSE, Escape and a click outside the panel
    call onClose; RESET restores the default order. */
class RoutingOverlay : public juce::Component
{
public:
    /** One card of the overlay: a fixed terminal or stage, or a movable stage with its model box. */
    class RouteCard : public juce::Component
    {
    public:
        /** A card titled title; a movable card stands for the slot and gets its model box. */
        RouteCard (RoutingOverlay& overlay, const juce::String& cardTitle, const juce::String& cardSubtitle,
            int cardSlot, bool isMovable);
        ~RouteCard() override;

        /** The dragging hand over a movable card's handle, the normal cursor elsewhere. */
        void mouseMove (const juce::MouseEvent& event) override;
        /** Starts a drag on a movable card's handle (above the model box). */
        void mouseDown (const juce::MouseEvent& event) override;
        /** Follows the pointer and finds the drop position. */
        void mouseDrag (const juce::MouseEvent& event) override;
        /** Drops the card: a new order is written, the same order writes nothing. */
        void mouseUp (const juce::MouseEvent& event) override;
        /** The card's face, title and second line. */
        void paint (juce::Graphics& g) override;
        /** Places the model box at the card's foot. */
        void resized() override;

        /** Whether this card is the one being dragged. */
        bool isDragged() const;

        RoutingOverlay& owner;
        const juce::String title;
        const juce::String subtitle;
        const int slot;
        const bool movable;
        juce::ComboBox modelBox;
        std::unique_ptr<juce::ComboBoxParameterAttachment> modelAttachment;

    private:
        void paintFace (juce::Graphics& g, bool dragged) const;

        /** The card's face as it looks at rest and while dragged, each kept per size: the text
            is what costs when the overlay opens over the whole window. */
        std::array<SurfaceCache, 2> faces;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RouteCard)
    };

    /** The overlay on the tree; onClose hides it. */
    RoutingOverlay (juce::AudioProcessorValueTreeState& tree, std::function<void()> close);
    ~RoutingOverlay() override;

    /** A press on the veil outside the panel closes the overlay. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Veil, panel, captions, the wire, the drop marker and the note. */
    void paint (juce::Graphics& g) override;
    /** Escape without Shift, Ctrl or Alt closes the overlay. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** CLOSE and RESET, then the cards. */
    void resized() override;

    /** Places the nine cards: fixed ones in their columns, stage cards by order, the dragged card
        where the pointer holds it. */
    void layoutCards();

    /** The panel's rectangle for the overlay's present size. */
    juce::Rectangle<int> panelBounds() const;
    /** The distance between two card columns. */
    int cardPitch() const;
    /** Where the drop marker stands for a drop position. */
    juce::Rectangle<int> dropMarkerArea (int position) const;
    /** RESET: the default order, written when it differs. */
    void resetOrder();

    juce::AudioProcessorValueTreeState& apvts;
    std::function<void()> onClose;
    /** Delivers every change of "routing.order" and writes new orders (none when the tree has no
        such parameter). */
    std::unique_ptr<juce::ParameterAttachment> orderAttachment;
    /** The order shown. */
    PathOrder order = defaultPathOrder;
    /** The nine cards: IN, FILTER, the stages by slot, LIMITER, OUT. */
    std::vector<std::unique_ptr<RouteCard>> cards;
    juce::TextButton closeButton { "CLOSE" };
    juce::TextButton resetButton { "RESET" };
    /** The slot of the card being dragged, -1 when none. */
    int dragSlot = -1;
    /** The position the dragged card would be dropped at, -1 when none. */
    int dropIndex = -1;
    /** The pointer's x inside the card when the drag began. */
    int grabX = 0;
    /** The dragged card's x in the overlay. */
    int dragX = 0;

private:
    struct Geometry
    {
        int pw, ph, px, py, iw, pitch;
    };
    Geometry geometry() const;

    void orderChanged (float value);
    void writeOrder (const PathOrder& newOrder);
    void beginDrag (RouteCard& card, int pointerX);
    void dragTo (float pointerX);
    void drop (RouteCard& card);
    void endDrag();
    void repaintDropMarker (int position);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingOverlay)
};

} // namespace kol::ui
