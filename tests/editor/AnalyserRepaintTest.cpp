// The analyser repaints only the bands of its plot that the spectrum moved through: every pixel a
// tick changes lies inside what the tick asked to repaint, a picture kept up from those repaints
// alone equals a full paint, at one, one and a half and two times the size; a steady spectrum asks
// for a fraction of the screen, a changed response curve for all of it.

#include "AnalyserFixture.h"

#include "harness/RepaintProbe.h"
#include "harness/Snapshot.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{

using kol::test::AnalyserTest;

constexpr int width = 1234, height = 156;

class AnalyserRepaint : public AnalyserTest
{
protected:
    AnalyserRepaint()
    {
        analyser->setSize (width, height);
        analyser->setVisible (true);
    }

    /** One tick; gives the areas it asked to repaint. */
    std::vector<juce::Rectangle<int>> tick()
    {
        kol::test::RepaintProbe probe (*analyser);
        analyser->update();
        return probe.areas();
    }

    /** The areas in device pixels, as a window's peer clips its paint to them. */
    static juce::RectangleList<int> devicePixels (const std::vector<juce::Rectangle<int>>& areas, float scale)
    {
        juce::RectangleList<int> pixels;
        for (const auto& area : areas)
            pixels.add (
                area.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer());
        return pixels;
    }

    /** Paints the analyser into the picture within the areas only, each cleared first, as a
        window's peer paints what was asked for. */
    void paintWithin (juce::Image& picture, const juce::RectangleList<int>& pixels, float scale)
    {
        if (pixels.isEmpty())
            return;
        for (const auto& area : pixels)
            picture.clear (area);
        juce::Graphics g (picture);
        g.reduceClipRegion (pixels);
        g.addTransform (juce::AffineTransform::scale (scale));
        analyser->paintEntireComponent (g, true);
    }

    /** Runs the steps with one tick each, checking every tick's repaint at the scale. */
    void checkTicks (float scale, const std::vector<std::function<void()>>& steps)
    {
        auto picture = kol::test::snapshot (*analyser, scale);
        for (size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE ("tick " + juce::String (int (i)) + " at " + juce::String (scale) + "x");
            const auto before = kol::test::snapshot (*analyser, scale);
            steps[i]();
            const auto pixels = devicePixels (tick(), scale);
            const auto after = kol::test::snapshot (*analyser, scale);
            EXPECT_EQ (kol::test::changedOutside (before, after, pixels), 0);
            paintWithin (picture, pixels, scale);
            // Exact at one pixel per unit; at other scales the framework's rasteriser may round a
            // pixel on the edge of a clip's rectangle one level apart from the same pixel inside it.
            EXPECT_LE (largestDifference (picture, after), scale == 1.0f ? 0 : 1)
                << "differs in " << kol::test::differingArea (picture, after).toString();
        }
    }

    /** The largest difference of a channel between two pictures of one size. */
    static int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int largest = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                largest
                    = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                        std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            }
        return largest;
    }

    double askedShare (const std::vector<juce::Rectangle<int>>& areas)
    {
        juce::RectangleList<int> asked;
        for (const auto& area : areas)
            asked.add (area);
        asked.consolidate();
        double pixels = 0.0;
        for (const auto& area : asked)
            pixels += double (area.getWidth()) * double (area.getHeight());
        return pixels / double (width * height);
    }
};

TEST_F (AnalyserRepaint, ATickRepaintsWhatTheSpectrumMovedAndThatEqualsAFullPaint)
{
    analyser->update();
    const int tickFrames = 1600;
    float boost = 0.0f;
    const std::vector<std::function<void()>> steps {
        [&] { feedNoise (0.5f, tickFrames); }, // from the idle floor to loud noise
        [&] { feedNoise (0.5f, tickFrames); },
        [&] { feedNoise (0.02f, tickFrames); }, // a large fall
        [&] { feedSine (40, 0.9f, tickFrames); }, // a tone at the low end, past 0 dB
        [&] { feedSine (700, 0.3f, tickFrames); }, // and at the high end
        [&] { feedNoise (0.2f, tickFrames); },
        [] {}, // no audio: the idle decay
        [] {},
        [&]
        {
            set ("routing.eqModel", 0.0f); // the response curve moves: the whole screen
            set ("eq.pultec.lowBoost", ++boost);
        },
        [&] { feedNoise (0.3f, tickFrames); },
    };
    for (const float scale : { 1.0f, 1.5f, 2.0f })
        checkTicks (scale, steps);
}

TEST_F (AnalyserRepaint, ASteadySpectrumAsksForAFractionOfTheScreenAChangedCurveForAllOfIt)
{
    analyser->update();
    for (int t = 0; t < 30; ++t)
    {
        feedSine (200, 0.25f, 1600);
        analyser->update();
    }
    // The tone's line has settled: what still moves is the noise floor's last drift.
    feedSine (200, 0.25f, 1600);
    const auto steady = tick();
    EXPECT_LT (askedShare (steady), 0.5);

    set ("routing.eqModel", 0.0f);
    set ("eq.pultec.lowBoost", 6.0f);
    const auto changed = tick();
    ASSERT_EQ (changed.size(), 1u);
    EXPECT_EQ (changed.front(), analyser->getLocalBounds());
}

} // namespace
