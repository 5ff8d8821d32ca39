#include "EqResponseHook.h"

namespace kol::test
{

// HOOK: the equaliser modules (and their curveMagnitude) are not part of this build yet, so no
// response is available and the sound check skips itself. Once they exist, build here a
// parameter tree from the registry (ParameterTreeFixture), set the entries, create the module
// for eqKey on that tree, prepare it at 48 kHz, run one silent block so its coefficients follow
// the parameters, and return 20·log10 (curveMagnitude (hz)).
std::optional<double> eqResponseDb (const juce::String&, const std::vector<presets::Entry>&, double)
{
    return std::nullopt;
}

} // namespace kol::test
