/*
 * Lays out and paints the dbx 160 front on a design area that scales with the panel's height, and
 * runs its meter selection. A key press goes through selectMeter to the parameter, whose follower
 * calls showMeter to set the keys and shownMeter; the keys are thus set from the parameter, not
 * straight from the click. The base class polls the readings into lastGr and lastLevel and
 * repaints readingsArea, and paint then draws lamps and needle over the cached plate.
 */
#include "panels/console/Dbx160Panel.h"

#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/RepaintOnToggle.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
const juce::Colour engraving { 0xffe8e8e2u };
const juce::Colour knobFace { 0xff141416u };
const juce::Colour ledColour { 0xffd22824u };
const juce::Colour meterFace { 0xffe4e4dau };
const juce::Colour meterInk { 0xff3c6eb4u };
// The dial in the plate and the live needle both use these two angles; if they differed, the
// needle would miss its marks.
constexpr float meterStartDeg = -31.0f;
constexpr float meterEndDeg = 31.0f;
constexpr int meterRadioGroup = 160;
// The index of the GAIN CHANGE key, and also the parameter's plain value for it.
constexpr int gainChange = 2;
constexpr float aboveThresholdDb = 0.1f;
/** The BELOW and ABOVE lamps: centres on the design, radius in design units. */
constexpr float belowLampX = 0.1f, aboveLampX = 0.23f, thresholdLampY = 0.255f, thresholdLampUnits = 1.8f;

const char* const meterKeyCaptions[] = { "INPUT", "OUTPUT", "GAIN CHANGE" };
const char* const meterKeyTips[] = { "METER: INPUT", "METER: OUTPUT", "METER: GAIN CHANGE" };

/** Angles of the compression positions and their printed labels. */
const std::vector<float> ad { 200.0f, 235.0f, 270.0f, 305.0f, 340.0f, 15.0f, 50.0f, 85.0f, 120.0f };
// Read with the same index as ad, so both need nine entries in the same order; the labels given to
// step in the constructor follow that order too.
const char* const at[] = { "1", "1.5", "2", "3", "4", "6", "10", "20", "inf" };
} // namespace

// pot and step return references to controls the base owns and has already shown; own merely takes
// ownership, which is why the power toggle is made visible separately below.
Dbx160Panel::Dbx160Panel (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& gr, const std::atomic<float>& lvl)
    : AnalogLimiterBase (tree, gr, lvl)
    , threshold (pot ("limiter.dbx160.threshold", -40.0f, 10.0f, knobFace, juce::Colours::white))
    , outputGain (pot ("limiter.dbx160.outputGain", -20.0f, 20.0f, knobFace, juce::Colours::white))
    , ratio (step ("limiter.dbx160.ratio", { "1:1", "1.5", "2", "3", "4", "6", "10", "20", "inf" }, ad, knobFace,
          juce::Colours::white))
    , meterParam (tree.getParameter ("limiter.dbx160.meter"))
    , powerToggle (own (std::make_unique<La2aToggle> ("POWER", true)))
{
    for (int j = 0; j < int (meterKeys.size()); ++j)
    {
        auto& key = meterKeys[size_t (j)];
        key.setClickingTogglesState (true);
        // The shared group id makes turning one key on turn its siblings off.
        key.setRadioGroupId (meterRadioGroup);
        key.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffe8e8e0u));
        key.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff96968eu));
        // The key being turned off by its radio group is told too: only the one turned on selects.
        key.onClick = [this, j]
        {
            if (meterKeys[size_t (j)].getToggleState())
                selectMeter (j);
        };
        key.setTooltip (meterKeyTips[j]);
        addAndMakeVisible (key);
    }

    addAndMakeVisible (powerToggle);
    attach ("limiter.dbx160.bypass", powerToggle);

    threshold.setTooltip ("THRESHOLD 10 mV - 3 V");
    outputGain.setTooltip ("OUTPUT GAIN -20..+20");
    ratio.setTooltip ("COMPRESSION 1:1 - inf");

    if (meterParam != nullptr)
    {
        meterFollower = std::make_unique<juce::ParameterAttachment> (
            *meterParam, [this] (float v) { showMeter (v); }, nullptr);
        // Sets the keys from the current value at once; otherwise none would be lit before the
        // first change.
        meterFollower->sendInitialUpdate();
    }
    else
        showMeter (float (gainChange));
}

Dbx160Panel::~Dbx160Panel() = default;

Dbx160Panel::Design Dbx160Panel::design() const
{
    // The height alone sets the scale, and the width just centres the design. At height 500, ph is
    // 480, u is 4.8 and y0 is 10, leaving 10 px below as well. In a panel narrower than pw, x0
    // turns negative and both sides are cut off.
    const auto w = float (getWidth()), h = float (getHeight());
    const auto pw = designAspect * 0.98f * h;
    const auto ph = 0.96f * h;
    return { (w - pw) / 2.0f, 0.02f * h, pw, ph, ph / 100.0f };
}

float Dbx160Panel::needleFor (int m, float reductionDb, float linearLevel)
{
    // No reduction rests at 0.667, the dial's 0 mark; 20 dB gives 0.667 - 0.333 = 0.333, the -20
    // mark, and from about 40 dB the needle stays at the left end.
    if (m == gainChange)
        return juce::jlimit (0.0f, 1.0f, 0.667f - reductionDb / 60.0f);
    // The tiny offset keeps silence away from the logarithm of zero; the test below, written as a
    // negation, also catches a level that is not a number.
    const auto x = linearLevel + 1e-9f;
    if (!(x > 0.0f))
        return 0.0f;
    const auto d = std::max (20.0f * std::log10 (x), -90.0f);
    // The dial spans 60 dB from -40, and 18 dB are added so that a level of -18 dB reads 0: (-18 +
    // 58) / 60 = 0.667. Full scale gives 58 / 60 = 0.967.
    return juce::jlimit (0.0f, 1.0f, (d + 18.0f + 40.0f) / 60.0f);
}

// Shared by the dial, the needle and readingsArea, so that the three cannot drift apart.
juce::Rectangle<float> Dbx160Panel::meterArea() const
{
    const auto d = design();
    return { d.x0 + 0.7f * d.pw, d.y0 + 0.12f * d.ph, 0.27f * d.pw, 0.46f * d.ph };
}

// The poll repaints nothing beyond this area, so whatever else paint derives from lastGr or
// lastLevel has to be added here.
juce::RectangleList<int> Dbx160Panel::readingsArea() const
{
    const auto d = design();
    juce::RectangleList<int> area (limui::meterWindowArea (meterArea()));
    for (const float x : { belowLampX, aboveLampX })
        area.add (ledArea (d.at (x, thresholdLampY), thresholdLampUnits * d.u));
    return area;
}

void Dbx160Panel::selectMeter (int position)
{
    if (meterParam == nullptr)
    {
        showMeter (float (gainChange)); // nothing to choose: the keys keep showing GAIN CHANGE
        return;
    }
    // A plain change without a gesture, as the unit's keys are not a control a host automates.
    meterParam->setValueNotifyingHost (meterParam->convertTo0to1 (float (position)));
}

void Dbx160Panel::showMeter (float plainValue)
{
    // A value that is not finite cannot be rounded to a key, so the previous selection stays.
    if (!std::isfinite (plainValue))
        return;
    // Rounds to the nearest key and clamps to the existing ones: 1.6 selects 2, and so does 7.
    shownMeter = juce::jlimit (0, int (meterKeys.size()) - 1, juce::roundToInt (plainValue));
    // Setting the states without notification keeps onClick silent; otherwise showing a value
    // would write it back to the parameter.
    for (int k = 0; k < int (meterKeys.size()); ++k)
        meterKeys[size_t (k)].setToggleState (k == shownMeter, juce::dontSendNotification);
    repaint();
}

// The knob centres here are repeated in paintPlate for legends and rings, so a knob has to be
// moved in both places.
void Dbx160Panel::resized()
{
    const auto d = design();
    const auto u = d.u;
    put (threshold, d.at (0.17f, 0.46f), 8.0f * u);
    put (ratio, d.at (0.41f, 0.46f), 10.0f * u);
    put (outputGain, d.at (0.62f, 0.45f), 8.0f * u);
    const auto round = [] (float v) { return int (std::lround (v)); };
    // The keys are 12 u by 7 u, centred at 0.36, 0.48 and 0.60 of the width, the columns their
    // captions use.
    for (int j = 0; j < int (meterKeys.size()); ++j)
        meterKeys[size_t (j)].setBounds (round (d.x0 + (0.36f + 0.12f * float (j)) * d.pw - 6.0f * u),
            round (d.y0 + 0.66f * d.ph - 3.5f * u), round (12.0f * u), round (7.0f * u));
    powerToggle.setBounds (round (d.x0 + 0.1f * d.pw - 7.0f * u), round (d.y0 + 0.74f * d.ph - 9.0f * u),
        round (14.0f * u), round (18.0f * u));
}

// The result is cached, so nothing here may depend on the readings or on shownMeter: a change in
// them would not redraw it.
void Dbx160Panel::paintPlate (juce::Graphics& g) const
{
    const auto d = design();
    const auto u = d.u;
    const auto text = [&] (const juce::String& s, juce::Point<float> anchor, float size)
    { n73::text (g, s, anchor, size * u, 1.0f, juce::Justification::centred, engraving); };

    g.fillAll (juce::Colour (0xff080809u));
    const auto cheekWidth = 0.06f * d.pw;
    n73::wood (g, { d.x0, d.y0 + 0.1f * d.ph, cheekWidth, 0.8f * d.ph }, 160, 1.0f);
    n73::wood (g, { d.x0 + d.pw - cheekWidth, d.y0 + 0.1f * d.ph, cheekWidth, 0.8f * d.ph }, 161, 1.0f);

    // The width of 0.88 is what the two cheeks of 0.06 leave.
    const juce::Rectangle<float> body { d.x0 + cheekWidth, d.y0 + 0.1f * d.ph, 0.88f * d.pw, 0.8f * d.ph };
    g.setColour (juce::Colour (0xff161618u));
    g.fillRect (body);
    n73::speckle (g, body, 160, int (0.8f * d.ph * 0.88f * d.pw / 60.0f), float (0x0a) / 255.0f);

    // The upper strip ends at 0.105 of the height and laps over the body's top edge at 0.1, so the
    // strips are painted after the body.
    for (const auto top : { d.y0 + 0.06f * d.ph, d.y0 + 0.9f * d.ph })
    {
        const juce::Rectangle<float> strip { d.x0 + 0.04f * d.pw, top, 0.92f * d.pw, 0.045f * d.ph };
        g.setGradientFill (juce::ColourGradient::vertical (
            juce::Colour (0xffced0d4u), strip.getY(), juce::Colour (0xff787c82u), strip.getBottom()));
        g.fillRect (strip);
        n73::speckle (g, strip, 12, int (strip.getWidth() * strip.getHeight() / 14.0f), 0.07f, { 6.0f, 0.8f });
        // Light on the top and left edges and dark on the bottom and right make the strip look
        // raised.
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        g.fillRect (strip.withHeight (1.0f));
        g.fillRect (strip.withWidth (1.0f));
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRect (strip.withTrimmedTop (strip.getHeight() - 1.0f));
        g.fillRect (strip.withTrimmedLeft (strip.getWidth() - 1.0f));
    }

    text ("THRESHOLD", d.at (0.17f, 0.20f), 5.0f);
    text ("COMPRESSION", d.at (0.41f, 0.20f), 5.0f);
    text ("OUTPUT", d.at (0.62f, 0.19f), 5.0f);
    text ("GAIN", d.at (0.62f, 0.27f), 5.0f);
    text ("POWER", d.at (0.1f, 0.62f), 4.0f);

    // The fractions fit the knob's range of -40 to 10 read as dB relative to 1 V: 100 mV is -20,
    // so (-20 + 40) / 50 = 0.4, and 3 V is about 9.5, so 0.99.
    ringT (g, d.at (0.17f, 0.46f), 14.0f * u,
        { { 0.0f, "10mV" }, { 0.19f, "30mV" }, { 0.4f, "100mV" }, { 0.59f, "300mV" }, { 0.8f, "1V" }, { 0.99f, "3V" } },
        2.3f * u, engraving);
    ringT (g, d.at (0.62f, 0.45f), 11.0f * u,
        { { 0.0f, "-20" }, { 0.25f, "-10" }, { 0.5f, "0" }, { 0.75f, "+10" }, { 1.0f, "+20" } }, 3.0f * u, engraving);
    // The switch positions lie 35° apart, so they take explicit angles instead of ringT's
    // fractions of 270°.
    for (size_t j = 0; j < ad.size(); ++j)
        markAt (g, d.at (0.41f, 0.46f), 14.0f * u, ad[j], at[j], 3.2f * u, engraving, 0.95f);

    for (int k = 0; k < int (meterKeys.size()); ++k)
        text (meterKeyCaptions[k], { d.x0 + (0.36f + 0.12f * float (k)) * d.pw, d.y0 + 0.585f * d.ph }, 3.2f);

    text ("METER", d.at (0.48f, 0.82f), 3.6f);
    text ("dbx", d.at (0.74f, 0.74f), 11.0f);
    text ("160", d.at (0.88f, 0.74f), 9.0f);
    text ("COMPRESSOR/LIMITER", d.at (0.8f, 0.88f), 3.8f);

    // The mark fractions are (dB + 40) / 60, the same scale needleFor uses; changing one requires
    // changing the other.
    limui::meterDial (g, meterArea(), meterFace, meterInk,
        { { 0.0f, "-40" }, { 0.167f, "" }, { 0.333f, "-20" }, { 0.5f, "" }, { 0.667f, "0" }, { 0.833f, "+10" },
            { 1.0f, "+20" } },
        "DECIBELS", meterStartDeg, meterEndDeg);
}

void Dbx160Panel::paint (juce::Graphics& g)
{
    drawPlate (g, [this] (juce::Graphics& pg) { paintPlate (pg); });

    const auto d = design();
    const auto u = d.u;
    // The two conditions are opposites, so one lamp is lit at a time; exactly 0.1 dB already
    // counts as above.
    n73::led (g, d.at (belowLampX, thresholdLampY), thresholdLampUnits * u, ledColour, lastGr < aboveThresholdDb);
    n73::led (g, d.at (aboveLampX, thresholdLampY), thresholdLampUnits * u, ledColour, lastGr >= aboveThresholdDb);
    // The labels lie over the lamps' glow.
    n73::text (g, "BELOW", d.at (0.07f, 0.255f), 3.2f * u, 1.0f, juce::Justification::centred, engraving);
    n73::text (g, "ABOVE", d.at (0.27f, 0.255f), 3.2f * u, 1.0f, juce::Justification::centred, engraving);

    // Drawn last, over the dial already in the plate, with the needle position worked out anew
    // from the polled readings on each paint.
    limui::meterNeedle (g, meterArea(), needleFor (shownMeter, lastGr, lastLevel), meterStartDeg, meterEndDeg,
        limui::needleColour (meterFace, meterInk));
}
