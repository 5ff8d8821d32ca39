#pragma once

#include "panels/classic/Neve33609Slide.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeedleSweep.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <utility>

/** The faceplate of the Neve 33609 limiter-compressor: the hardware's two-channel front with an
    upper and a lower strip (limiter level, recovery, limit in and attack; compressor threshold,
    recovery, gain, ratio, compress in and bypass), a QUAD/STEREO key, two gain-reduction meters
    and a mains column. The model has one gain cell and one parameter set: every control of the
    lower strip is bound to the same "comp.neve33609" parameter as its twin above it, and both
    meters show the same reading. The QUAD/STEREO key, the meters and the mains column are
    decoration under tooltip zones. Its 33 ms timer smooths the reading and repaints the meters alone. */
class Neve33609ModulePanel : public juce::Component, private juce::Timer
{
public:
    /** The width of the solo editor's faceplate when it opens, in pixels. */
    static constexpr int openingWidth = 1400;
    /** The height of the solo editor's faceplate when it opens, in pixels (about 5.43 times less). */
    static constexpr int openingHeight = 257;

    /** A printed legend of a strip: its text, its x as a fraction of the width, and its y in units
        from the strip's title row (onTitleRow) or from its control row. */
    struct StripLegend
    {
        const char* text;
        float x;
        bool onTitleRow;
        float dy;
    };

    /** The legends each strip prints, in drawing order. */
    static const std::array<StripLegend, 15>& stripLegends();

    /** Binds both strips to the tree's 33609 parameters and starts the meter timer. The
        look-and-feel is stored and not used; grDb is the gain reduction in dB (positive =
        reduction); tree and reading outlive the faceplate. */
    Neve33609ModulePanel (
        juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel, const std::atomic<float>& grDb);
    ~Neve33609ModulePanel() override;

    /** The plate, the frames and legends, the meters and the mains column. */
    void paint (juce::Graphics& g) override;
    /** Places both strips, the keys and the zones on their design points. */
    void resized() override;
    /** Every 33 ms: moves the shown gain reduction toward the reading and repaints both meters
        when it has to move by more than 0.004 dB. */
    void timerCallback() override;

    /** One gain-reduction meter filling the area, with its title above it, showing the smoothed reading. */
    void paintMeter (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) const;

    /** The smoothed gain reduction in dB that both needles show. */
    float shownGainReduction() const { return shownGrDb.shown(); }
    /** The needle angle in degrees of a gain reduction: −46° at 0 dB (and below) to +46° at 20 dB (and above). */
    static float needleAngleDeg (float grDb);
    /** What a needle move repaints: both meters grown by 3 px. */
    juce::Rectangle<int> meterRepaintArea() const;

private:
    float unit() const { return float (getHeight()) / 100.0f; }
    juce::Rectangle<float> meter1() const;
    juce::Rectangle<float> meter2() const;
    void paintPlate (juce::Graphics& g) const;
    juce::Rectangle<float> meterCard (juce::Rectangle<float> area) const;
    /** The needle of the meter in the area as it is drawn, for the area a tick repaints. */
    NeedleShape needleShape (juce::Rectangle<float> area) const;
    static std::pair<juce::Point<float>, float> meterPivot (juce::Rectangle<float> card);
    void paintMeterCase (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) const;
    void paintMeterNeedle (juce::Graphics& g, juce::Rectangle<float> area) const;

    [[maybe_unused]] juce::LookAndFeel& lookAndFeel;
    const std::atomic<float>& grDb;
    /** The smoothed gain reduction in dB that both needles show. */
    NeedleBallistics shownGrDb;

    NevePot limLevel1, compThreshold1, compMakeup1;
    NeveBlueSwitch limRecovery1, compRatio1, compRecovery1;
    NevePot limLevel2, compThreshold2, compMakeup2;
    NeveBlueSwitch limRecovery2, compRatio2, compRecovery2;
    Neve33609Slide limInKey1, compInKey1, attackKey1, bypassKey1, limInKey2, compInKey2, attackKey2, bypassKey2,
        quadKey;
    NeveLockedZone vuZone, quadZone, mainsZone;
    std::array<std::unique_ptr<juce::ButtonParameterAttachment>, 8> keyAttachments;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve33609ModulePanel)
};
