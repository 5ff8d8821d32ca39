// The VST3 entry point of every deliverable. It hands out the framework's plug-in factory,
// with guards around the audio component, which stands in for the framework's component under
// every interface that one offers, so that each of them leads back to the guarded one. A host
// block longer than the maximum it announced in setupProcessing is passed on in pieces no
// longer than that maximum: the framework's VST3 client sizes its channel scratch buffers by
// the announced maximum and would otherwise write past them; hosts that keep to their
// announcement see no difference. A state whose framework trailer is damaged is refused before
// the client reads it (see StateTrailerCheck.h), and so is one whose own part the processor
// would refuse (see core/StateGate.h); every other state reaches the client byte for byte. A
// processing setup at a rate that is not a positive number is refused, since no model can be
// designed for it; after one the client takes, the processor reports its latency at the new
// rate (see core/StateGate.h) before the host can ask for it.

#include "core/StateGate.h"
#include "plugins/vst3/StateTrailerCheck.h"

#include <juce_core/juce_core.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>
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

/** An interface of the framework's component, counted, or null when it offers none. */
template <typename Interface> Interface* interfaceOf (FUnknown* object)
{
    void* found = nullptr;
    if (object->queryInterface (Interface::iid, &found) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (found);
}

/** The object an interface belongs to (its FUnknown), uncounted. */
FUnknown* identityOf (FUnknown* anyInterface)
{
    auto* identity = interfaceOf<FUnknown> (anyInterface);
    if (identity != nullptr)
        identity->release();
    return identity;
}

class GuardedComponent final : public Vst::IComponent,
                               public Vst::IAudioProcessor,
                               public Vst::IUnitInfo,
                               public Vst::IConnectionPoint,
                               public Vst::IProcessContextRequirements,
                               private RefCounted
{
public:
    GuardedComponent (Vst::IComponent* componentIn, Vst::IAudioProcessor* processorIn, kol::StateGate* gateIn,
        FIDString componentClassIn)
        : component (componentIn)
        , processor (processorIn)
        , unitInfo (interfaceOf<Vst::IUnitInfo> (componentIn))
        , connection (interfaceOf<Vst::IConnectionPoint> (componentIn))
        , contextRequirements (interfaceOf<Vst::IProcessContextRequirements> (componentIn))
        , frameworkIdentity (identityOf (componentIn))
        , gate (gateIn)
    {
        std::memcpy (componentClass, componentClassIn, sizeof componentClass);
        processorHandOverId (componentClass).toTUID (processorHandOver);
    }

    ~GuardedComponent()
    {
        for (FUnknown* held : std::initializer_list<FUnknown*> { contextRequirements, connection, unitInfo })
            if (held != nullptr)
                held->release();
        processor->release();
        component->release();
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (void* own = ownInterface (iid))
        {
            addRef();
            *obj = own;
            return kResultOk;
        }
        *obj = nullptr;

        // The component's class ID and the processor's state gate name no interface objects.
        if (FUnknownPrivate::iidEqual (iid, componentClass)
            || FUnknownPrivate::iidEqual (iid, kol::StateGate::interfaceId))
            return kNoInterface;

        // The framework's hand-over of its processor to its edit controller is no interface
        // object: its queryInterface is a stub (which asserts in debug builds), so it is passed
        // on without being asked anything.
        if (FUnknownPrivate::iidEqual (iid, processorHandOver))
            return component->queryInterface (iid, obj);

        // What else the framework answers belongs to other objects; anything that would lead
        // back to the unguarded component is refused.
        void* found = nullptr;
        if (component->queryInterface (iid, &found) != kResultOk || found == nullptr)
            return kNoInterface;
        auto* other = static_cast<FUnknown*> (found);
        if (identityOf (other) == frameworkIdentity)
        {
            other->release();
            return kNoInterface;
        }
        *obj = found;
        return kResultOk;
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

        // The client applies the trailer's host bypass before the processor sees its part, so
        // a part the processor would refuse must not reach the client at all.
        const auto part = kol::vst3::processorPartSize (bytes.data(), bytes.size());
        if (gate != nullptr && !gate->acceptsState (bytes.data(), int (part)))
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

        // The client sets the processor's rate but prepares it only at activation, and hosts
        // ask for the latency in between: the processor reports the figure for the new rate.
        const auto result = processor->setupProcessing (setup);
        if (result == kResultOk && gate != nullptr)
            gate->processingSetUp();
        return result;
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

    // IUnitInfo
    int32 PLUGIN_API getUnitCount() override { return unitInfo->getUnitCount(); }
    tresult PLUGIN_API getUnitInfo (int32 unitIndex, Vst::UnitInfo& info) override
    {
        return unitInfo->getUnitInfo (unitIndex, info);
    }
    int32 PLUGIN_API getProgramListCount() override { return unitInfo->getProgramListCount(); }
    tresult PLUGIN_API getProgramListInfo (int32 listIndex, Vst::ProgramListInfo& info) override
    {
        return unitInfo->getProgramListInfo (listIndex, info);
    }
    tresult PLUGIN_API getProgramName (Vst::ProgramListID listId, int32 programIndex, Vst::String128 name) override
    {
        return unitInfo->getProgramName (listId, programIndex, name);
    }
    tresult PLUGIN_API getProgramInfo (
        Vst::ProgramListID listId, int32 programIndex, Vst::CString attributeId, Vst::String128 attributeValue) override
    {
        return unitInfo->getProgramInfo (listId, programIndex, attributeId, attributeValue);
    }
    tresult PLUGIN_API hasProgramPitchNames (Vst::ProgramListID listId, int32 programIndex) override
    {
        return unitInfo->hasProgramPitchNames (listId, programIndex);
    }
    tresult PLUGIN_API getProgramPitchName (
        Vst::ProgramListID listId, int32 programIndex, int16 midiPitch, Vst::String128 name) override
    {
        return unitInfo->getProgramPitchName (listId, programIndex, midiPitch, name);
    }
    Vst::UnitID PLUGIN_API getSelectedUnit() override { return unitInfo->getSelectedUnit(); }
    tresult PLUGIN_API selectUnit (Vst::UnitID unitId) override { return unitInfo->selectUnit (unitId); }
    tresult PLUGIN_API getUnitByBus (
        Vst::MediaType type, Vst::BusDirection dir, int32 busIndex, int32 channel, Vst::UnitID& unitId) override
    {
        return unitInfo->getUnitByBus (type, dir, busIndex, channel, unitId);
    }
    tresult PLUGIN_API setUnitProgramData (int32 listOrUnitId, int32 programIndex, IBStream* data) override
    {
        return unitInfo->setUnitProgramData (listOrUnitId, programIndex, data);
    }

    // IConnectionPoint
    tresult PLUGIN_API connect (Vst::IConnectionPoint* other) override { return connection->connect (other); }
    tresult PLUGIN_API disconnect (Vst::IConnectionPoint* other) override { return connection->disconnect (other); }
    tresult PLUGIN_API notify (Vst::IMessage* message) override { return connection->notify (message); }

    // IProcessContextRequirements
    uint32 PLUGIN_API getProcessContextRequirements() override
    {
        return contextRequirements->getProcessContextRequirements();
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

    /** The interface ID under which the framework's component hands its processor to its edit
        controller. The framework makes it, as it makes the component's class ID, from the
        manufacturer's and the plug-in's codes, the class ID's last two words. */
    static FUID processorHandOverId (const TUID componentClassId)
    {
        uint32 prefix1 = 0, prefix2 = 0, manufacturer = 0, plugin = 0;
        FUID::fromTUID (componentClassId).to4Int (prefix1, prefix2, manufacturer, plugin);
        return FUID (0x0101ABAB, 0xABCDEF01, manufacturer, plugin);
    }

    /** This object under an interface the framework's component offers, or null. */
    void* ownInterface (const TUID iid) noexcept
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginBase::iid)
            || FUnknownPrivate::iidEqual (iid, Vst::IComponent::iid))
            return static_cast<Vst::IComponent*> (this);
        if (FUnknownPrivate::iidEqual (iid, Vst::IAudioProcessor::iid))
            return static_cast<Vst::IAudioProcessor*> (this);
        if (unitInfo != nullptr && FUnknownPrivate::iidEqual (iid, Vst::IUnitInfo::iid))
            return static_cast<Vst::IUnitInfo*> (this);
        if (connection != nullptr && FUnknownPrivate::iidEqual (iid, Vst::IConnectionPoint::iid))
            return static_cast<Vst::IConnectionPoint*> (this);
        if (contextRequirements != nullptr && FUnknownPrivate::iidEqual (iid, Vst::IProcessContextRequirements::iid))
            return static_cast<Vst::IProcessContextRequirements*> (this);
        return nullptr;
    }

    Vst::IComponent* component;
    Vst::IAudioProcessor* processor;
    Vst::IUnitInfo* unitInfo;
    Vst::IConnectionPoint* connection;
    Vst::IProcessContextRequirements* contextRequirements;
    FUnknown* frameworkIdentity;
    TUID componentClass {};
    TUID processorHandOver {};
    kol::StateGate* gate; // the processor's, lives as long as the framework's component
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

        // Not an interface object: the framework hands the processor's gate out uncounted.
        void* gate = nullptr;
        if (created->queryInterface (kol::StateGate::interfaceId, &gate) != kResultOk)
            gate = nullptr;

        created->release();
        auto* guarded = new GuardedComponent (component, processor, static_cast<kol::StateGate*> (gate), cid);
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
