// The VST3 entry point of every deliverable. It hands out the framework's plug-in factory,
// with three guards around the audio component. A host block longer than the maximum it
// announced in setupProcessing is passed on in pieces no longer than that maximum: the
// framework's VST3 client sizes its channel scratch buffers by the announced maximum and
// would otherwise write past them; hosts that keep to their announcement see no difference.
// A state whose framework trailer is damaged is refused before the client reads it (see
// StateTrailerCheck.h); every sound state reaches the client byte for byte. And a processing
// setup at a rate that is not a positive number is refused, since no model can be designed
// for it.

#include "plugins/vst3/StateTrailerCheck.h"

#include <juce_core/juce_core.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

using namespace Steinberg;

extern "C" IPluginFactory* PLUGIN_API kolFrameworkPluginFactory();

namespace
{

/** Reference counting shared by the two wrappers. */
class RefCounted
{
protected:
    uint32 retain() noexcept { return ++count; }
    uint32 drop() noexcept { return --count; }

private:
    std::atomic<uint32> count { 1 };
};

class GuardedComponent final : public Vst::IComponent, public Vst::IAudioProcessor, private RefCounted
{
public:
    GuardedComponent (Vst::IComponent* componentIn, Vst::IAudioProcessor* processorIn)
        : component (componentIn)
        , processor (processorIn)
    {
    }

    ~GuardedComponent()
    {
        processor->release();
        component->release();
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginBase::iid)
            || FUnknownPrivate::iidEqual (iid, Vst::IComponent::iid))
        {
            addRef();
            *obj = static_cast<Vst::IComponent*> (this);
            return kResultOk;
        }
        if (FUnknownPrivate::iidEqual (iid, Vst::IAudioProcessor::iid))
        {
            addRef();
            *obj = static_cast<Vst::IAudioProcessor*> (this);
            return kResultOk;
        }
        // Everything else (connection point, unit info, context requirements ...) is the
        // framework's own object.
        return component->queryInterface (iid, obj);
    }

    uint32 PLUGIN_API addRef() override { return retain(); }

    uint32 PLUGIN_API release() override
    {
        const auto left = drop();
        if (left == 0)
            delete this;
        return left;
    }

    // IPluginBase
    tresult PLUGIN_API initialize (FUnknown* context) override { return component->initialize (context); }
    tresult PLUGIN_API terminate() override { return component->terminate(); }

    // IComponent
    tresult PLUGIN_API getControllerClassId (TUID classId) override
    {
        return component->getControllerClassId (classId);
    }
    tresult PLUGIN_API setIoMode (Vst::IoMode mode) override { return component->setIoMode (mode); }
    int32 PLUGIN_API getBusCount (Vst::MediaType type, Vst::BusDirection dir) override
    {
        return component->getBusCount (type, dir);
    }
    tresult PLUGIN_API getBusInfo (Vst::MediaType type, Vst::BusDirection dir, int32 index, Vst::BusInfo& bus) override
    {
        return component->getBusInfo (type, dir, index, bus);
    }
    tresult PLUGIN_API getRoutingInfo (Vst::RoutingInfo& inInfo, Vst::RoutingInfo& outInfo) override
    {
        return component->getRoutingInfo (inInfo, outInfo);
    }
    tresult PLUGIN_API activateBus (Vst::MediaType type, Vst::BusDirection dir, int32 index, TBool state) override
    {
        return component->activateBus (type, dir, index, state);
    }
    tresult PLUGIN_API setActive (TBool state) override { return component->setActive (state); }
    tresult PLUGIN_API setState (IBStream* state) override
    {
        // The client reads from the stream's start; a stream that cannot go there it refuses itself.
        if (state == nullptr || state->seek (0, IBStream::kIBSeekSet, nullptr) != kResultTrue)
            return component->setState (state);

        std::vector<char> bytes;
        if (!readWhole (*state, bytes) || !kol::vst3::stateTrailerIsSound (bytes.data(), bytes.size()))
            return kResultFalse;

        auto* checked = new MemoryStream (bytes.data(), TSize (bytes.size()));
        const auto result = component->setState (checked);
        checked->release();
        return result;
    }
    tresult PLUGIN_API getState (IBStream* state) override { return component->getState (state); }

    // IAudioProcessor
    tresult PLUGIN_API setBusArrangements (
        Vst::SpeakerArrangement* inputs, int32 numIns, Vst::SpeakerArrangement* outputs, int32 numOuts) override
    {
        return processor->setBusArrangements (inputs, numIns, outputs, numOuts);
    }
    tresult PLUGIN_API getBusArrangement (Vst::BusDirection dir, int32 index, Vst::SpeakerArrangement& arr) override
    {
        return processor->getBusArrangement (dir, index, arr);
    }
    tresult PLUGIN_API canProcessSampleSize (int32 size) override { return processor->canProcessSampleSize (size); }
    uint32 PLUGIN_API getLatencySamples() override { return processor->getLatencySamples(); }
    uint32 PLUGIN_API getTailSamples() override { return processor->getTailSamples(); }
    tresult PLUGIN_API setProcessing (TBool state) override { return processor->setProcessing (state); }

    tresult PLUGIN_API setupProcessing (Vst::ProcessSetup& setup) override
    {
        // No rate that is not a positive number can be run at: the setup is refused and the
        // component keeps the one it had (the framework's default before any).
        if (!(setup.sampleRate > 0.0) || !std::isfinite (setup.sampleRate))
            return kResultFalse;

        // Room for the pieces' bus descriptions, sized here, never on the audio thread.
        maxSamples = std::max (1, int (setup.maxSamplesPerBlock));
        const auto buses = size_t (
            component->getBusCount (Vst::kAudio, Vst::kInput) + component->getBusCount (Vst::kAudio, Vst::kOutput));
        pieceBuses.assign (std::max<size_t> (buses, 2), {});
        pieceChannels.assign (pieceBuses.size() * maxChannelsPerBus, nullptr);
        return processor->setupProcessing (setup);
    }

    tresult PLUGIN_API process (Vst::ProcessData& data) override
    {
        if (data.numSamples <= maxSamples || !fitsStorage (data))
            return processor->process (data);

        tresult result = kResultOk;
        for (int32 start = 0; start < data.numSamples; start += maxSamples)
        {
            auto piece = data;
            piece.numSamples = std::min (maxSamples, data.numSamples - start);
            size_t bus = 0;
            piece.inputs = offsetBuses (data.inputs, data.numInputs, start, data.symbolicSampleSize, bus);
            piece.outputs = offsetBuses (data.outputs, data.numOutputs, start, data.symbolicSampleSize, bus);
            if (start > 0)
            {
                // Parameter changes and events belong to the block's start; the first piece takes them.
                piece.inputParameterChanges = nullptr;
                piece.inputEvents = nullptr;
            }
            const auto r = processor->process (piece);
            if (r != kResultOk)
                result = r;
        }
        return result;
    }

private:
    static constexpr size_t maxChannelsPerBus = 64;

    /** The stream from where it stands to its end, as the client would read it; false for a
        stream larger than the client accepts (2 GiB). Some hosts report an error with the
        last bytes they deliver, so the bytes count rather than the result. */
    static bool readWhole (IBStream& stream, std::vector<char>& bytes)
    {
        constexpr size_t chunk = 4096, limit = 0x7fffffff;
        for (;;)
        {
            const size_t at = bytes.size();
            bytes.resize (at + chunk);
            int32 got = 0;
            stream.read (bytes.data() + at, int32 (chunk), &got);
            bytes.resize (at + size_t (std::clamp<int32> (got, 0, int32 (chunk))));
            if (got <= 0)
                return true;
            if (bytes.size() >= limit)
                return false;
        }
    }

    bool fitsStorage (const Vst::ProcessData& data) const noexcept
    {
        if (size_t (std::max (0, data.numInputs) + std::max (0, data.numOutputs)) > pieceBuses.size())
            return false;
        auto fits = [] (const Vst::AudioBusBuffers* buses, int32 count)
        {
            for (int32 b = 0; b < count; ++b)
                if (buses == nullptr || buses[b].numChannels < 0 || size_t (buses[b].numChannels) > maxChannelsPerBus)
                    return false;
            return true;
        };
        return fits (data.inputs, data.numInputs) && fits (data.outputs, data.numOutputs);
    }

    /** The buses of a piece starting `start` samples into the block, in the storage from `bus` on. */
    Vst::AudioBusBuffers* offsetBuses (
        const Vst::AudioBusBuffers* source, int32 count, int32 start, int32 sampleSize, size_t& bus) noexcept
    {
        if (count <= 0 || source == nullptr)
            return nullptr;

        auto* first = &pieceBuses[bus];
        for (int32 b = 0; b < count; ++b, ++bus)
        {
            auto& out = pieceBuses[bus];
            out = source[b];
            void** pointers = pieceChannels.data() + bus * maxChannelsPerBus;
            for (int32 c = 0; c < source[b].numChannels; ++c)
            {
                if (sampleSize == Vst::kSample64)
                    pointers[c]
                        = source[b].channelBuffers64 != nullptr ? source[b].channelBuffers64[c] + start : nullptr;
                else
                    pointers[c]
                        = source[b].channelBuffers32 != nullptr ? source[b].channelBuffers32[c] + start : nullptr;
            }
            if (sampleSize == Vst::kSample64)
                out.channelBuffers64 = reinterpret_cast<Vst::Sample64**> (pointers);
            else
                out.channelBuffers32 = reinterpret_cast<Vst::Sample32**> (pointers);
        }
        return first;
    }

    Vst::IComponent* component;
    Vst::IAudioProcessor* processor;
    int32 maxSamples = std::numeric_limits<int32>::max();
    std::vector<Vst::AudioBusBuffers> pieceBuses;
    std::vector<void*> pieceChannels;
};

class GuardedFactory;

/** The module's factory while a host holds it; the next GetPluginFactory after the last
    release makes a new one. */
GuardedFactory* liveFactory = nullptr;

class GuardedFactory final : public IPluginFactory3, private RefCounted
{
public:
    explicit GuardedFactory (IPluginFactory* innerFactory)
        : inner (innerFactory)
    {
        inner->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&inner2));
        inner->queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&inner3));
    }

    ~GuardedFactory()
    {
        if (inner3 != nullptr)
            inner3->release();
        if (inner2 != nullptr)
            inner2->release();
        inner->release();
        if (liveFactory == this)
            liveFactory = nullptr;
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginFactory::iid)
            || (inner2 != nullptr && FUnknownPrivate::iidEqual (iid, IPluginFactory2::iid))
            || (inner3 != nullptr && FUnknownPrivate::iidEqual (iid, IPluginFactory3::iid)))
        {
            addRef();
            *obj = static_cast<IPluginFactory3*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return retain(); }
    uint32 PLUGIN_API release() override
    {
        const auto left = drop();
        if (left == 0)
            delete this;
        return left;
    }

    tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) override { return inner->getFactoryInfo (info); }
    int32 PLUGIN_API countClasses() override { return inner->countClasses(); }
    tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) override
    {
        return inner->getClassInfo (index, info);
    }
    tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) override
    {
        return inner2 != nullptr ? inner2->getClassInfo2 (index, info) : kNotImplemented;
    }
    tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) override
    {
        return inner3 != nullptr ? inner3->getClassInfoUnicode (index, info) : kNotImplemented;
    }
    tresult PLUGIN_API setHostContext (FUnknown* context) override
    {
        return inner3 != nullptr ? inner3->setHostContext (context) : kNotImplemented;
    }

    tresult PLUGIN_API createInstance (FIDString cid, FIDString iid, void** obj) override
    {
        FUnknown* created = nullptr;
        const auto result = inner->createInstance (cid, FUnknown::iid, reinterpret_cast<void**> (&created));
        if (result != kResultOk || created == nullptr)
        {
            *obj = nullptr;
            return result;
        }

        Vst::IComponent* component = nullptr;
        Vst::IAudioProcessor* processor = nullptr;
        created->queryInterface (Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        created->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor));

        if (component == nullptr || processor == nullptr)
        {
            // The edit controller, or anything else: handed out as the framework made it.
            if (component != nullptr)
                component->release();
            if (processor != nullptr)
                processor->release();
            const auto r = created->queryInterface (iid, obj);
            created->release();
            return r;
        }

        created->release();
        auto* guarded = new GuardedComponent (component, processor);
        const auto r = guarded->queryInterface (iid, obj);
        guarded->release();
        return r;
    }

private:
    IPluginFactory* inner;
    IPluginFactory2* inner2 = nullptr;
    IPluginFactory3* inner3 = nullptr;
};

} // namespace

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    if (liveFactory == nullptr)
        liveFactory = new GuardedFactory (kolFrameworkPluginFactory());
    else
        liveFactory->addRef();
    return liveFactory;
}
