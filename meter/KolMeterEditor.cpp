/*
 * Hosts the meter panel in a resizable plug-in window. Impl owns the panel with its tooltip window
 * and preset-menu listener, while the editor owns the constrainer and the corner that uses it.
 * Setup ends with setSize, because that runs resized, which needs the panel and places the corner.
 */
#include "meter/KolMeterEditor.h"

#include "meter/KolMeterPanel.h"
#include "meter/KolMeterProcessor.h"
#include "presets/menu/DevicePresetMouse.h"

namespace
{
// Both limits have the 60 : 11 ratio of the 1200 × 220 opening size, so neither forces the window
// off its fixed aspect ratio.
constexpr int minWidth = 480, minHeight = 88;
constexpr int maxWidth = 2400, maxHeight = 440;
constexpr float cornerUnits = 16.0f;
} // namespace

struct KolMeterEditor::Impl
{
    explicit Impl (KolMeterProcessor& p)
        : panel (p.apvts,
            { p.lufsMomentary, p.lufsShortTerm, p.lufsIntegrated, p.loudnessRange, p.truePeakDb, p.samplePeakL,
                p.samplePeakR })
    {
        presetMouse.deviceName = "KOL DovorOzivez";
        presetMouse.parts = { { "meter.bridge", "Meter Bridge" } };
        panel.addMouseListener (&presetMouse, false);
    }

    // The listener is destroyed before the panel, being declared after it, so it has to be
    // unregistered here.
    ~Impl() { panel.removeMouseListener (&presetMouse); }

    juce::TooltipWindow tooltips { nullptr, 1200 };
    KolMeterPanel panel;
    DevicePresetMouse presetMouse;
};

KolMeterEditor::KolMeterEditor (KolMeterProcessor& p)
    : juce::AudioProcessorEditor (p)
    , impl (std::make_unique<Impl> (p))
{
    addAndMakeVisible (impl->panel);

    // One constrainer holds the aspect ratio and the size limits, for the host's resizing and for
    // the corner alike.
    constrainer.setFixedAspectRatio (double (KolMeterPanel::aspect));
    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setConstrainer (&constrainer);
    corner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*corner);

    // Lets the host resize the window but declines JUCE's built-in corner, since the editor adds
    // its own.
    setResizable (true, false);
    setSize (KolMeterPanel::openingWidth, KolMeterPanel::openingHeight);
}

KolMeterEditor::~KolMeterEditor()
{
    corner.reset();
    impl.reset();
    // The peer keeps a pointer to the constrainer, which goes before the window does.
    setConstrainer (nullptr);
}

KolMeterPanel& KolMeterEditor::getPanel() const
{
    return impl->panel;
}

void KolMeterEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff141416u));
}

void KolMeterEditor::resized()
{
    impl->panel.setBounds (getLocalBounds());
    if (corner != nullptr)
    {
        // The corner grows with the face, 16 px at a width of 1200 and 32 at 2400; at 480 the
        // scaled 6.4 gives way to the minimum of 12.
        const auto side = juce::jmax (12, juce::roundToInt (cornerUnits * float (getWidth()) / 1200.0f));
        corner->setBounds (getWidth() - side, getHeight() - side, side, side);
    }
}
