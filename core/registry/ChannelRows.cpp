// Rows of the filter, preamplifier, tape and exciter families, in registry order within
// each family. The generated UREI 565 notch/peak rows are appended by the registry itself.

#include "core/ChoiceLists.h"
#include "core/registry/RowBuilders.h"

namespace kol::registry
{

namespace
{

// Only the bypass lives here. The cutoff frequencies and the switch that brings them in are the
// hpfHz, lpfHz and filtersIn rows of the ssl9kj equaliser family.
constexpr ParamDescriptor ssl9kjFilter[] = {
    toggle ("filter.ssl9kj.bypass", "9KJ Filter Bypass"),
};

// Gain spans 15 to 75 dB in half-dB steps, 120 in all, and starts at the midpoint, 45. The
// switches start off.
constexpr ParamDescriptor ssl9kjPreamp[] = {
    num ("preamp.ssl9kj.gain", "9KJ Mic Gain", 15.0f, 75.0f, 45.0f, 0.5f, "dB"),
    toggle ("preamp.ssl9kj.pad", "9KJ Pad"),
    toggle ("preamp.ssl9kj.polarity", "9KJ Polarity"),
    toggle ("preamp.ssl9kj.hiz", "9KJ High Z"),
    toggle ("preamp.ssl9kj.phantom", "9KJ 48V"),
    toggle ("preamp.ssl9kj.bypass", "9KJ Preamp Bypass"),
};

// The matching high-pass frequency is the hpfHz row of the neve1073 equaliser family.
constexpr ParamDescriptor neve1073Filter[] = {
    toggle ("filter.neve1073.bypass", "1073 Filter Bypass"),
};

// Here too the cutoffs are rows of the equaliser family, hpfHz and lpfKhz under eq.neve1081.
constexpr ParamDescriptor neve1081Filter[] = {
    toggle ("filter.neve1081.bypass", "1081 Filter Bypass"),
};

// Both cutoffs hold a position in their label list, not a frequency. The default 0 picks the first
// label, so reordering a list changes what a given value means.
constexpr ParamDescriptor hlf3c[] = {
    choice ("filter.hlf3c.hpf", "HLF-3C HPF", hlf3cHpfFreqs.labels, 0, "Hz"),
    choice ("filter.hlf3c.lpf", "HLF-3C LPF", hlf3cLpfFreqs.labels, 0, "Hz"),
    toggle ("filter.hlf3c.bypass", "HLF-3C Filter Bypass"),
};

// The last number of a frequency row is its skew centre, which is separate from the default: the
// high-pass starts at 40 Hz but is centred on 60, the low-pass starts at 16000 and is centred on
// 8000.
constexpr ParamDescriptor urei565[] = {
    num ("filter.urei565.hpfHz", "565 HPF", 20.0f, 220.0f, 40.0f, 1.0f, "Hz", 60.0f),
    num ("filter.urei565.lpfHz", "565 LPF", 3000.0f, 22000.0f, 16000.0f, 1.0f, "Hz", 8000.0f),
    toggle ("filter.urei565.hpfOn", "565 HPF In"),
    toggle ("filter.urei565.lpfOn", "565 LPF In"),
    toggle ("filter.urei565.bypass", "565 Filter Bypass"),
};

// Auto gain is the one switch here that starts on.
constexpr ParamDescriptor neve1073Preamp[] = {
    num ("preamp.neve1073.drive", "1073 Drive", 0.0f, 100.0f, 0.0f, 0.5f, "%"),
    num ("preamp.neve1073.output", "1073 Output", -20.0f, 10.0f, 0.0f, 0.1f, "dB"),
    toggle ("preamp.neve1073.bypass", "Preamp Bypass"),
    toggle ("preamp.neve1073.autoGain", "1073 Auto Gain", true),
};

constexpr ParamDescriptor api312[] = {
    num ("preamp.api312.gain", "312 Gain", 0.0f, 60.0f, 20.0f, 0.5f, "dB"),
    toggle ("preamp.api312.pad", "312 Pad"),
    toggle ("preamp.api312.polarity", "312 Polarity"),
    num ("preamp.api312.output", "312 Output", -20.0f, 10.0f, 0.0f, 0.1f, "dB"),
    toggle ("preamp.api312.ratio31", "312 3:1 Tap"),
    toggle ("preamp.api312.bypass", "312 Bypass"),
};

// Wow/flutter and head bump go to 200 % and start at 100, so they can be doubled as well as
// removed. Mix stops at 100, its default.
constexpr ParamDescriptor a80[] = {
    num ("tape.a80.inputDrive", "Tape Drive", -12.0f, 12.0f, 0.0f, 0.1f, "dB"),
    num ("tape.a80.output", "Tape Output", -12.0f, 12.0f, 0.0f, 0.1f, "dB"),
    choice ("tape.a80.speed", "Tape Speed", tapeSpeeds, 0, "IPS"),
    num ("tape.a80.mix", "Tape Mix", 0.0f, 100.0f, 100.0f, 1.0f, "%"),
    num ("tape.a80.wowFlutter", "Tape Wow/Flutter", 0.0f, 200.0f, 100.0f, 1.0f, "%"),
    num ("tape.a80.headBump", "Tape Head Bump", 0.0f, 200.0f, 100.0f, 1.0f, "%"),
    toggle ("tape.a80.bypass", "Tape Bypass"),
};

// Same rows, order and ranges as a80, but drive and output move in 0.5 dB steps: 48 steps over the
// 24 dB span instead of 240. Both machines share tapeSpeeds, so an edit to that list changes both.
constexpr ParamDescriptor atr102[] = {
    num ("tape.atr102.inputDrive", "ATR Drive", -12.0f, 12.0f, 0.0f, 0.5f, "dB"),
    num ("tape.atr102.output", "ATR Output", -12.0f, 12.0f, 0.0f, 0.5f, "dB"),
    choice ("tape.atr102.speed", "ATR Speed", tapeSpeeds, 0, "IPS"),
    num ("tape.atr102.mix", "ATR Mix", 0.0f, 100.0f, 100.0f, 1.0f, "%"),
    num ("tape.atr102.wowFlutter", "ATR Wow/Flutter", 0.0f, 200.0f, 100.0f, 1.0f, "%"),
    num ("tape.atr102.headBump", "ATR Head Bump", 0.0f, 200.0f, 100.0f, 1.0f, "%"),
    toggle ("tape.atr102.bypass", "ATR Bypass"),
};

// The bypass starts on, unlike the other families here. Both tune rows use their default as skew
// centre, 3500 and 100 Hz.
constexpr ParamDescriptor aphex204[] = {
    num ("exciter.aphex204.tuneHz", "Exciter Tune", 800.0f, 6000.0f, 3500.0f, 1.0f, "Hz", 3500.0f),
    num ("exciter.aphex204.harmonics", "Exciter Harmonics", 0.0f, 100.0f, 15.0f, 0.1f, "%"),
    num ("exciter.aphex204.mix", "Exciter Mix", 0.0f, 100.0f, 5.0f, 0.1f, "%"),
    num ("exciter.aphex204.bbTuneHz", "BB Tune", 50.0f, 190.0f, 100.0f, 1.0f, "Hz", 100.0f),
    num ("exciter.aphex204.bbDrive", "BB Drive", 0.0f, 100.0f, 0.0f, 0.1f, "%"),
    num ("exciter.aphex204.bbMix", "BB Mix", 0.0f, 100.0f, 0.0f, 0.1f, "%"),
    toggle ("exciter.aphex204.bypass", "Exciter Bypass", true),
};
} // namespace

// The array has static storage duration, so the pointer in the returned Family stays valid for the
// whole run.
Family ssl9kjFilterRows()
{
    return family (ssl9kjFilter);
}
Family ssl9kjPreampRows()
{
    return family (ssl9kjPreamp);
}
Family neve1073FilterRows()
{
    return family (neve1073Filter);
}
Family neve1081FilterRows()
{
    return family (neve1081Filter);
}
Family hlf3cRows()
{
    return family (hlf3c);
}
// Returns a count of 5, taken from the array's type, so adding a literal row needs no change here.
Family urei565Rows()
{
    return family (urei565);
}
Family neve1073PreampRows()
{
    return family (neve1073Preamp);
}
Family api312Rows()
{
    return family (api312);
}
Family a80Rows()
{
    return family (a80);
}
Family atr102Rows()
{
    return family (atr102);
}
Family aphex204Rows()
{
    return family (aphex204);
}

} // namespace kol::registry
