#pragma once

// The Neve diode-bridge algorithm written out sample by sample, the plain way: every level
// through log10, every gain through pow, the clipper through tanh. The models' own loop is
// restructured for speed; it must keep producing what this produces, to float rounding.

namespace kol::test
{

/** The constants that tell the three models apart. */
struct NeveReferenceModel
{
    double compressorAttackMs;
    double limiterAttackMs; ///< used when the model has no limiter attack control
    bool hasLimiterAttack;
    double compA1Fast, compA1Slow, compA2Fast, compA2Slow;
    double limA1Fast, limA1Slow, limA2Fast, limA2Slow;
    bool detectorHighPass;
    bool limiterSensesOutput;
    double harmonicFactor;
    bool linearGainSmoothing;
    bool outputClipper;

    static NeveReferenceModel neve2254();
    static NeveReferenceModel neve33609();
    static NeveReferenceModel neve2264();
};

/** One block's settings, as plain parameter values. */
struct NeveReferenceSettings
{
    bool compIn = true;
    double compThresholdDb = 0.0;
    int ratioIndex = 1;
    int compRecoveryIndex = 2;
    double compMakeupDb = 0.0;
    bool limIn = false;
    double limThresholdDb = 15.0;
    int limAttackIndex = 0;
    int limRecoveryIndex = 1;
};

class NeveReference
{
public:
    NeveReference (const NeveReferenceModel& model, double sampleRate);

    /** One block in place; a mono block passes the same pointer twice with mono set. */
    void process (float* left, float* right, int n, bool mono, const NeveReferenceSettings& settings);

    /** The smoothed gain reduction after the last sample, dB. */
    double reductionDb() const { return grSmoothDb; }

private:
    NeveReferenceModel model;
    double fs;
    double envDb = -120.0, limEnvDb = -120.0, grSmoothDb = 0.0, grLinSmooth = 0.0, memory = 0.0;
    double fbSample[2] {}, detectorHp[2] {}, lastOut[2] {}, meanSquare[2] {}, dcIn[2] {}, dcOut[2] {};
};

} // namespace kol::test
