#include "solo/SoloDevice.h"

#include "dsp/ModuleFactory.h"

namespace kol::solo
{

namespace
{
constexpr DeviceInfo deviceTable[numDevices] = {
    { "Neve 1073", "Kz01", "preamp.neve1073,eq.neve1073", 0.21904762f, 1 },
    { "API 312", "Kz02", "preamp.api312", 0.2857143f, 1 },
    { "API 550A", "Kz03", "eq.api550a", 0.2857143f, 1 },
    { "Trident A-Range", "Kz04", "eq.arange", 0.5714286f, 1 },
    { "SSL 9000 J", "Kz05", "preamp.ssl9kj,eq.ssl9kj,comp.ssl9kj", 0.9142858f, 3 },
    { "Neve 1081", "Kz06", "eq.neve1081", 0.19999999f, 1 },
    { "Studer 017", "Kz07", "eq.studer017", 0.2857143f, 1 },
    { "Pultec EQP-1A", "Kz08", "eq.pultec", 3.62f, 1 },
    { "SSL 4000 G", "Kz09", "comp.sslg", 0.5714286f, 1 },
    { "Neve 2254", "Kz10", "comp.neve2254", 1.0f, 1 },
    { "Neve 33609", "Kz11", "comp.neve33609", 5.428571f, 1 },
    { "Fairchild 670", "Kz12", "comp.fairchild670", 1.8095238f, 1 },
    { "LA-2A", "Kz13", "comp.la2a", 3.6190476f, 1 },
    { "UREI 1176LN", "Kz14", "comp.urei1176", 5.428571f, 1 },
    { "Studer A80", "Kz15", "tape.a80", 1.152815f, 1 },
    { "Ampex ATR-102", "Kz16", "tape.atr102", 1.0131772f, 1 },
    { "Aphex 204", "Kz17", "exciter.aphex204", 10.86f, 1 },
    { "Neve 2264A", "Kz18", "limiter.neve2264", 0.2857143f, 1 },
    { "Altec 436C", "Kz19", "limiter.altec436c", 5.428571f, 1 },
    { "dbx 160", "Kz20", "limiter.dbx160", 2.4285715f, 1 },
    { "dbx 160X", "Kz21", "limiter.dbx160x", 10.857142f, 1 },
    { "Pye 4060", "Kz22", "limiter.pye4060", 0.5f, 1 },
    { "Pultec HLF-3C", "Kz23", "filter.hlf3c", 5.4578314f, 1 },
    { "UREI 565", "Kz24", "filter.urei565", 3.766537f, 1 },
};

int clampedIndex (int index)
{
    return juce::jlimit (0, numDevices - 1, index);
}

// Model indices are those of the rack's routing choices, so a solo plug-in and the rack build
// the same class for the same device. The Neve 1073, Neve 1081 and SSL 9000 J equalisers carry
// their own filter sections, hence no filter module for them.
const std::vector<ModuleSpec>& specTable (int index)
{
    using S = ChainStage;
    static const std::vector<ModuleSpec> table[numDevices] = {
        { { S::preamp, 0 }, { S::eq, 2 } }, // Neve 1073
        { { S::preamp, 1 } }, // API 312
        { { S::eq, 1 } }, // API 550A
        { { S::eq, 3 } }, // Trident A-Range
        { { S::preamp, 3 }, { S::eq, 4 }, { S::comp, 7 } }, // SSL 9000 J
        { { S::eq, 5 } }, // Neve 1081
        { { S::eq, 7 } }, // Studer 017
        { { S::eq, 0 } }, // Pultec EQP-1A
        { { S::comp, 0 } }, // SSL 4000 G
        { { S::comp, 1 } }, // Neve 2254
        { { S::comp, 3 } }, // Neve 33609
        { { S::comp, 4 } }, // Fairchild 670
        { { S::comp, 5 } }, // LA-2A
        { { S::comp, 6 } }, // UREI 1176LN
        { { S::tape, 0 } }, // Studer A80
        { { S::tape, 2 } }, // Ampex ATR-102
        { { S::exciter, 0 } }, // Aphex 204
        { { S::limiter, 1 } }, // Neve 2264A
        { { S::limiter, 2 } }, // Altec 436C
        { { S::limiter, 3 } }, // dbx 160
        { { S::limiter, 4 } }, // dbx 160X
        { { S::limiter, 5 } }, // Pye 4060
        { { S::filter, 4 } }, // Pultec HLF-3C: step-filter row "hlf3c"
        { { S::filter, 5 } }, // UREI 565
    };
    return table[clampedIndex (index)];
}
} // namespace

const DeviceInfo& device (int index)
{
    return deviceTable[clampedIndex (index)];
}

juce::StringArray layoutPrefixesOf (const DeviceInfo& row)
{
    juce::StringArray prefixes;
    prefixes.addTokens (row.layoutPrefixes, ",", "");
    return prefixes;
}

const std::vector<ModuleSpec>& moduleSpecs (int index)
{
    return specTable (index);
}

std::vector<std::unique_ptr<Module>> createModules (int index)
{
    std::vector<std::unique_ptr<Module>> modules;
    for (const auto& spec : moduleSpecs (index))
        if (auto module = dspModelFactory().create (spec.stage, spec.model))
            modules.push_back (std::move (module));
    return modules;
}

} // namespace kol::solo
