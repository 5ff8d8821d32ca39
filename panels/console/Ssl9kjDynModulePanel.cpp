/*
 * Lays out, paints and refreshes a faceplate whose knobs and keys work on filter and compressor
 * parameters. One table of knob faces feeds the layout, the scale lookup and the engraving, so the
 * three stay in step. The engraving is drawn through a cache, and the live lamps go on top of it
 * from the key states and the gain reduction the timer last took over. Positions come from the
 * panel's size or its children's bounds, so resized has to run before painting gives a useful
 * picture.
 */
#include "panels/console/Ssl9kjDynModulePanel.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PlatePainters.h"

#include <cmath>

namespace
{

using Panel = Ssl9kjDynModulePanel;
using P = juce::Point<float>;

constexpr int ladderPeriodMs = 50;
constexpr float ladderThreshold = 0.05f;

/** A knob's place on the faceplate: its centre, its side in u, its scale labels and its caption
    (text, anchor offset from the knob centre in u, size in u, alpha). */
struct KnobFace
{
    SslKnob Panel::*knob;
    float fx, fy, side;
    ssl::ScaleLabels labels;
    const char* caption;
    P offset;
    float size, alpha;
};

// The entries hold pointers to members, not to knobs, so one table built on the first call serves
// any instance of the panel. A knob missing here gets no bounds in resized and no engraving in
// paintPlate.
const std::vector<KnobFace>& knobFaces()
{
    static const std::vector<KnobFace> faces {
        { &Panel::hpf, 0.27f, 19.0f, 10.0f,
            { { 16.0f, "16" }, { 50.0f, "50" }, { 100.0f, "100" }, { 200.0f, "200" }, { 350.0f, "350" } }, nullptr, {},
            0.0f, 0.0f },
        { &Panel::lpf, 0.73f, 11.5f, 10.0f,
            { { 3000.0f, "3" }, { 6000.0f, "6" }, { 12000.0f, "12" }, { 22000.0f, "22" } }, "kHz", { 0.0f, 5.6f }, 1.9f,
            0.85f },
        { &Panel::ratio, 0.27f, 36.0f, 10.0f,
            { { 1.0f, "1" }, { 2.0f, "2" }, { 4.0f, "4" }, { 10.0f, "10" }, { 20.0f, "inf" } }, "RATIO", { 0.0f, 5.8f },
            1.8f, 0.9f },
        { &Panel::threshold, 0.73f, 40.5f, 10.0f, { { 10.0f, "+10" }, { 0.0f, "0" }, { -20.0f, "-20" } }, "THRESHOLD",
            { 0.0f, 5.8f }, 1.6f, 0.9f },
        { &Panel::release, 0.27f, 47.5f, 10.0f, { { 0.1f, ".1" }, { 1.0f, "1" }, { 4.0f, "4" } }, "RELEASE",
            { 0.0f, 5.8f }, 1.7f, 0.9f },
        { &Panel::scHpf, 0.73f, 50.0f, 4.4f, {}, "HPF", { 0.0f, 3.4f }, 1.5f, 0.9f },
        { &Panel::mix, 0.27f, 54.0f, 4.4f, {}, "MIX", { 4.0f, 0.0f }, 1.5f, 0.9f },
    };
    return faces;
}

const juce::Colour lampRed { 0xffe6281eu };
const juce::Colour lampYellow { 0xffecdc3cu };
// Runs from the top lamp down and shares its index with grSteps: entry 0 is the 20 dB lamp, entry
// 4 the 3 dB lamp.
const juce::Colour ladderColours[5] { lampRed, juce::Colour (0xffecbe28u), juce::Colour (0xffecbe28u),
    juce::Colour (0xff46d250u), juce::Colour (0xff46d250u) };

/** The knob centre as the faceplate's engraving takes it: the centre of its bounds, in whole pixels. */
P knobCentre (const juce::Component& knob)
{
    const auto b = knob.getBounds();
    // The integer division drops half pixels: a knob at x 10 with a width of 33 has its centre at
    // 26, not 26.5.
    return { float (b.getX() + b.getWidth() / 2), float (b.getY() + b.getHeight() / 2) };
}

/** The centre of a bottom-row lamp under a key or zone. */
P underCentre (const juce::Component& c, float u)
{
    const auto b = c.getBounds();
    // The bottom-row keys end at 94.6u (90 + 4.6), so a lamp of radius 0.9u centred at 96.6u
    // starts 1.1u below them. The x follows the component's bounds and is meaningful only after
    // resized.
    return { float (b.getX() + b.getWidth() / 2), 96.6f * u };
}

} // namespace

Ssl9kjDynModulePanel::Ssl9kjDynModulePanel (
    juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& reading, bool filtersAreLive, bool compIsLive)
    : grDb (reading)
    , hpf (ssl::param (apvts, "eq.ssl9kj.hpfHz"), 16.0f, 350.0f, dark)
    , lpf (ssl::param (apvts, "eq.ssl9kj.lpfHz"), 3000.0f, 22000.0f, pink)
    , ratio (ssl::param (apvts, "comp.ssl9kj.ratio"), 1.0f, 20.0f, blue)
    , threshold (ssl::param (apvts, "comp.ssl9kj.threshold"), -20.0f, 10.0f, blue)
    , release (ssl::param (apvts, "comp.ssl9kj.release"), 0.1f, 4.0f, blue)
    , scHpf (ssl::param (apvts, "comp.ssl9kj.hpf"), 0.0f, 300.0f, gold)
    , mix (ssl::param (apvts, "comp.ssl9kj.mix"), 0.0f, 100.0f, gold)
    , peakKey ("P")
    , fastKey ("F")
    , linkKey ("LINK")
    , dynKey ("DYN", true)
    , fltKey ("FLT")
    , filterZone ("Filter-Sektion: im FILTER-Slot das Modell \"SSL 9000 J\" waehlen.")
    , compZone ("Kompressor-Sektion: im COMP-Slot das Modell \"SSL 9000 J\" waehlen.")
    , gateZone ("Gate / Expander: im Prototyp nicht modelliert (Deko).")
    , dynScZone ("DYN SC: nicht verdrahtet.")
    , preZone ("PRE: nicht verdrahtet.")
    , keyZone ("KEY: nicht verdrahtet.")
    , filtersLive (filtersAreLive)
    , compLive (compIsLive)
{
    for (auto* knob : { &hpf, &lpf, &ratio, &threshold, &release, &scHpf, &mix })
    {
        knob->skirted = true;
        addAndMakeVisible (knob);
    }
    // These four ranges start above zero. scHpf and mix start at 0, which has no logarithm, so
    // they stay out of this list.
    for (auto* knob : { &hpf, &lpf, &ratio, &release })
        knob->logScale = true;
    threshold.inverted = true;

    for (auto* key : { &peakKey, &fastKey, &linkKey, &dynKey, &fltKey })
    {
        key->textScale = 0.52f;
        addAndMakeVisible (key);
    }
    for (auto* zone : { &filterZone, &compZone, &gateZone, &dynScZone, &preZone, &keyZone })
        addAndMakeVisible (zone);

    // The attachments are declared after the keys in the class and are therefore destroyed first,
    // while the buttons they refer to still exist. Keep that order of members.
    ssl::bindKeys (apvts, attachments,
        { { &peakKey, "comp.ssl9kj.peak" }, { &fastKey, "comp.ssl9kj.fast" }, { &linkKey, "comp.ssl9kj.link" },
            { &dynKey, "comp.ssl9kj.bypass" }, { &fltKey, "eq.ssl9kj.filtersIn" } });

    hpf.setTooltip ("HPF - bis 350 Hz, 18 dB/Okt");
    lpf.setTooltip ("LPF - bis 3 kHz, 12 dB/Okt");
    ratio.setTooltip ("RATIO - 1..inf");
    threshold.setTooltip ("THRESHOLD - +10..-20 dB, mit automatischem Make-up");
    release.setTooltip ("RELEASE - 0.1..4 s");
    scHpf.setTooltip ("Side-Chain HPF");
    mix.setTooltip ("MIX - Parallel-Kompression");
    peakKey.setTooltip ("PK - Peak-Sensing mit Hard Knee statt Over-Easy");
    fastKey.setTooltip ("F - schnelle Attack (3 ms), sonst programmabhaengig 3..30 ms");
    linkKey.setTooltip ("LINK - Stereo-Link");
    dynKey.setTooltip ("DYN - Kompressor in circuit / bypass");
    fltKey.setTooltip ("Filter in circuit");

    for (auto* c : std::initializer_list<juce::Component*> { &hpf, &lpf, &fltKey })
        c->setEnabled (filtersLive);
    // mix (centred at 54u) and dynKey (from 90u) lie outside compZone, which ends near 52u, so for
    // them the disabling matters even with the zone shown.
    for (auto* c : std::initializer_list<juce::Component*> {
             &ratio, &threshold, &release, &scHpf, &mix, &peakKey, &fastKey, &linkKey, &dynKey })
        c->setEnabled (compLive);
    // addAndMakeVisible has switched both zones on above, so hiding the one over a live section
    // has to come after it.
    filterZone.setVisible (!filtersLive);
    compZone.setVisible (!compLive);

    repaintOnToggle (fltKey, *this,
        [this]
        {
            juce::RectangleList<int> lamps (lampArea (filterLamp (0)));
            lamps.addWithoutMerging (lampArea (filterLamp (1)));
            return lamps;
        });
    // The lambda asks for the lamp's place at each change, so it stays right after a resize.
    // peakKey and fastKey are not registered because paint draws no lamp for them.
    repaintOnToggle (linkKey, *this, [this] { return lampArea (linkLamp()); });
    repaintOnToggle (dynKey, *this, [this] { return lampArea (dynLamp()); });

    startTimer (ladderPeriodMs);
}

Ssl9kjDynModulePanel::~Ssl9kjDynModulePanel()
{
    // The Timer base outlives the members during destruction, so the callbacks are ended here,
    // while the state they use still exists.
    stopTimer();
}

void Ssl9kjDynModulePanel::resized()
{
    // One u is a hundredth of the height, while x positions are fractions of the width. At 232 ×
    // 759, u is 7.59, so hpf is centred near (62.6, 144.2) with a side of 75.9 pixels.
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    for (const auto& face : knobFaces())
        (this->*face.knob).setBounds (ssl::knobSquare (face.fx * w, face.fy * u, face.side * u));
    dynScZone.setBounds (ssl::rounded (0.55f * w, 20.1f * u, 0.36f * w, 4.8f * u));
    fltKey.setBounds (ssl::rounded (0.4f * w, 22.2f * u, 0.2f * w, 4.8f * u));
    linkKey.setBounds (ssl::rounded (0.55f * w, 29.6f * u, 0.36f * w, 4.8f * u));
    peakKey.setBounds (ssl::rounded (0.44f * w, 33.6f * u, 0.12f * w, 4.8f * u));
    fastKey.setBounds (ssl::rounded (0.44f * w, 42.6f * u, 0.12f * w, 4.8f * u));
    gateZone.setBounds (ssl::rounded (0.55f * w, 82.1f * u, 0.36f * w, 4.8f * u));
    dynKey.setBounds (ssl::rounded (0.06f * w, 90.0f * u, 0.26f * w, 4.6f * u));
    preZone.setBounds (ssl::rounded (0.36f * w, 90.0f * u, 0.26f * w, 4.6f * u));
    keyZone.setBounds (ssl::rounded (0.66f * w, 90.0f * u, 0.26f * w, 4.6f * u));
    filterZone.setBounds (ssl::rounded (2.0f, 2.0f, w - 4.0f, 26.0f * u));
    compZone.setBounds (ssl::rounded (2.0f, 27.0f * u, w - 4.0f, 25.0f * u));
    // dynScZone was added after filterZone and lies inside its area (20.1u to 24.9u), so without
    // this it would stay on top of the locked section. Passing false leaves the keyboard focus
    // where it is.
    filterZone.toFront (false);
    compZone.toFront (false);
}

// Finds the knob by its address, so it must be this panel's own member; another SslKnob, even one
// with equal settings, gets the empty list. That list is static so that the returned reference
// stays valid.
const ssl::ScaleLabels& Ssl9kjDynModulePanel::scaleOf (const SslKnob& knob) const
{
    for (const auto& face : knobFaces())
        if (&(this->*face.knob) == &knob)
            return face.labels;
    static const ssl::ScaleLabels none;
    return none;
}

juce::Rectangle<int> Ssl9kjDynModulePanel::ladderArea() const
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    // Has to enclose all five lamps with their glow, or the timer's repaints would leave stale
    // edges. The centres run from 32u to 48u and the glow reaches 2.2 × 0.85u = 1.87u, so the
    // lamps need 30.13u to 49.87u of the 30u to 50u given here.
    return ssl::rounded (0.84f * w, 30.0f * u, 0.16f * w, 20.0f * u);
}

juce::Point<float> Ssl9kjDynModulePanel::ladderLamp (int k) const
{
    const auto u = float (getHeight()) / 100.0f;
    // The step of 4u is just more than two glow radii (3.74u), so neighbouring lamps do not run
    // into each other.
    return { 0.93f * float (getWidth()), (32.0f + 4.0f * float (k)) * u };
}

juce::Point<float> Ssl9kjDynModulePanel::filterLamp (int i) const
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    // Any index other than 0 gives the second lamp; there is no range check.
    return i == 0 ? P (0.1f * w, 24.2f * u) : P (0.9f * w, 17.2f * u);
}

juce::Point<float> Ssl9kjDynModulePanel::linkLamp() const
{
    return { 0.1f * float (getWidth()), 31.6f * float (getHeight()) / 100.0f };
}

juce::Point<float> Ssl9kjDynModulePanel::dynLamp() const
{
    return underCentre (dynKey, float (getHeight()) / 100.0f);
}

juce::Rectangle<int> Ssl9kjDynModulePanel::lampArea (juce::Point<float> centre) const
{
    // n73::led glows out to 2.2 radii; these lamps have radius 0.9u.
    return glowArea (centre, 2.2f * 0.9f * float (getHeight()) / 100.0f);
}

void Ssl9kjDynModulePanel::timerCallback()
{
    // Relaxed order is enough because the float is used alone and no other data is read on the
    // strength of it.
    const auto v = compLive ? grDb.load (std::memory_order_relaxed) : 0.0f;
    // Compares with the value last shown, not the last one read, so a slow drift still gets
    // through: after 3.00, a reading of 3.04 is skipped but 3.08 repaints. A lamp can therefore
    // lag its step by up to 0.05 dB. A NaN fails the comparison and leaves the ladder as it is.
    if (std::abs (v - shownGr) > ladderThreshold)
    {
        shownGr = v;
        repaint (ladderArea());
    }
}

void Ssl9kjDynModulePanel::paint (juce::Graphics& g)
{
    // What goes into the cached plate must not depend on key states or readings, since a change in
    // those does not redraw it. Whatever can change at run time is painted after this call.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });

    const auto u = float (getHeight()) / 100.0f;
    const bool filtersOn = filtersLive && fltKey.getToggleState();
    n73::led (g, filterLamp (0), 0.9f * u, lampRed, filtersOn);
    n73::led (g, filterLamp (1), 0.9f * u, lampRed, filtersOn);
    n73::led (g, linkLamp(), 0.9f * u, lampYellow, compLive && linkKey.getToggleState());
    // The lamps fill from the bottom up: at 11 dB, lamps 2, 3 and 4 (10, 6 and 3 dB) are lit while
    // 0 and 1 stay dark.
    for (int k = 0; k < 5; ++k)
        n73::led (g, ladderLamp (k), 0.85f * u, ladderColours[k], compLive && shownGr >= grSteps[size_t (k)]);
    // dynKey is bound to the bypass parameter, so its toggled state means out of circuit and the
    // lamp shows the opposite.
    n73::led (g, dynLamp(), 0.9f * u, juce::Colour (0xff50d246u), compLive && !dynKey.getToggleState());
}

void Ssl9kjDynModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    ssl::stripPlate (g, getLocalBounds(), 9002);
    ssl::stripBottom (g, getLocalBounds(), u);
    ssl::stripScrews (g, W, u);

    ssl::divider (g, { { 0.03f * W, 26.5f * u }, { 0.97f * W, 26.5f * u } }, u, ink);
    ssl::divider (g,
        { { 0.03f * W, 52.0f * u }, { 0.45f * W, 52.0f * u }, { 0.62f * W, 47.5f * u }, { 0.97f * W, 47.5f * u } }, u,
        ink);

    g.setColour (ink);
    g.setFont (n73::font (2.4f * u));
    g.drawText ("FILTERS", juce::Rectangle<int> (int (0.05f * W), int (u), int (0.5f * W), int (2.8f * u)),
        juce::Justification::centredLeft, false);
    g.drawText ("DYNAMICS", juce::Rectangle<int> (int (0.05f * W), int (27.4f * u), int (0.5f * W), int (2.8f * u)),
        juce::Justification::centredLeft, false);

    // Reads the bounds that resized gave the knobs, so the engraving lands around the real
    // controls. Caption offsets are in u: mix has (4, 0), which puts its text to the right, while
    // the other captions sit below their knobs.
    for (const auto& face : knobFaces())
    {
        const auto& knob = this->*face.knob;
        scale (g, knob, face.labels);
        if (face.caption != nullptr)
            ssl::engrave (g, face.caption, knobCentre (knob) + face.offset * u, face.size * u, face.alpha);
    }

    // These knobs are only pictures with no component behind them. The first entry names
    // std::tuple and so fixes the list's element type; the braced entries after it are converted
    // to that type.
    for (const auto& [fx, fy, name] : { std::tuple { 0.27f, 60.0f, "RANGE" }, { 0.73f, 58.5f, "THRESHOLD" },
             { 0.73f, 69.0f, "HOLD" }, { 0.27f, 77.0f, "RELEASE" } })
    {
        const P c (fx * W, fy * u);
        n73::sslBlueKnob (g, c, 3.2f * u, 1.1f);
        ssl::engrave (g, name, { c.x, c.y + 5.9f * u }, 1.6f * u, 0.9f);
    }
    // Passed as unlit for good, as are the lamps under PRE and KEY, which is why they can be part
    // of the cached plate.
    n73::led (g, { 0.11f * W, 69.0f * u }, 0.9f * u, juce::Colour (0xff3cdc5au), false);
    ssl::engrave (g, "EXP", { 0.11f * W, 66.2f * u }, 1.5f * u, 0.9f);

    // Each painted key takes its area from its zone, so the picture and the spot that reacts to
    // the mouse cannot drift apart.
    paintedKey (g, dynScZone.getBounds(), "DYN SC");
    paintedKey (g, preZone.getBounds(), "PRE");
    paintedKey (g, keyZone.getBounds(), "KEY");
    paintedKey (g, gateZone.getBounds(), "NORM");

    n73::led (g, underCentre (preZone, u), 0.9f * u, lampYellow, false);
    n73::led (g, underCentre (keyZone, u), 0.9f * u, juce::Colour (0xffdc3228u), false);
}

void Ssl9kjDynModulePanel::scale (juce::Graphics& g, const SslKnob& knob, const ssl::ScaleLabels& labels) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto c = knobCentre (knob);
    // The angle comes from the knob itself, so a label's value has to be in the parameter's units
    // whatever its text says: the low-pass mark "3" carries 3000, and the ratio mark "inf" carries
    // 20.
    for (const auto& [value, text] : labels)
        ssl::engrave (g, text, apiPointOnCircle (c, knob.angleFor (value), 6.0f * u), 1.9f * u, 0.9f);
}

void Ssl9kjDynModulePanel::paintedKey (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto a = area.toFloat();
    g.setColour (juce::Colour (0xff0e0f11u));
    g.fillRoundedRectangle (a, 0.6f * u);
    const auto cap = ssl::inset (a, 0.6f * u);
    g.setColour (juce::Colour (0xff545658u));
    g.fillRoundedRectangle (cap, 0.5f * u);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    // The highlight is a plain rectangle, so it stops 0.4u short of the cap at either end to keep
    // clear of the rounded corners.
    g.fillRect (cap.getX() + 0.4f * u, cap.getY(), cap.getWidth() - 0.8f * u, 0.14f * u);
    g.setColour (juce::Colour (0xffd6d6d0u));
    // The same 0.52 of the height that the constructor gives the real keys as textScale, so change
    // both together.
    g.setFont (n73::font (0.52f * a.getHeight()));
    g.drawFittedText (text, area, juce::Justification::centred, 1);
}

// Runs after the children have painted, so the translucent veil greys the knobs and keys as well
// as the plate.
void Ssl9kjDynModulePanel::paintOverChildren (juce::Graphics& g)
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    const auto S = 3.2f * u;
    // Fills a band from y0 with height h0, two pixels in from either side, and sets a badge of
    // side S in its top right corner. The bands for the filters and the compressor repeat the
    // heights of filterZone and compZone in resized, so move them together.
    const auto cover = [&] (float y0, float h0)
    {
        g.setColour (juce::Colour (0xff5a5c5eu).withAlpha (0.55f));
        g.fillRect (2.0f, y0, W - 4.0f, h0);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (W - 5.0f - S, y0 + 2.0f, S, S, 2.0f);
        g.setColour (juce::Colour (0xffdebe6eu));
        g.fillRoundedRectangle (W - 4.0f - S, y0 + 2.0f + 0.4f * S, S - 2.0f, 0.55f * S, 1.0f);
    };
    if (!filtersLive)
        cover (2.0f, 26.0f * u);
    if (!compLive)
        cover (27.0f * u, 25.0f * u);
    // Drawn whatever the flags say, because the gate section in this band has no working controls.
    cover (52.5f * u, 36.0f * u);
}
