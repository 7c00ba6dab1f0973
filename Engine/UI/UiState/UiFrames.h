#pragma once

#include "Engine/Components/Abilities.h"
#include "Engine/Components/Action.h"
#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Tags.h"
#include "Engine/Components/UiCommand.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Simulation/Rules/TowerBuildLimitSystem.h"
#include "Engine/Simulation/Waves/WaveIndicators.h"
#include "Engine/UI/UiState/LazyData.h"
#include "Engine/UI/UiState/LocalSelection.h"

#include <optional>
#include <string>

namespace ZEVO::Engine::Data {
struct AbilityInfo;
struct UnitInfo;
class SharedData;
} // namespace ZEVO::Engine::Data

// The view models behind the HUD's views. `UiStateSystem` makes them on commands and refreshes them every rendered
// frame; the HUD reads them late in the same frame.
namespace ZEVO::Engine::UI {

using Components::SpawnStatus;
using Components::UnitAttachmentPosition;
using Components::UnitStatusMode;

class UiStateSystem;

enum class UiFrameType : std::int32_t {
    Invalid,
    PlayerFrame,
    AbilitiesFrame,
    UnitStatusFrame,
    WaveStatusFrame,
    CameraFocusFrame,
};

/// One view model. It sits in `UiStateSystem::UiFrames` under its instance id.
class UiFrame {
public:
    virtual ~UiFrame() = default;

    /// Refreshes the frame; false asks the system to remove it.
    virtual bool UpdateFrame(UiStateSystem& system) = 0;
    /// Leaves the registry of its kind.
    virtual void RemoveFrame(UiStateSystem& system) = 0;

    const int InstanceId;
    const UiFrameType Type;
    const int TypeId;
    /// A show command for a frame that exists only makes it visible again.
    bool Visible = true;

protected:
    UiFrame(UiFrameType type, int instanceId, int typeId) : InstanceId(instanceId), Type(type), TypeId(typeId) {}
};

/// The local player's panel: gold, waves and what the pointer is over.
class PlayerFrame final : public UiFrame {
public:
    PlayerFrame(int instanceId, int typeId, int playerId)
        : UiFrame(UiFrameType::PlayerFrame, instanceId, typeId), PlayerId(playerId)
    {}

    void InitFrame(UiStateSystem& system);
    bool UpdateFrame(UiStateSystem& system) override;
    void RemoveFrame(UiStateSystem& system) override;

    int PlayerId;
    int CurrentWave = 0;
    int TotalWave = 0;
    int PlayerGold = 0;
    FVector MousePosition;
    float TimeScale = 0;
    float GameTime = 0;
    /// The selection's own list: read it within the frame.
    const std::vector<Entity>* HitActors = nullptr;
};

/// What the local player does with one ability of an abilities frame.
struct AbilityLocalState {
    /// The local player chooses a target for it with this unit.
    bool IsActivated = false;
    /// The card of the unit that it morphs the unit into; 0 for none or the same card.
    int CardId = 0;
    int AffinityIndex = 0;
    std::optional<Simulation::TowerBuildLimitSystem::BuildLimit> BuildLimit;
};

/// The abilities of one unit: a tower menu, a spell bar, a hero's skills.
class AbilitiesFrame final : public UiFrame {
public:
    AbilitiesFrame(int instanceId, int typeId, Entity entity, int slotKey)
        : UiFrame(UiFrameType::AbilitiesFrame, instanceId, typeId), UiSlotKey(slotKey), BindingEntity(entity)
    {}

    void InitFrame(UiStateSystem& system);
    bool UpdateFrame(UiStateSystem& system) override;
    void RemoveFrame(UiStateSystem& system) override;

    int UiSlotKey;
    /// These four run in the order of the unit type's abilities.
    std::vector<const Data::AbilityInfo*> Abilities;
    std::vector<FP> AbilityCosts;
    std::vector<AbilityLocalState> AbilityLocalStates;
    std::vector<AbilityBufferElement> AbilityStates;
    Entity BindingEntity;
    FVector EntityPosition;
    int UnitType = 0;
    const Data::UnitInfo* Info = nullptr;
    int UnitDataRevision = 0;
    UnitManaComponent UnitMana;
    UnitSelectionComponent UnitSelection;
};

/// The wave indicator.
class WaveStatusFrame final : public UiFrame {
public:
    WaveStatusFrame(int instanceId, int typeId, int waveUiId)
        : UiFrame(UiFrameType::WaveStatusFrame, instanceId, typeId), WaveUiId(waveUiId)
    {}

    void InitFrame(UiStateSystem& system);
    bool UpdateFrame(UiStateSystem& system) override;
    void RemoveFrame(UiStateSystem& system) override;

    int WaveUiId;
    /// Seconds.
    float RemainingTime = 0;
    float TotalTime = 0;
    SpawnStatus Status{};
    /// Equals `TotalWave` once the waves are done.
    int CurrentWave = 0;
    /// -1 when the waves never end.
    int TotalWave = 0;
    /// The spawn system's own list: read it within the frame.
    const std::vector<Simulation::WaveIndicator>* WaveIndicators = nullptr;
};

/// The unit that the camera follows.
class CameraFocusFrame final : public UiFrame {
public:
    CameraFocusFrame(int instanceId, Entity unit, FP delay, Components::UiCommand::WorldOffset offset)
        : UiFrame(UiFrameType::CameraFocusFrame, instanceId, 0), Unit(unit), Offset{offset.x, offset.z}, Delay(delay)
    {}

    void InitFrame(UiStateSystem& system);
    bool UpdateFrame(UiStateSystem& system) override;
    void RemoveFrame(UiStateSystem& system) override;

    Entity Unit;
    /// On the ground: the unit's selection centre plus `Offset`.
    Platform::Vec2 Position{};
    Platform::Vec2 Offset{};
    /// Seconds over which the camera moves there.
    FP Delay;
    /// The unit and its twin were found in the last refresh.
    bool EntityValid = false;
};

struct UiTextAttributes {
    std::string Title;
    std::string Text;
};

/// One view on a unit: a health bar, a label, a speech bubble, a hero or boss panel. It follows one unit, the
/// selection or the unit under the pointer. The unit's components are read on demand, at most once a refresh.
class UnitStatusFrame final : public UiFrame {
public:
    UnitStatusFrame(int instanceId, int typeId, UnitStatusMode mode, Entity entity, int uiSlotKey, int property,
                    Components::UiCommand::WorldOffset offset, UnitAttachmentPosition attachment,
                    std::optional<UiTextAttributes> attributes)
        : UiFrame(UiFrameType::UnitStatusFrame, instanceId, typeId), UiSlotKey(uiSlotKey),
          TextAttributes(std::move(attributes)), Offset(offset), AttachmentPosition(attachment), Mode(mode),
          Entity(entity), Property(property)
    {}

    void InitFrame(UiStateSystem& system);
    bool UpdateFrame(UiStateSystem& system) override;
    void RemoveFrame(UiStateSystem& system) override;

    int UiSlotKey;
    /// None for the built-in health bars and damage views.
    std::optional<UiTextAttributes> TextAttributes;
    Components::UiCommand::WorldOffset Offset;
    UnitAttachmentPosition AttachmentPosition;
    UnitStatusMode Mode;
    /// The key's unit; null for the modes that follow the selection or the pointer.
    Platform::Entity Entity;
    /// 0 or 1, or the size of the selection.
    int UnitCount = 0;
    /// Null unless `UnitCount` is 1.
    Platform::Entity UnitEntity;
    /// Of the last unit shown.
    UnitComponent Unit;
    const Data::UnitInfo* Info = nullptr;
    Platform::Entity PresentationEntity;
    /// Counts the refreshes.
    int DataVersion = 0;
    /// Seconds; -1 until a script reports a respawn.
    float RespawnDuration = -1;
    int Property;

    int SpeechBubbleWidth() const { return Property; }

    // The followed unit's state. Test `UnitCount`, and for the twin's parts `PresentationEntity`, first.

    const UnitStatsComponent& UnitStats() { return FromSimulation<UnitStatsComponent>(); }
    const UnitHealthComponent& UnitHealth() { return FromSimulation<UnitHealthComponent>(); }
    const UnitManaComponent& UnitMana() { return FromSimulation<UnitManaComponent>(); }
    const UnitShieldComponent& UnitShield() { return FromSimulation<UnitShieldComponent>(); }
    const UnitValueComponent& UnitValue() { return FromSimulation<UnitValueComponent>(); }
    const SelectableComponent& Selectable() { return FromSimulation<SelectableComponent>(); }
    const DamageStatsComponent& DamageStats() { return FromSimulation<DamageStatsComponent>(); }
    const TdBehaviorComponent& TdBehavior() { return FromSimulation<TdBehaviorComponent>(); }
    const GenericControllableUnitBehavior& GenericBehavior()
    {
        return FromSimulation<GenericControllableUnitBehavior>();
    }
    const WanderBehavior& Wander() { return FromSimulation<WanderBehavior>(); }
    const WeaponComponent& UnitWeaponData() { return FromSimulation<WeaponComponent>(); }
    const AbilityComponent& UnitAbilityComponent() { return FromSimulation<AbilityComponent>(); }
    const MovementComponent& UnitMovement() { return FromSimulation<MovementComponent>(); }
    const WaypointsMoveComponent& UnitWaypoint() { return FromSimulation<WaypointsMoveComponent>(); }
    const std::vector<PassiveBehaviorBufferElement>& UnitBehaviors() { return Buffer<PassiveBehaviorBufferElement>(); }
    const std::vector<WeaponBufferElement>& UnitWeapons() { return Buffer<WeaponBufferElement>(); }
    const std::vector<AbilityBufferElement>& UnitAbilities() { return Buffer<AbilityBufferElement>(); }
    const std::vector<UnitTagBufferElement>& UnitTags() { return Buffer<UnitTagBufferElement>(); }
    const Presentation::InterpolatedPosition& UnitPosition() { return Twin<Presentation::InterpolatedPosition>(); }
    const Presentation::InterpolatedRotation& UnitRotation() { return Twin<Presentation::InterpolatedRotation>(); }
    const UnitSelectionComponent& Selection() { return Twin<UnitSelectionComponent>(); }

private:
    template <typename T>
    const T& FromSimulation()
    {
        return std::get<LazyComponentData<T>>(m_components).Get(*m_simulation, UnitEntity, DataVersion);
    }
    template <typename T>
    const T& Twin()
    {
        return std::get<LazyComponentData<T>>(m_twin).Get(*m_presentation, PresentationEntity, DataVersion);
    }
    template <typename T>
    const std::vector<T>& Buffer()
    {
        return std::get<LazyDynamicBuffer<T>>(m_buffers).Get(*m_simulation, UnitEntity, DataVersion);
    }
    void Bind(const UiStateSystem& system, Platform::Entity unit);

    const Platform::World* m_simulation = nullptr;
    const Platform::World* m_presentation = nullptr;
    std::tuple<LazyComponentData<UnitStatsComponent>, LazyComponentData<UnitHealthComponent>,
               LazyComponentData<UnitManaComponent>, LazyComponentData<UnitShieldComponent>,
               LazyComponentData<UnitValueComponent>, LazyComponentData<SelectableComponent>,
               LazyComponentData<DamageStatsComponent>, LazyComponentData<TdBehaviorComponent>,
               LazyComponentData<GenericControllableUnitBehavior>, LazyComponentData<WanderBehavior>,
               LazyComponentData<WeaponComponent>, LazyComponentData<AbilityComponent>,
               LazyComponentData<MovementComponent>, LazyComponentData<WaypointsMoveComponent>>
        m_components;
    std::tuple<LazyDynamicBuffer<PassiveBehaviorBufferElement>, LazyDynamicBuffer<WeaponBufferElement>,
               LazyDynamicBuffer<AbilityBufferElement>, LazyDynamicBuffer<UnitTagBufferElement>>
        m_buffers;
    std::tuple<LazyComponentData<Presentation::InterpolatedPosition>,
               LazyComponentData<Presentation::InterpolatedRotation>, LazyComponentData<UnitSelectionComponent>>
        m_twin;
};

/// Where on a unit a view sits: the selection's centre, its top above the centre, or the drawn position.
Platform::Vec3 GetPosition(UnitAttachmentPosition attachment, const UnitSelectionComponent& selection,
                           const Presentation::InterpolatedPosition& position);

} // namespace ZEVO::Engine::UI
