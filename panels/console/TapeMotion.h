#pragma once

/** The tape of a deck faceplate shuttling between its two reels, one 33 ms animation tick at a
    time: it winds 0.0007 of its length per tick at 15 ips (twice that at 30 ips) and reverses by
    itself at either end, so it runs back and forth for ever. The reel with the smaller pack turns
    faster; both reel angles fall while the tape winds forward (onto the right reel) and rise while
    it winds back. A deck built anew starts at the start of the left reel, winding forward. */
struct TapeMotion
{
    /** Rotation of the left (supply) reel in radians. */
    float reelAngleLeft = 0.0f;
    /** Rotation of the right (take-up) reel in radians. */
    float reelAngleRight = 0.0f;
    /** Share of the tape wound onto the right reel, 0 … 1. */
    float tapePosition = 0.0f;
    /** +1 while the tape winds forward, −1 while it winds back. */
    int direction = 1;

    /** The share of the tape's length wound per tick at 15 ips. */
    static constexpr float lengthPerTick = 0.0007f;

    /** One tick of playing tape at ips inches per second: moves the position (clamped to exactly
        0 or 1 at the ends, where the direction flips in the same tick) and turns each reel by
        0.05·(ips/15)·direction over its pack size. */
    void advance (float ips);

    /** The left reel's fill as painted: clamp(1 − position, 0.05, 1). */
    float leftFill() const;
    /** The right reel's fill as painted: clamp(0.9·position, 0, 0.95). */
    float rightFill() const;
};
