// Pieces of Lua source: quoted strings, names and numbers as Lua reads them.
#include "Engine/Scripting/Compiler/LuaText.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace ZEVO::Engine::Scripting {
namespace {

// These have the form of an identifier, but Lua reserves them. `IsLuaName` rejects them, so that a
// table key such as "end" gets quoted.
constexpr std::string_view Keywords[] = {"and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
                                         "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
                                         "repeat",   "return", "then", "true", "until",  "while"};

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Escapes byte by byte, so a multi-byte character becomes several escapes when `asciiOnly` is set:
// the UTF-8 bytes C3 A9 give `\xC3\xA9`.
std::string Quote(std::string_view value, bool asciiOnly)
{
    std::string text = "\"";
    for (const char character : value) {
        // Plain `char` may be signed, which would make bytes above 127 negative and defeat the
        // comparisons below.
        const auto byte = static_cast<unsigned char>(character);
        // The codes 7 to 13 have letter escapes in that order: a line feed is 10, so index 3 picks
        // the `n`.
        if (byte >= '\a' && byte <= '\r')
            text += {'\\', "abtnvfr"[byte - '\a']};
        else if (byte == '"' || byte == '\\' || (asciiOnly && byte == '\''))
            text += {'\\', character};
        else if (byte < 32 || byte == 127 || (asciiOnly && byte > 127))
            text += fmt::format("\\x{:02X}", byte);
        else
            text += character;
    }
    return text + '"';
}

} // namespace

std::string ToLuaQuotedString(std::string_view value)
{
    return Quote(value, true);
}

std::string ToReadableLuaString(std::string_view value)
{
    return Quote(value, false);
}

bool IsLuaName(std::string_view text)
{
    // `ToIdentifier` leaves a text unchanged only if it is an identifier already, or empty, which
    // is why emptiness is tested apart.
    return !text.empty() && ToIdentifier(text) == text && std::ranges::count(Keywords, text) == 0;
}

bool IsLuaNumber(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    // `from_chars` doesn't accept the prefix in hexadecimal mode, so it is taken off here.
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex)
        text.remove_prefix(2);
    // from_chars would also take a second sign, "inf" and "nan".
    if (text.find_first_of(hex ? ".0123456789abcdefABCDEF" : ".0123456789") != 0)
        return false;
    double value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be consumed: "5abc" stops at the "a" and fails. The error code isn't
    // looked at, so "1e999", too large for a double, still counts as a numeral.
    return std::from_chars(text.data(), end, value, hex ? std::chars_format::hex : std::chars_format::general).ptr ==
           end;
}

// "2nd Door!" becomes `ndDoor`, and "123" becomes empty. The result may also be a keyword, so
// callers that need a usable name put a prefix before it.
std::string ToIdentifier(std::string_view name)
{
    std::string identifier;
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (IsDigit(c) && !identifier.empty()))
            identifier += c;
    }
    return identifier;
}

// Two hex digits for every byte keep the mapping reversible: "A1" gives `var_4131`. The prefix
// makes the name valid even though the digits may come first.
std::string VariableIdToName(std::string_view id)
{
    std::string name = "var_";
    for (const char character : id)
        name += fmt::format("{:02X}", static_cast<unsigned char>(character));
    return name;
}

} // namespace ZEVO::Engine::Scripting
