#include "core/ModelTable.h"

#include <cstring>

namespace kol
{

namespace
{
/** Every row sits at its own choice index. */
template <std::size_t N> constexpr bool indicesAreRowPositions (const StageModel (&models)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (models[i].index != int (i))
            return false;
    return true;
}

static_assert (indicesAreRowPositions (filterModels) && indicesAreRowPositions (preampModels)
    && indicesAreRowPositions (eqModels) && indicesAreRowPositions (compModels) && indicesAreRowPositions (tapeModels)
    && indicesAreRowPositions (exciterModels) && indicesAreRowPositions (limiterModels));

/** The model ID after its family: "neve1073" of "eq.neve1073". */
const char* deviceOf (const char* modelId) noexcept
{
    const char* dot = std::strchr (modelId, '.');
    return dot != nullptr ? dot + 1 : modelId;
}
} // namespace

bool sameDevice (const StageModel& a, const StageModel& b) noexcept
{
    return !a.isEmpty() && !b.isEmpty() && std::strcmp (deviceOf (a.modelId), deviceOf (b.modelId)) == 0;
}

} // namespace kol
