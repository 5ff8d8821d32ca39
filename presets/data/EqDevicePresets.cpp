// Factory presets of the equalisers: constant rows, one array per device key. The rows of a key
// keep their menu order within each category.

#include "presets/data/DeviceRows.h"
#include "presets/data/PresetRows.h"

namespace kol::presets::data
{

namespace
{
using rows::channel;
using rows::mastering;
using DeviceRow = rows::Row<deviceEntryCapacity>;

// The frequency entries hold switch positions despite their Hz suffix, counted separately for each
// band. Low Anchor 50 pairs its name with low position 2, Bass Punch 100 with 3, Tight 400 with
// mid position 1 and Air Band 15k with high position 5. The gain entries here are whole numbers
// from 2 to 8 and never negative, even in rows named for a removal, such as Honk Out with 2. A
// signed decibel figure copied from another array would therefore not fit this scale. Loud Lift
// fills all eight entries that deviceEntryCapacity allows, so a longer row needs that constant
// raised first.
constexpr DeviceRow eqApi550a[] = {
    { "API Punch", channel, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 7.0f }, { "eq.api550a.midFrequencyHz", 4.0f }, { "eq.api550a.midGainDb", 6.0f }, { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 6.0f } } },
    { "Drum Weight", channel, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 8.0f }, { "eq.api550a.lowShelf", 0.0f }, { "eq.api550a.midFrequencyHz", 2.0f }, { "eq.api550a.midGainDb", 4.0f } } },
    { "De-Box 600", channel, { { "eq.api550a.midFrequencyHz", 2.0f }, { "eq.api550a.midGainDb", 3.0f } } },
    { "Low Anchor 50", channel, { { "eq.api550a.lowFrequencyHz", 2.0f }, { "eq.api550a.lowGainDb", 7.0f }, { "eq.api550a.lowShelf", 1.0f } } },
    { "Tight 400", channel, { { "eq.api550a.midFrequencyHz", 1.0f }, { "eq.api550a.midGainDb", 3.0f } } },
    { "Kick Anchor", channel, { { "eq.api550a.lowFrequencyHz", 2.0f }, { "eq.api550a.lowGainDb", 8.0f }, { "eq.api550a.midFrequencyHz", 1.0f }, { "eq.api550a.midGainDb", 2.0f }, { "eq.api550a.highFrequencyHz", 1.0f }, { "eq.api550a.highGainDb", 7.0f } } },
    { "Snare Crack", channel, { { "eq.api550a.lowFrequencyHz", 4.0f }, { "eq.api550a.lowGainDb", 6.0f }, { "eq.api550a.midFrequencyHz", 6.0f }, { "eq.api550a.midGainDb", 7.0f }, { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 6.0f } } },
    { "Vocal Open", channel, { { "eq.api550a.midFrequencyHz", 5.0f }, { "eq.api550a.midGainDb", 7.0f }, { "eq.api550a.highFrequencyHz", 4.0f }, { "eq.api550a.highGainDb", 6.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Bass Punch 100", channel, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 8.0f }, { "eq.api550a.midFrequencyHz", 3.0f }, { "eq.api550a.midGainDb", 6.0f } } },
    { "Honk Out", channel, { { "eq.api550a.midFrequencyHz", 3.0f }, { "eq.api550a.midGainDb", 2.0f } } },
    { "Vocal Sheen", mastering, { { "eq.api550a.midFrequencyHz", 5.0f }, { "eq.api550a.midGainDb", 6.0f }, { "eq.api550a.highFrequencyHz", 4.0f }, { "eq.api550a.highGainDb", 6.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Air Band 15k", mastering, { { "eq.api550a.highFrequencyHz", 5.0f }, { "eq.api550a.highGainDb", 7.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Track Glue", mastering, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 6.0f }, { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 6.0f }, { "eq.api550a.lowShelf", 1.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Sum Punch", mastering, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 6.0f }, { "eq.api550a.midFrequencyHz", 4.0f }, { "eq.api550a.midGainDb", 6.0f } } },
    { "Bus Sheen", mastering, { { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 6.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Tight Low Sum", mastering, { { "eq.api550a.lowFrequencyHz", 2.0f }, { "eq.api550a.lowGainDb", 6.0f }, { "eq.api550a.midFrequencyHz", 0.0f }, { "eq.api550a.midGainDb", 4.0f } } },
    { "Mix Polish", mastering, { { "eq.api550a.midFrequencyHz", 5.0f }, { "eq.api550a.midGainDb", 6.0f }, { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 6.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Gentle Lift", mastering, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 6.0f }, { "eq.api550a.highFrequencyHz", 4.0f }, { "eq.api550a.highGainDb", 6.0f }, { "eq.api550a.lowShelf", 1.0f }, { "eq.api550a.highShelf", 1.0f } } },
    { "Sum Polish", mastering, { { "eq.api550a.lowFrequencyHz", 2.0f }, { "eq.api550a.lowGainDb", 6.0f }, { "eq.api550a.midFrequencyHz", 1.0f }, { "eq.api550a.midGainDb", 4.0f }, { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 6.0f } } },
    { "Loud Lift", mastering, { { "eq.api550a.lowFrequencyHz", 3.0f }, { "eq.api550a.lowGainDb", 7.0f }, { "eq.api550a.midFrequencyHz", 5.0f }, { "eq.api550a.midGainDb", 6.0f }, { "eq.api550a.highFrequencyHz", 3.0f }, { "eq.api550a.highGainDb", 7.0f }, { "eq.api550a.highShelf", 1.0f }, { "eq.api550a.lowShelf", 1.0f } } },
};

// Frequencies are positions per band, while gains are signed amounts that also use halves, from -4
// to 5. Air 15k takes high position 3, Kick 80 low position 1 and Box Out 500 lower-mid position
// 1. Position 0 is a real choice and not an off state: Vocal Focus boosts the upper mids by 3 at
// position 0. Each gain stands beside the frequency of its band, so a row doesn't depend on where
// that selector stood before. The filters are separate on/off switches per corner, and no row
// turns on more than one high-pass and one low-pass.
constexpr DeviceRow eqArange[] = {
    { "Trident Warmth", mastering, { { "eq.arange.lowFrequencyHz", 2.0f }, { "eq.arange.lowGainDb", 3.0f }, { "eq.arange.highFrequencyHz", 2.0f }, { "eq.arange.highGainDb", 2.0f } } },
    { "Rock Edge", mastering, { { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", 2.0f }, { "eq.arange.hmfFrequencyHz", 1.0f }, { "eq.arange.hmfGainDb", 3.0f }, { "eq.arange.lmfFrequencyHz", 1.0f }, { "eq.arange.lmfGainDb", -1.5f } } },
    { "Air 15k", mastering, { { "eq.arange.highFrequencyHz", 3.0f }, { "eq.arange.highGainDb", 3.0f } } },
    { "Smooth Bus", mastering, { { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", 1.5f }, { "eq.arange.hmfFrequencyHz", 0.0f }, { "eq.arange.hmfGainDb", -1.0f }, { "eq.arange.highFrequencyHz", 1.0f }, { "eq.arange.highGainDb", 1.0f } } },
    { "Sum Shine", mastering, { { "eq.arange.highFrequencyHz", 2.0f }, { "eq.arange.highGainDb", 2.5f } } },
    { "Bus Punch", mastering, { { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", 2.5f }, { "eq.arange.lmfFrequencyHz", 1.0f }, { "eq.arange.lmfGainDb", -1.5f }, { "eq.arange.hp25hz", 1.0f } } },
    { "Gentle Polish", mastering, { { "eq.arange.hmfFrequencyHz", 1.0f }, { "eq.arange.hmfGainDb", 1.0f }, { "eq.arange.highFrequencyHz", 2.0f }, { "eq.arange.highGainDb", 1.5f } } },
    { "Warm Sum", mastering, { { "eq.arange.lowFrequencyHz", 2.0f }, { "eq.arange.lowGainDb", 2.0f }, { "eq.arange.highFrequencyHz", 1.0f }, { "eq.arange.highGainDb", -1.0f } } },
    { "Air Top", mastering, { { "eq.arange.highFrequencyHz", 3.0f }, { "eq.arange.highGainDb", 3.5f }, { "eq.arange.lp15k", 0.0f }, { "eq.arange.hp25hz", 1.0f } } },
    { "Open Mix", mastering, { { "eq.arange.lowFrequencyHz", 0.0f }, { "eq.arange.lowGainDb", 1.0f }, { "eq.arange.highFrequencyHz", 1.0f }, { "eq.arange.highGainDb", 2.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", -1.0f } } },
    { "Box Out 500", channel, { { "eq.arange.lmfFrequencyHz", 1.0f }, { "eq.arange.lmfGainDb", -4.0f } } },
    { "Low Tight", channel, { { "eq.arange.hp50hz", 1.0f }, { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", -2.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", -2.0f } } },
    { "Vocal Focus", channel, { { "eq.arange.hp100hz", 1.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", -2.0f }, { "eq.arange.hmfFrequencyHz", 0.0f }, { "eq.arange.hmfGainDb", 3.0f }, { "eq.arange.lp15k", 1.0f } } },
    { "Kick Weight 80", channel, { { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", 5.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", -3.0f } } },
    { "Kick 80", channel, { { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", 4.0f }, { "eq.arange.hmfFrequencyHz", 0.0f }, { "eq.arange.hmfGainDb", 3.0f }, { "eq.arange.lp12k", 1.0f } } },
    { "Snare Crack", channel, { { "eq.arange.hp100hz", 1.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", 2.0f }, { "eq.arange.hmfFrequencyHz", 1.0f }, { "eq.arange.hmfGainDb", 4.0f }, { "eq.arange.highFrequencyHz", 1.0f }, { "eq.arange.highGainDb", 2.0f } } },
    { "Vocal Forward", channel, { { "eq.arange.hp100hz", 1.0f }, { "eq.arange.hmfFrequencyHz", 0.0f }, { "eq.arange.hmfGainDb", 4.0f }, { "eq.arange.highFrequencyHz", 2.0f }, { "eq.arange.highGainDb", 2.0f } } },
    { "Guitar Edge", channel, { { "eq.arange.hp100hz", 1.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", -2.0f }, { "eq.arange.hmfFrequencyHz", 0.0f }, { "eq.arange.hmfGainDb", 3.5f }, { "eq.arange.lp12k", 1.0f } } },
    { "Bass Tight", channel, { { "eq.arange.hp25hz", 1.0f }, { "eq.arange.lowFrequencyHz", 1.0f }, { "eq.arange.lowGainDb", 2.0f }, { "eq.arange.lmfFrequencyHz", 0.0f }, { "eq.arange.lmfGainDb", -2.5f }, { "eq.arange.lp12k", 1.0f } } },
    { "De-Mud 500", channel, { { "eq.arange.hp50hz", 1.0f }, { "eq.arange.lmfFrequencyHz", 1.0f }, { "eq.arange.lmfGainDb", -3.0f } } },
};

// Low, mid and high-pass frequencies are positions, and gains are signed decibels between -5 and
// 5. The names give the scale: low position 2 is 60 Hz and 4 is 220 Hz, mid position 3 is 1.6 kHz
// and 4 is 3.2 kHz, and high-pass position 2 is 80 Hz. The high band has a gain entry but no
// frequency entry, which is why Sheen 12k consists of one value. The high-pass entry is the same
// parameter that the filter.neve1073 presets write, so a change to its numbering has to be made in
// both places.
constexpr DeviceRow eqNeve1073[] = {
    { "Sheen 12k", mastering, { { "eq.neve1073.highGainDb", 5.0f } } },
    { "Warm Low 60", mastering, { { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 2.5f } } },
    { "Air Presence", mastering, { { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 1.5f }, { "eq.neve1073.highGainDb", 2.5f } } },
    { "Clean Up 80", mastering, { { "eq.neve1073.hpfHz", 2.0f } } },
    { "Bus Sweeten", mastering, { { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 1.5f }, { "eq.neve1073.highGainDb", 2.0f } } },
    { "Sum Shine", mastering, { { "eq.neve1073.highGainDb", 2.5f } } },
    { "Bus Warmth", mastering, { { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 2.0f }, { "eq.neve1073.midFrequencyHz", 1.0f }, { "eq.neve1073.midGainDb", -1.0f } } },
    { "Gentle Polish", mastering, { { "eq.neve1073.highGainDb", 1.5f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 1.0f } } },
    { "Air Lift", mastering, { { "eq.neve1073.highGainDb", 3.0f } } },
    { "Low Sum", mastering, { { "eq.neve1073.lowFrequencyHz", 1.0f }, { "eq.neve1073.lowGainDb", 2.0f } } },
    { "Mud Cut 220", channel, { { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", -4.0f } } },
    { "Vocal Push 3.2k", channel, { { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 4.0f }, { "eq.neve1073.hpfHz", 2.0f } } },
    { "Honk Cut 1.6k", channel, { { "eq.neve1073.midFrequencyHz", 3.0f }, { "eq.neve1073.midGainDb", -4.0f } } },
    { "Kick Bottom", channel, { { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 5.0f }, { "eq.neve1073.midFrequencyHz", 1.0f }, { "eq.neve1073.midGainDb", -4.0f } } },
    { "Snare Body", channel, { { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", 3.0f }, { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 3.0f }, { "eq.neve1073.hpfHz", 2.0f } } },
    { "Vocal Silk", channel, { { "eq.neve1073.highGainDb", 4.0f }, { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 2.0f }, { "eq.neve1073.hpfHz", 2.0f } } },
    { "Guitar De-Mud", channel, { { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", -3.0f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 2.0f }, { "eq.neve1073.hpfHz", 2.0f } } },
    { "Bass Anchor", channel, { { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 4.0f }, { "eq.neve1073.midFrequencyHz", 2.0f }, { "eq.neve1073.midGainDb", 2.0f } } },
    { "Drum Overhead", channel, { { "eq.neve1073.highGainDb", 4.0f }, { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", -2.0f }, { "eq.neve1073.hpfHz", 3.0f } } },
    { "Honk Scoop", channel, { { "eq.neve1073.midFrequencyHz", 2.0f }, { "eq.neve1073.midGainDb", -5.0f } } },
};

constexpr DeviceRow eqNeve1081[] = {
    { "Sheen 10k", mastering, { { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", 4.0f }, { "eq.neve1081.hfPeakShelf", 1.0f } } },
    { "Clean 27", mastering, { { "eq.neve1081.hpfHz", 1.0f } } },
    { "Top Tame", mastering, { { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", -2.0f } } },
    { "Warm Punch", mastering, { { "eq.neve1081.lfFrequencyHz", 3.0f }, { "eq.neve1081.lfGainDb", 2.0f }, { "eq.neve1081.lmfFrequencyHz", 2.0f }, { "eq.neve1081.lmfGainDb", -1.0f } } },
    { "Sum Shine", mastering, { { "eq.neve1081.hfFrequencyHz", 5.0f }, { "eq.neve1081.hfGainDb", 2.0f } } },
    { "Bus Warmth", mastering, { { "eq.neve1081.lfFrequencyHz", 4.0f }, { "eq.neve1081.lfGainDb", 1.5f }, { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", -1.0f } } },
    { "Mix Polish", mastering, { { "eq.neve1081.hmfFrequencyHz", 5.0f }, { "eq.neve1081.hmfGainDb", 1.0f }, { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", 1.5f }, { "eq.neve1081.hpfHz", 1.0f } } },
    { "Tight Sum", mastering, { { "eq.neve1081.hpfHz", 2.0f }, { "eq.neve1081.lfFrequencyHz", 2.0f }, { "eq.neve1081.lfGainDb", 1.0f }, { "eq.neve1081.lmfFrequencyHz", 3.0f }, { "eq.neve1081.lmfGainDb", -1.0f } } },
    { "Air Lift", mastering, { { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", 3.0f } } },
    { "Clean Master", mastering, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lmfFrequencyHz", 4.0f }, { "eq.neve1081.lmfGainDb", -1.0f }, { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", 1.0f } } },
    { "Low Weight 56", channel, { { "eq.neve1081.lfFrequencyHz", 2.0f }, { "eq.neve1081.lfGainDb", 4.0f } } },
    { "Presence 4.7k", channel, { { "eq.neve1081.hmfFrequencyHz", 7.0f }, { "eq.neve1081.hmfGainDb", 4.0f } } },
    { "De-Harsh 5.6k", channel, { { "eq.neve1081.hmfFrequencyHz", 8.0f }, { "eq.neve1081.hmfGainDb", -4.0f }, { "eq.neve1081.hmfHiQ", 1.0f } } },
    { "Vocal Detail", channel, { { "eq.neve1081.hmfFrequencyHz", 6.0f }, { "eq.neve1081.hmfGainDb", 3.0f }, { "eq.neve1081.hfFrequencyHz", 6.0f }, { "eq.neve1081.hfGainDb", 2.0f }, { "eq.neve1081.hpfHz", 3.0f } } },
    { "Kick Weight", channel, { { "eq.neve1081.lfFrequencyHz", 2.0f }, { "eq.neve1081.lfGainDb", 5.0f }, { "eq.neve1081.lfPeakShelf", 1.0f }, { "eq.neve1081.lmfFrequencyHz", 5.0f }, { "eq.neve1081.lmfGainDb", -4.0f } } },
    { "Snare Body", channel, { { "eq.neve1081.lmfFrequencyHz", 1.0f }, { "eq.neve1081.lmfGainDb", 3.0f }, { "eq.neve1081.hmfFrequencyHz", 8.0f }, { "eq.neve1081.hmfGainDb", 3.0f }, { "eq.neve1081.hpfHz", 3.0f } } },
    { "Vocal Detail", channel, { { "eq.neve1081.hmfFrequencyHz", 5.0f }, { "eq.neve1081.hmfGainDb", 2.5f }, { "eq.neve1081.hmfHiQ", 1.0f }, { "eq.neve1081.lmfFrequencyHz", 3.0f }, { "eq.neve1081.lmfGainDb", -2.0f }, { "eq.neve1081.hpfHz", 3.0f } } },
    { "Bass Anchor", channel, { { "eq.neve1081.lfFrequencyHz", 3.0f }, { "eq.neve1081.lfGainDb", 4.0f }, { "eq.neve1081.lmfFrequencyHz", 7.0f }, { "eq.neve1081.lmfGainDb", 2.0f } } },
    { "De-Box", channel, { { "eq.neve1081.lmfFrequencyHz", 5.0f }, { "eq.neve1081.lmfGainDb", -4.0f } } },
    { "Guitar Sheen", channel, { { "eq.neve1081.hfFrequencyHz", 5.0f }, { "eq.neve1081.hfGainDb", 3.0f }, { "eq.neve1081.hmfFrequencyHz", 4.0f }, { "eq.neve1081.hmfGainDb", 1.5f }, { "eq.neve1081.hpfHz", 3.0f } } },
};

// Boost and attenuation are separate, non-negative amounts, so a cut is written as a positive
// attenuation and never as a negative boost. Both low controls share one frequency position, where
// 0 is 20 Hz, 1 is 30 Hz, 2 is 60 Hz and 3 is 100 Hz. The Trick rows raise both at once on
// purpose: Pultec Trick 30 uses boost 7 with attenuation 8 at position 1, and dropping either one
// as redundant would change the preset. The high attenuation has its own frequency selector. A
// larger bandwidth is broader, with 9 in Air 12k Wide and 2 in Presence 4k Tight.
constexpr DeviceRow eqPultec[] = {
    { "Pultec Trick 30", mastering, { { "eq.pultec.lowFrequencyHz", 1.0f }, { "eq.pultec.lowBoost", 7.0f }, { "eq.pultec.lowAttenuation", 8.0f } } },
    { "Air 16k", mastering, { { "eq.pultec.highFrequencyHz", 6.0f }, { "eq.pultec.highBoost", 4.0f }, { "eq.pultec.bandwidth", 7.0f } } },
    { "Air 12k Wide", mastering, { { "eq.pultec.highFrequencyHz", 5.0f }, { "eq.pultec.highBoost", 3.5f }, { "eq.pultec.bandwidth", 9.0f } } },
    { "Smooth Top", mastering, { { "eq.pultec.attenuationFrequencyHz", 1.0f }, { "eq.pultec.highAttenuation", 3.0f } } },
    { "Vocal Glow", mastering, { { "eq.pultec.highFrequencyHz", 3.0f }, { "eq.pultec.highBoost", 3.0f }, { "eq.pultec.bandwidth", 6.0f }, { "eq.pultec.lowFrequencyHz", 3.0f }, { "eq.pultec.lowBoost", 1.5f } } },
    { "Sheen 10k", mastering, { { "eq.pultec.highFrequencyHz", 4.0f }, { "eq.pultec.highBoost", 3.0f }, { "eq.pultec.bandwidth", 6.0f } } },
    { "Low Trim 30", mastering, { { "eq.pultec.lowFrequencyHz", 1.0f }, { "eq.pultec.lowAttenuation", 3.0f } } },
    { "Warm Hug", mastering, { { "eq.pultec.lowFrequencyHz", 2.0f }, { "eq.pultec.lowBoost", 3.0f }, { "eq.pultec.lowAttenuation", 1.5f }, { "eq.pultec.attenuationFrequencyHz", 2.0f }, { "eq.pultec.highAttenuation", 2.0f } } },
    { "Master Polish", mastering, { { "eq.pultec.lowFrequencyHz", 1.0f }, { "eq.pultec.lowBoost", 2.0f }, { "eq.pultec.lowAttenuation", 1.5f }, { "eq.pultec.highFrequencyHz", 5.0f }, { "eq.pultec.highBoost", 2.0f }, { "eq.pultec.bandwidth", 7.0f } } },
    { "Sum Shine", mastering, { { "eq.pultec.highFrequencyHz", 4.0f }, { "eq.pultec.highBoost", 2.5f }, { "eq.pultec.bandwidth", 8.0f } } },
    { "Pultec Trick 60", channel, { { "eq.pultec.lowFrequencyHz", 2.0f }, { "eq.pultec.lowBoost", 6.0f }, { "eq.pultec.lowAttenuation", 5.0f } } },
    { "Kick 60", channel, { { "eq.pultec.lowFrequencyHz", 2.0f }, { "eq.pultec.lowBoost", 6.0f }, { "eq.pultec.lowAttenuation", 3.0f }, { "eq.pultec.highFrequencyHz", 1.0f }, { "eq.pultec.highBoost", 3.0f }, { "eq.pultec.bandwidth", 3.0f } } },
    { "Bass Focus 100", channel, { { "eq.pultec.lowFrequencyHz", 3.0f }, { "eq.pultec.lowBoost", 4.0f }, { "eq.pultec.lowAttenuation", 2.0f } } },
    { "Hiss Tame", channel, { { "eq.pultec.attenuationFrequencyHz", 1.0f }, { "eq.pultec.highAttenuation", 5.0f } } },
    { "Full Trick", channel, { { "eq.pultec.lowFrequencyHz", 1.0f }, { "eq.pultec.lowBoost", 7.0f }, { "eq.pultec.lowAttenuation", 7.0f }, { "eq.pultec.highFrequencyHz", 5.0f }, { "eq.pultec.highBoost", 3.0f } } },
    { "Sub Trick 20", channel, { { "eq.pultec.lowFrequencyHz", 0.0f }, { "eq.pultec.lowBoost", 6.0f }, { "eq.pultec.lowAttenuation", 5.0f } } },
    { "Thunder 20", channel, { { "eq.pultec.lowFrequencyHz", 0.0f }, { "eq.pultec.lowBoost", 9.0f }, { "eq.pultec.lowAttenuation", 3.0f } } },
    { "Presence 3k", channel, { { "eq.pultec.highFrequencyHz", 0.0f }, { "eq.pultec.highBoost", 4.0f }, { "eq.pultec.bandwidth", 4.0f } } },
    { "Presence 4k Tight", channel, { { "eq.pultec.highFrequencyHz", 1.0f }, { "eq.pultec.highBoost", 4.0f }, { "eq.pultec.bandwidth", 2.0f } } },
    { "Mid Trick 5k", channel, { { "eq.pultec.highFrequencyHz", 2.0f }, { "eq.pultec.highBoost", 5.0f }, { "eq.pultec.bandwidth", 3.0f }, { "eq.pultec.attenuationFrequencyHz", 1.0f }, { "eq.pultec.highAttenuation", 3.0f } } },
    { "De-Harsh", channel, { { "eq.pultec.attenuationFrequencyHz", 0.0f }, { "eq.pultec.highAttenuation", 4.0f } } },
};

// Frequencies here are plain hertz, not positions: De-Harsh 3k stores 3000 with -4 dB and a Q of
// 3. Each row that sets a high-pass or low-pass corner also sets filtersIn to 1, because that
// switch brings the filter section in; keep the pair together when adding or trimming a row. Q is
// listed only where a row wants a particular width, and lfBell and eSeries are switches used by a
// single row each. Kick Punch already has eight entries, the full deviceEntryCapacity, so it can't
// take another one such as an upper-mid Q.
constexpr DeviceRow eqSsl9kj[] = {
    { "Surgical Bus", mastering, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 30.0f }, { "eq.ssl9kj.lpfHz", 18000.0f }, { "eq.ssl9kj.lmfFrequencyHz", 400.0f }, { "eq.ssl9kj.lmfGainDb", -2.0f } } },
    { "J-Glue", mastering, { { "eq.ssl9kj.lfFrequencyHz", 60.0f }, { "eq.ssl9kj.lfGainDb", 1.5f }, { "eq.ssl9kj.hfFrequencyHz", 10000.0f }, { "eq.ssl9kj.hfGainDb", 1.5f } } },
    { "Air Shelf 12k", mastering, { { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 3.0f } } },
    { "Gentle Master", mastering, { { "eq.ssl9kj.lfFrequencyHz", 50.0f }, { "eq.ssl9kj.lfGainDb", 1.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3000.0f }, { "eq.ssl9kj.hmfGainDb", -1.0f }, { "eq.ssl9kj.hmfQ", 1.0f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 1.0f } } },
    { "Sum Shine", mastering, { { "eq.ssl9kj.hfFrequencyHz", 10000.0f }, { "eq.ssl9kj.hfGainDb", 2.0f } } },
    { "Bus Tight", mastering, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 35.0f }, { "eq.ssl9kj.lmfFrequencyHz", 250.0f }, { "eq.ssl9kj.lmfGainDb", -1.5f }, { "eq.ssl9kj.lmfQ", 1.5f } } },
    { "De-Harsh Bus", mastering, { { "eq.ssl9kj.hmfFrequencyHz", 3500.0f }, { "eq.ssl9kj.hmfGainDb", -2.0f }, { "eq.ssl9kj.hmfQ", 1.5f } } },
    { "Mix Polish", mastering, { { "eq.ssl9kj.lmfFrequencyHz", 350.0f }, { "eq.ssl9kj.lmfGainDb", -1.0f }, { "eq.ssl9kj.hmfFrequencyHz", 4000.0f }, { "eq.ssl9kj.hmfGainDb", 1.0f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 1.5f } } },
    { "Loud Lift", mastering, { { "eq.ssl9kj.lfFrequencyHz", 60.0f }, { "eq.ssl9kj.lfGainDb", 2.5f }, { "eq.ssl9kj.hfFrequencyHz", 10000.0f }, { "eq.ssl9kj.hfGainDb", 2.5f } } },
    { "Clean Sum", mastering, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 25.0f }, { "eq.ssl9kj.lpfHz", 20000.0f }, { "eq.ssl9kj.lmfFrequencyHz", 300.0f }, { "eq.ssl9kj.lmfGainDb", -1.0f } } },
    { "De-Harsh 3k", channel, { { "eq.ssl9kj.hmfFrequencyHz", 3000.0f }, { "eq.ssl9kj.hmfGainDb", -4.0f }, { "eq.ssl9kj.hmfQ", 3.0f } } },
    { "Tight Low", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 60.0f }, { "eq.ssl9kj.lmfFrequencyHz", 200.0f }, { "eq.ssl9kj.lmfGainDb", -3.0f } } },
    { "Presence Pop", channel, { { "eq.ssl9kj.hmfFrequencyHz", 4000.0f }, { "eq.ssl9kj.hmfGainDb", 4.0f }, { "eq.ssl9kj.hmfQ", 1.2f } } },
    { "E-Drive Cut", channel, { { "eq.ssl9kj.eSeries", 1.0f }, { "eq.ssl9kj.hmfFrequencyHz", 2800.0f }, { "eq.ssl9kj.hmfGainDb", -3.0f } } },
    { "Kick Punch", channel, { { "eq.ssl9kj.lfFrequencyHz", 60.0f }, { "eq.ssl9kj.lfGainDb", 5.0f }, { "eq.ssl9kj.lfBell", 1.0f }, { "eq.ssl9kj.lmfFrequencyHz", 350.0f }, { "eq.ssl9kj.lmfGainDb", -5.0f }, { "eq.ssl9kj.lmfQ", 2.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3500.0f }, { "eq.ssl9kj.hmfGainDb", 3.0f } } },
    { "Snare Crack", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 90.0f }, { "eq.ssl9kj.lmfFrequencyHz", 200.0f }, { "eq.ssl9kj.lmfGainDb", 3.0f }, { "eq.ssl9kj.hmfFrequencyHz", 5000.0f }, { "eq.ssl9kj.hmfGainDb", 4.0f }, { "eq.ssl9kj.hmfQ", 1.5f } } },
    { "Vocal Forward", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 90.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3200.0f }, { "eq.ssl9kj.hmfGainDb", 3.5f }, { "eq.ssl9kj.hmfQ", 1.5f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 2.0f } } },
    { "Bass Clean", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 35.0f }, { "eq.ssl9kj.lmfFrequencyHz", 250.0f }, { "eq.ssl9kj.lmfGainDb", -3.0f }, { "eq.ssl9kj.lfFrequencyHz", 80.0f }, { "eq.ssl9kj.lfGainDb", 2.0f } } },
    { "De-Mud 300", channel, { { "eq.ssl9kj.lmfFrequencyHz", 300.0f }, { "eq.ssl9kj.lmfGainDb", -4.0f }, { "eq.ssl9kj.lmfQ", 1.5f } } },
    { "Guitar Cut", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 100.0f }, { "eq.ssl9kj.lmfFrequencyHz", 400.0f }, { "eq.ssl9kj.lmfGainDb", -3.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3000.0f }, { "eq.ssl9kj.hmfGainDb", -2.0f } } },
};

// Bass and treble have a gain but no frequency, and just the presence band has a selector. That
// selector is a position from 0 to 5, and it accompanies every presence gain, including position 0
// in Low-Mid Warmth, so the gain never lands on whichever frequency was chosen earlier. All gains
// in these rows are 2 or 4 decibels up or down; a new row that keeps to those values stays in line
// with the rest. For example, Mono Voice cuts the bass by 4, lifts presence position 3 by 4 and
// takes the treble down by 2.
constexpr DeviceRow eqStuder017[] = {
    { "Desk Gentle", mastering, { { "eq.studer017.bassDb", 2.0f }, { "eq.studer017.presenceFreq", 2.0f }, { "eq.studer017.presenceDb", 2.0f }, { "eq.studer017.trebleDb", 2.0f } } },
    { "Low-Mid Warmth", mastering, { { "eq.studer017.bassDb", 2.0f }, { "eq.studer017.presenceFreq", 0.0f }, { "eq.studer017.presenceDb", 2.0f } } },
    { "Air Plus", mastering, { { "eq.studer017.trebleDb", 4.0f } } },
    { "Tame Top", mastering, { { "eq.studer017.trebleDb", -2.0f } } },
    { "Full Broadcast", mastering, { { "eq.studer017.bassDb", 2.0f }, { "eq.studer017.presenceFreq", 4.0f }, { "eq.studer017.presenceDb", 2.0f }, { "eq.studer017.trebleDb", 2.0f } } },
    { "Sum Shine", mastering, { { "eq.studer017.trebleDb", 2.0f } } },
    { "Polish", mastering, { { "eq.studer017.presenceFreq", 5.0f }, { "eq.studer017.presenceDb", 2.0f }, { "eq.studer017.trebleDb", 2.0f } } },
    { "Broadcast Bus", mastering, { { "eq.studer017.bassDb", -2.0f }, { "eq.studer017.presenceFreq", 3.0f }, { "eq.studer017.presenceDb", 2.0f } } },
    { "Warm Sum", mastering, { { "eq.studer017.bassDb", 2.0f }, { "eq.studer017.trebleDb", -2.0f } } },
    { "Air Bus", mastering, { { "eq.studer017.trebleDb", 4.0f }, { "eq.studer017.presenceFreq", 5.0f }, { "eq.studer017.presenceDb", -2.0f } } },
    { "Speech Forward", channel, { { "eq.studer017.bassDb", -2.0f }, { "eq.studer017.presenceFreq", 3.0f }, { "eq.studer017.presenceDb", 4.0f } } },
    { "Vocal Desk", channel, { { "eq.studer017.bassDb", -2.0f }, { "eq.studer017.presenceFreq", 4.0f }, { "eq.studer017.presenceDb", 2.0f }, { "eq.studer017.trebleDb", 2.0f } } },
    { "Guitar Body", channel, { { "eq.studer017.bassDb", 2.0f }, { "eq.studer017.presenceFreq", 1.0f }, { "eq.studer017.presenceDb", 2.0f } } },
    { "Drum Desk", channel, { { "eq.studer017.bassDb", 4.0f }, { "eq.studer017.presenceFreq", 5.0f }, { "eq.studer017.presenceDb", 2.0f }, { "eq.studer017.trebleDb", 2.0f } } },
    { "Speech Cut", channel, { { "eq.studer017.bassDb", -4.0f }, { "eq.studer017.presenceFreq", 0.0f }, { "eq.studer017.presenceDb", -2.0f } } },
    { "Bass Round", channel, { { "eq.studer017.bassDb", 4.0f }, { "eq.studer017.presenceFreq", 0.0f }, { "eq.studer017.presenceDb", -2.0f } } },
    { "Keys Sheen", channel, { { "eq.studer017.trebleDb", 4.0f }, { "eq.studer017.presenceFreq", 4.0f }, { "eq.studer017.presenceDb", 2.0f } } },
    { "Overhead Air", channel, { { "eq.studer017.bassDb", -2.0f }, { "eq.studer017.trebleDb", 4.0f } } },
    { "Tame Harsh", channel, { { "eq.studer017.presenceFreq", 4.0f }, { "eq.studer017.presenceDb", -4.0f } } },
    { "Mono Voice", channel, { { "eq.studer017.bassDb", -4.0f }, { "eq.studer017.presenceFreq", 3.0f }, { "eq.studer017.presenceDb", 4.0f }, { "eq.studer017.trebleDb", -2.0f } } },
};

} // namespace

// Fills the caller's table in place with seven equaliser keys and leaves whatever choice is made
// between presets to the table's users. The function keeps no state of its own and computes
// nothing from the rows, so a change to a preset is a change to the arrays above and not to this
// body. The matching filter keys are added by addFilterPresets, because their rows have a smaller
// entry capacity and so a different row type.
void addEqDevicePresets (PresetTable& table)
{
    // Ties each key to its array. The list is the only route from an array to the table, so a new
    // equaliser needs both its rows and a line here. The key is a plain string that the compiler
    // doesn't compare with the rows: "eq.pultec" has to be spelled like the prefix of the entries
    // in eqPultec by hand. The element type names the entry capacity but not the number of rows,
    // which lets the 21 rows of eqPultec sit beside arrays of 20. Being static constexpr, the list
    // is built at compile time and not on each call.
    static constexpr rows::KeyRows<deviceEntryCapacity> keys[] = {
        rows::keyRows ("eq.api550a", eqApi550a),
        rows::keyRows ("eq.arange", eqArange),
        rows::keyRows ("eq.neve1073", eqNeve1073),
        rows::keyRows ("eq.neve1081", eqNeve1081),
        rows::keyRows ("eq.pultec", eqPultec),
        rows::keyRows ("eq.ssl9kj", eqSsl9kj),
        rows::keyRows ("eq.studer017", eqStuder017),
    };
    // Passes all seven keys over in one call, so the registration loop lives in the shared rows
    // helper and every data file adds its keys by the same route. Nothing is checked or reported
    // at this point: the call's outcome isn't inspected, and an exception thrown while the table
    // grows would pass straight to the caller.
    rows::addKeys (table, keys);
}

} // namespace kol::presets::data
