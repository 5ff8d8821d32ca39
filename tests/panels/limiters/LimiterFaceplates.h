#pragma once

// The five limiter faceplates as their creators build them, at their solo windows' opening
// sizes: for the tests and the paint benchmarks.

#include "panels/console/Altec436cPanel.h"
#include "panels/console/Dbx160Panel.h"
#include "panels/console/Dbx160xPanel.h"
#include "panels/console/Neve2264ModulePanel.h"
#include "panels/console/Pye4060Panel.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace limtest
{

/** The meter readings a creator hands in: gain reduction in dB and the linear output level. */
struct Readings
{
    std::atomic<float> grDb { 0.0f };
    std::atomic<float> level { 0.0f };
};

/** One limiter faceplate: its name, registry prefix, solo window's opening size and maker. */
struct Faceplate
{
    const char* name;
    const char* prefix;
    int width, height;
    std::function<std::unique_ptr<juce::Component> (juce::AudioProcessorValueTreeState&, Readings&)> make;
};

/** The five limiter faceplates. The solo windows open at these sizes: the device's aspect at
    most 1400 and at least 300 wide. */
inline const std::vector<Faceplate>& faceplates()
{
    static const std::vector<Faceplate> all = {
        { "Altec436cPanel", "limiter.altec436c.", 1400, 257,
            [] (auto& tree, Readings& r) { return std::make_unique<Altec436cPanel> (tree, r.grDb, r.level); } },
        { "Dbx160Panel", "limiter.dbx160.", 1400, 576,
            [] (auto& tree, Readings& r) { return std::make_unique<Dbx160Panel> (tree, r.grDb, r.level); } },
        { "Dbx160xPanel", "limiter.dbx160x.", 1400, 128,
            [] (auto& tree, Readings& r) { return std::make_unique<Dbx160xPanel> (tree, r.grDb, r.level); } },
        { "Pye4060Panel", "limiter.pye4060.", 380, 760,
            [] (auto& tree, Readings& r) { return std::make_unique<Pye4060Panel> (tree, r.grDb, r.level); } },
        { "Neve2264ModulePanel", "limiter.neve2264.", 300, 1050,
            [] (auto& tree, Readings& r) { return std::make_unique<Neve2264ModulePanel> (tree, r.grDb); } },
    };
    return all;
}

} // namespace limtest
