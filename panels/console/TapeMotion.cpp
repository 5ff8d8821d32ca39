/*
 * Moves the tape position one tick at a time, reverses it at the ends and derives the reel angles
 * and fills from it.
 */
#include "panels/console/TapeMotion.h"

#include <juce_core/juce_core.h>

void TapeMotion::advance (float ips)
{
    const auto k = ips / 15.0f;
    const auto p = tapePosition + float (direction) * k * lengthPerTick;
    float leftPack = 0.0f, rightPack = 0.0f;
    if (p >= 1.0f)
    {
        tapePosition = 1.0f;
        direction = -1;
        leftPack = 0.4f;
        rightPack = 0.95f;
    }
    else if (p <= 0.0f)
    {
        tapePosition = 0.0f;
        direction = 1;
        leftPack = 0.95f;
        rightPack = 0.4f;
    }
    else
    {
        tapePosition = p;
        leftPack = 0.4f + 0.55f * (1.0f - p);
        rightPack = 0.4f + 0.55f * p;
    }
    // The direction may just have flipped, so the reels already turn the new way. Halfway, both
    // packs are 0.675, giving about 0.074 radians at 15 ips.
    const auto step = k * 0.05f * float (direction);
    reelAngleLeft -= step / leftPack;
    reelAngleRight -= step / rightPack;
}

float TapeMotion::leftFill() const
{
    return juce::jlimit (0.05f, 1.0f, 1.0f - tapePosition);
}

float TapeMotion::rightFill() const
{
    return juce::jlimit (0.0f, 0.95f, 0.9f * tapePosition);
}
