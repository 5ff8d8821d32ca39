#pragma once

#include <juce_graphics/juce_graphics.h>

// The laws by which the meter bridge's face shows its readings: needle travel, LED counts and
// zones, readout texts and colours. Pure functions of the values, shared by the panel's timer,
// its paint and the tests.

namespace kol::meter
{

/** The LED zone colours. */
inline const juce::Colour zoneGreen { 0xff2f8f3eu };
inline const juce::Colour zoneAmber { 0xffd8860fu };
inline const juce::Colour zoneRed { 0xffc4281au };

/** The lowest level a VU needle is driven with, in dB. */
constexpr float needleFloorDb = -45.0f;

/** The level in dB a VU needle is driven with for a linear peak (a reading that is not a number
    counts as silence): 20·log10 (peak + 1e-9), not below −45. */
float needleDbFor (float peak);

/** The needle's place on its scale, 0 (−20 dB) … 1 (+3 dB), for a shown level in dB: a linear
    travel of 23 dB, held at the ends. */
float needleFraction (float shownDb);

/** The angle in degrees clockwise from vertical of a place on the VU scale (0 … 1): ±52°. */
float vuAngleDeg (float fraction);

/** The LEDs along a level bar: 24 round ones or 26 square ones. */
int levelLedCount (bool square);

/** The place of a linear peak on a level bar, 0 (−60 dB and below) … 1 (0 dB and above); a
    reading that is not a number counts as silence. */
float levelFraction (float peak);

/** The lit LEDs of a level bar of count LEDs for a linear peak. */
int levelLitCount (float peak, int count);

/** The held LED of a level bar of count LEDs for a linear hold; −1 (none) for silence. */
int levelHoldIndex (float hold, int count);

/** The zone of LED j of a level bar of count LEDs: green below −18 dB, amber below −3 dB, red. */
juce::Colour levelZone (int j, int count);

/** The LEDs along the LUFS bar. */
constexpr int lufsLedCount = 30;
/** The lowest loudness on the LUFS bar. */
constexpr float lufsBarFloor = -36.0f;

/** The lit LEDs of the LUFS bar for a loudness (−36 … 0 LUFS across the bar). */
int lufsLitCount (float lufs);

/** The zone of LED j of the LUFS bar against the target: green below target − 1, amber up to
    target + 1, red above. */
juce::Colour lufsZone (int j, float target);

/** The colour of a reading against its target: red above it, amber above target − 1, else green. */
juce::Colour targetZone (float value, float target);

/** The text of a readout: the value with one decimal, or "--.-" at or below its floor. */
juce::String readoutText (float value, float floor);

} // namespace kol::meter
