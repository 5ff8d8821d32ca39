// The twelve compressors and limiters at their default settings, driven hard enough by the
// harness's noise to reduce gain.

#include "ModuleBench.h"

#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Dbx160xModule.h"
#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Pye4060Module.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"

// The macro puts the new expression into a factory that hands the module to a unique_ptr, so each
// run starts with a fresh module and frees it at the end.
KOL_MODULE_BENCHMARK (SslgCompressor, new kol::SslgCompressorModule(), juce::StringArray { "comp.sslg." });
KOL_MODULE_BENCHMARK (Ssl9kjDynamics, new kol::Ssl9kjDynModule(), juce::StringArray { "comp.ssl9kj." });
KOL_MODULE_BENCHMARK (Neve2254Comp, new kol::Neve2254CompModule(), juce::StringArray { "comp.neve2254." });
KOL_MODULE_BENCHMARK (Neve33609Comp, new kol::Neve33609CompModule(), juce::StringArray { "comp.neve33609." });
KOL_MODULE_BENCHMARK (Fairchild670Comp, new kol::Fairchild670CompModule(), juce::StringArray { "comp.fairchild670." });
KOL_MODULE_BENCHMARK (La2aOptoComp, new kol::La2aOptoCompModule(), juce::StringArray { "comp.la2a." });
KOL_MODULE_BENCHMARK (Urei1176Comp, new kol::Urei1176CompModule(), juce::StringArray { "comp.urei1176." });
// From here on the parameter IDs start with "limiter." instead of "comp.", though the classes come
// from the same directory.
KOL_MODULE_BENCHMARK (Neve2264Limiter, new kol::Neve2264LimiterModule(), juce::StringArray { "limiter.neve2264." });
KOL_MODULE_BENCHMARK (Altec436c, new kol::Altec436cModule(), juce::StringArray { "limiter.altec436c." });
// The closing dot belongs to the prefix: "limiter.dbx160x." does not begin with "limiter.dbx160.",
// so the two models' parameters stay apart.
KOL_MODULE_BENCHMARK (Dbx160, new kol::Dbx160Module(), juce::StringArray { "limiter.dbx160." });
KOL_MODULE_BENCHMARK (Dbx160x, new kol::Dbx160xModule(), juce::StringArray { "limiter.dbx160x." });
KOL_MODULE_BENCHMARK (Pye4060, new kol::Pye4060Module(), juce::StringArray { "limiter.pye4060." });
