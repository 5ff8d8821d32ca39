#pragma once

/** How a meter's shown value follows its reading, one timer tick at a time: each tick covers the
    fraction rise of the remaining distance while the reading lies above the shown value and the
    fraction fall while it lies below. A tick is a move (the meter repaints) when it shifts the shown
    value by more than the threshold or, with chase set, while the shown value still lies more than
    the threshold from the reading; otherwise the meter keeps what it shows. A reading that is not a
    number is ignored, and one beyond ±readingLimit (an infinity) counts as that limit, so a single
    bad block never leaves the needle stuck. Message thread only; the reading comes from a plain
    load of the meter's atomic. */
class NeedleBallistics
{
public:
    /** The constants of one meter's needle. */
    struct Law
    {
        float rise; ///< fraction of the distance covered per tick toward a higher reading
        float fall; ///< fraction of the distance covered per tick toward a lower reading
        float threshold; ///< smallest change that counts as a move, in the reading's units
        bool chase; ///< also a move while the shown value lies beyond the threshold from the reading
    };

    /** The largest magnitude a reading counts with. */
    static constexpr float readingLimit = 1.0e4f;

    /** A needle of the law showing initial. */
    NeedleBallistics (Law law, float initial);

    /** The value shown. */
    float shown() const { return value; }

    /** The value one tick toward the reading would show (the shown value for a reading that is not a number). */
    float next (float reading) const;

    /** True when a tick toward the reading is a move. */
    bool moves (float reading) const;

    /** Shows the value one tick toward the reading gives. */
    void follow (float reading);

    /** Shows the value at once. */
    void jumpTo (float shownValue) { value = shownValue; }

private:
    Law law;
    float value;
};
