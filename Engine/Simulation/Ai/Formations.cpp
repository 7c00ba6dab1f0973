// Decides where troops stand around their rally point, and moves the point on a rally order. The point is first chosen
// when the tower is made (`InitRallyPoint` in Units/UnitCreation.cpp).

#include "Engine/Simulation/Ai/Formations.h"

#include "Engine/Simulation/Ai/DefenseArea.h"
#include "Engine/Simulation/Ai/Engagement.h"
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// Skips the troops that have vanished.
template <typename Visit>
void ForEachTroop(const AiUnit& parent, Visit visit)
{
    for (const ChildrenEntityBufferElement& element : parent.Buffer<ChildrenEntityBufferElement>()) {
        if (UnitExists(parent.Sim.World, element.ChildUnit))
            visit(parent.Other(element.ChildUnit));
    }
}

Entity& PartnerOf(const AiUnit& unit)
{
    // Returned by reference, so callers use it both to read the link and to change it.
    return unit.Get<TdBehaviorComponent>().FormationPartner;
}

/// Where the first troop stands; the others follow around the ring.
FVector FirstDirection(int troopCount)
{
    // A single troop stands on the rally point itself. For four, the diagonal is not of unit
    // length, so they stand about 1.41 times the given distance away, at the corners of a square.
    switch (troopCount) {
    case 1:
        return {};
    case 3:
        return FVector::forward;
    case 4:
        return {1, 0, 1};
    default:
        return FVector::right;
    }
}

void MakeRoomFor(const AiUnit& hero, ChildrenComponent& place, FP maxDistance)
{
    // Starts from the original offset, not the current one, so repeated calls do not push a troop
    // ever further out. An original length of 1 and a hero radius of 0.5 give 1.5, unless
    // maxDistance is smaller.
    const FP distance = FMath::Min(place.LocalPositionOffsetOrigin.magnitude() + hero.Stats().Radius(), maxDistance);
    place.LocalPositionOffset = place.LocalPositionOffset.normalized() * distance;
}

void MakePartners(const AiUnit& hero, const AiUnit& barracks)
{
    // The link is kept on both sides, and ResetTroopFormationByHero relies on that to find the
    // barracks from the hero.
    PartnerOf(hero) = barracks.Id;
    PartnerOf(barracks) = hero.Id;
}

/// A rally point that is set on a hero takes the hero in, and one that is set away from it lets it go.
void UpdatePartnership(const AiUnit& troop, const TdBehaviorComponent& ai)
{
    auto& place = troop.Get<ChildrenComponent>();
    const AiUnit barracks = troop.Other(place.Parent);
    const auto* rallyUnit = troop.Sim.World.TryGet<TdBehaviorComponent>(place.RallyPointUnit);
    if (rallyUnit && rallyUnit->TdBehaviorType == BehaviorType::TdHero) {
        // Taking the unit out of the component makes each troop handle a rally order onto a hero
        // just once.
        const AiUnit hero = troop.Other(std::exchange(place.RallyPointUnit, {}));
        MakeRoomFor(hero, place, ai.ResetRadius);
        MakePartners(hero, barracks);
    } else if (UnitExists(troop.Sim.World, PartnerOf(barracks))) {
        const AiUnit hero = troop.Other(PartnerOf(barracks));
        const FP radius = hero.Stats().Radius();
        // Compares squares, so the factor 4 stands for twice the radius: a hero of radius 0.5 is
        // let go once it is more than 1 unit from the rally point.
        if (FVector::DistanceSquared(hero.Position(), place.RallyPoint) > radius * radius * 4)
            ResetTroopFormationByHero(hero);
    }
}

/// Between a half and one unit away along each axis.
FVector RandomPetOffset(FRandom& random)
{
    FVector offset;
    offset.x = random.Next(0.5f, 1.0f);
    offset.z = random.Next(0.5f, 1.0f);
    for (FP* axis : {&offset.x, &offset.z}) {
        if (random.Next(0, 1) == 0)
            *axis = -*axis;
    }
    return offset;
}

} // namespace

void CalcChildrenFormation(const AiUnit& parent)
{
    constexpr int FirstGrowingRing = 5;
    const auto& troops = parent.Buffer<ChildrenEntityBufferElement>();
    const int count = static_cast<int>(troops.size());
    const auto* hero = parent.Sim.World.TryGet<UnitStatsComponent>(PartnerOf(parent));
    // A lone troop that shares its place with a hero keeps the offset it has.
    if (count == 1 && hero)
        return;

    for (int index = 0; index < count; ++index) {
        const AiUnit troop = parent.Other(troops[index].ChildUnit);
        // A vanished troop still counts toward the size of the ring, so its place stays empty and
        // the others do not close up.
        if (!UnitExists(parent.Sim.World, troop.Id))
            continue;
        const FP diameter = troop.Stats().Radius() * 2;
        const FP spacing = FMath::Max(diameter, FP::EN1);
        FP distance = spacing + (hero ? hero->Radius() : FP());
        // From five troops on, the ring grows with their number: eight at a distance of 1 move out
        // to 2. The cap keeps each of them a full diameter inside its defence radius.
        if (count >= FirstGrowingRing)
            distance = FMath::Min(distance * count / 4, troop.Get<TdBehaviorComponent>().DefenseRadius - diameter);

        // The division is in whole degrees. Seven troops stand 51 degrees apart, which leaves 54
        // between the last and the first.
        const FVector direction = FQuaternion::AngleAxis(360 / count * index, FVector::up) * FirstDirection(count);
        auto& place = troop.Get<ChildrenComponent>();
        place.LocalPositionOffset = direction * distance;
        // Kept without the hero's radius or the growth of the ring. It is what widening starts
        // from and what the troops return to when the hero leaves.
        place.LocalPositionOffsetOrigin = direction * spacing;
    }
}

void ProcessChangeRallyInputCmd(const AiUnit& unit)
{
    for (const UnitCommandBufferElement& command : unit.Buffer<UnitCommandBufferElement>()) {
        // Reading stops at the first order of another type. Several rally orders in a row are
        // applied in turn, so the last one stands.
        if (command.Type != UnitCommandType::Rally)
            return;
        // Stored relative to the unit and without height, while the troops below get the point in
        // world coordinates.
        unit.Get<RallyPointComponent>().RallyPointLocalPosition = (command.TargetLocation - unit.Position()).x0z();
        ForEachTroop(unit, [&](const AiUnit& troop) {
            auto& place = troop.Get<ChildrenComponent>();
            place.RallyPoint = command.TargetLocation.x0z();
            place.RallyPointUnit = command.TargetEntity;
            // Only marks the change; the walk itself is set off by GoToRallyPoint, which lowers
            // the flag again.
            place.RallyPointChanged = true;
        });
    }
}

void SetChildrenRallyPoint(const AiUnit& unit, const FVector& position)
{
    ForEachTroop(unit, [&](const AiUnit& troop) {
        // FP::EN1 is compared with a squared distance, so it is not itself the distance at which a
        // troop counts as having arrived.
        if (GroundDistanceSquared(troop.Position(), position) > FP::EN1) {
            auto& place = troop.Get<ChildrenComponent>();
            place.RallyPoint = position;
            place.RallyPointChanged = true;
        }
    });
}

void GoToRallyPoint(const AiUnit& troop, TdBehaviorComponent& ai)
{
    auto& place = troop.Get<ChildrenComponent>();
    const bool isPet = ai.TdBehaviorType == BehaviorType::TdHeroPet;
    // Has to come before the offset is read, because a hero joining or leaving changes it.
    if (!isPet)
        UpdatePartnership(troop, ai);
    const FVector offset = isPet ? RandomPetOffset(troop.Sim.Random) : place.LocalPositionOffset;
    ai.TargetPosition = troop.Sim.Pathfinding->PathQuery(troop.Position(), place.RallyPoint + offset);
    GoToPosition(troop, ai.PathingParams, ai.TargetPosition, isPet && !troop.Stats().IsAir());
    DisEngageOrAttack(troop, ai);
    // The centre is the bare rally point. The troop's own offset is added again whenever its home
    // is worked out.
    SetDefenseAreaCenter(troop, ai, place.RallyPoint);
    place.RallyPointChanged = false;
}

bool TryJoinFormation(const AiUnit& hero, const AiUnit& troop)
{
    const auto& troopAi = troop.Get<TdBehaviorComponent>();
    const AiUnit barracks = troop.Other(troop.Get<ChildrenComponent>().Parent);
    // A hero already in this formation is turned down, so joining twice changes nothing. The
    // barracks must exist before its buffer is read.
    if (!UnitIsIdle(troop, troopAi.TargetEntity) || barracks.Id == PartnerOf(hero) ||
        !UnitExists(hero.Sim.World, barracks.Id) || barracks.Buffer<ChildrenEntityBufferElement>().size() < 2)
        return false;
    // One limit applies to all the fellows: the reset radius of the troop that was approached.
    ForEachTroop(barracks, [&](const AiUnit& fellow) {
        MakeRoomFor(hero, fellow.Get<ChildrenComponent>(), troopAi.ResetRadius);
    });
    // Releases the barracks the hero was with before. It has to run before the new link is made,
    // since it clears the hero's partner.
    ResetTroopFormationByHero(hero);
    MakePartners(hero, barracks);
    return true;
}

void ResetTroopFormationByHero(const AiUnit& hero)
{
    const AiUnit barracks = hero.Other(PartnerOf(hero));
    // Without a partner nothing happens, so callers need not check whether the hero is in a
    // formation.
    if (!UnitExists(hero.Sim.World, barracks.Id))
        return;
    ForEachTroop(barracks, [](const AiUnit& troop) {
        auto& place = troop.Get<ChildrenComponent>();
        place.LocalPositionOffset = place.LocalPositionOffsetOrigin;
    });
    // Both ends are cleared together, after the loop has put the offsets back.
    PartnerOf(barracks) = PartnerOf(hero) = {};
}

} // namespace ZEVO::Engine::Simulation
