#pragma once

#include "panels/console/TapeMotion.h"
#include "panels/kit/CachedReelWindows.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"
#include "panels/kit/VuScale.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

/** The faceplate of the Ampex ATR-102 tape machine on the tree's "tape.atr102." parameters: per
    channel a housing with a VU meter (both show the output level) and RECORD and REPRODUCE pots, a
    band with two turning reels, a control strip with the POWER toggle (the tape path in and out),
    the speed switch and lamps, a strip of function keys, two lower panels with small pots and two
    decorative side fields. Each parameter has a left and a right pot, which move together. Drawn
    letter-boxed in a 692 × 683 design rectangle centred in the bounds. Its 33 ms timer smooths the
    meter and turns the reels, repainting only the meter windows and the reel band. */
class AmpexAtr102Panel : public juce::Component, private juce::Timer
{
public:
    /** The invisible latching button over the painted POWER toggle. */
    class PowerBtn : public juce::Button
    {
    public:
        PowerBtn();
        ~PowerBtn() override;
        /** Draws nothing: the faceplate paints the toggle. */
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerBtn)
    };

    /** The tooltip zone over the two decorative side fields: it takes clicks and shows its tooltip
        only inside the fields, so the controls between them stay reachable. */
    class DecorationZone : public NeveLockedZone
    {
    public:
        DecorationZone();
        ~DecorationZone() override;
        /** The two fields, in the zone's own coordinates. */
        std::array<juce::Rectangle<int>, 2> fields;
        /** True inside either field. */
        bool hitTest (int x, int y) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DecorationZone)
    };

    /** The deck's width over its height (692 : 683), at which the solo plug-in shows it. */
    static constexpr float aspect = 692.0f / 683.0f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 709;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 699;
    /** The design region's width in design units (x from 68 to 760). */
    static constexpr float designWidth = 692.0f;
    /** The design region's height in design units (y from 72 to 755). */
    static constexpr float designHeight = 683.0f;
    /** The timer's period in milliseconds. */
    static constexpr int timerMs = 33;
    /** The meter's ballistics: a quarter of the distance to the target per tick, repainting
        only while a tick moves it by more than 0.01 dB. */
    static constexpr NeedleBallistics::Law vuLaw { 0.25f, 0.25f, 0.01f, false };
    /** The meter's scale: linear in amplitude from −46° (silence) to +46° (+3 dB). */
    static constexpr VuScale vuScale { 92.0f, -46.0f };

    /** Builds and binds every control on the tree's "tape.atr102." parameters and starts the
        timer; level is the processor's linear output level, playing the host transport's flag. */
    AmpexAtr102Panel (
        juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& level, const std::atomic<bool>& playing);
    ~AmpexAtr102Panel() override;

    /** The largest rectangle of the deck's aspect that fits the bounds, centred both ways. */
    juce::Rectangle<float> designRect() const;
    /** Pixels per design unit: the design rectangle's height / 683. */
    float scale() const;
    /** The pixel point of a design point (the design region starts at (68, 72)). */
    juce::Point<float> P (float x, float y) const;
    /** The design rectangle at (x, y) of size (w, h) in pixels. */
    juce::Rectangle<float> RF (float x, float y, float w, float h) const;
    /** The area a moving tape repaints: the reel band. */
    juce::Rectangle<int> reelArea() const;
    /** The area a moving needle repaints: meter window 0 (left) or 1 (right) with a 6-unit margin. */
    juce::Rectangle<int> meterArea (int channel) const;

    /** The smoothed meter reading in dB, within −20 … 3. */
    float getVuDb() const { return vu.shown(); }
    /** The meter's target for a linear level: its dB + 18, limited to −20 … 3 (−20 when not above 0). */
    static float vuTarget (float level);
    /** The reels' state. */
    const TapeMotion& motion() const { return tape; }
    /** The tape path as the last tick saw it (the POWER toggle and its lamp are painted from it). */
    bool getLastTapeIn() const { return lastTapeIn; }

    /** The deck from its cache, then the needles with their glass and the reel windows. */
    void paint (juce::Graphics& g) override;
    /** Places the pots, the switch, the POWER button and the decoration zone. */
    void resized() override;
    /** One tick: turns the reels while the tape is in and the host plays, smooths the meter and
        repaints the whole deck when the tape path changed. */
    void timerCallback() override;

private:
    void paintDeck (juce::Graphics& g) const;
    void paintChannel (juce::Graphics& g, float X, const char* word) const;
    void paintSideFields (juce::Graphics& g) const;
    void paintNeedle (juce::Graphics& g, juce::Rectangle<float> window) const;
    void paintReelWindows (juce::Graphics& g);

    [[maybe_unused]] juce::AudioProcessorValueTreeState& apvts;
    const std::atomic<float>& level;
    const std::atomic<bool>& playing;
    NeedleBallistics vu { vuLaw, -20.0f };

public:
    NevePot recordPotL; ///< RECORD, "tape.atr102.inputDrive", −12 … 12
    NevePot recordPotR; ///< RECORD, "tape.atr102.inputDrive", −12 … 12
    NevePot reproducePotL; ///< REPRODUCE, "tape.atr102.output", −12 … 12
    NevePot reproducePotR; ///< REPRODUCE, "tape.atr102.output", −12 … 12
    NevePot wowFlutterPotL; ///< "tape.atr102.wowFlutter", 0 … 200
    NevePot wowFlutterPotR; ///< "tape.atr102.wowFlutter", 0 … 200
    NevePot headBumpPotL; ///< "tape.atr102.headBump", 0 … 200
    NevePot headBumpPotR; ///< "tape.atr102.headBump", 0 … 200
    NevePot mixPotL; ///< "tape.atr102.mix", 0 … 100
    NevePot mixPotR; ///< "tape.atr102.mix", 0 … 100
    NeveBlueSwitch speedSwitch; ///< "tape.atr102.speed": 15 and 30 ips
    PowerBtn powerButton; ///< POWER, bound to "tape.atr102.bypass" (on = the tape path out)
    DecorationZone decorationZone; ///< over the two side fields

private:
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment;
    const std::atomic<float>& bypassValue;
    const std::atomic<float>& speedValue;
    TapeMotion tape;
    bool lastTapeIn = false;
    SurfaceCache deck;
    std::array<CachedReelWindows, 2> reelWindows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmpexAtr102Panel)
};
