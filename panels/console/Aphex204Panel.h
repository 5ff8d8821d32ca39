#pragma once

#include "panels/console/AphexKnob.h"
#include "panels/kit/NeveEqButton.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The faceplate of the Aphex 204 aural exciter on the tree's "exciter.aphex204." parameters: a
    brushed one-unit front with the maker's badge, channel 1's six live knobs (big-bottom drive,
    tune and mix; exciter tune, harmonics and mix) and its PROCESS key (lit while the exciter
    works), and channel 2 painted with its knobs at minimum under a zone that explains the stereo
    link. Vertical positions in hundredths of the height, horizontal ones as shares of the width.
    No timer, no meter. */
class Aphex204Panel : public juce::Component
{
public:
    /** The plate's width over its height, at which the solo plug-in shows it. */
    static constexpr float aspect = 10.86f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 1400;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 128;

    /** Builds and binds every control on the tree's "exciter.aphex204." parameters. */
    explicit Aphex204Panel (juce::AudioProcessorValueTreeState& tree);
    ~Aphex204Panel() override;

    /** The knob pitch in pixels: 0.068·width. */
    float pitch() const { return 0.068f * float (getWidth()); }
    /** The left edge in pixels of channel 1 (0.155·width) or channel 2 (0.585·width). */
    float channelLeft (int channel) const { return (channel == 1 ? 0.155f : 0.585f) * float (getWidth()); }
    /** The centre of knob position j (0 … 5) of the channel: (X + (j + 0.5)·pitch, 63 u). */
    juce::Point<float> knobCentre (int channel, int j) const;

    /** Text as if engraved: a white shade 1 px lower under the ink 0xff3a3c3e, in a bold font of
        height size hundredths of the panel's height, shortened with an ellipsis when too long. */
    void etched (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float size,
        juce::Justification justification) const;

    /** The plate with its engraving, the badge and the dead channel, from the cache. */
    void paint (juce::Graphics& g) override;
    /** Places the knobs, the key and the zone. */
    void resized() override;

    AphexKnob bbDrive; ///< "exciter.aphex204.bbDrive", 0 … 100
    AphexKnob bbTune; ///< "exciter.aphex204.bbTuneHz", 50 … 190
    AphexKnob bbMix; ///< "exciter.aphex204.bbMix", 0 … 100
    AphexKnob tune; ///< "exciter.aphex204.tuneHz", 800 … 6000
    AphexKnob harmonics; ///< "exciter.aphex204.harmonics", 0 … 100
    AphexKnob mix; ///< "exciter.aphex204.mix", 0 … 100
    NeveEqButton process; ///< PROCESS, inverted on "exciter.aphex204.bypass"
    NeveLockedZone channel2Zone; ///< covers channel 2 and explains the link

private:
    void paintPlate (juce::Graphics& g) const;

    SurfaceCache plate;
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Aphex204Panel)
};
