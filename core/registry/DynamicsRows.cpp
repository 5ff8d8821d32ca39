// Rows of the compressor and limiter families, in registry order within each family.

#include "core/ChoiceLists.h"
#include "core/registry/RowBuilders.h"

namespace kol::registry
{

namespace
{

// The ratio starts at 2 but is skewed around 4, while the release uses 0.6 s for both. Link starts
// on. The sidechain high-pass runs down to 0 Hz, which is also its default.
constexpr ParamDescriptor ssl9kjDyn[] = {
    num ("comp.ssl9kj.threshold", "9KJ Comp Threshold", -20.0f, 10.0f, 0.0f, 0.1f, "dB"),
    num ("comp.ssl9kj.ratio", "9KJ Comp Ratio", 1.0f, 20.0f, 2.0f, 0.1f, ":1", 4.0f),
    num ("comp.ssl9kj.release", "9KJ Comp Release", 0.1f, 4.0f, 0.6f, 0.01f, "s", 0.6f),
    num ("comp.ssl9kj.mix", "9KJ Comp Mix", 0.0f, 100.0f, 100.0f, 1.0f, "%"),
    num ("comp.ssl9kj.hpf", "9KJ Comp SC HPF", 0.0f, 300.0f, 0.0f, 1.0f, "Hz"),
    toggle ("comp.ssl9kj.fast", "9KJ Comp Fast Attack"),
    toggle ("comp.ssl9kj.peak", "9KJ Comp Peak"),
    toggle ("comp.ssl9kj.link", "9KJ Comp Link", true),
    toggle ("comp.ssl9kj.bypass", "9KJ Comp Bypass"),
};

// Ratio, attack and release are positions in their label lists. Attack and release start at 4, the
// fifth label, so those lists must keep at least five entries: choice() does not check the default
// against the list length. Threshold runs evenly either side of its 0 dB default.
constexpr ParamDescriptor sslg[] = {
    num ("comp.sslg.threshold", "SSLG Threshold", -15.0f, 15.0f, 0.0f, 0.1f, "dB"),
    choice ("comp.sslg.ratio", "SSLG Ratio", sslgRatios.labels, 0, ":1"),
    choice ("comp.sslg.attack", "SSLG Attack", sslgAttacks.labels, 4, "ms"),
    choice ("comp.sslg.release", "SSLG Release", sslgReleases.labels, 4, "s"),
    num ("comp.sslg.makeup", "SSLG Makeup", 0.0f, 15.0f, 0.0f, 0.1f, "dB"),
    num ("comp.sslg.mix", "SSLG Mix", 0.0f, 100.0f, 100.0f, 1.0f, "%"),
    num ("comp.sslg.sidechainHpf", "SSLG SC HPF", 0.0f, 300.0f, 0.0f, 1.0f, "Hz"),
    num ("comp.sslg.stereoLink", "SSLG Stereo Link", 0.0f, 100.0f, 100.0f, 1.0f, "%"),
    num ("comp.sslg.fadeRate", "SSLG Fade Rate", 5.0f, 50.0f, 30.0f, 1.0f, "s"),
    toggle ("comp.sslg.autoFade", "SSLG Auto Fade"),
    toggle ("comp.sslg.bypass", "Comp Bypass"),
};

// The compressor and limiter sections each have their own in switch, apart from the bypass of the
// whole unit. By default the compressor is in and the limiter out, with the limiter threshold at
// the top of its range, 15 dB. The n2254 label lists are shared with neve2264 and neve33609, so
// changing one affects several families.
constexpr ParamDescriptor neve2254[] = {
    num ("comp.neve2254.compThresholdDb", "2254 Comp Threshold", -20.0f, 10.0f, 0.0f, 0.1f, "dB"),
    choice ("comp.neve2254.compRatio", "2254 Comp Ratio", n2254Ratios.labels, 1, ":1"),
    choice ("comp.neve2254.compRecoveryMs", "2254 Comp Recovery", n2254CompRecov.labels, 2, "ms"),
    num ("comp.neve2254.compMakeupDb", "2254 Comp Makeup", 0.0f, 20.0f, 0.0f, 0.1f, "dB"),
    toggle ("comp.neve2254.compIn", "2254 Comp In", true),
    num ("comp.neve2254.limThresholdDb", "2254 Limiter Threshold", 4.0f, 15.0f, 15.0f, 0.1f, "dB"),
    choice ("comp.neve2254.limAttackMs", "2254 Limiter Attack", n2254LimAttack.labels, 0, "ms"),
    choice ("comp.neve2254.limRecoveryMs", "2254 Limiter Recovery", n2254LimRecov.labels, 1, "ms"),
    toggle ("comp.neve2254.limIn", "2254 Limiter In"),
    toggle ("comp.neve2254.bypass", "2254 Bypass"),
};

// The threshold starts at its upper end, 16 dB. Release covers 0.3 to 1.3 s in steps of 0.01,
// which gives 100 steps.
constexpr ParamDescriptor altec436c[] = {
    num ("limiter.altec436c.threshold", "436C Threshold", 0.0f, 16.0f, 16.0f, 0.1f, "dB"),
    num ("limiter.altec436c.release", "436C Release", 0.3f, 1.3f, 0.8f, 0.01f, "s"),
    num ("limiter.altec436c.volume", "436C Volume", 0.0f, 10.0f, 5.0f, 0.1f, ""),
    toggle ("limiter.altec436c.bypass", "436C Bypass"),
};

// The meter choice passes no unit, so its unit stays null. Its default of 2 and that of the ratio
// each select the third label.
constexpr ParamDescriptor dbx160[] = {
    num ("limiter.dbx160.threshold", "160 Threshold", -40.0f, 10.0f, 0.0f, 0.5f, "dB"),
    choice ("limiter.dbx160.ratio", "160 Compression", dbx160Ratios.labels, 2, ":1"),
    num ("limiter.dbx160.outputGain", "160 Output Gain", -20.0f, 20.0f, 0.0f, 0.5f, "dB"),
    choice ("limiter.dbx160.meter", "160 Meter", dbx160Meter, 2),
    toggle ("limiter.dbx160.bypass", "160 Bypass"),
};

// Differs from dbx160 in more than its extra switches: the threshold reaches 20 dB instead of 10,
// and the ratio indexes a separate list, so a ratio position from one family does not carry over
// to the other.
constexpr ParamDescriptor dbx160x[] = {
    num ("limiter.dbx160x.threshold", "160X Threshold", -40.0f, 20.0f, 0.0f, 0.5f, "dB"),
    choice ("limiter.dbx160x.ratio", "160X Compression", dbx160xRatios.labels, 1, ":1"),
    num ("limiter.dbx160x.outputGain", "160X Output Gain", -20.0f, 20.0f, 0.0f, 0.5f, "dB"),
    toggle ("limiter.dbx160x.overEasy", "160X Over Easy", true),
    toggle ("limiter.dbx160x.display", "160X Display"),
    toggle ("limiter.dbx160x.slave", "160X Slave"),
    toggle ("limiter.dbx160x.bypass", "160X Bypass"),
};

// The gate threshold starts at the bottom of its range, -50 dB, and the gate itself starts off.
// Ratio and decay are list positions, 1 and 2, meaning the second and third labels.
constexpr ParamDescriptor pye4060[] = {
    num ("limiter.pye4060.threshold", "4060 Threshold", -24.0f, 16.0f, 8.0f, 0.5f, "dBm"),
    choice ("limiter.pye4060.ratio", "4060 Ratio", pyeRatios.labels, 1, ":1"),
    choice ("limiter.pye4060.decay", "4060 Decay", pyeDecays.labels, 2, "ms"),
    num ("limiter.pye4060.gateThreshold", "4060 Noisegate Threshold", -50.0f, -20.0f, -50.0f, 0.5f, "dB"),
    toggle ("limiter.pye4060.gateOn", "4060 Noisegate On"),
    toggle ("limiter.pye4060.bypass", "4060 Bypass"),
};

// The first five rows match those of neve2254 in range, default and label list. The limiter
// section has no attack row, and a link switch, on by default, is added. The ids start with
// limiter, not comp, although the unit holds both sections.
constexpr ParamDescriptor neve2264[] = {
    num ("limiter.neve2264.compThresholdDb", "2264 Comp Threshold", -20.0f, 10.0f, 0.0f, 0.1f, "dB"),
    choice ("limiter.neve2264.compRatio", "2264 Comp Ratio", n2254Ratios.labels, 1, ":1"),
    choice ("limiter.neve2264.compRecoveryMs", "2264 Comp Recovery", n2254CompRecov.labels, 2, "ms"),
    num ("limiter.neve2264.compMakeupDb", "2264 Comp Gain", 0.0f, 20.0f, 0.0f, 0.1f, "dB"),
    toggle ("limiter.neve2264.compIn", "2264 Comp In", true),
    num ("limiter.neve2264.limThresholdDb", "2264 Limiter Threshold", 4.0f, 15.0f, 15.0f, 0.1f, "dB"),
    choice ("limiter.neve2264.limRecoveryMs", "2264 Limiter Recovery", n2254LimRecov.labels, 1, "ms"),
    toggle ("limiter.neve2264.limIn", "2264 Limiter In"),
    toggle ("limiter.neve2264.link", "2264 Link", true),
    toggle ("limiter.neve2264.bypass", "2264 Bypass"),
};

// Uses the neve2254 label lists with coarser steps: the compressor threshold moves by 2 dB, so -20
// to 10 gives 15 steps, and the makeup 10 steps. The limiter defaults also differ, with attack at
// position 1 and recovery at 3, so n2254LimRecov needs at least four labels.
constexpr ParamDescriptor neve33609[] = {
    num ("comp.neve33609.compThresholdDb", "33609 Comp Threshold", -20.0f, 10.0f, 0.0f, 2.0f, "dB"),
    choice ("comp.neve33609.compRatio", "33609 Comp Ratio", n2254Ratios.labels, 1, ":1"),
    choice ("comp.neve33609.compRecoveryMs", "33609 Comp Recovery", n2254CompRecov.labels, 2, "ms"),
    num ("comp.neve33609.compMakeupDb", "33609 Comp Makeup", 0.0f, 20.0f, 0.0f, 2.0f, "dB"),
    toggle ("comp.neve33609.compIn", "33609 Comp In", true),
    num ("comp.neve33609.limLevelDb", "33609 Limiter Level", 4.0f, 15.0f, 15.0f, 0.5f, "dB"),
    choice ("comp.neve33609.limAttackMs", "33609 Limiter Attack", n2254LimAttack.labels, 1, "ms"),
    choice ("comp.neve33609.limRecoveryMs", "33609 Limiter Recovery", n2254LimRecov.labels, 3, "ms"),
    toggle ("comp.neve33609.limIn", "33609 Limiter In"),
    toggle ("comp.neve33609.bypass", "33609 Bypass"),
};

// The two thresholds have different ranges, -40 to 10 dB and -15 to 15 dB, though both start at 0.
// The time constant is a position in tcPositions without a unit; its default 2 is the third entry.
constexpr ParamDescriptor fairchild670[] = {
    num ("comp.fairchild670.inputGainDb", "670 Input Gain", -20.0f, 10.0f, 0.0f, 0.5f, "dB"),
    num ("comp.fairchild670.acThresholdDb", "670 AC Threshold", -40.0f, 10.0f, 0.0f, 0.5f, "dB"),
    num ("comp.fairchild670.dcThresholdDb", "670 DC Threshold", -15.0f, 15.0f, 0.0f, 0.5f, "dB"),
    choice ("comp.fairchild670.timeConstant", "670 Time Constant", tcPositions, 2),
    num ("comp.fairchild670.outputDb", "670 Output", -20.0f, 10.0f, 0.0f, 0.5f, "dB"),
    toggle ("comp.fairchild670.bypass", "670 Bypass"),
};

// Peak reduction starts at 0 %, the bottom of its range. Gain is not centred on its default: it
// reaches 20 dB down and 40 dB up.
constexpr ParamDescriptor la2a[] = {
    num ("comp.la2a.peakReduction", "LA-2A Peak Reduction", 0.0f, 100.0f, 0.0f, 1.0f, "%"),
    num ("comp.la2a.gainDb", "LA-2A Gain", -20.0f, 40.0f, 0.0f, 0.5f, "dB"),
    choice ("comp.la2a.mode", "LA-2A Mode", la2aModes, 0),
    toggle ("comp.la2a.bypass", "LA-2A Bypass"),
};

// Attack is held in microseconds and release in milliseconds, as the id suffixes say, so the
// numbers cannot be compared directly: the default attack of 200 is 0.2 ms against a release of
// 400 ms. All-buttons is a switch of its own and leaves the stored ratio position untouched.
constexpr ParamDescriptor urei1176[] = {
    num ("comp.urei1176.inputDb", "1176 Input", -20.0f, 20.0f, 0.0f, 0.5f, "dB"),
    num ("comp.urei1176.outputDb", "1176 Output", -20.0f, 10.0f, 0.0f, 0.5f, "dB"),
    choice ("comp.urei1176.ratio", "1176 Ratio", u1176Ratios.labels, 1, ":1"),
    num ("comp.urei1176.attackUs", "1176 Attack", 20.0f, 800.0f, 200.0f, 10.0f, "us"),
    num ("comp.urei1176.releaseMs", "1176 Release", 50.0f, 1100.0f, 400.0f, 10.0f, "ms"),
    toggle ("comp.urei1176.allButtons", "1176 All Buttons"),
    toggle ("comp.urei1176.bypass", "1176 Bypass"),
};
} // namespace

// The arrays are local to this file, so functions like this one are how the registry reaches the
// rows.
Family ssl9kjDynRows()
{
    return family (ssl9kjDyn);
}
Family sslgRows()
{
    return family (sslg);
}
Family neve2254Rows()
{
    return family (neve2254);
}
Family altec436cRows()
{
    return family (altec436c);
}
Family dbx160Rows()
{
    return family (dbx160);
}
Family dbx160xRows()
{
    return family (dbx160x);
}
Family pye4060Rows()
{
    return family (pye4060);
}
// Returns ten rows, the same number as neve2254, but the two lists differ from the limiter rows
// on, so a row index is not interchangeable between them.
Family neve2264Rows()
{
    return family (neve2264);
}
Family neve33609Rows()
{
    return family (neve33609);
}
Family fairchild670Rows()
{
    return family (fairchild670);
}
Family la2aRows()
{
    return family (la2a);
}
// The order of the rows is passed on exactly as written in the array.
Family urei1176Rows()
{
    return family (urei1176);
}

} // namespace kol::registry
