// Rows of the seven equaliser families, in registry order within each family.

#include "core/ChoiceLists.h"
#include "core/registry/RowBuilders.h"

namespace kol::registry
{

namespace
{
// The boost, attenuation and bandwidth rows are plain 0 to 10 scales without a unit. Low boost and
// low attenuation are separate rows, so both can be up at once, and the high band likewise has its
// own boost, attenuation and frequency for each. Bandwidth starts at 5, mid-scale.
constexpr ParamDescriptor pultec[] = {
    choice ("eq.pultec.lowFrequencyHz", "Pul Low Freq", pulLowFreqs.labels, 2, "Hz"),
    num ("eq.pultec.lowBoost", "Pul Low Boost", 0.0f, 10.0f, 0.0f, 0.1f),
    num ("eq.pultec.lowAttenuation", "Pul Low Atten", 0.0f, 10.0f, 0.0f, 0.1f),
    choice ("eq.pultec.highFrequencyHz", "Pul High Freq", pulHiFreqs, 4, "Hz"),
    num ("eq.pultec.highBoost", "Pul High Boost", 0.0f, 10.0f, 0.0f, 0.1f),
    num ("eq.pultec.bandwidth", "Pul Bandwidth", 0.0f, 10.0f, 5.0f, 0.1f),
    num ("eq.pultec.highAttenuation", "Pul High Atten", 0.0f, 10.0f, 0.0f, 0.1f),
    choice ("eq.pultec.attenuationFrequencyHz", "Pul Atten Freq", pulAttenFreqs.labels, 1, "Hz"),
    toggle ("eq.pultec.bypass", "EQ Bypass"),
};

// The gains move in 2 dB steps, so -8 to 8 gives nine positions with 0 dB as the fifth. The
// presence frequency is a list position starting at the third label.
constexpr ParamDescriptor studer017[] = {
    num ("eq.studer017.bassDb", "017 Bass", -8.0f, 8.0f, 0.0f, 2.0f, "dB"),
    choice ("eq.studer017.presenceFreq", "017 Presence Freq", s017PresFreqs, 2, "Hz"),
    num ("eq.studer017.presenceDb", "017 Presence", -8.0f, 8.0f, 0.0f, 2.0f, "dB"),
    num ("eq.studer017.trebleDb", "017 Treble", -8.0f, 8.0f, 0.0f, 2.0f, "dB"),
    toggle ("eq.studer017.bypass", "017 Bypass"),
};

// The gains are choices, not numbers: the value is a position in apiGainSteps, never a decibel
// figure, in spite of the Db in the id. All three start at 5, the sixth label. Since the bands
// share that list, inserting a step before the sixth entry would shift the default of each band.
constexpr ParamDescriptor api550a[] = {
    choice ("eq.api550a.lowFrequencyHz", "API Low Freq", apiLowFreqs.labels, 3, "Hz"),
    choice ("eq.api550a.lowGainDb", "API Low Gain", apiGainSteps.labels, 5, "dB"),
    choice ("eq.api550a.midFrequencyHz", "API Mid Freq", apiMidFreqs.labels, 3, "Hz"),
    choice ("eq.api550a.midGainDb", "API Mid Gain", apiGainSteps.labels, 5, "dB"),
    choice ("eq.api550a.highFrequencyHz", "API High Freq", apiHighFreqs.labels, 3, "Hz"),
    choice ("eq.api550a.highGainDb", "API High Gain", apiGainSteps.labels, 5, "dB"),
    toggle ("eq.api550a.lowShelf", "API LF Shelf"),
    toggle ("eq.api550a.highShelf", "API HF Shelf"),
    toggle ("eq.api550a.bandpass", "API Bandpass Filter"),
    toggle ("eq.api550a.bypass", "API EQ Bypass"),
};

// The mid band reaches 18 dB either way, the high and low bands 16. There is no row for a high
// frequency, while mid, low and high-pass have label lists. The high-pass starts at its first
// label.
constexpr ParamDescriptor neve1073Eq[] = {
    num ("eq.neve1073.highGainDb", "1073 High Gain", -16.0f, 16.0f, 0.0f, 0.1f, "dB"),
    num ("eq.neve1073.midGainDb", "1073 Mid Gain", -18.0f, 18.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.neve1073.midFrequencyHz", "1073 Mid Freq", neqMidFreqs.labels, 3, "Hz"),
    num ("eq.neve1073.lowGainDb", "1073 Low Gain", -16.0f, 16.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.neve1073.lowFrequencyHz", "1073 Low Freq", neqLowFreqs.labels, 2, "Hz"),
    choice ("eq.neve1073.hpfHz", "1073 HPF", neqHpfFreqs.labels, 0, "Hz"),
    toggle ("eq.neve1073.bypass", "1073 EQ Bypass"),
};

// Four bands, each a gain row followed by a frequency position that starts at the first label. The
// six filter switches are independent rows: nothing in this table makes them exclusive, so code
// reading them must expect several on at once.
constexpr ParamDescriptor arange[] = {
    num ("eq.arange.lowGainDb", "A-Range LF Gain", -15.0f, 15.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.arange.lowFrequencyHz", "A-Range LF Freq", arLowFreqs.labels, 0, "Hz"),
    num ("eq.arange.lmfGainDb", "A-Range LMF Gain", -15.0f, 15.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.arange.lmfFrequencyHz", "A-Range LMF Freq", arLmfFreqs.labels, 0, "Hz"),
    num ("eq.arange.hmfGainDb", "A-Range HMF Gain", -15.0f, 15.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.arange.hmfFrequencyHz", "A-Range HMF Freq", arHmfFreqs.labels, 0, "Hz"),
    num ("eq.arange.highGainDb", "A-Range HF Gain", -15.0f, 15.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.arange.highFrequencyHz", "A-Range HF Freq", arHighFreqs.labels, 0, "Hz"),
    toggle ("eq.arange.lp15k", "A-Range LPF 15k"),
    toggle ("eq.arange.lp12k", "A-Range LPF 12k"),
    toggle ("eq.arange.lp9k", "A-Range LPF 9k"),
    toggle ("eq.arange.hp100hz", "A-Range HPF 100"),
    toggle ("eq.arange.hp50hz", "A-Range HPF 50"),
    toggle ("eq.arange.hp25hz", "A-Range HPF 25"),
    toggle ("eq.arange.bypass", "A-Range EQ Bypass"),
};

// Frequencies here are continuous and pass no skew centre, which leaves it at 0. The band ranges
// overlap: LF goes up to 450 Hz while LMF goes down to 60. The high-pass and low-pass keep their
// frequencies, 80 and 18000 Hz by default, whether or not filtersIn is on, and that switch starts
// off.
constexpr ParamDescriptor ssl9kjEq[] = {
    num ("eq.ssl9kj.hfGainDb", "9KJ HF Gain", -20.0f, 20.0f, 0.0f, 0.1f, "dB"),
    num ("eq.ssl9kj.hfFrequencyHz", "9KJ HF Freq", 1500.0f, 16000.0f, 8000.0f, 1.0f, "Hz"),
    toggle ("eq.ssl9kj.hfBell", "9KJ HF Bell"),
    num ("eq.ssl9kj.hmfGainDb", "9KJ HMF Gain", -20.0f, 20.0f, 0.0f, 0.1f, "dB"),
    num ("eq.ssl9kj.hmfFrequencyHz", "9KJ HMF Freq", 600.0f, 7000.0f, 3000.0f, 1.0f, "Hz"),
    num ("eq.ssl9kj.hmfQ", "9KJ HMF Q", 0.5f, 7.0f, 2.5f, 0.1f),
    num ("eq.ssl9kj.lmfGainDb", "9KJ LMF Gain", -20.0f, 20.0f, 0.0f, 0.1f, "dB"),
    num ("eq.ssl9kj.lmfFrequencyHz", "9KJ LMF Freq", 60.0f, 2500.0f, 350.0f, 1.0f, "Hz"),
    num ("eq.ssl9kj.lmfQ", "9KJ LMF Q", 0.5f, 7.0f, 2.5f, 0.1f),
    num ("eq.ssl9kj.lfGainDb", "9KJ LF Gain", -20.0f, 20.0f, 0.0f, 0.1f, "dB"),
    num ("eq.ssl9kj.lfFrequencyHz", "9KJ LF Freq", 30.0f, 450.0f, 120.0f, 1.0f, "Hz"),
    toggle ("eq.ssl9kj.lfBell", "9KJ LF Bell"),
    num ("eq.ssl9kj.hpfHz", "9KJ HPF", 16.0f, 350.0f, 80.0f, 1.0f, "Hz"),
    num ("eq.ssl9kj.lpfHz", "9KJ LPF", 3000.0f, 22000.0f, 18000.0f, 1.0f, "Hz"),
    toggle ("eq.ssl9kj.filtersIn", "9KJ Filters In"),
    toggle ("eq.ssl9kj.eSeries", "9KJ E Curves"),
    toggle ("eq.ssl9kj.bypass", "9KJ EQ Bypass"),
};

// Frequencies are list positions here, unlike the continuous ones of ssl9kjEq, and each starts at
// the first label. The outer bands carry a peak switch and the two middle bands a high-Q switch,
// all off by default. Every band gain spans 18 dB either way in 0.1 dB steps, 360 in all.
constexpr ParamDescriptor neve1081[] = {
    num ("eq.neve1081.hfGainDb", "1081 HF Gain", -18.0f, 18.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.neve1081.hfFrequencyHz", "1081 HF Freq", n81HfFreqs.labels, 0, "Hz"),
    toggle ("eq.neve1081.hfPeakShelf", "1081 HF Peak"),
    num ("eq.neve1081.hmfGainDb", "1081 HMF Gain", -18.0f, 18.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.neve1081.hmfFrequencyHz", "1081 HMF Freq", n81HmfFreqs.labels, 0, "Hz"),
    toggle ("eq.neve1081.hmfHiQ", "1081 HMF Hi Q"),
    num ("eq.neve1081.lmfGainDb", "1081 LMF Gain", -18.0f, 18.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.neve1081.lmfFrequencyHz", "1081 LMF Freq", n81LmfFreqs.labels, 0, "Hz"),
    toggle ("eq.neve1081.lmfHiQ", "1081 LMF Hi Q"),
    num ("eq.neve1081.lfGainDb", "1081 LF Gain", -18.0f, 18.0f, 0.0f, 0.1f, "dB"),
    choice ("eq.neve1081.lfFrequencyHz", "1081 LF Freq", n81LfFreqs.labels, 0, "Hz"),
    toggle ("eq.neve1081.lfPeakShelf", "1081 LF Peak"),
    choice ("eq.neve1081.hpfHz", "1081 HPF", n81HpfFreqs.labels, 0, "Hz"),
    choice ("eq.neve1081.lpfKhz", "1081 LPF", n81LpfFreqs.labels, 0, "Hz"),
    toggle ("eq.neve1081.phase", "1081 Phase"),
    toggle ("eq.neve1081.bypass", "1081 EQ Bypass"),
};
} // namespace

// The row count comes from the array bound at compile time, here 9, so it cannot drift from the
// table.
Family pultecRows()
{
    return family (pultec);
}
Family studer017Rows()
{
    return family (studer017);
}
Family api550aRows()
{
    return family (api550a);
}
Family neve1073EqRows()
{
    return family (neve1073Eq);
}
// Returns 15 rows: eight for the bands, six filter switches and the bypass.
Family arangeRows()
{
    return family (arange);
}
// Returns 17 rows, including the filter settings that the separate ssl9kj filter family leaves
// out.
Family ssl9kjEqRows()
{
    return family (ssl9kjEq);
}
// Returns 16 rows; the high-pass and low-pass choices are among them, ahead of phase and bypass.
Family neve1081Rows()
{
    return family (neve1081);
}

} // namespace kol::registry
