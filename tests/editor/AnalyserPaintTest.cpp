// The analyser's screen at its size in the rack window (1234 x 156): sampled colours of the
// screen, grid, spectrum fill, response curve (flat, pinned high and low) and scan lines.
// KOL_RENDER_DIR set: the screen is also written as PNG at one and two times its size.

#include "AnalyserFixture.h"

#include <cmath>
#include <cstdlib>

namespace
{

using kol::test::AnalyserTest;

constexpr int width = 1234, height = 156;
// The plot inside the legends' margins.
constexpr int left = 38, top = 28, plotWidth = width - 76, bottom = height - 26;

const juce::Colour screen { 0xff090d0a };
const juce::Colour grid { 0xff1d3524 };
const juce::Colour curve { 0xffe8a33d };
const juce::Colour fill { 0xff1f9d55 };

int columnOf (double hz)
{
    return left + int (plotWidth * std::log (hz / 20.0) / std::log (1000.0));
}

bool isScanRow (int y)
{
    return y >= top && y < bottom && (y - top) % 3 == 0;
}

void expectColour (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 1)
{
    const auto got = image.getPixelAt (x, y);
    EXPECT_NEAR (got.getRed(), expected.getRed(), tolerance) << x << "," << y << " " << got.toDisplayString (true);
    EXPECT_NEAR (got.getGreen(), expected.getGreen(), tolerance) << x << "," << y << " " << got.toDisplayString (true);
    EXPECT_NEAR (got.getBlue(), expected.getBlue(), tolerance) << x << "," << y << " " << got.toDisplayString (true);
}

class AnalyserScreen : public AnalyserTest
{
protected:
    AnalyserScreen() { analyser->setSize (width, height); }

    juce::Image snapshot (float scale = 1.0f)
    {
        return analyser->createComponentSnapshot (analyser->getLocalBounds(), true, scale);
    }

    void render (const juce::String& name)
    {
        if (const char* dir = std::getenv ("KOL_RENDER_DIR"))
            for (float scale : { 1.0f, 2.0f })
            {
                const auto file = juce::File (dir).getChildFile (name + "@" + juce::String ((int)scale) + "x.png");
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (snapshot (scale), out);
            }
    }
};

TEST_F (AnalyserScreen, EmptyScreenShowsGridAndAFlatCurve)
{
    analyser->update();
    const auto image = snapshot();
    render ("analyser-empty");

    expectColour (image, 3, 80, screen);
    ASSERT_FALSE (isScanRow (101));
    expectColour (image, columnOf (1000.0), 101, grid);
    expectColour (image, columnOf (100.0), 101, grid);
    expectColour (image, 300, bottom - int (48.0 / 72.0 * (bottom - top)), grid); // the -24 dB line
    expectColour (image, 300, 101, screen);
    expectColour (image, 300, 100, screen.interpolatedWith (juce::Colours::black, 0.12f));

    // The curve lies on the middle row, 2 pixels thick.
    const int centre = top + (bottom - top) / 2;
    ASSERT_FALSE (isScanRow (centre - 1));
    expectColour (image, 400, centre - 1, curve);
    expectColour (image, 400, centre - 4, screen);
}

TEST_F (AnalyserScreen, SpectrumOfNoiseIsFilledBelowItsLine)
{
    for (int tick = 0; tick < 12; ++tick)
    {
        feedNoise (0.5f, 2048);
        analyser->update();
    }
    const auto image = snapshot();
    render ("analyser-noise");

    ASSERT_FALSE (isScanRow (bottom - 4));
    expectColour (image, 600, bottom - 4, screen.interpolatedWith (fill, 0.16f), 2);
    // Above the line the screen is dark again.
    expectColour (image, 600, top + 4, screen, 2);
}

TEST_F (AnalyserScreen, SineShowsOneNarrowPeak)
{
    for (int tick = 0; tick < 12; ++tick)
    {
        feedSine (85, 0.7f, 2048); // 1992 Hz at 48 kHz
        analyser->update();
    }
    render ("analyser-sine");
    const auto image = snapshot();

    // The peak reaches near the top at its frequency; an octave away the screen is empty.
    const int x = columnOf (85 * 48000.0 / 2048.0);
    bool lit = false;
    for (int y = top; y < top + 12; ++y)
        lit = lit || image.getPixelAt (x, y).getGreen() > 100;
    EXPECT_TRUE (lit);
    expectColour (image, columnOf (4000.0) + 3, bottom - 4, screen, 2);
}

TEST_F (AnalyserScreen, CurvePinsToTheEdgesBeyondEighteenDecibels)
{
    set ("routing.eqModel", 4);
    set ("eq.ssl9kj.lfGainDb", 20.0f);
    analyser->update();
    auto image = snapshot();
    render ("analyser-boost");
    expectColour (image, left + 3, top - 1, curve);

    set ("routing.eqModel", 6);
    set ("filter.clean.hpfOn", 1.0f);
    set ("filter.clean.hpfHz", 2000.0f);
    set ("filter.clean.hpfSlope", 5.0f);
    analyser->update();
    image = snapshot();
    render ("analyser-highpass");
    expectColour (image, left + 3, bottom, curve);
}

} // namespace

TEST_F (AnalyserScreen, CoversItsCoveredAreasOpaquelyAtEveryPixelScale)
{
    // The window draws no background under these areas: the screen must cover every pixel of
    // them on its own, whatever it shows.
    feedNoise (0.3f, 4096);
    analyser->update();
    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = snapshot (scale);
        for (const auto& area : kol::CrtAnalyzerComponent::coveredAreas (analyser->getLocalBounds()))
        {
            const auto scaled = area.toFloat() * scale;
            const auto pixels = juce::Rectangle<int>::leftTopRightBottom (int (std::ceil (scaled.getX())),
                int (std::ceil (scaled.getY())), int (scaled.getRight()), int (scaled.getBottom()));
            int open = 0;
            for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
                for (int x = pixels.getX(); x < pixels.getRight(); ++x)
                    open += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
            EXPECT_EQ (open, 0) << area.toString();
        }
        // The corners are not covered: the window's background shows there.
        EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);
    }
}
