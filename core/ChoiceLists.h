/*
 * Holds the positions of the stepped controls as compile-time tables. Plain string arrays carry
 * labels only, while a StepList splits its rows into a label array and a value array that share
 * one index. A position is identified by that index, so inserting or reordering rows changes what
 * an existing index selects. Units and special values differ from list to list, so a value has to
 * be read by the rules of its own list.
 */
#pragma once

#include "core/ChoiceTables.h"

// Choice lists shared by the registry rows, the modules, the rack editor and the panels. Each
// list has exactly as many entries as its rows' choices. A stepped control whose positions
// stand for numbers the processing uses is a StepList: its label and its value are written
// once, side by side. The models of the chain stages are in core/ModelTable.h.

namespace kol
{

inline constexpr const char* stereoModes[] = { "Stereo", "Dual Mono", "Mid/Side" };
inline constexpr const char* qualityModes[] = { "Eco", "Studio", "Mastering" };
// The index is not proportional to the slope: "18" is index 2, "24" index 3 and "36" index 4.
inline constexpr const char* hpfSlopes[] = { "6", "12", "18", "24", "36", "48" };
inline constexpr const char* lufsTargets[] = { "-23", "-16", "-14", "-9" };

// Equalisers. A value of 0 Hz stands for "OFF".
inline constexpr StepList pulLowFreqs ({ { "20", 20.0f }, { "30", 30.0f }, { "60", 60.0f }, { "100", 100.0f } });
// Labels only, with no number beside them. "10k" is index 4 here but index 1 in pulAttenFreqs, so
// an index is valid only for its own list.
inline constexpr const char* pulHiFreqs[] = { "3k", "4k", "5k", "8k", "10k", "12k", "16k" };
inline constexpr StepList pulAttenFreqs ({ { "5k", 5000.0f }, { "10k", 10000.0f }, { "20k", 20000.0f } });
inline constexpr const char* s017PresFreqs[] = { "600", "1k", "1.5k", "1.9k", "2.5k", "2.8k" };
inline constexpr StepList apiLowFreqs ({ { "30", 30.0f }, { "40", 40.0f }, { "50", 50.0f }, { "100", 100.0f },
    { "200", 200.0f }, { "300", 300.0f }, { "400", 400.0f } });
// Overlaps its neighbours at other indices: 200 Hz is index 0 here and 4 in the low list, 5 kHz is
// index 6 here and 1 in the high list.
inline constexpr StepList apiMidFreqs ({ { "200", 200.0f }, { "400", 400.0f }, { "600", 600.0f }, { "800", 800.0f },
    { "1.5k", 1500.0f }, { "3k", 3000.0f }, { "5k", 5000.0f } });
inline constexpr StepList apiHighFreqs ({ { "2.5k", 2500.0f }, { "5k", 5000.0f }, { "7k", 7000.0f },
    { "10k", 10000.0f }, { "12.5k", 12500.0f }, { "15k", 15000.0f }, { "20k", 20000.0f } });
// The steps are uneven but mirrored about index 5, which is 0: index 3 is -4 and index 7 is +4. A
// gain therefore has to come from the value, not from scaling the index.
inline constexpr StepList apiGainSteps ({ { "-12", -12.0f }, { "-9", -9.0f }, { "-6", -6.0f }, { "-4", -4.0f },
    { "-2", -2.0f }, { "0", 0.0f }, { "+2", 2.0f }, { "+4", 4.0f }, { "+6", 6.0f }, { "+9", 9.0f }, { "+12", 12.0f } });
// Labels are in kHz where they end in k, values in Hz throughout: "0.36k" is 360.
inline constexpr StepList neqMidFreqs ({ { "OFF", 0.0f }, { "0.36k", 360.0f }, { "0.7k", 700.0f }, { "1.6k", 1600.0f },
    { "3.2k", 3200.0f }, { "4.8k", 4800.0f }, { "7.2k", 7200.0f } });
inline constexpr StepList neqLowFreqs (
    { { "OFF", 0.0f }, { "35", 35.0f }, { "60", 60.0f }, { "110", 110.0f }, { "220", 220.0f } });
inline constexpr StepList neqHpfFreqs (
    { { "OFF", 0.0f }, { "50", 50.0f }, { "80", 80.0f }, { "160", 160.0f }, { "300", 300.0f } });
// The four lists of this group have no "OFF" row, so index 0 is a real frequency, here 50 Hz.
inline constexpr StepList arLowFreqs ({ { "50", 50.0f }, { "80", 80.0f }, { "100", 100.0f }, { "150", 150.0f } });
inline constexpr StepList arLmfFreqs ({ { "250", 250.0f }, { "500", 500.0f }, { "1k", 1000.0f }, { "2k", 2000.0f } });
inline constexpr StepList arHmfFreqs ({ { "3k", 3000.0f }, { "5k", 5000.0f }, { "7k", 7000.0f }, { "9k", 9000.0f } });
inline constexpr StepList arHighFreqs (
    { { "8k", 8000.0f }, { "10k", 10000.0f }, { "12k", 12000.0f }, { "15k", 15000.0f } });
inline constexpr StepList n81HfFreqs ({ { "OFF", 0.0f }, { "3.3k", 3300.0f }, { "4.7k", 4700.0f }, { "5.6k", 5600.0f },
    { "6.8k", 6800.0f }, { "8.2k", 8200.0f }, { "10k", 10000.0f } });
inline constexpr StepList n81HmfFreqs ({ { "OFF", 0.0f }, { "1.5k", 1500.0f }, { "1.8k", 1800.0f }, { "2.2k", 2200.0f },
    { "2.7k", 2700.0f }, { "3.3k", 3300.0f }, { "3.9k", 3900.0f }, { "4.7k", 4700.0f }, { "5.6k", 5600.0f },
    { "6.8k", 6800.0f }, { "8.2k", 8200.0f } });
// The labels stay in plain Hz up to "1000" and "1200", unlike the "1.5k" style of the list above.
inline constexpr StepList n81LmfFreqs (
    { { "OFF", 0.0f }, { "220", 220.0f }, { "270", 270.0f }, { "330", 330.0f }, { "390", 390.0f }, { "470", 470.0f },
        { "560", 560.0f }, { "680", 680.0f }, { "820", 820.0f }, { "1000", 1000.0f }, { "1200", 1200.0f } });
inline constexpr StepList n81LfFreqs ({ { "OFF", 0.0f }, { "33", 33.0f }, { "56", 56.0f }, { "100", 100.0f },
    { "160", 160.0f }, { "220", 220.0f }, { "270", 270.0f }, { "330", 330.0f } });
inline constexpr StepList n81HpfFreqs (
    { { "OFF", 0.0f }, { "27", 27.0f }, { "47", 47.0f }, { "82", 82.0f }, { "150", 150.0f }, { "270", 270.0f } });
// Used directly as a low-pass cutoff, 0 Hz would shut out the signal, so "OFF" has to be
// recognised before a filter is calculated.
inline constexpr StepList n81LpfFreqs ({ { "OFF", 0.0f }, { "3.9k", 3900.0f }, { "4.7k", 4700.0f }, { "5.6k", 5600.0f },
    { "6.8k", 6800.0f }, { "8.2k", 8200.0f }, { "10k", 10000.0f } });

// Filters. A value of 0 Hz stands for "OFF"; the UREI 565 range is a frequency multiplier.
inline constexpr StepList hlf3cHpfFreqs (
    { { "OFF", 0.0f }, { "50", 50.0f }, { "80", 80.0f }, { "100", 100.0f }, { "150", 150.0f }, { "250", 250.0f },
        { "500", 500.0f }, { "750", 750.0f }, { "1k", 1000.0f }, { "1.5k", 1500.0f }, { "2k", 2000.0f } });
inline constexpr StepList hlf3cLpfFreqs (
    { { "OFF", 0.0f }, { "1.5k", 1500.0f }, { "2k", 2000.0f }, { "3k", 3000.0f }, { "4k", 4000.0f }, { "5k", 5000.0f },
        { "6k", 6000.0f }, { "8k", 8000.0f }, { "10k", 10000.0f }, { "12k", 12000.0f }, { "15k", 15000.0f } });
// "OUT" is a marker, not a factor: a setting of 50 becomes 500 at "x10", but 0 at "OUT".
inline constexpr StepList urei565Ranges ({ { "OUT", 0.0f }, { "x1", 1.0f }, { "x10", 10.0f }, { "x100", 100.0f } });

// Compressors and limiters. A ratio of 1e9 is infinite; a negative release or recovery
// stands for the automatic positions.
inline constexpr StepList sslgRatios ({ { "2", 2.0f }, { "4", 4.0f }, { "10", 10.0f } });
// These are milliseconds and the releases below are seconds, so the label "0.1" means times a
// thousandfold apart in the two lists.
inline constexpr StepList sslgAttacks (
    { { "0.1", 0.1f }, { "0.3", 0.3f }, { "1", 1.0f }, { "3", 3.0f }, { "10", 10.0f }, { "30", 30.0f } }); // ms
// "Auto" at index 4 must be caught by its sign before the value is used as a time.
inline constexpr StepList sslgReleases (
    { { "0.1", 0.1f }, { "0.3", 0.3f }, { "0.6", 0.6f }, { "1.2", 1.2f }, { "Auto", -1.0f } }); // s
// The diode-bridge family's recoveries in ms; -1 is the A1 automatic recovery, -2 the A2.
inline constexpr StepList n2254Ratios ({ { "1.5", 1.5f }, { "2", 2.0f }, { "3", 3.0f }, { "4", 4.0f }, { "6", 6.0f } });
inline constexpr StepList n2254CompRecov (
    { { "100", 100.0f }, { "400", 400.0f }, { "800", 800.0f }, { "1500", 1500.0f }, { "A1", -1.0f }, { "A2", -2.0f } });
inline constexpr StepList n2254LimAttack ({ { "2", 2.0f }, { "4", 4.0f } }); // ms
// Both automatic positions are negative, so a sign test finds them but only the exact value tells
// them apart. They sit at indices 4 and 5 as in the compressor list, but 800 ms is index 3 here
// and 2 there.
inline constexpr StepList n2254LimRecov (
    { { "50", 50.0f }, { "100", 100.0f }, { "200", 200.0f }, { "800", 800.0f }, { "A1", -1.0f }, { "A2", -2.0f } });
// A large finite ratio lets ordinary slope arithmetic reach the limit: 1 - 1/ratio is 0 at 1:1,
// 0.5 at 2:1, and rounds to exactly 1 in float at 1e9.
inline constexpr StepList dbx160Ratios ({ { "1:1", 1.0f }, { "1.5:1", 1.5f }, { "2:1", 2.0f }, { "3:1", 3.0f },
    { "4:1", 4.0f }, { "6:1", 6.0f }, { "10:1", 10.0f }, { "20:1", 20.0f }, { "inf:1", 1.0e9f } });
// Negative values here are real ratios, not automatic markers: past infinity the output falls as
// the input rises. The ratio jumps from 1e9 to -5, but 1/ratio keeps falling down the list, from
// 0.1 at 10:1 through about 0 to -0.2, -0.5 and -1. Code that compares ratios by size would
// misplace the last three rows.
inline constexpr StepList dbx160xRatios ({ { "1:1", 1.0f }, { "2:1", 2.0f }, { "3:1", 3.0f }, { "4:1", 4.0f },
    { "6:1", 6.0f }, { "10:1", 10.0f }, { "inf:1", 1.0e9f }, { "-5:1", -5.0f }, { "-2:1", -2.0f }, { "-1:1", -1.0f } });
inline constexpr const char* dbx160Meter[] = { "Input", "Output", "Gain Change" };
inline constexpr StepList pyeRatios (
    { { "1:1", 1.0f }, { "2:1", 2.0f }, { "3:1", 3.0f }, { "5:1", 5.0f }, { "LIM", 1.0e9f } });
// Each position doubles the one before: 100 times 2 to the index, so index 5 gives 3200.
inline constexpr StepList pyeDecays ({ { "100", 100.0f }, { "200", 200.0f }, { "400", 400.0f }, { "800", 800.0f },
    { "1600", 1600.0f }, { "3200", 3200.0f } }); // ms
// Labels count from 1 and indices from 0, so position "1" is index 0.
inline constexpr const char* tcPositions[] = { "1", "2", "3", "4", "5", "6" };
inline constexpr const char* la2aModes[] = { "Compress", "Limit" };
inline constexpr StepList u1176Ratios ({ { "4", 4.0f }, { "8", 8.0f }, { "12", 12.0f }, { "20", 20.0f } });

// Tape
inline constexpr const char* tapeSpeeds[] = { "15", "30" };

} // namespace kol
