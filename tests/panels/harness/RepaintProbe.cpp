#include "harness/RepaintProbe.h"

namespace kol::test
{

namespace
{
// A cached image that caches nothing: it notes each invalidated area and lets the request go on
// towards the window as usual.
class RecordingImage final : public juce::CachedComponentImage
{
public:
    RecordingImage (juce::Component& owner, std::shared_ptr<RepaintProbe::Record> into)
        : component (owner)
        , record (std::move (into))
    {
    }

    void paint (juce::Graphics&) override { }

    bool invalidateAll() override
    {
        record->areas.push_back (component.getLocalBounds());
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        record->areas.push_back (area);
        return true;
    }

    void releaseResources() override { }

private:
    juce::Component& component;
    std::shared_ptr<RepaintProbe::Record> record;
};
} // namespace

RepaintProbe::RepaintProbe (juce::Component& component)
    : target (&component)
    , record (std::make_shared<Record>())
{
    component.setCachedComponentImage (new RecordingImage (component, record));
    clear(); // installing the hook repaints the component once
}

RepaintProbe::~RepaintProbe()
{
    release();
}

void RepaintProbe::release()
{
    if (target != nullptr)
        target->setCachedComponentImage (nullptr);
    target = nullptr;
}

juce::Rectangle<int> RepaintProbe::unionArea() const
{
    juce::Rectangle<int> all;
    for (auto& area : record->areas)
        all = all.isEmpty() ? area : all.getUnion (area);
    return all;
}

bool RepaintProbe::allInside (juce::Rectangle<int> allowed) const
{
    for (auto& area : record->areas)
        if (!allowed.contains (area))
            return false;
    return true;
}

} // namespace kol::test
