// Rows of the families that belong to no module: trim, routing and quality, the clean
// filter, the modern limiter settings, power supply, meters and the global switches.

#include "core/ChoiceLists.h"
#include "core/ModelTable.h"
#include "core/registry/RowBuilders.h"

namespace kol::registry
{

namespace
{
// Trim is symmetrical around 0 dB and stays automatable, because the row is not wrapped in
// hostSetting().
constexpr ParamDescriptor inputTrim[] = {
    num ("input.trim", "Input Trim", -12.0f, 12.0f, 0.0f, 0.1f, "dB"),
};

// Every row goes through hostSetting(), which overrides the automatable flag the builders set. The
// path order is written out field by field because no builder makes a Stepped row: it takes whole
// numbers from -1, the default, to 119, so 121 values. Each model row is a position in a label
// list of the model table and starts at the first model, so the order of those lists decides what
// a value selects.
constexpr ParamDescriptor routing[] = {
    hostSetting (choice ("routing.stereoMode", "Stereo Mode", stereoModes, 0)),
    hostSetting (toggle ("routing.eqCompSwap", "EQ/Comp Order")),
    hostSetting ({ "routing.order", "Signal Path Order", Stepped, -1.0f, 119.0f, -1.0f, 1.0f, nullptr, nullptr, 0, 0.0f,
        true, false }),
    hostSetting (choice ("quality.mode", "Quality", qualityModes, 1)),
    hostSetting (choice ("routing.preampModel", "Preamp Model", preampModelLabels.names, 0)),
    hostSetting (choice ("routing.eqModel", "EQ Model", eqModelLabels.names, 0)),
    hostSetting (choice ("routing.compModel", "Compressor Model", compModelLabels.names, 0)),
    hostSetting (choice ("routing.tapeModel", "Tape Model", tapeModelLabels.names, 0)),
    hostSetting (choice ("routing.exciterModel", "Exciter Model", exciterModelLabels.names, 0)),
    hostSetting (choice ("routing.limiterModel", "Limiter Model", limiterModelLabels.names, 0)),
    hostSetting (choice ("routing.filterModel", "Filter Model", filterModelLabels.names, 0)),
};

// Both slopes index the same list, hpfSlopes, so an edit there changes high-pass and low-pass
// together. Each filter has its own on switch, off by default, beside the common bypass. The
// high-pass starts at 20 Hz but is skewed around 200.
constexpr ParamDescriptor filterClean[] = {
    num ("filter.clean.hpfHz", "HPF", 5.0f, 20000.0f, 20.0f, 0.1f, "Hz", 200.0f),
    choice ("filter.clean.hpfSlope", "HPF Slope", hpfSlopes, 1, "dB/oct"),
    toggle ("filter.clean.hpfOn", "HPF On"),
    num ("filter.clean.lpfHz", "LPF", 10000.0f, 40000.0f, 20000.0f, 1.0f, "Hz", 20000.0f),
    choice ("filter.clean.lpfSlope", "LPF Slope", hpfSlopes, 1, "dB/oct"),
    toggle ("filter.clean.lpfOn", "LPF On"),
    toggle ("filter.clean.bypass", "Filter Bypass"),
};

// Auto release starts on, yet the manual release keeps its own value, 100 ms by default. Lookahead
// cannot reach zero: its minimum is 0.5 ms.
constexpr ParamDescriptor limiterModern[] = {
    num ("limiter.modern.ceiling", "Ceiling", -12.0f, 0.0f, -1.0f, 0.1f, "dBTP"),
    num ("limiter.modern.inputGain", "Limiter Input", -12.0f, 12.0f, 0.0f, 0.1f, "dB"),
    num ("limiter.modern.release", "Limiter Release", 10.0f, 1000.0f, 100.0f, 1.0f, "ms"),
    num ("limiter.modern.lookahead", "Limiter Lookahead", 0.5f, 10.0f, 5.0f, 0.1f, "ms"),
    toggle ("limiter.modern.releaseAuto", "Limiter Auto Release", true),
    num ("limiter.modern.stereoLink", "Limiter Stereo Link", 0.0f, 100.0f, 100.0f, 1.0f, "%"),
    toggle ("limiter.modern.truePeak", "True Peak", true),
    toggle ("limiter.modern.bypass", "Limiter Bypass"),
};

// Voltage is a percentage, not volts: 90 to 110 in half-percent steps gives 40 steps around the
// default of 100.
constexpr ParamDescriptor psu[] = {
    num ("psu.amount", "PSU Amount", 0.0f, 200.0f, 100.0f, 1.0f, "%"),
    num ("psu.voltage", "PSU Voltage", 90.0f, 110.0f, 100.0f, 0.5f, "%"),
    toggle ("psu.noise", "PSU Noise"),
};

// The target is a position in lufsTargets, the third by default, not a loudness value.
constexpr ParamDescriptor meter[] = {
    hostSetting (toggle ("meter.peakHold", "Peak Hold", true)),
    hostSetting (toggle ("meter.autoReset", "Auto Reset", true)),
    hostSetting (choice ("meter.target", "LUFS Target", lufsTargets, 2, "LUFS")),
};

// Here the loudness target is a number, -14 by default, so it cannot be exchanged with the list
// position held by meter.target. Reset is an ordinary on/off row that starts off.
constexpr ParamDescriptor meterBridge[] = {
    hostSetting (toggle ("meter.bridge.vu", "Meter Mode VU")),
    hostSetting (toggle ("meter.bridge.squareLeds", "Square LEDs")),
    hostSetting (toggle ("meter.bridge.srcS", "LUFS Bar Short-Term")),
    hostSetting (toggle ("meter.bridge.hold", "Peak Hold")),
    hostSetting (toggle ("meter.bridge.auto", "Auto Peak", true)),
    hostSetting (toggle ("meter.bridge.reset", "Reset")),
    hostSetting (num ("meter.bridge.targetLufs", "LUFS Target", -30.0f, 0.0f, -14.0f, 0.5f, "LUFS")),
    hostSetting (num ("meter.bridge.targetTp", "True Peak Target", -6.0f, 0.0f, -1.0f, 0.1f, "dBTP")),
};

// Left without hostSetting(), so the host can automate the bypass.
constexpr ParamDescriptor globalBypass[] = {
    toggle ("global.bypass", "Bypass"),
};

// metaParam() sets the meta flag but keeps the row automatable, which hostSetting() would not.
constexpr ParamDescriptor noise[] = {
    metaParam (toggle ("noise.enabled", "Noise")),
};
} // namespace

Family inputTrimRows()
{
    return family (inputTrim);
}
// The wrappers ran at compile time, so the rows returned here already carry their final flags.
Family routingRows()
{
    return family (routing);
}
Family filterCleanRows()
{
    return family (filterClean);
}
Family limiterModernRows()
{
    return family (limiterModern);
}
Family psuRows()
{
    return family (psu);
}
Family meterRows()
{
    return family (meter);
}
Family meterBridgeRows()
{
    return family (meterBridge);
}
Family globalBypassRows()
{
    return family (globalBypass);
}
// Even a single row goes out as a Family, with a count of 1, so callers need no special case.
Family noiseRows()
{
    return family (noise);
}

} // namespace kol::registry
