/*
 * Checks what Lua is told about the sound and music switches, first in a recorded game and then in
 * its replay. Each case stores its switches before the game is built, plays, saves the recording
 * and replays it with the opposite switches stored, so matching answers can only come from the
 * recording. A game without a scene is checked last.
 */
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;

/// What `ZEVO.IsSoundEnabled` and `ZEVO.IsMusicEnabled` answer for the stored switches, in a game and in its replay,
/// whose machine has both switched the other way.
TEST(SoundSwitchFunctions, AnswerThePlayersSwitchesAndTheReplayAnswersAlike)
{
    using namespace Simulation;
    // An empty optional leaves the preference unset, which is not the same as storing 0: unset
    // reads as on, 0 as off.
    struct Case {
        std::optional<int> Sound, Music;
        const char* Answers;
    };
    // Of the stored values only 1 counts as on; 0, 2 and -1 all read as off.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "true,true"},
        {0, 1, "false,true"},
        {1, 2, "true,false"},
        {-1, 0, "false,false"},
    };
    const auto play = [](std::optional<int> sound, std::optional<int> music, std::unique_ptr<InputProxy> source) {
        TestScene scene;
        auto& stored = scene.Scene.Service<Platform::Preferences>();
        if (sound)
            stored.SetInt("PlaySound", *sound);
        if (music)
            stored.SetInt("PlayMusic", *music);
        ScriptedGame game(TestLevel{}, {.Options = {.Scene = &scene.Scene}});
        game.Sim.Input->SetInputProxy(std::move(source));
        game.Play();
        const std::string answers =
            game.Run("return tostring(ZEVO.IsSoundEnabled()) .. ',' .. tostring(ZEVO.IsMusicEnabled())").AsString();
        game.Play(2);
        game.Sim.Input->Proxy().SaveReplay();
        return answers;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answers);
        const TempDirectory folder;
        EXPECT_EQ(play(c.Sound, c.Music,
                       std::make_unique<LocalInputProxy>(LocalInputOptions{
                           .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "r.zip"})),
                  c.Answers);
        // The answers have the form "sound,music", so the start tells the sound and the end the
        // music. For "false,true" the replay's machine stores sound 1 and music 0, and would
        // itself answer "true,false".
        const bool soundWasOn = std::string_view(c.Answers).starts_with("true");
        const bool musicWasOn = std::string_view(c.Answers).ends_with("true");
        EXPECT_EQ(play(soundWasOn ? 0 : 1, musicWasOn ? 0 : 1,
                       std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "r.zip"))),
                  c.Answers);
    }

    // A game without a scene has no switches to read: sound and music count as on.
    ScriptedGame game(TestLevel{});
    game.Play();
    game.Expect({{"ZEVO.IsSoundEnabled(), ZEVO.IsMusicEnabled()", "true,true"}});
}

} // namespace
} // namespace ZEVO::Engine::Scripting
