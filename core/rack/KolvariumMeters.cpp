// The rack's readings: gain reduction and module levels from the running chain's meter
// sources, loudness and true peak of the output, and the analyser feed.

#include "core/rack/KolvariumProcessor.h"

void KolvariumProcessor::prepareMeters (double sampleRate)
{
    loudness.prepare (sampleRate);
}

namespace
{
// Both ends are included, and the classes between them must be neighbours in the enum. The search
// ends at the first class with a module, even if that module has no reading; absent is then
// returned.
float firstReading (const kol::ModuleGraph::Snapshot* snapshot, int from, int to, float absent) noexcept
{
    if (snapshot == nullptr)
        return absent;
    for (int k = from; k <= to; ++k)
    {
        const auto& source = snapshot->meterSources[size_t (k)];
        if (source.module != nullptr)
            return source.reading != nullptr ? source.reading->load() : absent;
    }
    return absent;
}
} // namespace

void KolvariumProcessor::writeOutputMeters (
    const juce::AudioBuffer<float>& buffer, bool bypassed, const kol::ModuleGraph::Snapshot* snapshot) noexcept
{
    using Graph = kol::ModuleGraph;

    // The request is taken before the block is measured, so this block already counts towards the
    // restarted integrated loudness.
    if (meterResetRequest.exchange (false))
        loudness.restartIntegrated();
    loudness.process (buffer, 2);

    if (bypassed)
    {
        // Bypass puts the readings back to the values they start with, the same ones used when no
        // module supplies a reading.
        grLevel.exchange (0.0f);
        limiterGrLevel.exchange (0.0f);
        eqInputLevel.exchange (-60.0f);
        preampOutputLevel.exchange (-60.0f);
    }
    else
    {
        grLevel.exchange (firstReading (snapshot, Graph::sslgComp, Graph::urei1176Comp, 0.0f));
        limiterGrLevel.exchange (firstReading (snapshot, Graph::neve2264Limiter, Graph::pye4060, 0.0f));
        eqInputLevel.exchange (firstReading (snapshot, Graph::ssl9kjEq, Graph::ssl9kjEq, -60.0f));
        preampOutputLevel.exchange (firstReading (snapshot, Graph::api312Preamp, Graph::api312Preamp, -60.0f));
    }

    // Analyser feed: single producer; what does not fit is dropped, nothing waits.
    const int n = buffer.getNumSamples();
    if (n <= 0 || buffer.getNumChannels() == 0)
        return;

    int start1, size1, start2, size2;
    // The free space may wrap round the buffer end. With the write position at 16284 and room for
    // 512 samples, size1 is 100 and size2 is 412, so the second copy starts at source sample 100.
    analyzerFifo.prepareToWrite (n, start1, size1, start2, size2);
    // A mono buffer feeds both analyser channels from channel 0.
    const int right = buffer.getNumChannels() > 1 ? 1 : 0;
    if (size1 > 0)
    {
        analyzerBuffer.copyFrom (0, start1, buffer, 0, 0, size1);
        analyzerBuffer.copyFrom (1, start1, buffer, right, 0, size1);
    }
    if (size2 > 0)
    {
        analyzerBuffer.copyFrom (0, start2, buffer, 0, size1, size2);
        analyzerBuffer.copyFrom (1, start2, buffer, right, size1, size2);
    }
    // This comes after the copies because it makes the samples available to the reader; it counts
    // only what fitted, not n.
    analyzerFifo.finishedWrite (size1 + size2);
}
