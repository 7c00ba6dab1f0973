// Decides how the documents write numbers, colours, vectors and flags; `inf` and `nan` are no numbers.

#include "Engine/UI/GameUi/Xml/AttributeValues.h"

#include "Engine/UI/GameUi/Xml/XmlUiBuilder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Text.h"

#include <charconv>

namespace ZEVO::Engine::UI {

using namespace Platform;

// The text is trimmed, one sign is stepped over, and the next character must be a digit or a dot
// before a reader is called. "-2.5e3" passes on its '2', while "-inf" stops at its 'i'.
template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    // The readers below also take "inf", "nan" and "infinity", which would bring NaN sizes into the layout.
    const std::string_view digits = Trim(text);
    const std::size_t start = digits.starts_with('-') || digits.starts_with('+') ? 1 : 0;
    // The length is compared first, which keeps the index in range: an empty text has 0 <= 0 and a
    // lone "-" has 1 <= 1, so both give nothing.
    if (digits.size() <= start || !((digits[start] >= '0' && digits[start] <= '9') || digits[start] == '.'))
        return std::nullopt;
    if constexpr (std::is_same_v<T, float>)
        return ParseFloat(digits);
    else
        return ParseDouble(digits);
}

// The template's body is in this file, so other files can link only against the types instantiated
// here. A further type needs its own line.
template std::optional<float> ParseNumber(std::string_view text);
template std::optional<double> ParseNumber(std::string_view text);

std::string GetString(const XmlUiBuilder& builder, const XmlAttribute& attribute)
{
    // One lookup is made here: a constant whose value itself begins with '@' is returned as it
    // stands.
    return attribute.Value.starts_with('@') ? builder.GetConstant(attribute.Value.substr(1)) : attribute.Value;
}

float GetNumber(const XmlUiBuilder& builder, const XmlAttribute& attribute)
{
    const std::optional<float> number = ParseNumber<float>(GetString(builder, attribute));
    // The message quotes the attribute as written, so for a constant it shows "@name" and not the
    // text that failed to parse.
    if (!number)
        Log::Error("Invalid value \"{}\" for attribute {} (must be a number).", Escaped(attribute.Value),
                   Escaped(attribute.Name));
    return number.value_or(0);
}

bool GetBool(const XmlUiBuilder& builder, const XmlAttribute& attribute)
{
    const std::string value = GetString(builder, attribute);
    // The comparison is exact, with no trimming or change of case: "True" and " true" are logged
    // and count as false.
    if (value != "true" && value != "false")
        Log::Error("Invalid value \"{}\" for attribute {} (must be true or false).", Escaped(attribute.Value),
                   Escaped(attribute.Name));
    return value == "true";
}

float GetFloat(std::string_view compound, std::string_view name, float defaultValue)
{
    // Both spellings are folded into one: "x=10, y:-4.5; z=1" becomes "x=10, y=-4.5, z=1", which
    // splits at commas alone.
    const std::string entries = ReplaceAll(ReplaceAll(compound, ";", ","), ":", "=");
    float value = defaultValue;
    for (const std::string_view entry : Split(entries, ',')) {
        // An entry without exactly one '=' is ignored. The loop runs on after a match, so a later
        // entry replaces an earlier one; if the later one does not parse, the default replaces it
        // too.
        if (const std::vector<std::string_view> parts = Split(entry, '='); parts.size() == 2 && Trim(parts[0]) == name)
            value = ParseNumber<float>(parts[1]).value_or(defaultValue);
    }
    return value;
}

Vec3 GetVector(std::string_view compound)
{
    return {GetFloat(compound, "x"), GetFloat(compound, "y"), GetFloat(compound, "z")};
}

Color GetColor(std::string_view value, float defaultAlpha)
{
    // Compound channels are used as they are, so full red is r=1. A missing r, g or b is 0, and
    // only alpha has a default of the caller's choice.
    if (!value.starts_with('#'))
        return {GetFloat(value, "r"), GetFloat(value, "g"), GetFloat(value, "b"), GetFloat(value, "a", defaultAlpha)};
    std::uint32_t rgba = 0;
    // from_chars stops at the first character that is not a hexadecimal digit, so comparing its
    // end pointer shows whether all eight were read. The size test comes first and keeps that
    // range inside the text.
    if (value.size() < 9 || std::from_chars(&value[1], &value[1] + 8, rgba, 16).ptr != &value[1] + 8)
        throw std::invalid_argument(fmt::format("Invalid color \"{}\" (must be #RRGGBBAA).", value));
    // The first two digits end up in the top byte. "#FF8000FF" splits into 255, 128, 0 and 255,
    // which become 1, about 0.5, 0 and 1.
    return Color::FromVector(Vec4(rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255) / 255.0f);
}

} // namespace ZEVO::Engine::UI
