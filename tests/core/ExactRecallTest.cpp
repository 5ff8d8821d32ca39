// A normalised value a host sets comes back exactly: from the parameter itself, and through a
// saved parameter tree, while the plain values the modules read keep to the parameters' steps
// and states saved without the exact values load as before.

#include "core/StateBlock.h"
#include "core/TreeState.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using kol::test::ParameterTree;

/** A value a third of the way between the two steps of the parameter around a plain value. */
float betweenSteps (juce::RangedAudioParameter& p, float plain)
{
    const float step = p.getNormalisableRange().interval;
    return p.convertTo0to1 (plain) + (p.convertTo0to1 (plain + step) - p.convertTo0to1 (plain)) / 3.0f;
}

TEST (ExactRecall, FloatsAndChoicesGiveBackTheNormalisedValueTheyWereSet)
{
    ParameterTree tree ({ "comp.la2a.", "routing." });
    struct Case
    {
        const char* id;
        float near;
    };
    const Case cases[] = { { "comp.la2a.gainDb", 8.5f }, { "comp.la2a.peakReduction", 37.0f },
        { "routing.order", 41.0f }, { "comp.la2a.mode", 0.0f }, { "routing.preampModel", 1.0f } };
    for (const auto& c : cases)
    {
        auto* p = tree.get (c.id);
        ASSERT_NE (p, nullptr) << c.id;
        const float v = betweenSteps (*p, c.near);
        p->setValueNotifyingHost (v);
        EXPECT_EQ (p->getValue(), v) << c.id;
        EXPECT_EQ (tree.state().getRawParameterValue (c.id)->load(), c.near) << c.id << ": the modules read the step";
        EXPECT_EQ (p->getCurrentValueAsText(), p->getText (p->convertTo0to1 (c.near), 0)) << c.id;

        // Set around the notification, the parameter answers the position of its plain value.
        static_cast<juce::AudioProcessorParameter*> (p)->setValue (p->convertTo0to1 (c.near + 1.0f));
        EXPECT_EQ (p->getValue(), p->convertTo0to1 (c.near + 1.0f)) << c.id;
    }
}

TEST (ExactRecall, ASavedTreeGivesBackEveryNormalisedValueBitForBit)
{
    ParameterTree source ({}), target ({});
    std::mt19937 random (0x5a17u);
    std::uniform_real_distribution<float> anywhere (0.0f, 1.0f);
    for (auto* p : source.processor().getParameters())
        p->setValueNotifyingHost (anywhere (random));

    juce::MemoryBlock block;
    kol::state::writeTree (source.state(), block);
    ASSERT_TRUE (kol::state::readTree (target.state(), block.getData(), int (block.getSize())));

    const auto& a = source.processor().getParameters();
    const auto& b = target.processor().getParameters();
    ASSERT_EQ (a.size(), b.size());
    int between = 0;
    for (int i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i]->getValue(), b[i]->getValue()) << a[i]->getName (100);
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (a[i]))
            between += ranged->convertTo0to1 (ranged->convertFrom0to1 (a[i]->getValue())) != a[i]->getValue() ? 1 : 0;
    }
    EXPECT_GT (between, a.size() / 2) << "most values lay between two steps";
}

TEST (ExactRecall, PlainValuesRestoreWhereNoExactValueAgreesWithThem)
{
    // A state saved before the exact values were kept, and one whose plain value was edited by
    // hand: the plain value is restored as it stands.
    ParameterTree tree ({ "comp.la2a." });
    auto* gain = tree.get ("comp.la2a.gainDb");
    const auto restore = [&] (const juce::String& param)
    {
        const auto type = tree.state().state.getType().toString();
        auto xml = juce::parseXML ("<" + type + ">" + param + "</" + type + ">");
        ASSERT_NE (xml, nullptr);
        juce::MemoryBlock block;
        kol::state::writeStateBlock (*xml, block);
        ASSERT_TRUE (kol::state::readTree (tree.state(), block.getData(), int (block.getSize())));
    };

    restore ("<PARAM id=\"comp.la2a.gainDb\" value=\"12.5\"/>");
    EXPECT_EQ (tree.plain ("comp.la2a.gainDb"), 12.5f);
    EXPECT_EQ (gain->getValue(), gain->convertTo0to1 (12.5f));

    const float exact = betweenSteps (*gain, 3.0f);
    restore ("<PARAM id=\"comp.la2a.gainDb\" value=\"3\" normalised=\"" + juce::String (double (exact), 17) + "\"/>");
    EXPECT_EQ (gain->getValue(), exact) << "the exact value lands on the plain one";

    restore ("<PARAM id=\"comp.la2a.gainDb\" value=\"-4\" normalised=\"" + juce::String (double (exact), 17) + "\"/>");
    EXPECT_EQ (tree.plain ("comp.la2a.gainDb"), -4.0f);
    EXPECT_EQ (gain->getValue(), gain->convertTo0to1 (-4.0f)) << "an exact value elsewhere is dropped";

    restore ("<PARAM id=\"comp.la2a.gainDb\" value=\"6\" normalised=\"1.5\"/>");
    EXPECT_EQ (tree.plain ("comp.la2a.gainDb"), 6.0f);
    EXPECT_FALSE (tree.state().state.getChild (0).hasProperty ("normalised")) << "it does not ride along";
}

} // namespace
