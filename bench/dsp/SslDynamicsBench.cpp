// The two SSL compressors set to work on the harness's noise (about -9 dBFS RMS), where their
// default thresholds leave it alone: the program-dependent attack inside its range, the
// automatic release charging, and the modes that run an envelope per channel.

#include "ModuleBench.h"

#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"

namespace
{
void sslgCompressing (kol::test::ParameterTree& t)
{
    t.setPlain ("comp.sslg.threshold", -15.0f);
    t.setPlain ("comp.sslg.ratio", 1.0f); // 4:1
}

void sslgPerChannel (kol::test::ParameterTree& t)
{
    sslgCompressing (t);
    t.setPlain ("comp.sslg.stereoLink", 60.0f);
}

void ssl9kjCompressing (kol::test::ParameterTree& t)
{
    t.setPlain ("comp.ssl9kj.threshold", -20.0f);
    t.setPlain ("comp.ssl9kj.ratio", 4.0f);
}

void ssl9kjUnlinked (kol::test::ParameterTree& t)
{
    ssl9kjCompressing (t);
    t.setPlain ("comp.ssl9kj.link", 0.0f);
}
} // namespace

KOL_MODULE_BENCHMARK_WITH (
    SslgCompressing, new kol::SslgCompressorModule(), juce::StringArray { "comp.sslg." }, sslgCompressing);
KOL_MODULE_BENCHMARK_WITH (
    SslgPerChannel, new kol::SslgCompressorModule(), juce::StringArray { "comp.sslg." }, sslgPerChannel);
KOL_MODULE_BENCHMARK_WITH (
    Ssl9kjCompressing, new kol::Ssl9kjDynModule(), juce::StringArray { "comp.ssl9kj." }, ssl9kjCompressing);
KOL_MODULE_BENCHMARK_WITH (
    Ssl9kjUnlinked, new kol::Ssl9kjDynModule(), juce::StringArray { "comp.ssl9kj." }, ssl9kjUnlinked);
