#pragma once

#include "Engine/Player/LevelPresentation.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Tolvane {

/// The least that lets a game be watched: a fixed camera over the level's pan area, a box for each unit, and
/// the level's music.
class PlainPresentation final : public Engine::Player::LevelPresentation {
public:
    void InitManagersAndControllers(Engine::Player::ZEVOPlayer& player, Engine::Simulation::WorldKind) override;
    Platform::Routine LoadResources(Engine::Data::ActorResourceType type, std::vector<std::string> names,
                                    Engine::Data::SharedData& data) override;
    void LoadCameraSettings(const Engine::Data::SharedData& data) override;
    void SetWorld(Engine::Simulation::GameWorld& worlds, Engine::Simulation::WorldKind, int playerId) override;

    void SuppressSound(bool suppress) override { m_sound->SuppressSound = suppress; }
    bool HasMusicRequest() const override { return m_sound->IsPlayMusicCalled() || m_sound->IsPauseMusicCalled(); }
    bool PlayMusic(const Engine::Data::SharedData& data, const std::string& name) override;

    void CleanUp() override;
    void DestroyManagersAndControllers() override;

private:
    Platform::Handle<Platform::Camera> m_camera;
    Platform::Handle<Platform::SceneObject> m_boxes;
    Platform::Handle<Engine::Presentation::SoundManager> m_sound;
};

} // namespace ZEVO::Tolvane
