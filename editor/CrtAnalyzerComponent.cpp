#include "editor/CrtAnalyzerComponent.h"

#include "core/ParamIds.h"
#include "core/rack/KolvariumProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kol
{

namespace
{

constexpr float floorDb = -100.0f;
/** The radius of the screen's rounded corners. */
constexpr float screenCornerRadius = 6.0f;
constexpr float idleDb = -90.0f;
constexpr float smoothing = 0.35f;
constexpr float idleDecay = 0.08f;
// A change of the spectrum smaller than this is far below a pixel: it repaints nothing, and the
// idle decay lands on its floor once it is that close.
constexpr float invisibleDb = 0.01f;
constexpr int spectrumEvery = 511;
constexpr double defaultRate = 48000.0;
constexpr double rateTolerance = 0.5;

/** Butterworth order of each slope choice ("6" to "48" dB/oct). */
constexpr int orderMap[] = { 1, 2, 3, 4, 6, 8 };

const juce::String eqModelId { "routing.eqModel" };
const juce::String cleanFilterPrefix { "filter.clean." };
const juce::String hpfSlopeId { "filter.clean.hpfSlope" };
const juce::String lpfSlopeId { "filter.clean.lpfSlope" };
const juce::String hpfHzId { "filter.clean.hpfHz" };
const juce::String lpfHzId { "filter.clean.lpfHz" };
const juce::String hpfOnId { "filter.clean.hpfOn" };
const juce::String lpfOnId { "filter.clean.lpfOn" };
const juce::String filterBypassId { "filter.clean.bypass" };

/** The equalisers the curve can draw, by "routing.eqModel" value: model ID (also the prefix
    of its parameters; "<id>.bypass" is its on/off parameter). */
const juce::String equaliserIds[]
    = { "eq.pultec", "eq.api550a", "eq.neve1073", "eq.arange", "eq.ssl9kj", "eq.neve1081" };
constexpr int numEqualisers = int (std::size (equaliserIds));

namespace colour
{
const juce::Colour screen { 0xff090d0a };
const juce::Colour bezel { 0xff24432d };
const juce::Colour grid { 0xff1d3524 };
const juce::Colour legend { 0xff6fbf82 };
const juce::Colour spectrumFill { 0xff1f9d55 };
const juce::Colour spectrumLine { 0xff3ddc84 };
const juce::Colour curve { 0xffe8a33d };
} // namespace colour

constexpr float gridFrequencies[]
    = { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
constexpr int gridLevels[] = { -60, -48, -36, -24, -12, 0 };

/** Screen span of the spectrum: -72 to 0 dB. */
constexpr float spectrumRangeDb = 72.0f;
/** Half-height of the curve's span: -18 to +18 dB. */
constexpr float curveRangeDb = 18.0f;

const double logThreeDecades = std::log (1000.0);

/** Grid label of a frequency: "20" .. "500", then "1k", "2.0k" .. "20.0k". */
juce::String frequencyLabel (float hz)
{
    if (hz < 1000.0f)
        return juce::String (int (hz));
    return juce::String (hz / 1000.0f, hz < 1500.0f ? 0 : 1) + "k";
}

/** The screen area inside the legends' margins. */
juce::Rectangle<int> plotArea (juce::Rectangle<int> bounds)
{
    auto plot = bounds.reduced (38, 18);
    plot.removeFromTop (10);
    plot.removeFromBottom (8);
    return plot;
}

/** Index into orderMap of a slope choice's raw value. */
int slopeIndex (float raw)
{
    return juce::jlimit (0, 5, juce::roundToInt (raw));
}

} // namespace

CrtAnalyzerComponent::CrtAnalyzerComponent (KolvariumProcessor& owner)
    : processor (owner)
{
    // Hann over period 2047 (w[0] = 0), then scaled so that the window sums to the FFT size:
    // a full-scale sine on a bin centre then reads 0 dB.
    double sum = 0.0;
    std::array<double, fftSize> shape {};
    for (int j = 1; j < fftSize; ++j)
    {
        shape[(size_t)j] = 0.5 - 0.5 * double (std::cos (juce::MathConstants<float>::twoPi * float (j) / 2047.0f));
        sum += shape[(size_t)j];
    }
    for (int j = 0; j < fftSize; ++j)
        window[(size_t)j] = float (shape[(size_t)j] * double (fftSize) / sum);

    spectrumDb.fill (idleDb);
    curveDb.fill (0.0f);

    auto& tree = processor.apvtsRef();
    for (auto* module : equalisers())
        module->apvts = &tree;
    prepareEqualisers (curveRate);

    size_t largest = 0;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& id = ranged->getParameterID();
        const auto* raw = tree.getRawParameterValue (id);
        if (raw == nullptr)
            continue;

        if (id == eqModelId || id.startsWith (cleanFilterPrefix))
            filterInputs.push_back (raw);
        for (int m = 0; m < numEqualisers; ++m)
            if (id.startsWith (equaliserIds[m] + "."))
                equaliserInputs[(size_t)m].push_back (raw);
    }
    for (const auto& inputs : equaliserInputs)
        largest = std::max (largest, inputs.size());

    // Sized once: the per-tick comparison never allocates.
    const auto inputCount = 1 + filterInputs.size() + largest;
    curveInputs.reserve (inputCount);
    lastCurveInputs.reserve (inputCount);
    spectrumLine.preallocateSpace (3 * (numBins + 4));
    spectrumFill.preallocateSpace (3 * (numBins + 8));
    curveLine.preallocateSpace (3 * (curvePoints + 4));
}

CrtAnalyzerComponent::~CrtAnalyzerComponent() = default;

std::array<juce::Rectangle<int>, 2> CrtAnalyzerComponent::coveredAreas (juce::Rectangle<int> bounds)
{
    // Two pixels to spare at the edges: at a fractional pixel scale an edge pixel is only partly
    // the screen's.
    const int corner = int (std::ceil (screenCornerRadius)) + 2;
    return { bounds.reduced (corner, 2), bounds.reduced (2, corner) };
}

double CrtAnalyzerComponent::curveFrequency (int point) noexcept
{
    return 20.0 * std::pow (1000.0, double (float (point) / float (curvePoints - 1)));
}

float CrtAnalyzerComponent::paramValue (const juce::String& parameterId, float fallback) const
{
    if (const auto* raw = processor.apvtsRef().getRawParameterValue (parameterId))
        return raw->load (std::memory_order_relaxed);
    return fallback;
}

double CrtAnalyzerComponent::currentRate() const
{
    const double rate = processor.getSampleRate();
    return rate > 0.0 ? rate : defaultRate;
}

int CrtAnalyzerComponent::eqModel() const
{
    return juce::roundToInt (paramValue (eqModelId, 0.0f));
}

//==============================================================================
void CrtAnalyzerComponent::update()
{
    int framesThisTick = 0;
    pullFifo (framesThisTick);

    screenChanged = false;
    if (newSamples > spectrumEvery)
    {
        computeSpectrum();
        newSamples = 0;
    }
    else if (framesThisTick == 0)
    {
        screenChanged = decaySpectrum();
    }

    const bool curveChanged = curveInputsChanged();
    if (curveChanged)
        computeCurve();

    if (screenChanged)
        repaintMovedSpectrum (curveChanged);
}

void CrtAnalyzerComponent::resized()
{
    bandsKnown = false;
    const auto bands = size_t (std::max (1, (plotArea (getLocalBounds()).getWidth() + bandWidth - 1) / bandWidth));
    shownBands.assign (bands, {});
    nextBands.assign (bands, {});
}

const std::vector<double>& CrtAnalyzerComponent::binLogFrequencies()
{
    const double rate = currentRate();
    if (rate != binLogRate || binLogs.empty())
    {
        binLogRate = rate;
        binLogs.assign (size_t (numBins), -1.0);
        for (int k = 1; k < numBins; ++k)
        {
            const double f = double (k) * rate / double (fftSize);
            if (f >= 20.0 && f <= 20000.0)
                binLogs[(size_t)k] = std::log (f / 20.0);
        }
    }
    return binLogs;
}

template <typename PointFunction>
bool CrtAnalyzerComponent::forEachSpectrumPoint (juce::Rectangle<int> plot, PointFunction&& point)
{
    // Bins from 20 Hz to 20 kHz, -72 dB at the bottom edge, 0 dB at the top.
    const float left = float (plot.getX()), bottom = float (plot.getBottom());
    const float w = float (plot.getWidth()), h = float (plot.getHeight());
    const auto& logs = binLogFrequencies();
    bool started = false;
    for (int k = 1; k < numBins; ++k)
    {
        const double logRatio = logs[(size_t)k];
        if (logRatio < 0.0)
            continue;

        const float d = spectrumDb[(size_t)k];
        const float n = d < -spectrumRangeDb ? 0.0f : (std::min (d, 0.0f) + spectrumRangeDb) / spectrumRangeDb;
        point (left + float (double (w) * logRatio / logThreeDecades), bottom - h * n);
        started = true;
    }
    return started;
}

void CrtAnalyzerComponent::measureBands (std::vector<BandExtent>& bands)
{
    for (auto& band : bands)
        band = {};
    const auto plot = plotArea (getLocalBounds());
    const float left = float (plot.getX());
    const int last = int (bands.size()) - 1;
    const auto bandOf = [&] (float x) { return juce::jlimit (0, last, int ((x - left) / float (bandWidth))); };

    // Each segment counts in every band it crosses, with both of its ends; the fill's edges to
    // the bottom corners count as the line's own.
    float fromX = 0.0f, fromY = 0.0f;
    bool first = true;
    const auto segmentTo = [&] (float x, float y)
    {
        if (!first)
            for (int b = bandOf (fromX); b <= bandOf (x); ++b)
            {
                auto& band = bands[(size_t)b];
                const float top = std::min (fromY, y), bottom = std::max (fromY, y);
                band.top = band.any ? std::min (band.top, top) : top;
                band.bottom = band.any ? std::max (band.bottom, bottom) : bottom;
                band.any = true;
            }
        fromX = x;
        fromY = y;
        first = false;
    };
    segmentTo (left, float (plot.getBottom()));
    if (forEachSpectrumPoint (plot, segmentTo))
        segmentTo (float (plot.getRight()), float (plot.getBottom()));
    else
        for (auto& band : bands)
            band = {};
}

void CrtAnalyzerComponent::repaintMovedSpectrum (bool wholeScreen)
{
    if (nextBands.empty())
        resized();
    measureBands (nextBands);

    if (wholeScreen || !bandsKnown)
    {
        repaint();
    }
    else
    {
        // Above and below both the old line and the new one the screen stays as it was: each band
        // repaints between them, with room for the line's width and its mitred corners (at most
        // three widths beyond a point) and a pixel of anti-aliasing. That room reaches into the
        // neighbouring bands, which are wider than it: a band's rectangle takes its neighbours'
        // moves too, so that the rectangles lie side by side without overlapping.
        constexpr float reach = 6.0f;
        const auto moved = [this] (size_t b)
        {
            const auto& was = shownBands[b];
            const auto& now = nextBands[b];
            if (!was.any)
                return now;
            if (!now.any)
                return was;
            return BandExtent { std::min (was.top, now.top), std::max (was.bottom, now.bottom), true };
        };
        const float left = float (plotArea (getLocalBounds()).getX());
        const size_t count = nextBands.size();
        for (size_t b = 0; b < count; ++b)
        {
            BandExtent area;
            for (size_t n = b == 0 ? 0 : b - 1; n <= std::min (count - 1, b + 1); ++n)
                if (const auto m = moved (n); m.any)
                    area = area.any ? BandExtent { std::min (area.top, m.top), std::max (area.bottom, m.bottom), true }
                                    : m;
            if (!area.any)
                continue;
            const float x0 = left + float (b) * float (bandWidth) - (b == 0 ? reach : 0.0f);
            const float x1 = left + float (b + 1) * float (bandWidth) + (b + 1 == count ? reach : 0.0f);
            repaint (juce::Rectangle<float>::leftTopRightBottom (x0, area.top - reach, x1, area.bottom + reach)
                         .getSmallestIntegerContainer()
                         .getIntersection (getLocalBounds()));
        }
    }
    std::swap (shownBands, nextBands);
    bandsKnown = true;
}

void CrtAnalyzerComponent::pullFifo (int& framesThisTick)
{
    auto& fifo = processor.analyzerFifo;
    const auto& source = processor.analyzerBuffer;

    for (int read = 0; read < 4; ++read)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (pullLength, start1, size1, start2, size2);
        const int frames = size1 + size2;

        for (int ch = 0; ch < 2; ++ch)
        {
            if (size1 > 0)
                pullBuffer.copyFrom (ch, 0, source, ch, start1, size1);
            if (size2 > 0)
                pullBuffer.copyFrom (ch, size1, source, ch, start2, size2);
        }
        fifo.finishedRead (frames);

        const float* left = pullBuffer.getReadPointer (0);
        const float* right = pullBuffer.getReadPointer (1);
        for (int i = 0; i < frames; ++i)
        {
            ringL[(size_t)ringWritePos] = left[i];
            ringR[(size_t)ringWritePos] = right[i];
            ringWritePos = (ringWritePos + 1) % fftSize;
            silentRun = left[i] == 0.0f && right[i] == 0.0f ? std::min (silentRun + 1, fftSize) : 0;
        }

        newSamples += frames;
        framesThisTick += frames;
        if (frames < pullLength)
            break;
    }
}

bool CrtAnalyzerComponent::decaySpectrum() noexcept
{
    bool moved = false;
    for (auto& level : spectrumDb)
    {
        float next = level + (idleDb - level) * idleDecay;
        if (std::abs (next - idleDb) < invisibleDb)
            next = idleDb;
        moved = moved || next != level;
        level = next;
    }
    return moved;
}

void CrtAnalyzerComponent::computeSpectrum()
{
    // Both channels in one complex transform: left as the real part, right as the imaginary
    // part, each windowed, oldest sample first. With A = Z[k] and B = Z[N - k] the channels'
    // bins are L = (A + B*) / 2 and R = (A - B*) / 2j, so |L|^2 + |R|^2 = (|A|^2 + |B|^2) / 2:
    // the power average of the two channels needs neither channel on its own.
    // A ring of silence transforms to 0 in every bin, exactly, which reads as the floor: neither
    // the transform nor the magnitudes are computed then.
    const bool silent = silentRun >= fftSize;
    if (!silent)
    {
        for (int k = 0; k < fftSize; ++k)
        {
            const auto n = (size_t)((ringWritePos + k) % fftSize);
            const float w = window[(size_t)k];
            fftInput[(size_t)k] = { ringL[n] * w, ringR[n] * w };
        }
        fft.perform (fftInput.data(), fftOutput.data(), false);
    }

    // Magnitudes are divided by 1024, so that a sine of amplitude A on a bin centre reads A.
    constexpr float scale = 1.0f / (1024.0f * 1024.0f);
    for (int k = 0; k < numBins; ++k)
    {
        float level = floorDb;
        if (!silent)
        {
            const auto a = fftOutput[(size_t)k];
            const auto b = fftOutput[(size_t)((fftSize - k) % fftSize)];
            const float power = (a.real() * a.real() + a.imag() * a.imag() + b.real() * b.real() + b.imag() * b.imag())
                * 0.25f * scale;
            const float m = std::sqrt (power) + 1.0e-8f;
            level = m > 0.0f ? std::max (floorDb, 20.0f * std::log10 (m)) : floorDb;
        }

        auto& entry = spectrumDb[(size_t)k];
        const float next = entry + (level - entry) * smoothing;
        screenChanged = screenChanged || std::abs (next - entry) > invisibleDb;
        entry = next;
    }
}

//==============================================================================
bool CrtAnalyzerComponent::curveInputsChanged()
{
    curveInputs.clear();
    curveInputs.push_back (float (currentRate()));
    for (const auto* raw : filterInputs)
        curveInputs.push_back (raw->load (std::memory_order_relaxed));

    const int model = eqModel();
    if (model >= 0 && model < numEqualisers)
        for (const auto* raw : equaliserInputs[(size_t)model])
            curveInputs.push_back (raw->load (std::memory_order_relaxed));

    const bool same = curveValid && curveInputs.size() == lastCurveInputs.size()
        && std::memcmp (curveInputs.data(), lastCurveInputs.data(), curveInputs.size() * sizeof (float)) == 0;
    if (same)
        return false;

    lastCurveInputs.assign (curveInputs.begin(), curveInputs.end());
    curveValid = true;
    return true;
}

std::array<Module*, CrtAnalyzerComponent::equaliserCount> CrtAnalyzerComponent::equalisers() noexcept
{
    return { &pultec, &api550a, &neve1073, &arange, &ssl9kj, &neve1081 };
}

void CrtAnalyzerComponent::prepareEqualisers (double rate)
{
    for (auto* module : equalisers())
        module->prepare (rate, silentBuffer.getNumSamples(), 2);
}

double CrtAnalyzerComponent::equaliserMagnitude (int model, double hz) const
{
    switch (model)
    {
    case 0:
        return pultec.curveMagnitude (hz);
    case 1:
        return api550a.curveMagnitude (hz);
    case 2:
        return neve1073.curveMagnitude (hz);
    case 3:
        return arange.curveMagnitude (hz);
    case 4:
        return ssl9kj.curveMagnitude (hz);
    case 5:
        return neve1081.curveMagnitude (hz);
    default:
        return 1.0;
    }
}

void CrtAnalyzerComponent::computeCurve()
{
    ++curveCount;
    screenChanged = true;

    const double rate = currentRate();
    if (std::abs (rate - curveRate) > rateTolerance)
    {
        curveRate = rate;
        prepareEqualisers (rate);
    }

    const int model = eqModel();
    const bool hasEqualiser = model >= 0 && model < numEqualisers;
    silentBuffer.clear();
    if (hasEqualiser)
        equalisers()[(size_t)model]->processBlock (
            silentBuffer, ProcessContext { rate, silentBuffer.getNumSamples(), false, false, false });

    hpfCascade.design (orderMap[slopeIndex (paramValue (hpfSlopeId, 3.0f))], rate, paramValue (hpfHzId, 5.0f), true);
    lpfCascade.design (
        orderMap[slopeIndex (paramValue (lpfSlopeId, 3.0f))], rate, paramValue (lpfHzId, 24000.0f), false);

    const bool filterBypassed = paramValue (filterBypassId, 0.0f) >= 0.5f;
    const bool hpfCounts = !filterBypassed && paramValue (hpfOnId, 0.0f) > 0.5f;
    const bool lpfCounts
        = !filterBypassed && paramValue (lpfOnId, 0.0f) > 0.5f && paramValue (lpfHzId, 24000.0f) < 0.475 * rate;
    const bool eqCounts = hasEqualiser && paramValue (equaliserIds[model] + ".bypass", 0.0f) < 0.5f;

    for (int i = 0; i < curvePoints; ++i)
    {
        const double f = curveFrequency (i);
        double m = 1.0;
        if (hpfCounts)
            m *= hpfCascade.magnitudeAt (rate, f);
        if (lpfCounts)
            m *= lpfCascade.magnitudeAt (rate, f);
        if (eqCounts)
            m *= equaliserMagnitude (model, f);

        const double sum = m + 1.0e-9;
        curveDb[(size_t)i] = sum > 0.0 ? float (std::max (double (floorDb), 20.0 * std::log10 (sum))) : floorDb;
    }
}

//==============================================================================
void CrtAnalyzerComponent::paintStaticLayer (juce::Graphics& g, juce::Rectangle<int> plot) const
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (colour::screen);
    g.fillRoundedRectangle (bounds, screenCornerRadius);
    g.setColour (colour::bezel);
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, std::max (0.0f, bounds.getWidth() - 1.0f),
        std::max (0.0f, bounds.getHeight() - 1.0f), screenCornerRadius, 1.0f);

    const int left = plot.getX(), top = plot.getY(), right = plot.getRight(), bottom = plot.getBottom();
    const int w = plot.getWidth(), h = plot.getHeight();
    const auto legend = colour::legend.withAlpha (0.55f);
    g.setFont (juce::Font (9.0f));

    for (const float f : gridFrequencies)
    {
        const int column = left + int (double (w) * std::log (f / 20.0) / logThreeDecades);
        g.setColour (colour::grid);
        g.fillRect (column, top, 1, h);
        g.setColour (legend);
        g.drawText (frequencyLabel (f), column - 12, bottom + 1, 30, 10, juce::Justification::centred, false);
    }

    for (const int level : gridLevels)
    {
        const int row = bottom - int ((spectrumRangeDb + float (level)) / spectrumRangeDb * float (h));
        g.setColour (colour::grid);
        g.fillRect (left, row, w, 1);
        g.setColour (legend);
        g.drawText (juce::String (level), 7, row - 5, 27, 10, juce::Justification::centredRight, false);
    }

    g.setColour (colour::curve);
    g.drawText ("+18", right + 4, top - 4, 24, 10, juce::Justification::centredLeft, false);
    g.drawText ("-18", right + 4, bottom - 6, 24, 10, juce::Justification::centredLeft, false);

    g.setFont (g.getCurrentFont().withHeight (10.0f));
    g.setColour (colour::legend);
    g.drawText ("POST RTA", 10, 3, 90, 14, juce::Justification::centredLeft, false);
    g.setColour (colour::curve);
    g.drawText ("EQ SMALL-SIGNAL", 92, 3, 140, 14, juce::Justification::centredLeft, false);
    g.setColour (colour::legend.withAlpha (0.65f));
    g.drawText ("dBFS", 4, top - 2, 30, 12, juce::Justification::centredLeft, false);
}

const juce::Image& CrtAnalyzerComponent::staticLayer (juce::Graphics& g, juce::Rectangle<int> plot)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int width = std::max (1, juce::roundToInt (float (getWidth()) * scale));
    const int height = std::max (1, juce::roundToInt (float (getHeight()) * scale));

    if (staticImage.isNull() || staticImage.getWidth() != width || staticImage.getHeight() != height
        || staticImageScale != scale)
    {
        staticImage = juce::Image (juce::Image::RGB, width, height, true);
        staticImageScale = scale;
        screenOutline.clear();
        screenOutline.addRoundedRectangle (getLocalBounds().toFloat(), screenCornerRadius);
        juce::Graphics layer (staticImage);
        layer.fillAll (colour::screen); // what the outline's edge pixels blend with
        layer.addTransform (juce::AffineTransform::scale (scale));
        paintStaticLayer (layer, plot);
    }
    return staticImage;
}

void CrtAnalyzerComponent::paint (juce::Graphics& g)
{
    const auto plot = plotArea (getLocalBounds());

    // Screen, bezel, grid and every legend do not move: drawn once per size into an opaque
    // image, which is copied inside the screen's rounded outline. A paint that stays clear of
    // the outline (a repaint of the spectrum's bands) copies it without the outline's clip.
    const auto& layer = staticLayer (g, plot);
    {
        const juce::Graphics::ScopedSaveState outlineOnly (g);
        const auto clip = g.getClipBounds();
        const auto covered = coveredAreas (getLocalBounds());
        if (!covered[0].contains (clip) && !covered[1].contains (clip))
            g.reduceClipRegion (screenOutline);
        if (staticImageScale == 1.0f)
            g.drawImageAt (layer, 0, 0);
        else
            g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / staticImageScale));
    }

    const float left = float (plot.getX()), top = float (plot.getY());
    const float right = float (plot.getRight()), bottom = float (plot.getBottom());
    const float w = float (plot.getWidth()), h = float (plot.getHeight());

    spectrumLine.clear();
    bool begun = false;
    const bool started = forEachSpectrumPoint (plot,
        [this, &begun] (float x, float y)
        {
            if (begun)
                spectrumLine.lineTo (x, y);
            else
                spectrumLine.startNewSubPath (x, y);
            begun = true;
        });

    if (started)
    {
        spectrumFill = spectrumLine;
        spectrumFill.lineTo (right, bottom);
        spectrumFill.lineTo (left, bottom);
        spectrumFill.closeSubPath();
        g.setColour (colour::spectrumFill.withAlpha (0.16f));
        g.fillPath (spectrumFill);
        g.setColour (colour::spectrumLine);
        g.strokePath (spectrumLine, juce::PathStrokeType (1.4f));
    }

    // Response curve around the middle row: -18 dB at the bottom edge, +18 dB at the top.
    const float centre = top + float (plot.getHeight() / 2);
    const float half = h / 2.0f;
    g.setColour (colour::curve.withAlpha (0.22f));
    g.drawLine (left, centre, right, centre, 1.0f);

    curveLine.clear();
    for (int i = 0; i < curvePoints; ++i)
    {
        const float v = curveDb[(size_t)i];
        const float x = left + w * float (i) / float (curvePoints - 1);
        const float y = v < -curveRangeDb ? centre + half : centre - half * std::min (v, curveRangeDb) / curveRangeDb;
        if (i == 0)
            curveLine.startNewSubPath (x, y);
        else
            curveLine.lineTo (x, y);
    }
    g.setColour (colour::curve);
    g.strokePath (curveLine, juce::PathStrokeType (2.0f));

    // Scan lines over the plot.
    if (plot.getHeight() > 0 && plot.getWidth() > 0)
    {
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        for (int row = plot.getY(); row < plot.getBottom(); row += 3)
            g.fillRect (plot.getX(), row, plot.getWidth(), 1);
    }
}

} // namespace kol
