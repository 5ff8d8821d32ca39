#pragma once

#include "core/ParamDescriptor.h"

#include <cstddef>

// Shorthands for writing registry rows as data. Every row is automatable and not meta
// unless hostSetting() or metaSwitch() says otherwise.

namespace kol::registry
{

/** A run of consecutive registry rows (one family). */
struct Family
{
    const ParamDescriptor* rows;
    std::size_t count;
};

template <std::size_t N> constexpr Family family (const ParamDescriptor (&rows)[N])
{
    return { rows, N };
}

constexpr ParamDescriptor num (const char* id, const char* name, float lo, float hi, float def, float step,
    const char* unit = nullptr, float skewCentre = 0.0f)
{
    return { id, name, Float, lo, hi, def, step, unit, nullptr, 0, skewCentre, true, false };
}

template <std::size_t N>
constexpr ParamDescriptor choice (
    const char* id, const char* name, const char* const (&labels)[N], int def, const char* unit = nullptr)
{
    return { id, name, Choice, 0.0f, float (N - 1), float (def), 1.0f, unit, labels, int (N), 0.0f, true, false };
}

constexpr ParamDescriptor toggle (const char* id, const char* name, bool on = false)
{
    return { id, name, Bool, 0.0f, 1.0f, on ? 1.0f : 0.0f, 1.0f, nullptr, nullptr, 0, 0.0f, true, false };
}

/** A setting the host may not automate: not automatable, meta. */
constexpr ParamDescriptor hostSetting (ParamDescriptor row)
{
    row.automatable = false;
    row.meta = true;
    return row;
}

/** Automatable and meta. */
constexpr ParamDescriptor metaParam (ParamDescriptor row)
{
    row.meta = true;
    return row;
}

// The families, each defined with its device group.
Family inputTrimRows();
Family routingRows();
Family filterCleanRows();
Family limiterModernRows();
Family psuRows();
Family meterRows();
Family meterBridgeRows();
Family globalBypassRows();
Family noiseRows();

Family pultecRows();
Family studer017Rows();
Family api550aRows();
Family neve1073EqRows();
Family arangeRows();
Family ssl9kjEqRows();
Family neve1081Rows();

Family ssl9kjDynRows();
Family sslgRows();
Family neve2254Rows();
Family altec436cRows();
Family dbx160Rows();
Family dbx160xRows();
Family pye4060Rows();
Family neve2264Rows();
Family neve33609Rows();
Family fairchild670Rows();
Family la2aRows();
Family urei1176Rows();

Family ssl9kjFilterRows();
Family ssl9kjPreampRows();
Family neve1073FilterRows();
Family neve1081FilterRows();
Family hlf3cRows();
Family urei565Rows(); ///< the five literal rows; the generated ones follow them
Family neve1073PreampRows();
Family api312Rows();
Family a80Rows();
Family atr102Rows();
Family aphex204Rows();

} // namespace kol::registry
