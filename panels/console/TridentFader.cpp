/*
 * Turns pointer and wheel movement into a gain and draws the cap at the matching height. yForDb()
 * and dbForY() walk the same two tables in opposite directions, so painting and dragging agree.
 * Changes of the parameter arrive through showValue(), which only updates the display, while the
 * user's changes go out through the attachment and then renew tooltip and picture.
 */
#include "panels/console/TridentFader.h"

#include "panels/kit/Colours.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/RotaryDrag.h"

namespace
{
constexpr float maxDb = 15.0f;
constexpr float wheelDb = 0.5f;
constexpr float capWidth = 7.8f;
constexpr float capHeight = 17.5f;
constexpr size_t lastPoint = TridentFader::dbs.size() - 1;
} // namespace

TridentFader::TridentFader (juce::RangedAudioParameter& p)
    : attachment (
        p, [this] (float v) { showValue (v); }, nullptr)
    , param (p)
{
    // Called in the body because the callback uses param and valueDb, which are initialised after
    // the attachment.
    attachment.sendInitialUpdate();
}

TridentFader::~TridentFader() = default;

float TridentFader::yForDb (float db)
{
    db = juce::jlimit (-maxDb, maxDb, db);
    // Finds the first segment whose lower end is not above db. For 4 dB that is 6 to 3: t is 2/3,
    // the height 43.3 + 2/3 * 3.7 = 45.77, and less top it is 20.97.
    for (size_t i = 0; i < lastPoint; ++i)
        if (db >= dbs[i + 1])
        {
            const auto t = (dbs[i] - db) / (dbs[i] - dbs[i + 1]);
            return ys[i] + t * (ys[i + 1] - ys[i]) - top;
        }
    return ys[lastPoint] - top;
}

float TridentFader::dbForY (float y)
{
    y = juce::jlimit (ys.front(), ys.back(), y);
    for (size_t i = 0; i < lastPoint; ++i)
        if (y <= ys[i + 1])
        {
            const auto t = (y - ys[i]) / (ys[i + 1] - ys[i]);
            return juce::jlimit (-maxDb, maxDb, dbs[i] + t * (dbs[i + 1] - dbs[i]));
        }
    return dbs[lastPoint];
}

void TridentFader::showValue (float v)
{
    if (!isShowableValue (v))
        return;
    valueDb = juce::jlimit (-maxDb, maxDb, v);
    refresh();
}

void TridentFader::refresh()
{
    setTooltip (paramTip (param));
    repaint();
}

void TridentFader::dragStep (float pointerY)
{
    const auto u = unit();
    if (u <= 0.0f)
        return;
    // Undoes the pixel scale, then the fader's offset on the plate. With u = 7.59, no grab offset
    // and the pointer at 160 px, the height is 45.88, which gives about 3.9 dB.
    valueDb = dbForY ((pointerY - grabOffset) / u + top);
    attachment.setValueAsPartOfGesture (valueDb);
    refresh();
}

void TridentFader::mouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    attachment.beginGesture();
    const auto offset = e.position.y - capCentreY();
    // A press within 8.75 units above or below the cap's centre keeps that distance, so the cap
    // does not jump; farther away the offset is zero and the cap centres on the pointer.
    grabOffset = std::abs (offset) < 0.5f * capHeight * unit() ? offset : 0.0f;
    // The gesture is already open here, as setValueAsPartOfGesture() requires.
    dragStep (e.position.y);
}

void TridentFader::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        dragStep (e.position.y);
}

void TridentFader::mouseUp (const juce::MouseEvent&)
{
    if (dragging)
        attachment.endGesture();
    dragging = false;
}

void TridentFader::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    valueDb = juce::jlimit (-maxDb, maxDb, valueDb + (isWheelUp (wheel) ? wheelDb : -wheelDb));
    sendWheelGesture (attachment, valueDb);
    refresh();
}

void TridentFader::paint (juce::Graphics& g)
{
    const auto w = float (getWidth()), h = float (getHeight());
    face.draw (g, getLocalBounds().toFloat(), valueDb,
        [w, h, db = valueDb] (juce::Graphics& fg, juce::Rectangle<float>) { drawFace (fg, w, h, db); });
}

void TridentFader::drawFace (juce::Graphics& g, float width, float height, float db)
{
    using namespace n73::shape;
    const auto u = height / span, cx = width / 2.0f;

    g.setColour (white (0.2f));
    g.fillRoundedRectangle (cx - 0.96f * u, 7.42f * u, 2.16f * u, 39.46f * u, 0.9f * u);
    g.setColour (n73::argb (0xff030203));
    g.fillRoundedRectangle (cx - 0.9f * u, 7.4f * u, 1.8f * u, 39.1f * u, 0.9f * u);
    n73::screw (g, { cx, 5.4f * u }, 1.2f * u);
    n73::screw (g, { cx, 48.6f * u }, 1.2f * u);

    // The centre runs from 10.0 to 44.4 u, so the 17.5 u cap covers 1.25 to 53.15 u at its
    // extremes and stays inside the fader's 54.4 u.
    const auto centre = yForDb (db) * u;
    const auto left = cx - 0.5f * capWidth * u, capTop = centre - 0.5f * capHeight * u;
    g.setColour (black (0.14f));
    // Overlapping translucent layers, each larger than the last, add up to a soft-edged shadow.
    for (int k = 0; k < 4; ++k)
    {
        const auto grow = 0.2f * float (k) * u;
        g.fillRoundedRectangle (left - grow + 0.5f * u, capTop - grow + 1.1f * u, capWidth * u + 2.0f * grow,
            capHeight * u + 2.0f * grow, 0.7f * u);
    }
    g.setGradientFill (linear (
        n73::argb (0xff4a4a4e), { left, capTop }, n73::argb (0xff0c0c0e), { left + 3.9f * u, capTop + capHeight * u }));
    g.fillRoundedRectangle (left, capTop, capWidth * u, capHeight * u, 0.7f * u);

    for (auto y = capTop + 1.4f * u; y < capTop + 16.5f * u; y += 1.55f * u)
    {
        // Leaves room for the index line: of the ten rib positions, those 7.6 and 9.15 u below the
        // cap's top are skipped, as the centre is at 8.75 u.
        if (std::abs (y - centre) < 1.7f * u)
            continue;
        g.setColour (black (0.55f));
        g.fillRect (left + 0.5f * u, y, 6.8f * u, 0.42f * u);
        g.setColour (white (0.14f));
        g.fillRect (left + 0.5f * u, y + 0.42f * u, 6.8f * u, 0.2f * u);
    }

    g.setColour (white (0.22f));
    g.fillRect (left + 0.4f * u, capTop + 0.3f * u, 7.0f * u, 0.25f * u);
    g.fillRect (left + 0.3f * u, capTop + 0.5f * u, 0.2f * u, 16.5f * u);
    g.setColour (black (0.7f));
    g.drawRoundedRectangle (left + 0.1f * u, capTop + 0.1f * u, 7.6f * u, 17.3f * u, 0.7f * u, 0.2f * u);

    g.setColour (black (0.5f));
    g.fillRect (left + 0.5f * u, centre + 0.25f * u, 6.8f * u, 0.6f * u);
    g.setColour (n73::argb (0xfffcfcfa));
    g.fillRect (left + 0.3f * u, centre - 0.3f * u, 7.2f * u, 0.6f * u);
}
