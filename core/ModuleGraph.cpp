#include "core/ModuleGraph.h"

namespace kol
{

namespace
{
constexpr float halfRootTwo = 0.70710677f;

/** (l + r)·k and (l − r)·k: encodes left/right to mid/side and, applied again, decodes. */
void sumAndDifference (float* l, float* r, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float left = l[i], right = r[i];
        l[i] = (left + right) * halfRootTwo;
        r[i] = (left - right) * halfRootTwo;
    }
}
} // namespace

void ModuleGraph::publish (SnapshotPtr snapshot)
{
    const juce::SpinLock::ScopedLockType sl (lock);
    auto old = currentSnapshot;
    currentSnapshot = std::move (snapshot);

    if (old != nullptr && old != currentSnapshot)
        retired.push_back (old);

    // `old` still holds the snapshot this publish replaced, so it survives until a later publish.
    retired.erase (
        std::remove_if (retired.begin(), retired.end(), [] (const SnapshotPtr& s) { return s.use_count() == 1; }),
        retired.end());
}

ModuleGraph::SnapshotPtr ModuleGraph::current() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return currentSnapshot;
}

bool ModuleGraph::tryFetch (SnapshotPtr& out) const
{
    const juce::SpinLock::ScopedTryLockType sl (lock);
    if (!sl.isLocked())
        return false;

    if (out != currentSnapshot)
        out = currentSnapshot;
    return true;
}

size_t ModuleGraph::retiredCount() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return retired.size();
}

void ModuleGraph::processSnapshot (Snapshot& snapshot, juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    const int n = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    buffer.setNotClear();

    const bool midSide = context.midSide && n > 0 && numChannels >= 2;
    if (midSide)
        sumAndDifference (buffer.getWritePointer (0), buffer.getWritePointer (1), n);

    // A host may hand over a block longer than it announced, and an outgoing chain may have
    // been prepared for an older block size: no module ever sees more than it was prepared for.
    const int piece = snapshot.preparedBlockSize > 0 ? snapshot.preparedBlockSize : n;
    if (n <= piece)
    {
        for (auto& module : snapshot.modules)
            module->processBlock (buffer, context);
    }
    else
    {
        float* const* channels = buffer.getArrayOfWritePointers();
        for (int start = 0; start < n; start += piece)
        {
            const int length = std::min (piece, n - start);
            juce::AudioBuffer<float> view (channels, numChannels, start, length);
            auto pieceContext = context;
            pieceContext.numSamples = length;
            for (auto& module : snapshot.modules)
                module->processBlock (view, pieceContext);
        }
    }

    if (midSide)
        sumAndDifference (buffer.getWritePointer (0), buffer.getWritePointer (1), n);
}

} // namespace kol
