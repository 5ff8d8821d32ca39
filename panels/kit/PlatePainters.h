#pragma once

#include <juce_graphics/juce_graphics.h>

// The painters of everything on a faceplate that is not a knob: screws, the wood and brass of
// the cabinet, the engraved EQ symbols and the maker's mark, the tape reel, the keys, the lamp
// and the bat-handle toggle. Stateless, sized from their radius or rectangle; the seeded
// surfaces (wood, brass) give the same picture for the same arguments on every call.

namespace n73
{

/** The kind of EQ-curve symbol n73::glyph engraves. A key without a symbol keeps −1 in an int. */
enum class Glyph : int
{
    highShelf = 0,
    bell = 1,
    lowShelf = 2,
    highPass = 3
};

/** A chrome cross-head faceplate screw. */
void screw (juce::Graphics& g, juce::Point<float> centre, float radius);

/** A knurled thumb screw with a domed boss. */
void thumbScrew (juce::Graphics& g, juce::Point<float> centre, float radius);

/** A wood surface filling the area: seeded grain (same seed and area, same grain; the grain
    follows the absolute position) and knots, light top and left edges, dark bottom and right
    bands edge/2 wide. Costly on large areas: cache it per size (SurfaceCache). */
void wood (juce::Graphics& g, juce::Rectangle<float> area, int seed, float edge);

/** A brushed brass strip filling the area, its streaks from the fixed seed 77. */
void brass (juce::Graphics& g, juce::Rectangle<float> area);

/** The stroked EQ-curve symbol of the kind, of the given size, stroke 0.07·size; nothing for a
    kind outside highShelf … highPass. */
void glyph (juce::Graphics& g, Glyph kind, juce::Point<float> centre, float size, juce::Colour colour);

/** The two-triangle maker's mark of the API faceplates. */
void apiLogo (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour);

/** A tape reel: flange, three windows turned by angle (showing the tape pack out to
    (0.46 + 0.44·fill)·radius when fill > 0.06), chrome or dark hub. The same as tapeReelFlange,
    tapeReelWindows and tapeReelHub in this order. */
void tapeReel (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, float fill, juce::Colour flange,
    bool chromeHub);

/** The parts of a tape reel that never turn and lie under its windows: the drop shadow, the
    shaded flange with its rings and its rim. */
void tapeReelFlange (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour flange);

/** The turning part of a tape reel: its three windows at the angle with the tape pack of the
    fill. It stays between 0.45 and 0.91 radii of the centre, clear of the hub, so a faceplate can
    keep flange and hub in its cached plate and draw only the windows while the reel turns. */
void tapeReelWindows (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, float fill);

/** The outline of the three windows of a tape reel at the angle (what tapeReelWindows fills). */
juce::Path tapeReelWindowPath (juce::Point<float> centre, float radius, float angle);

/** The radius the tape pack of a reel of the radius reaches at the fill, (0.46 + 0.44·fill)·radius,
    or 0 for a fill of 0.06 or less, which shows no pack. */
float tapePackRadius (float radius, float fill);

/** What the windows of a reel show (tapeReelWindows draws it clipped to the windows): the dark
    ground filling the context's clip and, when packRadius is above 0, the tape pack out to it
    (shaded as a full pack is, so each part keeps its shade as the pack changes, with its wraps and
    rim). It does not turn, so a painter may keep it in an image of the square the windows turn in
    (0.91 radii about the centre). */
void tapeReelWindowContents (juce::Graphics& g, juce::Point<float> centre, float radius, float packRadius);

/** Turns contents drawn for the pack radius from (tapeReelWindowContents; 0 for no pack) into the
    contents for the pack radius to by drawing only the ring between them, with a margin for the
    rims and the wraps it meets; pixel is the size of a device pixel in the context's units. What
    shows through the windows is then what drawing the contents whole would show. */
void tapeReelWindowRepack (
    juce::Graphics& g, juce::Point<float> centre, float radius, float fromPackRadius, float toPackRadius, float pixel);

/** The shape of the light edges of the windows (a tapeReelWindowPath) of a reel of the radius. */
juce::Path tapeReelWindowEdgeShape (const juce::Path& windows, float radius);

/** Paints the edge shape, placed by the transform, in its light colour. */
void tapeReelWindowEdges (juce::Graphics& g, const juce::Path& edges, const juce::AffineTransform& transform = {});

/** The hub of a tape reel (within 0.43 radii of the centre), chrome or dark. */
void tapeReelHub (juce::Graphics& g, juce::Point<float> centre, float radius, bool chromeHub);

/** A coloured push key filling the area, its cap lowered when pressed. */
void creamKey (juce::Graphics& g, juce::Rectangle<float> area, bool pressed, juce::Colour cap);

/** A white console key filling the area with its label engraved (none when empty), pressed and
    hover looks from the flags. */
void whiteKey (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool pressed, bool hover);

/** A round lamp of radius r in its bezel; lit, it glows out to 2.2·r. */
void led (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, bool lit);

/** A chrome nut with a bat-handle lever leaning 28° right (flag set) or left (flag clear). */
void toggle (juce::Graphics& g, juce::Point<float> centre, float radius, bool flag);

} // namespace n73
