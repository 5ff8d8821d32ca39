// Factory presets that set every part of a multi-module device at once, in menu order.

#include "presets/data/DeviceRows.h"
#include "presets/data/PresetRows.h"


namespace kol::presets::data
{

namespace
{
using rows::channel;
using rows::mastering;
using BundleRow = rows::Row<bundleEntryCapacity>;

// Twenty rows in menu order, which is not grouped by category: five channel, seven mastering, five
// channel, three mastering. Moving or inserting a row therefore changes the menu. Each row opens
// with the preamp's drive and autoGain, the latter 1 throughout, and then gives equaliser
// settings. Despite their names, the Hz parameters here take small whole numbers, not hertz: hpfHz
// runs from 0 to 3, lowFrequencyHz from 2 to 4 and midFrequencyHz from 0 to 6. In "Overheads",
// hpfHz 3 and midFrequencyHz 2 are such steps, with midGainDb -2 applying to the latter. Writing
// 80 for 80 Hz would not fit this scheme.
constexpr BundleRow deviceNeve1073[] = {
    { "Vocal", channel, { { "preamp.neve1073.drive", 20.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 2.0f }, { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 3.0f }, { "eq.neve1073.highGainDb", 3.0f }, { "eq.neve1073.lowGainDb", 0.0f } } },
    { "Drums", channel, { { "preamp.neve1073.drive", 40.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 3.0f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 2.0f }, { "eq.neve1073.highGainDb", 2.0f } } },
    { "Bass", channel, { { "preamp.neve1073.drive", 35.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 3.0f }, { "eq.neve1073.midFrequencyHz", 2.0f }, { "eq.neve1073.midGainDb", 2.0f }, { "eq.neve1073.highGainDb", -1.0f } } },
    { "Guitar", channel, { { "preamp.neve1073.drive", 45.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 2.0f }, { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", -2.0f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 3.0f } } },
    { "Keys", channel, { { "preamp.neve1073.drive", 20.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 1.0f }, { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 1.5f }, { "eq.neve1073.highGainDb", 2.0f } } },
    { "Mix Bus", mastering, { { "preamp.neve1073.drive", 8.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 0.0f }, { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 1.5f }, { "eq.neve1073.midFrequencyHz", 0.0f }, { "eq.neve1073.highGainDb", 1.5f } } },
    { "Master (gentle)", mastering, { { "preamp.neve1073.drive", 5.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 1.0f }, { "eq.neve1073.highGainDb", 1.0f } } },
    { "Drum Bus", mastering, { { "preamp.neve1073.drive", 25.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 2.0f }, { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 1.5f } } },
    { "Rock Bus", mastering, { { "preamp.neve1073.drive", 30.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 2.0f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 1.5f }, { "eq.neve1073.highGainDb", 1.5f } } },
    { "Warm Sum", mastering, { { "preamp.neve1073.drive", 15.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 2.0f }, { "eq.neve1073.highGainDb", -1.0f } } },
    { "Air Sum", mastering, { { "preamp.neve1073.drive", 6.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.highGainDb", 3.0f } } },
    { "Gentle Polish", mastering, { { "preamp.neve1073.drive", 8.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 1.0f }, { "eq.neve1073.highGainDb", 1.5f } } },
    { "Lead Vocal", channel, { { "preamp.neve1073.drive", 25.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 2.0f }, { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", -2.0f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 3.5f }, { "eq.neve1073.highGainDb", 3.0f } } },
    { "Snare Snap", channel, { { "preamp.neve1073.drive", 40.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 2.0f }, { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", 2.0f }, { "eq.neve1073.midFrequencyHz", 5.0f }, { "eq.neve1073.midGainDb", 4.0f } } },
    { "Acoustic", channel, { { "preamp.neve1073.drive", 15.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 2.0f }, { "eq.neve1073.lowFrequencyHz", 4.0f }, { "eq.neve1073.lowGainDb", -2.5f }, { "eq.neve1073.midFrequencyHz", 4.0f }, { "eq.neve1073.midGainDb", 1.5f }, { "eq.neve1073.highGainDb", 2.5f } } },
    { "Overheads", channel, { { "preamp.neve1073.drive", 20.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 3.0f }, { "eq.neve1073.midFrequencyHz", 2.0f }, { "eq.neve1073.midGainDb", -2.0f }, { "eq.neve1073.highGainDb", 3.5f } } },
    { "Piano", channel, { { "preamp.neve1073.drive", 18.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.hpfHz", 1.0f }, { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 1.0f }, { "eq.neve1073.midFrequencyHz", 1.0f }, { "eq.neve1073.midGainDb", -2.0f }, { "eq.neve1073.highGainDb", 2.0f } } },
    { "Tube Sum", mastering, { { "preamp.neve1073.drive", 22.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 2.0f }, { "eq.neve1073.lowGainDb", 1.5f }, { "eq.neve1073.highGainDb", 1.0f } } },
    { "Vintage Bus", mastering, { { "preamp.neve1073.drive", 28.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.lowFrequencyHz", 3.0f }, { "eq.neve1073.lowGainDb", 2.0f }, { "eq.neve1073.midFrequencyHz", 3.0f }, { "eq.neve1073.midGainDb", 1.0f }, { "eq.neve1073.highGainDb", -1.0f } } },
    { "Top Shine", mastering, { { "preamp.neve1073.drive", 6.0f }, { "preamp.neve1073.autoGain", 1.0f }, { "eq.neve1073.midFrequencyHz", 6.0f }, { "eq.neve1073.midGainDb", 1.0f }, { "eq.neve1073.highGainDb", 3.5f } } },
};

// Nineteen rows for three parts, listed within a row as preamp, equaliser, compressor; a part may
// be left out, and "Soft Ceiling" sets the compressor alone. Frequencies are plain hertz, unlike
// the stepped numbers of the table above, so values cannot be copied between the two. Every row
// that sets eq.ssl9kj.hpfHz or lpfHz also sets filtersIn to 1 ahead of it; keep that pairing in
// new rows. "Drum Bus" is the only mastering row with a preamp gain, while all channel rows have
// one. The first row, "Vocal", is the longest with 14 entries, so bundleEntryCapacity must be at
// least 14.
constexpr BundleRow deviceSsl9kj[] = {
    { "Vocal", channel, { { "preamp.ssl9kj.gain", 50.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 80.0f }, { "eq.ssl9kj.lpfHz", 22000.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3000.0f }, { "eq.ssl9kj.hmfGainDb", 2.5f }, { "eq.ssl9kj.hmfQ", 1.2f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 2.0f }, { "comp.ssl9kj.threshold", -8.0f }, { "comp.ssl9kj.ratio", 3.5f }, { "comp.ssl9kj.release", 0.3f }, { "comp.ssl9kj.fast", 0.0f }, { "comp.ssl9kj.peak", 0.0f } } },
    { "Drums", channel, { { "preamp.ssl9kj.gain", 48.0f }, { "eq.ssl9kj.lfFrequencyHz", 70.0f }, { "eq.ssl9kj.lfGainDb", 3.0f }, { "eq.ssl9kj.lmfFrequencyHz", 400.0f }, { "eq.ssl9kj.lmfGainDb", -3.0f }, { "eq.ssl9kj.hmfFrequencyHz", 4500.0f }, { "eq.ssl9kj.hmfGainDb", 3.0f }, { "comp.ssl9kj.threshold", -10.0f }, { "comp.ssl9kj.ratio", 4.0f }, { "comp.ssl9kj.release", 0.2f }, { "comp.ssl9kj.fast", 1.0f } } },
    { "Bass", channel, { { "preamp.ssl9kj.gain", 47.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 35.0f }, { "eq.ssl9kj.lfFrequencyHz", 80.0f }, { "eq.ssl9kj.lfGainDb", 3.0f }, { "eq.ssl9kj.lmfFrequencyHz", 250.0f }, { "eq.ssl9kj.lmfGainDb", -2.0f }, { "comp.ssl9kj.threshold", -10.0f }, { "comp.ssl9kj.ratio", 4.0f }, { "comp.ssl9kj.release", 0.4f } } },
    { "Guitar", channel, { { "preamp.ssl9kj.gain", 46.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 90.0f }, { "eq.ssl9kj.lmfFrequencyHz", 300.0f }, { "eq.ssl9kj.lmfGainDb", -2.5f }, { "eq.ssl9kj.hmfFrequencyHz", 3000.0f }, { "eq.ssl9kj.hmfGainDb", 2.0f }, { "comp.ssl9kj.threshold", -8.0f }, { "comp.ssl9kj.ratio", 3.0f }, { "comp.ssl9kj.release", 0.3f } } },
    { "Mix Bus", mastering, { { "eq.ssl9kj.lfFrequencyHz", 60.0f }, { "eq.ssl9kj.lfGainDb", 1.0f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 1.5f }, { "comp.ssl9kj.threshold", -4.0f }, { "comp.ssl9kj.ratio", 2.0f }, { "comp.ssl9kj.release", 0.6f }, { "comp.ssl9kj.hpf", 60.0f } } },
    { "Master (gentle)", mastering, { { "eq.ssl9kj.lfFrequencyHz", 50.0f }, { "eq.ssl9kj.lfGainDb", 0.5f }, { "eq.ssl9kj.hfFrequencyHz", 14000.0f }, { "eq.ssl9kj.hfGainDb", 1.0f }, { "comp.ssl9kj.threshold", -2.0f }, { "comp.ssl9kj.ratio", 1.5f }, { "comp.ssl9kj.release", 1.2f } } },
    { "Drum Bus", mastering, { { "preamp.ssl9kj.gain", 47.0f }, { "eq.ssl9kj.lfFrequencyHz", 70.0f }, { "eq.ssl9kj.lfGainDb", 2.0f }, { "eq.ssl9kj.hmfFrequencyHz", 4000.0f }, { "eq.ssl9kj.hmfGainDb", 1.5f }, { "comp.ssl9kj.threshold", -8.0f }, { "comp.ssl9kj.ratio", 4.0f }, { "comp.ssl9kj.release", 0.2f }, { "comp.ssl9kj.fast", 1.0f }, { "comp.ssl9kj.mix", 70.0f } } },
    { "Rock Sum", mastering, { { "eq.ssl9kj.lfFrequencyHz", 80.0f }, { "eq.ssl9kj.lfGainDb", 1.5f }, { "eq.ssl9kj.hmfFrequencyHz", 3000.0f }, { "eq.ssl9kj.hmfGainDb", 1.0f }, { "comp.ssl9kj.threshold", -6.0f }, { "comp.ssl9kj.ratio", 3.0f }, { "comp.ssl9kj.release", 0.4f } } },
    { "Polish Bus", mastering, { { "eq.ssl9kj.lmfFrequencyHz", 300.0f }, { "eq.ssl9kj.lmfGainDb", -1.0f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 1.5f }, { "comp.ssl9kj.threshold", -3.0f }, { "comp.ssl9kj.ratio", 2.0f }, { "comp.ssl9kj.release", 0.8f } } },
    { "Loud Glue", mastering, { { "eq.ssl9kj.lfFrequencyHz", 60.0f }, { "eq.ssl9kj.lfGainDb", 1.5f }, { "eq.ssl9kj.hfFrequencyHz", 10000.0f }, { "eq.ssl9kj.hfGainDb", 1.5f }, { "comp.ssl9kj.threshold", -8.0f }, { "comp.ssl9kj.ratio", 3.0f }, { "comp.ssl9kj.release", 0.4f }, { "comp.ssl9kj.peak", 0.0f } } },
    { "Clean Sum", mastering, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 20.0f }, { "eq.ssl9kj.lpfHz", 20000.0f }, { "comp.ssl9kj.threshold", -2.0f }, { "comp.ssl9kj.ratio", 1.5f }, { "comp.ssl9kj.release", 1.0f } } },
    { "Lead Vocal", channel, { { "preamp.ssl9kj.gain", 52.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 90.0f }, { "eq.ssl9kj.lmfFrequencyHz", 250.0f }, { "eq.ssl9kj.lmfGainDb", -2.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3500.0f }, { "eq.ssl9kj.hmfGainDb", 3.0f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 2.5f }, { "comp.ssl9kj.threshold", -10.0f }, { "comp.ssl9kj.ratio", 4.0f }, { "comp.ssl9kj.release", 0.3f } } },
    { "Kick", channel, { { "preamp.ssl9kj.gain", 46.0f }, { "eq.ssl9kj.lfFrequencyHz", 60.0f }, { "eq.ssl9kj.lfGainDb", 4.0f }, { "eq.ssl9kj.lfBell", 1.0f }, { "eq.ssl9kj.lmfFrequencyHz", 350.0f }, { "eq.ssl9kj.lmfGainDb", -5.0f }, { "eq.ssl9kj.hmfFrequencyHz", 3500.0f }, { "eq.ssl9kj.hmfGainDb", 3.0f }, { "comp.ssl9kj.threshold", -8.0f }, { "comp.ssl9kj.ratio", 4.0f }, { "comp.ssl9kj.release", 0.15f }, { "comp.ssl9kj.fast", 0.0f } } },
    { "Snare", channel, { { "preamp.ssl9kj.gain", 46.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 80.0f }, { "eq.ssl9kj.lmfFrequencyHz", 220.0f }, { "eq.ssl9kj.lmfGainDb", 2.5f }, { "eq.ssl9kj.hmfFrequencyHz", 5000.0f }, { "eq.ssl9kj.hmfGainDb", 3.5f }, { "comp.ssl9kj.threshold", -10.0f }, { "comp.ssl9kj.ratio", 5.0f }, { "comp.ssl9kj.release", 0.15f }, { "comp.ssl9kj.fast", 1.0f } } },
    { "Acoustic", channel, { { "preamp.ssl9kj.gain", 50.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 80.0f }, { "eq.ssl9kj.lmfFrequencyHz", 250.0f }, { "eq.ssl9kj.lmfGainDb", -3.0f }, { "eq.ssl9kj.hfFrequencyHz", 12000.0f }, { "eq.ssl9kj.hfGainDb", 3.0f }, { "comp.ssl9kj.threshold", -8.0f }, { "comp.ssl9kj.ratio", 2.5f }, { "comp.ssl9kj.release", 0.5f } } },
    { "Bass Amp", channel, { { "preamp.ssl9kj.gain", 48.0f }, { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.lpfHz", 8000.0f }, { "eq.ssl9kj.lfFrequencyHz", 100.0f }, { "eq.ssl9kj.lfGainDb", 2.0f }, { "eq.ssl9kj.lmfFrequencyHz", 700.0f }, { "eq.ssl9kj.lmfGainDb", 2.0f }, { "comp.ssl9kj.threshold", -10.0f }, { "comp.ssl9kj.ratio", 4.0f }, { "comp.ssl9kj.release", 0.4f } } },
    { "Tight Sum", mastering, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 35.0f }, { "eq.ssl9kj.lmfFrequencyHz", 250.0f }, { "eq.ssl9kj.lmfGainDb", -1.5f }, { "comp.ssl9kj.threshold", -5.0f }, { "comp.ssl9kj.ratio", 3.0f }, { "comp.ssl9kj.release", 0.3f } } },
    { "Parallel Punch", mastering, { { "eq.ssl9kj.lfGainDb", 1.0f }, { "comp.ssl9kj.threshold", -9.0f }, { "comp.ssl9kj.ratio", 3.0f }, { "comp.ssl9kj.mix", 50.0f } } },
    { "Soft Ceiling", mastering, { { "comp.ssl9kj.threshold", -2.0f }, { "comp.ssl9kj.ratio", 10.0f }, { "comp.ssl9kj.release", 0.3f }, { "comp.ssl9kj.fast", 1.0f }, { "comp.ssl9kj.peak", 1.0f } } },
};

} // namespace

// Fills the caller's table with the presets of both devices. It is the only part that bundles()
// passes to tableOf, so what is added here is the whole of that table. The signature has to stay a
// plain function taking PresetTable& and returning void, because tableOf calls its parts through
// the AddKeys pointer type. The function keeps no mutable state of its own: if it throws,
// tableOf's local table is discarded with whatever was already added, and the next call of
// bundles() starts again from an empty one.
void addBundlePresets (PresetTable& table)
{
    // Ties each key to its rows. The key names the whole device, whereas the entries inside the
    // rows carry the prefixes of the single parts: "device.neve1073" leads to settings under
    // "preamp.neve1073." and "eq.neve1073.". The element type depends on the entry capacity but
    // not on the number of rows, which is how tables of 20 and 19 rows fit in one array. Being
    // constexpr, the list needs row tables that are constants too. A new device needs its own row
    // table and a line here, since a table in the unnamed namespace cannot be reached from another
    // source file. The order of these lines does not show in the finished PresetTable, because the
    // map sorts by key.
    static constexpr rows::KeyRows<bundleEntryCapacity> keys[] = {
        rows::keyRows ("device.neve1073", deviceNeve1073),
        rows::keyRows ("device.ssl9kj", deviceSsl9kj),
    };
    // The step from compile-time rows to run-time presets: PresetTable holds juce::String keys and
    // vectors that own their elements, so filling it allocates and can throw, although the rows
    // themselves are constants. The names and categories in the result are bare const char
    // pointers, which suits string literals because they live as long as the program; a text built
    // at run time would need an owner that lasts as long as the table. No row here states an era,
    // which FactoryPreset keeps for master presets.
    rows::addKeys (table, keys);
}

} // namespace kol::presets::data
