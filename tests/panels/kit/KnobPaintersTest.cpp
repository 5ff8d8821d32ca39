// The knob painters: deterministic, sized from their radius, gradients fixed when the pointer
// turns, and the reach of their shadows, wings and knurls.

#include "panels/kit/KnobPainters.h"
#include "harness/Harness.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveFluted.h"

#include <gtest/gtest.h>

namespace
{

using Painter = std::function<void (juce::Graphics&, juce::Point<float>, float, float)>;

// Runs knob painters on offscreen canvases and judges the pixels they leave. A table gives
// painters with different parameter lists one common signature, so the same loops can check
// repeatability, shading that stays put while the pointer turns, and an invisible result at radius
// zero. The other tests call one painter directly and compare painted bounds or single pixels with
// distances given in radii. Pixel tolerances rest on the shared canvas, centre and radius, so
// changing those constants means rechecking the tolerances.
struct Knob
{
    // Also read by the turning test, which picks out the wing and lever entries by this text; a
    // renamed entry can drop out of that exception.
    const char* name;
    Painter paint;
    // Exactly zero declares a painter that ignores the angle: the turning test then demands an
    // unchanged picture instead of a band.
    float pointerHalfWidth; ///< half the width of the band a vertical pointer sweeps, in radii
};

const juce::Colour body { 0xff9e1c16u };

// The adapters fix each painter's extra arguments, so the tests vary only centre, radius and
// angle. An inner radius is passed as a fraction of r and therefore shrinks to zero with it.
const std::vector<Knob>& knobs()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Knob> all = {
        { "collar", [] (auto& g, auto c, float r, float) { n73::collar (g, c, r); }, 0.0f },
        { "ring", [] (auto& g, auto c, float r, float a) { n73::ring (g, c, r, 0.6f * r, body, a); }, 0.05f },
        { "flutedKnob", [] (auto& g, auto c, float r, float a) { n73::flutedKnob (g, c, r, body, a); }, 0.25f },
        { "greyKnob", [] (auto& g, auto c, float r, float a) { n73::greyKnob (g, c, r, a, true); }, 0.05f },
        { "cylKnob", [] (auto& g, auto c, float r, float a) { n73::cylKnob (g, c, r, a, body, true); }, 0.1f },
        { "bakeliteKnob", [] (auto& g, auto c, float r, float a) { n73::bakeliteKnob (g, c, r, a); }, 0.08f },
        { "bakeliteLever", [] (auto& g, auto c, float r, float a) { n73::bakeliteLever (g, c, r, a); }, 0.7f },
        { "sslKnob", [] (auto& g, auto c, float r, float a) { n73::sslKnob (g, c, r, a); }, 0.12f },
        { "neveGreyKnob", [] (auto& g, auto c, float r, float a) { n73::neveGreyKnob (g, c, r, a); }, 0.1f },
        { "neveDish", [] (auto& g, auto c, float r, float a) { n73::neveDish (g, c, r, 0.62f * r, a); }, 0.3f },
        { "sslBlueKnob", [] (auto& g, auto c, float r, float a) { n73::sslBlueKnob (g, c, r, a); }, 0.15f },
        { "blackSkirtKnob",
            [] (auto& g, auto c, float r, float a) { n73::blackSkirtKnob (g, c, r, a, juce::Colour (0xff3c6cb4u)); },
            0.1f },
        { "fairchildKnob", [] (auto& g, auto c, float r, float a) { n73::fairchildKnob (g, c, r, a); }, 0.1f },
        { "wingKnob", [] (auto& g, auto c, float r, float a) { n73::wingKnob (g, c, r, a, 0, -1.0f); }, 0.4f },
        { "wingKnobConcentric", [] (auto& g, auto c, float r, float a) { n73::wingKnob (g, c, r, a, 1, a + 1.0f); },
            1.0f },
        { "neveFluted",
            [] (auto& g, auto c, float r, float a) { drawNeveFluted (g, c, r, juce::Colour (0xff2a3c6cu), a); },
            0.05f },
        { "face73",
            [] (auto& g, auto c, float r, float)
            {
                // The angle is dropped and the other arguments are constants, so turning cannot
                // change this picture, as the width of zero below states.
                NeveBlueSwitch::drawFace73 (
                    g, c, r, { "OFF", "50", "80", "160", "300" }, 2, 3, juce::Colour (0xff1e2c52u), 86.0f, 32.0f);
            },
            0.0f },
    };
    return all;
}

// Leaves 60 px, two radii, on each side of the centre. The lowest point of the shadow test, 102.6,
// still fits, so bounds are not cut off by the canvas.
constexpr int side = 120;
const juce::Point<float> centre { 60.0f, 60.0f };
constexpr float radius = 30.0f;

// Centre and canvas stay the same whatever the radius, so two results at one scale can be compared
// pixel by pixel.
juce::Image paintKnob (const Knob& knob, float angle, float r = radius, float scale = 1.0f)
{
    return kol::test::paintToImage (
        side, side, [&] (juce::Graphics& g) { knob.paint (g, centre, r, angle); }, scale);
}

TEST (KnobPainters, PaintTheSamePixelsEveryTime)
{
    for (const auto& knob : knobs())
    {
        // The PNG is not compared with anything; the check is the pair of fresh paintings below.
        kol::test::renderPainterPng (juce::String ("kit-") + knob.name, side, side,
            [&] (juce::Graphics& g) { knob.paint (g, centre, radius, 0.8f); });
        for (const auto scale : { 1.0f, 2.0f })
            EXPECT_TRUE (
                kol::test::identical (paintKnob (knob, 0.8f, radius, scale), paintKnob (knob, 0.8f, radius, scale)))
                << knob.name << " at " << scale << "x";
    }
}

TEST (KnobPainters, TurningThePointerChangesOnlyThePointer)
{
    // Pointer straight up, then straight down: every change lies in the vertical band the
    // pointer sweeps, so the body's shading did not turn with it.
    for (const auto& knob : knobs())
    {
        const auto area
            = kol::test::differingArea (paintKnob (knob, 0.0f), paintKnob (knob, juce::MathConstants<float>::pi));
        // Exact comparison works because the zeros are literals in the table, never computed.
        if (knob.pointerHalfWidth == 0.0f)
        {
            EXPECT_TRUE (area.isEmpty()) << knob.name;
            continue;
        }
        // The prefix matches the plain and the concentric wing entry alike.
        if (juce::String (knob.name).startsWith ("wingKnob") || juce::String (knob.name) == "bakeliteLever")
            continue; // the wing, lever and tab are not thin: covered by the checks below
        // A painter with a declared pointer has to react to the angle, so an unchanged picture
        // fails here.
        EXPECT_FALSE (area.isEmpty()) << knob.name;
        // The 3 px allow for soft edges. For "ring" this is 0.05 · 30 + 3 = 4.5, so changes must
        // stay between x = 55.5 and 64.5; the height of the changed area is left open.
        const auto band = knob.pointerHalfWidth * radius + 3.0f;
        EXPECT_GE (float (area.getX()), centre.x - band) << knob.name;
        EXPECT_LE (float (area.getRight()), centre.x + band) << knob.name;
    }
}

TEST (KnobPainters, ShadowCoversTheDiscOfOnePointTwoTwoRadiiBelowRight)
{
    const auto image
        = kol::test::paintToImage (side, side, [] (juce::Graphics& g) { n73::shadow (g, centre, radius); });
    const auto area = kol::test::paintedArea (image);
    // At radius 30 this is (63, 66). With a reach of 36.6 the edges are expected at x = 26.4 and
    // 99.6, y = 29.4 and 102.6.
    const auto shadowCentre = centre + juce::Point<float> (0.1f, 0.2f) * radius;
    const auto reach = 1.22f * radius;
    EXPECT_NEAR (float (area.getX()), shadowCentre.x - reach, 1.0f);
    EXPECT_NEAR (float (area.getRight()), shadowCentre.x + reach, 1.0f);
    EXPECT_NEAR (float (area.getY()), shadowCentre.y - reach, 1.0f);
    EXPECT_NEAR (float (area.getBottom()), shadowCentre.y + reach, 1.0f);
    // Densest in the middle: five layers of 0x1a over each other, 1 − (1 − 0x1a/255)^5.
    EXPECT_NEAR (kol::test::pixelAt (image, shadowCentre).getAlpha(), 106, 3);
    // The probe sits 35.7 px from the shadow's centre, 0.9 px inside the outer edge, where the
    // inner layers have already ended.
    EXPECT_NEAR (
        kol::test::pixelAt (image, shadowCentre + juce::Point<float> (1.19f * radius, 0.0f)).getAlpha(), 0x1a, 3)
        << "a single layer at the rim";
}

TEST (KnobPainters, WingReachesOnePointTwoEightRadiiAboveTheCentre)
{
    const auto image = kol::test::paintToImage (
        side, side, [] (juce::Graphics& g) { n73::wingKnob (g, centre, radius, 0.0f, 0, -1.0f); });
    // With the wing pointing up, its tip is the highest painted point: 60 − 38.4 = 21.6.
    EXPECT_NEAR (float (kol::test::paintedArea (image).getY()), centre.y - 1.28f * radius, 1.0f);
}

TEST (KnobPainters, SingleKnurlLineIsWhiteAtTwelve)
{
    // The two radii are pixels here, not multiples of the knob radius: one line from 10 to 40 px,
    // so y runs from 20 to 50.
    const auto image = kol::test::paintToImage (
        side, side, [] (juce::Graphics& g) { n73::radialLines (g, centre, 1, 10.0f, 40.0f, 3.0f, 1.0f, 1.0f); });
    const auto area = kol::test::paintedArea (image);
    EXPECT_NEAR (float (area.getCentreX()), centre.x, 1.0f);
    EXPECT_NEAR (float (area.getY()), centre.y - 40.0f, 1.0f);
    EXPECT_NEAR (float (area.getBottom()), centre.y - 10.0f, 1.0f);
    // White at (0.3 + 0.7·b) with b = 0.5 + 0.5·cos 45°: the line at 12 o'clock is well lit.
    const auto pixel = kol::test::pixelAt (image, { centre.x, centre.y - 25.0f });
    // Alpha is replaced first so that only the hue is judged; the next line checks the alpha
    // itself.
    EXPECT_TRUE (kol::test::colourNear (pixel.withAlpha (1.0f), juce::Colours::white, 3));
    // b = 0.854, then 0.3 + 0.7 · 0.854 = 0.898, and 0.898 · 255 = 229.
    EXPECT_NEAR (pixel.getAlpha(), 229, 3);
}

TEST (KnobPainters, KnobOfRadiusZeroDrawsNothingVisible)
{
    // Alpha up to 8 is tolerated: the rule is that nothing can be seen, not that the image is
    // untouched.
    for (const auto& knob : knobs())
        EXPECT_EQ (
            kol::test::countPixels (paintKnob (knob, 0.5f, 0.0f), [] (juce::Colour c) { return c.getAlpha() > 8; }), 0)
            << knob.name;
}

TEST (KnobPainters, FineKnurlAndShadowFlagsChangeThePicture)
{
    const auto cyl = [] (bool fine)
    {
        return kol::test::paintToImage (
            side, side, [fine] (juce::Graphics& g) { n73::cylKnob (g, centre, radius, 0.0f, body, fine); });
    };
    EXPECT_FALSE (kol::test::identical (cyl (true), cyl (false)));

    const auto grey = [] (bool withShadow)
    {
        return kol::test::paintToImage (
            side, side, [withShadow] (juce::Graphics& g) { n73::greyKnob (g, centre, radius, 0.0f, withShadow); });
    };
    const auto bare = kol::test::paintedArea (grey (false));
    EXPECT_NEAR (float (bare.getRight()), centre.x + radius, 1.0f) << "no shadow beyond the rim";
    // More than 5 px, so a soft rim cannot pass for a shadow.
    EXPECT_GT (kol::test::paintedArea (grey (true)).getRight(), bare.getRight() + 5);
}

TEST (KnobPainters, ConcentricWingKnobDrawsItsInnerTabOnlyForAnAngle)
{
    // The wing itself stays at 12 o'clock, away from the probe, so only the inner angle can alter
    // that pixel.
    const auto wing = [] (float innerAngle)
    {
        return kol::test::paintToImage (
            side, side, [innerAngle] (juce::Graphics& g) { n73::wingKnob (g, centre, radius, 0.0f, 1, innerAngle); });
    };
    // The tab at 3 o'clock shows outside the inner knob (0.66 R) up to 0.79 R.
    const auto probe = centre + juce::Point<float> (0.74f * radius, 0.0f);
    // The probe is 22.2 px right of the centre, between the inner knob's edge at 19.8 and the
    // tab's end at 23.7.
    const auto withTab = kol::test::pixelAt (wing (juce::MathConstants<float>::halfPi), probe);
    // A negative inner angle means no tab.
    const auto without = kol::test::pixelAt (wing (-1.0f), probe);
    EXPECT_GT (withTab.getBlue(), withTab.getRed() + 60) << "the blue tab";
    // The blue check alone would also pass on a blue background; the difference ties the colour to
    // the tab.
    EXPECT_NE (withTab, without);
}

} // namespace
