#pragma once

#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/Stage/FixedCamera.h"

namespace ZEVO::Engine::Presentation {
class DebugDrawer;
class GpuAnimationManager;
class LineAnimationManager;
class LineRenderingManager;
class ParticleManager;
class PropModelManager;
class RegionRenderingManager;
class SnapshotsCapturer;
class SoundManager;
class SpriteManager;
class VideoManager;
class WeatherManager;
class ActorSystem;
class ModelSystems;
} // namespace ZEVO::Engine::Presentation

namespace ZEVO::Engine::Player {

class UnitBoxes;

/// Shows a level in the player's scene and lets it be heard: the renderers of models, beams, particles, props,
/// sprites, lines and regions, the sky, the sound manager, screenshots, movie recording and the developer's wire
/// frames, under a fixed camera. What the simulation tells the presentation arrives here.
///
/// Everything it makes hangs below one object of the player, "Presentation", apart from the camera and the movie
/// recorder, which sits on the player's own object.
class ScenePresentation : public LevelPresentation {
public:
    ScenePresentation();
    ~ScenePresentation() override;

    void InitManagersAndControllers(ZEVOPlayer& player, Simulation::WorldKind kind) override;
    Platform::Routine LoadWeather(const Data::SharedData& data) override;
    Platform::Routine LoadResources(Data::ActorResourceType type, std::vector<std::string> names,
                                    Data::SharedData& data) override;
    void LoadCameraSettings(const Data::SharedData& data) override;
    void ApplyGraphicsSettings(const Simulation::ModelRenderSettings& settings) override;
    void SetWorld(Simulation::GameWorld& worlds, Simulation::WorldKind kind, int playerId) override;

    void SuppressSound(bool suppress) override;
    bool HasMusicRequest() const override;
    bool PlayMusic(const Data::SharedData& data, const std::string& name) override;

    void SetHideNewParticle(bool hide) override;

    void ClearAnimationManagers() override;
    void CleanUp() override;
    void DestroyManagersAndControllers() override;

    // What the simulation tells.
    void EnqueueActorEvent(const Components::ActorEvent& e) override;
    void DetachActor(Entity unit) override;
    void AnimateSimpleUnit(const Components::SimpleAnimationCommand& command) override;
    void Draw(const Components::DebugDrawCommand& command) override;
    void CoverRegions(std::span<const Components::RegionQuad> covers) override;

    // Host commands, to the player's game around the level.
    Platform::Json SendCommand(std::string_view command, const Platform::Json::Array& arguments) override;
    void SendCommandWithAnswer(std::string_view command, Answer answer,
                               const Platform::Json::Array& arguments) override;

    /// Null before the managers are made, and after they are gone.
    Presentation::SoundManager* Sound() const;
    Presentation::SnapshotsCapturer* Capturer() const;
    Presentation::VideoManager* Video() const;
    Presentation::DebugDrawer* Drawer() const;
    Presentation::LineRenderingManager* Lines() const;
    FixedCamera* Camera() const { return m_camera.get(); }
    /// Null while no world is shown.
    Presentation::ActorSystem* Actors() const { return m_actors; }

private:
    struct Managers;

    Platform::Scene* m_scene = nullptr;
    Platform::Handle<Platform::SceneObject> m_root;
    std::unique_ptr<Managers> m_managers;
    std::unique_ptr<FixedCamera> m_camera;
    Platform::Handle<UnitBoxes> m_boxes;

    // The systems of the shown world. The world owns the actor systems, and this the model systems.
    Presentation::ActorSystem* m_actors = nullptr;
    std::unique_ptr<Presentation::ModelSystems> m_models;
    /// What the simulation told before the actor system was there.
    std::vector<Components::ActorEvent> m_earlyEvents;
};

} // namespace ZEVO::Engine::Player
