// Splits the developer's HUD text into coloured runs; see HudTextLines.h.
#include "Engine/Player/Developer/HudTextLines.h"

#include "Platform/Core/Text.h"
#include "Platform/Ui/Text/RichText.h"

namespace ZEVO::Engine::Player {

std::vector<std::vector<HudTextRun>> HudTextLines(std::string_view text)
{
    const Platform::RichText rich = Platform::RichText::Parse(text);
    // Starts with one line, so `back()` is valid at once and empty text gives one empty line.
    // "a\n" gives two, the second empty.
    std::vector<std::vector<HudTextRun>> lines(1);
    for (std::size_t i = 0; i < rich.Characters.size(); ++i) {
        const char32_t character = rich.Characters[i];
        if (character == U'\n') {
            lines.emplace_back();
            continue;
        }
        const std::optional<glm::vec4>& color = rich.Styles[i].Color;
        std::vector<HudTextRun>& line = lines.back();
        // A line break also ends a run, so a colour that spans two lines gives a run in each.
        if (line.empty() || line.back().Color != color)
            line.push_back({{}, color});
        Platform::AppendUtf8(line.back().Text, character);
    }
    return lines;
}

} // namespace ZEVO::Engine::Player
