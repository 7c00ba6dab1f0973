#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;

TEST(ScreenShots, AReplayAnswersAsTheGameDidAndKeepsNone)
{
    using namespace Simulation;
    TempDirectory folder;
    // The player keeps shots only with the setting on; the replay's machine has it off.
    const auto play = [&](int spotLight, std::unique_ptr<InputProxy> source) {
        TestScene scene;
        scene.Scene.Service<Platform::Preferences>().SetInt("settings_spot_light", spotLight);
        const auto& capturer = scene.Scene.Create("Hud").Add<Presentation::SnapshotsCapturer>();
        scene.RunFrames();
        ScriptedGame game(TestLevel{}, {.Options = {.Scene = &scene.Scene}});
        game.Sim.Input->SetInputProxy(std::move(source));
        game.Play();
        const std::string answers = game.Run(R"(
            local kept = ZEVO.TakeScreenShotTolvane()
            local first, second = ZEVO.DeleteScreenShot(kept), ZEVO.DeleteScreenShot(kept)
            return ('%d %s %s'):format(kept, tostring(first), tostring(second)))")
                                        .ToString();
        game.Play(2);
        game.Sim.Input->Proxy().SaveReplay();
        EXPECT_TRUE(capturer.Screenshots.empty());
        return answers;
    };
    EXPECT_EQ(play(1, std::make_unique<LocalInputProxy>(LocalInputOptions{
                          .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "r.zip"})),
              "0 true false");
    EXPECT_EQ(play(0, std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "r.zip"))), "0 true false");
}

} // namespace
} // namespace ZEVO::Engine::Scripting
