/*
 * Turns the processor's atomic readings into the drawn meter face on a timer. Each tick loads the
 * readings, moves the holds and needles, builds a MeterFaceView and hands it to show, which
 * compares it with the last one and repaints only what differs. paint draws from that stored view
 * and not from the live readings. The keys write their parameters through attachments, while RST
 * is part of the painted face and is handled by the mouse methods.
 */
#include "meter/KolMeterPanel.h"

#include "meter/MeterFacePainter.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>

namespace
{
using namespace kol::meter;

/** A reading as the face counts it: one that is not a number counts as the floor, an infinite one
    as the largest reading a needle counts with, so a single bad block never sticks in a hold. */
float counted (const std::atomic<float>& reading, float floor)
{
    // The floor replaces NaN only; minus infinity becomes -readingLimit, not the floor.
    const auto v = reading.load();
    if (std::isnan (v))
        return floor;
    return juce::jlimit (-NeedleBallistics::readingLimit, NeedleBallistics::readingLimit, v);
}

/** A setting's plain value; a host value beyond the range counts as its end, one that is not a
    number as the default. */
float plainOf (const juce::RangedAudioParameter& p)
{
    const auto v = p.getValue();
    return p.convertFrom0to1 (std::isnan (v) ? p.getDefaultValue() : juce::jlimit (0.0f, 1.0f, v));
}

const juce::Colour keyFrame { 0xff121214u };
const juce::Colour keyCap { 0xfff0e0aau };
const juce::Colour keyInk { 0xff1e1c18u };
} // namespace

KolMeterPanel::Key::Key (const juce::String& name)
    : juce::Button (name)
{
}

void KolMeterPanel::Key::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = float (getWidth()), h = float (getHeight());
    // Sizes are in units of 1/26 of the key's height, so the drawing scales as a whole: at 52 px u
    // is 2 and the label 15 px. Hover and press are ignored; only the toggle state changes the
    // look.
    const auto u = h / 26.0f;
    g.setColour (keyFrame);
    g.fillRoundedRectangle ({ 0.5f * u, 0.5f * u, std::max (0.0f, w - u), std::max (0.0f, h - u) }, 3.0f * u);
    const juce::Rectangle<float> inner (u, u, std::max (0.0f, w - 2.0f * u), std::max (0.0f, h - 2.0f * u));
    n73::creamKey (g, inner, getToggleState(), keyCap);
    n73::text (g, label, inner.getCentre(), 7.5f * u, 1.0f, juce::Justification::centred, keyInk);
}

KolMeterPanel::KolMeterPanel (juce::AudioProcessorValueTreeState& tree, const Sources& s)
    : vuKey ("vu")
    , srcKey ("src")
    , sqKey ("sq")
    , holdKey ("hold")
    , autoKey ("auto")
    , apvts (tree)
    , sources (s)
    , vuParam (treeParam (tree, "meter.bridge.vu"))
    , squareParam (treeParam (tree, "meter.bridge.squareLeds"))
    , shortTermParam (treeParam (tree, "meter.bridge.srcS"))
    , holdParam (treeParam (tree, "meter.bridge.hold"))
    , autoParam (treeParam (tree, "meter.bridge.auto"))
    , targetLufsParam (treeParam (tree, "meter.bridge.targetLufs"))
    , targetTpParam (treeParam (tree, "meter.bridge.targetTp"))
    , resetParam (tree.getParameter ("meter.bridge.reset"))
{
    // JUCE draws nothing behind an opaque component, so the face must cover every pixel.
    setOpaque (true);
    startTimer (timerMs);

    // Keys, labels and parameters are matched by index, and resized passes the same index to
    // layout::key, so a new order has to be made in all of them.
    const auto keys = allKeys();
    const char* const labels[] = { "VU", "S", "SQ", "PEAK", "AUTO" };
    juce::RangedAudioParameter* const params[] = { &vuParam, &shortTermParam, &squareParam, &holdParam, &autoParam };
    for (size_t i = 0; i < keys.size(); ++i)
    {
        keys[i]->label = labels[i];
        // The attachment writes the button's toggle state to the parameter, so a click has to flip
        // it.
        keys[i]->setClickingTogglesState (true);
        addAndMakeVisible (keys[i]);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        attachments[i] = std::make_unique<juce::ButtonParameterAttachment> (*params[i], *keys[i]);

    // Gives a paint before the first tick real readings; the holds and needles have not followed
    // them yet.
    readings = load();
    shown = MeterFaceView::of (readings, settings(), holds, { getDisplayDbL(), getDisplayDbR() });
}

KolMeterPanel::~KolMeterPanel()
{
    stopTimer();
}

std::array<KolMeterPanel::Key*, kol::meter::layout::keyCount> KolMeterPanel::allKeys()
{
    return { &vuKey, &srcKey, &sqKey, &holdKey, &autoKey };
}

MeterReadings KolMeterPanel::load() const
{
    return { counted (sources.momentary, -90.0f), counted (sources.shortTerm, -90.0f),
        counted (sources.integrated, -90.0f), counted (sources.range, 0.0f), counted (sources.truePeak, -120.0f),
        counted (sources.peakL, 0.0f), counted (sources.peakR, 0.0f) };
}

MeterSettings KolMeterPanel::settings() const
{
    return { isOn (vuParam), isOn (squareParam), isOn (shortTermParam), plainOf (targetLufsParam),
        plainOf (targetTpParam) };
}

void KolMeterPanel::followHolds (const MeterReadings& r)
{
    const float peaks[] = { r.peakL, r.peakR };
    // Hold wins when both settings are on. With a held 0.8 and a new peak of 0.5, hold keeps 0.8,
    // auto gives the larger of 0.8 × autoHoldDecay and 0.5, and with both off the result is 0.5.
    // Sample peaks fall by a factor, the true peak, being in dB, by subtraction. The readings must
    // be bounded beforehand: neither hold nor auto could bring an infinite value down again.
    if (isOn (holdParam))
    {
        for (size_t i = 0; i < 2; ++i)
            holds.peak[i] = std::max (peaks[i], holds.peak[i]);
        holds.truePeak = std::max (r.truePeak, holds.truePeak);
    }
    else if (isOn (autoParam))
    {
        for (size_t i = 0; i < 2; ++i)
            holds.peak[i] = std::max (autoHoldDecay * holds.peak[i], peaks[i]);
        holds.truePeak = std::max (holds.truePeak - autoTruePeakFallDb, r.truePeak);
    }
    else
    {
        holds = { { peaks[0], peaks[1] }, r.truePeak };
    }
}

void KolMeterPanel::followNeedles (const MeterReadings& r)
{
    // The needles move together or not at all, so a still pair repaints nothing.
    const float db[] = { needleDbFor (r.peakL), needleDbFor (r.peakR) };
    if (!needles[0].moves (db[0]) && !needles[1].moves (db[1]))
        return;
    needles[0].follow (db[0]);
    needles[1].follow (db[1]);
}

void KolMeterPanel::timerCallback()
{
    readings = load();
    // Holds and needles move before the view is built, so that it shows this tick's values.
    followHolds (readings);
    followNeedles (readings);
    show (MeterFaceView::of (readings, settings(), holds, { getDisplayDbL(), getDisplayDbR() }));
}

void KolMeterPanel::show (const MeterFaceView& next)
{
    const auto s = face::scaleFor (float (getWidth()));
    const auto& was = shown.settings;
    const auto& now = next.settings;

    // Switching the display or the LED style changes the whole level area. Otherwise only the
    // display in use is compared, so a needle that moves while the bars are shown costs no
    // repaint.
    if (was.vu != now.vu || was.square != now.square)
    {
        repaint (face::levelArea (s));
    }
    else
    {
        for (int i = 0; i < 2; ++i)
        {
            const auto c = (size_t)i;
            if (now.vu && next.needle[c] != shown.needle[c])
                repaint (face::vuArea (i, s));
            if (!now.vu)
                repaintUnlessEmpty (face::levelBarChange (i, shown, next, s));
        }
    }

    if (was.square != now.square || was.shortTermBar != now.shortTermBar || was.targetLufs != now.targetLufs)
        repaint (face::lufsArea (s));
    else
        repaintUnlessEmpty (face::lufsBarChange (shown, next, s));

    for (int i = 0; i < kol::meter::layout::readoutCount; ++i)
        if (next.readouts[(size_t)i] != shown.readouts[(size_t)i])
            repaint (face::readoutArea (i, s));

    // Stored last, since the comparisons need the old view; repaint only marks areas, and the
    // later paint reads this one.
    shown = next;
}

void KolMeterPanel::repaintUnlessEmpty (juce::Rectangle<int> area)
{
    if (!area.isEmpty())
        repaint (area);
}

void KolMeterPanel::paint (juce::Graphics& g)
{
    cachedFace.paint (g, shown, float (getWidth()), float (getHeight()), rstBounds, rstDown);
}

void KolMeterPanel::resized()
{
    const auto s = face::scaleFor (float (getWidth()));
    const auto keys = allKeys();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto box = kol::meter::layout::key (int (i));
        keys[i]->setBounds (juce::roundToInt (box.x * s), juce::roundToInt (box.y * s), juce::roundToInt (box.w * s),
            juce::roundToInt (box.h * s));
    }
    rstBounds = kol::meter::layout::rst.at (s);
}

void KolMeterPanel::setRstDown (bool down)
{
    // Drags call this on each move, so an unchanged state must not repaint.
    if (down == rstDown)
        return;
    rstDown = down;
    repaint (rstBounds.getSmallestIntegerContainer());
}

void KolMeterPanel::mouseDown (const juce::MouseEvent& event)
{
    if (!rstBounds.contains (event.position))
        return;
    setRstDown (true);

    // The processor consumes the request at its next block and lowers it again.
    if (resetParam != nullptr)
        resetParam->setValueNotifyingHost (1.0f);
    // The holds are cleared and shown at once, even without a reset parameter. The view still uses
    // the last loaded readings, and the next tick lifts the holds to whatever the sources then
    // give.
    holds = {};
    show (MeterFaceView::of (readings, settings(), holds, { getDisplayDbL(), getDisplayDbR() }));
}

void KolMeterPanel::mouseDrag (const juce::MouseEvent& event)
{
    // Only the look follows the pointer: the reset went out with the press, and sliding off does
    // not take it back.
    setRstDown (rstBounds.contains (event.position));
}

void KolMeterPanel::mouseUp (const juce::MouseEvent&)
{
    setRstDown (false);
}
