#pragma once

#include "dsp/eq/Api550aEqModule.h"
#include "dsp/eq/Neve1073EqModule.h"
#include "dsp/eq/Neve1081EqModule.h"
#include "dsp/eq/PultecEqModule.h"
#include "dsp/eq/Ssl9kjEqModule.h"
#include "dsp/eq/TridentArangeEqModule.h"
#include "dsp/primitives/ButterworthCascade.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class KolvariumProcessor;

namespace kol
{

/** The rack window's analyser strip, a green phosphor screen: the spectrum of the rack's output
    ("POST RTA") over the small-signal response of the chain's equaliser and the clean filter
    ("EQ SMALL-SIGNAL"), on a logarithmic 20 Hz to 20 kHz axis. It has no timer: the window's
    tick calls update(). The response comes from private equaliser instances that run on a
    silent buffer on the message thread; the chain's own instances are never touched. */
class CrtAnalyzerComponent : public juce::Component
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numBins = fftSize / 2 + 1;
    static constexpr int curvePoints = 128;
    static constexpr int pullLength = 8192;
    /** The equalisers whose response the curve can draw, by "routing.eqModel" value 0 to 5. */
    static constexpr int equaliserCount = 6;

    /** Builds the transform, window and buffers and prepares the equaliser instances at 48 kHz,
        bound to the processor's parameter tree. */
    explicit CrtAnalyzerComponent (KolvariumProcessor& processor);
    ~CrtAnalyzerComponent() override;

    /** One analyser step: pulls the processor's FIFO, advances the spectrum, refreshes the
        response curve when a parameter that shapes it changed, and repaints when anything on
        the screen moved. */
    void update();

    /** Turns the two rings of output samples into the smoothed spectrum: per bin the power
        average of the two channels' magnitudes, in dB, floored at -100, smoothed by 0.35. */
    void computeSpectrum();

    /** Recomputes the response curve from the current parameters. */
    void computeCurve();

    /** The parameter's current plain value, or the fallback when the tree has no such ID. */
    float paramValue (const juce::String& parameterId, float fallback) const;

    void paint (juce::Graphics& g) override;
    /** Forgets where the spectrum was drawn: the next change repaints the whole screen. */
    void resized() override;

    /** Width of the plot's bands that a tick repaints on their own when only the spectrum moved:
        wide enough that a tick asks for a handful of rectangles, which the framework's region
        lists (they split rectangles side by side to line up their edges) handle cheaply. */
    static constexpr int bandWidth = 128;

    /** Smoothed level of FFT bins 0 to 1024 in dB. */
    const std::array<float, numBins>& spectrum() const noexcept { return spectrumDb; }

    /** What the screen of an analyser at the bounds covers with opaque pixels, at any pixel scale:
        its bounds but the rounded corners and two pixels at the edges. */
    static std::array<juce::Rectangle<int>, 2> coveredAreas (juce::Rectangle<int> bounds);
    /** Response curve in dB at the curve frequencies. */
    const std::array<float, curvePoints>& curve() const noexcept { return curveDb; }
    /** Sample rate the equaliser instances are prepared at. */
    double curveSampleRate() const noexcept { return curveRate; }
    /** How many times the curve has been computed. */
    int curveComputations() const noexcept { return curveCount; }
    /** Frequency of curve point i: 20 Hz · 1000^(i/127). */
    static double curveFrequency (int point) noexcept;

private:
    void pullFifo (int& framesThisTick);
    bool decaySpectrum() noexcept;
    /** True when a value the curve depends on differs from the last computed curve's. */
    bool curveInputsChanged();
    double currentRate() const;
    int eqModel() const;
    std::array<Module*, equaliserCount> equalisers() noexcept;
    void prepareEqualisers (double rate);
    double equaliserMagnitude (int model, double hz) const;
    /** Where the spectrum's line and fill edge lie, per band of the plot: each band's highest and
        lowest y of the points (and the segments between them) that reach into it. */
    struct BandExtent
    {
        float top = 0.0f, bottom = 0.0f;
        bool any = false;
    };
    /** Calls point (x, y) for every point of the spectrum's line, left to right; false when it
        has none. */
    template <typename PointFunction> bool forEachSpectrumPoint (juce::Rectangle<int> plot, PointFunction&& point);
    /** ln (f / 20 Hz) of every bin at the current rate, −1 for bins outside 20 Hz … 20 kHz; kept
        until the rate changes, so the tick's measure and the paint take no logarithm. */
    const std::vector<double>& binLogFrequencies();
    void measureBands (std::vector<BandExtent>& bands);
    /** Repaints what the spectrum's move from the shown bands to the current ones changes. */
    void repaintMovedSpectrum (bool wholeScreen);
    void paintStaticLayer (juce::Graphics& g, juce::Rectangle<int> plot) const;
    const juce::Image& staticLayer (juce::Graphics& g, juce::Rectangle<int> plot);

    KolvariumProcessor& processor;
    juce::dsp::FFT fft { fftOrder };
    std::array<float, fftSize> window {};
    juce::AudioBuffer<float> pullBuffer { 2, pullLength };
    juce::AudioBuffer<float> silentBuffer { 2, 8 };
    std::array<juce::dsp::Complex<float>, fftSize> fftInput {}, fftOutput {};
    std::array<float, fftSize> ringL {}, ringR {};
    std::array<float, numBins> spectrumDb {};
    std::array<float, curvePoints> curveDb {};
    int ringWritePos = 0;
    /** How many of the newest ring samples are silent in both channels (at most fftSize): when the
        whole ring is, every bin of the transform is 0 and the transform is not run. */
    int silentRun = 0;
    int newSamples = fftSize;
    double curveRate = 48000.0;

    PultecEqModule pultec;
    Api550aEqModule api550a;
    Neve1073EqModule neve1073;
    TridentArangeEqModule arange;
    Ssl9kjEqModule ssl9kj;
    Neve1081EqModule neve1081;
    detail::ButterworthCascade hpfCascade, lpfCascade;

    // The raw values every curve input is read from, resolved once: the clean filter's and
    // the model choice, then those under each equaliser's model ID.
    std::vector<const std::atomic<float>*> filterInputs;
    std::array<std::vector<const std::atomic<float>*>, equaliserCount> equaliserInputs;
    std::vector<float> lastCurveInputs, curveInputs;
    bool curveValid = false;
    bool screenChanged = false;
    int curveCount = 0;

    /** Where the spectrum was when its last repaint was asked for, and where it is now. */
    std::vector<BandExtent> shownBands, nextBands;
    bool bandsKnown = false;
    std::vector<double> binLogs;
    double binLogRate = 0.0;

    juce::Path spectrumLine, spectrumFill, curveLine, screenOutline;
    juce::Image staticImage;
    float staticImageScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrtAnalyzerComponent)
};

} // namespace kol
