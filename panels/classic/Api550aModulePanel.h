#pragma once

#include "panels/classic/ApiChromeToggle.h"
#include "panels/classic/ApiRoundKey.h"
#include "panels/kit/ApiDualSwitch.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The faceplate of the API 550A three-band equaliser card: the maker's mark and "550A" at the
    top, the HF, MF and LF concentric band switches down the card, the chrome FLTR toggle, the red
    IN lamp and the round LF, HF and IN keys with their painted captions. No timer: everything it
    shows comes from its controls and their parameters. The IN key shows the equaliser in the signal
    path (bypass 0) and lights the lamp. */
class Api550aModulePanel : public juce::Component
{
public:
    /** The card's width over its height, at which the solo plug-in shows it. */
    static constexpr float aspect = 0.2857143f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 300;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 1050;

    /** Builds the card on the tree's "eq.api550a." parameters. */
    explicit Api550aModulePanel (juce::AudioProcessorValueTreeState& tree);
    ~Api550aModulePanel() override;

    /** The plate, its engraving, the IN lamp and the key captions. */
    void paint (juce::Graphics& g) override;
    /** Lays the controls out on the unit u = height/100. */
    void resized() override;

    /** True while the IN lamp is lit (the IN key on: the equaliser in the signal path). */
    bool isInLampLit() const { return inKey.getToggleState(); }

    ApiDualSwitch highBand; ///< HF band switch
    ApiDualSwitch midBand; ///< MF band switch
    ApiDualSwitch lowBand; ///< LF band switch
    ApiRoundKey lfKey; ///< LF key: low shelf (on) or bell
    ApiRoundKey hfKey; ///< HF key: high shelf (on) or bell
    ApiRoundKey inKey; ///< IN key: the equaliser in the signal path (bypass 0)
    ApiChromeToggle filterToggle; ///< FLTR toggle: the band-pass filters in

private:
    void paintPlate (juce::Graphics& g) const;
    void paintInLamp (juce::Graphics& g) const;

    SurfaceCache plate;

    std::unique_ptr<juce::ButtonParameterAttachment> lfShelfAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> hfShelfAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> bandpassAttachment;
    std::unique_ptr<juce::ParameterAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Api550aModulePanel)
};
