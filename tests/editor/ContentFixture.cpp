/*
 * Drives the rack window as a host and a user would, and reads back what it shows. Routing goes in
 * as parameter values and takes effect on the tick that follows. Points on components are
 * converted to the editor's coordinates. Menus are read and operated through their accessibility
 * handlers, and the message loop runs after a choice or a dismissal so that queued work is done
 * before the test goes on.
 */
#include "ContentFixture.h"

#include "harness/Harness.h"

namespace kol::test
{

const std::initializer_list<std::pair<const char*, float>> emptyChain { { "routing.preampModel", 2.0f },
    { "routing.eqModel", 6.0f }, { "routing.compModel", 2.0f }, { "routing.tapeModel", 1.0f },
    { "routing.exciterModel", 1.0f }, { "routing.filterModel", 0.0f }, { "routing.limiterModel", 0.0f } };

ContentWindow::ContentWindow()
{
    tick (*editor);
}

void ContentWindow::route (std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
        set (id, value);
    // One tick after all values, so the window meets the new chain as a single change.
    tick (*editor);
}

juce::Point<float> ContentWindow::centreOf (const juce::Component& component) const
{
    return pointIn (component, component.getLocalBounds().toFloat().getCentre());
}

juce::Point<float> ContentWindow::pointIn (const juce::Component& component, juce::Point<float> local) const
{
    return editor->getLocalPoint (&component, local);
}

juce::Point<float> ContentWindow::freePointOf (juce::Component& component) const
{
    const int w = component.getWidth(), h = component.getHeight();
    for (int row = 1; row < 16; ++row)
        for (int column = 1; column < 16; ++column)
        {
            // Tries a 15 by 15 grid of inner points, row by row; a component 160 wide is probed at
            // x = 10, 20 and so on to 150. getComponentAt gives the deepest component there, so a
            // child in the way rules the point out.
            const juce::Point<int> p { w * column / 16, h * row / 16 };
            if (component.getComponentAt (p) == &component)
                return pointIn (component, p.toFloat());
        }
    return centreOf (component);
}

namespace
{

void collectItems (juce::Component& component, std::vector<juce::Component*>& items)
{
    if (auto* handler = component.getAccessibilityHandler())
        if (handler->getRole() == juce::AccessibilityRole::menuItem)
            items.push_back (&component);
    for (auto* child : component.getChildren())
        collectItems (*child, items);
}

std::vector<juce::Component*> menuItems (juce::Component& window)
{
    std::vector<juce::Component*> items;
    if (auto* menu = openMenuIn (window))
        collectItems (*menu, items);
    return items;
}

} // namespace

std::vector<juce::String> openMenuTexts (juce::Component& window)
{
    std::vector<juce::String> texts;
    for (auto* item : menuItems (window))
        texts.push_back (item->getAccessibilityHandler()->getTitle());
    return texts;
}

bool chooseMenuItem (juce::Component& window, const juce::String& text)
{
    for (auto* item : menuItems (window))
    {
        auto* handler = item->getAccessibilityHandler();
        if (handler->getTitle() == text)
        {
            // The result is kept before the loop runs, because choosing an item can close the menu
            // and delete the item and its handler.
            const bool pressed = handler->getActions().invoke (juce::AccessibilityActionType::press);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
            return pressed;
        }
    }
    return false;
}

void closeMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// Follows the processor's parameter order; parameters without a range are skipped, as they have no
// plain value to convert to.
std::vector<std::pair<juce::String, float>> valuesWithPrefix (KolvariumProcessor& rack, const juce::String& prefix)
{
    std::vector<std::pair<juce::String, float>> values;
    for (auto* parameter : rack.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID().startsWith (prefix))
                values.emplace_back (ranged->getParameterID(), ranged->convertFrom0to1 (ranged->getValue()));
    return values;
}

} // namespace kol::test
