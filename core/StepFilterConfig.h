#pragma once

#include <vector>

namespace kol
{

/** One stepped-filter configuration: a Butterworth high-pass and low-pass whose cut-offs are
    picked from step lists by stepped parameters (or set continuously). */
struct StepFilterConfig
{
    const char* id; ///< configuration ID; prefix and model ID are "filter." + id
    const char* displayName; ///< upper-case faceplate title
    std::vector<float> hpfSteps; ///< high-pass cut-off per step (Hz); element 0 = off; empty = none
    std::vector<float> lpfSteps; ///< low-pass cut-off per step (Hz); element 0 = off; empty = none
    bool continuous; ///< set by "filter.<id>.hpfHz"/"lpfHz" instead of steps
    float hpfMin; ///< lowest continuous high-pass (Hz); fallback when the parameter is missing
    float hpfMax; ///< highest continuous high-pass (Hz)
    float lpfMin; ///< lowest continuous low-pass (Hz)
    float lpfMax; ///< highest continuous low-pass (Hz); fallback when the parameter is missing
    int hpfOrder; ///< Butterworth order of the high-pass
    int lpfOrder; ///< Butterworth order of the low-pass
    const char* hpfParamId; ///< step parameter of the high-pass; null = "filter." + id + ".hpf"
    const char* lpfParamId; ///< step parameter of the low-pass; null = "filter." + id + ".lpf"
};

/** The four configurations (neve1073, neve1081, hlf3c, urei565), built once, never moved. */
const std::vector<StepFilterConfig>& stepFilterConfigs();

} // namespace kol
