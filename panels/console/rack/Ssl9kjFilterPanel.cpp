/*
 * Shows two log-scaled frequency knobs and a key, each bound to its tree parameter at
 * construction. resized() gives the knobs bounds and a radius; paintPlate() reads both back to set
 * the scale legends around them, so layout has to come before painting.
 */
#include "panels/console/rack/Ssl9kjFilterPanel.h"

#include "panels/console/SslPlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"

namespace
{

const juce::Colour capDark { 0xff323436u };

} // namespace

Ssl9kjFilterPanel::Ssl9kjFilterPanel (juce::AudioProcessorValueTreeState& apvts)
    : hpf (ssl::param (apvts, "eq.ssl9kj.hpfHz"), 16.0f, 350.0f, capDark)
    , lpf (ssl::param (apvts, "eq.ssl9kj.lpfHz"), 3000.0f, 22000.0f, capDark)
    , fltrsInKey ("FLTRS IN")
{
    for (auto* knob : { &hpf, &lpf })
    {
        knob->logScale = true;
        knob->skirted = true;
        addAndMakeVisible (knob);
    }
    fltrsInKey.textScale = 0.52f;
    addAndMakeVisible (fltrsInKey);
    // The attachment refers to the key; it is declared after it in the class and so is destroyed
    // first.
    attachments.add (new juce::ButtonParameterAttachment (ssl::param (apvts, "eq.ssl9kj.filtersIn"), fltrsInKey));
    hpf.setTooltip ("HPF  -  16..350 Hz, 18 dB/oct");
    lpf.setTooltip ("LPF  -  bis 3 kHz, 12 dB/oct");
}

Ssl9kjFilterPanel::~Ssl9kjFilterPanel() = default;

void Ssl9kjFilterPanel::resized()
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    // Each knob's square reaches 1.9 radii from its centre: at a height of 100, r is 21 and e
    // 39.9, which gives an 80 px square starting at y = 12.
    const auto r = 21.0f * u, e = 1.9f * r;
    for (const auto& [knob, fx] : { std::pair { &hpf, 0.27f }, { &lpf, 0.73f } })
    {
        knob->setBounds (juce::roundToInt (fx * w - e), juce::roundToInt (52.0f * u - e), juce::roundToInt (2.0f * e),
            juce::roundToInt (2.0f * e));
        knob->radius = r;
    }
    // Half the key's width is taken off the middle to centre it: at w = 1000 it runs from 465 to
    // 535.
    fltrsInKey.setBounds (juce::roundToInt (0.5f * w - 0.035f * w), juce::roundToInt (36.0f * u),
        juce::roundToInt (0.07f * w), juce::roundToInt (16.0f * u));
}

void Ssl9kjFilterPanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
}

void Ssl9kjFilterPanel::paintPlate (juce::Graphics& g) const
{
    const auto b = getLocalBounds().toFloat();
    const auto u = b.getHeight() / 100.0f;
    ssl::filterStripPlate (g, b,
        juce::ColourGradient::horizontal (
            juce::Colour (0xff626466u), b.getX(), juce::Colour (0xff545658u), b.getRight()),
        9001, juce::Colour (0xff18191bu), "SSL 9000 J");

    // The number places the mark and is in Hz on both knobs; the text is only what is printed, so
    // 3000 reads "3" above the "kHz" title.
    const std::pair<const SslKnob*, ssl::ScaleLabels> scales[] {
        { &hpf, { { 16.0f, "16" }, { 50.0f, "50" }, { 100.0f, "100" }, { 350.0f, "350" } } },
        { &lpf, { { 3000.0f, "3" }, { 6000.0f, "6" }, { 12000.0f, "12" }, { 22000.0f, "22k" } } },
    };
    for (const auto& [knob, labels] : scales)
    {
        const auto c = knob->getBounds().toFloat().getCentre();
        for (const auto& [value, text] : labels)
            ssl::engrave (g, text, apiPointOnCircle (c, knob->angleFor (value), 1.55f * knob->radius), 4.2f * u, 0.9f);
    }
    ssl::engrave (g, "HPF", { hpf.getBounds().toFloat().getCentreX(), 18.0f * u }, 6.0f * u, 0.95f);
    ssl::engrave (g, "LPF", { lpf.getBounds().toFloat().getCentreX(), 18.0f * u }, 6.0f * u, 0.95f);
    ssl::engrave (g, "Hz", { hpf.getBounds().toFloat().getCentreX(), 84.0f * u }, 4.0f * u, 0.9f);
    ssl::engrave (g, "kHz", { lpf.getBounds().toFloat().getCentreX(), 84.0f * u }, 4.0f * u, 0.9f);
}
