/*
 * Checks two small parts of the player against fakes that write down what they are given. The
 * pointer tests drive ScenePointer through a scene and read the images that reached the host. The
 * developer event test sends one event through PresentationDevEvents and reads what the level
 * logged. Both compare the records only after the calls, so the order of the calls is the order of
 * the records.
 */
#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/Stage/ScenePointer.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Host.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace ZEVO::Testing {
namespace {

using namespace Engine::Player;

struct FakeHost final : Platform::Host {
    void OpenUrl(const std::string&) override {}
    void SetPointerImage(int width, int height, std::span<const std::uint8_t> rgba, int hotX, int hotY) override
    {
        // The pixels are copied, since the span only lends them for the length of the call.
        Shown.push_back({width, height, {rgba.begin(), rgba.end()}, hotX, hotY});
    }
    std::vector<PointerImage> Shown;
};

TEST(ScenePointer, ShowsEachShapeOnceWithItsHotSpotOnTheTipOrTheMiddle)
{
    TestScene world;
    // The scene has no host yet, so this pointer has nowhere to send its image, and showing one
    // must still be harmless.
    ScenePointer headless(world.Scene);
    headless.ShowInvalidCursor();

    FakeHost host;
    world.Scene.Provide<Platform::Host>(host);
    ScenePointer pointer(world.Scene);
    pointer.ShowSelectUnitCursor();
    // The repeated request adds no image, which is why five calls leave four records.
    pointer.ShowSelectUnitCursor();
    pointer.ShowInvalidCursor();
    pointer.ShowSelectLocationCursor();
    pointer.ShowDefaultCursor();
    ASSERT_EQ(host.Shown.size(), 4u);

    // The arrows point with their tip, the invalid and location marks with their middle.
    const std::pair<int, int> hotSpots[] = {{0, 0}, {8, 8}, {8, 8}, {0, 0}};
    std::vector<std::vector<std::uint8_t>> distinct;
    for (std::size_t i = 0; i < host.Shown.size(); ++i) {
        const PointerImage& image = host.Shown[i];
        ASSERT_EQ(image.Rgba.size(), static_cast<std::size_t>(image.Width * image.Height * 4));
        EXPECT_EQ(std::pair(image.HotX, image.HotY), hotSpots[i]) << i;
        EXPECT_EQ(image.Rgba[static_cast<std::size_t>(image.HotY * image.Width + image.HotX) * 4 + 3], 255)
            << "the hot spot is on the mark " << i;
        // The top right corner is clear, so a shape that filled its whole square would fail.
        EXPECT_EQ(image.Rgba[static_cast<std::size_t>(image.Width - 1) * 4 + 3], 0);
        distinct.push_back(image.Rgba);
    }
    EXPECT_EQ(host.Shown[0].Rgba, DrawPointer(PointerShape::SelectUnit).Rgba);
    EXPECT_EQ(host.Shown[3].Rgba, DrawPointer(PointerShape::Default).Rgba);
    // std::unique drops only neighbours that are equal, so the images are sorted first.
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

struct LoggingLevel final : LevelPresentation {
    std::string LevelName() const override { return "Frost Pass"; }
    void LogEvent(std::string_view name, const Platform::Json& parameters) override
    {
        Logged.emplace_back(name, parameters);
    }
    std::vector<std::pair<std::string, Platform::Json>> Logged;
};

TEST(PresentationDevEvents, ForwardsFieldsInOrderAndFollowsTheDeveloperSwitch)
{
    LoggingLevel level;
    Engine::Common::EngineUtil::DebugFlag flag("test_dev_events");
    PresentationDevEvents events(level, flag);
    EXPECT_FALSE(events.LogDevEvents());
    // The switch is turned after the events object was built, so a value read once in its
    // constructor would fail here.
    flag.Override(true);
    EXPECT_TRUE(events.LogDevEvents());
    EXPECT_EQ(events.StageName(), "Frost Pass");

    events.LogEvent("Cast Spell", {{"Wave", "3"}, {"Spell", "Blizzard"}});
    ASSERT_EQ(level.Logged.size(), 1u);
    EXPECT_EQ(level.Logged[0].first, "Cast Spell");
    EXPECT_EQ(level.Logged[0].second, Platform::Json(Platform::Json::Object{{"Wave", "3"}, {"Spell", "Blizzard"}}));
}

} // namespace
} // namespace ZEVO::Testing
