#include "TempHome.h"

#include <cstdlib>

namespace kol::test
{

TempHome::TempHome()
{
    if (const char* current = std::getenv ("HOME"))
    {
        hadHome = true;
        previousHome = juce::String::fromUTF8 (current);
    }

    // A name of its own: test executables run side by side and must never share a home.
    home = juce::File::getSpecialLocation (juce::File::tempDirectory)
               .getChildFile ("kol-userpresets-home-" + juce::Uuid().toString());
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}

TempHome::~TempHome()
{
    if (hadHome)
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        ::unsetenv ("HOME");

    // Tests may leave read-only folders behind; make them removable first. Links are not
    // followed: tests leave link cycles behind too.
    for (const auto& entry :
        juce::RangedDirectoryIterator (home, true, "*", juce::File::findDirectories, juce::File::FollowSymlinks::no))
        entry.getFile().setReadOnly (false, false);
    home.setReadOnly (false, false);
    home.deleteRecursively (false);
}

juce::File TempHome::presetRoot() const
{
    return home.getChildFile (".config/Kolvarium/presets");
}

juce::StringArray TempHome::allFiles() const
{
    juce::StringArray paths;
    for (const auto& entry :
        juce::RangedDirectoryIterator (home, true, "*", juce::File::findFiles, juce::File::FollowSymlinks::no))
        paths.add (entry.getFile().getRelativePathFrom (home));
    paths.sort (false);
    return paths;
}

} // namespace kol::test
