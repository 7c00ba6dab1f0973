#pragma once

#include "Engine/Player/LevelPresentation.h"
#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Tolvane {

/// The least that lets a game be watched: a fixed camera over the level's pan area, and a box for each unit.
class PlainPresentation final : public Engine::Player::LevelPresentation {
public:
    void InitManagersAndControllers(Engine::Player::ZEVOPlayer& player, Engine::Simulation::WorldKind) override;
    void LoadCameraSettings(const Engine::Data::SharedData& data) override;
    void SetWorld(Engine::Simulation::GameWorld& worlds, Engine::Simulation::WorldKind, int playerId) override;
    void CleanUp() override;

private:
    Platform::Handle<Platform::Camera> m_camera;
    Platform::Handle<Platform::SceneObject> m_boxes;
};

} // namespace ZEVO::Tolvane
