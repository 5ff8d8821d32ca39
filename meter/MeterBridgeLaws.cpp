/*
 * Maps levels to needle positions, LED counts, colours and texts, keeping no state. Peaks are
 * first turned into decibels, then into a fraction of the scale, then into an angle or a count.
 * NaN is caught before a fraction becomes an integer, since that conversion would be undefined.
 */
#include "meter/MeterBridgeLaws.h"

#include <algorithm>
#include <cmath>

namespace kol::meter
{

namespace
{
/** 20·log10 (peak + 1e-9), the level of a linear peak; NaN for a peak that is not a number. */
float levelDb (float peak)
{
    // The small offset keeps silence finite, at about -180 dB.
    return 20.0f * std::log10 (peak + 1.0e-9f);
}

/** The nearest whole number, halves to even. */
int nearest (float x)
{
    return int (std::nearbyint (x));
}
} // namespace

float needleDbFor (float peak)
{
    // Written as a negation so that NaN takes this branch too.
    if (!(peak + 1.0e-9f > 0.0f))
        return needleFloorDb;
    return std::max (levelDb (peak), needleFloorDb);
}

float needleFraction (float shownDb)
{
    return std::clamp ((20.0f + shownDb) / 23.0f, 0.0f, 1.0f);
}

float vuAngleDeg (float fraction)
{
    return 104.0f * fraction - 52.0f;
}

int levelLedCount (bool square)
{
    return square ? 26 : 24;
}

float levelFraction (float peak)
{
    const auto db = levelDb (peak);
    if (std::isnan (db))
        return 0.0f;
    return std::clamp (std::max (db, -100.0f) / 60.0f + 1.0f, 0.0f, 1.0f);
}

int levelLitCount (float peak, int count)
{
    // A peak of 0.5 is about -6 dB, a fraction of 0.90; of 24 LEDs 22 light, and the hold index is
    // 21.
    return nearest (float (count) * levelFraction (peak));
}

int levelHoldIndex (float hold, int count)
{
    return levelLitCount (hold, count) - 1;
}

juce::Colour levelZone (int j, int count)
{
    // Judged at the LED's middle: of 24 LEDs, number 16 lies at -18.75 dB and is green, number 17
    // at -16.25 is amber.
    const auto level = (float (j) + 0.5f) * 60.0f / float (count) - 60.0f;
    return level < -18.0f ? zoneGreen : level < -3.0f ? zoneAmber : zoneRed;
}

int lufsLitCount (float lufs)
{
    const auto fraction = (lufs - lufsBarFloor) / -lufsBarFloor;
    if (std::isnan (fraction))
        return 0;
    return nearest (float (lufsLedCount) * std::clamp (fraction, 0.0f, 1.0f));
}

juce::Colour lufsZone (int j, float target)
{
    const auto level = (float (j) + 0.5f) * -lufsBarFloor / float (lufsLedCount) + lufsBarFloor;
    return level < target - 1.0f ? zoneGreen : level <= target + 1.0f ? zoneAmber : zoneRed;
}

juce::Colour targetZone (float value, float target)
{
    // A value exactly on target is still amber.
    return value > target ? zoneRed : value > target - 1.0f ? zoneAmber : zoneGreen;
}

juce::String readoutText (float value, float floor)
{
    return value > floor ? juce::String (value, 1) : juce::String ("--.-");
}

} // namespace kol::meter
