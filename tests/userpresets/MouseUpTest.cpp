// When a release opens the device-preset menu: right button only, inside a KolProcessor's editor,
// with parts, and once per release however many listeners hear it.

#include "PromptProbe.h"
#include "TempHome.h"
#include "TestRack.h"

#include "presets/menu/DevicePresetMouse.h"
#include "support/SilentProcessor.h"

#include <gtest/gtest.h>

namespace
{

struct FaceplateEditor : juce::AudioProcessorEditor
{
    explicit FaceplateEditor (juce::AudioProcessor& p)
        : AudioProcessorEditor (p)
    {
        setSize (300, 200);
        faceplate.setBounds (10, 10, 100, 100);
        addAndMakeVisible (faceplate);
    }
    void paint (juce::Graphics&) override { }

    juce::Component faceplate;
};

juce::AudioProcessorEditor* makeFaceplateEditor (KolvariumProcessor& p)
{
    return new FaceplateEditor (p);
}

/** A processor that is not a KolProcessor. */
struct ForeignProcessor : kol::test::SilentProcessor<juce::AudioProcessor>
{
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new FaceplateEditor (*this); }
};

class MouseUp : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { kol::test::tolerateXErrors(); }

    void SetUp() override
    {
        editor.reset (dynamic_cast<FaceplateEditor*> (rack.processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        mouse.deviceName = "LA-2A";
        mouse.parts = { { "comp.la2a", "Comp" } };
        editor->faceplate.addMouseListener (&mouse, false);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        kol::test::pumpMessages();
        editor->faceplate.removeMouseListener (&mouse);
    }

    /** A release over the component with these buttons; every call has its own event time
        unless one is given. */
    juce::MouseEvent release (juce::Component& component, juce::ModifierKeys::Flags buttons, juce::int64 time = 0)
    {
        static juce::int64 clock = 1000000;
        const juce::Time when (time != 0 ? time : ++clock);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f },
            juce::ModifierKeys (buttons), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, when, { 5.0f, 5.0f },
            when, 1, false);
    }

    /** Hands the release to the listener; true when that opened a menu (which is then closed). */
    static bool opensMenu (DevicePresetMouse& listener, const juce::MouseEvent& event)
    {
        listener.mouseUp (event);
        kol::test::pumpMessages();
        const bool open = juce::PopupMenu::dismissAllActiveMenus();
        kol::test::pumpMessages();
        return open;
    }

    /** A right-button release over the component, at a time of its own. */
    juce::MouseEvent rightClick (juce::Component& component)
    {
        return release (component, juce::ModifierKeys::rightButtonModifier);
    }

    kol::test::TempHome home;
    kol::test::TestRack rack { makeFaceplateEditor };
    std::unique_ptr<FaceplateEditor> editor;
    DevicePresetMouse mouse;
};

TEST_F (MouseUp, RightButtonOpensTheMenuOtherButtonsDoNot)
{
    EXPECT_FALSE (opensMenu (mouse, release (editor->faceplate, juce::ModifierKeys::leftButtonModifier)));
    EXPECT_FALSE (opensMenu (mouse, release (editor->faceplate, juce::ModifierKeys::middleButtonModifier)));
    EXPECT_TRUE (opensMenu (mouse, rightClick (editor->faceplate)));
}

TEST_F (MouseUp, OneMenuPerReleaseAcrossListeners)
{
    DevicePresetMouse second;
    second.deviceName = "LA-2A";
    second.parts = mouse.parts;

    const auto event = rightClick (editor->faceplate);
    EXPECT_TRUE (opensMenu (mouse, event));
    EXPECT_FALSE (opensMenu (second, event));
    EXPECT_TRUE (opensMenu (second, rightClick (editor->faceplate)));
}

TEST_F (MouseUp, NothingOpensWithoutPartsAnEditorOrAKolProcessor)
{
    DevicePresetMouse empty;
    empty.deviceName = "LA-2A";
    EXPECT_FALSE (opensMenu (empty, rightClick (editor->faceplate)));

    juce::Component loose;
    loose.setBounds (0, 0, 50, 50);
    EXPECT_FALSE (opensMenu (mouse, rightClick (loose)));

    // The editor itself is not searched: only its parents are.
    EXPECT_FALSE (opensMenu (mouse, rightClick (*editor)));

    ForeignProcessor foreign;
    std::unique_ptr<FaceplateEditor> foreignEditor (dynamic_cast<FaceplateEditor*> (foreign.createEditorIfNeeded()));
    ASSERT_NE (foreignEditor, nullptr);
    EXPECT_FALSE (opensMenu (mouse, rightClick (foreignEditor->faceplate)));
}

} // namespace
