// Starts a level scene without the launch scene: makes the kernel if needed and applies the pending level's debug save;
// see IngameDebugStarter.h.
#include "Game/Shell/Launch/IngameDebugStarter.h"

#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/Wire.h"
#include "Game/Proto/save.pb.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Events/EventSystem.h"

namespace ZEVO::Tolvane {

using namespace Platform;

void IngameDebugStarter::OnCreate()
{
    StartRoutine(Run());
}

Routine IngameDebugStarter::Run()
{
    Scene& scene = GetScene();
    for (SceneObject* root : scene.Roots()) {
        m_roots.emplace_back(root);
        if (root != &Object() && !root->GetInChildren<EventSystem>(Search::All))
            root->SetActive(false);
    }

    if (!GameKernel::Instance()) {
        EventLogger::Init(scene);
        GameKernel& kernel = MonoSingleton<GameKernel>::Create(scene);
        Handle<GameKernel> handle(kernel);
        Routine language = kernel.LoadLanguage(nullptr);
        co_await language;
        if (!handle)
            co_return;
        handle->Initialize();
    }

    LuaHost* host = LuaHost::Instance();
    if (!host)
        throw std::runtime_error("The level needs the Lua game code, and there is no Lua host.");
    const Lua::State& lua = host->LuaEnv();
    const Lua::Value dataManager = lua.Run("return DataManager:GetInstance()", "chunk");
    const std::optional<Engine::Player::LevelSource>& source =
        Engine::Player::PlayerServices::Of(scene).OverridingLevelSource;
    // Whether the level is a project of the platform is the pending description's flag, which is what the level
    // player reports too; the player of this scene has not taken the description yet, so it is read here.
    if (source && !source->NoTolvane) {
        if (!source->ModifiedSaveData.empty()) {
            zevo::tolvane::proto::SaveFile save;
            try {
                Engine::Proto::ReadJson(source->ModifiedSaveData, save);
            } catch (const Engine::Proto::JsonError& error) {
                // Written by hand: the place finds the fault.
                throw std::runtime_error(Engine::Proto::WithPlace(error));
            }
            const Bytes bytes = Engine::Proto::Encode(save);
            dataManager.Get("LoadDebugSave").Call({dataManager, std::string(AsText(bytes))});
            dataManager.Get("UseFirstLoadout").Call({dataManager});
        }
        if (source->ModifiedCreepLevel > 0) {
            // The level is passed as a value, not written into the chunk.
            lua.Load("SimulationManager:GetInstance().creep_level = ...", "chunk").Call({source->ModifiedCreepLevel});
        }
    }
    if (source) {
        for (const auto& [key, value] : source->ModifiedMapSaveData)
            dataManager.Get("SetMapSaveData").Call({dataManager, key, value});
    }

    for (const Handle<SceneObject>& root : m_roots) {
        if (root && root.Get() != &Object())
            root->SetActive(true);
    }
    Object().Destroy();
}

} // namespace ZEVO::Tolvane
