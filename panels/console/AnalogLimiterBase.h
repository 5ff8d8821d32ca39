#pragma once

#include "panels/console/LimiterMeterFace.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** The common base of the analog limiter faceplates (Altec 436C, dbx 160, dbx 160X, Pye 4060).
    It holds the parameter tree and the two meter readings handed in by the creator, polls them
    every 50 ms and repaints what they move (readingsArea) when they moved, and builds, owns and
    binds the faceplate's controls.

    Every control of a faceplate is owned here (pot, step, own) and every button attachment too
    (attach), the attachments declared after the controls: however a faceplate is written, its
    attachments are destroyed while the buttons they listen to still exist. A faceplate keeps
    references to its controls. */
class AnalogLimiterBase : public juce::Component, public juce::Timer
{
public:
    /** Stores the tree and the readings (gain reduction in dB, positive while reducing; output
        level as a linear peak, 1 = full scale; both outlive the panel) and starts the 50 ms poll. */
    AnalogLimiterBase (
        juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& grDb, const std::atomic<float>& level);
    /** Stops the poll, releases the attachments (last added first), then the controls. */
    ~AnalogLimiterBase() override;

    /** The poll: takes both readings over and repaints readingsArea when the gain reduction
        moved by more than 0.05 dB or the level by more than 0.002; a reading that is not a
        number keeps the value shown. */
    void timerCallback() override;

    /** The pixels the two readings move (meter windows, lamps lit by them), in the panel's
        coordinates: the whole panel unless a faceplate names less. */
    virtual juce::RectangleList<int> readingsArea() const;

    /** Places a control around centre with knob radius r: bounds of 3·r square, rounded to whole
        pixels; a NevePot gets the radius, a NeveBlueSwitch the radius and the exact centre in
        its own coordinates. */
    static void put (juce::Component& control, juce::Point<float> centre, float r);

    /** The knurled knob of the limiter faceplates at centre c, radius r and pointer angle (radians). */
    static void drawKnurledKnob (
        juce::Graphics& g, juce::Point<float> c, float r, float angle, juce::Colour face, juce::Colour pointer);
    /** The knurled knob without its pointer: the part that never moves. */
    static void drawKnurledBody (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour face);
    /** The knurled knob's pointer. */
    static void drawKnurledPointer (
        juce::Graphics& g, juce::Point<float> c, float r, float angle, juce::Colour pointer);

protected:
    /** A continuous knob on the parameter between the plain values min and max with the knurled
        face, owned here and shown; the caller places it with put. */
    NevePot& pot (const juce::String& parameterId, float min, float max, juce::Colour face, juce::Colour pointer);

    /** A stepped switch on the choice parameter, one angle (degrees) per label, its central box
        selecting the first position, with the knurled face; owned here and shown. */
    NeveBlueSwitch& step (const juce::String& parameterId, juce::StringArray labels, std::vector<float> angles,
        juce::Colour face, juce::Colour pointer);

    /** Takes ownership of a control (not yet a child: the faceplate shows it when it wants). */
    template <typename Control> Control& own (std::unique_ptr<Control> control)
    {
        auto& c = *control;
        controls.add (control.release());
        return c;
    }

    /** Binds a button owned here to the boolean parameter through an attachment owned here. */
    void attach (const juce::String& parameterId, juce::Button& button);

    /** Repaints the area (panel coordinates) whenever the button's toggle state changes: for the
        lamps a faceplate paints from a key's state. */
    void repaintWhenToggled (juce::Button& button, std::function<juce::RectangleList<int>()> area);

    /** A ring of scale marks around a knob: per mark at (225 + 270·fraction)°, a dot of diameter
        0.24·textSize at 0.86·radius and its label at 1.02·radius. */
    void ringT (juce::Graphics& g, juce::Point<float> centre, float radius, limui::Marks marks, float textSize,
        juce::Colour colour) const;

    /** One scale mark as ringT draws it, at an explicit angle (degrees), its label at the alpha. */
    static void markAt (juce::Graphics& g, juce::Point<float> centre, float radius, float angleDeg,
        const juce::String& label, float textSize, juce::Colour colour, float labelAlpha);

    /** Draws what never moves: painted by the painter once per size and pixel scale, then blitted. */
    void drawPlate (juce::Graphics& g, const std::function<void (juce::Graphics&)>& painter);

    juce::AudioProcessorValueTreeState& apvts;
    const std::atomic<float>& grDb;
    const std::atomic<float>& level;
    float lastGr = 0.0f; ///< gain reduction last taken over by the poll; the faceplates draw this
    float lastLevel = 0.0f; ///< level last taken over by the poll; the faceplates draw this

private:
    juce::OwnedArray<juce::Component> controls;
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< after controls: destroyed first
    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalogLimiterBase)
};
