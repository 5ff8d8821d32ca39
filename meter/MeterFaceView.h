#pragma once

#include "meter/MeterBridgeLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace kol::meter
{

/** The seven readings of the meter bridge as one timer tick loaded them. */
struct MeterReadings
{
    float momentary = -90.0f; ///< LUFS
    float shortTerm = -90.0f; ///< LUFS
    float integrated = -90.0f; ///< LUFS
    float range = 0.0f; ///< LU
    float truePeak = -120.0f; ///< dBTP
    float peakL = 0.0f; ///< linear
    float peakR = 0.0f; ///< linear
};

/** The display settings the face follows. */
struct MeterSettings
{
    bool vu = false; ///< twin VU meters, else LED bars
    bool square = false; ///< square LEDs, else round ones
    bool shortTermBar = false; ///< the LUFS bar shows short-term loudness, else momentary
    float targetLufs = -14.0f; ///< loudness target T
    float targetTp = -1.0f; ///< true-peak target P
};

/** The peak holds the panel keeps between ticks. */
struct MeterHolds
{
    std::array<float, 2> peak { 0.0f, 0.0f }; ///< linear LED holds, L and R
    float truePeak = -120.0f; ///< held true peak in dBTP
};

/** What one readout shows besides its fixed title. */
struct ReadoutView
{
    juce::String value; ///< the number with one decimal, or "--.-"
    juce::Colour colour; ///< the value's colour
    juce::String unit; ///< the line under the value

    bool operator== (const ReadoutView& other) const
    {
        return value == other.value && colour == other.colour && unit == other.unit;
    }
    bool operator!= (const ReadoutView& other) const { return !(*this == other); }
};

/** Everything on the face that changes: what the paint draws besides the fixed strip. Two views
    that compare equal paint the same pixels. */
struct MeterFaceView
{
    MeterSettings settings;
    std::array<float, 2> needle { 0.0f, 0.0f }; ///< the VU needles' places on their scale, 0 … 1
    std::array<int, 2> lit { 0, 0 }; ///< lit LEDs of the level bars
    std::array<int, 2> hold { -1, -1 }; ///< held LED of the level bars above the lit ones, −1 for none
    int lufsLit = 0; ///< lit LEDs of the LUFS bar
    std::array<ReadoutView, layout::readoutCount> readouts; ///< LUFS-I, LUFS-S, LUFS-M, LRA, dBTP, TARGET

    /** The loudness the LUFS bar shows (short-term or momentary) for the readings. */
    static float lufsBarSource (const MeterReadings& readings, const MeterSettings& settings);

    /** The view of the readings under the settings with the panel's holds and its needles'
        smoothed levels in dB (L, R). */
    static MeterFaceView of (const MeterReadings& readings, const MeterSettings& settings, const MeterHolds& holds,
        std::array<float, 2> needleDb);
};

/** The fixed title of each readout. */
extern const std::array<const char*, layout::readoutCount> readoutTitles;

} // namespace kol::meter
