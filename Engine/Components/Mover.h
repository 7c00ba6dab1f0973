#pragma once

#include "Engine/Components/EffectCaster.h"

// The flight of a missile, or of any unit that an effect has launched: `MoverSystem::OnDeterministicUpdate` in
// Engine/Simulation/Movers/MoverSystem.cpp flies it and changes its `MoverStage` (`ChangeStageIfDue`); the stages are
// built by `StageBuilder::From` in MoverStages.cpp, and each motion is stepped by `UpdateStage` in Motions.cpp.
namespace ZEVO::Engine::Components {

/// `MultiStage` is a kind of definition only: a running stage is always one of the others.
enum class MotionType : std::int32_t { None, Guidance, Ballistic, SineWave, Orbiting, MultiStage, Throw };

/// Whether the flying unit dies of its impact or lives on.
enum class MissileDeathType : std::int32_t { Impact, None };

/// The state of one stage. Each kind of motion uses its own few fields.
struct MoverParameters {
    FVector Position;

    // Guidance and throw; the current speed serves all but orbits.
    FP Acceleration;
    FP CurrentSpeed;
    FP MinSpeed;
    FP MaxSpeed;

    // Ballistic. Without a flight time, it follows from the speed.
    FP FlightTime;
    FP ElapsedFlightTime;
    FP Gravity;

    // Sine wave.
    FP Amplitude;
    std::int32_t PeakCount = 0;
    Padding<4> Pad0;
    FVector StartPosition;
    FP TraveledDistance;

    // Orbit. Angles are in degrees.
    FVector Axis;
    FVector InitialVector;
    FP DegreePerSecond;
    FP Speed;
    FP Radius;
    FP CircleLength;
    FP LifeTimer;
    FP CurrentAngle;
    bool DestroyIfTimeUp = false;
    bool DestroyIfOrphan = false;
    Padding<6> Pad1;

    // Throw.
    FVector Direction;

    static MoverParameters FromSpeed(const FVector& startPosition, FP speed)
    {
        return {.Position = startPosition, .CurrentSpeed = speed, .MinSpeed = speed, .MaxSpeed = speed};
    }

    /// Where the bounds cross, the upper one holds.
    void AdjustSpeed(FP deltaTime)
    {
        CurrentSpeed = FMath::Min(FMath::Max(CurrentSpeed + Acceleration * deltaTime, MinSpeed), MaxSpeed);
    }
};

struct MoverStage {
    MotionType Type{};
    /// Its place in a multi-stage definition.
    std::int32_t Index = 0;
    MoverParameters Parameters;
    FP TraveledTime;
    FP TraveledDistance;
    FP ExitTime;
    FP ExitDistance;
};

struct MoverComponent {
    /// The id of the definition; 0 for a mover that has only a speed.
    std::int32_t Id = 0;
    Padding<4> Pad0;
    EffectCaster Caster;
    EffectSource Source;
    Components::Target Target;
    /// What the start position follows.
    Components::Target OrbitingCenterTarget;
    std::int32_t LaunchEffect = 0;
    std::int32_t ImpactEffect = 0;
    /// Searches around the flying unit, every frame.
    std::int32_t AreaSearchEffect = 0;
    std::int32_t SimpleAreaSearchEffect = 0;
    MissileDeathType DeathType{};
    Padding<4> Pad1;
    FVector LastStartPosition;
    FVector LaunchOffset;
    FVector MoverLocation;
    /// The point aimed at; it stays when the target unit is gone.
    FVector LastTargetLocation;
    FVector TargetOffset;
    bool NoRotation = false;
    bool Upright = false;
    bool StayOnNavMesh = false;
    Padding<5> Pad2;
    /// Of type `None` when the unit is not flying.
    MoverStage PrimaryStage;
    /// The stage that is being blended out.
    MoverStage TransitionStage;
    /// The impact falls on the ground if the target unit is gone or dead.
    bool UnitOrLocation = false;
    Padding<7> Pad3;
    FVector NewLocation;
    FVector LastLocation;
    bool HitTarget = false;
    bool ArriveOnSearchHit = false;
    bool AreaSearchHit = false;
    /// The search covers the distance flown in the frame.
    bool DynamicSearchArea = false;
    bool UniqueTargetsOnly = false;
    Padding<3> Pad4;

    MotionType Type() const { return PrimaryStage.Type; }
    bool DestroyIfOrphan() const { return PrimaryStage.Parameters.DestroyIfOrphan; }
};

enum class MotionOverlayType : std::int32_t { None, SineWave, Orbiting };

/// A wave or spiral laid over the flight of a multi-stage mover.
struct MoverMotionOverlay {
    MotionOverlayType Type{};
    /// How fast `Scale` follows its target, per unit flown.
    FP ScaleAdjustmentSpeed;
    /// The roll about the direction of flight, in degrees.
    FP Rotation;
    /// The amplitude or radius.
    FP Scale;
    FVector InputPosition;
    /// The phase, in radians.
    FP Progress;
    FVector ForwardDirection;
    FVector LeftDirection;
    FP WaveLength;
    FP DegreesPerSecond;
};

/// One unit that the mover's searches have already affected.
struct SearchedUnits {
    Entity Value;
};

} // namespace ZEVO::Engine::Components
