#pragma once

#include "Engine/Components/Basics.h"

// Where an entity is, which way it faces, and what it is attached to. `TurningSystem::RunTurnJob` in
// Engine/Simulation/Movement/TurningSystem.cpp turns a unit toward its `TurningComponent`; `UnitAttachSystem::Follow`
// in Engine/Simulation/Movers/UnitAttachSystem.cpp carries an attached one (`UnitAttachComponent`), lower tiers first.
namespace ZEVO::Engine::Components {

struct PositionComponent {
    FVector Value;
    /// Not 0 when the entity was placed rather than moved: the presentation then does not blend from the old place.
    std::int32_t Teleport = 0;
    Padding<4> Pad;

    PositionComponent() = default;
    explicit PositionComponent(const FVector& value) : Value(value), Teleport(1) {}

    FVector2 xz() const { return Value.xz(); }
    void SetXz(FVector2 ground) { Value.SetXz(ground); }
};

/// The world rotation. It is normalised whenever it is set.
class RotationComponent {
public:
    RotationComponent() = default;
    explicit RotationComponent(const FQuaternion& rotation) { SetValue(rotation); }

    const FQuaternion& Value() const { return m_rotationWorld; }
    void SetValue(const FQuaternion& rotation) { m_rotationWorld = rotation.normalized(); }

    FVector GetWorldOrientation(const FVector& initialForward = FVector::forward) const
    {
        return (m_rotationWorld * initialForward).normalized();
    }

private:
    friend FieldList<RotationComponent>;

    FQuaternion m_rotationWorld;
};

/// The rotation that a unit is turning to.
class TurningComponent {
    friend FieldList<TurningComponent>;

    FQuaternion m_targetRotation;

public:
    /// Degrees per second.
    FP TurningSpeed;
    /// Seconds left of a timed turn; without one the speed sets the pace.
    FP TurningDuration;

    TurningComponent() = default;
    /// Keeps the rotation as it is given.
    explicit TurningComponent(const FQuaternion& worldRotation, FP turningSpeed = 0)
        : m_targetRotation(worldRotation), TurningSpeed(turningSpeed)
    {}

    const FQuaternion& TargetRotation() const { return m_targetRotation; }

    /// Ends a timed turn; to start one, set `TurningDuration` afterwards.
    void SetTargetRotation(const FQuaternion& rotation)
    {
        m_targetRotation = rotation.normalized();
        TurningDuration = 0;
    }
};

/// On every entity that the presentation interpolates.
struct InterpolationInitializationData {
    /// Whether its starting place has been recorded.
    bool Initialized = false;
};

struct UnitAttachStateComponent {
    /// The entity whose `UnitAttachComponent` holds this unit on a parent, or null.
    Entity AttachmentEntity;
};

enum class AttachOrientationType : std::int32_t { ParentOrientation, WorldOrientation };

/// An attachment is an entity of its own.
struct UnitAttachComponent {
    /// The attached unit.
    Platform::Entity Entity;
    Platform::Entity Parent;
    bool UseSourceFacing = false;
    FVector Offset;
    AttachOrientationType OrientationType{};
};

/// How far down its chain an attachment is: 1 on a free parent. Lower tiers move first.
struct UnitTierComponent {
    std::int32_t Tier = 0;

    friend auto operator<=>(UnitTierComponent, UnitTierComponent) = default;
};

} // namespace ZEVO::Engine::Components
