#pragma once

#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"
#include "support/StubModels.h"

#include <memory>
#include <optional>

namespace kol::test
{

/** The menu window open inside the component (a child of it), or null. */
juce::Component* openMenuIn (juce::Component& window);

/** A host's play head whose answer the test sets: no position at all, or a position that is
    playing or stopped, with or without a place in quarter notes. */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    /** The play head gives no position. */
    void none() { known = false; }
    /** The play head gives a position: playing or not, at ppq (none when empty). */
    void at (bool isPlaying, std::optional<double> quarterNotes);

private:
    bool known = false, playing = false;
    std::optional<double> ppq;
};

/** The rack processor on stand-in modules, prepared, with the fake play head, and the rack
    window open on it. */
struct RackWindow
{
    RackWindow();
    ~RackWindow();

    /** Runs one audio block, so the processor publishes the play head's answer. */
    void runBlock();
    /** Sets the play head and runs a block. */
    void transport (bool isPlaying, std::optional<double> quarterNotes);

    /** Sets the processor's input, output and loudness readings (linear peaks, LUFS, dBTP). */
    void readings (float inPeak, float outPeak, float lufs = -90.0f, float truePeak = -120.0f);

    /** Sets a parameter by plain value, as a host would. */
    void set (const juce::String& id, float plainValue);
    /** A parameter's plain value. */
    float plain (const juce::String& id);

    /** Closes the window and opens a new one on the same processor. */
    void reopen();

    StubModelFactory models;
    FakePlayHead head;
    std::unique_ptr<KolvariumProcessor> rack;
    std::unique_ptr<KolvariumEditor> editor;
};

} // namespace kol::test
