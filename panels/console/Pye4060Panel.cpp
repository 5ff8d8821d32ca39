/*
 * Lays out and draws a limiter faceplate, passing the artwork to drawPlate and drawing the meter
 * needle over it at each paint. The constructor makes the controls and binds them by parameter id,
 * resized() places them, and paintPlate prints the legends around the same fractional centres.
 * Those centres, the ranges and the legends are written out in more than one place, so moving or
 * relabelling a control means changing the constructor, resized() and paintPlate together.
 */
#include "panels/console/Pye4060Panel.h"

#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
const juce::Colour knobFace { 0xff121214u };
const juce::Colour cream { 0xffe8e2c8u };
const juce::Colour dark { 0xff1e1e1eu };
const juce::Colour brown { 0xff824214u };
const juce::Colour meterFace { 0xff18181au };
const juce::Colour meterInk { 0xffecece6u };
constexpr float meterStartDeg = -31.0f;
constexpr float meterEndDeg = 31.0f;
// The dial marks in paintPlate are fractions of this value: 4 / 24 ≈ 0.17 and 16 / 24 ≈ 0.67.
// Changing it means recomputing them.
constexpr float fullScaleDb = 24.0f;

/** The decay legends (hundreds of milliseconds) and the ratio legends with their angles. */
const char* const dt[] = { "1", "2", "4", "8", "16", "32" };
// The angles run on through 360°, hence 30 after 355. The drawing loop reads dt and dd by one
// index up to dd.size(), so dt needs at least as many entries, in the same order as the labels
// given to the decay switch.
const std::vector<float> dd { 255.0f, 285.0f, 320.0f, 355.0f, 30.0f, 65.0f };
const char* const rt[] = { "1:1", "2:1", "3:1", "5:1", "LIM" };
const std::vector<float> rd { 250.0f, 295.0f, 340.0f, 25.0f, 70.0f };
} // namespace

// The control members are references, bound here to objects that the helpers return. The toggle is
// handed to own() as a unique_ptr, so this class does not delete it.
Pye4060Panel::Pye4060Panel (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& gr, const std::atomic<float>& lvl)
    : AnalogLimiterBase (tree, gr, lvl)
    , gateToggle (own (std::make_unique<La2aToggle> ("GATE", true)))
    , gateThreshold (pot ("limiter.pye4060.gateThreshold", -50.0f, -20.0f, knobFace, juce::Colours::white))
    , threshold (pot ("limiter.pye4060.threshold", -24.0f, 16.0f, knobFace, cream))
    , decay (step ("limiter.pye4060.decay", { "1", "2", "4", "8", "16", "32" }, dd, knobFace, juce::Colours::white))
    , ratio (step ("limiter.pye4060.ratio", { "1:1", "2:1", "3:1", "5:1", "LIM" }, rd, knobFace, cream))
{
    addAndMakeVisible (gateToggle);
    attach ("limiter.pye4060.gateOn", gateToggle);

    gateThreshold.setTooltip ("NOISEGATE THRESHOLD -50..-20 dB");
    threshold.setTooltip ("THRESHOLD -24..+16 dBm");
    decay.setTooltip ("DECAY TIME x 100 ms");
    ratio.setTooltip ("COMPRESSION RATIO 1:1 - LIM");
    gateToggle.setTooltip ("Noisegate ein / aus");
}

Pye4060Panel::~Pye4060Panel() = default;

juce::Point<float> Pye4060Panel::pos (float fx, float fy) const
{
    // Positions stretch with both sides while sizes follow the height alone, so a wider panel
    // spreads the controls without distorting them.
    return { fx * float (getWidth()), fy * float (getHeight()) };
}

juce::Rectangle<float> Pye4060Panel::meterArea() const
{
    const auto w = float (getWidth()), h = float (getHeight());
    return { 0.05f * w, 0.02f * h, 0.9f * w, 0.31f * h };
}

juce::RectangleList<int> Pye4060Panel::readingsArea() const
{
    // Built from the same meterArea() as the dial and the needle, so the reported window moves
    // with the drawing.
    return limui::meterWindowArea (meterArea());
}

void Pye4060Panel::resized()
{
    const auto u = float (getHeight()) / 100.0f;
    put (gateThreshold, pos (0.3f, 0.5f), 7.5f * u);
    put (threshold, pos (0.74f, 0.5f), 6.5f * u);
    put (decay, pos (0.3f, 0.77f), 6.5f * u);
    put (ratio, pos (0.74f, 0.77f), 6.5f * u);
    const auto round = [] (float v) { return int (std::lround (v)); };
    const auto toggleAt = pos (0.52f, 0.95f);
    // The anchor lies 9 units below the box's top and 3 above its bottom. At a height of 1000, u
    // is 10 and the anchor's y is 950, so the box runs from 860 to 980.
    gateToggle.setBounds (
        round (toggleAt.x - 4.0f * u), round (toggleAt.y - 9.0f * u), round (8.0f * u), round (12.0f * u));
}

void Pye4060Panel::paintPlate (juce::Graphics& g) const
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto u = h / 100.0f;
    // Positions are fractions of the panel but the text size is in u, so legends grow with the
    // height only.
    const auto text = [&] (const char* s, float fx, float fy, float size, juce::Colour colour)
    { n73::text (g, s, pos (fx, fy), size * u, 1.0f, juce::Justification::centred, colour); };

    g.fillAll (juce::Colour (0xff2c241eu));
    const juce::Rectangle<float> greyPlate { 0.04f * w, 0.352f * h, std::max (0.0f, 0.92f * w),
        std::max (0.0f, 0.636f * h) };
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd6d6d4u), greyPlate.getTopLeft(),
        juce::Colour (0xffb2b2b2u), greyPlate.getBottomRight(), false));
    g.fillRect (greyPlate);
    n73::speckleEvery (g, greyPlate, 4060, 60.0f, 0.05f);
    n73::screw (g, pos (0.08f, 0.93f), 2.6f * u);
    n73::screw (g, pos (0.92f, 0.93f), 2.6f * u);

    limui::meterDial (g, meterArea(), meterFace, meterInk,
        { { 0.0f, "0" }, { 0.17f, "4" }, { 0.33f, "8" }, { 0.5f, "12" }, { 0.67f, "16" }, { 1.0f, "24" } }, "dB",
        meterStartDeg, meterEndDeg);

    text ("NOISEGATE THRESHOLD", 0.3f, 0.372f, 2.6f, brown);
    text ("THRESHOLD", 0.74f, 0.372f, 2.8f, dark);
    text ("dB ATTENUATION", 0.3f, 0.625f, 2.8f, dark);
    text ("dBm", 0.74f, 0.625f, 2.8f, dark);
    text ("DECAY TIME", 0.3f, 0.845f, 2.8f, brown);
    text ("X 100 ms", 0.3f, 0.875f, 2.4f, brown);
    text ("COMPRESSION", 0.74f, 0.845f, 2.8f, brown);
    text ("RATIO", 0.74f, 0.875f, 2.8f, brown);
    text ("PYE", 0.52f, 0.7f, 3.4f, brown);

    // The ring prints magnitudes without signs. Over the pot's range of -24 to 16 the fraction 0.2
    // is -16, 0.6 is -24 + 24 = 0 and 0.8 is +8.
    ringT (g, pos (0.74f, 0.5f), 9.0f * u,
        { { 0.0f, "24" }, { 0.2f, "16" }, { 0.4f, "8" }, { 0.6f, "0" }, { 0.8f, "8" }, { 1.0f, "16" } }, 2.6f * u,
        dark);
    ringT (g, pos (0.3f, 0.5f), 9.8f * u, { { 0.0f, "-50" }, { 0.5f, "0" }, { 1.0f, "-20" } }, 2.6f * u, brown);
    // The marks take their angles from the same table as the switch, so each legend stands at its
    // position's angle.
    for (size_t i = 0; i < dd.size(); ++i)
        markAt (g, pos (0.3f, 0.77f), 10.0f * u, dd[i], dt[i], 2.6f * u, dark, 0.95f);
    for (size_t i = 0; i < rd.size(); ++i)
        markAt (g, pos (0.74f, 0.77f), 10.0f * u, rd[i], rt[i], 2.6f * u, dark, 0.95f);

    // The GATE toggle's box crosses this bar; as a child component it is painted after the panel
    // and so appears on top.
    const juce::Rectangle<float> handle { 0.22f * w, 0.915f * h, 0.56f * w, 0.05f * h };
    g.setGradientFill (juce::ColourGradient::vertical (
        juce::Colour (0xffeceef0u), handle.getY(), juce::Colour (0xff787c82u), handle.getBottom()));
    // The corner radius is half the bar's height, which makes the ends full half circles.
    g.fillRoundedRectangle (handle, 0.025f * h);
}

void Pye4060Panel::paint (juce::Graphics& g)
{
    // The plate must come first or it would cover the needle. The needle's fraction is clamped to
    // the dial: 6 dB gives 0.25, and 30 dB stays at 1.
    drawPlate (g, [this] (juce::Graphics& pg) { paintPlate (pg); });
    // Nothing of the plate lies over the meter's window, so the needle may follow the plate.
    limui::meterNeedle (g, meterArea(), juce::jlimit (0.0f, 1.0f, lastGr / fullScaleDb), meterStartDeg, meterEndDeg,
        limui::needleColour (meterFace, meterInk));
}
