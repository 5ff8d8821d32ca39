/*
 * Builds a rack processor at 48 kHz with 64-sample blocks, opens its editor and drives both for
 * the editor tests. The constructor prepares the processor before it attaches the play head and
 * creates the editor. A transport change sets the fake head first and then runs a silent block, so
 * the new position is picked up in that block. Meter readings bypass audio and are stored straight
 * into the processor's values.
 */
#include "RackWindowFixture.h"

#include "core/ParamMap.h"

#include <gtest/gtest.h>

namespace kol::test
{

juce::Component* openMenuIn (juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (child->getName() == "menu" && child->isVisible())
            return child;
    return nullptr;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> FakePlayHead::getPosition() const
{
    if (!known)
        return {};
    PositionInfo info;
    info.setIsPlaying (playing);
    if (ppq.has_value())
        info.setPpqPosition (*ppq);
    return info;
}

void FakePlayHead::at (bool isPlaying, std::optional<double> quarterNotes)
{
    known = true;
    playing = isPlaying;
    ppq = quarterNotes;
}

RackWindow::RackWindow()
{
    rack = std::make_unique<KolvariumProcessor> (RackParts { models, nullptr });
    rack->setRateAndBufferSizeDetails (48000.0, 64);
    rack->prepareToPlay (48000.0, 64);
    rack->setPlayHead (&head);
    editor = std::make_unique<KolvariumEditor> (*rack);
}

RackWindow::~RackWindow()
{
    // The editor was built on a reference to the processor, so it has to go first.
    editor.reset();
    rack.reset();
}

void RackWindow::runBlock()
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    rack->processBlock (buffer, midi);
}

void RackWindow::transport (bool isPlaying, std::optional<double> quarterNotes)
{
    head.at (isPlaying, quarterNotes);
    runBlock();
}

void RackWindow::readings (float inPeak, float outPeak, float lufs, float truePeak)
{
    rack->inputPeakL.store (inPeak);
    rack->inputPeakR.store (inPeak);
    rack->outputPeakL.store (outPeak);
    rack->outputPeakR.store (outPeak);
    rack->lufsMomentary.store (lufs);
    rack->lufsShortTerm.store (lufs);
    rack->lufsIntegrated.store (lufs);
    rack->truePeakDb.store (truePeak);
}

void RackWindow::set (const juce::String& id, float plainValue)
{
    auto* p = rack->apvts.getParameter (id);
    ASSERT_NE (p, nullptr) << id;
    state::setPlainNotifying (*p, plainValue);
}

float RackWindow::plain (const juce::String& id)
{
    auto* p = rack->apvts.getParameter (id);
    // NaN equals nothing, itself included, so an equality check on an unknown id fails.
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : std::nanf ("");
}

void RackWindow::reopen()
{
    editor.reset();
    editor = std::make_unique<KolvariumEditor> (*rack);
}

} // namespace kol::test
