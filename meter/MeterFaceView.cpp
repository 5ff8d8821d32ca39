/*
 * Turns one tick's readings, with the settings, holds and needle levels, into the values the
 * painters draw. The LED counts are worked out for the chosen LED style, so a view has to be built
 * anew when that style changes. Readouts get their text and colour here, which lets a cache
 * compare them without knowing the readings.
 */
#include "meter/MeterFaceView.h"

#include "meter/MeterBridgeLaws.h"

#include <algorithm>

namespace kol::meter
{

// Matched by index with the readouts filled in MeterFaceView::of; both lists must keep one order.
const std::array<const char*, layout::readoutCount> readoutTitles { "LUFS-I", "LUFS-S", "LUFS-M", "LRA", "dBTP",
    "TARGET" };

namespace
{
const juce::Colour rangeColour { 0xff9a9aa2u };
const juce::Colour targetColour { 0xffd6a846u };
const juce::Colour deadColour { 0xff6a6a70u };

constexpr float loudnessFloor = -69.0f;
constexpr float rangeFloor = 0.01f;
constexpr float peakFloor = -100.0f;

ReadoutView readout (float value, float floor, juce::Colour colour, const juce::String& unit)
{
    // A value at its floor already counts as dead: a loudness of -69.0 gets the dead colour, -68.9
    // its own.
    return { readoutText (value, floor), value > floor ? colour : deadColour, unit };
}
} // namespace

float MeterFaceView::lufsBarSource (const MeterReadings& readings, const MeterSettings& settings)
{
    return settings.shortTermBar ? readings.shortTerm : readings.momentary;
}

MeterFaceView MeterFaceView::of (
    const MeterReadings& r, const MeterSettings& settings, const MeterHolds& holds, std::array<float, 2> needleDb)
{
    MeterFaceView view;
    view.settings = settings;

    const float peaks[] = { r.peakL, r.peakR };
    const auto count = levelLedCount (settings.square);
    for (int i = 0; i < 2; ++i)
    {
        view.needle[(size_t)i] = needleFraction (needleDb[(size_t)i]);
        const auto lit = levelLitCount (peaks[i], count);
        // With 10 LEDs lit, index 9 is the topmost lit one, so a hold of 9 turns into -1 while a
        // hold of 10 is kept.
        const auto hold = levelHoldIndex (holds.peak[(size_t)i], count);
        view.lit[(size_t)i] = lit;
        // A hold inside the lit part of the bar shows nothing of its own.
        view.hold[(size_t)i] = hold >= lit ? hold : -1;
    }
    view.lufsLit = lufsLitCount (lufsBarSource (r, settings));

    const auto T = settings.targetLufs, P = settings.targetTp;
    // Taking the larger one shows a new peak even when the hold has not yet taken it in.
    const auto tp = std::max (holds.truePeak, r.truePeak);
    const auto peakTarget = juce::String (P, 1);
    view.readouts = {
        readout (r.integrated, loudnessFloor, targetZone (r.integrated, T), "gated"),
        readout (r.shortTerm, loudnessFloor, targetZone (r.shortTerm, T), "3 s"),
        readout (r.momentary, loudnessFloor, targetZone (r.momentary, T), "400 ms"),
        readout (r.range, rangeFloor, rangeColour, "lu"),
        readout (tp, peakFloor, targetZone (tp, P), "max " + peakTarget),
        readout (T, peakFloor, targetColour, "tp " + peakTarget),
    };
    return view;
}

} // namespace kol::meter
