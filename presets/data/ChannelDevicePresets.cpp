// Factory presets of the exciter, filters, meter bridge, preamplifiers and tape machines: constant rows, one array per device key. The rows of a key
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

// A row is a menu name, a category and a list of setting id and value pairs, and it lists only the
// settings it cares about. Ids repeat the device key as a prefix, so a row cannot move to another
// device unedited. tuneHz, harmonics and mix form one group, bbTuneHz, bbDrive and bbMix a second.
// "Kick Sub" sets the second group alone, "Bass Growl" sets both plus bypass, which makes seven
// pairs, the longest row of these tables and the least that deviceEntryCapacity has to hold.
// Mastering rows keep mix at 4 to 12, channel rows at 8 to 18.
constexpr DeviceRow exciterAphex204[] = {
    { "Subtle Shine", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.tuneHz", 5500.0f }, { "exciter.aphex204.harmonics", 20.0f }, { "exciter.aphex204.mix", 10.0f } } },
    { "Silk", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.tuneHz", 5000.0f }, { "exciter.aphex204.harmonics", 15.0f }, { "exciter.aphex204.mix", 12.0f } } },
    { "Presence", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.tuneHz", 2500.0f }, { "exciter.aphex204.harmonics", 25.0f }, { "exciter.aphex204.mix", 15.0f } } },
    { "Vocal Air", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.tuneHz", 4500.0f }, { "exciter.aphex204.harmonics", 20.0f }, { "exciter.aphex204.mix", 14.0f } } },
    { "Sizzle", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.tuneHz", 6000.0f }, { "exciter.aphex204.harmonics", 40.0f }, { "exciter.aphex204.mix", 18.0f } } },
    { "Vocal Air", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.tuneHz", 3800.0f }, { "exciter.aphex204.harmonics", 30.0f }, { "exciter.aphex204.mix", 10.0f } } },
    { "Kick Sub", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.bbTuneHz", 60.0f }, { "exciter.aphex204.bbDrive", 40.0f }, { "exciter.aphex204.bbMix", 25.0f } } },
    { "Bass Growl", channel, { { "exciter.aphex204.bypass", 0.0f }, { "exciter.aphex204.bbTuneHz", 100.0f }, { "exciter.aphex204.bbDrive", 55.0f }, { "exciter.aphex204.bbMix", 30.0f }, { "exciter.aphex204.tuneHz", 1500.0f }, { "exciter.aphex204.harmonics", 20.0f }, { "exciter.aphex204.mix", 8.0f } } },
    { "Snare Crack", channel, { { "exciter.aphex204.tuneHz", 3200.0f }, { "exciter.aphex204.harmonics", 35.0f }, { "exciter.aphex204.mix", 15.0f } } },
    { "Guitar Edge", channel, { { "exciter.aphex204.tuneHz", 2800.0f }, { "exciter.aphex204.harmonics", 30.0f }, { "exciter.aphex204.mix", 12.0f } } },
    { "Air High", mastering, { { "exciter.aphex204.tuneHz", 5200.0f }, { "exciter.aphex204.harmonics", 18.0f }, { "exciter.aphex204.mix", 7.0f } } },
    { "Low Edge", mastering, { { "exciter.aphex204.bbTuneHz", 80.0f }, { "exciter.aphex204.bbDrive", 20.0f }, { "exciter.aphex204.bbMix", 10.0f } } },
    { "Top Only", mastering, { { "exciter.aphex204.tuneHz", 6000.0f }, { "exciter.aphex204.harmonics", 10.0f }, { "exciter.aphex204.mix", 6.0f }, { "exciter.aphex204.bbMix", 0.0f } } },
    { "Sum Shine", mastering, { { "exciter.aphex204.tuneHz", 6000.0f }, { "exciter.aphex204.harmonics", 15.0f }, { "exciter.aphex204.mix", 8.0f } } },
    { "Polish Air", mastering, { { "exciter.aphex204.tuneHz", 5000.0f }, { "exciter.aphex204.harmonics", 12.0f }, { "exciter.aphex204.mix", 6.0f } } },
    { "Low Punch", mastering, { { "exciter.aphex204.bbTuneHz", 60.0f }, { "exciter.aphex204.bbDrive", 30.0f }, { "exciter.aphex204.bbMix", 15.0f } } },
    { "Bright Sum", mastering, { { "exciter.aphex204.tuneHz", 4000.0f }, { "exciter.aphex204.harmonics", 15.0f }, { "exciter.aphex204.mix", 8.0f } } },
    { "Dual Stage", mastering, { { "exciter.aphex204.tuneHz", 4500.0f }, { "exciter.aphex204.harmonics", 15.0f }, { "exciter.aphex204.mix", 8.0f }, { "exciter.aphex204.bbTuneHz", 70.0f }, { "exciter.aphex204.bbDrive", 20.0f }, { "exciter.aphex204.bbMix", 10.0f } } },
    { "Safety Sheen", mastering, { { "exciter.aphex204.tuneHz", 5500.0f }, { "exciter.aphex204.harmonics", 8.0f }, { "exciter.aphex204.mix", 4.0f } } },
    { "Loud Air", mastering, { { "exciter.aphex204.tuneHz", 4800.0f }, { "exciter.aphex204.harmonics", 25.0f }, { "exciter.aphex204.mix", 12.0f }, { "exciter.aphex204.bbTuneHz", 80.0f }, { "exciter.aphex204.bbDrive", 25.0f }, { "exciter.aphex204.bbMix", 12.0f } } },
};

// hpf and lpf hold small whole numbers that pick a switch position; they are not frequencies.
// "Warm 8k" stores lpf 7, "Tape Hiss 10k" stores 8 and "Air Lowpass 15k" stores 10, so writing
// 8000 here would be the wrong unit. Renumbering the device's positions would change what these
// rows select, and the rows would have to follow. Many rows set one side only and say nothing of
// the other, while "Snare HP" and "Master HP 30" write lpf 0 explicitly. Leaving a setting out and
// storing 0 are different statements, so do not drop those zeros as redundant.
constexpr DeviceRow filterHlf3c[] = {
    { "Rumble Cut 50", channel, { { "filter.hlf3c.hpf", 1.0f } } },
    { "Vocal HP 100", channel, { { "filter.hlf3c.hpf", 3.0f } } },
    { "Low Cut 150", channel, { { "filter.hlf3c.hpf", 4.0f } } },
    { "Bass Tight 250", channel, { { "filter.hlf3c.hpf", 5.0f } } },
    { "Telephone", channel, { { "filter.hlf3c.hpf", 8.0f }, { "filter.hlf3c.lpf", 4.0f } } },
    { "Snare HP", channel, { { "filter.hlf3c.hpf", 4.0f }, { "filter.hlf3c.lpf", 0.0f } } },
    { "Guitar HP", channel, { { "filter.hlf3c.hpf", 3.0f }, { "filter.hlf3c.lpf", 9.0f } } },
    { "Hiss Shelf", channel, { { "filter.hlf3c.lpf", 8.0f } } },
    { "Keys Band", channel, { { "filter.hlf3c.hpf", 2.0f }, { "filter.hlf3c.lpf", 9.0f } } },
    { "Room Narrow", channel, { { "filter.hlf3c.hpf", 5.0f }, { "filter.hlf3c.lpf", 7.0f } } },
    { "Air Lowpass 15k", mastering, { { "filter.hlf3c.lpf", 10.0f } } },
    { "Warm 8k", mastering, { { "filter.hlf3c.lpf", 7.0f } } },
    { "Tape Hiss 10k", mastering, { { "filter.hlf3c.lpf", 8.0f } } },
    { "Master Rumble", mastering, { { "filter.hlf3c.hpf", 1.0f } } },
    { "Master HP 30", mastering, { { "filter.hlf3c.hpf", 1.0f }, { "filter.hlf3c.lpf", 0.0f } } },
    { "Rumble + Air 15k", mastering, { { "filter.hlf3c.hpf", 1.0f }, { "filter.hlf3c.lpf", 10.0f } } },
    { "Bus Clean HP", mastering, { { "filter.hlf3c.hpf", 2.0f } } },
    { "Dark Sum", mastering, { { "filter.hlf3c.hpf", 1.0f }, { "filter.hlf3c.lpf", 7.0f } } },
    { "Vintage Band", mastering, { { "filter.hlf3c.hpf", 2.0f }, { "filter.hlf3c.lpf", 8.0f } } },
    { "Safe Clean", mastering, { { "filter.hlf3c.hpf", 1.0f }, { "filter.hlf3c.lpf", 10.0f } } },
};

// Cutoffs here are plain Hz, unlike the position numbers of filterHlf3c, so "Telephone" is 220 and
// 3500 here but 8 and 4 there. A row that gives hpfHz or lpfHz also sets the matching On switch to
// 1; keep the two together. The np1 settings come as a trio, and np1Hz must be read with np1Range:
// by the labels, range 1 takes the number as it is and range 3 takes it times 100. "Notch Hum 60"
// and "De-Ess Notch 6k" both store 60 and differ in range. np1Bal is negative in the notch rows
// and positive in "Presence Peak 3k".
constexpr DeviceRow filterUrei565[] = {
    { "Rumble Cut 30", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 30.0f } } },
    { "Air Cut 16k", mastering, { { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 16000.0f } } },
    { "Warm 9k", mastering, { { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 9000.0f } } },
    { "Master Clean", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 25.0f }, { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 20000.0f } } },
    { "Sum Air Control", mastering, { { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 18000.0f }, { "filter.urei565.np1Hz", 120.0f }, { "filter.urei565.np1Range", 3.0f }, { "filter.urei565.np1Bal", -0.2f } } },
    { "Dark Vintage", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 40.0f }, { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 7000.0f } } },
    { "Tight Low End", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 45.0f } } },
    { "FM Band", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 30.0f }, { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 15000.0f } } },
    { "Vinyl Clean", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 35.0f }, { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 14000.0f } } },
    { "Reference 20/20k", mastering, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 20.0f }, { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 20000.0f } } },
    { "Vocal HP 80", channel, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 80.0f } } },
    { "Bass Tight 120", channel, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 120.0f } } },
    { "Telephone", channel, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 220.0f }, { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 3500.0f } } },
    { "Notch Hum 50", channel, { { "filter.urei565.np1Hz", 50.0f }, { "filter.urei565.np1Range", 1.0f }, { "filter.urei565.np1Bal", -0.8f } } },
    { "Notch Hum 60", channel, { { "filter.urei565.np1Hz", 60.0f }, { "filter.urei565.np1Range", 1.0f }, { "filter.urei565.np1Bal", -0.8f } } },
    { "Presence Peak 3k", channel, { { "filter.urei565.np1Hz", 30.0f }, { "filter.urei565.np1Range", 3.0f }, { "filter.urei565.np1Bal", 0.5f } } },
    { "De-Ess Notch 6k", channel, { { "filter.urei565.np1Hz", 60.0f }, { "filter.urei565.np1Range", 3.0f }, { "filter.urei565.np1Bal", -0.6f } } },
    { "Snare Focus", channel, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 100.0f }, { "filter.urei565.np1Hz", 200.0f }, { "filter.urei565.np1Range", 1.0f }, { "filter.urei565.np1Bal", 0.4f } } },
    { "Acoustic HP", channel, { { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 90.0f } } },
    { "Room Sizzle Off", channel, { { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 10000.0f }, { "filter.urei565.np1Hz", 80.0f }, { "filter.urei565.np1Range", 3.0f }, { "filter.urei565.np1Bal", -0.4f } } },
};

// Each row gives a loudness target in LUFS and a true peak ceiling, and no processing setting.
// Both values appear in every row, so choosing another row replaces the whole target and leaves no
// half of the former one. Values are zero or negative: loudness runs from -27 to 0 and the ceiling
// from -2 to 0. A mix measuring -14 meets the "Spotify" target but sits 2 above the -16 of
// "Podcast". "Spotify", "YouTube" and "Tidal" hold equal numbers in separate rows, so a change to
// one target leaves the other two as they are.
constexpr DeviceRow meterBridge[] = {
    { "Spotify", mastering, { { "meter.bridge.targetLufs", -14.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "Apple Music", mastering, { { "meter.bridge.targetLufs", -16.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "YouTube", mastering, { { "meter.bridge.targetLufs", -14.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "Tidal", mastering, { { "meter.bridge.targetLufs", -14.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "Amazon Music", mastering, { { "meter.bridge.targetLufs", -13.0f }, { "meter.bridge.targetTp", -2.0f } } },
    { "CD Master", mastering, { { "meter.bridge.targetLufs", -9.0f }, { "meter.bridge.targetTp", -0.3f } } },
    { "Club PA", mastering, { { "meter.bridge.targetLufs", -7.0f }, { "meter.bridge.targetTp", 0.0f } } },
    { "Vinyl Cut", mastering, { { "meter.bridge.targetLufs", -12.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "EBU R128", mastering, { { "meter.bridge.targetLufs", -23.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "Podcast", mastering, { { "meter.bridge.targetLufs", -16.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "K-20 Film", channel, { { "meter.bridge.targetLufs", -20.0f }, { "meter.bridge.targetTp", -0.1f } } },
    { "K-14 Mix", channel, { { "meter.bridge.targetLufs", -14.0f }, { "meter.bridge.targetTp", -0.1f } } },
    { "K-18 Classical", channel, { { "meter.bridge.targetLufs", -18.0f }, { "meter.bridge.targetTp", -0.1f } } },
    { "K-12 Broadcast", channel, { { "meter.bridge.targetLufs", -12.0f }, { "meter.bridge.targetTp", -0.1f } } },
    { "ATSC A/85", channel, { { "meter.bridge.targetLufs", -24.0f }, { "meter.bridge.targetTp", -2.0f } } },
    { "Dialogue", channel, { { "meter.bridge.targetLufs", -27.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "Broadcast Safe", channel, { { "meter.bridge.targetLufs", -18.0f }, { "meter.bridge.targetTp", -1.0f } } },
    { "Lo-Fi", channel, { { "meter.bridge.targetLufs", -6.0f }, { "meter.bridge.targetTp", 0.0f } } },
    { "Headroom", channel, { { "meter.bridge.targetLufs", -10.0f }, { "meter.bridge.targetTp", -0.3f } } },
    { "Flat Out", channel, { { "meter.bridge.targetLufs", 0.0f }, { "meter.bridge.targetTp", 0.0f } } },
};

// The output trim is stored by hand beside each gain; nothing here derives one from the other, so
// a changed gain calls for a new look at output. The trim is not simply the negated gain: "Clean
// Lift" pairs 2 with -1.5, "Kick Punch" 12 with -16, and "3:1 Warm" has 45 with a positive 2.
// Channel rows with pad on use gains of 25 to 36, those without it 10 to 20. pad and ratio31
// appear only as 1, and a row that omits them makes no statement about the switch. The bracketed
// prefix is part of the menu name.
constexpr DeviceRow preampApi312[] = {
    { "[GAIN DEMO] Unity Colour", channel, { { "preamp.api312.gain", 10.0f }, { "preamp.api312.output", -1.0f } } },
    { "[GAIN DEMO] API Snap", channel, { { "preamp.api312.gain", 14.0f }, { "preamp.api312.output", -18.0f } } },
    { "[GAIN DEMO] Bass Weight", channel, { { "preamp.api312.gain", 20.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.output", -17.0f } } },
    { "[GAIN DEMO] Pad + Grind", channel, { { "preamp.api312.pad", 1.0f }, { "preamp.api312.gain", 30.0f }, { "preamp.api312.output", -20.0f } } },
    { "[GAIN DEMO] Aggressive 2520", channel, { { "preamp.api312.pad", 1.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.gain", 36.0f }, { "preamp.api312.output", -20.0f } } },
    { "[GAIN DEMO] 3:1 Headroom", channel, { { "preamp.api312.gain", 10.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.output", -4.0f } } },
    { "Kick Punch", channel, { { "preamp.api312.gain", 12.0f }, { "preamp.api312.output", -16.0f } } },
    { "Snare Snap", channel, { { "preamp.api312.gain", 14.0f }, { "preamp.api312.output", -19.0f } } },
    { "Vocal Edge", channel, { { "preamp.api312.gain", 16.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.output", -12.0f } } },
    { "Guitar DI Bite", channel, { { "preamp.api312.pad", 1.0f }, { "preamp.api312.gain", 25.0f }, { "preamp.api312.output", -14.0f } } },
    { "[GAIN DEMO] Clean Punch", mastering, { { "preamp.api312.gain", 5.0f }, { "preamp.api312.output", -6.0f } } },
    { "[GAIN DEMO] 3:1 Warm", mastering, { { "preamp.api312.gain", 45.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.output", 2.0f } } },
    { "Bus Punch", mastering, { { "preamp.api312.gain", 8.0f }, { "preamp.api312.output", -10.0f } } },
    { "Sum Snap", mastering, { { "preamp.api312.gain", 6.0f }, { "preamp.api312.output", -8.0f } } },
    { "Clean Lift", mastering, { { "preamp.api312.gain", 2.0f }, { "preamp.api312.output", -1.5f } } },
    { "Desk Drive", mastering, { { "preamp.api312.gain", 14.0f }, { "preamp.api312.output", -19.0f } } },
    { "Pad Sum", mastering, { { "preamp.api312.pad", 1.0f }, { "preamp.api312.gain", 15.0f }, { "preamp.api312.output", 0.0f } } },
    { "Mix Bite", mastering, { { "preamp.api312.gain", 10.0f }, { "preamp.api312.output", -13.0f } } },
    { "3:1 Sum", mastering, { { "preamp.api312.gain", 7.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.output", 0.0f } } },
    { "Transformer Push", mastering, { { "preamp.api312.gain", 12.0f }, { "preamp.api312.ratio31", 1.0f }, { "preamp.api312.output", -6.0f } } },
};

// Only drive varies in this table; autoGain is 1 in each row, even where drive is 0. That is the
// reverse of preampApi312, where every row carries its own output trim: here a row has no output
// value, so level matching rests on autoGain, and a row without it would depend on the state the
// switch was already in. Drive runs from 0 in "Unity Reference" to 85 in "Edge of Clip". Rows are
// not sorted by drive, since the first five go 10, 20, 45, 70, 0, and that sequence is the menu
// order, so do not sort them.
constexpr DeviceRow preampNeve1073[] = {
    { "[DRIVE DEMO] Transformer Kiss", channel, { { "preamp.neve1073.drive", 10.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Colour 20", channel, { { "preamp.neve1073.drive", 20.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Drum Iron", channel, { { "preamp.neve1073.drive", 45.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Hot Iron", channel, { { "preamp.neve1073.drive", 70.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Unity Reference", channel, { { "preamp.neve1073.drive", 0.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Vocal Silk", channel, { { "preamp.neve1073.drive", 18.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Drum Room Iron", channel, { { "preamp.neve1073.drive", 55.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Bass Weight", channel, { { "preamp.neve1073.drive", 35.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Guitar Edge", channel, { { "preamp.neve1073.drive", 50.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Keys Warmth", channel, { { "preamp.neve1073.drive", 25.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Line Sweetener", mastering, { { "preamp.neve1073.drive", 8.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Warm 40", mastering, { { "preamp.neve1073.drive", 40.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Edge of Clip", mastering, { { "preamp.neve1073.drive", 85.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "[DRIVE DEMO] Subtle Sheen", mastering, { { "preamp.neve1073.drive", 12.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Bus Colour", mastering, { { "preamp.neve1073.drive", 15.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Mix Warmth", mastering, { { "preamp.neve1073.drive", 20.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Program Sheen", mastering, { { "preamp.neve1073.drive", 10.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Glue Stage", mastering, { { "preamp.neve1073.drive", 25.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Sum Iron", mastering, { { "preamp.neve1073.drive", 30.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
    { "Console Push", mastering, { { "preamp.neve1073.drive", 35.0f }, { "preamp.neve1073.autoGain", 1.0f } } },
};

// gain is stored on a scale where 45 stands for unity, as "Line Unity" and "Desk Unity" show, so a
// label such as "Vocal Mic +15" becomes 45 + 15 = 60 and "Drum Line +8" becomes 53. Values below
// 45 turn the level down: "Bus Shave" at 43 is 2 under unity. With pad on, the label's 20 comes
// off again, so "Pad -20 + Gain" at 65 works out as 65 - 45 - 20 = 0. "Guitar DI HiZ" is the one
// row that switches hiz on, and it has the lowest gain, 20. The highest gain used is 75.
constexpr DeviceRow preampSsl9kj[] = {
    { "Line Unity", channel, { { "preamp.ssl9kj.gain", 45.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Mic Hot +20", channel, { { "preamp.ssl9kj.gain", 65.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Pad -20 + Gain", channel, { { "preamp.ssl9kj.gain", 65.0f }, { "preamp.ssl9kj.pad", 1.0f } } },
    { "Polarity Flip", channel, { { "preamp.ssl9kj.gain", 45.0f }, { "preamp.ssl9kj.polarity", 1.0f } } },
    { "Vocal Mic +15", channel, { { "preamp.ssl9kj.gain", 60.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Ribbon +35", channel, { { "preamp.ssl9kj.gain", 75.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Guitar DI HiZ", channel, { { "preamp.ssl9kj.gain", 20.0f }, { "preamp.ssl9kj.hiz", 1.0f } } },
    { "Drum Line +8", channel, { { "preamp.ssl9kj.gain", 53.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Synth Line", channel, { { "preamp.ssl9kj.gain", 42.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Quiet Source +45", channel, { { "preamp.ssl9kj.gain", 75.0f }, { "preamp.ssl9kj.pad", 0.0f }, { "preamp.ssl9kj.hiz", 0.0f } } },
    { "Mic Warm +10", mastering, { { "preamp.ssl9kj.gain", 55.0f }, { "preamp.ssl9kj.pad", 0.0f } } },
    { "Desk Unity", mastering, { { "preamp.ssl9kj.gain", 45.0f }, { "preamp.ssl9kj.pad", 0.0f }, { "preamp.ssl9kj.polarity", 0.0f } } },
    { "Line Trim +5", mastering, { { "preamp.ssl9kj.gain", 50.0f } } },
    { "Clean Feed", mastering, { { "preamp.ssl9kj.gain", 45.0f }, { "preamp.ssl9kj.polarity", 0.0f } } },
    { "Hot Line", mastering, { { "preamp.ssl9kj.gain", 51.0f } } },
    { "Pad Safety", mastering, { { "preamp.ssl9kj.gain", 65.0f }, { "preamp.ssl9kj.pad", 1.0f } } },
    { "Bus Shave", mastering, { { "preamp.ssl9kj.gain", 43.0f } } },
    { "Mix Headroom", mastering, { { "preamp.ssl9kj.gain", 39.0f } } },
    { "Clean Gain", mastering, { { "preamp.ssl9kj.gain", 48.0f } } },
    { "Subtle Heat", mastering, { { "preamp.ssl9kj.gain", 52.0f } } },
};

// speed is a two-way selector and not a tape speed: "Warm 15 ips" stores 0 and "Clean 30 ips"
// stores 1. inputDrive is signed, from -1 in "Print Safe" to 10 in "Lo-Fi Bed". wowFlutter and
// headBump go well past 100, up to 200 and 180, so do not clamp them to 100 as if they were shares
// like mix. Where both are given, headBump goes with speed: 100 to 180 in the speed 0 rows, 20 to
// 60 in the speed 1 rows. mix appears only in the four rows that blend, at 50 to 80.
constexpr DeviceRow tapeA80[] = {
    { "Clean 30 ips", mastering, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", 0.5f }, { "tape.a80.wowFlutter", 60.0f }, { "tape.a80.headBump", 20.0f } } },
    { "Warm 15 ips", mastering, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 2.0f }, { "tape.a80.wowFlutter", 80.0f }, { "tape.a80.headBump", 120.0f } } },
    { "Subtle Glue", mastering, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", 1.5f }, { "tape.a80.wowFlutter", 50.0f }, { "tape.a80.headBump", 60.0f } } },
    { "Vintage Wow", mastering, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 2.0f }, { "tape.a80.wowFlutter", 160.0f }, { "tape.a80.headBump", 110.0f } } },
    { "Half Mix", mastering, { { "tape.a80.inputDrive", 5.0f }, { "tape.a80.mix", 50.0f } } },
    { "Sum Polish", mastering, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", 1.0f }, { "tape.a80.wowFlutter", 40.0f }, { "tape.a80.headBump", 50.0f } } },
    { "Modern 30", mastering, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", 0.0f }, { "tape.a80.wowFlutter", 30.0f }, { "tape.a80.headBump", 40.0f } } },
    { "Warm Sum", mastering, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 2.5f }, { "tape.a80.wowFlutter", 70.0f }, { "tape.a80.headBump", 130.0f } } },
    { "Print Safe", mastering, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", -1.0f }, { "tape.a80.wowFlutter", 40.0f }, { "tape.a80.headBump", 50.0f } } },
    { "Half Glue", mastering, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", 3.0f }, { "tape.a80.mix", 50.0f } } },
    { "Fat Saturation", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 8.0f }, { "tape.a80.headBump", 140.0f } } },
    { "Drum Rounder", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 6.0f }, { "tape.a80.wowFlutter", 60.0f }, { "tape.a80.headBump", 120.0f } } },
    { "Head Bump Lift", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 2.0f }, { "tape.a80.headBump", 180.0f } } },
    { "Drum Print", channel, { { "tape.a80.speed", 1.0f }, { "tape.a80.inputDrive", 5.0f }, { "tape.a80.wowFlutter", 50.0f } } },
    { "Bass Round", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 4.0f }, { "tape.a80.headBump", 160.0f } } },
    { "Vocal Vintage", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 3.0f }, { "tape.a80.wowFlutter", 130.0f }, { "tape.a80.headBump", 100.0f } } },
    { "Guitar Grit", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 9.0f }, { "tape.a80.wowFlutter", 90.0f } } },
    { "Keys Chorus", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 2.0f }, { "tape.a80.wowFlutter", 200.0f } } },
    { "Room Glue", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 5.0f }, { "tape.a80.mix", 70.0f } } },
    { "Lo-Fi Bed", channel, { { "tape.a80.speed", 0.0f }, { "tape.a80.inputDrive", 10.0f }, { "tape.a80.wowFlutter", 190.0f }, { "tape.a80.headBump", 150.0f }, { "tape.a80.mix", 80.0f } } },
};

// The setting names match those of tapeA80, but the prefix differs, so a row copied across needs
// each id changed. The numbers are tuned separately too: "Guitar Grit" has drive 8.5 here and 9
// there, with the same wowFlutter of 90. speed again stores 0 for 15 and 1 for 30, and each row
// sets speed and inputDrive. Mastering rows keep drive between -1 and 2.5, channel rows between 2
// and 9. A label need not match a setting: "Hiss Bed" is built from drive 3, wowFlutter 120 and
// mix 85, with no hiss value. "VHS Lo-Fi" alone sets all five.
constexpr DeviceRow tapeAtr102[] = {
    { "Clean Master 30", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 0.0f }, { "tape.atr102.wowFlutter", 80.0f }, { "tape.atr102.headBump", 80.0f } } },
    { "Kiss of Tape 30", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 1.0f }, { "tape.atr102.wowFlutter", 60.0f }, { "tape.atr102.headBump", 70.0f } } },
    { "Warm 15", mastering, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 2.0f }, { "tape.atr102.wowFlutter", 80.0f }, { "tape.atr102.headBump", 130.0f } } },
    { "Glue 30", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 2.0f }, { "tape.atr102.wowFlutter", 50.0f }, { "tape.atr102.headBump", 80.0f } } },
    { "Vintage Safety", mastering, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 0.5f }, { "tape.atr102.wowFlutter", 110.0f }, { "tape.atr102.headBump", 100.0f } } },
    { "Sum Shine", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 1.0f }, { "tape.atr102.wowFlutter", 40.0f }, { "tape.atr102.headBump", 60.0f } } },
    { "Polish 30", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 1.5f }, { "tape.atr102.wowFlutter", 40.0f }, { "tape.atr102.headBump", 70.0f } } },
    { "Soft Glue", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 2.5f }, { "tape.atr102.mix", 70.0f } } },
    { "Modern Tape", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 0.5f }, { "tape.atr102.wowFlutter", 20.0f }, { "tape.atr102.headBump", 50.0f } } },
    { "Safety Print", mastering, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", -1.0f }, { "tape.atr102.wowFlutter", 50.0f }, { "tape.atr102.headBump", 60.0f } } },
    { "Hot Half-Inch", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 7.0f }, { "tape.atr102.headBump", 120.0f } } },
    { "Drum Round", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 5.0f }, { "tape.atr102.headBump", 130.0f } } },
    { "Bass Print", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 4.0f }, { "tape.atr102.headBump", 170.0f } } },
    { "Vocal Hug", channel, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 2.5f }, { "tape.atr102.wowFlutter", 70.0f }, { "tape.atr102.headBump", 90.0f } } },
    { "Guitar Grit", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 8.5f }, { "tape.atr102.wowFlutter", 90.0f } } },
    { "Keys Wobble", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 2.0f }, { "tape.atr102.wowFlutter", 190.0f } } },
    { "VHS Lo-Fi", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 9.0f }, { "tape.atr102.wowFlutter", 200.0f }, { "tape.atr102.headBump", 60.0f }, { "tape.atr102.mix", 90.0f } } },
    { "Parallel Half", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 7.0f }, { "tape.atr102.mix", 50.0f } } },
    { "Piano Print", channel, { { "tape.atr102.speed", 1.0f }, { "tape.atr102.inputDrive", 2.0f }, { "tape.atr102.wowFlutter", 70.0f }, { "tape.atr102.headBump", 100.0f } } },
    { "Hiss Bed", channel, { { "tape.atr102.speed", 0.0f }, { "tape.atr102.inputDrive", 3.0f }, { "tape.atr102.wowFlutter", 120.0f }, { "tape.atr102.mix", 85.0f } } },
};

} // namespace

// Hands the nine row arrays above, 180 presets in all, to the caller's table. The arrays sit in an
// unnamed namespace, so this function is the only way to them from outside. It returns nothing,
// and it does not look at what the table already holds before adding, so a caller that needs to
// know about existing keys has to check for itself. To add a device, write its array above and
// give it a line in keys; an array without such a line compiles but never reaches the table.
void addChannelDevicePresets (PresetTable& table)
{
    // keyRows ties a device key to its array. The resulting type names only the entry capacity and
    // not the number of rows, so arrays of different lengths can share this one list. That also
    // means the compiler cannot catch a mismatched pair: putting tapeA80 beside "tape.atr102"
    // would build, yet file rows whose ids start with "tape.a80" under the other key. Check the
    // string against the id prefix when editing. Being static constexpr, the list is worked out at
    // compile time and exists once, so a call builds nothing, and keyRows has to stay usable in
    // constant expressions.
    static constexpr rows::KeyRows<deviceEntryCapacity> keys[] = {
        rows::keyRows ("exciter.aphex204", exciterAphex204),
        rows::keyRows ("filter.hlf3c", filterHlf3c),
        rows::keyRows ("filter.urei565", filterUrei565),
        rows::keyRows ("meter.bridge", meterBridge),
        rows::keyRows ("preamp.api312", preampApi312),
        rows::keyRows ("preamp.neve1073", preampNeve1073),
        rows::keyRows ("preamp.ssl9kj", preampSsl9kj),
        rows::keyRows ("tape.a80", tapeA80),
        rows::keyRows ("tape.atr102", tapeAtr102),
    };
    // A single call passes the whole list, in the order written above. No count is given, so a new
    // line in keys needs no change here. The list is constant, which leaves the table as the only
    // thing this function can alter.
    rows::addKeys (table, keys);
}

} // namespace kol::presets::data
