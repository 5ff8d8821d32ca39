// The module bay: which devices it holds for the routing choices, where they sit at their
// physical sizes, and the bed, rails, power-supply plate and screws drawn around them.

#include "editor/ModuleBay.h"

#include "editor/RackPainters.h"
#include "panels/kit/FixUtf8.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"
#include "presets/menu/BayPresetParts.h"

#include <cmath>

namespace
{

using kol::ChainStage;
using kol::routing::ChainSlot;

/** The nearest whole number, halves to the even one. */
int nearest (float value)
{
    // Halves go to even under the default rounding mode: 262.5 becomes 262, 263.5 becomes 264.
    return int (std::nearbyint (value));
}

/** Pixels per inch of a bay of width w. */
float pixelsPerInch (float w)
{
    // The width less a 10 px margin on each side stands for 19 inches: 970 px gives 950 / 19 = 50
    // px per inch. The floor of 20 keeps the scale positive before the bay has a size.
    return std::max (20.0f, w - 20.0f) / 19.0f;
}

} // namespace

KolvariumEditor::ModuleBay::ModuleBay (const kol::ui::FaceplateSources& faceplateSources)
    : sources (faceplateSources)
    , routing (faceplateSources.tree)
{
}

KolvariumEditor::ModuleBay::~ModuleBay()
{
    // Every menu stops listening to its glass before either goes.
    dropGlass (filterCover());
    dropGlass (sslCover());
    dropGlass (limiterCover());
    for (int j = 0; j < 5; ++j)
        dropGlass (positionCover (j));
}

int KolvariumEditor::ModuleBay::filterModel() const
{
    return routing.of (ChainStage::filter);
}

int KolvariumEditor::ModuleBay::eqModelNow() const
{
    return routing.of (ChainStage::eq);
}

//==============================================================================
KolvariumEditor::ModuleBay::Cover KolvariumEditor::ModuleBay::positionCover (int j)
{
    // A cover holds references to the bay's own pointers, so replacing them through a cover passed
    // by value still changes the members.
    return { modules[size_t (j)], glasses[size_t (j)], presetMenus[size_t (j)] };
}

KolvariumEditor::ModuleBay::Cover KolvariumEditor::ModuleBay::filterCover()
{
    return { filterUnit, filterGlass, filterPresetMenu };
}

KolvariumEditor::ModuleBay::Cover KolvariumEditor::ModuleBay::sslCover()
{
    return { sslUnit, sslGlass, sslPresetMenu };
}

KolvariumEditor::ModuleBay::Cover KolvariumEditor::ModuleBay::limiterCover()
{
    return { limiterUnit, limiterGlass, limiterPresetMenu };
}

void KolvariumEditor::ModuleBay::dropGlass (Cover cover)
{
    // The listener can only be taken off while both objects exist, so this comes before the two
    // resets. An empty cover passes through unchanged, which lets install call this for a first
    // device too.
    if (cover.glass != nullptr && cover.menu != nullptr)
        cover.glass->removeMouseListener (cover.menu.get());
    cover.menu.reset();
    cover.glass.reset();
}

void KolvariumEditor::ModuleBay::install (Cover cover, std::unique_ptr<juce::Component> device,
    std::function<void()> onClick, const juce::String& name, const kol::ui::PresetParts& parts)
{
    // The old glass and menu go before anything new is made, while the old device stays in
    // cover.device until the last line.
    dropGlass (cover);
    if (device != nullptr)
    {
        addAndMakeVisible (*device);
        // The glass carries its own tooltip ("Klick = Grossansicht, Rechtsklick = Device-Presets").
        cover.glass = std::make_unique<PassiveGlass>();
        cover.glass->onClick = std::move (onClick);
        // Added after the device, so the glass lies above it and receives the clicks.
        addAndMakeVisible (*cover.glass);
        // Without parts the menu stays null, as dropGlass left it.
        if (!parts.empty())
        {
            cover.menu = std::make_unique<DevicePresetMouse>();
            cover.menu->deviceName = name;
            cover.menu->parts = parts;
            // False limits the menu to events on the glass itself, leaving out those of nested
            // children.
            cover.glass->addMouseListener (cover.menu.get(), false);
        }
    }
    // The old device is destroyed here, which also removes it from the bay. A null device leaves
    // the place empty, and layout, painting and zooming then pass over it.
    cover.device = std::move (device);
}

//==============================================================================
kol::ui::BayFlags KolvariumEditor::ModuleBay::flagsFor (bool withEq) const
{
    kol::ui::BayFlags bayFlags;
    bayFlags.withEq = withEq;
    // With filter model 2 the high-pass is live in this panel unless equaliser model 2 is chosen
    // as well. The same pair of tests decides in syncFilterUnit whether a separate filter unit
    // appears beside another preamp.
    bayFlags.hpfLive = filterModel() == 2 && eqModelNow() != 2;
    return bayFlags;
}

std::unique_ptr<juce::Component> KolvariumEditor::ModuleBay::makeModulePanel (
    ChainSlot slot, int model, bool withEq) const
{
    const auto* device = kol::ui::bayDeviceFor (slot, model);
    // A model without a table row gives null, which install takes as an empty position.
    return device != nullptr ? device->make (sources, flagsFor (withEq)) : nullptr;
}

void KolvariumEditor::ModuleBay::syncModels()
{
    // One snapshot of the five models serves the whole sync. Entry 0 is read as the preamp, 1 as
    // the equaliser and 2 as the compressor, matching the order of slots.
    std::array<int, 5> m {};
    for (int j = 0; j < 5; ++j)
        m[size_t (j)] = routing.of (kol::movableStages[j]);
    const bool withEq = m[0] == 0 && m[1] == 2;
    // Taken before the loop, because evaluating position 0 overwrites shownModels[0] and position
    // 1 still needs to know that the preamp changed.
    const bool preampChanged = m[0] != shownModels[0];
    const int filter = filterModel();
    bool changed = false;

    for (int j = 0; j < 5; ++j)
    {
        bool evaluate = m[size_t (j)] != shownModels[size_t (j)];
        // The Neve 1073 preamp is built from its own model, the equaliser's and the filter's; its
        // equaliser comes and goes with it.
        if (j == 0 && m[0] == 0)
            evaluate = shownModels[0] != 0 || m[1] != pairedEqModel || filter != pairedFilterModel;
        else if (j == 1 && m[1] == 2)
            evaluate = evaluate || preampChanged;
        // With the preamp staying at 0, an equaliser going from 2 to 3 rebuilds positions 0 and 1,
        // since the preamp loses its equaliser half. With the equaliser staying at 2, a preamp
        // going from 0 to 1 also rebuilds both, since the equaliser now needs a panel of its own.
        if (evaluate)
        {
            evaluatePosition (j, m, withEq);
            changed = true;
        }
    }
    // Stored only after the loop, which compares against the values of the previous sync.
    pairedEqModel = m[1];
    pairedFilterModel = filter;

    // Each call stands to the left of the ||. The other way round, a change already found would
    // short-circuit the call and leave that unit out of date.
    changed = syncFilterUnit (m[0]) || changed;
    changed = syncLimiterUnit() || changed;
    changed = syncSslUnit (m[2]) || changed;
    if (changed)
        resized();
}

void KolvariumEditor::ModuleBay::evaluatePosition (int j, const std::array<int, 5>& m, bool withEq)
{
    const int model = m[size_t (j)];
    // Recorded even when no device results, so an unchanged model without a panel is not evaluated
    // again at the next sync.
    shownModels[size_t (j)] = model;
    const auto slot = slots[j];
    // The Neve 1073 preamp carries the live equaliser half itself.
    const bool carriedByPreamp = slot == ChainSlot::equaliser && model == 2 && m[0] == 0;
    // When the preamp carries the equaliser, position 1 gets no device and therefore no glass or
    // menu, but keeps its model number in shownModels.
    auto device = carriedByPreamp ? nullptr : makeModulePanel (slot, model, withEq);
    // Only position 0 passes withEq on to its presets; the other positions ask for their own model
    // alone.
    const auto preset = bayPresetParts (slot, model, withEq && j == 0);
    install (
        positionCover (j), std::move (device), [this, j] { zoomPosition (j); }, preset.first, preset.second);
}

void KolvariumEditor::ModuleBay::installUnit (Cover cover, const kol::ui::BayUnit* unit, std::function<void()> onClick)
{
    // No unit means clearing the cover: install drops the glass and menu and then destroys the old
    // device.
    if (unit == nullptr)
        install (cover, nullptr, {}, {}, {});
    else
        install (cover, unit->device.make (sources, {}), std::move (onClick), unit->name, unit->parts);
}

bool KolvariumEditor::ModuleBay::syncFilterUnit (int preampModel)
{
    const int filter = filterModel();
    const int eq = eqModelNow();
    // Filter 2 gives kind 1 unless the preamp is model 0 or the equaliser is model 2; filter 3
    // gives kind 2 unless the equaliser is model 5. For example, filter 2 with preamp 1 and
    // equaliser 3 gives 1, while the same choice with preamp 0 gives 0.
    const int kind = (filter == 2 && preampModel != 0 && eq != 2) ? 1 : (filter == 3 && eq != 5) ? 2 : 0;
    if (kind == filterUnitKind)
        return false;
    // Set before the unit is installed, because the click handler and the device walk look the
    // unit up by this number.
    filterUnitKind = kind;
    installUnit (
        filterCover(), kol::ui::filterUnitFor (kind), [this] { zoomUnit (kol::ui::filterUnitFor (filterUnitKind)); });
    return true;
}

bool KolvariumEditor::ModuleBay::syncLimiterUnit()
{
    const int limiter = routing.of (ChainStage::limiter);
    // Limiter models other than 1 and 5 count as 0, so a change from 2 to 3 rebuilds nothing.
    const int model = (limiter == 1 || limiter == 5) ? limiter : 0;
    if (model == limiterUnitModel)
        return false;
    limiterUnitModel = model;
    installUnit (limiterCover(), kol::ui::limiterUnitFor (model),
        [this] { zoomUnit (kol::ui::limiterUnitFor (limiterUnitModel)); });
    return true;
}

bool KolvariumEditor::ModuleBay::syncSslUnit (int compModel)
{
    const bool filters = filterModel() == 1;
    const bool dynamics = compModel == 7;
    // Filters alone give 3, dynamics alone 5, both together 7 and neither 0, so a change in either
    // half changes the key and rebuilds the unit.
    const int key = (filters || dynamics) ? 1 + (filters ? 2 : 0) + (dynamics ? 4 : 0) : 0;
    // The key starts at −1, so the first sync gets past this test even when no SSL unit is wanted,
    // and reports a change.
    if (key == sslUnitKey)
        return false;
    sslUnitKey = key;
    if (key == 0)
    {
        install (sslCover(), nullptr, {}, {}, {});
        return true;
    }
    const auto& unit = kol::ui::sslUnit();
    kol::ui::BayFlags bayFlags;
    bayFlags.filtersLive = filters;
    bayFlags.dynamicsLive = dynamics;
    kol::ui::PresetParts parts;
    // Each half offers its presets only while it is live: with key 5 the "comp." parts stay and
    // the "filter." parts are left out.
    for (const auto& part : unit.parts)
        if ((part.first.startsWith ("comp.") && dynamics) || (part.first.startsWith ("filter.") && filters))
            parts.push_back (part);
    install (
        sslCover(), unit.device.make (sources, bayFlags), [this] { zoomSslUnit(); }, unit.name, parts);
    return true;
}

//==============================================================================
void KolvariumEditor::ModuleBay::zoomPosition (int j)
{
    // An equaliser carried by the preamp has no module of its own, so it cannot be zoomed from
    // position 1.
    if (!onZoom || modules[size_t (j)] == nullptr)
        return;
    const auto slot = slots[j];
    const int model = shownModels[size_t (j)];
    // The copy is a new instance, as the shown device stays in the bay. Whether it includes the
    // equaliser follows shownModels, the state the bay last synced to.
    auto device = makeModulePanel (slot, model, shownModels[0] == 0 && shownModels[1] == 2);
    const auto* row = kol::ui::bayDeviceFor (slot, model);
    if (device == nullptr || row == nullptr)
        return;
    const auto preset = bayPresetParts (slot, model, j == 0 && shownModels[1] == 2);
    // The handler receives ownership of the copy, with the aspect ratio and presets that belong to
    // it.
    onZoom (std::move (device), row->aspect(), preset.first, preset.second);
}

void KolvariumEditor::ModuleBay::zoomUnit (const kol::ui::BayUnit* unit)
{
    if (!onZoom || unit == nullptr)
        return;
    onZoom (unit->device.make (sources, {}), unit->device.aspect(), unit->name, unit->parts);
}

void KolvariumEditor::ModuleBay::zoomSslUnit()
{
    // Covers both −1, before the first sync, and 0, when there is no unit.
    if (!onZoom || sslUnitKey <= 0)
        return;
    const auto& unit = kol::ui::sslUnit();
    kol::ui::BayFlags bayFlags;
    // Takes the key apart again: 5 has bit 4 but not bit 2, so only the dynamics are live in the
    // copy.
    bayFlags.filtersLive = (sslUnitKey & 2) != 0;
    bayFlags.dynamicsLive = (sslUnitKey & 4) != 0;
    onZoom (unit.device.make (sources, bayFlags), unit.device.aspect(), unit.name,
        { { "comp.ssl9kj", "SSL 9000 J Dynamics" } });
}

//==============================================================================
std::vector<juce::Component*> KolvariumEditor::ModuleBay::devices() const
{
    // The pointers do not own the devices; a sync that rebuilds or removes a device leaves its
    // pointer dangling, so the list should not be kept across syncModels.
    std::vector<juce::Component*> list;
    forEachDevice ([&list] (juce::Component& device, const kol::ui::BayDevice&) { list.push_back (&device); });
    return list;
}

float KolvariumEditor::ModuleBay::aspectOf (const juce::Component& device) const
{
    float aspect = 0.0f;
    forEachDevice (
        [&] (const juce::Component& shown, const kol::ui::BayDevice& row)
        {
            // Devices are matched by address, so an enlarged copy of a shown device still gives 0.
            if (&shown == &device)
                aspect = row.aspect();
        });
    return aspect;
}

float KolvariumEditor::ModuleBay::contentHeight (float width) const
{
    const float b = pixelsPerInch (width);
    bool narrowRow = false;
    float rows = 0.0f;
    int count = 0;
    forEachDevice (
        [&] (const juce::Component&, const kol::ui::BayDevice& row)
        {
            // Narrow devices share one row, so they only raise a flag here and their height is
            // added once after the walk.
            if (!row.fullWidth())
            {
                narrowRow = true;
                return;
            }
            rows += row.heightIn * b;
            ++count;
        });
    if (narrowRow)
    {
        rows += 5.25f * b;
        ++count;
    }
    // At 970 px wide, a narrow row and one full-width device 3.5 inches high need 36 + 262.5 + 175
    // + 8 = 481.5 px. An empty bay needs 36, since the gap count is held at zero.
    return 36.0f + rows + 8.0f * float (std::max (0, count - 1));
}

void KolvariumEditor::ModuleBay::resized()
{
    const int w = getWidth();
    const float u = pixelsPerInch (float (w));
    const int rowH = nearest (5.25f * u);
    const auto widthOf = [u] (const kol::ui::BayDevice& device) { return nearest (device.widthIn * u); };
    const auto place = [] (Cover cover, juce::Rectangle<int> bounds)
    {
        // The cover must hold a device. The glass gets the same bounds, so the clickable area
        // matches what is seen.
        cover.device->setBounds (bounds);
        if (cover.glass != nullptr)
            cover.glass->setBounds (bounds);
    };

    railYs.clear();
    // y is the top of the next row and lowest the bottom edge of what has been placed; lowest
    // staying at 36 means the bay is empty.
    int x = 10, y = 36, lowest = 36;
    bool rowOpen = false, hadRow = false;
    const auto addNarrow = [&] (Cover cover, const kol::ui::BayDevice& device)
    {
        if (!rowOpen)
            x = 10;
        place (cover, { x, y, widthOf (device), rowH });
        // Advances by the same rounded width the device was given, so neighbours meet exactly: at
        // 50 px per inch two 1.5-inch devices start at 10 and 85, and the next at 160.
        x += widthOf (device);
        rowOpen = hadRow = true;
    };
    const auto closeRow = [&]
    {
        // Does nothing without an open row, so it can be called before each full-width device and
        // once more at the end.
        if (!rowOpen)
            return;
        // lowest leaves out the 8 px gap that y takes in, because the lower rail is aligned to the
        // devices themselves.
        lowest = y + rowH;
        y += rowH + 8;
        rowOpen = false;
    };

    if (filterUnit != nullptr)
        addNarrow (filterCover(), kol::ui::filterUnitFor (filterUnitKind)->device);
    // Beside the SSL 9000 J equaliser the SSL unit stands immediately before it.
    const bool sslBesideEq = modules[1] != nullptr && shownModels[1] == 4;
    if (sslUnit != nullptr && !sslBesideEq)
        addNarrow (sslCover(), kol::ui::sslUnit().device);

    for (int j = 0; j < 5; ++j)
    {
        if (modules[size_t (j)] == nullptr)
            continue;
        const auto* device = kol::ui::bayDeviceFor (slots[j], shownModels[size_t (j)]);
        if (device == nullptr)
            continue;
        // The SSL unit held back above goes in now, just before the equaliser is placed.
        if (j == 1 && sslUnit != nullptr && sslBesideEq)
            addNarrow (sslCover(), kol::ui::sslUnit().device);
        if (!device->fullWidth())
        {
            addNarrow (positionCover (j), *device);
            continue;
        }
        // An open narrow row has to end first, or the full-width device would be placed over it.
        closeRow();
        const int h = nearest (device->heightIn * u);
        place (positionCover (j), { 10, y, w - 20, h });
        lowest = y + h;
        y += h + 8;
    }
    const int rowEnd = x;
    closeRow();

    if (limiterUnit != nullptr)
    {
        const int lw = widthOf (kol::ui::limiterUnitFor (limiterUnitModel)->device);
        // The limiter joins the end of the narrow row, whose height lowest already covers. With no
        // narrow device shown it takes a row of its own below the full-width ones, and lowest must
        // follow.
        if (hadRow)
            place (limiterCover(), { rowEnd, 36, lw, rowH });
        else
        {
            place (limiterCover(), { 10, y, lw, rowH });
            lowest = y + rowH;
        }
    }

    // The second rail ends flush with the lowest device, being 14 px high: a bottom edge at 298
    // puts it at 284. An empty bay keeps no rails, which also suppresses the power plate and the
    // device screws.
    if (lowest > 36)
        railYs = { 36, lowest - 14 };
    repaint();
}

juce::Rectangle<float> KolvariumEditor::ModuleBay::powerPlateArea() const
{
    const float w = float (getWidth());
    const float u = pixelsPerInch (w);
    // Fills 3.6 inches at the right end of the first row: at 970 px wide it is 180 px across, from
    // x = 780 to 960.
    return { w - 10.0f - 3.6f * u, 36.0f, 3.6f * u, 5.25f * u };
}

bool KolvariumEditor::ModuleBay::powerPlateShown() const
{
    if (railYs.size() != 2)
        return false;
    const auto plate = powerPlateArea();
    bool free = true;
    // Touching edges do not count as an overlap, so a device ending exactly where the plate begins
    // leaves it visible.
    forEachDevice ([&] (const juce::Component& device, const kol::ui::BayDevice&)
        { free = free && !device.getBounds().toFloat().intersects (plate); });
    return free;
}

namespace
{

/** The bay's power supply: brushed aluminium, four screws, the maker's name, three rail lamps and
    a switch slot. */
void paintPowerPlate (juce::Graphics& g, juce::Rectangle<float> plate, float u)
{
    const float left = plate.getX(), top = plate.getY(), width = plate.getWidth(), height = plate.getHeight();
    g.setGradientFill (juce::ColourGradient (
        juce::Colour (0xffd6d8dcu), left, top, juce::Colour (0xffa0a4aau), plate.getRight(), plate.getBottom(), false));
    g.fillRect (plate);

    // The fixed seed gives the same brushed grain at every rendering, so the plate does not
    // shimmer when its cache is redrawn.
    juce::Random random (500);
    for (int i = 0; i < 120; ++i)
    {
        const bool white = random.nextBool();
        const float ly = top + random.nextFloat() * height;
        // The uint8 cast selects the 0–255 overload of withAlpha, where 0x14 is about 8 % opacity;
        // the float overload expects 0 to 1.
        g.setColour ((white ? juce::Colours::white : juce::Colours::black).withAlpha (juce::uint8 (0x14)));
        g.fillRect (left, ly, width, 0.8f);
    }

    for (const auto& corner :
        { juce::Point<float> (left + 12.0f, top + 12.0f), juce::Point<float> (plate.getRight() - 12.0f, top + 12.0f),
            juce::Point<float> (left + 12.0f, plate.getBottom() - 12.0f),
            juce::Point<float> (plate.getRight() - 12.0f, plate.getBottom() - 12.0f) })
        n73::screw (g, corner, 3.4f);

    const float cx = left + width / 2.0f;
    n73::text (
        g, "KOLVA", { cx, top + 0.2f * u }, 0.07f * u, 1.0f, juce::Justification::centred, juce::Colour (0xffaa2824u));
    n73::text (g, "RACK 500", { cx, top + 0.3f * u }, 0.04f * u, 1.0f, juce::Justification::centred,
        juce::Colour (0xff3c3c40u));

    const char* rails[] { "+16", "-16", "+48" };
    for (int j = 0; j < 3; ++j)
    {
        // The lamps sit 0.62, 0.72 and 0.82 inches below the top, which is 31, 36 and 41 px at 50
        // px per inch.
        const juce::Point<float> lamp { left + 0.2f * width, top + (0.62f + 0.1f * float (j)) * u };
        n73::led (g, lamp, 0.022f * u, juce::Colour (0xff78aae6u), true);
        n73::text (g, rails[j], { lamp.x + 0.1f * width, lamp.y }, 0.03f * u, 1.0f, juce::Justification::centred,
            juce::Colour (0xff3c3c40u));
    }

    const juce::Rectangle<float> slot { left + 0.55f * width, top + 0.64f * u, 0.22f * width, 0.2f * u };
    g.setColour (juce::Colour (0xff0e0e0fu));
    g.fillRoundedRectangle (slot, 3.0f);
    // The lighter inset leaves 2 px all round and a further 0.07 inch at the bottom: at 50 px per
    // inch the 10 px slot holds an inset 2.5 px high. The limits at zero keep a tiny plate from
    // giving a negative size.
    g.setColour (juce::Colour (0xff2c2c2eu));
    g.fillRoundedRectangle ({ slot.getX() + 2.0f, slot.getY() + 2.0f, std::max (0.0f, slot.getWidth() - 4.0f),
                                std::max (0.0f, std::max (0.0f, slot.getHeight() - 4.0f) - 0.07f * u) },
        2.0f);
}

/** The bed, the brass strip and the recessed frame of a bay of w × h. */
void paintBed (juce::Graphics& g, float w, float h)
{
    const juce::Rectangle<float> frame { 7.0f, 28.0f, w - 14.0f, h - 35.0f };
    n73::wood (g, { 0.0f, 0.0f, w, h }, 4242, 3.0f);
    n73::brass (g, { 8.0f, 24.0f, w - 16.0f, 2.0f });

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0e0e0fu), juce::Colour (0xff040405u), frame));
    g.fillRect (frame);
    // Dark lines along the top and left and light ones along the bottom and right make the frame
    // look sunken.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (7.0f, 28.0f, w - 14.0f, 2.0f);
    g.fillRect (7.0f, 28.0f, 2.0f, h - 35.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (7.0f, h - 8.0f, w - 14.0f, 1.0f);
    g.fillRect (w - 8.0f, 28.0f, 1.0f, h - 35.0f);
}

/** A mounting rail of the bay at y, with its screws every 90 px. */
void paintBayRail (juce::Graphics& g, float w, float y)
{
    // The height of 14 px must agree with resized, which subtracts it to place the lower rail, and
    // with the overlap test in paintOverChildren.
    const juce::Rectangle<float> bar { 10.0f, y, w - 20.0f, 14.0f };
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2c2c2eu), juce::Colour (0xff0e0e0fu), bar));
    g.fillRect (bar);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillRect (10.0f, y, w - 20.0f, 1.0f);
    for (float x = 28.0f; x < w - 16.0f; x += 90.0f)
        n73::screw (g, { x, y + 7.0f }, 3.2f);
}

} // namespace

void KolvariumEditor::ModuleBay::paint (juce::Graphics& g)
{
    // A new layout that leaves the rails where they were keeps the cached surface; only different
    // rail positions force it to be rendered again.
    if (railYs != surfaceRails)
    {
        surface.invalidate();
        surfaceRails = railYs;
    }

    // The bed and rails are rendered in bands on several threads; the plate (which carries text)
    // is cached on its own, and the titles are drawn over them.
    surface.drawInStripes (
        g, getLocalBounds().toFloat(),
        [this] (juce::Graphics& ig, juce::Rectangle<float> area)
        {
            paintBed (ig, area.getWidth(), area.getHeight());
            for (const int railY : surfaceRails)
                paintBayRail (ig, area.getWidth(), float (railY));
        },
        kol::ui::surfaceStripes());

    if (powerPlateShown())
    {
        const float u = pixelsPerInch (float (getWidth()));
        plateSurface.draw (g, powerPlateArea(),
            [u] (juce::Graphics& ig, juce::Rectangle<float> area) { paintPowerPlate (ig, area, u); });
    }

    g.setColour (juce::Colour (0xfff0d9a0u));
    g.setFont (n73::font (11.0f));
    g.drawText ("MODULE BAY", juce::Rectangle<int> (14, 4, 110, 18), juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xffd2ba8cu));
    g.setFont (n73::font (8.5f, n73::FontStyle::plain));
    g.drawText (fixUtf8 ("overview  -  click a device to zoom, right-click for presets"),
        juce::Rectangle<int> (128, 5, 460, 16), juce::Justification::centredLeft, true);
}

void KolvariumEditor::ModuleBay::paintOverChildren (juce::Graphics& g)
{
    if (railYs.size() != 2)
        return;
    const float w = float (getWidth());
    forEachDevice (
        [&] (const juce::Component& device, const kol::ui::BayDevice&)
        {
            const auto b = device.getBounds();
            // Full-width devices span all but 20 px of the bay and pass this test, 950 against 776
            // at a width of 970; they get ear screws in place of rail screws.
            if (float (b.getWidth()) > 0.8f * w)
            {
                kol::ui::earScrews (g, b);
                return;
            }
            // A narrow device gets a pair of screws on each rail it reaches. In a row from 36 to
            // 298 with rails at 36 and 284 that makes four; with a full-width device beneath, the
            // lower rail moves down and only the upper pair remains.
            for (const int railY : railYs)
                if (b.getY() <= railY + 14 && railY <= b.getBottom())
                {
                    n73::screw (g, { float (b.getX()) + 9.0f, float (railY) + 7.0f }, 4.2f);
                    n73::screw (g, { float (b.getRight()) - 9.0f, float (railY) + 7.0f }, 4.2f);
                }
        });
}
