#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Engine::Player {

/// A stretch of one line of the developer's HUD text in one colour; without a colour it takes the window's own.
struct HudTextRun {
    std::string Text;
    std::optional<glm::vec4> Color;

    bool operator==(const HudTextRun&) const = default;
};

/// The developer's HUD text cut into lines of runs of one colour. The text colours its numbers with tags, which the
/// developer's window cannot show as such: it draws each run in its colour instead.
std::vector<std::vector<HudTextRun>> HudTextLines(std::string_view text);

} // namespace ZEVO::Engine::Player
