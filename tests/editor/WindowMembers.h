#pragma once

#include "userpresets/TempHome.h"
#include "userpresets/TestRack.h"

#include "editor/RackMenus.h"

namespace kol::test
{

/** What the rack window holds for its menus, on a rack processor in a temporary home, with
    callbacks that count their calls. */
struct WindowMembers
{
    TempHome home;
    TestRack rack;
    juce::Component window;
    juce::TextButton presetButton;
    int presetIdA = 1, presetIdB = 1;
    std::vector<int> masterPresetIds;
    juce::Array<juce::File> userMasterFiles, userRoutingFiles;
    std::unique_ptr<juce::FileChooser> importChooser, exportChooser;
    int syncs = 0, rebuilds = 0;
    menus::RackMenuHost host { rack.processor, window, presetButton, presetIdA, presetIdB, masterPresetIds,
        userMasterFiles, userRoutingFiles, importChooser, exportChooser, [this] { ++syncs; }, [this] { ++rebuilds; } };
};

} // namespace kol::test
