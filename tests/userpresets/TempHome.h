#pragma once

#include <juce_core/juce_core.h>

namespace kol::test
{

/** Points HOME at a fresh empty folder for its lifetime, so the preset store never touches the
    real user's files, then restores HOME and removes the folder. */
class TempHome
{
public:
    TempHome();
    ~TempHome();

    /** The temporary home folder. */
    const juce::File& folder() const { return home; }

    /** The preset root the store uses without a user-dirs.dirs line: ~/.config/Kolvarium/presets. */
    juce::File presetRoot() const;

    /** Every file below the home folder, as paths relative to it, sorted. */
    juce::StringArray allFiles() const;

private:
    juce::File home;
    juce::String previousHome;
    bool hadHome = false;
};

} // namespace kol::test
