/*
 * Works out the pixel geometry of the rack window: one function slices its bounds into bands, and
 * a constructor derives the footer's measures from the window size, both using the same footer
 * height.
 */
#include "editor/RackLayout.h"

namespace kol::ui
{

namespace
{
constexpr int headerHeight = 56, stripHeight = 60, footerHeight = 112, analyserHeight = 164;
} // namespace

RackBands cutRackBands (juce::Rectangle<int> bounds)
{
    RackBands bands;
    bands.header = bounds.removeFromTop (std::min (headerHeight, bounds.getHeight()));
    bands.strip = bounds.removeFromTop (std::min (stripHeight, bounds.getHeight()));
    bands.footer = bounds.removeFromBottom (std::min (footerHeight, bounds.getHeight()));
    // In a window 250 high only 22 pixels remain here, so the analyser gets 22 and the viewport
    // none.
    bands.analyser = bounds.removeFromBottom (std::min (analyserHeight, bounds.getHeight()));
    bands.viewport = bounds;
    return bands;
}

FooterLayout::FooterLayout (int w, int h)
    : width (w)
    , height (h)
    , barW (std::min (300, (w - 400) * 3 / 10))
    , x0 (2 * barW + 200)
    , colW (std::max (64, (w - 150 - x0) / 4 - 8))
    , rowTop (h - 84)
{
}

juce::Rectangle<int> FooterLayout::band() const
{
    return { 0, height - footerHeight, width, footerHeight };
}

} // namespace kol::ui
