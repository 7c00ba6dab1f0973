/*
 * Plays levels inside a test scene: modules are written to a temporary folder or taken from the
 * content directory, a player is made for a chosen level source, and frames run until it has
 * loaded or failed. The constructor registers the asset types and the script host that a new
 * player needs. A player must exist before a load can be finished, and the simulation can be read
 * only once that player has a world.
 */
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include "Engine/Scripting/Runtime/ScriptHost.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Directories.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Tests/Engine/Definitions/Support/GameData.h"

namespace ZEVO::Testing {

using namespace Engine;
using Engine::Player::LevelSource;
using Engine::Player::ZEVOPlayer;

PlayerStage::PlayerStage(Backend backend) : TestStage(backend)
{
    Platform::AddAudioAssetTypes(Assets);
    Engine::Player::AddPlayerAssetTypes(Assets);
    Scene.AddService<Scripting::ScriptHost>();
    AddMainCamera({25, 33, -13}, {25, 0, 17});
}

void PlayerStage::WriteModule(const std::string& path, std::string_view definitions, std::string_view script)
{
    Platform::WriteFile(Folder / path / "data.bytes", Native::WriteImage(MakeModule(path, definitions).Data.Arena()));
    Folder.Write(path + "/Trigger.lua.txt", script);
    Folder.Write(path + "/UI.xml", "<UI />");
}

LevelSource PlayerStage::OnDisk(std::string level) const
{
    return {{.Level = std::move(level), .LoadLevelFromDisk = true, .DiskLevelPath = Folder.Root()}};
}

LevelSource PlayerStage::Sample(std::string level)
{
    return {{.Level = std::move(level),
             .LoadLevelFromDisk = true,
             .DiskLevelPath = Platform::ContentDirectory() / "Levels"}};
}

ZEVOPlayer& PlayerStage::NewPlayer(LevelSource source)
{
    // Only one player is kept at a time, so the old object goes at once, before its replacement is
    // made.
    if (Player)
        Player->Object().DestroyNow();
    // The source reaches the player through the scene's services and not as an argument, so it is
    // set before the component is added.
    Engine::Player::PlayerServices::Of(Scene).OverridingLevelSource = std::move(source);
    Platform::SceneObject& object = Scene.Create("Player");
    Player = object.Add<ZEVOPlayer>();
    Scene.Instantiate(*Assets.Require<Platform::ObjectTemplate>(UI::UiManager::TemplateAddress), &object);
    Player->ScriptingEngineProvider =
        std::make_shared<Scripting::ScriptingEngineProvider>(Scene.Service<Scripting::ScriptHost>());
    return *Player;
}

std::string PlayerStage::FinishLoading()
{
    // The state is checked before each tick, so a player that is already done costs no frame. An
    // empty result means success, and the limit of 1000 frames turns an endless load into a
    // message.
    for (int frame = 0; frame < 1000; ++frame) {
        if (Player->LoadComplete || !Player->Failure.empty())
            return Player->Failure;
        Tick();
    }
    return "The load does not end.";
}

std::string PlayerStage::Load(LevelSource source)
{
    NewPlayer(std::move(source));
    return FinishLoading();
}

void PlayerStage::Tick(int count)
{
    for (int frame = 0; frame < count; ++frame)
        RunFrames(1, Scene.Time().FixedStep);
}

Simulation::SimContext& PlayerStage::Sim() const
{
    return Player->World()->Sim();
}

int PlayerStage::Frame() const
{
    return Sim().Input->Clock().FrameCount;
}

} // namespace ZEVO::Testing
