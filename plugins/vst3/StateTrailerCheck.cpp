#include "plugins/vst3/StateTrailerCheck.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kol::vst3
{

namespace
{

/** True when [p, end) is UTF-8 in form: every lead byte followed by the continuation bytes it
    announces. The framework's text pointer skips those bytes unseen, so one cut short would carry
    it over the text's end. */
bool isUtf8 (const unsigned char* p, const unsigned char* end) noexcept
{
    while (p < end)
    {
        const unsigned lead = *p++;
        if (lead < 0x80u)
            continue;
        // A continuation byte cannot lead, and no sequence runs beyond four bytes.
        if (lead < 0xc0u || lead >= 0xf8u)
            return false;
        const std::ptrdiff_t following = lead >= 0xf0u ? 3 : lead >= 0xe0u ? 2 : 1;
        if (end - p < following)
            return false;
        for (const unsigned char* const sequenceEnd = p + following; p < sequenceEnd; ++p)
            if ((*p & 0xc0u) != 0x80u)
                return false;
    }
    return true;
}

/** The framework's binary value tree, read as its reader reads it but with every count and
    length held to the bytes that remain, so that whatever passes here the framework reads
    within the section and with allocations no larger than the section. Anything the framework
    would not have written (an unknown length prefix, a negative count, a nameless tree or
    property, a value whose length disagrees with its kind, a name or text that is not UTF-8)
    fails. */
class TreeReader
{
public:
    TreeReader (const unsigned char* begin, std::size_t size) noexcept
        : p (begin)
        , end (begin + size)
    {
    }

    /** A tree: its type, its properties and its children. */
    bool tree (int depth) noexcept
    {
        if (depth > maxDepth || !name())
            return false;
        std::size_t properties = 0;
        if (!count (properties))
            return false;
        for (std::size_t i = 0; i < properties; ++i)
            if (!name() || !value (depth))
                return false;
        std::size_t children = 0;
        if (!count (children))
            return false;
        for (std::size_t i = 0; i < children; ++i)
            if (!tree (depth + 1))
                return false;
        return true;
    }

private:
    /** Nesting beyond this is no tree the framework writes, and the reader recurses per level. */
    static constexpr int maxDepth = 32;

    // The value kinds' markers in the framework's binary form.
    enum Marker : unsigned char
    {
        intMarker = 1,
        trueMarker = 2,
        falseMarker = 3,
        doubleMarker = 4,
        stringMarker = 5,
        int64Marker = 6,
        arrayMarker = 7,
        binaryMarker = 8,
        undefinedMarker = 9
    };

    std::size_t remaining() const noexcept { return std::size_t (end - p); }

    /** The framework's compressed integer: a lead byte holding the count of little-endian bytes
        that follow (at most four) and the sign in its top bit; 0 alone is zero. */
    bool compressedInt (std::int64_t& value) noexcept
    {
        if (p == end)
            return false;
        const unsigned lead = *p++;
        if (lead == 0)
        {
            value = 0;
            return true;
        }
        const unsigned bytes = lead & 0x7fu;
        if (bytes > 4 || remaining() < bytes)
            return false;
        std::uint32_t bits = 0;
        for (unsigned i = 0; i < bytes; ++i)
            bits |= std::uint32_t (p[i]) << (8 * i);
        p += bytes;
        const std::int64_t magnitude = std::int32_t (bits);
        value = (lead & 0x80u) != 0 ? -magnitude : magnitude;
        return true;
    }

    /** A count of entries that follow, each at least one byte long. */
    bool count (std::size_t& n) noexcept
    {
        std::int64_t value = 0;
        if (!compressedInt (value) || value < 0 || std::uint64_t (value) > remaining())
            return false;
        n = std::size_t (value);
        return true;
    }

    /** A non-empty, zero-terminated name. */
    bool name() noexcept
    {
        const auto* terminator = static_cast<const unsigned char*> (std::memchr (p, 0, remaining()));
        if (terminator == nullptr || terminator == p || !isUtf8 (p, terminator))
            return false;
        p = terminator + 1;
        return true;
    }

    /** A value: its length (marker included), its marker and its body. */
    bool value (int depth) noexcept
    {
        std::int64_t length = 0;
        if (!compressedInt (length) || length < 0 || std::uint64_t (length) > remaining())
            return false;
        if (length == 0)
            return true;

        const unsigned char* const bodyEnd = p + length;
        const unsigned char marker = *p++;
        const auto bodyIs = [&] (std::int64_t bytes) { return length - 1 == bytes; };
        switch (marker)
        {
        case intMarker:
            if (!bodyIs (4))
                return false;
            break;
        case int64Marker:
        case doubleMarker:
            if (!bodyIs (8))
                return false;
            break;
        case trueMarker:
        case falseMarker:
        case undefinedMarker:
            if (!bodyIs (0))
                return false;
            break;
        case arrayMarker:
        {
            if (depth >= maxDepth)
                return false;
            // The framework reads the elements one after another, whatever the length
            // says; they must end where the length does.
            const unsigned char* const outerEnd = end;
            end = bodyEnd;
            std::size_t elements = 0;
            bool sound = count (elements);
            for (std::size_t i = 0; sound && i < elements; ++i)
                sound = value (depth + 1);
            sound = sound && p == bodyEnd;
            end = outerEnd;
            return sound;
        }
        case stringMarker:
        {
            // The text is the body up to its terminator, or the whole body without one.
            const auto* terminator = static_cast<const unsigned char*> (std::memchr (p, 0, std::size_t (bodyEnd - p)));
            if (!isUtf8 (p, terminator != nullptr ? terminator : bodyEnd))
                return false;
            break;
        }
        default: // binary data and kinds the reader skips by their length
            break;
        }
        p = bodyEnd;
        return true;
    }

    const unsigned char* p;
    const unsigned char* end;
};

constexpr char identifier[] = "JUCEPrivateData";
constexpr std::size_t identifierSize = sizeof identifier - 1;
constexpr std::size_t sizeFieldSize = 8, zerosSize = 8;

bool hasTrailer (const char* data, std::size_t size) noexcept
{
    return data != nullptr && size >= identifierSize + sizeFieldSize
        && std::memcmp (data + size - identifierSize, identifier, identifierSize) == 0;
}

/** The private data's size as the trailer states it; `before` is everything before the size
    field (the processor's part, the zeros and the private data). */
std::uint64_t statedPrivateSize (const char* data, std::size_t before) noexcept
{
    std::uint64_t privateSize = 0;
    for (std::size_t i = 0; i < sizeFieldSize; ++i)
        privateSize |= std::uint64_t (static_cast<unsigned char> (data[before + i])) << (8 * i);
    return privateSize;
}
} // namespace

bool stateTrailerIsSound (const char* data, std::size_t size) noexcept
{
    if (!hasTrailer (data, size))
        return true;

    const std::size_t before = size - identifierSize - sizeFieldSize;
    const std::uint64_t privateSize = statedPrivateSize (data, before);

    if (privateSize > before || before - privateSize < zerosSize || privateSize > std::uint64_t (INT_MAX))
        return false;
    if (privateSize == 0)
        return true;

    TreeReader reader (
        reinterpret_cast<const unsigned char*> (data) + (before - privateSize), std::size_t (privateSize));
    return reader.tree (0);
}

std::size_t processorPartSize (const char* data, std::size_t size) noexcept
{
    if (!hasTrailer (data, size))
        return size;

    const std::size_t before = size - identifierSize - sizeFieldSize;
    const std::uint64_t privateSize = statedPrivateSize (data, before);
    if (privateSize > before || before - privateSize < zerosSize)
        return 0;
    return before - std::size_t (privateSize) - zerosSize;
}

} // namespace kol::vst3
