/*
 * Gives the rack window its colours, its knob drawing and the parent of its popup menus. The
 * colours sit in a table that applyRackColourScheme copies into a look-and-feel; constructing a
 * RackLookAndFeel does not do this, so the scheme has to be applied separately.
 */
#include "editor/RackLookAndFeel.h"

#include "editor/RackPalette.h"

namespace
{
struct SchemeColour
{
    int id;
    juce::Colour colour;
};

const std::vector<SchemeColour>& rackScheme()
{
    using namespace kol::ui;
    // Built once, on the first call, and shared by later calls.
    static const std::vector<SchemeColour> scheme {
        { juce::Slider::textBoxTextColourId, accent },
        { juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff151517u) },
        { juce::Slider::textBoxOutlineColourId, panelEdge },
        { juce::ComboBox::backgroundColourId, juce::Colour (0xff151517u) },
        { juce::ComboBox::textColourId, accent },
        { juce::ComboBox::outlineColourId, panelEdge },
        { juce::TextButton::buttonColourId, juce::Colour (0xff2c2c30u) },
        { juce::TextButton::textColourOffId, textDim },
        { juce::Label::textColourId, textDim },
        { juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a1a0eu) },
        { juce::PopupMenu::textColourId, juce::Colour (0xfff0d9a0u) },
        { juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffb98a42u) },
        { juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff1a0e06u) },
        { juce::PopupMenu::headerTextColourId, accent },
        { juce::ScrollBar::thumbColourId, juce::Colour (0xffc9a45cu) },
        { juce::ScrollBar::trackColourId, juce::Colour (0xff1a0e06u) },
    };
    return scheme;
}
} // namespace

RackLookAndFeel::~RackLookAndFeel() = default;

juce::Component* RackLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // An explicit parent wins over the one derived from the target.
    if (auto* parent = options.getParentComponent())
        return parent;
    if (auto* target = options.getTargetComponent())
        return target->getTopLevelComponent();
    return nullptr;
}

void RackLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
    float startAngle, float endAngle, juce::Slider&)
{
    const float cx = float (x) + 0.5f * float (width);
    const float cy = float (y) + 0.5f * float (height);
    // The 2-pixel inset keeps the outer half of the 1.5-pixel rim within the bounds: a 40 x 40
    // slider gives r = 18.
    const float r = 0.5f * float (std::min (width, height)) - 2.0f;

    g.setColour (juce::Colour (0xff17171au));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    g.setColour (kol::ui::panelEdge);
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.5f);

    const float angle = startAngle + position * (endAngle - startAngle);
    // The arc runs 2 pixels inside the rim, so a slider 8 pixels across or smaller has no radius
    // left for it and shows only the pointer.
    if (r - 2.0f > 0.0f)
    {
        juce::Path arc;
        arc.addCentredArc (cx, cy, r - 2.0f, r - 2.0f, 0.0f, startAngle, angle, true);
        g.setColour (kol::ui::accent);
        g.strokePath (arc, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    juce::Path pointer;
    // Drawn upright around the origin, from 3 pixels inside the rim towards the centre: with r =
    // 18 it spans y from -15 to -6.9. It must be rotated before it is moved to the knob's centre,
    // or it would swing around the component's origin.
    pointer.addRectangle (-1.5f, 3.0f - r, 3.0f, 0.45f * r);
    g.setColour (kol::ui::accent);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (cx, cy));
}

void applyRackColourScheme (juce::LookAndFeel& lookAndFeel)
{
    for (const auto& entry : rackScheme())
        lookAndFeel.setColour (entry.id, entry.colour);
}
