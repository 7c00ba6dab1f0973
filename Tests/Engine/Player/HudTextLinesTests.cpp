/*
 * Checks how HUD text with inline markup is cut into lines of coloured runs. Each newline starts a
 * new line, so six newlines give seven lines, blank ones included. Text outside a colour tag forms
 * a run without a colour.
 */
#include "Engine/Player/Developer/HudTextLines.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Player {
namespace {

TEST(HudTextLines, TheNumbersKeepTheirColoursAndTheTagsGo)
{
    const glm::vec4 green(0, 1, 0, 1), red(1, 0, 0, 1);
    // As the developer's HUD writes it: a blank line first, counts coloured from green to red.
    const std::string text = "\nFPS(Render): <color=#00ff00>60</color>\n\n"
                             "Custom UI Count: <color=#00ff00>1.5</color>/<color=#ff0000>4000</color>\n"
                             "Unit : <color=#7fff00>40</color>\n\n";
    using Line = std::vector<HudTextRun>;
    // The tag 7fff00 has red 0x7f, which is 127, so the expected channel is 127/255 and not a
    // rounded 0.5.
    const glm::vec4 yellowish(127.0f / 255, 1, 0, 1);
    EXPECT_EQ(HudTextLines(text),
              (std::vector<Line>{{},
                                 {{"FPS(Render): ", {}}, {"60", green}},
                                 {},
                                 {{"Custom UI Count: ", {}}, {"1.5", green}, {"/", {}}, {"4000", red}},
                                 {{"Unit : ", {}}, {"40", yellowish}},
                                 {},
                                 {}}));
    // The bold tags vanish without starting a new run.
    EXPECT_EQ(HudTextLines("A <b>plain</b> <unknown> text"), (std::vector<Line>{{{"A plain <unknown> text", {}}}}))
        << "only colours cut a line; what is no tag stays";
}

} // namespace
} // namespace ZEVO::Engine::Player
