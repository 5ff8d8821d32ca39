#pragma once

#include "panels/kit/FaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The gain fader of the Trident A-Range over −15 … +15 dB, its travel following the printed
    scale: the cap centre runs through the heights ys (percent of the faceplate's height) at the
    gains dbs, linearly between neighbouring points. The fader is absolute: a press on the cap
    grabs it where it is held, a press beside it makes it jump under the pointer, and the cap then
    follows the pointer; each wheel event moves it by 0.5 dB. Its tooltip is the parameter's
    name, "  -  " and its value text. The faceplate places it from 24.8 to 79.2 % of its height,
    where the scale tables hold. */
class TridentFader : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the fader to the gain parameter (dB, −15 … +15); value and tooltip follow it at once. */
    explicit TridentFader (juce::RangedAudioParameter& param);
    ~TridentFader() override;

    /** The scale's gains in dB, top to bottom. */
    static constexpr std::array<float, 11> dbs { 15.0f, 12.0f, 9.0f, 6.0f, 3.0f, 0.0f, -3.0f, -6.0f, -9.0f, -12.0f,
        -15.0f };
    /** The cap-centre heights of those gains in percent of the faceplate's height. */
    static constexpr std::array<float, 11> ys { 34.8f, 37.5f, 40.0f, 43.3f, 47.0f, 52.0f, 56.7f, 60.8f, 63.8f, 66.5f,
        69.2f };
    /** Where the fader starts on the faceplate, in percent of its height. */
    static constexpr float top = 24.8f;
    /** The fader's height in percent of the faceplate's height: its own unit is height / span. */
    static constexpr float span = 54.4f;

    /** The cap-centre height in fader units (ys − 24.8) of a gain, the gain held to ±15 dB. */
    static float yForDb (float db);
    /** The gain in dB at a cap-centre height in faceplate units (ys), the height held to the scale. */
    static float dbForY (float y);

    /** The gain shown, in dB within ±15. */
    float getValueDb() const { return valueDb; }
    /** The fader unit in pixels: height / 54.4. */
    float unit() const { return float (getHeight()) / span; }
    /** The cap centre in pixels from the fader's top for the gain shown. */
    float capCentreY() const { return yForDb (valueDb) * unit(); }
    /** True while a drag (and its gesture) is open. */
    bool isDragging() const { return dragging; }

    /** The look: slot, screws and the ribbed cap with its index line at the cap centre. */
    static void drawFace (juce::Graphics& g, float width, float height, float db);

    /** Opens a gesture and grabs the cap (or moves it under the pointer when the press is beside it). */
    void mouseDown (const juce::MouseEvent& e) override;
    /** The cap follows the pointer. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Closes the gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of 0.5 dB: up for a positive vertical delta, else down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** drawFace at the gain shown (kept as an image while it does not move). */
    void paint (juce::Graphics& g) override;

private:
    void showValue (float plainValue);
    void dragStep (float pointerY);
    void refresh();

    juce::ParameterAttachment attachment;
    juce::RangedAudioParameter& param;
    float valueDb = 0.0f;
    float grabOffset = 0.0f;
    bool dragging = false;
    FaceCache<float> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TridentFader)
};
