#pragma once

#include "panels/console/TapeKey.h"
#include "panels/console/TapeMotion.h"
#include "panels/kit/CachedReelWindows.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The faceplate of the Studer A80 tape machine: a whole deck with two reels that turn while the
    tape path is in and the host plays, guide rollers, the head cover, the transport keys, a running
    counter and the name plate, over a bottom strip with the live controls (drive, output,
    wow/flutter, head bump and mix pots, the 15/30 ips switch and the TAPE key). The painted PLAY and
    STOP keys switch the tape path in and out; the other keys and the counter are decoration under
    tooltip zones. Drawn letter-boxed in an 860 × 746 design rectangle centred in the bounds. Its
    33 ms timer turns the reels and runs the counter, repainting only the reels and, when its
    reading changes, the counter. */
class StuderA80Panel : public juce::Component, private juce::Timer
{
public:
    /** The deck's width over its height (860 : 746), at which the solo plug-in shows it. */
    static constexpr float aspect = 860.0f / 746.0f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 806;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 699;
    /** The design rectangle's width in design units. */
    static constexpr float designWidth = 860.0f;
    /** The design rectangle's height in design units. */
    static constexpr float designHeight = 746.0f;
    /** The animation timer's period in milliseconds. */
    static constexpr int timerMs = 33;

    /** Builds and binds every control on the tree's parameters of paramPrefix ("tape.a80") and
        starts the timer; playing is the host transport's flag. */
    StuderA80Panel (
        juce::AudioProcessorValueTreeState& apvts, const std::atomic<bool>& playing, juce::String paramPrefix);
    ~StuderA80Panel() override;

    /** The largest rectangle of the deck's aspect that fits the bounds, centred both ways. */
    juce::Rectangle<float> designRect() const;
    /** Pixels per design unit: the design rectangle's height / 746. */
    float scale() const;
    /** The pixel point of a design point. */
    juce::Point<float> P (float x, float y) const;
    /** The design rectangle in pixels, each value rounded to the nearest integer. */
    juce::Rectangle<int> R (float x, float y, float w, float h) const;
    /** Transport key i (0 … 5: "<", ">", PLAY, STOP, REC, EDIT) in pixels. */
    juce::Rectangle<float> keyRect (int i) const;
    /** The area a moving tape repaints for the reels: around the squares the two reels' windows
        turn in (the rest of a reel does not turn), from the deck's top edge, which they reach. */
    juce::Rectangle<int> reelArea() const;
    /** The counter window, which a moving tape repaints whenever its reading changes. */
    juce::Rectangle<int> counterArea() const { return R (352.0f, 550.0f, 96.0f, 44.0f); }

    /** The reels' state. */
    const TapeMotion& motion() const { return tape; }
    /** The counter reading in seconds (the display shows its magnitude). */
    float getCounterSeconds() const { return counterSeconds; }
    /** The counter text: H:MM.SS of the whole seconds of the reading's magnitude. */
    juce::String counterText() const;
    /** The tape path as the last tick saw it (the transport keys are painted from it). */
    bool getLastTapeIn() const { return lastTapeIn; }

    /** The deck from its cache, then the reel windows and the counter digits. */
    void paint (juce::Graphics& g) override;
    /** Places the controls and the zones. */
    void resized() override;
    /** One animation tick: turns the reels and runs the counter while the tape is in and the host
        plays; repaints everything when the tape path, the speed or the direction changed. */
    void timerCallback() override;
    /** PLAY and STOP write the tape bypass (0 and 1) without a gesture; nothing else reacts. */
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void paintDeck (juce::Graphics& g) const;
    void paintReelWindows (juce::Graphics& g);
    void paintCounterDigits (juce::Graphics& g) const;

    juce::AudioProcessorValueTreeState& apvts;
    const std::atomic<bool>& playing;
    juce::String paramPrefix;

public:
    NevePot inputDrivePot; ///< ".inputDrive", −12 … 12
    NevePot outputPot; ///< ".output", −12 … 12
    NevePot wowFlutterPot; ///< ".wowFlutter", 0 … 200
    NevePot headBumpPot; ///< ".headBump", 0 … 200
    NevePot mixPot; ///< ".mix", 0 … 100
    NeveBlueSwitch speedSwitch; ///< ".speed": 15 and 30 ips
    TapeKey tapeKey; ///< TAPE, bound to ".bypass"
    NeveLockedZone recEditZone; ///< over the painted REC and EDIT keys
    NeveLockedZone rewindZone; ///< over the painted "<" and ">" keys
    NeveLockedZone counterZone; ///< over the counter window

private:
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment;
    const std::atomic<float>& bypassValue;
    const std::atomic<float>& speedValue;
    TapeMotion tape;
    float counterSeconds = 0.0f;
    juce::String shownCounter;
    bool lastTapeIn = false;
    float lastIps = 15.0f;
    int lastDirection = 1;
    SurfaceCache deck;
    CachedReelWindows leftWindows, rightWindows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StuderA80Panel)
};
