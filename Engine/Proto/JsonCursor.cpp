// Decides the syntax of strict JSON, and the line and path of an error.

#include "Engine/Proto/JsonCursor.h"

#include "Engine/Proto/JsonReader.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace ZEVO::Engine::Proto {

namespace {

// Objects and lists are counted apart, so a text that mixes them may be up to 200 levels deep. The
// limit bounds the recursion of nested reads.
constexpr int NestingLimit = 100;

const char* Describe(JsonKind kind)
{
    // Indexed by the enum's value, so the names must stay in the order in which `JsonKind`
    // declares its kinds.
    constexpr const char* Names[] = {"an object", "a list", "a string", "a number", "true or false", "null"};
    return Names[static_cast<int>(kind)];
}

/// Removes the leading characters that are among `allowed`, at most `limit` of them, and returns them.
std::string_view TakeAny(std::string_view& text, std::string_view allowed, std::size_t limit = std::string_view::npos)
{
    // If every character of `head` is allowed, the search gives `npos` and all of it is taken. The
    // result is a view into the original text, empty when nothing matched.
    const std::string_view head = text.substr(0, limit);
    const std::string_view taken = head.substr(0, head.find_first_not_of(allowed));
    text.remove_prefix(taken.size());
    return taken;
}

} // namespace

// Takes the parts of a number off the front in order, and succeeds if nothing is left: "-0.5e+3"
// passes, while "1x" leaves "x".
bool IsJsonNumber(std::string_view text)
{
    constexpr std::string_view Digits = "0123456789";
    TakeAny(text, "-", 1);
    const std::string_view whole = TakeAny(text, Digits);
    // Refuses ".5", which has no whole part, and "01"; a single "0" is fine.
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0'))
        return false;
    if (!TakeAny(text, ".", 1).empty() && TakeAny(text, Digits).empty())
        return false;
    if (!TakeAny(text, "eE", 1).empty()) {
        TakeAny(text, "+-", 1);
        if (TakeAny(text, Digits).empty())
            return false;
    }
    return text.empty();
}

// `m_rest` is a view that shrinks from the front and stays a suffix of the text, which `Fail`
// relies on to find the line. The caller's text must outlive the cursor.
JsonCursor::JsonCursor(std::string_view text) : m_text(text), m_rest(Platform::WithoutByteOrderMark(text)) {}

// Skips space but takes nothing of the value, judging by its first characters alone. "truex"
// therefore counts as a Bool here, and the "x" is refused by whatever reads on after the value.
JsonKind JsonCursor::Peek()
{
    SkipSpace();
    if (m_rest.empty())
        Fail("Unexpected end of the text");
    const char c = m_rest.front();
    if (c == '{')
        return JsonKind::Object;
    if (c == '[')
        return JsonKind::List;
    if (c == '"')
        return JsonKind::String;
    if (c == '-' || (c >= '0' && c <= '9'))
        return JsonKind::Number;
    if (m_rest.starts_with("true") || m_rest.starts_with("false"))
        return JsonKind::Bool;
    if (m_rest.starts_with("null"))
        return JsonKind::Null;
    Fail("Expected a JSON value");
}

// `readValue` must consume exactly one value, by reading or skipping it, since the next thing
// expected is a comma or the closing brace. A repeated key is handed over each time it occurs.
void JsonCursor::ReadObject(const std::function<void(const std::string&)>& readValue)
{
    Expect(JsonKind::Object);
    ReadItems('}', m_objectDepth, [&] {
        if (!m_rest.starts_with('"'))
            Fail("Expected a key in double quotes");
        const std::string key = ReadString();
        // The path is shown to whoever wrote the text, so a key in it is escaped and cut, as names are.
        m_path += m_path.empty() ? Platform::Log::Name(key) : '.' + Platform::Log::Name(key);
        SkipSpace();
        if (!Accept(":"))
            Fail("Expected ':' after the key");
        readValue(key);
    });
}

void JsonCursor::ReadList(const std::function<void()>& readElement)
{
    Expect(JsonKind::List);
    int index = 0;
    ReadItems(']', m_listDepth, [&] {
        m_path += fmt::format("[{}]", index++);
        readElement();
    });
}

// Expects the cursor to stand on the opening bracket, as `Expect` leaves it. The caller passes its
// own depth counter; the hundredth level is still accepted.
void JsonCursor::ReadItems(char close, int& depth, const std::function<void()>& readItem)
{
    if (++depth > NestingLimit)
        Fail(fmt::format("Nested more than {} levels deep", NestingLimit));
    // Each item extends the path, which is cut back to this length afterwards: "a" becomes "a.b",
    // then "a" again, then "a.c".
    const std::size_t pathSize = m_path.size();
    m_rest.remove_prefix(1);
    SkipSpace();
    // "[]" ends before the first pass, "[1 2]" fails for want of a comma, and "[1,]" fails at the
    // bracket after the comma.
    for (bool first = true; !Accept({&close, 1}); first = false) {
        if (!first && !Accept(","))
            Fail(fmt::format("Expected ',' or '{}'", close));
        SkipSpace();
        if (m_rest.starts_with(close))
            Fail(fmt::format("Trailing comma before '{}'", close));
        readItem();
        m_path.resize(pathSize);
        SkipSpace();
    }
    --depth;
}

std::string JsonCursor::ReadString()
{
    Expect(JsonKind::String);
    m_rest.remove_prefix(1);
    std::string text;
    // An escaped quote does not end the loop, because `ReadEscape` consumes it together with its
    // backslash.
    while (!Accept("\"")) {
        if (m_rest.empty())
            Fail("Unexpected end of the text in a string");
        // Without the cast, bytes of multi-byte characters would be negative where `char` is
        // signed, and be refused as control characters.
        if (static_cast<unsigned char>(m_rest.front()) < ' ')
            Fail("A line break or control character in a string must be escaped");
        if (Accept("\\")) {
            ReadEscape(text);
        } else {
            text += m_rest.front();
            m_rest.remove_prefix(1);
        }
    }
    // Checked on the finished text, since the loop copies multi-byte characters one byte at a
    // time.
    if (!Platform::IsValidUtf8(text))
        Fail("The string is not valid Unicode");
    return text;
}

void JsonCursor::ReadEscape(std::string& text)
{
    // The two strings run in parallel: "n" is at index 5 in `Letters`, and index 5 of `Meanings`
    // is the line break.
    constexpr std::string_view Letters = "\"\\/bfnrt";
    constexpr std::string_view Meanings = "\"\\/\b\f\n\r\t";
    if (const std::string_view letter = TakeAny(m_rest, Letters, 1); !letter.empty()) {
        text += Meanings[Letters.find(letter)];
        return;
    }
    if (!Accept("u"))
        Fail("Invalid escape in a string");

    char32_t codePoint = ReadCodeUnit();
    if ((codePoint & 0xFC00) == 0xD800 && Accept("\\u")) {
        const char16_t low = ReadCodeUnit();
        if ((low & 0xFC00) == 0xDC00)
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10) + (low & 0x3FF);
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        Fail("A surrogate without its partner is not valid Unicode");
    Platform::AppendUtf8(text, codePoint);
}

char16_t JsonCursor::ReadCodeUnit()
{
    const std::string_view digits = TakeAny(m_rest, "0123456789abcdefABCDEF", 4);
    if (digits.size() != 4)
        Fail("Expected four hexadecimal digits after \\u");
    std::uint16_t unit = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
    return unit;
}

// Returns the digits unconverted, as a view into the text, so the caller chooses the type and its
// precision.
std::string_view JsonCursor::ReadNumber()
{
    Expect(JsonKind::Number);
    // Takes the whole run before judging it, so "1-2" is reported as one invalid number rather
    // than as a 1 with stray text behind it.
    const std::string_view number = TakeAny(m_rest, "0123456789+-.eE");
    if (!IsJsonNumber(number))
        Fail(fmt::format("Invalid number: {}", Platform::Log::Name(number)));
    return number;
}

bool JsonCursor::ReadBool()
{
    Expect(JsonKind::Bool);
    // `Expect` has made sure that one of the two words is here. Taking "false" ends the expression
    // at once; otherwise "true" is taken and gives the result.
    return !Accept("false") && Accept("true");
}

// Goes through the same readers as wanted values, so skipped parts must be valid JSON too, count
// towards the nesting limit and report their place in errors.
void JsonCursor::SkipValue()
{
    switch (Peek()) {
    case JsonKind::Object:
        ReadObject([this](const std::string&) { SkipValue(); });
        break;
    case JsonKind::List:
        ReadList([this] { SkipValue(); });
        break;
    case JsonKind::String:
        ReadString();
        break;
    case JsonKind::Number:
        ReadNumber();
        break;
    case JsonKind::Bool:
        ReadBool();
        break;
    case JsonKind::Null:
        Accept("null");
        break;
    }
}

void JsonCursor::ExpectEnd()
{
    SkipSpace();
    if (!m_rest.empty())
        Fail("Unexpected text after the end of the document");
}

void JsonCursor::Fail(std::string_view reason) const
{
    // A NUL byte where the text goes wrong is its fault, whatever was expected there: JSON text holds none, not even in
    // a string, which writes it \u0000, and a reader that stopped at it would take the text before it for the whole.
    if (!m_rest.empty() && m_rest.front() == '\0')
        reason = "A NUL byte, which JSON text cannot hold";
    const auto line = 1 + std::ranges::count(m_text.substr(0, m_text.size() - m_rest.size()), '\n');
    throw JsonError(std::string(reason), static_cast<int>(line), m_path);
}

std::string JsonError::Place() const
{
    return fmt::format("line {}{}{}", m_line, m_path.empty() ? "" : ", at ", m_path);
}

std::string WithPlace(const JsonError& error)
{
    return fmt::format("{} ({})", error.what(), error.Place());
}

// Consumes no more than the space before the value, so afterwards `m_rest` starts with the value's
// first character; callers rely on that when they drop a bracket or quote.
void JsonCursor::Expect(JsonKind kind)
{
    if (const JsonKind found = Peek(); found != kind)
        Fail(fmt::format("Expected {}, found {}", Describe(kind), Describe(found)));
}

void JsonCursor::SkipSpace()
{
    TakeAny(m_rest, " \t\r\n");
}

// Leaves the text untouched on a mismatch, so callers can try one token after another. It skips no
// space itself, because within a string space is content.
bool JsonCursor::Accept(std::string_view token)
{
    if (!m_rest.starts_with(token))
        return false;
    m_rest.remove_prefix(token.size());
    return true;
}

} // namespace ZEVO::Engine::Proto
