/*
 * Models the equaliser as up to four knob-driven sections followed by a valve stage and a
 * high-pass. readSettings does the conversion from knobs to frequencies, Q and decibels, so the
 * cache compares finished design values and redesign only passes them on, scaled, to the sections.
 * Sections at 0 dB are skipped, but the valve stage and the high-pass run on every active block.
 * The valve keeps one float per channel, which must be cleared together with the section memories.
 */
#include "dsp/eq/PultecEqModule.h"

#include "core/ChoiceLists.h"
#include "dsp/eq/EqChannels.h"
#include "dsp/eq/ValveMakeupStage.h"
#include "dsp/primitives/PassSection.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

/** A knob's law: full scale · (knob/10)^exponent; the knob is held to its 0..10 travel so the
    power never sees a negative base. */
double knobLawDb (float knob, double fullScaleDb, double exponent)
{
    // A knob at 0 gives exactly 0 dB, since the exponents in use are positive; processBlock relies
    // on this to skip the section. Halfway up, the low boost gives 13.5 · 0.5^1.35, about 5.3 dB.
    return fullScaleDb * std::pow (std::clamp (double (knob), 0.0, 10.0) / 10.0, exponent);
}
} // namespace

void PultecEqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    design.invalidate();
    reset();
}

void PultecEqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        valveState[ch] = 0.0f;
        for (auto* section :
            { &lowBoost[ch], &lowAttenuation[ch], &highBoost[ch], &highAttenuation[ch], &subsonic[ch] })
            section->reset();
    }
}

PultecEqModule::Settings PultecEqModule::readSettings() const
{
    // The resonant network of each high-boost position: inductance (mH) and capacitance (nF).
    static constexpr float kcsL_mH[] = { 150.0f, 82.0f, 68.0f, 47.0f, 33.0f, 27.0f, 27.0f };
    static constexpr float kcsC_nF[] = { 18.0f, 15.0f, 8.2f, 8.2f, 5.6f, 5.6f, 3.3f };

    // The choice is clamped to the length of pulHiFreqs, so both component tables need an entry
    // for each item of that list.
    const int highChoice = highFrequencyChoice.readChoice (*this, int (std::size (pulHiFreqs)), 4);
    const int lowChoice = lowFrequencyChoice.readChoice (*this, pulLowFreqs.count, 2);
    const float lowBoostValue = lowBoostKnob.read (*this, 0.0f);
    const float lowAttenuationValue = lowAttenuationKnob.read (*this, 0.0f);
    const float highBoostValue = highBoostKnob.read (*this, 0.0f);
    const float bandwidthValue = std::clamp (bandwidthKnob.read (*this, 5.0f), 0.0f, 10.0f);
    const float highAttenuationValue = highAttenuationKnob.read (*this, 0.0f);
    const int attenuationIndex = attenuationChoice.readChoice (*this, pulAttenFreqs.count, 2);

    const double inductance = double (kcsL_mH[highChoice]) * 0.001;
    const double capacitance = double (kcsC_nF[highChoice]) * 1.0e-9;
    // Resonance of the coil and capacitor in henries and farads: 33 mH with 5.6 nF gives about
    // 11.7 kHz.
    const double f0 = 1.0 / (twoPi * std::sqrt (inductance * capacitance));
    const double b = bandwidthValue / 10.0;
    const double resistance = 135.0 + 2500.0 * b;
    // Q is the coil's reactance over the resistance. At choice 4, bandwidth 5 means 1385 ohms and
    // a Q near 1.75; bandwidth 0 would give about 18 and is held at 8.
    const double q = std::clamp (twoPi * f0 * inductance / resistance, 0.35, 8.0);

    Settings s;
    s.lowHz = pulLowFreqs.values[lowChoice];
    s.highHz = float (f0);
    s.highQ = float (q);
    s.attenuationHz = pulAttenFreqs.values[attenuationIndex];
    s.lowBoostDb = knobLawDb (lowBoostValue, 13.5, 1.35);
    s.lowAttenuationDb = knobLawDb (lowAttenuationValue, 17.5, 1.7);
    // A wider bandwidth also lowers the full-scale boost: 18 dB at bandwidth 0, 14 dB at 5 and 10
    // dB at 10.
    s.highBoostDb = knobLawDb (highBoostValue, 10.0 + 8.0 * (1.0 - b), 1.3);
    s.highAttenuationDb = knobLawDb (highAttenuationValue, 16.0, 1.5);
    return s;
}

void PultecEqModule::redesign()
{
    const Settings& s = design.cached;
    const double fs = sampleRate;
    for (int ch = 0; ch < 2; ++ch)
    {
        lowBoost[ch].peaking (fs, 1.15 * s.lowHz, 0.55, s.lowBoostDb);
        // Attenuation is stored as a positive amount and negated here. Its centre lies above the
        // boost's, at 300 Hz against 115 Hz for a lowHz of 100, so using both knobs shapes the
        // curve instead of cancelling out.
        lowAttenuation[ch].peaking (fs, 3.0 * s.lowHz, 0.55, -s.lowAttenuationDb);
        highBoost[ch].peaking (fs, s.highHz, s.highQ, s.highBoostDb);
        highAttenuation[ch].highShelf (fs, 0.8 * s.attenuationHz, -s.highAttenuationDb, 0.8);
        designHighPass (subsonic[ch], fs, 22.0, 0.7);
    }
}

void PultecEqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    const bool runLowBoost = s.lowBoostDb != 0.0;
    const bool runLowAttenuation = s.lowAttenuationDb != 0.0;
    const bool runHighBoost = s.highBoostDb != 0.0;
    const bool runHighAttenuation = s.highAttenuationDb != 0.0;

    eq::ChannelBlock block (buffer);
    if (runLowBoost)
        block.add (lowBoost);
    if (runLowAttenuation)
        block.add (lowAttenuation);
    if (runHighBoost)
        block.add (highBoost);
    if (runHighAttenuation)
        block.add (highAttenuation);
    // map runs the queued sections first, so the valve is driven by the equalised signal.
    block.map ([this] (int ch, float x) { return eq::valveMakeup (x, valveState[ch]); });
    // The high-pass after the valve also takes out the offset its squared term makes.
    block.add (subsonic);
    block.run();

    // The valve memory is a plain float that resetIfBroken does not see, so it is tested
    // separately. It is also cleared whenever the channel's sections are.
    for (int ch = 0; ch < 2; ++ch)
        if (eq::resetIfBroken (lowBoost[ch], lowAttenuation[ch], highBoost[ch], highAttenuation[ch], subsonic[ch])
            || !std::isfinite (valveState[ch]))
            valveState[ch] = 0.0f;
}

double PultecEqModule::curveMagnitude (double hz) const
{
    // Covers the four knob-driven sections only; the valve stage and the 22 Hz high-pass are not
    // part of the curve.
    return eq::magnitudeProduct (sampleRate, hz, lowBoost[0], lowAttenuation[0], highBoost[0], highAttenuation[0]);
}

} // namespace kol
