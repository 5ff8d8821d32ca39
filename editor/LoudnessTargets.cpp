/*
 * Holds the loudness ceilings of the streaming and genre targets and looks rows up in them. The
 * table is built once, on first use, and row lookups read that same array.
 */
#include "editor/LoudnessTargets.h"

#include <algorithm>

namespace kol::ui
{

const std::array<LoudnessTarget, loudnessTargetCount>& loudnessTargets()
{
    static const std::array<LoudnessTarget, loudnessTargetCount> targets { {
        { "Spotify", -14.0f, -11.0f, -8.0f, -1.0f },
        { "Apple Music", -16.0f, -13.0f, -10.0f, -1.0f },
        { "Amazon Music", -14.0f, -11.0f, -8.0f, -2.0f },
        { "Deezer", -15.0f, -12.0f, -9.0f, -1.0f },
        { "YouTube", -14.0f, -11.0f, -8.0f, -1.0f },
        { "Tidal", -14.0f, -11.0f, -8.0f, -1.0f },
        { "Pop / Rock", -10.0f, -8.0f, -6.0f, -1.0f },
        { "EDM / Hip-Hop", -8.0f, -6.0f, -4.0f, -1.0f },
        { "Jazz / Classical", -18.0f, -15.0f, -12.0f, -1.0f },
        { "Podcast / Speech", -16.0f, -13.0f, -10.0f, -1.0f },
        { "Broadcast EBU R128", -23.0f, -20.0f, -17.0f, -1.0f },
        { "Film / TV ATSC A/85", -24.0f, -21.0f, -18.0f, -2.0f },
        { "CD Master (loud)", -9.0f, -7.0f, -5.0f, -0.3f },
    } };
    return targets;
}

const LoudnessTarget& loudnessTargetAt (int row)
{
    // Row −1 gives row 0 and row 40 gives row 12, so a stored number out of range still names a
    // target.
    return loudnessTargets()[size_t (std::clamp (row, 0, loudnessTargetCount - 1))];
}

} // namespace kol::ui
