#include "presets/prompts/NamePrompt.h"

#include <memory>

namespace kol::presets::detail
{

namespace
{

constexpr int saveResult = 1;
constexpr int cancelResult = 0;

/** One open prompt: the dialog, what to do with the name, and a watch on the plug-in window.
    The framework destroys the editor before the processor, so while the editor that was open
    at the start still exists, so does the processor. */
class OpenPrompt : private juce::ComponentListener
{
public:
    OpenPrompt (
        KolProcessor& p, const juce::String& title, std::function<void (KolProcessor&, const juce::String&)> handler)
        : processor (p)
        , onName (std::move (handler))
        , editor (p.getActiveEditor())
        , watchesEditor (editor != nullptr)
    {
        dialog = std::make_unique<juce::AlertWindow> (title, "Preset name:", juce::MessageBoxIconType::NoIcon);
        dialog->addTextEditor ("name", {});
        dialog->addButton ("Save", saveResult, juce::KeyPress (juce::KeyPress::returnKey));
        dialog->addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey));

        if (watchesEditor)
            editor->addComponentListener (this);
    }

    ~OpenPrompt() override { stopWatching(); }

    void show (std::shared_ptr<OpenPrompt> self)
    {
        dialog->enterModalState (
            true, juce::ModalCallbackFunction::create ([self] (int result) { self->finish (result); }), false);
    }

private:
    void finish (int result)
    {
        const auto name = dialog->getTextEditorContents ("name").trim();
        const bool processorAlive = !watchesEditor || editor != nullptr;
        stopWatching();

        if (result == saveResult && name.isNotEmpty() && processorAlive)
            onName (processor, name);

        // Destroyed here, while the framework's modal record of it still exists.
        dialog.reset();
    }

    void componentBeingDeleted (juce::Component&) override
    {
        stopWatching();
        editor = nullptr;
        if (dialog != nullptr)
            dialog->exitModalState (cancelResult);
    }

    void stopWatching()
    {
        if (editor != nullptr)
            editor->removeComponentListener (this);
    }

    KolProcessor& processor;
    std::function<void (KolProcessor&, const juce::String&)> onName;
    juce::Component::SafePointer<juce::Component> editor;
    const bool watchesEditor;
    std::unique_ptr<juce::AlertWindow> dialog;
};

} // namespace

void askForPresetName (
    KolProcessor& processor, const juce::String& title, std::function<void (KolProcessor&, const juce::String&)> onName)
{
    auto prompt = std::make_shared<OpenPrompt> (processor, title, std::move (onName));
    prompt->show (prompt);
}

} // namespace kol::presets::detail
