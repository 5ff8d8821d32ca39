/*
 * Builds a filter faceplate from one table row. The constructor decides from the row which
 * controls exist and binds them to that row's parameters; controls the row lacks stay null, and
 * layout and painting test for that. resized() gives the controls their bounds and radius, and
 * paintPlate() reads the knobs' geometry back to place their scales. The plate and the switch
 * faces are drawn through caches, a face under its selection and hover.
 */
#include "panels/console/rack/StepFilterPanel.h"

#include "panels/console/SslPlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

using P = juce::Point<float>;

/** Half the width of a step switch in knob radii: room for a four-character legend at 1.75
    radii beside the knob. */
constexpr float legendHalfWidth = 2.5f;

// The knob drawn inside a step switch: styleOf() picks it from the row's id, and drawStepFace()
// turns it into a painter and a cap colour.
enum class KnobStyle
{
    cylinder,
    blue,
    grey
};

// Compares the text, since equal ids need not share one address. An id without a style of its own
// gets the grey knob.
KnobStyle styleOf (const char* configId)
{
    if (std::strcmp (configId, "hlf3c") == 0)
        return KnobStyle::cylinder;
    if (std::strcmp (configId, "neve1073") == 0)
        return KnobStyle::blue;
    return KnobStyle::grey;
}

/** Top and bottom colours of the plate of a row. */
std::pair<juce::Colour, juce::Colour> plateColours (const char* configId)
{
    if (std::strcmp (configId, "neve1073") == 0)
        return { juce::Colour (0xff707882u), juce::Colour (0xff565e68u) };
    if (std::strcmp (configId, "hlf3c") == 0)
        return { juce::Colour (0xff28687eu), juce::Colour (0xff1c4e62u) };
    // This id has plate colours of its own but no case in styleOf(), so its switches carry the
    // grey knob.
    if (std::strcmp (configId, "urei565") == 0)
        return { juce::Colour (0xff222326u), juce::Colour (0xff121315u) };
    return { juce::Colour (0xff5e6c7cu), juce::Colour (0xff4a5664u) };
}

// Draws the legends and dots, then the knob turned to the selected step. The angles arrive in
// degrees and are converted here. Both indices may lie outside the list: hover then lights
// nothing, and selected is clamped.
void drawStepFace (juce::Graphics& g, P c, float r, const juce::StringArray& labels, int selected, int hover,
    const std::vector<float>& angles, KnobStyle style)
{
    // The smaller count, so that neither list is read past its end.
    const auto n = std::min (labels.size(), int (angles.size()));
    // From nine steps on the type shrinks, because the legends crowd on the same arc: eight steps
    // stand about 38.6 degrees apart, nine 33.75.
    const auto size = (n > 8 ? 0.36f : 0.44f) * r;
    for (int i = 0; i < n; ++i)
    {
        const auto a = angles[size_t (i)] * n73::radPerDeg;
        const auto alpha = (i == selected || i == hover) ? 1.0f : 0.9f;
        ssl::engrave (g, labels[i], apiPointOnCircle (c, a, 1.75f * r), size, alpha);
        n73::shape::disc (g, apiPointOnCircle (c, a, 1.3f * r), 0.04f * r, n73::ink.withAlpha (0.8f));
    }
    // Without a step there is no angle to read, and the clamp below would get -1 as its upper
    // bound.
    if (n == 0)
        return;
    const auto a = angles[size_t (juce::jlimit (0, n - 1, selected))] * n73::radPerDeg;
    switch (style)
    {
    case KnobStyle::cylinder:
        n73::cylKnob (g, c, r, a, juce::Colour (0xff0e0e10u), true);
        break;
    case KnobStyle::blue:
        n73::blackSkirtKnob (g, c, r, a, juce::Colour (0xff2c80deu));
        break;
    case KnobStyle::grey:
        n73::blackSkirtKnob (g, c, r, a, juce::Colour (0xff969aa0u));
        break;
    }
}

} // namespace

// configId is initialised from config, so config has to stay declared before it in the class.
StepFilterPanel::StepFilterPanel (juce::AudioProcessorValueTreeState& apvts, int configIndex)
    : config (&kol::stepFilterConfigs()[size_t (configIndex)])
    , configId (config->id)
{
    // For an id "hlf3c" the bypass parameter is "filter.hlf3c.bypass". A stepped side uses the
    // prefix only if the row names no parameter ID for it.
    const auto prefix = juce::String ("filter.") + configId;
    if (config->continuous)
    {
        const juce::Colour cap (0xff323436u);
        hpfKnob
            = std::make_unique<SslKnob> (ssl::param (apvts, prefix + ".hpfHz"), config->hpfMin, config->hpfMax, cap);
        lpfKnob
            = std::make_unique<SslKnob> (ssl::param (apvts, prefix + ".lpfHz"), config->lpfMin, config->lpfMax, cap);
        for (auto* knob : { hpfKnob.get(), lpfKnob.get() })
        {
            knob->logScale = true;
            addAndMakeVisible (knob);
        }
        // The keys are added after the knobs and so lie in front where they overlap: a key starts
        // 1.8 radii from the knob's centre, while the knob's square reaches 2.1.
        hpfKey = std::make_unique<SslKeyButton> ("HPF");
        lpfKey = std::make_unique<SslKeyButton> ("LPF");
        for (auto* key : { hpfKey.get(), lpfKey.get() })
        {
            key->textScale = 0.52f;
            addAndMakeVisible (key);
        }
        attachments.add (new juce::ButtonParameterAttachment (ssl::param (apvts, prefix + ".hpfOn"), *hpfKey));
        attachments.add (new juce::ButtonParameterAttachment (ssl::param (apvts, prefix + ".lpfOn"), *lpfKey));
    }
    else
    {
        if (!config->hpfSteps.empty())
            hpfSwitch = makeStep (apvts,
                config->hpfParamId != nullptr ? juce::String (config->hpfParamId) : prefix + ".hpf", config->hpfSteps);
        if (!config->lpfSteps.empty())
            lpfSwitch = makeStep (apvts,
                config->lpfParamId != nullptr ? juce::String (config->lpfParamId) : prefix + ".lpf", config->lpfSteps);
    }

    // The key reads IN but its parameter is a bypass, so "on" means the opposite for the two.
    inKey = std::make_unique<SslKeyButton> ("IN", true);
    inKey->textScale = 0.52f;
    addAndMakeVisible (*inKey);
    attachments.add (new juce::ButtonParameterAttachment (ssl::param (apvts, prefix + ".bypass"), *inKey));
}

StepFilterPanel::~StepFilterPanel() = default;

juce::String StepFilterPanel::stepLabel (float hz)
{
    if (hz <= 0.0f)
        return "OFF";
    if (hz < 1000.0f)
        return juce::String (int (hz));
    const auto k = hz / 1000.0f;
    // The tolerance absorbs rounding in the division: 3900 gives 3.9, which is 0.1 away from 4,
    // and prints "3.9k"; 8000 prints "8k".
    if (std::abs (k - std::round (k)) >= 0.01f)
        return juce::String (k, 1) + "k";
    return juce::String (juce::roundToInt (k)) + "k";
}

std::vector<float> StepFilterPanel::stepAngles (int n)
{
    // n steps have n - 1 gaps: four steps give -135, -45, 45 and 135. A single step divides by 1
    // instead of 0, and n = 0 returns an empty list.
    const auto d = n >= 2 ? float (n - 1) : 1.0f;
    std::vector<float> angles;
    for (int j = 0; j < n; ++j)
        angles.push_back (float (j) * 270.0f / d - 135.0f);
    return angles;
}

std::unique_ptr<NeveBlueSwitch> StepFilterPanel::makeStep (
    juce::AudioProcessorValueTreeState& apvts, const juce::String& id, const std::vector<float>& steps)
{
    juce::StringArray labels;
    for (const auto f : steps)
        labels.add (stepLabel (f));
    const auto style = styleOf (configId);
    auto control = std::make_unique<NeveBlueSwitch> (ssl::param (apvts, id), labels, juce::Colour (0xff3c3e42u));
    control->scaledLegends = true;
    // The same 1.75 radii at which drawStepFace() sets the legends and for which legendHalfWidth
    // leaves room; the three belong together.
    control->legendRadius = 1.75f;
    control->anglesDeg = stepAngles (int (steps.size()));
    // The closure holds its own copy of the angles and no pointer to the panel; copies of it share
    // one picture cache through the shared pointer. Selection and hover form the cache key, as
    // legends, angles and style stay as built here.
    control->face
        = [angles = control->anglesDeg, style, picture = std::make_shared<FaceCache<std::pair<float, float>>>()] (
              juce::Graphics& g, P c, float r, const juce::StringArray& legends, int selected, int hover)
    {
        picture->draw (g, faceSquare (c, r, legendHalfWidth), std::pair { float (selected), float (hover) },
            [&] (juce::Graphics& pg, juce::Rectangle<float>)
            { drawStepFace (pg, c, r, legends, selected, hover, angles, style); });
    };
    // The panel lists the switch as a child but does not own it: the caller has to keep the
    // returned pointer, or the switch is destroyed and leaves the panel.
    addAndMakeVisible (*control);
    return control;
}

void StepFilterPanel::resized()
{
    const auto W = float (getWidth()), p = float (getHeight()) / 100.0f;
    const auto r = 18.0f * p, e = 2.1f * r;
    const auto square = [&] (float cx)
    {
        return juce::Rectangle<int> (juce::roundToInt (cx - e), juce::roundToInt (54.0f * p - e),
            juce::roundToInt (2.0f * e), juce::roundToInt (2.0f * e));
    };
    const auto keyAt = [&] (float x)
    {
        return juce::Rectangle<int> (juce::roundToInt (x), juce::roundToInt (40.0f * p), juce::roundToInt (0.07f * W),
            juce::roundToInt (16.0f * p));
    };
    // A row has knobs or switches, not both, so the null tests here and in the next loop let one
    // layout serve both kinds.
    for (const auto& [knob, fx] : { std::pair { hpfKnob.get(), 0.27f }, { lpfKnob.get(), 0.73f } })
        if (knob != nullptr)
        {
            knob->setBounds (square (fx * W));
            knob->radius = r;
        }
    for (const auto& [control, fx] : { std::pair { hpfSwitch.get(), 0.27f }, { lpfSwitch.get(), 0.73f } })
        if (control != nullptr)
        {
            // The legends at 1.75 radii reach past the knob's square at 9 and 3 o'clock ("3.9k",
            // "8.2k"): the switch is wider than the square, so they are not cut off.
            const auto knobSquare = square (fx * W);
            // At a height of 100, r is 18 and wide 45, so the switch is 90 px across against 76
            // for the square. A legend centred 31.5 px out keeps 13.5 px for half its text.
            const auto wide = juce::roundToInt (legendHalfWidth * r);
            control->setBounds (juce::roundToInt (fx * W) - wide, knobSquare.getY(), 2 * wide, knobSquare.getHeight());
            control->radius = r;
            // The exact centre in the switch's own coordinates, free of the rounding in its
            // bounds; it needs the position set just above. With W = 1000 and a height of 100 the
            // high-pass switch sits at (225, 16) and gets (45, 38).
            control->centreOverride = P (fx * W, 54.0f * p) - control->getPosition().toFloat();
        }
    inKey->setBounds (keyAt (0.5f * W - 0.035f * W));
    if (hpfKey != nullptr)
        hpfKey->setBounds (keyAt (0.27f * W + 1.8f * r));
    if (lpfKey != nullptr)
        lpfKey->setBounds (keyAt (0.73f * W + 1.8f * r));
}

void StepFilterPanel::paint (juce::Graphics& g)
{
    // The plate shows nothing that follows a parameter value, so turning a control needs no new
    // picture.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
}

void StepFilterPanel::paintPlate (juce::Graphics& g) const
{
    const auto b = getLocalBounds().toFloat();
    const auto W = b.getWidth(), p = b.getHeight() / 100.0f;
    const auto [top, bottom] = plateColours (configId);
    ssl::filterStripPlate (g, b, juce::ColourGradient::vertical (top, 0.0f, bottom, b.getHeight()), 565,
        juce::Colour (0xff0a0c0eu), config->displayName);

    const auto title = [&] (const juce::String& s, float fx, float y, float size, float alpha) {
        ssl::engrave (g, s, { fx * W, y * p }, size * p, alpha);
    };
    if (hpfSwitch != nullptr || hpfKnob != nullptr)
        title ("HIGH PASS", 0.27f, 12.0f, 5.5f, 0.95f);
    if (lpfSwitch != nullptr || lpfKnob != nullptr)
        title ("LOW PASS", 0.73f, 12.0f, 5.5f, 0.95f);

    // Step switches draw their own legends, so only a continuous row needs scales on the plate. A
    // stepped row without low-pass steps gets a dim note in the empty place.
    if (config->continuous)
    {
        const std::pair<const SslKnob*, std::vector<std::pair<float, const char*>>> scales[] {
            { hpfKnob.get(), { { 20.0f, "20" }, { 60.0f, "60" }, { 100.0f, "100" }, { 200.0f, "200" } } },
            { lpfKnob.get(), { { 2000.0f, "2k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" }, { 20000.0f, "20k" } } },
        };
        for (const auto& [knob, marks] : scales)
        {
            // Both knobs exist here without a test, because the constructor makes the pair for
            // every continuous row.
            const auto c = knob->getBounds().toFloat().getCentre();
            for (const auto& [value, text] : marks)
                ssl::engrave (g, text, apiPointOnCircle (c, knob->angleFor (value), 1.55f * knob->radius), 4.2f * p,
                    float (0xe6) / 255.0f);
        }
    }
    else if (lpfSwitch == nullptr)
        title ("NO LOW PASS", 0.73f, 52.0f, 5.0f, 0.5f);
}
