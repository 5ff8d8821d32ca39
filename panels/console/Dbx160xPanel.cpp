/*
 * Builds, lays out and paints a compressor faceplate whose knobs and keys are bound to the
 * "limiter.dbx160x." parameters. Places are fractions of the width and height, while lamp, knob
 * and text sizes follow the height alone. The artwork goes through drawPlate, and the lamps are
 * then painted over it from lastGr, lastLevel and the keys' toggle states. readingsArea covers the
 * lamps that the readings move, the repaintWhenToggled areas those that a key moves. Both must use
 * the same centres and radii as paint, or a stale lamp stays on screen.
 */
#include "panels/console/Dbx160xPanel.h"

#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/RepaintOnToggle.h"
#include "panels/kit/Text.h"

#include <cmath>
#include <iterator>

namespace
{
const juce::Colour engraving { 0xffd6d6d0u };
const juce::Colour yellow { 0xffd2be32u };
const juce::Colour red { 0xffe63228u };
constexpr float lowerLedY = 0.36f;

/** Angles of the compression positions, their labels, the level ladder's steps (dB on the panel's
    scale) and the gain-reduction ladder's steps (dB). */
const std::vector<float> ad { 200.0f, 235.0f, 268.0f, 300.0f, 335.0f, 10.0f, 45.0f, 80.0f, 112.0f, 150.0f };
// Entry i belongs to angle ad[i], so both lists need the same length and order: "4:1" is entry 3,
// at 300 degrees. paintPlate runs over ad's size and indexes this array with it.
const char* const at[] = { "1:1", "2:1", "3:1", "4:1", "6:1", "10:1", "inf:1", "-5:1", "-2:1", "-1:1" };
constexpr float lv[] = { -40, -30, -20, -15, -10, -8, -6, -4, -3, -2, -1, 0, 1, 2, 3, 4, 6, 8, 10, 16, 20 };
constexpr float grSteps[] = { 1, 2, 3, 4, 6, 8, 10, 15, 20, 30, 40 };
constexpr int levelSteps = int (std::size (lv));
constexpr int grStepCount = int (std::size (grSteps));
/** The three threshold lamps (below, near, above): centres on the design, radius in units. */
constexpr float thresholdLampX[] = { 0.395f, 0.41f, 0.425f };
constexpr float thresholdLampY = 0.24f, thresholdLampUnits = 2.0f;
/** The radii of the level and gain-reduction ladders' lamps, in units. */
constexpr float levelLedUnits = 1.5f, grLedUnits = 1.6f;
// Step 11 is 0 dB, so the ladder is yellow from -40 to -1 and red from 0 up. Inserting a step
// below 0 shifts this index.
constexpr int firstRedLevelStep = 11;
// Step 4 is 6 dB: 1 to 4 dB light yellow, 6 to 40 dB red.
constexpr int firstRedGrStep = 4;

// Key centres across the width, in the order of the key array in resized.
constexpr float keyX[] = { 0.22f, 0.265f, 0.41f, 0.63f };

// Turns a linear peak into dB on the ladder's scale, where -18 dBFS reads 0. A peak of 1.0 gives
// +18, which lights the steps up to +16 and leaves +20 dark; a peak of 0.1 gives about -20 + 18 =
// -2.
float ladderLevel (float linearLevel)
{
    const auto x = linearLevel + 1e-9f;
    // On silence the small offset keeps log10 off zero, and the -60 floor gives -42, below the
    // first step at -40, so the ladder stays dark. A negative input gets the same -42.
    return x > 0.0f ? std::max (20.0f * std::log10 (x), -60.0f) + 18.0f : -42.0f;
}

// Index of the lamp to light, judged from the gain reduction and not from the threshold setting:
// under 0.1 dB is below, under 3 dB is near, and 3 dB or more is above.
int thresholdLamp (float grDb)
{
    return grDb < 0.1f ? 0 : grDb < 3.0f ? 1 : 2;
}

juce::StringArray ratioLabels()
{
    juce::StringArray labels;
    for (auto* label : at)
        labels.add (label);
    return labels;
}
} // namespace

// The ratio switch gets the same angles that paintPlate uses for the printed ratios, which keeps
// pointer and print aligned.
Dbx160xPanel::Dbx160xPanel (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& gr, const std::atomic<float>& lvl)
    : AnalogLimiterBase (tree, gr, lvl)
    , threshold (pot ("limiter.dbx160x.threshold", -40.0f, 20.0f, juce::Colour (0xffc82824u), juce::Colours::white))
    , outputGain (pot ("limiter.dbx160x.outputGain", -20.0f, 20.0f, juce::Colour (0xff246e46u), juce::Colours::white))
    , ratio (step ("limiter.dbx160x.ratio", ratioLabels(), ad, juce::Colour (0xff2878beu), juce::Colours::white))
    , bypassKey (own (std::make_unique<LimKey> ("key")))
    , slaveKey (own (std::make_unique<LimKey> ("key")))
    , overEasyKey (own (std::make_unique<LimKey> ("key")))
    , displayKey (own (std::make_unique<LimKey> ("key")))
{
    const std::pair<LimKey*, const char*> keys[]
        = { { &bypassKey, "limiter.dbx160x.bypass" }, { &slaveKey, "limiter.dbx160x.slave" },
              { &overEasyKey, "limiter.dbx160x.overEasy" }, { &displayKey, "limiter.dbx160x.display" } };
    for (auto& [key, id] : keys)
    {
        // A click has to flip the key's own toggle state, because paint reads that state to choose
        // the lit LEDs.
        key->setClickingTogglesState (true);
        addAndMakeVisible (*key);
    }
    for (auto& [key, id] : keys)
        attach (id, *key);

    // The LEDs above BYPASS and SLAVE and beside DISPLAY are painted from the keys' states.
    const auto u = [this] { return float (getHeight()) / 100.0f; };
    // The areas are passed as functions because the panel has no final size yet during
    // construction; they work from the height at the time they are called.
    repaintWhenToggled (bypassKey, [this, u] { return ledArea (pos (0.22f, 0.25f), 2.2f * u()); });
    repaintWhenToggled (slaveKey, [this, u] { return ledArea (pos (0.265f, 0.25f), 2.2f * u()); });
    // DISPLAY darkens one LED as it lights the other, so its area joins both.
    repaintWhenToggled (displayKey,
        [this, u]
        { return ledArea (pos (0.655f, 0.24f), 1.6f * u()).getUnion (ledArea (pos (0.655f, lowerLedY), 1.6f * u())); });

    threshold.setTooltip ("THRESHOLD -40..+20 dBm");
    outputGain.setTooltip ("OUTPUT GAIN -20..+20 dB");
    ratio.setTooltip ("COMPRESSION RATIO 1:1 - inf:1, negativ = inverse");
    bypassKey.setTooltip ("BYPASS");
    slaveKey.setTooltip ("SLAVE (Stereo-Kopplung, nur Anzeige)");
    overEasyKey.setTooltip ("OVER EASY - weiches Knie");
    displayKey.setTooltip ("DISPLAY - Input / Output");
}

Dbx160xPanel::~Dbx160xPanel() = default;

juce::Point<float> Dbx160xPanel::pos (float fx, float fy) const
{
    return { fx * float (getWidth()), fy * float (getHeight()) };
}

// Step 20 lands at 0.71 + 20 * 0.0118 = 0.946 of the width.
juce::Point<float> Dbx160xPanel::levelStepCentre (int k) const
{
    return pos (0.71f + 0.0118f * float (k), 0.3f);
}

// The pitch is twice that of the level ladder, so step i stands under level step 2i and both rows
// end at 0.946.
juce::Point<float> Dbx160xPanel::grStepCentre (int i) const
{
    return pos (0.71f + 0.0236f * float (i), 0.6f);
}

void Dbx160xPanel::resized()
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto u = h / 100.0f;
    // The rings and ratio labels in paintPlate repeat these three centres, so a knob moved here
    // has to be moved there too.
    put (threshold, pos (0.345f, 0.46f), 16.0f * u);
    put (ratio, pos (0.48f, 0.46f), 16.0f * u);
    put (outputGain, pos (0.57f, 0.46f), 16.0f * u);
    const auto round = [] (float v) { return int (std::lround (v)); };
    LimKey* keys[] = { &bypassKey, &slaveKey, &overEasyKey, &displayKey };
    // A key is 22 by 14 units about its centre. At a height of 400, u is 4, so it is 88 by 56
    // pixels with its top at 248 - 28 = 220.
    for (size_t i = 0; i < std::size (keys); ++i)
        keys[i]->setBounds (
            round (keyX[i] * w - 11.0f * u), round (0.62f * h - 7.0f * u), round (22.0f * u), round (14.0f * u));
}

// Depends on the panel's size alone; whatever follows a reading or a key belongs in paint, after
// the plate.
void Dbx160xPanel::paintPlate (juce::Graphics& g) const
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto u = h / 100.0f;
    const auto text
        = [&] (const char* s, float fx, float fy, float size, juce::Justification j = juce::Justification::centred)
    { n73::text (g, s, pos (fx, fy), size * u, 1.0f, j, engraving); };

    g.fillAll (juce::Colour (0xff121214u));
    n73::speckleEvery (g, getLocalBounds().toFloat(), 1601, 60.0f, float (0x0d) / 255.0f);
    g.setColour (juce::Colours::white.withAlpha (float (0x04) / 255.0f));
    for (int j = 0; j < 40; ++j)
        g.fillRect (0.0f, h * float (j) / 40.0f, w, 1.0f);

    text ("dbx", 0.095f, 0.38f, 24.0f);
    text ("160X", 0.095f, 0.74f, 20.0f);
    text ("BYPASS", 0.22f, 0.9f, 5.0f);
    text ("SLAVE", 0.265f, 0.9f, 5.0f);
    text ("THRESHOLD", 0.345f, 0.93f, 5.0f);
    // This second THRESHOLD names the three lamps, the one before it the knob. The middle lamp has
    // no legend of its own.
    text ("THRESHOLD", 0.41f, 0.14f, 5.0f);
    text ("BELOW", 0.388f, 0.34f, 4.0f);
    text ("ABOVE", 0.432f, 0.34f, 4.0f);
    text ("OVER EASY", 0.41f, 0.9f, 5.0f);
    text ("DISPLAY", 0.63f, 0.9f, 5.0f);
    text ("COMPRESSION RATIO", 0.48f, 0.93f, 5.0f);
    text ("OUTPUT GAIN", 0.57f, 0.93f, 5.0f);
    text ("COMPRESSOR/LIMITER", 0.82f, 0.82f, 6.0f);

    // Each mark's fraction is its value's share of the pot's range: -30 on -40 to +20 is 10 / 60 =
    // 0.1667. A range changed in the constructor needs new fractions here.
    ringT (g, pos (0.345f, 0.46f), 24.0f * u,
        { { 0.0f, "-40" }, { 0.1667f, "-30" }, { 0.3333f, "-20" }, { 0.5f, "-10" }, { 0.6667f, "0" },
            { 0.8333f, "+10" }, { 1.0f, "+20" } },
        4.6f * u, engraving);
    ringT (g, pos (0.57f, 0.46f), 24.0f * u,
        { { 0.0f, "-20" }, { 0.25f, "-10" }, { 0.5f, "0" }, { 0.75f, "+10" }, { 1.0f, "+20" } }, 4.6f * u, engraving);
    for (size_t k = 0; k < ad.size(); ++k)
        markAt (g, pos (0.48f, 0.46f), 25.0f * u, ad[k], at[k], 4.2f * u, engraving, 0.95f);

    text ("INPUT", 0.66f, 0.17f, 3.8f, juce::Justification::left);
    text ("OUTPUT", 0.66f, 0.43f, 3.8f, juce::Justification::left);
    text ("LEVEL", 0.975f, 0.17f, 4.0f, juce::Justification::right);
    text ("GAIN REDUCTION", 0.975f, 0.77f, 4.0f, juce::Justification::right);
}

void Dbx160xPanel::paint (juce::Graphics& g)
{
    drawPlate (g, [this] (juce::Graphics& pg) { paintPlate (pg); });

    // Every lamp below lies clear of the artwork, so all of them may follow the plate.
    const auto u = float (getHeight()) / 100.0f;
    n73::led (g, pos (0.22f, 0.25f), 2.2f * u, juce::Colour (0xffe6281eu), bypassKey.getToggleState());
    n73::led (g, pos (0.265f, 0.25f), 2.2f * u, juce::Colour (0xffe6be28u), slaveKey.getToggleState());

    const auto lamp = thresholdLamp (lastGr);
    const juce::Colour lampColours[] { juce::Colour (0xff3cbe5au), juce::Colour (0xffe69624u),
        juce::Colour (0xffe6281eu) };
    for (int i = 0; i < 3; ++i)
        n73::led (g, pos (thresholdLampX[i], thresholdLampY), thresholdLampUnits * u, lampColours[i], lamp == i);

    // The LED by INPUT is lit while the key is off, the one by OUTPUT while it is on, so one of
    // the two is lit at a time.
    n73::led (g, pos (0.655f, 0.24f), 1.6f * u, red, !displayKey.getToggleState());
    n73::led (g, pos (0.655f, lowerLedY), 1.6f * u, red, displayKey.getToggleState());

    const auto l = ladderLevel (lastLevel);
    for (int k = 0; k < levelSteps; ++k)
        n73::led (g, levelStepCentre (k), levelLedUnits * u, k < firstRedLevelStep ? yellow : red, l >= lv[k]);
    // A step lights once the reduction reaches its value: 7 dB lights 1, 2, 3, 4 and 6, the last
    // in red.
    for (int i = 0; i < grStepCount; ++i)
        n73::led (g, grStepCentre (i), grLedUnits * u, i < firstRedGrStep ? yellow : red, lastGr >= grSteps[i]);
}

// Must cover each lamp that paint draws from lastGr or lastLevel, so a new lamp driven by a
// reading needs adding here. The key LEDs are left out, as their toggles have their own areas.
juce::RectangleList<int> Dbx160xPanel::readingsArea() const
{
    // One area per row of lamps: a repaint of a few plain rectangles costs far less than one of
    // every lamp's own.
    const auto u = float (getHeight()) / 100.0f;
    juce::RectangleList<int> lamps, levelLadder, grLadder;
    for (const float x : thresholdLampX)
        lamps.add (ledArea (pos (x, thresholdLampY), thresholdLampUnits * u));
    for (int k = 0; k < levelSteps; ++k)
        levelLadder.add (ledArea (levelStepCentre (k), levelLedUnits * u));
    for (int i = 0; i < grStepCount; ++i)
        grLadder.add (ledArea (grStepCentre (i), grLedUnits * u));
    juce::RectangleList<int> area;
    for (const auto* row : { &lamps, &levelLadder, &grLadder })
        area.add (row->getBounds());
    return area;
}
