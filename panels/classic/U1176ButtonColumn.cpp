/*
 * Divides its height evenly among the labels and uses the same division for hit testing and
 * painting, so a press lands on the key that is seen there. A press first updates the lit row and
 * then calls the owner back. The owner may also set the selected row itself, but must then ask for
 * the repaint.
 */
#include "panels/classic/U1176ButtonColumn.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PaintShapes.h"

#include <cmath>

U1176ButtonColumn::U1176ButtonColumn (juce::StringArray l, std::function<void (int)> callback)
    : labels (std::move (l))
    , onSelect (std::move (callback))
{
}

U1176ButtonColumn::~U1176ButtonColumn() = default;

int U1176ButtonColumn::rowAt (int y) const
{
    const auto n = labels.size();
    if (n <= 0)
        return 0;
    // In floating point: with whole-pixel rows a column shorter than its rows would divide by zero.
    const auto rowHeight = float (getHeight()) / float (n);
    // Five rows in 100 px are 20 px each, so y = 45 gives 2.25 and row 2. A column of no height
    // yields row 0, and a y outside the column is clamped below.
    const auto row = rowHeight > 0.0f ? std::trunc (float (y) / rowHeight) : 0.0f;
    return int (juce::jlimit (0.0f, float (n - 1), row));
}

void U1176ButtonColumn::mouseDown (const juce::MouseEvent& e)
{
    if (labels.isEmpty())
        return;
    const auto row = rowAt (e.getPosition().y);
    if (row != selected)
    {
        // The row is stored before the callback runs, so a callback that reads the selected row
        // sees the new one.
        selected = row;
        repaint();
    }
    if (onSelect)
        onSelect (row);
}

void U1176ButtonColumn::paint (juce::Graphics& g)
{
    using n73::shape::black;
    using n73::shape::white;
    const auto n = labels.size();
    if (n <= 0)
        return;
    const auto width = float (getWidth());
    const auto h = float (getHeight()) / float (n);
    // The 1176 faceplate gives five rows 70.5 of its units and four rows 56.4, which is 14.1 a row
    // in both. So u matches that unit, apart from pixel rounding, and both columns draw keys of
    // the same size.
    const auto u = h / 14.1f;
    const auto kw = 0.34f * width, gap = 1.5f * u, kh = 0.74f * h;
    // Key, gap and label share the width: at 100 px the key takes 34 and the label gets 66 less
    // the gap, on whichever side is free.
    const auto keyX = keysLeft ? 0.0f : width - kw;
    const auto labelX = keysLeft ? kw + gap : 0.0f;
    const auto labelWidth = width - kw - gap;
    const auto justification = keysLeft ? juce::Justification::centredLeft : juce::Justification::centredRight;
    g.setFont (n73::font (3.7f * u));

    for (int i = 0; i < n; ++i)
    {
        const auto lit = i == selected;
        const auto y = (float (i) + 0.5f) * h;
        g.setColour (n73::argb (0xd6d8dc).withAlpha (lit ? 1.0f : 0.9f));
        g.drawText (
            labels[i], juce::Rectangle<float> (labelX, y - 2.5f * u, labelWidth, 5.0f * u), justification, false);

        const auto t = y - kh / 2.0f;
        g.setColour (black (0.5f));
        g.fillRoundedRectangle (keyX + 0.3f * u, t + 0.8f * u, kw, kh, 0.9f * u);
        g.setColour (n73::argb (0x040405));
        g.fillRoundedRectangle (
            keyX - 0.5f * u, t - 0.5f * u, std::max (0.0f, kw + u), std::max (0.0f, kh + u), 1.1f * u);

        juce::Rectangle<float> cap { keyX + 0.5f * u, t + 0.5f * u, std::max (0.0f, kw - u), std::max (0.0f, kh - u) };
        // The lit cap sits half a unit lower and so looks pressed in. Highlight, grooves and lamp
        // are placed from the cap and move with it.
        if (lit)
            cap.translate (0.0f, 0.5f * u);
        g.setGradientFill (n73::shape::linear (n73::argb (lit ? 0x1e1f22 : 0x4a4c52), cap.getTopLeft(),
            n73::argb (lit ? 0x0a0a0c : 0x101113), cap.getBottomRight()));
        g.fillRoundedRectangle (cap, 0.8f * u);
        g.setColour (white (lit ? 0.08f : 0.28f));
        g.fillRect (
            juce::Rectangle<float> (cap.getX() + 0.5f * u, cap.getY() + 0.3f * u, cap.getWidth() - u, 0.4f * u));

        for (const auto at : { 0.4f, 0.6f, 0.8f })
        {
            const auto grooveY = cap.getY() + at * cap.getHeight();
            const auto grooveWidth = cap.getWidth() - 1.6f * u;
            g.setColour (juce::Colour (0x80000000u));
            g.fillRect (juce::Rectangle<float> (cap.getX() + 0.8f * u, grooveY, grooveWidth, 0.25f * u));
            g.setColour (juce::Colour (0x1affffffu));
            g.fillRect (juce::Rectangle<float> (cap.getX() + 0.8f * u, grooveY + 0.25f * u, grooveWidth, 0.18f * u));
        }

        // The wide translucent band goes first as a glow, and the narrow opaque bar is laid over
        // its middle.
        if (lit)
        {
            const auto cy = cap.getCentreY();
            g.setColour (n73::argb (0xffbe50).withAlpha (0.3f));
            g.fillRect (
                juce::Rectangle<float> (cap.getX() + 0.6f * u, cy - 0.9f * u, cap.getWidth() - 1.2f * u, 1.8f * u));
            g.setColour (n73::argb (0xffc45a));
            g.fillRect (
                juce::Rectangle<float> (cap.getX() + 0.9f * u, cy - 0.35f * u, cap.getWidth() - 1.8f * u, 0.7f * u));
        }
    }
}
