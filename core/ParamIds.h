/*
 * Turns a single list of name and text pairs into string constants, so code refers to a parameter
 * by a checked identifier instead of retyping its ID. The list is a macro that takes another
 * macro, X, and applies it to each pair; the list itself declares nothing until it is expanded.
 * Further down it is expanded once inside kol::id, which gives constants such as
 * kol::id::inputTrim holding "input.trim". The element names for saved state sit apart in
 * kol::state as ordinary inline strings, because they are not parameter IDs and must not appear
 * when the list is expanded.
 */
#pragma once

#include <juce_core/juce_core.h>

// Named parameter IDs, so that every user spells an ID the same way. IDs without a constant
// (the SSL 9000 J preamp and dynamics, the limiter family, the stepped and UREI filters,
// "filter.ssl9kj.bypass" and the meter bridge) are written out where they are used.

#define KOL_PARAM_ID_LIST(X)                                                                                           \
    /* Input, routing and quality */                                                                                   \
    X (inputTrim, "input.trim")                                                                                        \
    X (routingStereoMode, "routing.stereoMode")                                                                        \
    X (routingEqCompSwap, "routing.eqCompSwap")                                                                        \
    X (routingOrder, "routing.order")                                                                                  \
    X (routingPreampModel, "routing.preampModel")                                                                      \
    X (routingEqModel, "routing.eqModel")                                                                              \
    X (routingCompModel, "routing.compModel")                                                                          \
    X (routingTapeModel, "routing.tapeModel")                                                                          \
    X (routingExciterModel, "routing.exciterModel")                                                                    \
    X (routingFilterModel, "routing.filterModel")                                                                      \
    X (routingLimiterModel, "routing.limiterModel")                                                                    \
    X (qualityMode, "quality.mode")                                                                                    \
    /* Clean filter of the filter slot */                                                                              \
    X (filterHpfHz, "filter.clean.hpfHz")                                                                              \
    X (filterHpfSlope, "filter.clean.hpfSlope")                                                                        \
    X (filterLpfHz, "filter.clean.lpfHz")                                                                              \
    X (filterLpfSlope, "filter.clean.lpfSlope")                                                                        \
    X (filterHpfOn, "filter.clean.hpfOn")                                                                              \
    X (filterLpfOn, "filter.clean.lpfOn")                                                                              \
    X (filterBypass, "filter.clean.bypass")                                                                            \
    /* Pultec EQP-1A */                                                                                                \
    X (pulLowFreqHz, "eq.pultec.lowFrequencyHz")                                                                       \
    X (pulLowBoost, "eq.pultec.lowBoost")                                                                              \
    X (pulLowAtten, "eq.pultec.lowAttenuation")                                                                        \
    X (pulHiFreqHz, "eq.pultec.highFrequencyHz")                                                                       \
    X (pulHiBoost, "eq.pultec.highBoost")                                                                              \
    X (pulBandwidth, "eq.pultec.bandwidth")                                                                            \
    X (pulHiAtten, "eq.pultec.highAttenuation")                                                                        \
    X (pulAttenFreqHz, "eq.pultec.attenuationFrequencyHz")                                                             \
    X (pulBypass, "eq.pultec.bypass")                                                                                  \
    /* API 550A */                                                                                                     \
    X (apiLowFreqHz, "eq.api550a.lowFrequencyHz")                                                                      \
    X (apiLowGain, "eq.api550a.lowGainDb")                                                                             \
    X (apiMidFreqHz, "eq.api550a.midFrequencyHz")                                                                      \
    X (apiMidGain, "eq.api550a.midGainDb")                                                                             \
    X (apiHighFreqHz, "eq.api550a.highFrequencyHz")                                                                    \
    X (apiHighGain, "eq.api550a.highGainDb")                                                                           \
    X (apiLowShelf, "eq.api550a.lowShelf")                                                                             \
    X (apiHighShelf, "eq.api550a.highShelf")                                                                           \
    X (apiBandpass, "eq.api550a.bandpass")                                                                             \
    X (apiBypass, "eq.api550a.bypass")                                                                                 \
    /* SSL 4000 G compressor */                                                                                        \
    X (sslgThreshold, "comp.sslg.threshold")                                                                           \
    X (sslgRatio, "comp.sslg.ratio")                                                                                   \
    X (sslgAttack, "comp.sslg.attack")                                                                                 \
    X (sslgRelease, "comp.sslg.release")                                                                               \
    X (sslgMakeup, "comp.sslg.makeup")                                                                                 \
    X (sslgMix, "comp.sslg.mix")                                                                                       \
    X (sslgScHpf, "comp.sslg.sidechainHpf")                                                                            \
    X (sslgStereoLink, "comp.sslg.stereoLink")                                                                         \
    X (sslgFadeRate, "comp.sslg.fadeRate")                                                                             \
    X (sslgAutoFade, "comp.sslg.autoFade")                                                                             \
    X (sslgBypass, "comp.sslg.bypass")                                                                                 \
    /* API 312 preamp */                                                                                               \
    X (pre312Gain, "preamp.api312.gain")                                                                               \
    X (pre312Pad, "preamp.api312.pad")                                                                                 \
    X (pre312Pol, "preamp.api312.polarity")                                                                            \
    X (pre312Output, "preamp.api312.output")                                                                           \
    X (pre312Ratio, "preamp.api312.ratio31")                                                                           \
    X (pre312Bypass, "preamp.api312.bypass")                                                                           \
    /* Neve 2254 */                                                                                                    \
    X (n2254CompThreshold, "comp.neve2254.compThresholdDb")                                                            \
    X (n2254CompRatio, "comp.neve2254.compRatio")                                                                      \
    X (n2254CompRecovery, "comp.neve2254.compRecoveryMs")                                                              \
    X (n2254CompMakeup, "comp.neve2254.compMakeupDb")                                                                  \
    X (n2254CompIn, "comp.neve2254.compIn")                                                                            \
    X (n2254LimThreshold, "comp.neve2254.limThresholdDb")                                                              \
    X (n2254LimAttack, "comp.neve2254.limAttackMs")                                                                    \
    X (n2254LimRecovery, "comp.neve2254.limRecoveryMs")                                                                \
    X (n2254LimIn, "comp.neve2254.limIn")                                                                              \
    X (n2254Bypass, "comp.neve2254.bypass")                                                                            \
    /* Neve 33609 */                                                                                                   \
    X (n33609CompThreshold, "comp.neve33609.compThresholdDb")                                                          \
    X (n33609CompRatio, "comp.neve33609.compRatio")                                                                    \
    X (n33609CompRecovery, "comp.neve33609.compRecoveryMs")                                                            \
    X (n33609CompMakeup, "comp.neve33609.compMakeupDb")                                                                \
    X (n33609CompIn, "comp.neve33609.compIn")                                                                          \
    X (n33609LimLevel, "comp.neve33609.limLevelDb")                                                                    \
    X (n33609LimAttack, "comp.neve33609.limAttackMs")                                                                  \
    X (n33609LimRecovery, "comp.neve33609.limRecoveryMs")                                                              \
    X (n33609LimIn, "comp.neve33609.limIn")                                                                            \
    X (n33609Bypass, "comp.neve33609.bypass")                                                                          \
    /* Fairchild 670 */                                                                                                \
    X (fc670InputGain, "comp.fairchild670.inputGainDb")                                                                \
    X (fc670Threshold, "comp.fairchild670.acThresholdDb")                                                              \
    X (fc670DcThreshold, "comp.fairchild670.dcThresholdDb")                                                            \
    X (fc670TimeConst, "comp.fairchild670.timeConstant")                                                               \
    X (fc670Output, "comp.fairchild670.outputDb")                                                                      \
    X (fc670Bypass, "comp.fairchild670.bypass")                                                                        \
    /* LA-2A */                                                                                                        \
    X (la2aPeakReduct, "comp.la2a.peakReduction")                                                                      \
    X (la2aGain, "comp.la2a.gainDb")                                                                                   \
    X (la2aMode, "comp.la2a.mode")                                                                                     \
    X (la2aBypass, "comp.la2a.bypass")                                                                                 \
    /* Studer 017 EQ */                                                                                                \
    X (s017Bass, "eq.studer017.bassDb")                                                                                \
    X (s017Presence, "eq.studer017.presenceDb")                                                                        \
    X (s017PresenceFreq, "eq.studer017.presenceFreq")                                                                  \
    X (s017Treble, "eq.studer017.trebleDb")                                                                            \
    X (s017Bypass, "eq.studer017.bypass")                                                                              \
    /* UREI 1176LN */                                                                                                  \
    X (u1176Input, "comp.urei1176.inputDb")                                                                            \
    X (u1176Output, "comp.urei1176.outputDb")                                                                          \
    X (u1176Ratio, "comp.urei1176.ratio")                                                                              \
    X (u1176Attack, "comp.urei1176.attackUs")                                                                          \
    X (u1176Release, "comp.urei1176.releaseMs")                                                                        \
    X (u1176AllButtons, "comp.urei1176.allButtons")                                                                    \
    X (u1176Bypass, "comp.urei1176.bypass")                                                                            \
    /* Neve 1073 preamp */                                                                                             \
    X (preDrive, "preamp.neve1073.drive")                                                                              \
    X (preOutput, "preamp.neve1073.output")                                                                            \
    X (preBypass, "preamp.neve1073.bypass")                                                                            \
    X (preAutoGain, "preamp.neve1073.autoGain")                                                                        \
    /* Neve 1073 EQ */                                                                                                 \
    X (neqHighGain, "eq.neve1073.highGainDb")                                                                          \
    X (neqMidGain, "eq.neve1073.midGainDb")                                                                            \
    X (neqMidFreq, "eq.neve1073.midFrequencyHz")                                                                       \
    X (neqLowGain, "eq.neve1073.lowGainDb")                                                                            \
    X (neqLowFreq, "eq.neve1073.lowFrequencyHz")                                                                       \
    X (neqHpfHz, "eq.neve1073.hpfHz")                                                                                  \
    X (neqBypass, "eq.neve1073.bypass")                                                                                \
    /* Trident A-Range */                                                                                              \
    X (arLowGain, "eq.arange.lowGainDb")                                                                               \
    X (arLowFreq, "eq.arange.lowFrequencyHz")                                                                          \
    X (arLmfGain, "eq.arange.lmfGainDb")                                                                               \
    X (arLmfFreq, "eq.arange.lmfFrequencyHz")                                                                          \
    X (arHmfGain, "eq.arange.hmfGainDb")                                                                               \
    X (arHmfFreq, "eq.arange.hmfFrequencyHz")                                                                          \
    X (arHighGain, "eq.arange.highGainDb")                                                                             \
    X (arHighFreq, "eq.arange.highFrequencyHz")                                                                        \
    X (arLp15k, "eq.arange.lp15k")                                                                                     \
    X (arLp12k, "eq.arange.lp12k")                                                                                     \
    X (arLp9k, "eq.arange.lp9k")                                                                                       \
    X (arHp100, "eq.arange.hp100hz")                                                                                   \
    X (arHp50, "eq.arange.hp50hz")                                                                                     \
    X (arHp25, "eq.arange.hp25hz")                                                                                     \
    X (arBypass, "eq.arange.bypass")                                                                                   \
    /* SSL 9000 J EQ */                                                                                                \
    X (j9HfGain, "eq.ssl9kj.hfGainDb")                                                                                 \
    X (j9HfFreq, "eq.ssl9kj.hfFrequencyHz")                                                                            \
    X (j9HfBell, "eq.ssl9kj.hfBell")                                                                                   \
    X (j9HmfGain, "eq.ssl9kj.hmfGainDb")                                                                               \
    X (j9HmfFreq, "eq.ssl9kj.hmfFrequencyHz")                                                                          \
    X (j9HmfQ, "eq.ssl9kj.hmfQ")                                                                                       \
    X (j9LmfGain, "eq.ssl9kj.lmfGainDb")                                                                               \
    X (j9LmfFreq, "eq.ssl9kj.lmfFrequencyHz")                                                                          \
    X (j9LmfQ, "eq.ssl9kj.lmfQ")                                                                                       \
    X (j9LfGain, "eq.ssl9kj.lfGainDb")                                                                                 \
    X (j9LfFreq, "eq.ssl9kj.lfFrequencyHz")                                                                            \
    X (j9LfBell, "eq.ssl9kj.lfBell")                                                                                   \
    X (j9HpfHz, "eq.ssl9kj.hpfHz")                                                                                     \
    X (j9LpfHz, "eq.ssl9kj.lpfHz")                                                                                     \
    X (j9FiltersIn, "eq.ssl9kj.filtersIn")                                                                             \
    X (j9ESeries, "eq.ssl9kj.eSeries")                                                                                 \
    X (j9Bypass, "eq.ssl9kj.bypass")                                                                                   \
    /* Neve 1081 */                                                                                                    \
    X (n81HfGain, "eq.neve1081.hfGainDb")                                                                              \
    X (n81HfFreq, "eq.neve1081.hfFrequencyHz")                                                                         \
    X (n81HfPeak, "eq.neve1081.hfPeakShelf")                                                                           \
    X (n81HmfGain, "eq.neve1081.hmfGainDb")                                                                            \
    X (n81HmfFreq, "eq.neve1081.hmfFrequencyHz")                                                                       \
    X (n81HmfHiQ, "eq.neve1081.hmfHiQ")                                                                                \
    X (n81LmfGain, "eq.neve1081.lmfGainDb")                                                                            \
    X (n81LmfFreq, "eq.neve1081.lmfFrequencyHz")                                                                       \
    X (n81LmfHiQ, "eq.neve1081.lmfHiQ")                                                                                \
    X (n81LfGain, "eq.neve1081.lfGainDb")                                                                              \
    X (n81LfFreq, "eq.neve1081.lfFrequencyHz")                                                                         \
    X (n81LfPeak, "eq.neve1081.lfPeakShelf")                                                                           \
    X (n81HpHz, "eq.neve1081.hpfHz")                                                                                   \
    X (n81LpKhz, "eq.neve1081.lpfKhz")                                                                                 \
    X (n81Phase, "eq.neve1081.phase")                                                                                  \
    X (n81Bypass, "eq.neve1081.bypass")                                                                                \
    /* Studer A80 */                                                                                                   \
    X (tapeDrive, "tape.a80.inputDrive")                                                                               \
    X (tapeOutput, "tape.a80.output")                                                                                  \
    X (tapeSpeed, "tape.a80.speed")                                                                                    \
    X (tapeMix, "tape.a80.mix")                                                                                        \
    X (tapeWowFlutter, "tape.a80.wowFlutter")                                                                          \
    X (tapeHeadBump, "tape.a80.headBump")                                                                              \
    X (tapeBypass, "tape.a80.bypass")                                                                                  \
    /* Ampex ATR-102 */                                                                                                \
    X (atr102Drive, "tape.atr102.inputDrive")                                                                          \
    X (atr102Output, "tape.atr102.output")                                                                             \
    X (atr102Speed, "tape.atr102.speed")                                                                               \
    X (atr102Mix, "tape.atr102.mix")                                                                                   \
    X (atr102WowFlutter, "tape.atr102.wowFlutter")                                                                     \
    X (atr102HeadBump, "tape.atr102.headBump")                                                                         \
    X (atr102Bypass, "tape.atr102.bypass")                                                                             \
    /* Aphex 204 */                                                                                                    \
    X (exciterTuneHz, "exciter.aphex204.tuneHz")                                                                       \
    X (exciterHarmonics, "exciter.aphex204.harmonics")                                                                 \
    X (exciterMix, "exciter.aphex204.mix")                                                                             \
    X (exciterBbTuneHz, "exciter.aphex204.bbTuneHz")                                                                   \
    X (exciterBbDrive, "exciter.aphex204.bbDrive")                                                                     \
    X (exciterBbMix, "exciter.aphex204.bbMix")                                                                         \
    X (exciterBypass, "exciter.aphex204.bypass")                                                                       \
    /* Modern limiter settings */                                                                                      \
    X (limCeiling, "limiter.modern.ceiling")                                                                           \
    X (limInputGain, "limiter.modern.inputGain")                                                                       \
    X (limRelease, "limiter.modern.release")                                                                           \
    X (limLookahead, "limiter.modern.lookahead")                                                                       \
    X (limReleaseAuto, "limiter.modern.releaseAuto")                                                                   \
    X (limStereoLink, "limiter.modern.stereoLink")                                                                     \
    X (limTruePeak, "limiter.modern.truePeak")                                                                         \
    X (limBypass, "limiter.modern.bypass")                                                                             \
    /* Power-supply settings */                                                                                        \
    X (psuAmount, "psu.amount")                                                                                        \
    X (psuVoltage, "psu.voltage")                                                                                      \
    X (psuNoise, "psu.noise")                                                                                          \
    /* Meter settings */                                                                                               \
    X (meterPeakHold, "meter.peakHold")                                                                                \
    X (meterAutoReset, "meter.autoReset")                                                                              \
    X (meterTarget, "meter.target")                                                                                    \
    /* Global */                                                                                                       \
    X (globalBypass, "global.bypass")                                                                                  \
    X (noiseEnabled, "noise.enabled")

namespace kol::id
{
// Turns one list entry into one definition: X (inputTrim, "input.trim") becomes static const
// juce::String inputTrim { "input.trim" }; with the semicolon supplied here because the entries
// have no separators. Being static, each source file that includes the header gets its own set of
// strings, so there is no clash at link time, but the address of a constant differs between source
// files and IDs must be compared by value. The strings are built at start-up, so a static
// initialiser in another source file may use its own copies, which are defined above it, but
// cannot count on that file's order relative to others.
#define KOL_DECLARE_PARAM_ID(name, literal) static const juce::String name { literal };
// Passing the macro's name without arguments lets the list call it once per entry. To add an ID,
// add one X (...) line to the list and keep the trailing backslash on every line but the last;
// notes between entries must stay in block form, since a // comment would run on through the
// joined lines and swallow the entries after it. A repeated constant name stops the build as a
// redefinition, but two names with the same text compile without complaint, so the texts have to
// be kept distinct by hand. The helper macro is dropped right afterwards because macros ignore
// namespaces, while the list macro stays defined and can be expanded again with a different X.
KOL_PARAM_ID_LIST (KOL_DECLARE_PARAM_ID)
#undef KOL_DECLARE_PARAM_ID
} // namespace kol::id

namespace kol::state
{
/** Root element of the rack's saved state. */
inline const juce::String rootTag { "KolvariumState" };
/** Element holding A/B slot A. */
inline const juce::String abSlotTagA { "AB_A" };
/** Element holding A/B slot B. */
inline const juce::String abSlotTagB { "AB_B" };
} // namespace kol::state
