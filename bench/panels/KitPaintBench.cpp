// Paint cost of the kit's painters and controls at the sizes the faceplates use.

#include "PaintBench.h"

#include "panels/kit/KnobPainters.h"
#include "panels/kit/La2aToggle.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveEqButton.h"
#include "panels/kit/NeveFluted.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/SurfaceCache.h"
#include "support/ParameterTreeFixture.h"

namespace
{

using kol::bench::registerPaint;
using kol::bench::registerPainter;

// Shared by the painters below that take a body colour. It stands above the registration because
// statics within one file are initialised in order of declaration.
const juce::Colour body { 0xff9e1c16u };

/** A knob painter at the centre of a square of side 2.6 radii (room for its shadow). */
void knob (const std::string& name, std::function<void (juce::Graphics&, juce::Point<float>, float)> paint)
{
    // The painter captures by value: paint and side are gone once this function has returned, so
    // references to them could not be used by a later run.
    for (const int side : { 48, 96 })
        registerPainter (name, side, side,
            [=] (juce::Graphics& g)
            {
                // Half of the side over 1.3 is the radius. At side 48 that is 24 / 1.3, about
                // 18.5, which leaves some 5.5 pixels around the knob; at side 96 both figures
                // double.
                const auto half = float (side) / 2.0f;
                paint (g, { half, half }, half / 1.3f);
            });
}

// Registers the benches during static initialisation, in three groups: painters through knob() at
// two sides, small parts and surfaces at one fixed size, then whole controls. The group decides
// the helper: registerPainter takes a bare drawing function, registerPaint a function that builds
// its own objects and runs the loop.
const bool registered = []
{
    knob ("shadow", [] (auto& g, auto c, float r) { n73::shadow (g, c, r); });
    // Lengths are given as fractions of r so that the drawing keeps its proportions at both sides:
    // 0.7f * r is about 12.9 at side 48 and 25.8 at side 96.
    knob ("radialLines",
        [] (auto& g, auto c, float r) { n73::radialLines (g, c, 60, 0.7f * r, r, 0.04f * r, 0.3f, 0.5f); });
    knob ("collar", [] (auto& g, auto c, float r) { n73::collar (g, c, r); });
    knob ("ring", [] (auto& g, auto c, float r) { n73::ring (g, c, r, 0.6f * r, body, 0.7f); });
    knob ("flutedKnob", [] (auto& g, auto c, float r) { n73::flutedKnob (g, c, r, body, 0.7f); });
    knob ("greyKnob", [] (auto& g, auto c, float r) { n73::greyKnob (g, c, r, 0.7f, true); });
    knob ("cylKnob", [] (auto& g, auto c, float r) { n73::cylKnob (g, c, r, 0.7f, body, true); });
    knob ("bakeliteKnob", [] (auto& g, auto c, float r) { n73::bakeliteKnob (g, c, r, 0.7f); });
    knob ("bakeliteLever", [] (auto& g, auto c, float r) { n73::bakeliteLever (g, c, r, 0.7f); });
    knob ("sslKnob", [] (auto& g, auto c, float r) { n73::sslKnob (g, c, r, 0.7f); });
    knob ("neveGreyKnob", [] (auto& g, auto c, float r) { n73::neveGreyKnob (g, c, r, 0.7f); });
    knob ("neveDish", [] (auto& g, auto c, float r) { n73::neveDish (g, c, r, 0.62f * r, 0.7f); });
    knob ("sslBlueKnob", [] (auto& g, auto c, float r) { n73::sslBlueKnob (g, c, r, 0.7f); });
    knob ("blackSkirtKnob",
        [] (auto& g, auto c, float r) { n73::blackSkirtKnob (g, c, r, 0.7f, juce::Colour (0xff3c6cb4u)); });
    knob ("fairchildKnob", [] (auto& g, auto c, float r) { n73::fairchildKnob (g, c, r, 0.7f); });
    // Drawn at three quarters of the usual radius, about 13.8 at side 48. The two wing knob
    // benches share this size and differ only in the last two arguments.
    knob ("wingKnob", [] (auto& g, auto c, float r) { n73::wingKnob (g, c, 0.75f * r, 0.7f, 0, -1.0f); });
    knob ("wingKnobConcentric", [] (auto& g, auto c, float r) { n73::wingKnob (g, c, 0.75f * r, 0.7f, 1, 2.0f); });
    knob ("drawNeveFluted", [] (auto& g, auto c, float r) { drawNeveFluted (g, c, r, body, 0.7f); });
    knob ("tapeReel",
        [] (auto& g, auto c, float r) { n73::tapeReel (g, c, r, 0.7f, 0.6f, juce::Colour (0xff8c9094u), true); });
    // The centre is moved down by 0.3 r, as y grows downwards, and the size cut to 0.7 r, so that
    // centre offset and size add up to r again. At side 48 that is about 5.5 and 12.9.
    knob ("toggle",
        [] (auto& g, auto c, float r) { n73::toggle (g, c + juce::Point<float> (0.0f, 0.3f * r), 0.7f * r, true); });

    // These small parts have one size each, so the coordinates are written out: the centre is half
    // the side, 8 of 16 here and 14 of 28 below.
    registerPainter ("screw", 16, 16, [] (auto& g) { n73::screw (g, { 8.0f, 8.0f }, 6.0f); });
    registerPainter ("thumbScrew", 28, 28, [] (auto& g) { n73::thumbScrew (g, { 14.0f, 14.0f }, 10.0f); });
    registerPainter ("led", 16, 16,
        [] (auto& g) {
            n73::led (g, { 8.0f, 8.0f }, 3.5f, juce::Colour (0xffe03020u), true);
        });
    registerPainter ("glyph", 24, 24,
        [] (auto& g) {
            n73::glyph (g, n73::Glyph::bell, { 12.0f, 12.0f }, 20.0f, juce::Colours::white);
        });
    registerPainter ("apiLogo", 24, 24,
        [] (auto& g) {
            n73::apiLogo (g, { 12.0f, 12.0f }, 20.0f, juce::Colour (0xff28b0eeu));
        });
    // The key rectangles fill the whole image, so their numbers must follow the registered width
    // and height.
    registerPainter ("creamKey", 48, 24,
        [] (auto& g) {
            n73::creamKey (g, { 0.0f, 0.0f, 48.0f, 24.0f }, false, juce::Colour (0xffe8dcb4u));
        });
    registerPainter ("whiteKey", 48, 24,
        [] (auto& g) {
            n73::whiteKey (g, { 0.0f, 0.0f, 48.0f, 24.0f }, "HF", false, false);
        });
    registerPainter ("brass", 600, 3, [] (auto& g) { n73::brass (g, { 0.0f, 0.0f, 600.0f, 3.0f }); });
    // Draws the wood anew in every paint, as the yardstick for woodCached below. Both need the
    // same size and the same last two arguments to be comparable.
    registerPainter ("wood", 600, 150, [] (auto& g) { n73::wood (g, { 0.0f, 0.0f, 600.0f, 150.0f }, 5, 4.0f); });
    registerPaint ("woodCached", 600, 150,
        [] (benchmark::State& state, int w, int h)
        {
            // The cache lives outside the painted function, so it lasts from one paint to the
            // next. Declared inside, it would start empty each time and the bench would measure
            // filling it.
            SurfaceCache cache;
            kol::bench::paintLoop (state, w, h,
                [&] (juce::Graphics& g)
                {
                    // The inner function draws into the graphics context and area it is handed,
                    // not into g, since what it draws is meant for the cache.
                    cache.draw (g, { 0.0f, 0.0f, float (w), float (h) },
                        [] (juce::Graphics& cg, juce::Rectangle<float> area) { n73::wood (cg, area, 5, 4.0f); });
                });
        });

    // The side only sets the size of the component; the controls are built afresh inside each
    // bench function.
    for (const int side : { 48, 96 })
    {
        registerPaint ("NevePot", side, side,
            [] (benchmark::State& state, int w, int h)
            {
                // The tree has to come first: the pot is built on a parameter that belongs to it,
                // and is destroyed before it.
                kol::test::ParameterTree tree ({ "comp.neve2254." });
                NevePot pot (*tree.get ("comp.neve2254.compMakeupDb"), 0.0f, 20.0f, juce::Colour (0xff2a2c30u));
                kol::bench::paintLoop (state, pot, w, h);
            });
        registerPaint ("NeveBlueSwitch", side, side,
            [] (benchmark::State& state, int w, int h)
            {
                kol::test::ParameterTree tree ({ "comp.neve2254." });
                // The same control as in the next bench, but with its geometry left at the
                // defaults.
                NeveBlueSwitch knob (
                    *tree.get ("comp.neve2254.compRatio"), { "1.5", "2", "3", "4", "6" }, juce::Colour (0xff1e2c52u));
                kol::bench::paintLoop (state, knob, w, h);
            });
        registerPaint ("NeveBlueSwitch73", side, side,
            [] (benchmark::State& state, int w, int h)
            {
                kol::test::ParameterTree tree ({ "eq.neve1073." });
                NeveBlueSwitch knob (
                    *tree.get ("eq.neve1073.hpfHz"), { "OFF", "50", "80", "160", "300" }, juce::Colour (0xff1e2c52u));
                knob.scaledLegends = true;
                // Radius and centre follow the size, so the control scales with the square: radius
                // 8 and centre 24 at side 48, radius 16 and centre 48 at side 96.
                knob.radius = float (w) / 6.0f;
                knob.centreOverride = { float (w) / 2.0f, float (h) / 2.0f };
                knob.startDeg = 86.0f;
                knob.stepDeg = 32.0f;
                kol::bench::paintLoop (state, knob, w, h);
            });
        registerPaint ("La2aToggle", side, side,
            [] (benchmark::State& state, int w, int h)
            {
                // Built from a legend and a flag alone, so this bench needs no parameter tree.
                La2aToggle toggle ("LIMIT", false);
                kol::bench::paintLoop (state, toggle, w, h);
            });
    }
    registerPaint ("NeveEqButton", 40, 16,
        [] (benchmark::State& state, int w, int h)
        {
            NeveEqButton key ("IN", true);
            kol::bench::paintLoop (state, key, w, h);
        });
    registerPaint ("NeveEqButtonWhite", 48, 24,
        [] (benchmark::State& state, int w, int h)
        {
            NeveEqButton key ("HF", false);
            // The style and glyph are set after construction and before the first paint, so that
            // every timed paint shows the white key.
            key.whiteKeyStyle = true;
            key.glyph = int (n73::Glyph::highShelf);
            kol::bench::paintLoop (state, key, w, h);
        });
    return true;
}();

} // namespace
