// The plate, key, lamp and symbol painters: deterministic, seeded surfaces that follow their
// seed and position, reel windows, lamp reach, keys too small for their caps, and the surface
// cache.

#include "panels/kit/PlatePainters.h"
#include "harness/Harness.h"
#include "panels/kit/CachedReelWindows.h"
#include "panels/kit/Colours.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/SurfaceCache.h"

#include <gtest/gtest.h>

namespace
{

using Painter = std::function<void (juce::Graphics&)>;

struct Plate
{
    const char* name;
    // The size before scaling: a 60 by 60 plate painted at scale 2 gives 120 by 120 pixels.
    int width, height;
    Painter paint;
};

// Shared by the key painters. It is 40 by 26, so the height is the smaller side, and the 60 by 46
// pictures leave 10 px around it for the shadow.
const juce::Rectangle<float> keyArea { 10.0f, 10.0f, 40.0f, 26.0f };

const std::vector<Plate>& plates()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Plate> all = {
        { "screw", 60, 60,
            [] (auto& g) {
                n73::screw (g, { 30.0f, 30.0f }, 12.0f);
            } },
        { "thumbScrew", 60, 60,
            [] (auto& g) {
                n73::thumbScrew (g, { 30.0f, 30.0f }, 14.0f);
            } },
        { "wood", 300, 120,
            [] (auto& g) {
                n73::wood (g, { 0.0f, 0.0f, 300.0f, 120.0f }, 11, 6.0f);
            } },
        { "brass", 300, 12,
            [] (auto& g) {
                n73::brass (g, { 0.0f, 0.0f, 300.0f, 12.0f });
            } },
        { "glyphs", 160, 40,
            [] (auto& g)
            {
                // The four kinds 0 to 3 stand in cells 40 px wide with their centres at 20, 60,
                // 100 and 140, which fills the 160 px picture without overlap at size 28.
                for (int k = 0; k < 4; ++k)
                    n73::glyph (g, n73::Glyph (k), { 20.0f + 40.0f * float (k), 20.0f }, 28.0f, n73::ink);
            } },
        { "apiLogo", 60, 60,
            [] (auto& g) {
                n73::apiLogo (g, { 30.0f, 30.0f }, 30.0f, juce::Colour (0xff28b0eeu));
            } },
        { "tapeReel", 140, 140,
            [] (auto& g) {
                n73::tapeReel (g, { 70.0f, 70.0f }, 60.0f, 0.4f, 0.7f, juce::Colour (0xff8c9094u), true);
            } },
        { "tapeReelDark", 140, 140,
            [] (auto& g) {
                n73::tapeReel (g, { 70.0f, 70.0f }, 60.0f, 1.4f, 0.3f, juce::Colour (0xff3c3e42u), false);
            } },
        { "creamKey", 60, 46, [] (auto& g) { n73::creamKey (g, keyArea, false, juce::Colour (0xffe8dcb4u)); } },
        { "creamKeyPressed", 60, 46, [] (auto& g) { n73::creamKey (g, keyArea, true, juce::Colour (0xffd04030u)); } },
        { "whiteKey", 60, 46, [] (auto& g) { n73::whiteKey (g, keyArea, "HF", false, false); } },
        { "whiteKeyPressedHover", 60, 46, [] (auto& g) { n73::whiteKey (g, keyArea, "HF", true, true); } },
        { "ledLit", 40, 40,
            [] (auto& g) {
                n73::led (g, { 20.0f, 20.0f }, 6.0f, juce::Colour (0xffe03020u), true);
            } },
        { "ledDark", 40, 40,
            [] (auto& g) {
                n73::led (g, { 20.0f, 20.0f }, 6.0f, juce::Colour (0xffe03020u), false);
            } },
        { "toggleSet", 60, 60,
            [] (auto& g) {
                n73::toggle (g, { 30.0f, 36.0f }, 14.0f, true);
            } },
        { "toggleClear", 60, 60,
            [] (auto& g) {
                n73::toggle (g, { 30.0f, 36.0f }, 14.0f, false);
            } },
    };
    return all;
}

juce::Image paint (int w, int h, const Painter& painter, float scale = 1.0f)
{
    return kol::test::paintToImage (w, h, painter, scale);
}

TEST (PlatePainters, PaintTheSamePixelsEveryTime)
{
    for (const auto& plate : plates())
    {
        kol::test::renderPainterPng (juce::String ("kit-") + plate.name, plate.width, plate.height, plate.paint);
        // Both pictures are painted from scratch, so state that a painter carried from one call to
        // the next would show as a difference.
        for (const auto scale : { 1.0f, 2.0f })
            EXPECT_TRUE (kol::test::identical (paint (plate.width, plate.height, plate.paint, scale),
                paint (plate.width, plate.height, plate.paint, scale)))
                << plate.name << " at " << scale << "x";
    }
}

TEST (PlatePainters, WoodGrainFollowsItsSeedAndItsPosition)
{
    const auto wood = [] (float x, int seed) {
        // The picture is 400 px wide so that the 300 px plate still fits when it starts at 40.
        return paint (400, 100, [=] (juce::Graphics& g) { n73::wood (g, { x, 0.0f, 300.0f, 100.0f }, seed, 4.0f); });
    };
    EXPECT_FALSE (kol::test::identical (wood (0.0f, 11), wood (0.0f, 12)));

    // The same area shifted by 40 px is not the same picture shifted: the grain follows the
    // absolute position.
    const auto here = wood (0.0f, 11).getClippedImage ({ 0, 0, 300, 100 });
    // The crop moves with the plate, so both crops hold the whole plate. Grain laid out from the
    // plate's own corner would make them equal.
    const auto there = wood (40.0f, 11).getClippedImage ({ 40, 0, 300, 100 });
    EXPECT_FALSE (kol::test::identical (here.createCopy(), there.createCopy()));
}

TEST (PlatePainters, WoodEdgesAreLightTopLeftAndDarkBottomRightByTheEdgeWidth)
{
    const auto wood = [] (float edge) {
        return paint (200, 80, [=] (juce::Graphics& g) { n73::wood (g, { 0.0f, 0.0f, 200.0f, 80.0f }, 3, edge); });
    };
    const auto none = wood (0.0f);
    const auto wide = wood (10.0f);
    // The bottom band: 5 px of black at alpha 0.5 with edge 10, nothing with edge 0.
    const auto bottomNone = kol::test::pixelAt (none, { 100.0f, 77.5f });
    // The band covers y 75 to 80, and 77.5 is its middle, away from the antialiased ends. Black at
    // half alpha over the plain wood should halve its channels, give or take rounding.
    const auto bottomWide = kol::test::pixelAt (wide, { 100.0f, 77.5f });
    EXPECT_TRUE (
        kol::test::colourNear (bottomWide, bottomNone.overlaidWith (juce::Colours::black.withAlpha (0.5f)), 2));
    // The crop drops 10 px on the right and at the bottom, the full edge width, and keeps the
    // light lines at the top and left, which must therefore not depend on the edge width.
    EXPECT_TRUE (kol::test::identical (
        none.getClippedImage ({ 0, 0, 190, 70 }).createCopy(), wide.getClippedImage ({ 0, 0, 190, 70 }).createCopy()))
        << "the edge changes nothing but its bands";
    // The light one-pixel line along the top and the left in both.
    for (const auto* image : { &none, &wide })
        EXPECT_GT (kol::test::pixelAt (*image, { 100.0f, 0.5f }).getBrightness(),
            kol::test::pixelAt (*image, { 100.0f, 1.5f }).getBrightness());
}

TEST (PlatePainters, GlyphOfAnUnknownKindDrawsNothing)
{
    // The values -1 and 4 lie just outside the kinds 0 to 3, and 17 lies well past them; each must
    // fall through without painting.
    for (const auto kind : { -1, 4, 17 })
        EXPECT_TRUE (kol::test::paintedArea (
            paint (60, 60,
                [=] (juce::Graphics& g) {
                    n73::glyph (g, n73::Glyph (kind), { 30.0f, 30.0f }, 30.0f, n73::ink);
                })).isEmpty())
            << kind;
    // A known kind must paint, or the checks above would also pass for a painter that never draws.
    EXPECT_FALSE (kol::test::paintedArea (
        paint (60, 60,
            [] (juce::Graphics& g) {
                n73::glyph (g, n73::Glyph::bell, { 30.0f, 30.0f }, 30.0f, n73::ink);
            })).isEmpty());
}

TEST (PlatePainters, ReelWindowsShowTheTapePackOnlyAboveTheFillThresholdAndTurnWithTheAngle)
{
    const juce::Point<float> c (70.0f, 70.0f);
    constexpr float r = 60.0f;
    const auto reel = [&] (float angle, float fill)
    {
        return paint (140, 140,
            [=] (juce::Graphics& g) { n73::tapeReel (g, c, r, angle, fill, juce::Colour (0xff8c9094u), true); });
    };
    // The middle of the first window (0.16 + 0.675 rad past the angle) at 0.7 r, and the middle
    // of the flange between the first two windows.
    const auto inWindow = [&] (float angle) { return apiPointOnCircle (c, angle + 0.835f, 0.7f * r); };
    // The first window spans 1.35 rad from 0.16, so it ends at 1.51; another 0.3 rad lands on
    // solid flange at 1.81.
    const auto onFlange = apiPointOnCircle (c, 0.16f + 1.35f + 0.3f, 0.7f * r);

    // Both fills lie at or below the threshold, so the window shows the dark ground and no pack.
    for (const auto fill : { 0.0f, 0.06f })
        EXPECT_TRUE (kol::test::colourNear (
            kol::test::pixelAt (reel (0.0f, fill), inWindow (0.0f)), juce::Colour (0xff141416u), 2))
            << "fill " << fill;
    const auto full = kol::test::pixelAt (reel (0.0f, 1.0f), inWindow (0.0f));
    EXPECT_GT (full.getRed(), full.getBlue() + 20) << "the brown pack";
    EXPECT_EQ (kol::test::pixelAt (reel (0.0f, 1.0f), onFlange), kol::test::pixelAt (reel (0.0f, 0.0f), onFlange))
        << "the pack stays inside the windows";

    // The sampled point turns by the same 1 rad as the reel, so it stays in the middle of the same
    // window.
    const auto turned = reel (1.0f, 0.0f);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (turned, inWindow (1.0f)), juce::Colour (0xff141416u), 2));
    EXPECT_EQ (kol::test::pixelAt (turned, c), kol::test::pixelAt (reel (0.0f, 0.0f), c)) << "the hub does not turn";
}

TEST (PlatePainters, ReelWindowsTurnInAnAnnulusClearOfHubAndRimSoFlangeAndHubCanBeCached)
{
    const juce::Point<float> c (80.0f, 80.0f);
    constexpr float r = 70.0f;
    const juce::Colour flange (0xffb2282cu);
    // Each pair is an angle and a fill, running from an empty pack to a full one. The first
    // element names the type for the others.
    for (const auto& turn : { std::pair { 0.0f, 0.0f }, { 0.9f, 0.5f }, { 2.6f, 1.0f } })
    {
        const auto angle = turn.first, fill = turn.second;
        for (const auto chrome : { true, false })
        {
            const auto whole
                = paint (160, 160, [=] (juce::Graphics& g) { n73::tapeReel (g, c, r, angle, fill, flange, chrome); });
            // The still parts come first and the windows last, the order a cache needs to keep
            // flange and hub in one image and paint only the windows over it. It matches the whole
            // reel only while the windows touch neither the hub nor the rim.
            const auto cachedOrder = paint (160, 160,
                [=] (juce::Graphics& g)
                {
                    n73::tapeReelFlange (g, c, r, flange);
                    n73::tapeReelHub (g, c, r, chrome);
                    n73::tapeReelWindows (g, c, r, angle, fill);
                });
            EXPECT_TRUE (kol::test::identical (whole, cachedOrder)) << "angle " << angle << ", fill " << fill;
        }

        const auto windows = paint (160, 160, [=] (juce::Graphics& g) { n73::tapeReelWindows (g, c, r, angle, fill); });
        // Distances are taken from pixel centres. With r = 70 the windows may paint only between
        // 30.8 and 64.4 px from the centre, and even a faint antialiased pixel outside that ring
        // fails.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const auto d = juce::Point<float> (float (x) + 0.5f, float (y) + 0.5f).getDistanceFrom (c);
                if (d < 0.44f * r || d > 0.92f * r)
                {
                    // An assertion rather than an expectation, so the first stray pixel ends the
                    // test instead of reporting up to 25600 of them.
                    ASSERT_EQ (windows.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y << " at " << d / r << " r";
                }
            }
    }
}

TEST (PlatePainters, LampGlowsOutToTwoPointTwoRadiiOnlyWhenLit)
{
    const auto reach = [] (bool lit)
    {
        const auto image = paint (60, 60,
            [=] (juce::Graphics& g) {
                n73::led (g, { 30.0f, 30.0f }, 10.0f, juce::Colour (0xff40e040u), lit);
            });
        // The lamp sits in the middle and paints evenly around it, so half the painted width is
        // its reach. At 22 px the glow spans 8 to 52 and is not cut by the 60 px picture.
        return float (kol::test::paintedArea (image).getWidth()) / 2.0f;
    };
    // With a radius of 10 the dark lamp reaches 1.3 radii and the lit one 2.2; the tolerance of
    // one pixel covers the faint outer rim.
    EXPECT_NEAR (reach (false), 13.0f, 1.0f);
    EXPECT_NEAR (reach (true), 22.0f, 1.0f);
}

TEST (PlatePainters, KeysTooSmallForTheirCapsStillDrawShadowAndWell)
{
    for (const auto pressed : { false, true })
    {
        // Only 2 px wide, so insets taken from the key's sides leave no room for a cap. The
        // painter must cope with that and still put something on the picture.
        const juce::Rectangle<float> tiny (5.0f, 5.0f, 2.0f, 30.0f);
        const auto cream
            = paint (20, 40, [=] (juce::Graphics& g) { n73::creamKey (g, tiny, pressed, juce::Colour (0xffe8dcb4u)); });
        EXPECT_FALSE (kol::test::paintedArea (cream).isEmpty());
        const auto white = paint (20, 40,
            [=] (juce::Graphics& g) {
                n73::whiteKey (g, { 5.0f, 5.0f, 3.0f, 30.0f }, "LONG LABEL", pressed, true);
            });
        EXPECT_FALSE (kol::test::paintedArea (white).isEmpty());
    }
}

TEST (PlatePainters, CreamKeyLowersItsCapWhenPressed)
{
    // A key wider than high takes its proportions from the height: m = 26.
    const auto key = [] (bool pressed)
    {
        return paint (
            60, 46, [=] (juce::Graphics& g) { n73::creamKey (g, keyArea, pressed, juce::Colour (0xffe8dcb4u)); });
    };
    const auto up = key (false);
    const auto down = key (true);
    // The light bar lies 0.07 m + 0.04 m below the top, 0.04 m lower when pressed, and dims.
    const auto barUp = kol::test::pixelAt (up, { 30.0f, keyArea.getY() + 0.12f * 26.0f });
    // The probe follows the cap: 10 + 0.12 * 26 = 13.12 when up and 10 + 0.16 * 26 = 14.16 when
    // pressed. Bar is compared with bar, so the difference in brightness is the dimming and not
    // the shift.
    const auto barDown = kol::test::pixelAt (down, { 30.0f, keyArea.getY() + 0.16f * 26.0f });
    EXPECT_GT (barUp.getBrightness(), barDown.getBrightness());
}

TEST (SurfaceCache, BlitsTheSameSurfaceAndRendersAgainOnlyForANewAreaOrScale)
{
    // One cache serves the whole test, and each step counts on what the draws before it left
    // there, so the order of the draws matters.
    SurfaceCache cache;
    int renders = 0;
    // The counter records the real runs of the painter, which checks the cache's own
    // lastDrawRendered from outside.
    const SurfaceCache::Painter woodPainter = [&] (juce::Graphics& g, juce::Rectangle<float> area)
    {
        ++renders;
        n73::wood (g, area, 7, 4.0f);
    };
    const auto area = juce::Rectangle<float> (10.0f, 5.0f, 240.0f, 90.0f);
    const auto cached = [&] (juce::Rectangle<float> a, float scale)
    {
        return paint (
            260, 100, [&] (juce::Graphics& g) { cache.draw (g, a, woodPainter); }, scale);
    };
    // Painted without the cache and without the counter, so this reference picture does not
    // disturb the count of renders.
    const auto direct = paint (260, 100, [&] (juce::Graphics& g) { n73::wood (g, area, 7, 4.0f); });

    const auto first = cached (area, 1.0f);
    EXPECT_TRUE (cache.lastDrawRendered());
    const auto second = cached (area, 1.0f);
    EXPECT_FALSE (cache.lastDrawRendered());
    EXPECT_EQ (renders, 1);
    EXPECT_TRUE (kol::test::identical (first, second));
    // The predicate accepts every pixel, so the count is simply the size of the picture at scale
    // 1.
    EXPECT_EQ (kol::test::countPixels (first, [] (juce::Colour) { return true; }), 260 * 100);
    int far = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 260; ++x)
            if (!kol::test::near (first.getPixelAt (x, y), direct.getPixelAt (x, y), 2))
                ++far;
    EXPECT_EQ (far, 0) << "the cached surface looks as the surface drawn directly";

    // First only the scale changes, then only the width, so each is shown to force a render by
    // itself: renders two and three.
    cached (area, 2.0f);
    EXPECT_TRUE (cache.lastDrawRendered());
    cached (area.withWidth (200.0f), 2.0f);
    EXPECT_TRUE (cache.lastDrawRendered());
    EXPECT_EQ (renders, 3);
    // Area and scale stay as they were, so the fourth render can only come from the invalidation.
    cache.invalidate();
    cached (area.withWidth (200.0f), 2.0f);
    EXPECT_EQ (renders, 4);
}

TEST (SurfaceCache, StripedRenderMatchesTheSingleRender)
{
    // Bands of odd heights at a fractional scale: the seams must not show.
    const auto area = juce::Rectangle<float> (3.0f, 7.0f, 250.0f, 181.0f);
    // The brass strip is placed from the area the painter is given and lies 60 to 65 px below its
    // top. Such a thin line across the grain shows any band that is drawn shifted, twice or not at
    // all.
    const SurfaceCache::Painter painter = [] (juce::Graphics& g, juce::Rectangle<float> a)
    {
        n73::wood (g, a, 11, 4.0f);
        n73::brass (g, a.withTrimmedTop (60.0f).withHeight (5.0f));
    };
    for (const float scale : { 1.0f, 1.5f })
    {
        // New caches for each scale, so both start empty and neither can blit a surface left from
        // the previous round.
        SurfaceCache single, striped;
        const auto one = paint (
            260, 200, [&] (juce::Graphics& g) { single.draw (g, area, painter); }, scale);
        const auto many = paint (
            260, 200, [&] (juce::Graphics& g) { striped.drawInStripes (g, area, painter, 7); }, scale);
        // Makes sure that the comparison below looks at a surface rendered in stripes just now.
        EXPECT_TRUE (striped.lastDrawRendered());
        int far = 0;
        for (int y = 0; y < one.getHeight(); ++y)
            for (int x = 0; x < one.getWidth(); ++x)
                if (!kol::test::near (one.getPixelAt (x, y), many.getPixelAt (x, y), 1))
                    ++far;
        EXPECT_EQ (far, 0) << "scale " << scale;
    }
}

TEST (FaceCache, RendersAgainForANewKeyOrAreaAndOtherwiseBlits)
{
    // The key pairs a float with an int; a change in either one alone must count as a new look.
    FaceCache<std::pair<float, int>> look;
    int renders = 0;
    const auto draw = [&] (std::pair<float, int> key, float side)
    {
        // The picture is thrown away, since only the number of painter runs matters here.
        paint (40, 40,
            [&] (juce::Graphics& g)
            {
                look.draw (g, { 0.0f, 0.0f, side, side }, key,
                    [&] (juce::Graphics& lg, juce::Rectangle<float>)
                    {
                        ++renders;
                        lg.fillAll (juce::Colours::red);
                    });
            });
    };
    draw ({ 2.5f, -1 }, 40.0f);
    draw ({ 2.5f, -1 }, 40.0f);
    EXPECT_EQ (renders, 1);
    draw ({ 2.5f, 3 }, 40.0f);
    EXPECT_EQ (renders, 2) << "a new highlight";
    // Neighbouring floats near 2.5 are about 0.00000024 apart, so 2.50001 is a distinct value. A
    // cache that compared its keys with a coarse tolerance would keep the old face and fail here.
    draw ({ 2.50001f, 3 }, 40.0f);
    EXPECT_EQ (renders, 3) << "the finest change of the value";
    draw ({ 2.50001f, 3 }, 30.0f);
    EXPECT_EQ (renders, 4) << "a new area";
}

TEST (CachedReelWindows, LookLikeTheWindowsDrawnDirectlyAndRenderThePackOnlyPerDevicePixel)
{
    // The centre lies between whole pixels at both scales, so a cached image snapped to the pixel
    // grid would show as a shift against the direct picture.
    const juce::Point<float> c (90.3f, 90.6f);
    constexpr float r = 80.0f;
    // Kept across all scales and turns, so later rounds also test what the cache makes of the
    // state left by earlier ones.
    CachedReelWindows windows;
    for (const auto scale : { 1.0f, 2.0f })
        for (const auto& turn : { std::pair { 0.0f, 0.0f }, { 1.1f, 0.3f }, { 4.0f, 1.0f } })
        {
            const auto angle = turn.first, fill = turn.second;
            const auto direct = paint (
                180, 180, [&] (juce::Graphics& g) { n73::tapeReelWindows (g, c, r, angle, fill); }, scale);
            const auto cached = paint (
                180, 180, [&] (juce::Graphics& g) { windows.draw (g, c, r, angle, fill); }, scale);
            // The pack may reach one device pixel further, under its rim; along the windows' edges
            // the image is blitted through the edge once where the direct painter layers each part
            // through it (a slightly different antialiasing). Everywhere else the pictures agree.
            const auto edge = n73::tapePackRadius (r, fill);
            const auto onAnEdge = [&] (int x, int y)
            {
                // A partly transparent pixel in the direct picture marks a window's edge. Its
                // eight neighbours are left out too, because the two ways of antialiasing may
                // differ by a pixel; the loops below skip the outermost pixels so that this
                // neighbourhood stays inside the image.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const auto a = direct.getPixelAt (x + dx, y + dy).getAlpha();
                        if (a != 0 && a != 255)
                            return true;
                    }
                return false;
            };
            // Counting the compared pixels keeps the test honest: if the exclusions swallowed
            // nearly everything, zero strays would prove nothing.
            int strays = 0, compared = 0;
            for (int y = 1; y < direct.getHeight() - 1; ++y)
                for (int x = 1; x < direct.getWidth() - 1; ++x)
                {
                    // The centre, radius and pack edge are in unscaled units, so the device
                    // pixel's middle is divided by the scale first. The band of 2 / scale is then
                    // two device pixels at either scale.
                    const auto d = juce::Point<float> ((float (x) + 0.5f) / scale, (float (y) + 0.5f) / scale)
                                       .getDistanceFrom (c);
                    if (std::abs (d - edge) <= 2.0f / scale || onAnEdge (x, y))
                        continue;
                    ++compared;
                    if (!kol::test::near (direct.getPixelAt (x, y), cached.getPixelAt (x, y), 3))
                        ++strays;
                }
            EXPECT_GT (compared, 100 * 100);
            EXPECT_EQ (strays, 0) << "scale " << scale << ", angle " << angle << ", fill " << fill;
        }

    // The pack radius moves 0.44 r = 35.2 px over the fill: 1/35.2 of fill per pixel.
    const auto at = [&] (float angle, float fill)
    { return paint (180, 180, [&] (juce::Graphics& g) { windows.draw (g, c, r, angle, fill); }); };
    // The loop above ended at scale 2, so this draw brings the windows to scale 1 before anything
    // is counted.
    at (0.0f, 0.5f);
    const auto shown = windows.shownPackRadius();
    // The shown radius is rounded up: never short of the true one and less than a pixel beyond it.
    EXPECT_GE (shown, n73::tapePackRadius (r, 0.5f));
    EXPECT_LT (shown - n73::tapePackRadius (r, 0.5f), 1.0f);
    at (2.0f, 0.5f);
    EXPECT_FALSE (windows.lastDrawRendered() || windows.lastDrawRepacked()) << "turning alone reuses the image";
    // With r = 80 this is 1 / 35.2, or about 0.0284 of fill for each pixel of pack radius.
    const auto step = 1.0f / (0.44f * r);
    auto fill = 0.5f;
    int repacks = 0;
    for (int tick = 0; tick < 100; ++tick)
    {
        // Each draw grows the pack by a tenth of a pixel, ending near a fill of 0.784, so it never
        // reaches the full stop at 1. The angle changes as well, which must not add repacks.
        fill += 0.1f * step;
        at (0.05f * float (tick), fill);
        EXPECT_FALSE (windows.lastDrawRendered());
        repacks += windows.lastDrawRepacked() ? 1 : 0;
    }
    // One repack either way is allowed for where the first radius lies between two pixels and for
    // rounding in the summed fill.
    EXPECT_GE (repacks, 9);
    EXPECT_LE (repacks, 11) << "ten pixels of pack growth in a hundred draws";
}

TEST (CachedReelWindows, MovingThePacksEdgeLooksAsDrawingItWhole)
{
    // Grown, shrunk, emptied and filled again by redrawing rings, the windows look as windows whose
    // contents were drawn whole for the last fill.
    const juce::Point<float> c (100.4f, 99.7f);
    for (const auto r : { 90.0f, 45.0f })
        for (const auto scale : { 1.0f, 2.0f })
        {
            // Lives through all eight fills, so a ring left over or missed in one step would still
            // show in the later pictures.
            CachedReelWindows moved;
            const auto draw = [&] (CachedReelWindows& w, float fill)
            {
                return paint (
                    200, 200, [&] (juce::Graphics& g) { w.draw (g, c, r, 0.7f, fill); }, scale);
            };
            juce::Image last;
            // Small and large steps in both directions. From 0.3 to 0.34 the radius moves 0.44 *
            // 90 * 0.04 = 1.6 px, or 0.8 px for the small reel; 0.02 lies below the threshold and
            // empties the windows before 0.4 fills them again.
            for (const auto fill : { 0.3f, 0.34f, 0.55f, 0.52f, 0.02f, 0.4f, 1.0f, 0.9f })
            {
                last = draw (moved, fill);
                // A new object for every fill has nothing to reuse, so it has to draw its contents
                // whole.
                CachedReelWindows whole;
                const auto fresh = draw (whole, fill);
                EXPECT_TRUE (whole.lastDrawRendered());
                int strays = 0;
                for (int y = 0; y < fresh.getHeight(); ++y)
                    for (int x = 0; x < fresh.getWidth(); ++x)
                        if (!kol::test::near (fresh.getPixelAt (x, y), last.getPixelAt (x, y), 4))
                            ++strays;
                EXPECT_EQ (strays, 0) << "radius " << r << ", scale " << scale << ", fill " << fill;
            }
        }
}

} // namespace

TEST (PlateTexture, SpeckleFromAGeneratorGoesOnWhereTheCallerLeftIt)
{
    const juce::Rectangle<float> area { 3.0f, 5.0f, 60.0f, 40.0f };
    const auto seeded
        = kol::test::paintToImage (70, 50, [&] (juce::Graphics& g) { n73::speckleEvery (g, area, 2254, 30.0f, 0.5f); });
    const auto fresh = kol::test::paintToImage (70, 50,
        [&] (juce::Graphics& g)
        {
            juce::Random random (2254);
            // The count matches the density used above: 60 * 40 / 30 = 80 specks.
            n73::speckle (g, area, random, 80, 0.5f);
        });
    EXPECT_TRUE (kol::test::identical (seeded, fresh)) << "the seeded speckle is the generator's first specks";

    const auto goneOn = kol::test::paintToImage (70, 50,
        [&] (juce::Graphics& g)
        {
            juce::Random random (2254);
            // One number used up beforehand shifts the whole sequence: the first speck takes its
            // colour from the number that was its y before.
            random.nextFloat();
            n73::speckle (g, area, random, 80, 0.5f);
        });
    EXPECT_FALSE (kol::test::identical (seeded, goneOn));
    // One pixel more on each side, 62 by 42 around the same centre, allows for antialiased edges.
    EXPECT_TRUE (area.withSizeKeepingCentre (62.0f, 42.0f).toNearestInt().contains (kol::test::paintedArea (goneOn)));
}

TEST (PlateTexture, SpeckleFromAGeneratorIsTheSeededSpeckleAndLeavesTheGeneratorAfterIt)
{
    const juce::Rectangle<float> area (3.0f, 2.0f, 40.0f, 30.0f);
    const auto seeded = paint (50, 40, [&] (juce::Graphics& g) { n73::speckleEvery (g, area, 3, 50.0f, 0.5f); });
    // Declared outside the painter, so its state can be read after the painting. Here 40 * 30 / 50
    // gives the 24 specks asked for below.
    juce::Random random (3);
    const auto fromGenerator = paint (50, 40, [&] (juce::Graphics& g) { n73::speckle (g, area, random, 24, 0.5f); });
    EXPECT_TRUE (kol::test::identical (seeded, fromGenerator));
    // Two empty pictures would also be identical, so at least one speck must show.
    EXPECT_GT (kol::test::countPixels (seeded, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    // 24 specks of three draws each: the generator goes on with the 73rd.
    juce::Random fresh (3);
    // Drawing a bool, a float or an int moves the generator on by one step each, so 72 ints reach
    // the same state as 24 specks.
    for (int i = 0; i < 3 * 24; ++i)
        fresh.nextInt();
    EXPECT_EQ (random.nextInt(), fresh.nextInt());
}
