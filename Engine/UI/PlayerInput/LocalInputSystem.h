#pragma once

// The local player's input: presses become selections, moves and casts for the input queue, under the tutorials' block
// and whitelists.

#include "Engine/UI/PlayerInput/DevEventLog.h"
#include "Engine/UI/PlayerInput/Picking.h"

#include <deque>
#include <set>
#include <unordered_set>

namespace ZEVO::Engine::Simulation {
class PlayerCommands;
}

namespace ZEVO::Engine::UI {

class CameraController;

/// What the ability being aimed would hit, as the targeting display works it out.
struct AimedTarget {
    bool TargetValid = false;
    FVector TargetPosition;
    bool TargetUnitValid = false;
    Entity TargetEntity;
};

/// Turns the local player's pointer input and the HUD's unit and ability requests into commands for the simulation.
/// It never changes the game itself: every effect goes out through the input queue of a later frame, as an actor
/// event, as a HUD marker or as a pan of the camera. A press or a release takes two updates: the first records the
/// pick ray, the second acts on what the picking systems found under it.
class LocalInputSystem final : public Simulation::PresentationSystem {
public:
    enum class InputEventType : std::int32_t {
        Invalid,
        MouseMove,
        MouseLeftButtonDown,
        MouseLeftButtonPostDown,
        MouseLeftButtonUp,
        MouseLeftButtonPostUp,
        MouseRightButtonDown,
        MouseRightButtonPostDown,
        MouseRightButtonUp,
        MouseMiddleButtonDown,
        MouseMiddleButtonPostDown,
        MouseMiddleButtonUp,
        TouchDown,
        TouchPostDown,
        TouchMove,
        TouchUp,
        TouchPostUp,
        TouchCancel,
        ActivateAbilityForUnit,
        ExitTargetingMode,
        UseAbilityForUnit,
        SelectUnit,
        UnselectUnit,
        TraceMousePosition,
    };
    enum class LeftMouseMode : std::int32_t { Select, UseAbility, Trigger };
    enum class TouchMode : std::int32_t {
        Invalid,
        DragCamera,
        DragUnit,
        MoveUnit,
        UseAbility,
        SelectUnit,
        Swipe,
        Trigger
    };

    /// One touch, mouse or HUD event. Positions are screen pixels; rays are the world rays through the pointer now
    /// and, for touch moves, through its place before.
    struct InputEvent {
        InputEventType Type{};
        Platform::Vec2 TouchPosition{};
        Platform::Vec2 MousePosition{};
        FVector RayStart, RayDirection;
        FVector RayStartLast, RayDirectionLast;
        int AbilityId = 0;
        Entity AbilityEntity;
        /// The pointer is over the HUD.
        bool InputOnUi = false;
    };

    struct Systems {
        SelectedSystem& Selected;
        SelectTargetSystem& Target;
        PreSelectionSystem& PreSelection;
        /// Null until the targeting display exists: an aimed ability then takes the pointer's target.
        const AimedTarget* Aimed = nullptr;
        /// Hears of the spells cast; may be null.
        DevEventLog* Events = nullptr;
    };

    /// What is given must outlive the system; `camera` may be null. The picking systems read `status` too.
    LocalInputSystem(World& world, const Simulation::SimContext& sim, Simulation::PlayerCommands& commands,
                     UI::SelectionStatus& status, Systems systems, Simulation::Outbox& feedback,
                     CameraController* camera);

    /// The camera that touch drags pan; null for none.
    void SetCamera(CameraController* camera) { m_camera = camera; }

    /// Any time of the frame; the next update handles it.
    void EnqueueInputEvent(const InputEvent& event) { m_inputEvents.push_back(event); }

    /// Either way both whitelists are emptied.
    void Block(bool value);
    /// One that is held already is not added again; past `MaxWhitelisted` (LevelLimits.h) of a kind the oldest goes.
    void Whitelist(Entity unit);
    void Whitelist(const FVector& position, FP radius);
    bool IsEntityWhitelisted(Entity unit) const;
    /// Within a circle, boundary included.
    bool IsPositionWhitelisted(const FVector& position) const;
    bool IsTargetWhitelisted(TargetingTargetType type, Entity unit, const FVector& position) const;

    bool CanBeSelected(Entity unit) const;
    bool IsTouchMoveable(Entity unit) const;

    void EnterTargetingMode(Entity unit, int abilityId);
    void ExitTargetingMode();
    TargetingTargetType GetAbilityTargetType(int abilityId) const;
    /// The ability whose target the player chooses with this unit, or 0.
    int GetTargetingAbility(Entity unit) const;

    /// Hands a mouse event to the scripts instead: button 0 left, 1 right, 2 middle; event 0 down, 1 up.
    void SetMouseOverride(int mouseButtonId, int mouseEventType);
    void SetTouchDownOverride() { m_inputOverrideFlags.insert(InputEventType::TouchDown); }
    void SetTouchUpOverride() { m_inputOverrideFlags.insert(InputEventType::TouchUp); }
    /// There is no way back.
    void EnableTouchSwipe() { m_enableTouchSwipe = true; }

    static InputEvent ConvertMouseInputToTouchInput(InputEvent event);

    UI::SelectionStatus& SelectionStatus;
    /// The current touch's screen position; (0, 0) after it ends.
    FVector2 TouchSwipePosition;
    /// The mouse stands in for a finger.
    bool SimulateTouchInputWithMouseInput = false;

private:
    void OnPresentationUpdate() override;
    /// False when the event was a press or a release that now waits for its post event.
    bool Handle(InputEvent event);
    bool Accept(const InputEvent& event, InputEventType post, bool& down);
    void RecordPointer(const InputEvent& event);
    void HandleMouse(const InputEvent& event);
    void HandleTouchPostDown(const InputEvent& event);
    void HandleTouchMove(const InputEvent& event);
    void HandleTouchPostUp(const InputEvent& event);
    void HandleRequest(const InputEvent& event);

    bool IsOverridden(InputEventType type) const { return m_inputOverrideFlags.contains(type); }
    bool UnitExists(Entity unit) const;
    AimedTarget Aimed() const;
    /// "Cast Spell" for developers' analytics, when they are on.
    void LogCastSpell(int abilityId, const FVector* location) const;
    void ReportMouse(int button, bool down);
    void Select(Entity unit);
    void DeselectAll(Entity except = {});
    void UseAbility(int abilityId, Entity source, TargetingTargetType type, Entity targetUnit, const FVector& location);
    void UseAbilityAndExitTargetingMode();
    /// True when a rally ability took the order.
    bool MoveToLocation(Entity unit, const FVector& position);
    void MoveSelected(const FVector& position);

    const Simulation::SimContext& m_sim;
    Simulation::PlayerCommands& m_commands;
    Systems m_systems;
    Simulation::Outbox& m_feedback;
    CameraController* m_camera;

    std::deque<InputEvent> m_inputEvents;
    bool m_leftMouseDown = false, m_rightMouseDown = false, m_middleMouseDown = false;
    LeftMouseMode m_leftMouseMode{};
    bool m_touchDown = false;
    TouchMode m_touchMode{};
    FVector m_touchDownPosition;
    bool m_blockInput = false;
    /// A centre and a radius.
    using Place = std::pair<FVector, FP>;
    struct PlaceHash {
        std::size_t operator()(const Place& place) const noexcept;
    };
    /// Oldest first, each held once, so that a level at the limit costs no more for each new one.
    template <typename Entry, typename Hash>
    struct Whitelisted {
        std::deque<Entry> Order;
        std::unordered_set<Entry, Hash> Held;
    };
    Whitelisted<Entity, std::hash<Entity>> m_blockEntityWhitelist;
    Whitelisted<Place, PlaceHash> m_blockPositionWhitelist;
    bool m_whitelistFullLogged = false;

    template <typename Entry, typename Hash>
    void AddToWhitelist(Whitelisted<Entry, Hash>& list, const Entry& entry);
    std::set<InputEventType> m_inputOverrideFlags;
    bool m_enableTouchSwipe = false;
};

/// The local player's selection as the HUD's view models read it.
class PlayerSelection final : public LocalSelection {
public:
    explicit PlayerSelection(const LocalInputSystem::Systems& systems, const LocalInputSystem& input)
        : m_systems(systems), m_input(input)
    {}

    std::span<const Entity> SelectedEntities() const override { return m_systems.Selected.SelectedEntities; }
    Entity PreSelectedEntity() const override { return m_systems.PreSelection.PreSelectedEntity; }
    FVector TargetPosition() const override { return m_systems.Target.TargetPosition; }
    const std::vector<Entity>& HitActors() const override { return m_systems.Target.HitActors; }
    int GetTargetingAbility(Entity unit) const override { return m_input.GetTargetingAbility(unit); }

private:
    LocalInputSystem::Systems m_systems;
    const LocalInputSystem& m_input;
};

} // namespace ZEVO::Engine::UI
