// Factory presets of the stepped filters that live under an equaliser's prefix, in menu order.
// The Neve values are step indices (0 = off); the SSL 9000 J filters are in hertz. Where a
// low-pass is meant to stay out of the way it sits at the top of its range, fully open.

#include "presets/data/DeviceRows.h"
#include "presets/data/PresetRows.h"

namespace kol::presets::data
{

namespace
{
using rows::channel;
using rows::mastering;
using FilterRow = rows::Row<filterEntryCapacity>;

// Positions run 0 off, 1 for 50 Hz, 2 for 80 Hz, 3 for 160 Hz and 4 for 300 Hz. Several rows share
// a value on purpose: Off, Open, Bass Guard and Kick Full all store 0 and differ only in name and
// category, so a value can't be traced back to one preset. The categories alternate because the
// row order is the menu order; regrouping the rows would reorder the list.
constexpr FilterRow filterNeve1073[] = {
    // Channel
    { "Off", channel, { { "eq.neve1073.hpfHz", 0.0f } } },
    { "50 Hz Rumble", channel, { { "eq.neve1073.hpfHz", 1.0f } } },
    { "80 Hz Vocal", channel, { { "eq.neve1073.hpfHz", 2.0f } } },
    { "160 Hz Thin Out", channel, { { "eq.neve1073.hpfHz", 3.0f } } },
    { "300 Hz Telephone", channel, { { "eq.neve1073.hpfHz", 4.0f } } },
    // Mastering
    { "Open", mastering, { { "eq.neve1073.hpfHz", 0.0f } } },
    { "Sum Clean", mastering, { { "eq.neve1073.hpfHz", 1.0f } } },
    { "Bass Guard", mastering, { { "eq.neve1073.hpfHz", 0.0f } } },
    // Channel
    { "Kick Full", channel, { { "eq.neve1073.hpfHz", 0.0f } } },
    { "Snare", channel, { { "eq.neve1073.hpfHz", 2.0f } } },
    { "Room", channel, { { "eq.neve1073.hpfHz", 3.0f } } },
    // Mastering
    { "Bus 50", mastering, { { "eq.neve1073.hpfHz", 1.0f } } },
    { "Vocal 80", mastering, { { "eq.neve1073.hpfHz", 2.0f } } },
    { "Thin 160", mastering, { { "eq.neve1073.hpfHz", 3.0f } } },
    { "Lo-Fi 300", mastering, { { "eq.neve1073.hpfHz", 4.0f } } },
    // Channel
    { "Mid Band", channel, { { "eq.neve1073.hpfHz", 3.0f } } },
};

// Two selectors with separate scales: high-pass 1 is 27 Hz, 3 is 82 Hz, 4 is 150 Hz and 5 is 270
// Hz, while low-pass 1 is 3.9 kHz, 2 is 4.7 kHz and 4 is 6.8 kHz. Low-pass 0 means off, not the
// darkest setting, so Telephone 270 / 3.9k uses 5 and 1. Open occurs once per category, which
// means a name needs its category to identify a row.
constexpr FilterRow filterNeve1081[] = {
    // Channel
    { "Open", channel, { { "eq.neve1081.hpfHz", 0.0f }, { "eq.neve1081.lpfKhz", 0.0f } } },
    { "Rumble 27", channel, { { "eq.neve1081.hpfHz", 1.0f } } },
    { "Vocal HP 82", channel, { { "eq.neve1081.hpfHz", 3.0f } } },
    { "Bass Tight 150", channel, { { "eq.neve1081.hpfHz", 4.0f } } },
    { "Air Roll-off 10k", channel, { { "eq.neve1081.lpfKhz", 6.0f } } },
    { "Warm 6.8k", channel, { { "eq.neve1081.lpfKhz", 4.0f } } },
    { "Telephone 270 / 3.9k", channel, { { "eq.neve1081.hpfHz", 5.0f }, { "eq.neve1081.lpfKhz", 1.0f } } },
    // Mastering
    { "Open", mastering, { { "eq.neve1081.hpfHz", 0.0f }, { "eq.neve1081.lpfKhz", 0.0f } } },
    { "Sum Clean 27", mastering, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lpfKhz", 0.0f } } },
    { "Polish 10k", mastering, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lpfKhz", 5.0f } } },
    { "Tight Sum", mastering, { { "eq.neve1081.hpfHz", 2.0f }, { "eq.neve1081.lpfKhz", 4.0f } } },
    { "Safe Band", mastering, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lpfKhz", 5.0f } } },
    // Channel
    { "Kick 27", channel, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lpfKhz", 0.0f } } },
    { "Snare 150", channel, { { "eq.neve1081.hpfHz", 4.0f }, { "eq.neve1081.lpfKhz", 0.0f } } },
    { "Guitar Band", channel, { { "eq.neve1081.hpfHz", 3.0f }, { "eq.neve1081.lpfKhz", 5.0f } } },
    { "Dark Room", channel, { { "eq.neve1081.hpfHz", 0.0f }, { "eq.neve1081.lpfKhz", 3.0f } } },
    { "Lo-Fi 270", channel, { { "eq.neve1081.hpfHz", 5.0f }, { "eq.neve1081.lpfKhz", 1.0f } } },
    // Mastering
    { "Air Off 3.9k", mastering, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lpfKhz", 1.0f } } },
    { "Warm 4.7k", mastering, { { "eq.neve1081.hpfHz", 1.0f }, { "eq.neve1081.lpfKhz", 2.0f } } },
    // Channel
    { "Rumble 82", channel, { { "eq.neve1081.hpfHz", 3.0f }, { "eq.neve1081.lpfKhz", 0.0f } } },
    { "Narrow 270/3.9k", channel, { { "eq.neve1081.hpfHz", 5.0f }, { "eq.neve1081.lpfKhz", 1.0f } } },
};

// Corners are in hertz and take effect through filtersIn, so every row but the two named Open sets
// it to 1, and those store only a 0. Three entries are the full filterEntryCapacity: switch,
// high-pass and low-pass. A row meant as a high-pass alone can park the low-pass at 22000, as
// Snare 150 does with 150 and 22000.
constexpr FilterRow filterSsl9kj[] = {
    // Channel
    { "Open", channel, { { "eq.ssl9kj.filtersIn", 0.0f } } },
    { "Rumble 30", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 30.0f } } },
    { "Vocal HP 80", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 80.0f } } },
    { "Bass Tight 120", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 120.0f } } },
    { "Air LP 18k", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.lpfHz", 18000.0f } } },
    { "Warm LP 8k", channel, { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.lpfHz", 8000.0f } } },
    { "Telephone 300 / 3k", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 300.0f }, { "eq.ssl9kj.lpfHz", 3000.0f } } },
    // Mastering
    { "Master HP 20 / LP 20k", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 20.0f }, { "eq.ssl9kj.lpfHz", 20000.0f } } },
    { "Open", mastering, { { "eq.ssl9kj.filtersIn", 0.0f } } },
    { "Sum 20/20k", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 20.0f }, { "eq.ssl9kj.lpfHz", 20000.0f } } },
    { "Clean 30", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 30.0f }, { "eq.ssl9kj.lpfHz", 22000.0f } } },
    { "Tight Sum", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 40.0f }, { "eq.ssl9kj.lpfHz", 18000.0f } } },
    { "Vinyl Band", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 25.0f }, { "eq.ssl9kj.lpfHz", 16000.0f } } },
    // Channel
    { "Kick 20", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 20.0f }, { "eq.ssl9kj.lpfHz", 22000.0f } } },
    { "Snare 150", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 150.0f }, { "eq.ssl9kj.lpfHz", 22000.0f } } },
    { "Guitar 100/8k", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 100.0f }, { "eq.ssl9kj.lpfHz", 8000.0f } } },
    { "Voice Band", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 80.0f }, { "eq.ssl9kj.lpfHz", 12000.0f } } },
    { "Lo-Fi 300/3k", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 300.0f }, { "eq.ssl9kj.lpfHz", 3000.0f } } },
    // Mastering
    { "Bright 15k", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 20.0f }, { "eq.ssl9kj.lpfHz", 15000.0f } } },
    { "Dark 10k", mastering,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 30.0f }, { "eq.ssl9kj.lpfHz", 10000.0f } } },
    // Channel
    { "Hiss 6k", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 60.0f }, { "eq.ssl9kj.lpfHz", 6000.0f } } },
    { "Mud 250", channel,
        { { "eq.ssl9kj.filtersIn", 1.0f }, { "eq.ssl9kj.hpfHz", 250.0f }, { "eq.ssl9kj.lpfHz", 22000.0f } } },
};

} // namespace

// Adds three filter keys to the caller's table, separately from the equaliser presets although
// both write parameters under the same "eq." prefixes. Choosing a filter preset thus touches the
// filter entries and none of the band gains.
void addFilterPresets (PresetTable& table)
{
    // Here the key and the entry prefix differ: "filter.neve1073" holds rows that write
    // "eq.neve1073.hpfHz". Renaming an equaliser parameter therefore also means editing these
    // rows. The capacity in the type must match FilterRow, which is why these arrays can't join
    // the device list.
    static constexpr rows::KeyRows<filterEntryCapacity> keys[] = {
        rows::keyRows ("filter.neve1073", filterNeve1073),
        rows::keyRows ("filter.neve1081", filterNeve1081),
        rows::keyRows ("filter.ssl9kj", filterSsl9kj),
    };
    // Uses the same helper as the device presets, with the smaller capacity of three taken from
    // the list's type.
    rows::addKeys (table, keys);
}

} // namespace kol::presets::data
