/*
 * Builds the window of a one-device plug-in from the processor's device index, which selects the
 * faceplates, the preset menu's parts and the aspect ratio. The faceplates get references to the
 * processor's atomic readings, so meters follow the audio without the editor passing values on.
 * Impl owns the faceplates and the mouse listener shared by them. The constructor attaches these
 * and the constrainer before it sets the size, because setting the size runs resized, which lays
 * out what exists by then.
 */
#include "solo/KolSoloEditor.h"

#include "dsp/preamps/Api312PreampModule.h"
#include "panels/classic/Api312ModulePanel.h"
#include "panels/classic/Api550aModulePanel.h"
#include "panels/classic/Fairchild670ModulePanel.h"
#include "panels/classic/La2aModulePanel.h"
#include "panels/classic/Neve1073ModulePanel.h"
#include "panels/classic/Neve1081ModulePanel.h"
#include "panels/classic/Neve2254ModulePanel.h"
#include "panels/classic/Neve33609ModulePanel.h"
#include "panels/classic/Urei1176ModulePanel.h"
#include "panels/console/Altec436cPanel.h"
#include "panels/console/AmpexAtr102Panel.h"
#include "panels/console/Aphex204Panel.h"
#include "panels/console/Dbx160Panel.h"
#include "panels/console/Dbx160xPanel.h"
#include "panels/console/Hlf3cFilterPanel.h"
#include "panels/console/Neve2264ModulePanel.h"
#include "panels/console/PultecEqp1aPanel.h"
#include "panels/console/Pye4060Panel.h"
#include "panels/console/Ssl9kjDynModulePanel.h"
#include "panels/console/Ssl9kjModulePanel.h"
#include "panels/console/Ssl9kjPreModulePanel.h"
#include "panels/console/SslGCompModulePanel.h"
#include "panels/console/Studer017ModulePanel.h"
#include "panels/console/StuderA80Panel.h"
#include "panels/console/TridentArangeModulePanel.h"
#include "panels/console/UreiFilterPanel.h"
#include "presets/menu/DevicePresetMouse.h"
#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"

#include <array>

namespace kol::solo
{
// Zero, negative and NaN ratios all fail the test and open as a square of 700 × 700. A ratio of
// 3.62 would give a width of 2534, is cut to 1400 and gets height 386. A ratio of 0.21904762 would
// give 166, is raised to 300 and gets height 1369. The height follows from the limited width, so
// the limits don't distort the shape.
juce::Rectangle<int> editorOpeningBounds (float aspect)
{
    if (!(aspect > 0.0f))
        aspect = 1.0f;

    // Wide devices open at most 1400 wide, tall ones at least 300 wide; single precision and
    // truncation give the sizes the faceplates were drawn for.
    const int width
        = aspect >= 1.0f ? juce::jmin ((int)(aspect * 700.0f), 1400) : juce::jmax ((int)(aspect * 760.0f), 300);
    const int height = (int)((float)width / aspect);
    return { width, height };
}
} // namespace kol::solo

namespace
{

using Panels = std::vector<std::unique_ptr<juce::Component>>;
using PresetParts = std::vector<std::pair<juce::String, juce::String>>;

/** The preset parts of every device, by device index: (parameter prefix, label), in menu order.
    The filter parts of the Neve 1073, SSL 9000 J and Neve 1081 name the filter sections that live
    under the device's equaliser prefix; the menu takes their presets from its filter table. */
const std::array<PresetParts, kol::solo::numDevices>& presetPartsTable()
{
    // Rows are matched by position alone with the device table and with the cases in
    // makeSoloPanels, so a device added or moved in one must change in all three. A missing row at
    // the end still compiles and leaves that device with an empty parts list. The table is built
    // on the first call and shared by later ones.
    static const std::array<PresetParts, kol::solo::numDevices> table { {
        { { "preamp.neve1073", "Preamp" }, { "eq.neve1073", "EQ" }, { "filter.neve1073", "Filter" } },
        { { "preamp.api312", "Preamp" } },
        { { "eq.api550a", "EQ" } },
        { { "eq.arange", "EQ" } },
        { { "preamp.ssl9kj", "Input" }, { "eq.ssl9kj", "EQ" }, { "comp.ssl9kj", "Dynamics" },
            { "filter.ssl9kj", "Filter" } },
        { { "eq.neve1081", "EQ" }, { "filter.neve1081", "Filter" } },
        { { "eq.studer017", "EQ" } },
        { { "eq.pultec", "EQ" } },
        { { "comp.sslg", "Comp" } },
        { { "comp.neve2254", "Comp" } },
        { { "comp.neve33609", "Comp" } },
        { { "comp.fairchild670", "Comp" } },
        { { "comp.la2a", "Comp" } },
        { { "comp.urei1176", "Comp" } },
        { { "tape.a80", "Tape" } },
        { { "tape.atr102", "Tape" } },
        { { "exciter.aphex204", "Exciter" } },
        { { "limiter.neve2264", "Limiter" } },
        { { "limiter.altec436c", "Limiter" } },
        { { "limiter.dbx160", "Limiter" } },
        { { "limiter.dbx160x", "Limiter" } },
        { { "limiter.pye4060", "Limiter" } },
        { { "filter.hlf3c", "Filter" } },
        { { "filter.urei565", "Filter" } },
    } };
    return table;
}

// Returns a copy, and an empty list for an index outside the table, just as makeSoloPanels then
// returns no panels.
PresetParts presetPartsOf (int deviceIndex)
{
    if (deviceIndex < 0 || deviceIndex >= kol::solo::numDevices)
        return {};
    return presetPartsTable()[size_t (deviceIndex)];
}

/** The API 312 VU's reading while no API 312 module runs (the module's floor). */
const std::atomic<float> silentPreampLevelDb { kol::Api312PreampModule::levelFloorDb };

/** The API 312 module's own output level in dB, which its VU shows; the processor owns it. */
const std::atomic<float>& api312LevelOf (const KolSoloProcessor& processor)
{
    // The search goes by type, so it works for any device index and stops at the first match. The
    // result is a reference that a meter goes on reading, which is why the fallback is an object
    // at namespace scope and not a local value.
    for (const auto& module : processor.deviceModules())
        if (const auto* preamp = dynamic_cast<const kol::Api312PreampModule*> (module.get()))
            return preamp->outputLevelDb;
    return silentPreampLevelDb;
}

/** The faceplates of a device, left to right, every section live and every meter fed from the
    solo processor's readings; none for an index outside the device table. */
Panels makeSoloPanels (int deviceIndex, juce::AudioProcessorValueTreeState& apvts, juce::LookAndFeel& lookAndFeel,
    const std::atomic<float>& outLevel, const std::atomic<float>& grLevel, const std::atomic<bool>& playing,
    const std::atomic<float>& preampLevelDb)
{
    Panels panels;
    const auto add = [&panels] (std::unique_ptr<juce::Component> panel) { panels.push_back (std::move (panel)); };

    // The case numbers are row indices of the device table. The order of the add calls within a
    // case is the order from left to right in which resized places the panels.
    switch (deviceIndex)
    {
    case 0:
        add (std::make_unique<Neve1073ModulePanel> (apvts, lookAndFeel, true, true, true));
        break;
    case 1:
        add (std::make_unique<Api312ModulePanel> (apvts, lookAndFeel, preampLevelDb));
        break;
    case 2:
        add (std::make_unique<Api550aModulePanel> (apvts));
        break;
    case 3:
        add (std::make_unique<TridentArangeModulePanel> (apvts));
        break;
    case 4:
        // The one device with three panels: input, equaliser and dynamics share the window's
        // width. The equaliser panel is given the output level and the dynamics panel the gain
        // reduction.
        add (std::make_unique<Ssl9kjPreModulePanel> (apvts));
        add (std::make_unique<Ssl9kjModulePanel> (apvts, outLevel));
        add (std::make_unique<Ssl9kjDynModulePanel> (apvts, grLevel, true, true));
        break;
    case 5:
        add (std::make_unique<Neve1081ModulePanel> (apvts, false));
        break;
    case 6:
        add (std::make_unique<Studer017ModulePanel> (apvts));
        break;
    case 7:
        add (std::make_unique<PultecEqp1aPanel> (apvts));
        break;
    case 8:
        add (std::make_unique<SslGCompModulePanel> (apvts, lookAndFeel, grLevel));
        break;
    case 9:
        add (std::make_unique<Neve2254ModulePanel> (apvts, lookAndFeel, grLevel, outLevel));
        break;
    case 10:
        add (std::make_unique<Neve33609ModulePanel> (apvts, lookAndFeel, grLevel));
        break;
    case 11:
        add (std::make_unique<Fairchild670ModulePanel> (apvts, lookAndFeel, grLevel));
        break;
    case 12:
        add (std::make_unique<La2aModulePanel> (apvts, lookAndFeel, grLevel, outLevel));
        break;
    case 13:
        add (std::make_unique<Urei1176ModulePanel> (apvts, lookAndFeel, grLevel, outLevel));
        break;
    case 14:
        add (std::make_unique<StuderA80Panel> (apvts, playing, "tape.a80"));
        break;
    case 15:
        add (std::make_unique<AmpexAtr102Panel> (apvts, outLevel, playing));
        break;
    case 16:
        add (std::make_unique<Aphex204Panel> (apvts));
        break;
    case 17:
        add (std::make_unique<Neve2264ModulePanel> (apvts, grLevel));
        break;
    case 18:
        add (std::make_unique<Altec436cPanel> (apvts, grLevel, outLevel));
        break;
    case 19:
        add (std::make_unique<Dbx160Panel> (apvts, grLevel, outLevel));
        break;
    case 20:
        add (std::make_unique<Dbx160xPanel> (apvts, grLevel, outLevel));
        break;
    case 21:
        add (std::make_unique<Pye4060Panel> (apvts, grLevel, outLevel));
        break;
    case 22:
        add (std::make_unique<Hlf3cFilterPanel> (apvts));
        break;
    case 23:
        add (std::make_unique<UreiFilterPanel> (apvts));
        break;
    default:
        break;
    }
    return panels;
}

constexpr juce::uint32 backgroundColour = 0xff141416u;

} // namespace

// Keeps the panel and preset menu types out of the header. The panels hold on to the processor's
// parameters and readings, so an Impl must not outlive the processor.
struct KolSoloEditor::Impl
{
    Impl (KolSoloProcessor& processor, juce::LookAndFeel& lookAndFeel)
        : panels (makeSoloPanels (processor.deviceIndex, processor.apvts, lookAndFeel, processor.outLevel,
            processor.grLevel, processor.playing, api312LevelOf (processor)))
        , presetMouse (std::make_unique<DevicePresetMouse>())
    {
        // Name and parts are filled in before the editor registers the listener on any panel, so
        // no click can meet a half-filled menu.
        presetMouse->deviceName = processor.name;
        presetMouse->parts = presetPartsOf (processor.deviceIndex);
    }

    ~Impl()
    {
        // presetMouse is declared after panels and is therefore destroyed first. Without this loop
        // the panels would briefly hold a pointer to a deleted listener.
        for (auto& panel : panels)
            panel->removeMouseListener (presetMouse.get());
    }

    // With no parent component, tips appear in a desktop window of their own and may reach beyond
    // the editor's edge. They show after the mouse has rested for 1200 ms.
    juce::TooltipWindow tooltipWindow { nullptr, 1200 };
    Panels panels;
    std::unique_ptr<DevicePresetMouse> presetMouse;
};

KolSoloEditor::KolSoloEditor (KolSoloProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , soloProcessor (owner)
    , impl (std::make_unique<Impl> (soloProcessor, getLookAndFeel()))
{
    for (auto& panel : impl->panels)
    {
        addAndMakeVisible (*panel);
        // The false limits the listener to events on the panel itself. Clicks on its child
        // components, such as controls, don't reach the preset menu.
        panel->addMouseListener (impl->presetMouse.get(), false);
    }

    // An index outside the table takes the ratio of the nearest row, so the window still gets a
    // sensible size although it has no panels.
    const float aspect = kol::solo::device (juce::jlimit (0, kol::solo::numDevices - 1, owner.deviceIndex)).aspect;

    // One constrainer holds the aspect ratio and the size limits, so that the host's resizing and
    // the corner both keep them.
    constrainer.setFixedAspectRatio (aspect > 0.0f ? double (aspect) : 0.0);
    // The limits bind both sides: a drag stops as soon as either the width or the height reaches
    // its bound.
    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setConstrainer (&constrainer);
    corner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*corner);
    // The host may resize the window, but the framework adds no corner of its own, since one has
    // just been created above.
    setResizable (true, false);

    const auto opening = kol::solo::editorOpeningBounds (aspect);
    // This comes last because it calls resized at once, which needs the panels in impl and
    // positions the corner.
    setSize (opening.getWidth(), opening.getHeight());
}

KolSoloEditor::~KolSoloEditor()
{
    // The corner and the panels are children of this component and point to its constrainer or to
    // the processor's data, so they go while the editor is still whole.
    corner.reset();
    impl.reset();
    // The peer keeps a pointer to the constrainer, which goes before the window does.
    setConstrainer (nullptr);
}

const std::vector<std::unique_ptr<juce::Component>>& KolSoloEditor::getPanels() const
{
    return impl->panels;
}

const DevicePresetMouse& KolSoloEditor::getPresetMouse() const
{
    return *impl->presetMouse;
}

void KolSoloEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void KolSoloEditor::resized()
{
    auto& panels = impl->panels;
    if (!panels.empty())
    {
        const int height = getHeight();
        // Whole-pixel division leaves a remainder for the last panel to absorb, so no gap shows at
        // the right edge. With three panels in 694 pixels, share is 231, the panels start at 0,
        // 231 and 462, and the last is 232 wide.
        const int share = getWidth() / int (panels.size());
        int x = 0, remaining = getWidth();
        for (size_t i = 0; i + 1 < panels.size(); ++i)
        {
            const int width = juce::jmin (share, remaining);
            panels[i]->setBounds (x, 0, width, height);
            x += width;
            remaining -= width;
        }
        panels.back()->setBounds (x, 0, remaining, height);
    }

    // The corner is created after the panels and deleted before them, so a layout can run without
    // one.
    if (corner != nullptr)
    {
        // A twentieth of the shorter side, kept between 12 and 24 pixels: a window of 1400 × 386
        // gets 19, one of 694 × 759 gets 24 instead of 34.
        const int side = juce::jlimit (12, 24, juce::jmin (getWidth(), getHeight()) / 20);
        corner->setBounds (getWidth() - side, getHeight() - side, side, side);
    }
}
