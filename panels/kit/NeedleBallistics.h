#pragma once

/** The smoothing of a meter needle that a faceplate's timer moves toward a reading once per tick:
    each tick closes a fixed fraction of the gap, a larger one while the reading is above the shown
    value (the needle rises quickly) than while it is at or below it (it falls slowly). */
struct NeedleBallistics
{
    /** Fraction of the gap closed per tick while the reading is above the shown value. */
    float rise;
    /** Fraction of the gap closed per tick while the reading is at or below the shown value. */
    float fall;

    /** The shown value after one tick toward the reading. A reading that is not a finite number
        leaves the shown value as it is. */
    float next (float shown, float reading) const noexcept;

    /** True when a tick from shown to next toward reading has to move the needle: the step or the
        remaining gap exceeds the threshold. Never true for a reading that is not a finite number. */
    static bool moves (float shown, float next, float reading, float threshold) noexcept;

    /** One tick: moves shown toward the reading and returns true when moves() holds; otherwise
        leaves shown as it is (the needle rests within the threshold) and returns false. */
    bool tick (float& shown, float reading, float threshold) const noexcept;
};
