#pragma once

// Choice labels shared by the registry rows, the rack editor and the panels. Each list has
// exactly as many labels as its rows' choices.

namespace kol
{

inline constexpr const char* stereoModes[] = { "Stereo", "Dual Mono", "Mid/Side" };
inline constexpr const char* qualityModes[] = { "Eco", "Studio", "Mastering" };
inline constexpr const char* preampModels[] = { "Neve 1073", "API 312", "Empty", "SSL 9000 J" };
inline constexpr const char* eqModels[] = { "Pultec EQP-1A", "API 550A", "Neve 1073", "Trident A-Range", "SSL 9000 J",
    "Neve 1081", "Empty", "Studer Input EQ" };
inline constexpr const char* compModels[] = { "SSL 4000 G Bus", "Neve 2254", "Empty", "Neve 33609", "Fairchild 670",
    "Teletronix LA-2A", "UREI 1176LN", "SSL 9000 J" };
inline constexpr const char* tapeModels[] = { "Studer A80", "Empty", "Ampex ATR-102" };
inline constexpr const char* exciterModels[] = { "Aphex 204-inspired", "Empty" };
inline constexpr const char* limiterModels[]
    = { "Empty", "Neve 2264A", "Altec 436C", "dbx 160", "dbx 160X", "Pye 4060" };
inline constexpr const char* filterModels[]
    = { "Empty", "SSL 9000 J", "Neve 1073", "Neve 1081", "Pultec HLF-3C", "UREI 565" };
inline constexpr const char* hpfSlopes[] = { "6", "12", "18", "24", "36", "48" };
inline constexpr const char* lufsTargets[] = { "-23", "-16", "-14", "-9" };

// Equalisers
inline constexpr const char* pulLowFreqs[] = { "20", "30", "60", "100" };
inline constexpr const char* pulHiFreqs[] = { "3k", "4k", "5k", "8k", "10k", "12k", "16k" };
inline constexpr const char* pulAttenFreqs[] = { "5k", "10k", "20k" };
inline constexpr const char* s017PresFreqs[] = { "600", "1k", "1.5k", "1.9k", "2.5k", "2.8k" };
inline constexpr const char* apiLowFreqs[] = { "30", "40", "50", "100", "200", "300", "400" };
inline constexpr const char* apiMidFreqs[] = { "200", "400", "600", "800", "1.5k", "3k", "5k" };
inline constexpr const char* apiHighFreqs[] = { "2.5k", "5k", "7k", "10k", "12.5k", "15k", "20k" };
inline constexpr const char* apiGainSteps[] = { "-12", "-9", "-6", "-4", "-2", "0", "+2", "+4", "+6", "+9", "+12" };
inline constexpr const char* neqMidFreqs[] = { "OFF", "0.36k", "0.7k", "1.6k", "3.2k", "4.8k", "7.2k" };
inline constexpr const char* neqLowFreqs[] = { "OFF", "35", "60", "110", "220" };
inline constexpr const char* neqHpfFreqs[] = { "OFF", "50", "80", "160", "300" };
inline constexpr const char* arLowFreqs[] = { "50", "80", "100", "150" };
inline constexpr const char* arLmfFreqs[] = { "250", "500", "1k", "2k" };
inline constexpr const char* arHmfFreqs[] = { "3k", "5k", "7k", "9k" };
inline constexpr const char* arHighFreqs[] = { "8k", "10k", "12k", "15k" };
inline constexpr const char* n81HfFreqs[] = { "OFF", "3.3k", "4.7k", "5.6k", "6.8k", "8.2k", "10k" };
inline constexpr const char* n81HmfFreqs[]
    = { "OFF", "1.5k", "1.8k", "2.2k", "2.7k", "3.3k", "3.9k", "4.7k", "5.6k", "6.8k", "8.2k" };
inline constexpr const char* n81LmfFreqs[]
    = { "OFF", "220", "270", "330", "390", "470", "560", "680", "820", "1000", "1200" };
inline constexpr const char* n81LfFreqs[] = { "OFF", "33", "56", "100", "160", "220", "270", "330" };
inline constexpr const char* n81HpfFreqs[] = { "OFF", "27", "47", "82", "150", "270" };
inline constexpr const char* n81LpfFreqs[] = { "OFF", "3.9k", "4.7k", "5.6k", "6.8k", "8.2k", "10k" };

// Compressors and limiters
inline constexpr const char* sslgRatios[] = { "2", "4", "10" };
inline constexpr const char* sslgAttacks[] = { "0.1", "0.3", "1", "3", "10", "30" };
inline constexpr const char* sslgReleases[] = { "0.1", "0.3", "0.6", "1.2", "Auto" };
inline constexpr const char* n2254Ratios[] = { "1.5", "2", "3", "4", "6" };
inline constexpr const char* n2254CompRecov[] = { "100", "400", "800", "1500", "A1", "A2" };
inline constexpr const char* n2254LimAttack[] = { "2", "4" };
inline constexpr const char* n2254LimRecov[] = { "50", "100", "200", "800", "A1", "A2" };
inline constexpr const char* dbx160Meter[] = { "Input", "Output", "Gain Change" };
inline constexpr const char* tcPositions[] = { "1", "2", "3", "4", "5", "6" };
inline constexpr const char* la2aModes[] = { "Compress", "Limit" };
inline constexpr const char* u1176Ratios[] = { "4", "8", "12", "20" };

// Tape
inline constexpr const char* tapeSpeeds[] = { "15", "30" };

} // namespace kol
