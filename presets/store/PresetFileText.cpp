#include "presets/store/PresetFileText.h"

#include <cstring>
#include <initializer_list>
#include <sys/stat.h>

namespace kol::presets::detail
{

namespace
{

/** A strict reader of the XML subset a preset file needs. Whatever it accepts, the framework's
    parser reads along the same structure; it rejects everything else, including forms the
    framework would take (such as a gap after "<" or non-ASCII names). */
class PlainXmlChecker
{
public:
    explicit PlainXmlChecker (juce::String::CharPointerType text)
        : p (text)
    {
    }

    bool document() { return prolog() && element (1); }

private:
    using Pointer = juce::String::CharPointerType;

    static bool isSpace (juce::juce_wchar c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    static bool isNameChar (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == ':' || c == '.';
    }

    bool startsWith (const char* literal) const noexcept
    {
        return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (literal), (int)std::strlen (literal))
            == 0;
    }

    void skipSpace() noexcept
    {
        while (isSpace (*p))
            ++p;
    }

    /** Moves past the next occurrence of the terminator; false when there is none. */
    bool skipPast (const char* terminator) noexcept
    {
        const auto offset = p.indexOf (juce::CharPointer_ASCII (terminator));
        if (offset < 0)
            return false;
        p += offset + (int)std::strlen (terminator);
        return true;
    }

    Pointer skipName() noexcept
    {
        while (isNameChar (*p))
            ++p;
        return p;
    }

    struct Delimiters
    {
        const char* open;
        const char* close;
    };

    /** Moves past a section of one of the kinds when one starts here, telling whether it did.
        False only for a section that never ends. */
    bool skipSection (std::initializer_list<Delimiters> kinds, bool& skipped)
    {
        skipped = false;
        for (const auto& kind : kinds)
        {
            if (startsWith (kind.open))
            {
                p += (int)std::strlen (kind.open);
                skipped = true;
                return skipPast (kind.close);
            }
        }
        return true;
    }

    /** White space, comments and processing instructions (the XML declaration among them) up to
        the root element. */
    bool prolog()
    {
        for (;;)
        {
            skipSpace();
            bool skipped = false;
            if (!skipSection ({ { "<!--", "-->" }, { "<?", "?>" } }, skipped))
                return false;
            if (!skipped)
                return *p == '<';
        }
    }

    /** An element starting at its "<", with its attributes and content. */
    bool element (int depth)
    {
        if (depth > maxPresetElementDepth)
            return false;

        ++p;
        const auto nameStart = p;
        const auto nameEnd = skipName();
        if (nameEnd == nameStart)
            return false;

        for (;;)
        {
            const bool spaced = isSpace (*p);
            skipSpace();

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                return true;
            }
            if (*p == '>')
            {
                ++p;
                return content (depth, juce::String (nameStart, nameEnd));
            }
            if (!spaced || !attribute())
                return false;
        }
    }

    bool attribute()
    {
        const auto nameStart = p;
        if (skipName() == nameStart)
            return false;

        skipSpace();
        if (*p != '=')
            return false;
        ++p;
        skipSpace();

        const auto quote = *p;
        if (quote != '"' && quote != '\'')
            return false;
        ++p;

        for (;;)
        {
            const auto c = *p;
            if (c == quote)
            {
                ++p;
                return true;
            }
            if (c == 0 || c == '<')
                return false;
            if (c == '&')
            {
                if (!reference())
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    /** "&name;" or a numeric reference to a valid, non-zero code point. */
    bool reference()
    {
        ++p;
        if (*p != '#')
        {
            const auto nameStart = p;
            if (skipName() == nameStart || *p != ';')
                return false;
            ++p;
            return true;
        }

        ++p;
        const bool hex = *p == 'x' || *p == 'X';
        if (hex)
            ++p;

        const int base = hex ? 16 : 10;
        const int maxDigits = hex ? 6 : 7;
        juce::int64 value = 0;
        int digits = 0;

        for (;; ++p)
        {
            const auto c = *p;
            const int digit
                = hex ? juce::CharacterFunctions::getHexDigitValue (c) : (c >= '0' && c <= '9' ? (int)(c - '0') : -1);
            if (digit < 0)
                break;
            if (++digits > maxDigits)
                return false;
            value = value * base + digit;
        }

        if (digits == 0 || *p != ';')
            return false;
        ++p;
        return value > 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
    }

    /** Text, references, comments, CDATA and child elements up to the matching end tag. */
    bool content (int depth, const juce::String& name)
    {
        for (;;)
        {
            const auto c = *p;
            if (c == 0)
                return false;
            if (c == '&')
            {
                if (!reference())
                    return false;
                continue;
            }
            if (c != '<')
            {
                ++p;
                continue;
            }

            // Processing instructions are not among these: inside an element the framework's
            // parser loops forever on one that text follows.
            bool skipped = false;
            if (!skipSection ({ { "<!--", "-->" }, { "<![CDATA[", "]]>" } }, skipped))
                return false;
            if (skipped)
                continue;

            if (p[1] == '/')
            {
                p += 2;
                const auto endStart = p;
                const auto endName = skipName();
                if (juce::String (endStart, endName) != name)
                    return false;
                skipSpace();
                if (*p != '>')
                    return false;
                ++p;
                return true;
            }
            if (!isNameChar (p[1]) || !element (depth + 1))
            {
                return false;
            }
        }
    }

    Pointer p;
};

} // namespace

std::optional<juce::MemoryBlock> readPresetBytes (const juce::File& file)
{
    // Only regular files: opening a named pipe would block, and a device never ends.
    struct stat info
    {
    };
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || !S_ISREG (info.st_mode)
        || info.st_size > maxPresetFileBytes)
        return std::nullopt;

    juce::FileInputStream in (file);
    if (!in.openedOk())
        return std::nullopt;

    // One byte more than allowed, so that a file that grew since the size check is still caught.
    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data, (ssize_t)maxPresetFileBytes + 1);
    if ((juce::int64)data.getSize() > maxPresetFileBytes || in.getStatus().failed())
        return std::nullopt;

    return data;
}

juce::String presetTextOf (const juce::MemoryBlock& bytes)
{
    return juce::String::createStringFromData (bytes.getData(), (int)bytes.getSize());
}

std::optional<juce::String> readPresetText (const juce::File& file)
{
    const auto bytes = readPresetBytes (file);
    if (!bytes.has_value())
        return std::nullopt;
    return presetTextOf (*bytes);
}

bool isPlainXmlDocument (const juce::String& text)
{
    return PlainXmlChecker (text.getCharPointer()).document();
}

} // namespace kol::presets::detail
