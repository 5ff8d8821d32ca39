#pragma once

#include "panels/kit/FaceCache.h"
#include "panels/kit/RotaryDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

/** The stepped frequency dial of the UREI 565: a scale of labelled positions turning around a
    black knob without pointer, the selected one read at 9 o'clock. Each entry sets the value
    parameter to its value and switches the on/off parameter (when there is one) on, or, for an
    off entry, switches the on/off parameter off. The dial writes its parameters directly and
    without change gestures, and follows the host by polling them every 66 ms. A press within
    1.3 radii turns it, one entry per step angle turned (270° / (n − 1)); each wheel event moves
    one entry. */
class UreiDial : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** One position of the dial. */
    struct Entry
    {
        juce::String label; ///< printed on the scale
        float value = 0.0f; ///< plain value written to the value parameter (ignored for an off entry)
        bool isOff = false; ///< switches the on/off parameter off
    };

    /** The polling timer of a dial: every 66 ms it shows what the parameters hold. */
    class Poll : public juce::Timer
    {
    public:
        /** A poll of the dial (not yet started). */
        explicit Poll (UreiDial& owner);
        /** Runs the dial's synchronisation. */
        void timerCallback() override;

    private:
        UreiDial& owner;
    };

    /** The poll period in milliseconds. */
    static constexpr int pollMs = 66;

    /** A dial on the tree's value parameter valueId and, when onId is not empty and names a
        parameter, the on/off parameter onId, with the entries (at least one); selects the entry
        the parameters hold and starts the poll. */
    UreiDial (juce::AudioProcessorValueTreeState& apvts, const juce::String& valueId, const juce::String& onId,
        std::vector<Entry> entries);
    ~UreiDial() override;

    /** Knob radius r in pixels; 0 means 0.3·min(width, height). */
    float radius = 0.0f;

    /** The knob radius in pixels. */
    float knobRadius() const;
    /** The selected entry. */
    int getIndex() const { return index; }
    /** The entries. */
    const std::vector<Entry>& getEntries() const { return entries; }
    /** The step angle in radians: 270° / max(n − 1, 1). */
    float stepAngle() const;
    /** The angle in degrees at which entry j is printed: (j − index) · step − 90, so the
        selected entry stands at 9 o'clock. */
    float entryDeg (int j) const;
    /** The entry the parameters hold: the first off entry while the on/off parameter is off,
        else the entry nearest the value parameter (ties to the earlier one). */
    int entryForParameters() const;
    /** Selects the entry the parameters hold, repainting when it changed. */
    void synchronise();

    /** The look: scale disc, ticks and labels turned to the selected entry, knurled knob and cap. */
    static void drawFace (
        juce::Graphics& g, juce::Point<float> centre, float radius, const std::vector<Entry>& entries, int selected);

    /** Starts turning when the press lies within 1.3 radii of the centre. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** One entry per step angle turned; turning past the ends is used up. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Stops turning. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One entry up (positive vertical delta) or down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** drawFace at the centre (kept as an image while the selection does not change). */
    void paint (juce::Graphics& g) override;

private:
    void select (int next);
    void apply (const Entry& entry);

    std::vector<Entry> entries;
    juce::RangedAudioParameter* valueParam;
    juce::RangedAudioParameter* onParam = nullptr;
    int index = 0;
    RotaryDrag drag;
    float angleAccum = 0.0f;
    FaceCache<std::pair<float, int>> face;

public:
    /** The polling timer, running from construction on; destroyed (and so stopped) first. */
    std::unique_ptr<Poll> poll;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UreiDial)
};
