#pragma once

#include "Engine/Components/BehaviorModifier.h"

// Who a unit is (`UnitComponent`) and what state it is in (`UnitStatsComponent`, `UnitState`): `InitializeUnit` in
// Engine/Simulation/Units/UnitCreation.cpp sets it up, `ApplyDeath` in Engine/Simulation/Effects/Death.cpp marks its
// death and pays its bounty, and `ResetModifications` in PassiveBehaviors/Modifiers.cpp counts its state flags.
namespace ZEVO::Engine::Components {

/// Whether the entity is a full unit, alive or dead.
bool UnitExists(const World& world, Entity entity);

struct IdComponent {
    std::int32_t Id = 0;
};

enum class UnitType : std::int32_t { Unit, Missile, Structure };

struct UnitComponent {
    struct TypeInfo {
        Components::UnitType UnitType{};
        /// The id in the catalogue of unit types.
        std::int32_t TypeId = 0;
        std::int32_t CardId = 0;
    };

    std::int32_t TeamId = 0;
    std::int32_t PlayerId = 0;
    TypeInfo Info;

    Components::UnitType UnitType() const { return Info.UnitType; }
    std::int32_t TypeId() const { return Info.TypeId; }
    std::int32_t CardId() const { return Info.CardId; }
};

enum class EntityState : std::int32_t { Uninitialized, Normal, Removing };

enum class UnitStateFlags : std::int32_t { None = 0, Dead = 2, Air = 32, Ground = 64, Selectable = 128 };

constexpr UnitStateFlags operator|(UnitStateFlags a, UnitStateFlags b)
{
    return static_cast<UnitStateFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

/// A flag that several causes can hold at once.
struct UnitStateFlag {
    /// From the unit's definition and from attachment.
    std::int32_t StaticCount = 0;
    /// From passive behaviours.
    std::int32_t DynamicCount = 0;

    std::int32_t Count() const { return StaticCount + DynamicCount; }
    explicit operator bool() const { return Count() > 0; }
    std::string ToString() const;
};

class UnitState {
    friend FieldList<UnitState>;

    std::int32_t m_data = 0;

public:
    UnitStateFlag SuppressMovement;
    UnitStateFlag SuppressTurning;
    UnitStateFlag SuppressWeapon;
    UnitStateFlag SuppressAbility;
    UnitStateFlag SuppressCollision;
    UnitStateFlag Immortal;
    UnitStateFlag Stealth;
    UnitStateFlag IgnorePathing;
    UnitStateFlag IgnoreMoveCmd;

    /// Whether all of `flags` are set.
    bool operator[](UnitStateFlags flags) const
    {
        const auto mask = static_cast<std::int32_t>(flags);
        return (m_data & mask) == mask;
    }

    void Set(UnitStateFlags flags, bool on)
    {
        const auto mask = static_cast<std::int32_t>(flags);
        m_data = on ? m_data | mask : m_data & ~mask;
    }
};

struct UnitStatsComponent {
    Components::EntityState EntityState{};
    Components::UnitState UnitState;
    FP TargetPriority;
    std::int32_t SelectionPriority = 0;
    Padding<4> Pad;
    FP OriginalRadius;
    BehaviorModifier RadiusModifier;

    FP Radius() const { return RadiusModifier.Apply(OriginalRadius); }
    bool IsAir() const { return UnitState[UnitStateFlags::Air]; }

    /// A unit that is not yet set up, or is being removed, counts as dead.
    bool Alive() const { return EntityState == Components::EntityState::Normal && !UnitState[UnitStateFlags::Dead]; }
    bool Dead() const { return !Alive(); }
    bool CanBeSelected() const { return Alive() && UnitState[UnitStateFlags::Selectable]; }
    bool CanMove() const { return Alive() && !UnitState.SuppressMovement; }
    bool CanTurn() const { return Alive() && !UnitState.SuppressTurning; }

    void MarkDeath(bool dead) { UnitState.Set(UnitStateFlags::Dead, dead); }
    /// An attached unit neither moves nor collides, and ignores orders to move.
    void SetAttachState(bool attached);
};

struct UnitValueComponent {
    FP UnitGoldCost;
    FP AdditionalCost;
    FP Bounty;
};

/// What the unit and its troops have done to others.
struct DamageStatsComponent {
    FP Damage;
    std::int32_t Kill = 0;
    Padding<4> Pad;
};

struct UnitPropertyModifierComponent {
    BehaviorModifier HealModifier;
    BehaviorModifier UnitTargetPriority;
};

enum class SelectableState : std::uint8_t { Unselected, Selected };

struct SelectableComponent {
    SelectableState State{};
};

/// Marks a unit that the mini-map has seen.
struct MiniMapComponent {
    /// Whether it has a dot.
    bool Enabled = false;
};

} // namespace ZEVO::Engine::Components
