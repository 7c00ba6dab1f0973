// Script functions that place, turn, attach and detach units.
#include "Engine/Components/Transform.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Movers/UnitAttachSystem.h"
#include "Platform/Core/PortableMath.h"

#include <numbers>

namespace ZEVO::Engine::Scripting {
namespace {

// Becomes an FVector with right as x, up as y and forward as z. All zeros count as not given, so a
// script cannot ask for a zero offset through this type while another offset is set.
struct ExplicitOffset {
    double right = 0, up = 0, forward = 0;

    void Describe(Lua::Fields& fields) { fields.Of("ExplicitOffset")("right", right)("up", up)("forward", forward); }
};

/// The angles are in degrees.
struct PolarOffset {
    // Yaw turns from forward (z) towards right (x), and a positive pitch points downwards. As with
    // the explicit offset, three zeros mean not given.
    double yaw = 0, pitch = 0, distance = 0;

    void Describe(Lua::Fields& fields) { fields.Of("PolarOffset")("yaw", yaw)("pitch", pitch)("distance", distance); }
};

/// Of the three offsets, the first that is given holds.
struct AttachOffsetOptions {
    ExplicitOffset explicit_offset;
    PolarOffset polar_offset;
    // Looked at only when both offsets above are entirely zero.
    bool use_current_offset = false;
    bool use_child_facing = false;
    AttachOrientationType orientation_type{};

    void Describe(Lua::Fields& fields)
    {
        fields.Of("AttachOffsetOptions")("explicit_offset", explicit_offset)("polar_offset", polar_offset);
        fields("use_current_offset", use_current_offset)("use_child_facing", use_child_facing);
        fields("orientation_type", orientation_type);
    }
};

// Yaw 90, pitch 0 and distance 2 give about (2, 0, 0); yaw 0 gives (0, 0, 2); pitch 90 gives (0,
// -2, 0).
FVector ToVector(const PolarOffset& polar)
{
    using Platform::PortableMath::Cos, Platform::PortableMath::Sin;
    constexpr float Radians = std::numbers::pi_v<float> / 180;
    const float yaw = static_cast<float>(polar.yaw) * Radians, pitch = static_cast<float>(polar.pitch) * Radians;
    // Sin and Cos come from PortableMath because the standard library's versions may differ in the
    // last digits between platforms, and this offset goes into the simulated world.
    const FVector direction(FP::FromFloat(Cos(pitch) * Sin(yaw)), FP::FromFloat(-Sin(pitch)),
                            FP::FromFloat(Cos(pitch) * Cos(yaw)));
    // Converting each part to FP can leave the length slightly off 1, so the direction is
    // normalised again before scaling. A negative distance points the opposite way.
    return direction.normalized() * FP::FromDouble(polar.distance);
}

FVector OffsetOf(ScriptingApi& side, Entity child, Entity parent, const AttachOffsetOptions& option)
{
    // One part other than zero is enough: (0, 1.5, 0) is used as it is, and any polar offset
    // beside it is ignored.
    if (const auto [right, up, forward] = option.explicit_offset; right != 0 || up != 0 || forward != 0)
        return {FP::FromDouble(right), FP::FromDouble(up), FP::FromDouble(forward)};
    // The angles count as well as the distance. Yaw 90 with distance 0 is therefore taken as given
    // and yields a zero offset, even when use_current_offset is set.
    if (const PolarOffset& polar = option.polar_offset; polar.yaw != 0 || polar.pitch != 0 || polar.distance != 0)
        return ToVector(polar);
    // Keeps the child where it stands relative to the parent. This is the plain difference of the
    // two positions, not turned into the parent's facing here.
    if (option.use_current_offset)
        return Read<PositionComponent>(side, child).Value - Read<PositionComponent>(side, parent).Value;
    return {};
}

void AttachUnit(ScriptingApi& side, const Unit& childUnit, const Unit& parentUnit, const AttachOffsetOptions& option)
{
    const auto child = Resolve(side, childUnit), parent = Resolve(side, parentUnit);
    // The simulation's function takes the parent first, the script's the child first. Both are
    // plain entities, so swapping them would still compile and attach the wrong way round.
    if (child && parent)
        Simulation::AttachUnit(side.Sim.World, *parent, *child, OffsetOf(side, *child, *parent, option),
                               option.use_child_facing, option.orientation_type);
}

void DetachUnit(ScriptingApi& side, const Unit& unit)
{
    if (const auto entity = Resolve(side, unit))
        Simulation::DetachUnit(side.Sim.World, *entity);
}

Float2 GetUnitPosition2D(ScriptingApi& side, const Unit& unit)
{
    return Float2::From(
        Read<PositionComponent>(side, ResolveOrReport(side, unit, "GetUnitPosition2D called on non-exist unit.")).xz());
}

Float3 GetUnitPosition3D(ScriptingApi& side, const Unit& unit)
{
    return Float3::From(Read<PositionComponent>(side, Resolve(side, unit)).Value);
}

enum Motion { Teleport, Interpolate };

// Both motions write the new position at once and differ in the error text and the Teleport flag.
// A missing unit throws here, whereas the rotation functions below just return.
template <Motion How>
void SetPosition(ScriptingApi& side, const Unit& unit, FP x, FP y, FP z)
{
    const Entity entity =
        ResolveOrThrow(side, unit,
                       How == Teleport ? "SetUnitPosition called on non-exist unit {0}."
                                       : "SetUnitPosition3DWithInterpolation called on non-exist unit {0}.");
    auto& position = side.Sim.World.Get<PositionComponent>(entity);
    position.Value = {x, y, z};
    // Written on every call, also as false, so that a flag left by an earlier teleport does not
    // carry over into an interpolated move.
    position.Teleport = How == Teleport;
}

template <Motion How>
void SetPositionAsync(ScriptingApi& side, const Unit& unit, FP x, FP y, FP z)
{
    // Hands the move to the simulation's queue and leaves PositionComponent untouched here. The
    // last argument asks for interpolation, the reverse of the Teleport flag in SetPosition.
    EnqueueSetUnitPosition(side.Sim, unit.GetEntityOrThrow(side.Sim.World), {x, y, z}, How == Interpolate);
}

// Wraps any of the 3D setters for scripts that give x and z. The height is fixed at 0 and not read
// from the terrain: (5, 7) becomes (5, 0, 7).
template <auto Set3D>
void OnGround(ScriptingApi& side, const Unit& unit, FP x, FP z)
{
    Set3D(side, unit, x, 0, z);
}

Float3 GetUnitRotationEuler(ScriptingApi& side, const Unit& unit)
{
    const auto entity = Resolve(side, unit);
    // A missing unit is answered here with default angles, before any rotation is read.
    return entity ? Float3::From(Read<RotationComponent>(side, entity).Value().eulerAngles()) : Float3();
}

void SetUnitRotationEuler(ScriptingApi& side, const Unit& unit, FP x, FP y, FP z)
{
    if (const auto entity = Resolve(side, unit)) {
        const FQuaternion rotation = FQuaternion::Euler(x, y, z);
        // Target and current rotation get the same value. Setting the current one alone would
        // leave the turning component aiming at its earlier target.
        side.Sim.World.Get<TurningComponent>(*entity).SetTargetRotation(rotation);
        side.Sim.World.Get<RotationComponent>(*entity).SetValue(rotation);
    }
}

void TurnUnitTowardsWithDuration(ScriptingApi& side, const Unit& unit, FP dx, FP dz, FP duration)
{
    const auto entity = Resolve(side, unit);
    if (!entity)
        return;
    const FQuaternion rotation = Facing(dx, dz);
    auto& turning = side.Sim.World.Get<TurningComponent>(*entity);
    turning.SetTargetRotation(rotation);
    turning.TurningDuration = duration;
    // With a duration of 0 or less the unit faces the new direction at once. With 0.5, say, only
    // the target and the duration are set here and the current rotation is left for the turn to
    // change.
    if (duration <= 0)
        side.Sim.World.Get<RotationComponent>(*entity).SetValue(rotation);
}

} // namespace

void DeclarePlacement(Api api)
{
    api.AddType<ExplicitOffset>({.NeedCheck = true});
    api.AddType<PolarOffset>({.NeedCheck = true});
    api.AddType<AttachOffsetOptions>();

    api.Add("GetUnitPosition2D", GetUnitPosition2D, {"unit"})
        .Editor("Unit", "Get Unit Position (2D)", "Position of %1");
    api.Add("GetUnitPosition3D", GetUnitPosition3D, {"unit"})
        .Editor("Unit", "Get Unit Position (3D)", "3D position of %1");
    api.Add("SetUnitPosition3D", SetPosition<Teleport>, {"unit", "x", "y", "z"})
        .Editor("Unit", "Set Unit Position (3D, Teleport)", "Teleport %1 to (%2, %3, %4)");
    api.Add("SetUnitPosition2D", OnGround<SetPosition<Teleport>>, {"unit", "x", "z"})
        .Editor("Unit", "Set Unit Position (2D, Teleport)", "Teleport %1 to (%2, %3)");
    api.Add("SetUnitPosition3DWithInterpolation", SetPosition<Interpolate>, {"unit", "x", "y", "z"})
        .Editor("Unit", "Set Unit Position (3D, Interpolate)", "Move %1 to (%2, %3, %4)");
    api.Add("SetUnitPosition2DWithInterpolation", OnGround<SetPosition<Interpolate>>, {"unit", "x", "z"})
        .Editor("Unit", "Set Unit Position (2D, Interpolate)", "Move %1 to (%2, %3)");
    // The Async names show the same editor texts as their direct counterparts but are hidden in
    // the wiki.
    api.Add("SetUnitPosition3DAsync", SetPositionAsync<Teleport>, {"unit", "x", "y", "z"})
        .Editor("Unit", "Set Unit Position (3D, Teleport)", "Teleport %1 to (%2, %3, %4)")
        .HideInWiki();
    api.Add("SetUnitPosition2DAsync", OnGround<SetPositionAsync<Teleport>>, {"unit", "x", "z"})
        .Editor("Unit", "Set Unit Position (2D, Teleport)", "Teleport %1 to (%2, %3)")
        .HideInWiki();
    api.Add("SetUnitPosition3DWithInterpolationAsync", SetPositionAsync<Interpolate>, {"unit", "x", "y", "z"})
        .Editor("Unit", "Set Unit Position (3D, Interpolate)", "Move %1 to (%2, %3, %4)")
        .HideInWiki();
    api.Add("SetUnitPosition2DWithInterpolationAsync", OnGround<SetPositionAsync<Interpolate>>, {"unit", "x", "z"})
        .Editor("Unit", "Set Unit Position (2D, Interpolate)", "Move %1 to (%2, %3)")
        .HideInWiki();

    api.Add("GetUnitRotationEuler", GetUnitRotationEuler, {"unit"})
        .Editor("Unit", "Get Unit Rotation (Euler)", "Euler rotation of %1");
    api.Add("SetUnitRotationEuler", SetUnitRotationEuler, {"unit", "x", "y", "z"})
        .Editor("Unit", "Set Unit Rotation (Euler)", "Set %1 rotation to euler (%2, %3, %4)");
    // Shares its function with TurnUnitTowardsWithDuration. Left out, duration is 0, so
    // TurnUnitTowards(unit, 1, 0) turns the unit immediately.
    api.Add("TurnUnitTowards", TurnUnitTowardsWithDuration, {"unit", "dx", "dz", Arg("duration") = 0})
        .Editor("Unit", "Turn Unit To Direction", "Turn %1 to direction (%2, %3) in %4 seconds");
    api.Add("TurnUnitTowardsWithDuration", TurnUnitTowardsWithDuration, {"unit", "dx", "dz", "duration"});

    api.Add("AttachUnit", AttachUnit, {"childUnit", "parentUnit", "option"})
        .Editor("Unit", "Attch One Unit To Another", "Attch unit %1 to unit %2 with offset %3");
    api.Add("DetachUnit", DetachUnit, {"unit"}).Editor("Unit", "Detach Unit", "Detach unit %1");
}

} // namespace ZEVO::Engine::Scripting
