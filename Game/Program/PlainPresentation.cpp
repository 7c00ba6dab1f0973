#include "Game/Program/PlainPresentation.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

using namespace Engine;
using namespace Platform;

namespace {

constexpr float FieldOfView = 34;
constexpr Color Sky{0.45f, 0.7f, 0.9f, 1};
constexpr Color Friend{0.2f, 0.45f, 1, 1};
constexpr Color Foe{0.9f, 0.15f, 0.1f, 1};

class UnitBoxes final : public Renderer {
public:
    UnitBoxes(const Simulation::SimContext& sim, int playerId) : m_sim(sim), m_playerId(playerId) {}

    void Submit(Graphics& graphics, const Camera&) override
    {
        m_sim.World.Each(
            [&](Entity, const UnitComponent& unit, const PositionComponent& position, const UnitStatsComponent& stats) {
                const float side = std::max(0.15f, 2 * stats.Radius().AsFloat());
                const FVector& at = position.Value;
                const Vec3 centre(at.x.AsFloat(), at.y.AsFloat() + side / 2, at.z.AsFloat());
                Properties.SetColor(Property::Color, unit.PlayerId == m_playerId ? Friend : Foe);
                graphics.Draw(MakeCall(m_cube, Compose(centre, NoRotation, Vec3(side)), "Lit"));
            });
    }

private:
    const Simulation::SimContext& m_sim;
    int m_playerId;
    std::shared_ptr<Mesh> m_cube = MakeCube();
};

} // namespace

void PlainPresentation::InitManagersAndControllers(Player::ZEVOPlayer& player, Simulation::WorldKind)
{
    if (m_camera)
        return;
    m_camera = player.GetScene().Create("Camera").Add<Camera>();
    m_camera->IsMain = true;
    m_camera->FieldOfView = FieldOfView;
    m_camera->BackgroundColor = Sky;
}

void PlainPresentation::LoadCameraSettings(const Data::SharedData& data)
{
    const Views::CameraSettings settings = data.CameraSettings();
    const Vec3 centre(settings.PanAreaCenterX(), 0, settings.PanAreaCenterY());
    const float pitch = glm::radians(static_cast<float>(settings.PitchAngleDegree()));
    const float widthPerDistance = 2 * std::tan(glm::radians(FieldOfView / 2)) * m_camera->Aspect();
    const float distance = static_cast<float>(settings.PanAreaLengthX()) / widthPerDistance;
    m_camera->Object().SetPosition(centre + distance * Vec3(0, std::sin(pitch), -std::cos(pitch)));
    m_camera->Object().LookAt(centre);
}

void PlainPresentation::SetWorld(Simulation::GameWorld& worlds, Simulation::WorldKind, int playerId)
{
    m_boxes = m_camera->GetScene().Create("Units");
    m_boxes->Add<UnitBoxes>(worlds.Sim(), playerId);
}

void PlainPresentation::CleanUp()
{
    if (m_boxes)
        m_boxes->DestroyNow();
}

} // namespace ZEVO::Tolvane
