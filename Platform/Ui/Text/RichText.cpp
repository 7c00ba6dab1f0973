// Decides the rich-text tags and what they change (`RichText::Parse`).

#include "Platform/Ui/Text/RichText.h"

#include "Platform/Core/Text.h"

#include <charconv>
#include <cstdint>
#include <tuple>
#include <utility>

namespace ZEVO::Platform {
namespace {

// Strips style tags from a string and gives each character that remains the style in force where
// it stood. `Parse` goes from one closing bracket to the next, offers what the brackets hold to
// `OpenTags`, and appends the text before it. `OpenTags` is the state of one parse: depths for
// bold and italic, stacks for colours and sizes. A tag that it refuses is kept as text, brackets
// and all.
constexpr float LargestSize = 1000;

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"black", "#000000"}, {"blue", "#0000FF"},  {"cyan", "#00FFFF"},   {"gray", "#808080"},
    {"green", "#00FF00"}, {"grey", "#808080"},  {"orange", "#FF8000"}, {"purple", "#A020F0"},
    {"red", "#FF0000"},   {"white", "#FFFFFF"}, {"yellow", "#FFEB04"}};

std::optional<glm::vec4> ParseColor(std::string_view text)
{
    // A name is swapped for its code, so that both forms go through the checks below.
    for (const auto& [name, code] : NamedColors)
        text = text == name ? code : text;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    glm::vec4 color(1);
    // Seven characters fill three channels and leave alpha at 1; nine fill alpha too. A pair such
    // as "1G" fails because reading stops after one digit.
    for (int channel = 0; 2 * channel + 1 < std::ssize(text); ++channel) {
        const char* digits = text.data() + 2 * channel + 1;
        std::uint8_t value = 0;
        if (std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2)
            return std::nullopt;
        color[channel] = static_cast<float>(value) / 255;
    }
    return color;
}

/// A scale and a fixed size, one of them 0.
std::optional<std::pair<float, float>> ParseSize(std::string_view text)
{
    const bool relative = text.ends_with('%');
    const char* end = text.data() + text.size() - relative;
    float size = 0;
    // "150%" gives (1.5, 0) and "24" gives (0, 24). The range test is negated as a whole so that
    // NaN, which `from_chars` accepts, fails too.
    if (std::from_chars(text.data(), end, size).ptr != end || !(size > 0 && size <= LargestSize))
        return std::nullopt;
    return relative ? std::pair(size / 100, 0.0f) : std::pair(0.0f, size);
}

/// Each kind of tag nests on its own, so overlapping tags do what they appear to.
class OpenTags {
public:
    /// False when the text between the brackets is not a tag.
    bool Apply(std::string_view tag)
    {
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
            int& depth = tag.back() == 'b' ? m_bold : m_italic;
            // Stray closing tags stop at 0, so that they cannot cancel a later opening tag.
            depth = std::max(0, depth + (tag.size() == 1 ? 1 : -1));
            return true;
        }
        if (tag == "/color")
            return Pop(m_colors);
        if (tag == "/size")
            return Pop(m_sizes);
        if (tag.starts_with("color="))
            return Push(m_colors, ParseColor(Value(tag)));
        return tag.starts_with("size=") && Push(m_sizes, ParseSize(Value(tag)));
    }

    CharacterStyle Style() const
    {
        CharacterStyle style{m_bold > 0, m_italic > 0};
        if (!m_colors.empty())
            style.Color = m_colors.back();
        // The innermost size replaces the outer ones; percentages do not multiply.
        if (!m_sizes.empty())
            std::tie(style.Scale, style.Size) = m_sizes.back();
        return style;
    }

private:
    static std::string_view Value(std::string_view tag)
    {
        const std::string_view value = tag.substr(tag.find('=') + 1);
        const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        return quoted ? value.substr(1, value.size() - 2) : value;
    }

    template <typename T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value)
    {
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    template <typename T>
    static bool Pop(std::vector<T>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
        // A closing tag with nothing open still counts as a tag and vanishes from the text.
        return true;
    }

    int m_bold = 0;
    int m_italic = 0;
    std::vector<glm::vec4> m_colors;
    std::vector<std::pair<float, float>> m_sizes;
};

void Append(RichText& result, std::string_view text, const CharacterStyle& style)
{
    result.Characters += ToUtf32(text);
    // Existing styles stay as they are; only the new characters take `style`.
    result.Styles.resize(result.Characters.size(), style);
}

} // namespace

RichText RichText::Plain(std::string_view text)
{
    RichText result;
    Append(result, text, {});
    return result;
}

RichText RichText::Parse(std::string_view text)
{
    RichText result;
    OpenTags tags;
    for (std::size_t close = text.find('>'); close != text.npos; close = text.find('>')) {
        // The nearest bracket counts: in "1 < 2 <b>" the first one stays text.
        const std::size_t open = text.rfind('<', close);
        // Must be read before `Apply` changes it: in "a<b>c", "a" is plain and "c" is bold.
        const CharacterStyle style = tags.Style();
        const bool isTag = open != text.npos && tags.Apply(text.substr(open + 1, close - open - 1));
        Append(result, text.substr(0, isTag ? open : close + 1), style);
        text.remove_prefix(close + 1);
    }
    Append(result, text, tags.Style());
    return result;
}

} // namespace ZEVO::Platform
