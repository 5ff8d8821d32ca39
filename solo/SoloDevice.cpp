#include "solo/SoloDevice.h"

#include "dsp/ModuleFactory.h"

namespace kol::solo
{

namespace
{
// Each device's parameter prefixes are the model IDs of its modules, in processing order, so a
// solo plug-in builds the same classes as the rack for the same device. The Neve 1073, Neve 1081
// and SSL 9000 J equalisers carry their own filter sections, hence no filter module for them.
// plugins/CMakeLists.txt names the twenty-four bundles after the first column.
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

std::vector<std::unique_ptr<Module>> createModules (int index)
{
    std::vector<std::unique_ptr<Module>> modules;
    for (const auto& prefix : layoutPrefixesOf (device (index)))
        if (auto module = createModule (prefix))
            modules.push_back (std::move (module));
    return modules;
}

} // namespace kol::solo
