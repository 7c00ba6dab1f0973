/*
 * Poses a two-bone skeleton, parsed from JSON and a text atlas, and compares the quads with
 * positions worked out by hand. The first test plays two animations on separate tracks. The second
 * spoils one piece of the same input at a time and expects parsing to name it.
 */
#include "Platform/Core/Text.h"
#include "Platform/Ui/Skeleton/SkeletonPlayer.h"

#include <gmock/gmock.h>

namespace ZEVO::Platform {
namespace {

constexpr std::string_view Atlas = "# name x y width height\nopen 0 0 4 2\r\n\nfist  4 0 2 2";
constexpr std::string_view Arm = R"({
  "bones": [{"name": "arm", "position": [0, 5]}, {"name": "hand", "parent": "arm", "position": [10, 0]}],
  "slots": [{"name": "palm", "bone": "hand", "blend": "screen", "attachments": [{"region": "open"}, {"region": "fist"}]}],
  "animations": {
    "raise": [{"target": "arm", "property": "rotate", "keys": [{"value": 0}, {"time": 2, "value": 180}]}],
    "grab": [
      {"target": "palm", "property": "attachment", "keys": [{"value": "fist"}, {"time": 2, "value": null}]},
      {"target": "palm", "property": "color",
       "keys": [{"value": [1, 1, 1, 0], "ease": "InQuad"}, {"time": 2, "value": [1, 1, 1, 1]}]}]}})";

TEST(Skeleton, TracksCombineAndBonesCarryTheirChildren)
{
    const SkeletonData data = SkeletonData::Parse(Arm, Atlas);
    SkeletonPlayer player(data);
    // The hand rests at (0, 5) + (10, 0) = (10, 5) with the 4 by 2 region centred on it, so this
    // corner is (10 - 2, 5 - 1).
    EXPECT_EQ(player.Pose().at(0).Corners[0], glm::vec2(8, 4));

    player.Play("raise", true);
    player.Advance(2);
    player.Play("grab", false, 1);
    player.Advance(1);
    // The raise is halfway, at 90 degrees, which swings the hand to (0, 15) and the fist's corner
    // offset (-1, -1) to (1, -1). InQuad at half time gives an alpha of 0.5 * 0.5.
    const SkeletonQuad quad = player.Pose().at(0);
    EXPECT_EQ(quad.Attachment->Name, "fist");
    EXPECT_EQ(quad.Blend, UiBlend::Screen);
    EXPECT_FLOAT_EQ(quad.Color.a, 0.25f);
    EXPECT_NEAR(quad.Corners[0].x, 1, 1e-4);
    EXPECT_NEAR(quad.Corners[0].y, 14, 1e-4);

    // The unlooped grab is past its last key, whose null attachment leaves nothing to draw.
    player.Advance(7);
    EXPECT_TRUE(player.Pose().empty());
    EXPECT_THROW(player.Play("wave", false), std::invalid_argument);
}

TEST(Skeleton, FaultyFilesNameTheFault)
{
    struct Case {
        const char *From, *To, *Message;
    };
    for (const Case c : {Case{R"("parent": "arm")", R"("parent": "hand")", R"(unknown parent bone "hand")"},
                         {R"("region": "open")", R"("region": "shut")", R"(unknown atlas region "shut")"},
                         {"[0, 5]", "[0]", "expected 2 numbers"},
                         {R"({"value": 0})", R"({"time": 3, "value": 0})", R"(out of order for "arm")"}}) {
        EXPECT_THAT([&] { SkeletonData::Parse(ReplaceAll(Arm, c.From, c.To), Atlas); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(c.Message)));
    }
    EXPECT_THROW(SkeletonData::Parse(Arm, "open 0 0 4"), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Platform
