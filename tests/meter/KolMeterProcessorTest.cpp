// The meter bridge's processor: identity, pass-through, readings, the reset request, presets
// and the audio thread's budget.

#include "meter/KolMeterProcessor.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

using kol::test::signal::sine;

constexpr const char* resetId = "meter.bridge.reset";

// Fixture that owns a processor already prepared in its default stereo layout, plus the MIDI
// buffer passed with each block. The play overloads copy the signal into temporary buffers and
// drop the output, so they serve tests that read the meters, not the audio.
struct Meter
{
    std::unique_ptr<KolMeterProcessor> processor = std::make_unique<KolMeterProcessor>();
    juce::MidiBuffer midi;

    // Tests also pass blocks far longer than the 512 samples announced here, up to 48000, so their
    // expected readings rely on the processor coping with any buffer length.
    explicit Meter (double sampleRate = 48000.0) { processor->prepareToPlay (sampleRate, 512); }

    /** Runs the processor over a stereo signal in host buffers of hostBlock samples. */
    void play (const std::vector<float>& left, const std::vector<float>& right, int hostBlock = 512)
    {
        // Only the length of left bounds the loop, so right must be at least as long.
        for (size_t start = 0; start < left.size(); start += size_t (hostBlock))
        {
            // The last buffer takes what is left: 48000 samples in blocks of 512 make 93 full
            // buffers and one of 384.
            const int n = int (std::min (size_t (hostBlock), left.size() - start));
            juce::AudioBuffer<float> buffer (2, n);
            buffer.copyFrom (0, 0, left.data() + start, n);
            buffer.copyFrom (1, 0, right.data() + start, n);
            processor->processBlock (buffer, midi);
        }
    }

    void play (const std::vector<float>& both, int hostBlock = 512) { play (both, both, hostBlock); }

    // The pointer is dereferenced unchecked, and getParameter returns null for an unknown id, so
    // callers must pass one that exists.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->apvts.getParameter (id); }
};

juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

TEST (MeterBridge, IdentityAndParameters)
{
    KolMeterProcessor p;
    EXPECT_EQ (p.getName(), "KOL DovorOzivez");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "");
    EXPECT_EQ (p.apvts.state.getType().toString(), "KolMeterParams");
    EXPECT_EQ (&p.apvtsRef(), &p.apvts);
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");

    const char* ids[] = { "meter.bridge.vu", "meter.bridge.squareLeds", "meter.bridge.srcS", "meter.bridge.hold",
        "meter.bridge.auto", resetId, "meter.bridge.targetLufs", "meter.bridge.targetTp" };
    // Compared by index below, so the order in which the parameters are registered is part of what
    // this test pins down.
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), 8);
    for (int i = 0; i < 8; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), ids[i]);
        EXPECT_FALSE (ranged->isAutomatable()) << ids[i];
        EXPECT_TRUE (ranged->isMetaParameter()) << ids[i];
    }

    // -90 stands for "no block closed yet". It differs from measured silence, which reads -120.691
    // in the tests below.
    EXPECT_EQ (p.lufsMomentary.load(), -90.0f);
    EXPECT_EQ (p.lufsShortTerm.load(), -90.0f);
    EXPECT_EQ (p.lufsIntegrated.load(), -90.0f);
    EXPECT_EQ (p.loudnessRange.load(), 0.0f);
    EXPECT_EQ (p.truePeakDb.load(), -120.0f);
    EXPECT_EQ (p.samplePeakL.load(), 0.0f);
    EXPECT_EQ (p.samplePeakR.load(), 0.0f);
    EXPECT_EQ (p.loudnessBlockLength(), 4800);
    EXPECT_EQ (p.weighting().shelf.b0, 1.0); // pass-through until prepared
}

TEST (MeterBridge, AcceptsAnyLayout)
{
    KolMeterProcessor p;
    using Set = juce::AudioChannelSet;
    // Only the first element names std::pair. The list's type is deduced from it, and the bare
    // braces after it convert to that type.
    for (auto [in, out] :
        { std::pair { Set::mono(), Set::mono() }, { Set::mono(), Set::stereo() }, { Set::stereo(), Set::stereo() },
            { Set::create5point1(), Set::create5point1() }, { Set::disabled(), Set::stereo() } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        EXPECT_TRUE (p.checkBusesLayoutSupported (layout)) << in.getDescription() << " -> " << out.getDescription();
    }
}

TEST (MeterBridge, EditorIsTheBridgeSize)
{
    KolMeterProcessor p;
    // The caller owns the editor. Declared after the processor, it is destroyed first, as an
    // editor must not outlive its processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 220);
}

TEST (MeterBridge, OutputIsTheInputToTheBit)
{
    // The longest buffer, 4801 samples, is one more than 100 ms at 48 kHz, so there a loudness
    // block closes inside the buffer and not at its edge.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int channels : { 1, 2, 6 })
            for (int blockSize : { 1, 64, 4801 })
            {
                Meter m (rate);
                const auto set = juce::AudioChannelSet::canonicalChannelSet (channels);
                ASSERT_TRUE (m.processor->setBusesLayout (layoutOf (set, set)));
                juce::AudioBuffer<float> buffer (channels, blockSize);
                for (int c = 0; c < channels; ++c)
                {
                    // Each channel gets its own seed, so swapped or duplicated channels would not
                    // compare equal.
                    const auto noise = kol::test::signal::noise (blockSize, 1.0f, std::uint32_t (c + 1));
                    buffer.copyFrom (c, 0, noise.data(), blockSize);
                }
                // A NaN must come through untouched too. It never equals itself, so the check has
                // to compare bits and not float values.
                buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
                juce::AudioBuffer<float> original (buffer);
                m.midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);

                // The same buffer goes through three times in place, so it still matches the copy
                // only if no pass alters it.
                for (int i = 0; i < 3; ++i)
                    m.processor->processBlock (buffer, m.midi);

                EXPECT_TRUE (kol::test::bitIdentical (buffer, original))
                    << rate << " Hz, " << channels << " ch, " << blockSize;
                EXPECT_EQ (m.midi.getNumEvents(), 1);
            }
}

TEST (MeterBridge, OutputsWithoutAnInputAreSilenced)
{
    // Mono in, stereo out: the second channel of the host buffer has no input behind it.
    Meter m;
    ASSERT_TRUE (
        m.processor->setBusesLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo())));
    // The fixture prepared the processor for stereo in, so it is prepared again once the new
    // layout is set.
    m.processor->prepareToPlay (48000.0, 48000);

    const auto s = sine (48000, 997.0, 48000.0, 1.0f);
    // Full-scale noise plays the part of leftover data in the host's second channel. It must be
    // neither heard nor measured.
    const auto stale = kol::test::signal::noise (48000, 1.0f);
    juce::AudioBuffer<float> buffer (2, 48000);
    buffer.copyFrom (0, 0, s.data(), 48000);
    buffer.copyFrom (1, 0, stale.data(), 48000);
    m.processor->processBlock (buffer, m.midi);

    EXPECT_EQ (std::memcmp (buffer.getReadPointer (0), s.data(), s.size() * sizeof (float)), 0);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 48000), 0.0f);
    // The reading of one channel alone: half the power of the stereo sine, 0.066 - 3.01 = -2.944.
    // Had the stale noise been measured, it would read higher.
    EXPECT_NEAR (m.processor->lufsMomentary.load(), -2.944f, 0.005f);
}

TEST (MeterBridge, ReadsTheReferenceSines)
{
    Meter stereo;
    stereo.play (sine (48000, 997.0, 48000.0, 1.0f));
    EXPECT_NEAR (stereo.processor->lufsMomentary.load(), 0.066f, 0.005f);
    EXPECT_NEAR (stereo.processor->truePeakDb.load(), 0.005f, 0.01f);

    Meter mono;
    juce::AudioBuffer<float> buffer (1, 48000);
    const auto s = sine (48000, 997.0, 48000.0, 1.0f);
    buffer.copyFrom (0, 0, s.data(), 48000);
    mono.processor->processBlock (buffer, mono.midi);
    EXPECT_NEAR (mono.processor->lufsMomentary.load(), -2.944f, 0.005f);

    // Channels beyond the first two are not measured.
    Meter wide;
    juce::AudioBuffer<float> six (6, 48000);
    six.clear();
    six.copyFrom (4, 0, s.data(), 48000);
    wide.processor->processBlock (six, wide.midi);
    // Measured silence, not the -90 of an idle meter, so blocks did close while the sine on
    // channel 4 was ignored.
    EXPECT_FLOAT_EQ (wide.processor->lufsMomentary.load(), -120.691f);
    EXPECT_EQ (wide.processor->truePeakDb.load(), -120.0f);
}

TEST (MeterBridge, SamplePeaksDecayPerHostBlock)
{
    Meter m;
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    // A negative sample, so the peak has to come from the magnitude.
    buffer.setSample (0, 10, -1.0f);
    buffer.setSample (1, 20, 0.5f);
    m.processor->processBlock (buffer, m.midi);
    EXPECT_EQ (m.processor->samplePeakL.load(), 1.0f);
    EXPECT_EQ (m.processor->samplePeakR.load(), 0.5f);

    buffer.clear();
    float expected = 1.0f;
    for (int block = 0; block < 4; ++block)
    {
        // Each silent call multiplies the held peak by 0.85: 1.0, 0.85, 0.7225, 0.614, 0.522.
        m.processor->processBlock (buffer, m.midi);
        expected *= 0.85f;
        EXPECT_FLOAT_EQ (m.processor->samplePeakL.load(), expected) << block;
    }

    // A one-channel buffer has no right channel: its peak falls towards 0.
    const float right = m.processor->samplePeakR.load();
    juce::AudioBuffer<float> mono (1, 256);
    mono.clear();
    // Larger than what the right peak decays to, about 0.261 * 0.85 = 0.222. If the mono channel
    // were also taken as the right one, the reading would be 0.25 instead.
    mono.setSample (0, 0, 0.25f);
    m.processor->processBlock (mono, m.midi);
    EXPECT_FLOAT_EQ (m.processor->samplePeakR.load(), 0.85f * right);
}

TEST (MeterBridge, PrepareRestartsTheMeasurement)
{
    Meter m;
    m.play (sine (48000 * 4, 997.0, 48000.0, 0.5f));
    // These two checks make sure the readings have left their starting values, or the comparisons
    // after prepareToPlay would prove nothing. Half amplitude reads about 0.066 - 6.02 = -5.95.
    ASSERT_GT (m.processor->lufsIntegrated.load(), -10.0f);
    ASSERT_GT (m.processor->samplePeakL.load(), 0.4f);

    m.processor->prepareToPlay (44100.0, 256);
    EXPECT_EQ (m.processor->loudnessBlockLength(), 4410);
    EXPECT_EQ (m.processor->lufsMomentary.load(), -90.0f);
    EXPECT_EQ (m.processor->lufsShortTerm.load(), -90.0f);
    EXPECT_EQ (m.processor->lufsIntegrated.load(), -90.0f);
    EXPECT_EQ (m.processor->loudnessRange.load(), 0.0f);
    EXPECT_EQ (m.processor->truePeakDb.load(), -120.0f);
    EXPECT_EQ (m.processor->samplePeakL.load(), 0.0f);
    // With a tolerance of 0.0 the coefficients must be exactly those designed for the new rate.
    EXPECT_NEAR (
        m.processor->weighting().shelf.b0, kol::metering::KWeightingDesign::forSampleRate (44100.0).shelf.b0, 0.0);
}

TEST (MeterBridge, LoudnessRangeOfAConstantSignalIsZero)
{
    Meter m;
    m.play (sine (48000 * 6, 997.0, 48000.0, 1.0f));
    EXPECT_EQ (m.processor->loudnessRange.load(), 0.0f);

    // Louder and quieter, then silence: once the short-term window holds only silence,
    // momentary and short-term read the floor and integrated and range stay where they were.
    m.play (sine (48000 * 6, 997.0, 48000.0, 0.1f));
    // The two passages lie 20 LU apart, since a tenth of the amplitude is -20 dB.
    EXPECT_GT (m.processor->loudnessRange.load(), 10.0f);
    m.play (std::vector<float> (48000 * 4, 0.0f));
    const float integrated = m.processor->lufsIntegrated.load();
    const float range = m.processor->loudnessRange.load();

    // The first four seconds of silence flushed the windows, so another four may not move
    // integrated or range by a single bit.
    m.play (std::vector<float> (48000 * 4, 0.0f));
    EXPECT_FLOAT_EQ (m.processor->lufsMomentary.load(), -120.691f);
    EXPECT_FLOAT_EQ (m.processor->lufsShortTerm.load(), -120.691f);
    EXPECT_EQ (m.processor->lufsIntegrated.load(), integrated);
    EXPECT_EQ (m.processor->loudnessRange.load(), range);
}

// Records each value the parameter announces to its listeners. It grows a vector inside the
// callback, so it cannot be attached where allocations are counted.
struct ValueSpy : juce::AudioProcessorParameter::Listener
{
    std::vector<float> values;
    void parameterValueChanged (int, float v) override { values.push_back (v); }
    void parameterGestureChanged (int, bool) override { }
};

TEST (MeterBridge, ResetRequestIsTakenAtTheStartOfTheNextBlock)
{
    Meter m;
    m.play (sine (48000 * 5, 997.0, 48000.0, 1.0f));
    ASSERT_GT (m.processor->lufsIntegrated.load(), -1.0f);

    ValueSpy spy;
    auto& reset = m.parameter (resetId);
    // Raised before the spy is attached, so the spy sees only the processor lowering it.
    reset.setValueNotifyingHost (1.0f);
    reset.addListener (&spy);

    // Raised, not yet taken: nothing changes until a block runs.
    EXPECT_GT (m.processor->lufsIntegrated.load(), -1.0f);
    EXPECT_EQ (reset.getValue(), 1.0f);

    // The block's own samples are measured after the reset: they raise the peaks again (the
    // true peak from a history that still holds the louder signal) but close no 100 ms block.
    m.play (sine (512, 997.0, 48000.0, 0.5f), 512);
    EXPECT_EQ (reset.getValue(), 0.0f);
    // Exactly one notification: the request is lowered once, not on every block.
    ASSERT_EQ (spy.values.size(), 1u);
    EXPECT_EQ (spy.values[0], 0.0f);
    EXPECT_EQ (m.processor->lufsMomentary.load(), -90.0f);
    EXPECT_EQ (m.processor->lufsShortTerm.load(), -90.0f);
    EXPECT_EQ (m.processor->lufsIntegrated.load(), -90.0f);
    EXPECT_EQ (m.processor->loudnessRange.load(), 0.0f);
    // Half amplitude alone is about -6 dB. The upper bound shows that the old full-scale maximum
    // is gone, with room for what the louder history adds.
    EXPECT_GT (m.processor->truePeakDb.load(), -7.0f);
    EXPECT_LT (m.processor->truePeakDb.load(), -1.0f);
    // Without the reset the old peak near 1.0 would only have decayed to about 0.85 and hidden the
    // new 0.5.
    EXPECT_NEAR (m.processor->samplePeakL.load(), 0.5f, 0.01f);

    // Without a new request the next blocks measure on.
    m.play (sine (4800, 997.0, 48000.0, 0.5f), 4800);
    // The 512 samples left pending plus these 4800 close one block, which gives momentary a
    // reading again.
    EXPECT_GT (m.processor->lufsMomentary.load(), -10.0f);
    EXPECT_EQ (spy.values.size(), 1u);
    // The spy is destroyed before the meter, so it must be detached or the parameter would keep a
    // dangling pointer.
    reset.removeListener (&spy);
}

TEST (MeterBridge, ResetKeepsTheFiltersAndTheTruePeakHistory)
{
    // Two meters hear the same second; one is reset. Four blocks later its momentary window
    // holds the same blocks as the other's, and reads the same to the bit only if its
    // K-weighting memories carried over.
    const auto s = sine (48000 * 2, 997.0, 48000.0, 0.7f);
    const std::vector<float> first (s.begin(), s.begin() + 48000), second (s.begin() + 48000, s.end());
    Meter kept, reset;
    kept.play (first, 4800);
    reset.play (first, 4800);

    reset.parameter (resetId).setValueNotifyingHost (1.0f);
    // Four blocks of 4800 are 400 ms, the whole momentary window, so nothing from before the reset
    // is left in it except through the filter memories.
    const std::vector<float> fourBlocks (second.begin(), second.begin() + 4 * 4800);
    kept.play (fourBlocks, 4800);
    reset.play (fourBlocks, 4800);
    EXPECT_EQ (reset.processor->lufsMomentary.load(), kept.processor->lufsMomentary.load());
    // Integrated loudness needs a full window of four blocks, so exactly one gating block has
    // counted since the reset, and its mean is that block's own loudness.
    EXPECT_EQ (reset.processor->lufsIntegrated.load(), reset.processor->lufsMomentary.load());

    // An impulse just before the reset is still interpolated after it.
    Meter impulse;
    std::vector<float> lastSampleHigh (64, 0.0f);
    lastSampleHigh.back() = 1.0f;
    impulse.play (lastSampleHigh, 64);
    impulse.parameter (resetId).setValueNotifyingHost (1.0f);
    impulse.play (std::vector<float> (64, 0.0f), 64);
    // The impulse reaches the largest interpolator tap only six samples into the second buffer,
    // after the reset. That tap is the windowed sinc 0.125 samples off its centre: 0.974495 *
    // 0.998930 = 0.973452, or about -0.234 dB. With a cleared history the meter would stay at
    // -120.
    EXPECT_NEAR (impulse.processor->truePeakDb.load(), 20.0f * std::log10 (0.97345215f), 1e-4f);
}

TEST (MeterBridge, ApplyEntriesKeepsTheSharedContract)
{
    Meter m;
    auto& target = m.parameter ("meter.bridge.targetLufs");
    auto& hold = m.parameter ("meter.bridge.hold");
    auto& autoPeak = m.parameter ("meter.bridge.auto");

    // With false, parameters that are not listed keep their values. The unknown id is skipped
    // without stopping the entries after it.
    m.processor->applyEntries (
        { { "meter.bridge.targetLufs", -23.0f }, { "no.such.parameter", 1.0f }, { "meter.bridge.hold", 1.0f },
            { "meter.bridge.targetTp", -40.0f }, { "meter.bridge.targetLufs", -16.0f } },
        false);
    EXPECT_FLOAT_EQ (target.convertFrom0to1 (target.getValue()), -16.0f); // later entries win
    EXPECT_EQ (hold.getValue(), 1.0f);
    // The entry asked for -40, and the parameter limits it to -6.
    EXPECT_FLOAT_EQ (
        m.parameter ("meter.bridge.targetTp").convertFrom0to1 (m.parameter ("meter.bridge.targetTp").getValue()),
        -6.0f);

    m.processor->applyEntries ({}, false);
    EXPECT_EQ (hold.getValue(), 1.0f);

    // Moved away from its default of 1, so that the restore below becomes visible.
    autoPeak.setValueNotifyingHost (0.0f);
    // With true, everything not listed returns to its default first: hold to 0, auto to 1, the
    // loudness target to -14. The listed entry is then applied on top.
    m.processor->applyEntries ({ { "meter.bridge.vu", 1.0f } }, true);
    EXPECT_EQ (hold.getValue(), 0.0f);
    EXPECT_EQ (autoPeak.getValue(), 1.0f);
    EXPECT_FLOAT_EQ (target.convertFrom0to1 (target.getValue()), -14.0f);
    EXPECT_EQ (m.parameter ("meter.bridge.vu").getValue(), 1.0f);
}

TEST (MeterBridge, ProcessingAllocatesNothing)
{
    Meter m;
    const auto s = sine (48000 * 5, 997.0, 48000.0, 0.5f);
    // The buffer and the parameter lookup are set up before counting starts, so only the work
    // inside run is counted.
    juce::AudioBuffer<float> buffer (2, 480);
    auto& reset = m.parameter (resetId);

    // Blocks close, the loudness range fills and a reset request is consumed (and lowered,
    // notifying the host) on the audio thread, all under the counter.
    std::size_t allocations = 0, frees = 0;
    const auto run = [&] (size_t from, size_t to)
    {
        // The counter lives only as long as one run, which leaves the host's own raising of the
        // reset, between the two runs, uncounted.
        kol::test::AllocationCounter counter;
        for (size_t start = from; start + 480 <= to; start += 480)
        {
            buffer.copyFrom (0, 0, s.data() + start, 480);
            buffer.copyFrom (1, 0, s.data() + start, 480);
            m.processor->processBlock (buffer, m.midi);
        }
        allocations += counter.allocations();
        frees += counter.frees();
    };

    // Half the signal is 120000 samples, exactly 250 buffers of 480, so no sample is skipped at
    // the seam.
    run (0, s.size() / 2);
    reset.setValueNotifyingHost (1.0f);
    run (s.size() / 2, s.size());

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (frees, 0u);
    // The last two checks prove that the counted code did take the reset and close blocks, so the
    // zero counts do not come from idle processing.
    EXPECT_EQ (reset.getValue(), 0.0f);
    EXPECT_GT (m.processor->lufsMomentary.load(), -10.0f);
}

} // namespace
