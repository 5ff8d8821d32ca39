/*
 * Builds the panel from a still plate and moving needles. The constructor binds two copies of the
 * channel controls to shared parameters and installs their drawing functions; resized() then
 * places them by a fraction of the width and hundredths of the height. paintPlate() repeats the
 * same coordinates for captions and painted knobs, so a control that moves needs both places
 * changed. On each tick the timer loads the atomic reading, smooths it in shownGainReduction and
 * asks for a repaint of the meters; paint() draws the plate through its cache and then both
 * needles from that one smoothed value.
 */
#include "panels/classic/Fairchild670ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/FaceplateLayout.h"
#include "panels/classic/VuDial.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/CachedSwitchFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>
#include <vector>

namespace
{
// The pot and switch constructors take a colour, but the faces installed afterwards choose their
// own, so this value does not reach those faces.
const juce::Colour unusedKnobColour { 0xff1c1d1fu };
constexpr NeedleBallistics::Law ballistics { 0.42f, 0.12f, 0.004f, true };
/** How far the pot faces draw, in knob radii: their numbers stand at 1.34, the knob's shadow past 1.2. */
constexpr float potReach = 1.75f;
/** How far the time-constant face draws, in knob radii: its legends stand at 1.75. */
constexpr float switchReach = 2.6f;
// Row centres in hundredths of the panel height: at 699 px one unit is 6.99 px, so the rows lie
// near y = 165 and y = 512. Controls, captions and painted knobs share them.
constexpr float upperRow = 23.6f, lowerRow = 73.2f;
// One angle per switch position, in degrees clockwise from 12 o'clock. The steps are uneven (25,
// 27, 30, 24 and 20 degrees), so a position's angle has to be looked up here and cannot be
// computed.
const std::vector<float> timeConstantAngles { -66.0f, -41.0f, -14.0f, 16.0f, 40.0f, 60.0f };

const juce::Colour scaleDark { 0xff341e0eu };
const juce::Colour scaleRed { 0xffba221au };

void centredText (juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float size, float alpha = 1.0f)
{
    n73::text (g, s, anchor, size, alpha, juce::Justification::centred, n73::ink);
}

/** Numbered scale labels around a Fairchild knob with its index triangle at 12 o'clock: the value
    j of each label stands at angleDeg (j). */
PotFace numberedFace (int lastValue, int step, float (*angleDeg) (int))
{
    return cachedPotFace (
        [lastValue, step, angleDeg] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
        {
            // The step must be positive or the loop does not end, and lastValue must be a multiple
            // of it for the last number to appear: 20 with step 2 gives eleven labels. angleDeg is
            // a plain function pointer, so the lambdas passed in cannot capture anything.
            for (int j = 0; j <= lastValue; j += step)
                n73::text (g, juce::String (j), apiPointOnCircle (c, angleDeg (j) * n73::radPerDeg, 1.34f * r),
                    0.2f * r, 0.95f, juce::Justification::centred, n73::ink);
            juce::Path index;
            index.addTriangle (c.x - 0.06f * r, c.y - 1.2f * r, c.x + 0.06f * r, c.y - 1.2f * r, c.x, c.y - 1.12f * r);
            g.setColour (n73::ink);
            g.fillPath (index);
            n73::fairchildKnob (g, c, r, angle);
        },
        potReach);
}

/** Input gain: "0" at 4:30 to "20" at 7:30, counter-clockwise with the reversed pot. */
PotFace inputGainFace()
{
    // The angle falls as the value rises: 0 stands at 135°, 10 at 0° and 20 at −135°. This matches
    // the reversed flag the constructor sets on the input gain pots; changing one without the
    // other would make the numbers disagree with the knob.
    return numberedFace (20, 2, [] (int j) { return 135.0f - 13.5f * float (j); });
}

/** Threshold: "0" at 7:30 to "10" at 4:30, clockwise. */
PotFace thresholdFace()
{
    return numberedFace (10, 1, [] (int j) { return 27.0f * float (j) - 135.0f; });
}

/** DC THRESHOLD and OUTPUT: a dotted sweep around the knob. */
PotFace smallPotFace()
{
    return cachedPotFace (
        [] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
        {
            const auto ink = n73::ink.withAlpha (0.9f);
            // Eleven dots 27° apart span −135° to 135°, the same sweep the threshold numbers
            // cover.
            for (int i = 0; i <= 10; ++i)
                n73::shape::disc (
                    g, apiPointOnCircle (c, (-135.0f + 27.0f * float (i)) * n73::radPerDeg, 1.35f * r), 0.06f * r, ink);
            n73::fairchildKnob (g, c, r, angle);
        },
        potReach);
}

/** TIME CONSTANT: the legends at 1.75 radii on the angle table, around a knurled knob. */
void dressTimeConstant (NeveBlueSwitch& control)
{
    control.scaledLegends = true;
    control.legendRadius = 1.75f;
    // The switch and its face use the same table, so the legends and the knob's pointer stay on
    // the same angles.
    control.anglesDeg = timeConstantAngles;
    control.face = cachedSwitchFace (
        [] (juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray& labels, int selected, int hover)
        {
            const auto angleOf = [] (int i) { return timeConstantAngles[size_t (i)] * n73::radPerDeg; };
            // The shorter of the two lists limits the loop, so extra labels are left undrawn and
            // no angle past the table's end is read.
            const auto n = std::min (labels.size(), int (timeConstantAngles.size()));
            for (int i = 0; i < n; ++i)
                n73::text (g, labels[i], apiPointOnCircle (c, angleOf (i), 1.75f * r), 0.42f * r,
                    i == selected || i == hover ? 1.0f : 0.92f, juce::Justification::centred, n73::ink);
            // A selection outside 0 … 5 is pulled to the nearest end before the lookup, so the
            // knob still gets a valid angle; 7, for example, shows as position 5 at 60°.
            const auto shown = juce::jlimit (0, int (timeConstantAngles.size()) - 1, selected);
            n73::cylKnob (g, c, r, angleOf (shown), n73::argb (0x0c0c0e), true);
        },
        switchReach);
}

/** The meter scale: 72° from silence to +3 dB, silence 38° left of 12 o'clock. */
constexpr VuScale meterScale { 72.0f, -38.0f };

/** The meter's window and dial, laid out from its area. */
struct MeterGeometry
{
    juce::Rectangle<float> window;
    VuDial dial;

    // The dial is computed from the window, which works because window is declared first and
    // members initialise in declaration order. The needle's pivot lies 0.42 window heights below
    // the window and the radius is 0.98, so at 12 o'clock the arc stands 0.56 window heights above
    // the lower edge.
    explicit MeterGeometry (juce::Rectangle<float> area)
        : window (area.getX() + 0.115f * area.getWidth(), area.getY() + 0.125f * area.getHeight(),
            0.78f * area.getWidth(), 0.55f * area.getHeight())
        , dial { { window.getCentreX(), window.getBottom() + 0.42f * window.getHeight() }, 0.98f * window.getHeight(),
            meterScale }
    {
    }
};
} // namespace

Fairchild670ModulePanel::Fairchild670ModulePanel (
    juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& laf, const std::atomic<float>& reading)
    : lookAndFeel (laf)
    , gainReduction (reading)
    , shownGainReduction (ballistics, 0.0f)
    , inputGainLeft (treeParam (tree, kol::id::fc670InputGain), -20.0f, 10.0f, unusedKnobColour)
    , acThresholdLeft (treeParam (tree, kol::id::fc670Threshold), -40.0f, 10.0f, unusedKnobColour)
    , inputGainRight (treeParam (tree, kol::id::fc670InputGain), -20.0f, 10.0f, unusedKnobColour)
    , acThresholdRight (treeParam (tree, kol::id::fc670Threshold), -40.0f, 10.0f, unusedKnobColour)
    , dcThreshold (treeParam (tree, kol::id::fc670DcThreshold), -15.0f, 15.0f, unusedKnobColour)
    , output (treeParam (tree, kol::id::fc670Output), -20.0f, 10.0f, unusedKnobColour)
    , timeConstantLeft (treeParam (tree, kol::id::fc670TimeConst), { "1", "2", "3", "4", "5", "6" }, unusedKnobColour)
    , timeConstantRight (treeParam (tree, kol::id::fc670TimeConst), { "1", "2", "3", "4", "5", "6" }, unusedKnobColour)
    , vuZone ("VU  -  Gain Reduction der Vari-Mu-Zelle")
    , meteringZone ("METERING ZERO/BAL  -  VU-Kalibrierung beim Original, keine Audio-Funktion (dekorativ)")
    , linkZone ("LEFT-RIGHT / LAT-VERT  -  beim Original Stereo vs. M/S; hier immer Stereo-Link (dekorativ)")
{
    power.setClickingTogglesState (true);
    power.setBufferedToImage (true); // the lever changes only with the bypass parameter

    for (auto* pot : { &inputGainLeft, &inputGainRight })
    {
        // Needed with inputGainFace(), whose numbers run counter-clockwise.
        pot->reversed = true;
        pot->face = inputGainFace();
    }
    for (auto* pot : { &acThresholdLeft, &acThresholdRight })
        pot->face = thresholdFace();
    for (auto* pot : { &dcThreshold, &output })
        pot->face = smallPotFace();
    for (auto* control : { &timeConstantLeft, &timeConstantRight })
        dressTimeConstant (*control);

    // The order here is also the stacking order, and the three locked zones come last, above the
    // controls.
    faceplate::addNamed (*this,
        { { &inputGainLeft, "inputGainLeft" }, { &acThresholdLeft, "acThresholdLeft" },
            { &timeConstantLeft, "timeConstantLeft" }, { &inputGainRight, "inputGainRight" },
            { &acThresholdRight, "acThresholdRight" }, { &timeConstantRight, "timeConstantRight" },
            { &dcThreshold, "dcThreshold" }, { &output, "output" }, { &power, "power" }, { &vuZone, "vuZone" },
            { &meteringZone, "meteringZone" }, { &linkZone, "linkZone" } });

    // The attachment keeps a reference to the button. It is declared after power in the class, so
    // it is destroyed first and can still detach itself from a living button.
    powerAttachment = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::fc670Bypass), power);

    inputGainLeft.setTooltip ("INPUT GAIN  -  Pegel in die Vari-Mu-Zelle");
    acThresholdLeft.setTooltip ("AC THRESHOLD  -  setzt den 10-dB-Limiting-Punkt");
    dcThreshold.setTooltip ("DC THRESHOLD  -  3-dB-Punkt; formt die Kennlinien-Steigung (Limiter <-> Compressor)");
    output.setTooltip ("OUTPUT  -  Ausgangs-Trimm");
    timeConstantLeft.setTooltip ("TIME CONSTANT  -  1-4 feste Kurven, 5/6 programmabhaengig");
    power.setTooltip ("POWER  -  670 in circuit / bypass");

    // About 30 ticks a second; the Timer base class stops the timer when the panel is destroyed.
    startTimer (33);
}

Fairchild670ModulePanel::~Fairchild670ModulePanel() = default;

float Fairchild670ModulePanel::needleLevelDb (float reductionDb)
{
    // A reduction of 6 dB reads −6 and one of 30 dB rests at the −20 end; a negative reduction
    // moves the needle above 0, up to +3.
    return juce::jlimit (-20.0f, 3.0f, -reductionDb);
}

float Fairchild670ModulePanel::scaleAngle (float levelDb)
{
    return meterScale.angleForDb (levelDb);
}

juce::Rectangle<float> Fairchild670ModulePanel::meterArea (bool lower) const
{
    const auto u = unit();
    const auto W = float (getWidth());
    // With a panel of 1266 × 699 the upper meter starts near (101.3, 35.6) and measures about
    // 244.3 × 272.6 px. It ends at 44.1 units and the lower one starts at 54.6, so the two do not
    // overlap.
    return { 0.08f * W, (lower ? 54.6f : 5.1f) * u, 0.193f * W, 39.0f * u };
}

juce::Rectangle<int> Fairchild670ModulePanel::meterRepaintArea() const
{
    return faceplate::meterRepaint ({ meterArea (false), meterArea (true) }, 3);
}

void Fairchild670ModulePanel::resized()
{
    const auto u = unit();
    const auto W = float (getWidth());
    // The x coordinate is a fraction of the width and y is in units of a hundredth of the height.
    // Sizes below use units alone, so knobs stay round and keep their size when only the width
    // changes.
    const auto at = [&] (float fx, float y) { return juce::Point<float> (fx * W, y * u); };

    for (const auto& [pot, row] : { std::pair { &inputGainLeft, upperRow }, { &inputGainRight, lowerRow } })
        faceplate::placePot (*pot, at (0.557f, row), 36.75f * u, 10.5f * u);
    for (const auto& [pot, row] : { std::pair { &acThresholdLeft, upperRow }, { &acThresholdRight, lowerRow } })
        faceplate::placePot (*pot, at (0.743f, row), 34.3f * u, 9.8f * u);
    for (const auto& [control, row] : { std::pair { &timeConstantLeft, upperRow }, { &timeConstantRight, lowerRow } })
        faceplate::placeSwitch (*control, at (0.915f, row), 29.12f * u, 5.6f * u);
    faceplate::placePot (dcThreshold, at (0.455f, 45.0f), 16.8f * u, 4.8f * u);
    faceplate::placePot (output, at (0.645f, 45.0f), 16.8f * u, 4.8f * u);
    power.setBounds (faceplate::square (at (0.038f, upperRow), 10.0f * u));

    // Taking off the 3 px margin again leaves the two meters and the gap between them, so one
    // tooltip zone serves both.
    vuZone.setBounds (meterRepaintArea().reduced (3));
    // This zone and the next sit over knobs that are only painted on the plate. It runs from 4 to
    // 96 units, across both METERING knobs, and linkZone surrounds the knob painted at 47.9 units.
    meteringZone.setBounds (faceplate::nearest (0.373f * W - 10.0f * u, 4.0f * u, 20.0f * u, 92.0f * u));
    linkZone.setBounds (faceplate::nearest (0.915f * W - 9.0f * u, 40.0f * u, 18.0f * u, 16.0f * u));
}

void Fairchild670ModulePanel::timerCallback()
{
    // The reading is loaded once, so the test and the step below work on the same value even if
    // another thread stores a new one in between.
    const auto reading = gainReduction.load();
    if (!shownGainReduction.moves (reading))
        return;
    // The value has to advance before the repaint is requested, since paintMeterNeedle() reads
    // only the smoothed one.
    shownGainReduction.follow (reading);
    repaint (meterRepaintArea());
}

void Fairchild670ModulePanel::paint (juce::Graphics& g)
{
    // Meter bodies and scales are part of the plate image; needles and glass are drawn live.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    // The plate has to be drawn first on each pass: it covers the needle's last position, and the
    // translucent glass goes over a fresh dial instead of building up on itself.
    paintMeterNeedle (g, meterArea (false));
    paintMeterNeedle (g, meterArea (true));
}

void Fairchild670ModulePanel::paintMeter (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // Draws both layers of one meter in a single call, where paint() keeps them apart so that the
    // case can live in the plate image.
    paintMeterCase (g, area);
    paintMeterNeedle (g, area);
}

void Fairchild670ModulePanel::paintMeterCase (juce::Graphics& g, juce::Rectangle<float> area) const
{
    using n73::shape::black;
    using n73::shape::white;
    const auto u = unit();
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    g.setColour (black (0.2f));
    // Three growing rectangles of 20% black overlap into a soft shadow. From the outside in, the
    // darkness builds up as 0.2, 0.36 and 0.49, shifted right and down by 0.5 and 0.9 units.
    for (int j = 0; j < 3; ++j)
    {
        const auto e = 0.3f * float (j) * u;
        g.fillRoundedRectangle (x - e + 0.5f * u, y - e + 0.9f * u, w + 2.0f * e, h + 2.0f * e, 2.0f * u);
    }
    g.setGradientFill (n73::shape::linear (n73::argb (0x28282c), { x, y }, n73::argb (0x020203), { x + w, y + h }));
    g.fillRoundedRectangle (area, 2.0f * u);
    g.setColour (white (0.1f));
    g.drawRoundedRectangle (area.reduced (0.2f * u), 2.0f * u, 0.25f * u);

    const MeterGeometry meter (area);
    const auto& V = meter.window;
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (V.expanded (0.5f * u), 0.8f * u);
    // The gradient is radial, with its centre at the middle of the window's lower edge and its
    // radius reaching the top-left corner, so the dial looks lit from below. The extra colour must
    // be added before the gradient is handed to the graphics context.
    juce::ColourGradient face (
        n73::argb (0xffce80), { V.getCentreX(), V.getBottom() }, n73::argb (0xdebc8c), V.getTopLeft(), true);
    face.addColour (0.5, n73::argb (0xf4c48a));
    g.setGradientFill (face);
    g.fillRoundedRectangle (V, 0.6f * u);

    {
        // The inner block ends this clip before the zero screw is drawn. The window's lower edge
        // is at 0.125 + 0.55 = 0.675 of the area's height and the screw at 0.82, so the clip would
        // hide it.
        juce::Graphics::ScopedSaveState clipped (g);
        g.reduceClipRegion (V.toNearestInt());
        const auto R = meter.dial.radius;
        paintVuDial (g, meter.dial,
            { scaleDark, scaleRed, 0.25f * u, 0.55f * u, R - 1.5f * u, R + 0.5f * u, 0.25f * u, R + 2.2f * u,
                1.8f * u });
        n73::text (g, "FAIRCHILD", { V.getCentreX(), V.getBottom() - 3.4f * u }, 1.9f * u, 1.0f,
            juce::Justification::centred, scaleDark);
    }
    // The zero screw lies below the window, clear of the needle and the glass drawn over it.
    n73::screw (g, { x + 0.5f * w, y + 0.82f * h }, 1.3f * u);
}

void Fairchild670ModulePanel::paintMeterNeedle (juce::Graphics& g, juce::Rectangle<float> area) const
{
    using n73::shape::white;
    const auto u = unit();
    // The geometry is computed again from the same area as in paintMeterCase(), so the needle
    // lines up with the scale in the plate image.
    const MeterGeometry meter (area);
    const auto& V = meter.window;
    {
        juce::Graphics::ScopedSaveState clipped (g);
        // The pivot lies below the window, so the clip has to cut off the lower part of the
        // needle.
        g.reduceClipRegion (V.toNearestInt());
        paintVuNeedle (g, meter.dial, needleLevelDb (shownGainReduction.shown()), meter.dial.radius - 0.5f * u, u,
            n73::argb (0x140c08));
        // The sheen comes after the needle, so it lies over it like glass. It fades to nothing at
        // the window's centre and adds nothing beyond.
        g.setGradientFill (n73::shape::linear (white (0.22f), V.getTopLeft(), white (0.0f), V.getCentre()));
        g.fillRect (V);
    }
}

// Nothing drawn here may depend on the meter reading, because the result is handed to the plate
// cache. Layers go from back to front: frame, dark plate, meter cases, then fittings and captions.
void Fairchild670ModulePanel::paintPlate (juce::Graphics& g) const
{
    using n73::shape::black;
    using n73::shape::white;
    const auto b = getLocalBounds().toFloat();
    const auto u = unit();
    const auto W = b.getWidth(), H = b.getHeight();
    const auto at = [&] (float fx, float y) { return juce::Point<float> (fx * W, y * u); };

    g.setGradientFill (
        n73::shape::linear (n73::argb (0xc6cace), b.getTopLeft(), n73::argb (0x969aa0), b.getBottomRight()));
    g.fillRoundedRectangle (b, 1.2f * u);

    // The margin leaves the light frame visible around the dark plate: at 1266 × 699 it is about
    // 13.3 px at the sides and 14 px at top and bottom.
    const auto plateArea = b.reduced (0.0105f * W, 0.02f * H);
    g.setGradientFill (n73::shape::linear (
        n73::argb (0x1e1e20), plateArea.getTopLeft(), n73::argb (0x0e0e10), plateArea.getBottomRight()));
    g.fillRoundedRectangle (plateArea, 1.4f * u);
    n73::speckleEvery (g, plateArea, 670, 35.0f, 0.04f);
    g.setColour (white (0.08f));
    g.drawRoundedRectangle (plateArea.reduced (0.3f * u), 1.4f * u, 0.3f * u);
    g.setColour (black (0.5f));
    g.drawRoundedRectangle (plateArea, 1.4f * u, 0.4f * u);

    for (const auto lower : { false, true })
        paintMeterCase (g, meterArea (lower));

    n73::toggle (g, at (0.038f, upperRow), 2.5f * u, true);

    const auto lamp = at (0.038f, 48.9f);
    n73::shadow (g, lamp, 3.0f * u);
    // A disc call without a colour fills with the current brush, so each gradient is set directly
    // before its disc. The 5-unit halo lies over the metal ring, and the bulb is drawn last so the
    // halo does not tint it.
    g.setGradientFill (n73::shape::linear (n73::argb (0xc8cace), n73::shape::at (lamp, u, -3.0f, -3.0f),
        n73::argb (0x2c2e32), n73::shape::at (lamp, u, 3.0f, 3.0f)));
    n73::shape::disc (g, lamp, 3.0f * u);
    n73::shape::disc (g, lamp, 5.0f * u, n73::argb (0xff963c).withAlpha (0.3f));
    g.setGradientFill (n73::shape::radial (n73::argb (0xffdc82), n73::shape::at (lamp, u, -0.6f, -0.8f),
        n73::argb (0xc84614), n73::shape::at (lamp, u, 2.0f, 2.0f)));
    n73::shape::disc (g, lamp, 2.3f * u);

    const auto fuse = at (0.038f, 74.3f);
    n73::shadow (g, fuse, 3.0f * u);
    n73::shape::disc (g, fuse, 3.0f * u, n73::argb (0x080809));
    n73::shape::ring (g, fuse, 2.4f * u, 0.3f * u, n73::argb (0x3c3c40));
    centredText (g, "FUSE", fuse, 1.5f * u, 0.8f);
    centredText (g, "5A", at (0.049f, 81.4f), 1.8f * u, 0.95f);

    const auto mx = 0.373f;
    for (const auto& [rowY, name, label] :
        { std::tuple { upperRow, "LEFT-LAT", "LEFT CHANNEL" }, { lowerRow, "RIGHT-VERT", "RIGHT CHANNEL" } })
    {
        // A lambda cannot portably capture a structured binding by reference, hence the copy of
        // rowY. With dy = −21 the caption lands at 2.6 units in the upper row and 52.2 in the
        // lower.
        const auto row = [&, rowY = rowY] (float fx, float dy) { return at (fx, rowY + dy); };
        // Here the horizontal offset is in height units from the METERING knob, not a fraction of
        // the width, so these marks keep their distance from the knob when the panel's proportions
        // change.
        const auto side
            = [&, rowY = rowY] (float dx, float dy) { return juce::Point<float> (mx * W + dx * u, (rowY + dy) * u); };
        centredText (g, name, row (mx, -21.0f), 1.9f * u);
        centredText (g, "METERING", row (mx, -19.0f), 1.9f * u);
        centredText (g, "BAL", side (-6.8f, -13.5f), 1.7f * u);
        centredText (g, "ZERO", side (0.0f, -16.0f), 1.7f * u);
        centredText (g, "BAL", side (6.8f, -13.5f), 1.7f * u);
        centredText (g, "ZERO", side (-9.0f, 17.0f), 1.7f * u);
        centredText (g, "BAL", side (9.0f, 17.0f), 1.7f * u);
        n73::screw (g, side (-9.0f, 20.0f), 0.7f * u);
        n73::screw (g, side (9.0f, 20.0f), 0.7f * u);
        const auto knob = row (mx, 0.0f);
        n73::cylKnob (g, knob, 7.0f * u, 0.0f, n73::argb (0x0a0a0c), true);
        juce::Path pointer;
        // The tip reaches 6.6 units up, just inside the 7-unit knob, and the base sits one unit
        // below the centre.
        pointer.addTriangle (knob.x - 2.2f * u, knob.y + u, knob.x + 2.2f * u, knob.y + u, knob.x, knob.y - 6.6f * u);
        g.setColour (n73::argb (0xf0f0ee));
        g.fillPath (pointer);
        centredText (g, label, row (0.557f, -21.0f), 1.9f * u);
        centredText (g, "INPUT GAIN", row (0.557f, -19.0f), 1.9f * u);
        centredText (g, name, row (0.743f, -21.0f), 1.9f * u);
        centredText (g, "THRESHOLD", row (0.743f, -19.0f), 1.9f * u);
        centredText (g, name, row (0.915f, -15.0f), 1.9f * u);
        centredText (g, "TIME CONSTANT", row (0.915f, -13.0f), 1.9f * u);
    }

    const auto link = at (0.915f, 47.9f);
    centredText (g, "LEFT", { link.x - 6.0f * u, 41.4f * u }, 1.7f * u);
    centredText (g, "RIGHT", { link.x - 6.0f * u, 43.6f * u }, 1.7f * u);
    centredText (g, "LAT", { link.x + 6.0f * u, 41.4f * u }, 1.7f * u);
    centredText (g, "VERT", { link.x + 6.0f * u, 43.6f * u }, 1.7f * u);
    // The angle is in radians: −0.349 is 20° to the left of 12 o'clock.
    n73::cylKnob (g, link, 3.4f * u, -0.34906584f, n73::argb (0x0a0a0c), true);

    centredText (g, "DC THRESH", at (0.455f, 39.6f), 1.8f * u);
    centredText (g, "OUTPUT", at (0.645f, 39.6f), 1.8f * u);

    g.setColour (n73::argb (0xc83224));
    g.setFont (n73::font (6.0f * u, n73::FontStyle::boldItalic));
    // The panels' face sets the word wider than the plate's box; it is narrowed to fit rather than cut.
    g.drawFittedText ("FAIRCHILD", faceplate::nearest (0.5f * W, 88.0f * u, 0.16f * W, 9.0f * u),
        juce::Justification::centredLeft, 1, 0.7f);
    centredText (g, "RECORDING EQUIPMENT", at (0.725f, 91.6f), 1.1f * u, 0.9f);
    centredText (g, "SOUTH WINDSOR, CT", at (0.725f, 93.2f), 1.1f * u, 0.9f);
    centredText (g, "MODEL 670", at (0.806f, 92.6f), 2.1f * u);
}
