/*
 * Draws a running game with a fixed camera, one cube per unit, and sound. The managers must be
 * initialised first, because resource loading and music go through the sound manager, and the
 * camera settings and the world go through the camera. Setting the world adds an interpolation
 * system over the simulation and presentation worlds, and a renderer that takes each unit's place
 * from the presentation world and its owner and size from the simulation.
 */
#include "Game/Program/PlainPresentation.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

using namespace Engine;
using namespace Engine::Presentation;
using namespace Platform;

namespace {

// Vertical angle in degrees. The camera and the distance worked out in `LoadCameraSettings` share
// it, so the framing holds if it changes.
constexpr float FieldOfView = 34;
constexpr Color Sky{0.45f, 0.7f, 0.9f, 1};
constexpr Color Friend{0.2f, 0.45f, 1, 1};
constexpr Color Foe{0.9f, 0.15f, 0.1f, 1};

// Keeps a reference to the game's worlds, so it must not be submitted after they are gone.
class UnitBoxes final : public Renderer {
public:
    UnitBoxes(Simulation::GameWorld& worlds, int playerId) : m_worlds(worlds), m_playerId(playerId) {}

    void Submit(Graphics& graphics, const Camera&) override
    {
        const World& units = m_worlds.Sim().World;
        m_worlds.PresentationWorld().Each([&](Entity, const InterpolatedEntity& twin,
                                              const InterpolatedPosition& position,
                                              const InterpolatedRotation& rotation) {
            // A twin whose simulation entity has no `UnitComponent` is skipped, so the stats are
            // read for units alone.
            const auto* const unit = units.TryGet<UnitComponent>(twin.SimulationEntity);
            if (!unit)
                return;
            const FP radius = units.Get<UnitStatsComponent>(twin.SimulationEntity).Radius();
            // A radius of 0.5 gives a side of 1; one of 0.05 would give 0.1 and is raised to 0.15
            // to stay visible.
            const float side = std::max(0.15f, 2 * radius.AsFloat());
            const FVector& at = position.Value;
            // Raised by half a side, so that the cube's bottom, not its middle, is at the unit's
            // height.
            const Vec3 centre(at.x.AsFloat(), at.y.AsFloat() + side / 2, at.z.AsFloat());
            Properties.SetColor(Property::Color, unit->PlayerId == m_playerId ? Friend : Foe);
            graphics.Draw(MakeCall(m_cube, Compose(centre, Common::ToQuaternion(rotation.Value), Vec3(side)), "Lit"));
        });
    }

private:
    Simulation::GameWorld& m_worlds;
    int m_playerId;
    std::shared_ptr<Mesh> m_cube = MakeCube();
};

} // namespace

void PlainPresentation::InitManagersAndControllers(Player::ZEVOPlayer& player, Simulation::WorldKind)
{
    if (!m_sound)
        m_sound = player.Object().CreateChild("Sound").Add<SoundManager>();
    if (m_camera)
        return;
    m_camera = player.GetScene().Create("Camera").Add<Camera>();
    m_camera->IsMain = true;
    m_camera->FieldOfView = FieldOfView;
    m_camera->BackgroundColor = Sky;
}

Routine PlainPresentation::LoadResources(Data::ActorResourceType type, std::vector<std::string> names,
                                         Data::SharedData& data)
{
    if (type != Data::ActorResourceType::Sound)
        co_return;
    Routine listing = AssetCollectionLoader::Load(
        m_sound->GetScene(), [this](const auto& collection) { m_sound->Init(collection->SoundPathMapping); });
    // The listing hands `SoundManager` its path mapping, so it has to finish before clips are
    // loaded by name.
    co_await listing;
    co_await m_sound->AsyncLoadAssets(std::move(names), data.UsedSoundClips);
}

void PlainPresentation::LoadCameraSettings(const Data::SharedData& data)
{
    const Views::CameraSettings settings = data.CameraSettings();
    const Vec3 centre(settings.PanAreaCenterX(), 0, settings.PanAreaCenterY());
    const float pitch = glm::radians(static_cast<float>(settings.PitchAngleDegree()));
    // At 16:9 this is about 1.09, so a pan area 30 long puts the camera about 27.6 away, its
    // length just filling the width.
    const float widthPerDistance = 2 * std::tan(glm::radians(FieldOfView / 2)) * m_camera->Aspect();
    const float distance = static_cast<float>(settings.PanAreaLengthX()) / widthPerDistance;
    m_camera->Object().SetPosition(centre + distance * Vec3(0, std::sin(pitch), -std::cos(pitch)));
    m_camera->Object().LookAt(centre);
}

void PlainPresentation::SetWorld(Simulation::GameWorld& worlds, Simulation::WorldKind, int playerId)
{
    worlds.LocalPlayerGroup().Emplace<InterpolationSystem>(worlds.PresentationWorld(), worlds.Sim(),
                                                           m_camera->GetScene().Time());
    m_boxes = m_camera->GetScene().Create("Units");
    m_boxes->Add<UnitBoxes>(worlds, playerId);
}

bool PlainPresentation::PlayMusic(const Data::SharedData& data, const std::string& name)
{
    return m_sound->PlayMusic(data.UsedSoundClips, name, false, false);
}

void PlainPresentation::DestroyManagersAndControllers()
{
    if (m_sound)
        m_sound->Object().Destroy();
    // Cleared so that the next initialisation makes a new sound manager; the camera is kept and
    // reused.
    m_sound = {};
}

void PlainPresentation::CleanUp()
{
    if (m_boxes)
        m_boxes->DestroyNow();
}

} // namespace ZEVO::Tolvane
