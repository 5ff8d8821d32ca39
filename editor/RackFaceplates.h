#pragma once

#include "core/ModelTable.h"
#include "editor/ZoomRequest.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class KolvariumProcessor;

// Which faceplate the rack window builds for each model, at what size, under which name and
// title: the module bay's devices (sizes in inches) and the rack's stage faceplates (height
// hints and aspect ratios).

namespace kol::ui
{

/** What the rack window's faceplates are built on: the parameter tree, the look-and-feel and the
    processor's readings, all of which outlive every faceplate. */
struct FaceplateSources
{
    juce::AudioProcessorValueTreeState& tree;
    juce::LookAndFeel& lookAndFeel;
    const std::atomic<float>& grLevel;
    const std::atomic<float>& limiterGrLevel;
    const std::atomic<float>& eqInputLevel;
    const std::atomic<float>& preampOutputLevel;
    const std::atomic<float>& outLevel;
    const std::atomic<bool>& playing;

    /** The rack processor's tree and readings with the window's look-and-feel. */
    static FaceplateSources of (KolvariumProcessor& processor, juce::LookAndFeel& lookAndFeel);
};

/** A newly built faceplate, owned by whoever asked for it. */
using Faceplate = std::unique_ptr<juce::Component>;

/** What a module-bay device depends on besides its model. */
struct BayFlags
{
    /** The Neve 1073 carries its live equaliser half (preamp and equaliser are both Neve 1073). */
    bool withEq = false;
    /** The Neve 1073's high-pass switch stays live while its equaliser half is locked. */
    bool hpfLive = false;
    /** The SSL 9000 J unit's filter section is in the chain. */
    bool filtersLive = false;
    /** The SSL 9000 J unit's dynamics section is in the chain. */
    bool dynamicsLive = false;
};

/** A device of the module bay: its physical size and how its faceplate is built. */
struct BayDevice
{
    float widthIn, heightIn;
    Faceplate (*make) (const FaceplateSources&, const BayFlags&);

    /** 19-inch units stand full width in a row of their own. */
    bool fullWidth() const { return widthIn >= 19.0f; }
    /** Width / height, the zoom view's proportions. */
    float aspect() const { return widthIn / heightIn; }
};

/** The bay device of a movable slot's model, or null when the bay shows none for it. Whether the
    Neve 1073 equaliser stands on its own (it does not while the preamp is a Neve 1073) is the
    bay's decision. */
const BayDevice* bayDeviceFor (routing::ChainSlot slot, int model);

/** One of the bay's three units (filter, SSL 9000 J filters and dynamics, limiter): its device, its
    display name and its preset parts. */
struct BayUnit
{
    BayDevice device;
    const char* name;
    PresetParts parts;
};

/** The filter unit of a kind (1 Neve 1073, 2 Neve 1081), or null. */
const BayUnit* filterUnitFor (int kind);
/** The limiter unit of a limiter model (1 Neve 2264A, 5 Pye 4060), or null. */
const BayUnit* limiterUnitFor (int model);
/** The SSL 9000 J filters-and-dynamics unit (its parts are those of both sections). */
const BayUnit& sslUnit();

/** A faceplate the rack shows in a stage panel, with its panel's height hint (pixels, the panel
    is 34 px lower), its aspect ratio in the rack (0: the hint sets the height), its device name,
    preset prefix and its aspect ratio in the zoom view. */
struct RackFaceplate
{
    ChainStage stage;
    int model;
    const char* deviceName;
    const char* prefix;
    int heightHint;
    float rackAspect;
    float zoomAspect;
    Faceplate (*make) (const FaceplateSources&);
};

/** The rack faceplate of a stage's model, or null when the stage shows none in the rack. */
const RackFaceplate* rackFaceplateFor (ChainStage stage, int model);

/** The title a stage's panel takes when it is rebuilt for a model; empty when the panel keeps the
    title it has. */
juce::String rackStageTitle (ChainStage stage, int model);

} // namespace kol::ui
