#pragma once

// A meter-bridge panel on a registry tree of the "meter.bridge." rows, fed by readings the test
// sets and driven by ticking its timer; with probes for the colours of its LEDs.

#include "harness/Harness.h"
#include "meter/KolMeterPanel.h"
#include "meter/MeterBridgeLaws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kol::test
{

/** The seven readings a processor would publish, at its initial values. */
struct FedReadings
{
    std::atomic<float> momentary { -90.0f }, shortTerm { -90.0f }, integrated { -90.0f }, range { 0.0f },
        truePeak { -120.0f }, peakL { 0.0f }, peakR { 0.0f };

    KolMeterPanel::Sources sources() const
    {
        return { momentary, shortTerm, integrated, range, truePeak, peakL, peakR };
    }
};

/** The linear peak of a level in dB. */
inline float linear (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

/** Which zone colour a sampled LED pixel belongs to: the zone whose hue lies nearest. */
inline juce::Colour nearestZone (juce::Colour pixel)
{
    const juce::Colour zones[] = { kol::meter::zoneGreen, kol::meter::zoneAmber, kol::meter::zoneRed };
    auto best = zones[0];
    auto bestDistance = 2.0f;
    for (const auto zone : zones)
    {
        auto d = std::abs (pixel.getHue() - zone.getHue());
        d = std::min (d, 1.0f - d);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = zone;
        }
    }
    return best;
}

/** True when a sampled LED pixel is lit (bright), false when it is dark. */
inline bool looksLit (juce::Colour pixel)
{
    return pixel.getBrightness() > 0.5f;
}

class MeterPanelTest : public ::testing::Test
{
protected:
    PanelTree tree { { "meter.bridge." } };
    FedReadings fed;
    std::unique_ptr<KolMeterPanel> panel;

    void SetUp() override { open (KolMeterPanel::openingWidth, KolMeterPanel::openingHeight); }

    void open (int w, int h)
    {
        panel = std::make_unique<KolMeterPanel> (tree.state(), fed.sources());
        panel->setBounds (0, 0, w, h);
    }

    float s() const { return float (panel->getWidth()) / 1200.0f; }

    /** Sets a display setting by its plain value (as the host would) and ticks once. */
    void setting (const char* id, float plain)
    {
        tree.setPlain (id, plain);
        tick (*panel);
    }

    /** Ticks until the needles rest; returns the ticks that moved them. */
    int settleNeedles()
    {
        int moved = 0;
        for (; moved < 2000; ++moved)
        {
            const auto l = panel->getDisplayDbL(), r = panel->getDisplayDbR();
            tick (*panel);
            if (panel->getDisplayDbL() == l && panel->getDisplayDbR() == r)
                break;
        }
        return moved;
    }
};

} // namespace kol::test
