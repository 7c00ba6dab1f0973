// Decides the developer's HUD text of counters and the wire frames of units.

#include "Engine/UI/MatchDiagnostics/DebugHud.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Common/ObjectTracker.h"
#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Simulation/Combat/Weapons.h"
#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"
#include "Platform/Ui/Tween/Tweener.h"

#include <fmt/format.h>
#include <malloc.h>

namespace ZEVO::Engine::UI {
namespace {

using Platform::Color;

// Looks the name up linearly and appends it when it is new, so the list keeps the order of first
// meeting. A new name starts at `by` itself, which may be 0: that lists the name without counting
// it yet.
void Raise(Counts& counts, const std::string& name, int by = 1)
{
    const auto found = std::ranges::find(counts, name, &Counts::value_type::first);
    if (found == counts.end())
        counts.emplace_back(name, by);
    else
        found->second += by;
}

// Tells a first meeting from a repeat, which the count alone cannot do, because a listed name may
// still stand at 0.
bool Contains(const Counts& counts, const std::string& name)
{
    return std::ranges::find(counts, name, &Counts::value_type::first) != counts.end();
}

// Walks the presentation's interpolated twins and not the simulation's entities, so a unit without
// a twin is not listed. Twins whose simulation entity has no UnitComponent are dropped, which is
// why callers read that component without testing for it.
std::vector<Entity> Units(const Simulation::SimContext& sim, const Platform::World& presentation)
{
    std::vector<Entity> units;
    presentation.Each([&](Entity, const Presentation::InterpolatedEntity& twin) {
        if (sim.World.Has<UnitComponent>(twin.SimulationEntity))
            units.push_back(twin.SimulationEntity);
    });
    return units;
}

Platform::Vec3 ToFloats(const FVector& v)
{
    return {v.x.AsFloat(), v.y.AsFloat(), v.z.AsFloat()};
}

bool IsIn(BehaviorType type, std::initializer_list<BehaviorType> types)
{
    return std::ranges::find(types, type) != types.end();
}

} // namespace

std::string RedGreenColoredValue(float value, float lowBound, float highBound)
{
    // The bounds must differ, because the span divides below. It is negative when the green bound
    // is the higher one, and the signs then cancel in `t`.
    const float span = highBound - lowBound;
    const float t = std::clamp(value / span - lowBound / span, 0.0f, 1.0f);
    // Red climbs to full over the first half of the range and green falls over the second, so the
    // middle is yellow. With value 30 and bounds 60 and 16, `t` is about 0.68: red is capped at
    // 255, green is 2 * 0.32 * 255, about 162, and the colour is ffa200.
    const int red = static_cast<int>(std::clamp(2 * t, 0.0f, 1.0f) * 255);
    const int green = static_cast<int>(std::clamp(2 * (1 - t), 0.0f, 1.0f) * 255);
    std::string number = fmt::format("{:.2f}", value);
    // At most two decimals, without trailing zeros.
    number.erase(number.find_last_not_of('0') + 1);
    // A finite number was printed with its point, so the trimming above stops there at the latest
    // and spares the zeros of the whole part: 100.00 becomes "100." and here "100".
    if (number.back() == '.')
        number.pop_back();
    return fmt::format("<color=#{:02x}{:02x}00>{}</color>", red, green, number);
}

Counts DebugHud::GetUnitNumber(const Simulation::SimContext& sim, const Platform::World& presentation)
{
    // The unit type's numeric value indexes the list made from these names, so their order must
    // match the enumeration. A further type needs a name and a counter here, or the index below
    // runs past the end.
    static constexpr const char* names[] = {"Unit", "Missile", "Structure"};
    Counts counts{{names[0], 0}, {names[1], 0}, {names[2], 0}};
    for (const Entity unit : Units(sim, presentation))
        ++counts[static_cast<std::size_t>(sim.World.Get<UnitComponent>(unit).UnitType())].second;
    return counts;
}

std::pair<Counts, Counts> DebugHud::GetDisableAndRemoveBehaviorNumber(const Simulation::SimContext& sim,
                                                                      const Platform::World& presentation)
{
    Counts disable, remove;
    for (const Entity unit : Units(sim, presentation)) {
        // Units without a passive behaviour buffer are normal and add nothing.
        const auto* passives = sim.World.TryBuffer<PassiveBehaviorBufferElement>(unit);
        if (!passives)
            continue;
        // The counts run over all units together: three instances of one name leave 2, whether one
        // unit carries them or three do.
        for (const PassiveBehaviorBufferElement& passive : *passives) {
            // An instance whose id has no data is passed over, since both its name and its
            // validators come from there.
            const Data::BehaviorInfo* info = sim.Data.BehaviorData.Get(passive.BehaviorId);
            if (!info)
                continue;
            // The first instance of a name records 0, so a count is of the instances beyond the first.
            if (!info->Proto.BehaviorValidatorsDisable().Empty())
                Raise(disable, info->Name, Contains(disable, info->Name) ? 1 : 0);
            // Tested apart from the disabling rules, so a behaviour that has both kinds of
            // validator appears in both lists.
            if (!info->Proto.BehaviorValidatorsRemove().Empty())
                Raise(remove, info->Name, Contains(remove, info->Name) ? 1 : 0);
        }
    }
    return {disable, remove};
}

Counts DebugHud::GetActorNumber(const Platform::World& presentation)
{
    // The entry exists before the walk, so a world without actors still reports "Actor" with 0.
    Counts counts{{"Actor", 0}};
    presentation.Each([&](Entity, const Presentation::ActorComponent&) { ++counts[0].second; });
    return counts;
}

void DebugHud::Update(DebugToggle& toggles, float delta, const Sources& sources)
{
    // A request drops what is left of the cooldown and falls through to the rebuild in the same
    // call. The flag is cleared here, so one request causes one rebuild.
    if (toggles.HudNeedUpdate) {
        toggles.HudNeedUpdate = false;
        m_debugHudCooldown = 0;
    } else if (m_debugHudCooldown > 0) {
        // The call that uses up the cooldown still returns, and the next one rebuilds. With frames
        // of 1 s, three calls count from 3 to 0 and the fourth writes the text.
        m_debugHudCooldown -= delta;
        return;
    }
    // Set before the options are read, so while the HUD is off they are looked at again only after
    // the cooldown, unless an update is requested.
    m_debugHudCooldown = 3;
    const DebugToggle::HudOptions options = toggles.CurrentHud();
    // HudText keeps its last content on this way out, because it is assigned only at the end of a
    // full build.
    if (!options.HudEnabled())
        return;

    std::string text = "\n";
    if (options.ShowFps && sources.Performance) {
        // The bounds run downwards here, as a high rendering rate is the good one: 60 and above is
        // green, 16 and below is red.
        text += "FPS(Render): " + RedGreenColoredValue(static_cast<float>(sources.Performance->FPS()), 60, 16) + "\n\n";
        text += "FPS(Simulation): " +
                RedGreenColoredValue(static_cast<float>(sources.Performance->SimulationFPS()), 16, 32) + "\n\n";
        text += "Custom UI Count: " +
                RedGreenColoredValue(static_cast<float>(InGameUILayoutComponent::InitializedUICount()), 0, 3000) + "/" +
                RedGreenColoredValue(static_cast<float>(InGameUILayoutComponent::UICount()), 0, 3000) + "\n\n";
    }
    if (options.ShowMemoryUsage) {
        const struct mallinfo2 heap = mallinfo2();
        // This is a factor and not a size: it multiplies a byte count, so 52428800 bytes show as
        // 50.
        const float mebibyte = 1.0f / (1 << 20);
        text += "Memory: \n";
        // Blocks that malloc maps separately are not part of the arena's figures, so `hblkhd` is
        // added both to the used sum here and to the reserved sum below.
        text += " - Native Used: " +
                RedGreenColoredValue(static_cast<float>(heap.uordblks + heap.hblkhd) * mebibyte, 50, 800) + "\n";
        text += " - Native Heap Reserved: " +
                RedGreenColoredValue(static_cast<float>(heap.arena + heap.hblkhd) * mebibyte, 50, 800) + "\n";
        text += fmt::format(" - Tweens: {0}\n", sources.Tweens ? sources.Tweens->ActiveCount() : 0);
        for (const auto& [type, count] : Common::ObjectTracker::Count())
            text += fmt::format(" - {0}: {1}\n", type, count);
    }
    if (options.ShowSceneObjectStatus) {
        for (const auto& [name, count] : GetUnitNumber(sources.Sim, sources.Presentation))
            text += name + " : " + RedGreenColoredValue(static_cast<float>(count), 20, 100) + "\n";
    }
    if (options.ShowSceneBehaviorStatus) {
        const auto [disable, remove] = GetDisableAndRemoveBehaviorNumber(sources.Sim, sources.Presentation);
        // Appends to the shared text, so each call has to follow the heading it belongs to.
        const auto list = [&](const Counts& counts) {
            // A behaviour carried once is not listed.
            for (const auto& [name, count] : counts) {
                if (count >= 1)
                    text += name + " : " + RedGreenColoredValue(static_cast<float>(count), 20, 200) + "\n";
            }
        };
        text += "Behaviors with Disable Validators: \n";
        list(disable);
        text += "\nBehaviors with Remove Validators: \n";
        list(remove);
    }
    if (options.ShowSceneActorStatus) {
        for (const auto& [name, count] : GetActorNumber(sources.Presentation))
            text += name + " : " + RedGreenColoredValue(static_cast<float>(count), 20, 100) + "\n";
    }
    // The whole text is swapped in at once, so a reader of the toggles does not see a half-built
    // one.
    toggles.HudText = text + "\n";
}

void UnitEntityDebugDraw(const Simulation::SimContext& sim, Entity unit, const DebugToggle::Switches& switches,
                         DebugShapes& shapes)
{
    const World& world = sim.World;
    const UnitComponent* component = world.TryGet<UnitComponent>(unit);
    if (!component)
        return;
    if (switches.DrawWaypoints) {
        // This comes before the behaviour test further down, so units without TdBehaviorComponent
        // show their path too. An empty path draws nothing.
        if (const auto* path = world.TryBuffer<PathfindingWayPoints>(unit); path && !path->empty()) {
            // The buffer holds wrapped points, while DrawPath takes a contiguous span of bare
            // vectors, hence the copy. The vector only has to live through the call below.
            std::vector<FVector> points;
            points.reserve(path->size());
            for (const PathfindingWayPoints& point : *path)
                points.push_back(point.Value);
            shapes.DrawPath(points, 0);
        }
    }
    // Position, rotation and stats are read without a test, so an entity with UnitComponent must
    // carry all three.
    FVector ground = world.Get<PositionComponent>(unit).Value;
    // Circles centred on the unit lie on the plane y = 0, whatever height the unit itself has.
    ground.y = 0;
    const Platform::Vec3 p = ToFloats(ground);
    const Platform::Vec3 o = ToFloats(world.Get<RotationComponent>(unit).GetWorldOrientation());
    const Platform::Vec3 up = Platform::Axis::Up;
    const float radius = world.Get<UnitStatsComponent>(unit).Radius().AsFloat();
    // Gives all circles of this function 40 segments, and plain solid lines unless the caller asks
    // otherwise.
    const auto circle = [&](Platform::Vec3 centre, Platform::Vec3 turn, float r, Color color, bool seeThrough = false,
                            bool dotted = false) { shapes.DrawCircle(centre, turn, r, color, seeThrough, 40, dotted); };

    if (switches.DrawWeaponRange || switches.DrawWeaponScanRange) {
        for (const WeaponBufferElement& weapon : world.Buffer<WeaponBufferElement>(unit)) {
            const Data::WeaponStats& stats = Simulation::InfoOf(sim, weapon).Stats;
            // Draws the range measured from the unit's edge as a solid ring and the bare range as
            // a dotted one. Range 5 and radius 0.5 give a solid ring at 5.5 and a dotted one at 5;
            // with radius 0 the two would coincide, so only the solid one is drawn.
            const auto ring = [&](float range, Color on, Color off) {
                if (range == 0)
                    return;
                // A disabled weapon keeps its hue at half the opacity, so its ring can still be
                // told from an enabled one's.
                const Color color = weapon.Enabled ? on : off;
                const float reach = range + radius;
                circle(p, o, reach, color);
                if (reach != range)
                    circle(p, o, range, color, true, true);
            };
            if (switches.DrawWeaponRange)
                ring(Simulation::ModifiedRange(stats, weapon).AsFloat(), {1, 0, 1, 1}, {1, 0, 1, 0.5f});
            if (switches.DrawWeaponScanRange)
                ring(Simulation::ModifiedScanRange(stats, weapon).AsFloat(), {1, 1, 0, 1}, {1, 1, 0, 0.5f});
        }
    }

    const TdBehaviorComponent* td = world.TryGet<TdBehaviorComponent>(unit);
    if (!td)
        return;
    using B = BehaviorType;
    const BehaviorType t = td->TdBehaviorType;
    // The types whose engage, defence and reset circles are all centred on DefenseAreaCenter.
    const auto inA = [&] {
        return IsIn(
            t, {B::TdHero, B::TdHeroPet, B::TdTowerTroop, B::TdCreepAggressive, B::TdJungleCreep, B::TdSummonedTroop});
    };
    // The defence circle is also drawn for these two further types, which the engage and reset
    // circles treat differently.
    const bool inB = inA() || t == B::GenericControllableUnit || t == B::Wander;
    // Both are fetched without a test, so an entity with TdBehaviorComponent must carry these two
    // as well. Their Enabled flags decide below whether they draw.
    const auto& generic = world.Get<GenericControllableUnitBehavior>(unit);
    const auto& wander = world.Get<WanderBehavior>(unit);
    const Color red{1, 0, 0, 1}, orange{1, 0.5f, 0, 1}, green{0, 1, 0, 1};
    if (switches.DrawEngageRange && td->EngageRadius != 0) {
        if (inA())
            circle(ToFloats(td->DefenseAreaCenter), up, td->EngageRadius.AsFloat(), red);
        else if (t == B::GenericControllableUnit)
            circle(p, o, td->EngageRadius.AsFloat(), red);
    }
    if (switches.DrawDefenseRadius) {
        if (td->Enabled && td->DefenseRadius != 0 && inB)
            circle(ToFloats(td->DefenseAreaCenter), up, td->DefenseRadius.AsFloat(), orange);
        if (generic.Enabled)
            circle(ToFloats(generic.LeashCenter), up, generic.LeashRadius.AsFloat(), orange);
        if (wander.Enabled)
            circle(ToFloats(wander.WanderCenter), up, wander.WanderRadius.AsFloat(), orange);
    }
    if (switches.DrawResetRadius) {
        // A radius of 0 draws nothing, but a tiny one is widened to stay visible: 0.05 is drawn as
        // 0.2.
        if (td->Enabled && td->ResetRadius != 0 && inA())
            circle(ToFloats(td->DefenseAreaCenter), up, std::max(td->ResetRadius, FP::FromFloat(0.2f)).AsFloat(),
                   green);
        if (generic.Enabled)
            circle(ToFloats(generic.LeashCenter), up, generic.LeashResetRadius.AsFloat(), green);
    }
    const bool missile = component->UnitType() == Components::UnitType::Missile;
    // Lifted by 0.1 so that it does not lie in the same plane as the range rings at y = 0.
    if ((switches.DrawUnitRadius && !missile) || (switches.DrawMissileRadius && missile))
        circle(p + Platform::Vec3(0, 0.1f, 0), o, radius, missile ? Color{0, 1, 1, 1} : Color{0, 0, 1, 1});
}

} // namespace ZEVO::Engine::UI
