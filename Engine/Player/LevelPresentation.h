#pragma once

// The port through which a level is shown and heard and takes its player's input; `ScenePresentation`
// (Stage/ScenePresentation.cpp) is the one that a scene gives.

#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Platform/Core/Routine.h"
#include "Platform/Scene/Handle.h"

namespace ZEVO::Engine::Player {

class ZEVOPlayer;

/// Everything that shows a level or takes its player's input, apart from the terrain and the scripts' interface:
/// renderers, weather, sound, camera and HUD. The calls come in the order in which they stand here. This base is
/// silent, and a game is the same with it as with any other.
class LevelPresentation : public Simulation::Outbox, public Scripting::ScriptHud {
public:
    /// Set before the first call.
    Platform::Handle<ZEVOPlayer> Owner;

    /// Finds or makes what it needs in the player's scene. A simple world has no weather, camera, input or HUD.
    virtual void InitManagersAndControllers(ZEVOPlayer&, Simulation::WorldKind) {}

    // Loading. The data outlives the routines.
    virtual Platform::Routine LoadWeather(const Data::SharedData&) { return {}; }
    /// `address` is the font's in the asset catalogue.
    virtual Platform::Routine LoadFont(std::string /*name*/, std::string /*address*/) { return {}; }
    /// Called once for each type, with those of the used names that exist.
    virtual Platform::Routine LoadResources(Data::ActorResourceType, std::vector<std::string> /*names*/,
                                            Data::SharedData&)
    {
        return {};
    }
    virtual void LoadCameraSettings(const Data::SharedData&) {}
    /// Replaces the default font of the current language.
    virtual Platform::Routine LoadOverrideFont(std::string /*name*/, std::string /*address*/) { return {}; }
    virtual void ApplyGraphicsSettings(const Simulation::ModelRenderSettings&) {}
    /// Adds its systems to the presentation world, and connects input and HUD.
    virtual void SetWorld(Simulation::GameWorld&, Simulation::WorldKind, int /*playerId*/) {}
    /// The first frame is about to run.
    virtual void OnLevelLoaded() {}

    // Playing
    virtual void SuppressSound(bool /*suppress*/) {}
    /// Whether anyone has played or paused music in this level.
    virtual bool HasMusicRequest() const { return false; }
    /// False if there is no such music.
    virtual bool PlayMusic(const Data::SharedData&, const std::string& /*name*/) { return false; }
    virtual void UpdateMusicState() {}
    virtual std::optional<Simulation::VisibleArea> CameraArea() const { return std::nullopt; }
    virtual void OnBackButton() {}
    virtual void LogEvent(std::string_view /*name*/, const Platform::Json& /*parameters*/) {}
    virtual void AddPerformanceStats(Platform::Json& /*statistics*/) {}
    /// Whether the game has ended and its victory or defeat is still being shown.
    virtual bool IsShowingEnding() const { return false; }

    // What scripts ask and the player itself knows
    std::string Translate(const std::string& key) override;
    std::string Level() const override;
    std::string LevelName() const override;
    std::optional<std::vector<MultiplayerPlayer>> MultiplayerPlayers() const override;
    double LevelDataLoadingTime() const override;

    // For the developer's panel
    virtual void SetHideNewParticle(bool /*hide*/) {}

    // Leaving
    virtual void ClearAnimationManagers() {}
    /// The worlds are about to end.
    virtual void CleanUp() {}
    virtual void DestroyManagersAndControllers() {}
};

} // namespace ZEVO::Engine::Player
