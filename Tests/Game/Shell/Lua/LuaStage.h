#pragma once

#include "Game/Shell/Home/HomeScene.h"
#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Game/Shell/Lua/LuaTypes.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Lua/JsonValues.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/UiAssetTypes.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <map>

namespace ZEVO::Testing {

/// A shell without a kernel: it records what the Lua host tells it, and plays levels by name only.
class RecordingEnvironment : public Tolvane::LuaHostEnvironment {
public:
    explicit RecordingEnvironment(Platform::Scene& scene, Platform::Path dataFolder)
        : m_scene(scene), m_dataFolder(std::move(dataFolder))
    {}

    const Platform::Bytes* PatchFile(std::string_view path) const override
    {
        const auto found = Patch.find(std::string(path));
        return found == Patch.end() ? nullptr : &found->second;
    }
    Platform::Path DataDirectory() const override { return m_dataFolder; }
    void SetCrashKey(std::string_view key, std::string_view value) override
    {
        CrashKeys[std::string(key)] = std::string(value);
    }
    void ReportHandledException(std::string_view message) override { HandledExceptions.emplace_back(message); }
    std::vector<std::string> LevelNames() const override { return Levels; }
    void LoadScene(std::string name) override { m_scene.Load(std::move(name)); }
    void ExposeServices(const std::function<void(std::string, Platform::Lua::Value)>& expose) override
    {
        expose("SimulationManager", Platform::Lua::Value(std::make_shared<LevelStarter>(PlayedLevels, PlayedWith)));
    }

    std::map<std::string, Platform::Bytes> Patch;
    std::map<std::string, std::string> CrashKeys;
    std::vector<std::string> HandledExceptions;
    std::vector<std::string> Levels = {"Sample", "SampleAutoplay"};
    std::vector<std::string> PlayedLevels;
    /// For each level played: its name, its base entry and its data context as JSON, joined by spaces.
    std::vector<std::string> PlayedWith;

private:
    class LevelStarter : public Platform::Lua::Object {
    public:
        LevelStarter(std::vector<std::string>& played, std::vector<std::string>& with) : m_members(*this)
        {
            m_members.Method("PlayLevel",
                             [&played, &with](std::string level, std::optional<std::string> name,
                                              Platform::Lua::Value context, std::optional<std::string> baseEntry) {
                                 played.push_back(level);
                                 with.push_back(name.value_or("") + " " + baseEntry.value_or("") + " " +
                                                (context.IsNil() ? "{}" : Platform::Lua::ToJson(context).Dump()));
                             });
        }
        std::string TypeName() const override { return "SimulationManager"; }
        Platform::Lua::Value Get(const Platform::Lua::Value& key) override { return m_members.Get(key); }

    private:
        Tolvane::LuaMembers m_members;
    };

    Platform::Scene& m_scene;
    Platform::Path m_dataFolder;
};

/// A headless scene with the shell's scenes "Home" and "Level" and a Lua host on an object kept across them.
class LuaStage : public TestScene {
public:
    /// `dataFolder` is where the game keeps its files; by default a folder of this stage's own.
    explicit LuaStage(Platform::Path dataFolder = {})
        : Environment(Scene, dataFolder.empty() ? ScratchFolder() / "data" : dataFolder)
    {
        Platform::AddAudioAssetTypes(Assets);
        Platform::AddUiAssetTypes(Assets);
        Tolvane::AddShellLuaTypes(Assets);
        // The shell's scenes as files: the home screen, and a level scene without a level in it.
        WriteAsset("Assets/Scenes/Home.scene",
                   R"({"children": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                                    {"name": "Home", "template": "Assets/Ui/Home/Home.prefab"}]})");
        WriteAsset("Assets/Scenes/Level.scene", R"({"children": [{"name": "LevelPlayer"}]})");
    }

    /// A new host on a new object, as a soft restart makes one. Its environment is this stage's.
    Tolvane::LuaManager& StartHost()
    {
        if (m_host)
            m_host->DestroyNow();
        // Made as the kernel makes it, so that the level scene's game controller finds it.
        auto& manager = static_cast<Tolvane::LuaManager&>(
            Tolvane::MonoSingleton<Tolvane::LuaHost>::Create<Tolvane::LuaManager>(Scene));
        m_host = &manager.Object();
        m_host->KeepAcrossScenes();
        manager.SetEnvironment(Environment);
        return manager;
    }

    RecordingEnvironment Environment;

private:
    Platform::SceneObject* m_host = nullptr;
};

} // namespace ZEVO::Testing
