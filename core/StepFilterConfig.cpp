#include "core/StepFilterConfig.h"

namespace kol
{

const std::vector<StepFilterConfig>& stepFilterConfigs()
{
    static const std::vector<StepFilterConfig> table {
        { "neve1073", "NEVE 1073", { 0, 50, 80, 160, 300 }, {}, false, 0, 0, 0, 0, 3, 2, "eq.neve1073.hpfHz", nullptr },
        { "neve1081", "NEVE 1081", { 0, 27, 47, 82, 150, 270 }, { 0, 3900, 4700, 5600, 6800, 8200, 10000 }, false, 0, 0,
            0, 0, 3, 2, "eq.neve1081.hpfHz", "eq.neve1081.lpfKhz" },
        { "hlf3c", "PULTEC HLF-3C", { 0, 50, 80, 100, 150, 250, 500, 750, 1000, 1500, 2000 },
            { 0, 1500, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000, 15000 }, false, 0, 0, 0, 0, 2, 2, nullptr,
            nullptr },
        { "urei565", "UREI 565", {}, {}, true, 20, 200, 2000, 20000, 3, 3, nullptr, nullptr },
    };
    return table;
}

} // namespace kol
