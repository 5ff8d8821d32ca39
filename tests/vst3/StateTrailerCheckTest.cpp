// The check of the framework's state trailer, against trees the framework itself writes.

#include "plugins/vst3/StateTrailerCheck.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{

/** The framework's binary form of a tree. */
juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

/** A component state as the framework's client saves it: the processor's part, eight zeros, the
    private data, its size and the identifier. */
juce::MemoryBlock withTrailer (const juce::MemoryBlock& privateData, std::uint64_t declaredSize)
{
    juce::MemoryOutputStream out;
    out << "<processor part/>";
    out.writeInt64 (0);
    out.write (privateData.getData(), privateData.getSize());
    out.writeInt64 (juce::int64 (declaredSize));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

juce::MemoryBlock withTrailer (const juce::MemoryBlock& privateData)
{
    return withTrailer (privateData, privateData.getSize());
}

bool sound (const juce::MemoryBlock& block)
{
    return kol::vst3::stateTrailerIsSound (static_cast<const char*> (block.getData()), block.getSize());
}

juce::ValueTree bypassTree (bool bypassed)
{
    juce::ValueTree tree ("JUCEPrivateData");
    tree.setProperty ("Bypass", bypassed, nullptr);
    return tree;
}

/** A tree with a value of every kind, nested arrays and children. */
juce::ValueTree everyKind()
{
    juce::ValueTree tree ("Root");
    tree.setProperty ("int", 42, nullptr);
    tree.setProperty ("int64", juce::int64 (1) << 40, nullptr);
    tree.setProperty ("double", 0.25, nullptr);
    tree.setProperty ("true", true, nullptr);
    tree.setProperty ("false", false, nullptr);
    tree.setProperty ("string", "text", nullptr);
    tree.setProperty ("empty", juce::String(), nullptr);
    tree.setProperty (juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"),
        juce::String::fromUTF8 ("\xe6\x97\xa5 \xf0\x9f\x8e\x9b"), nullptr);
    tree.setProperty ("binary", juce::var (juce::MemoryBlock ("\x01\x02\x03", 3)), nullptr);
    juce::Array<juce::var> inner { 1, "two" }, outer { 3.0, juce::var (inner), juce::var() };
    tree.setProperty ("array", outer, nullptr);
    juce::ValueTree child ("Child");
    child.setProperty ("x", 1, nullptr);
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    tree.appendChild (juce::ValueTree ("Sibling"), nullptr);
    return tree;
}

} // namespace

TEST (StateTrailerCheck, BlocksTheFrameworkWritesPass)
{
    EXPECT_TRUE (sound (withTrailer (bytesOf (bypassTree (true)))));
    EXPECT_TRUE (sound (withTrailer (bytesOf (bypassTree (false)))));
    EXPECT_TRUE (sound (withTrailer (bytesOf (everyKind()))));
    EXPECT_TRUE (sound (withTrailer ({})));

    // Without the identifier at its end a block is the processor's alone.
    EXPECT_TRUE (sound ({}));
    EXPECT_TRUE (sound (juce::MemoryBlock ("JUCEPrivateData", 15)));
    auto noIdentifier = withTrailer (bytesOf (bypassTree (true)), 1u << 30);
    noIdentifier.setSize (noIdentifier.getSize() - 1);
    EXPECT_TRUE (sound (noIdentifier));
}

TEST (StateTrailerCheck, SizesThatLeaveTheBlockAreRefused)
{
    const auto tree = bytesOf (bypassTree (true));
    const auto block = withTrailer (tree);
    const std::uint64_t room = block.getSize() - 8 - 15; // before the size field
    const struct
    {
        const char* what;
        std::uint64_t size;
    } cases[] = {
        { "one byte more than there is", room + 1 },
        { "no room for the zeros", room - 7 },
        { "2^63", std::uint64_t (1) << 63 },
        { "the real size plus 2^32", tree.getSize() + (std::uint64_t (1) << 32) },
        { "all ones", ~std::uint64_t (0) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE (sound (withTrailer (tree, c.size))) << c.what;

    // The largest size that fits: the private data starts right after the zeros.
    juce::MemoryOutputStream tight;
    tight.writeInt64 (0);
    tight.write (tree.getData(), tree.getSize());
    tight.writeInt64 (juce::int64 (tree.getSize()));
    tight << "JUCEPrivateData";
    EXPECT_TRUE (sound (tight.getMemoryBlock()));
}

TEST (StateTrailerCheck, DamagedTreesAreRefused)
{
    // Every cut of a tree leaves it unfinished.
    const auto tree = bytesOf (everyKind());
    for (size_t cut = 1; cut < tree.getSize(); ++cut)
        EXPECT_FALSE (sound (withTrailer (juce::MemoryBlock (tree.getData(), cut)))) << "cut at " << cut;

    // Counts and lengths far beyond the bytes that follow.
    const auto raw = [] (std::initializer_list<unsigned char> bytes)
    {
        juce::MemoryBlock b;
        for (auto byte : bytes)
            b.append (&byte, 1);
        return b;
    };
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "2^31 - 1 children", raw ({ 'T', 0, 0, 0x04, 0xff, 0xff, 0xff, 0x7f }) },
        { "2^31 - 1 properties", raw ({ 'T', 0, 0x04, 0xff, 0xff, 0xff, 0x7f, 'p', 0, 0, 0 }) },
        { "a negative child count", raw ({ 'T', 0, 0, 0x81, 0x01 }) },
        { "a five-byte count", raw ({ 'T', 0, 0x05, 1, 0, 0, 0, 0, 0 }) },
        { "binary data of 2 GiB", raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x04, 0xff, 0xff, 0xff, 0x7f, 8, 0 }) },
        { "an array of 2^31 - 1 elements",
            raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x06, 7, 0x04, 0xff, 0xff, 0xff, 0x7f, 0 }) },
        { "an int with a short body", raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x02, 1, 0, 0 }) },
        { "a nameless tree", raw ({ 0, 0, 0 }) },
        { "a nameless property", raw ({ 'T', 0, 0x01, 0x01, 0, 0x00, 0 }) },
        // Text that is not UTF-8: the framework's text pointer skips the bytes a lead byte
        // announces unseen, so a sequence cut short at the end carries it over the terminator.
        { "a text cut short at its end", raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x03, 5, 0xe0, 0xa0, 0 }) },
        { "a text cut short before its terminator",
            raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x04, 5, 0xe0, 0xa0, 0, 0 }) },
        { "a continuation byte leading a text", raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x03, 5, 0x97, 0, 0 }) },
        { "a five-byte sequence in a text",
            raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x07, 5, 0xf8, 0x88, 0x80, 0x80, 0x80, 0, 0 }) },
        { "a text in an array cut short",
            raw ({ 'T', 0, 0x01, 0x01, 'p', 0, 0x01, 0x07, 7, 0x01, 0x01, 0x01, 0x02, 5, 0xc3, 0 }) },
        { "a tree name cut short", raw ({ 'T', 0xc3, 0, 0, 0 }) },
        { "a property name cut short", raw ({ 'T', 0, 0x01, 0x01, 'p', 0xe6, 0x97, 0, 0x01, 0x01, 3, 0 }) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE (sound (withTrailer (c.bytes))) << c.what;

    // Nesting deeper than any tree the framework writes, whose reader recurses per level.
    juce::ValueTree deep ("Level");
    for (int level = 0; level < 40; ++level)
    {
        juce::ValueTree parent ("Level");
        parent.appendChild (deep, nullptr);
        deep = parent;
    }
    EXPECT_FALSE (sound (withTrailer (bytesOf (deep))));
}

namespace
{
TEST (StateTrailerCheck, TheProcessorsPartEndsWhereTheClientCutsIt)
{
    const auto part = [] (const juce::MemoryBlock& block)
    { return kol::vst3::processorPartSize (static_cast<const char*> (block.getData()), block.getSize()); };
    const size_t processorPart = std::strlen ("<processor part/>");

    EXPECT_EQ (part (withTrailer (bytesOf (bypassTree (true)))), processorPart);
    EXPECT_EQ (part (withTrailer (juce::MemoryBlock())), processorPart) << "no private data";

    juce::MemoryBlock bare ("<processor part/>", processorPart);
    EXPECT_EQ (part (bare), processorPart) << "no trailer: the whole block";
    EXPECT_EQ (part (juce::MemoryBlock()), 0u);
}
} // namespace
