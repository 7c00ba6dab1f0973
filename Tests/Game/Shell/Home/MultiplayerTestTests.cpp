/*
 * Checks that a developer switch opens a scene and that reconnecting takes the player id from that
 * scene's text field. The one test reconnects twice through the same facade, first with the scene
 * not yet registered and then with it loaded and its field filled in. The log tells how the first
 * attempt ended, and the reasons gathered by the callback tell how the second did.
 */
#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Shell/Home/MultiplayerTest.h"
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using namespace Tolvane;

TEST(MultiplayerTest, TheDevelopersSwitchOpensTheSceneWhoseFieldReconnectingReads)
{
    LogCapture log;
    TestScene test;
    ShellScenes& scenes = test.Scene.AddService<ShellScenes>(test.Scene);
    Platform::SceneObject& kernel = test.Scene.Create("Kernel");
    // The facade is used again after the scene is opened below, so its object has to outlive the
    // change of scenes.
    kernel.KeepAcrossScenes();
    auto& facade = kernel.Add<MultiplayerManagerX>();
    // No server, so a reconnection that gets past reading the field ends at once, with this reason.
    facade.Address.Host.clear();
    std::vector<std::string> results;
    const auto note = [&](bool connected, const std::string& reason) {
        results.push_back(connected ? "connected" : reason);
    };

    // Without the scene, the field is missing and the reconnection fails at its first step.
    EXPECT_FALSE(DeveloperScenes::Open(test.Scene, MultiplayerTest::SceneName)) << "the program cannot make it yet";
    facade.StartRoutine(facade.Reconnect({}, note));
    test.RunFrames(2);
    EXPECT_TRUE(log.Contains("There is no text input named PlayerIdInputField to take the player id from."));
    EXPECT_TRUE(results.empty());

    // Registering a builder under the name is what turns the refused Open above into one that
    // succeeds.
    scenes.Register(std::string(MultiplayerTest::SceneName), BuildMultiplayerTestScene);
    EXPECT_TRUE(DeveloperScenes::Open(test.Scene, MultiplayerTest::SceneName));
    test.RunFrames(3);
    ASSERT_EQ(test.Scene.LoadedName(), MultiplayerTest::SceneName);
    const Platform::SceneObject* field = test.Scene.Find("PlayerIdInputField");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->Get<Platform::InputField>(), nullptr);
    // The component must refer to the same field that is found by name.
    EXPECT_EQ(test.Scene.FindFirst<MultiplayerTest>()->Input.Get(), field->Get<Platform::InputField>());

    field->Get<Platform::InputField>()->SetText("7");
    facade.StartRoutine(facade.Reconnect({}, note));
    test.RunFrames(3);
    EXPECT_EQ(results, std::vector<std::string>{"No game server is set."});
}

} // namespace
} // namespace ZEVO::Testing
