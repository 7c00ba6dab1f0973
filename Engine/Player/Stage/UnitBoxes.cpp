// Draws a box for each unit whose type has no unit actor; see UnitBoxes.h.
#include "Engine/Player/Stage/UnitBoxes.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Platform/Graphics/Graphics.h"

namespace ZEVO::Engine::Player {

using namespace Platform;
using namespace Engine::Presentation;

namespace {

constexpr Color Friend{0.2f, 0.45f, 1, 1};
constexpr Color Foe{0.9f, 0.15f, 0.1f, 1};

} // namespace

void UnitBoxes::Submit(Graphics& graphics, const Camera&)
{
    const World& units = m_worlds.Sim().World;
    m_worlds.PresentationWorld().Each([&](Entity, const InterpolatedEntity& twin, const InterpolatedPosition& position,
                                          const InterpolatedRotation& rotation) {
        // The presentation twin gives the place and the simulation entity gives type, owner and
        // size. A twin whose entity has no unit component is skipped, so the stats below are read
        // for units alone.
        const auto* const unit = units.TryGet<UnitComponent>(twin.SimulationEntity);
        if (!unit || m_actors.FindUnitActorController(unit->TypeId()))
            return;
        const FP radius = units.Get<UnitStatsComponent>(twin.SimulationEntity).Radius();
        // The floor keeps tiny units visible: radius 0.5 gives side 1, while radius 0.05 would
        // give 0.1 and is raised to 0.15.
        const float side = std::max(0.15f, 2 * radius.AsFloat());
        const FVector& at = position.Value;
        // Half a side up, so that the box stands on the unit's position: at height 2 with side 1,
        // it spans 2 to 3.
        const Vec3 centre(at.x.AsFloat(), at.y.AsFloat() + side / 2, at.z.AsFloat());
        // Whatever the local player doesn't own is drawn as a foe, allies included.
        Properties.SetColor(Property::Color, unit->PlayerId == m_playerId ? Friend : Foe);
        graphics.Draw(MakeCall(m_cube, Compose(centre, Common::ToQuaternion(rotation.Value), Vec3(side)), "Lit"));
    });
}

} // namespace ZEVO::Engine::Player
