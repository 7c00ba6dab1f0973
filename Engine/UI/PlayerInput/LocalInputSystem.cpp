// Decides what the local player's presses do: select, move, aim and cast, under the tutorials' block and whitelists, as
// inputs to the queue.

#include "Engine/UI/PlayerInput/LocalInputSystem.h"

#include "Engine/Common/Build.h"
#include "Engine/Common/RayPlane.h"
#include "Engine/Components/Abilities.h"
#include "Engine/Components/Movement.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Effects/EffectBase.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/effect.view.h"
#include "Engine/Definitions/effect_flow.view.h"
#include "Engine/Definitions/effect_search.view.h"
#include "Engine/Definitions/effect_units.view.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::UI {
namespace {

using Type = LocalInputSystem::InputEventType;
using Components::ActorEventType;
using Components::CommandFeedback;

// Turns queued pointer events, HUD requests and script requests into commands for the simulation
// and feedback for the screen. An accepted press or release is handled in two stages: the first
// stores the pointer ray in the shared selection status and queues a post event, and a later
// update acts on that post event with what the target and preselection systems then hold. Flags
// for buttons and touch tie a release to its press, and a mode chosen at the press decides what
// the release does. Selection changes are requested through commands, so the selected list lags
// behind them.
constexpr FVector4 Ground{0, 1, 0, 0};
/// 0.1 squared: a touch that moves less is a tap.
constexpr FP TapDistanceSquared = FP::FromRaw(42949672);

// Kinds other than a plain unit or location accept both; what is aimed at when the ability is used
// then settles which one applies.
TargetingTargetType FromEffectTargetType(ProtoNative::EffectTargetType_Type type)
{
    using T = ProtoNative::EffectTargetType_Type;
    switch (type) {
    case T::Unit:
        return TargetingTargetType::Unit;
    case T::Location:
        return TargetingTargetType::Location;
    default:
        return TargetingTargetType::UnitOrLocation;
    }
}

// Whether the effect names its target, source or caster makes no difference here; what counts is
// if it wants a unit or a place. TargetUnit and CasterUnit both give Unit, for example.
TargetingTargetType FromEffectTarget(ProtoNative::EffectTarget_Type type)
{
    using T = ProtoNative::EffectTarget_Type;
    switch (type) {
    case T::TargetUnit:
    case T::SourceUnit:
    case T::CasterUnit:
        return TargetingTargetType::Unit;
    case T::TargetLocation:
    case T::SourceLocation:
    case T::CasterLocation:
        return TargetingTargetType::Location;
    default:
        return TargetingTargetType::UnitOrLocation;
    }
}

// Leaves out height and the square root, so results must be compared with a squared limit. From
// (0, 5, 0) to (0.06, 0, 0.08) it gives 0.0036 + 0.0064, about 0.01, which is a distance of 0.1 on
// the ground.
FP SquaredGroundDistance(const FVector& a, const FVector& b)
{
    const FP dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

Platform::Vec3 ToFloats(const FVector& v)
{
    return {v.x.AsFloat(), v.y.AsFloat(), v.z.AsFloat()};
}

std::string_view TouchModeName(LocalInputSystem::TouchMode mode)
{
    // Indexed by the mode's numeric value, so the names must stay in the order of the enum. A
    // value past the end gives "Unknown" instead of reading outside the table.
    static constexpr std::string_view names[] = {"Invalid",    "DragCamera", "DragUnit", "MoveUnit",
                                                 "UseAbility", "SelectUnit", "Swipe",    "Trigger"};
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(names) ? names[index] : "Unknown";
}

} // namespace

LocalInputSystem::LocalInputSystem(World& world, const Simulation::SimContext& sim,
                                   Simulation::PlayerCommands& commands, UI::SelectionStatus& status, Systems systems,
                                   Simulation::Outbox& feedback, CameraController* camera)
    : PresentationSystem(world, sim.World, "LocalInputSystem"), SelectionStatus(status), m_sim(sim),
      m_commands(commands), m_systems(systems), m_feedback(feedback), m_camera(camera)
{}

// Whitelists and questions

void LocalInputSystem::Block(bool value)
{
    // Both lists are emptied whichever way the block is switched. A script therefore has to block
    // first and whitelist afterwards; blocking a second time forgets the units and places let
    // through before.
    m_blockInput = value;
    m_blockEntityWhitelist = {};
    m_blockPositionWhitelist = {};
}

std::size_t LocalInputSystem::PlaceHash::operator()(const Place& place) const noexcept
{
    // A script chooses the values, which often differ in a few low bits: each is mixed in whole.
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    for (const FP value : {place.first.x, place.first.y, place.first.z, place.second}) {
        // The multiplication carries differences in low bits upwards, and the shift below folds
        // the high bits back down, so a small change in one coordinate reaches the bits that pick
        // a bucket. The fields are mixed in turn, which makes their order count.
        hash = (hash ^ static_cast<std::uint64_t>(value.RawValue())) * 0xBF58476D1CE4E5B9u;
        hash ^= hash >> 31;
    }
    return static_cast<std::size_t>(hash);
}

// Keeps two views of the same entries: Held answers membership quickly, Order remembers age. Both
// must change together, or an entry dropped from one would linger in the other. Adding an entry
// that is already held does nothing and does not renew its age.
template <typename Entry, typename Hash>
void LocalInputSystem::AddToWhitelist(Whitelisted<Entry, Hash>& list, const Entry& entry)
{
    if (list.Held.contains(entry))
        return;
    if (list.Order.size() >= Simulation::MaxWhitelisted) {
        // The exchange sets the flag and returns its old value, so the warning appears once for
        // this system and not again for each entry that is pushed out.
        if (!std::exchange(m_whitelistFullLogged, true))
            Platform::Log::Warning(
                "A level lets through no more than {} units and as many places while input is blocked: the "
                "oldest goes to make room for each new one.",
                Simulation::MaxWhitelisted);
        // Erased from the set first, because the deque's front is the key being looked up and is
        // gone after the pop.
        list.Held.erase(list.Order.front());
        list.Order.pop_front();
    }
    list.Order.push_back(entry);
    list.Held.insert(entry);
}

void LocalInputSystem::Whitelist(Entity unit)
{
    AddToWhitelist(m_blockEntityWhitelist, unit);
}

void LocalInputSystem::Whitelist(const FVector& position, FP radius)
{
    // The radius is part of the entry: the same centre with radius 1 and with radius 2 makes two
    // places, and each takes up room in the list.
    AddToWhitelist(m_blockPositionWhitelist, {position, radius});
}

bool LocalInputSystem::IsEntityWhitelisted(Entity unit) const
{
    return m_blockEntityWhitelist.Held.contains(unit);
}

bool LocalInputSystem::IsPositionWhitelisted(const FVector& position) const
{
    // Squares are compared to avoid a root, and the rim counts as inside: with radius 2, a point
    // exactly 2 away gives 4 <= 4. Unlike the ground distance used for taps, height counts here.
    // An empty list lets no position through.
    return std::ranges::any_of(m_blockPositionWhitelist.Order, [&](const Place& circle) {
        return (position - circle.first).sqrMagnitude() <= circle.second * circle.second;
    });
}

bool LocalInputSystem::IsTargetWhitelisted(TargetingTargetType type, Entity unit, const FVector& position) const
{
    switch (type) {
    case TargetingTargetType::Location:
        return IsPositionWhitelisted(position);
    case TargetingTargetType::Unit:
        return IsEntityWhitelisted(unit);
    default:
        // An ability that takes either kind is judged by what is aimed at now: over a valid unit
        // the unit must be whitelisted, even if the ground beneath it lies within a whitelisted
        // place.
        return Aimed().TargetUnitValid ? IsEntityWhitelisted(unit) : IsPositionWhitelisted(position);
    }
}

bool LocalInputSystem::UnitExists(Entity unit) const
{
    // Selections, targeting and requests keep entities across frames, and the unit may be gone by
    // the time they are used. Callers ask this before sending a command for one.
    return m_sim.World.Has<UnitComponent>(unit);
}

bool LocalInputSystem::CanBeSelected(Entity unit) const
{
    const UnitComponent* component = m_sim.World.TryGet<UnitComponent>(unit);
    // The order of the tests matters: the component pointer is checked before it is used, and the
    // stats are fetched last, without a test for their presence. A unit of this player that is no
    // missile must therefore carry UnitStatsComponent.
    return component && component->UnitType() != Components::UnitType::Missile &&
           component->PlayerId == m_sim.Data.CurrentPlayerId &&
           m_sim.World.Get<UnitStatsComponent>(unit).CanBeSelected();
}

bool LocalInputSystem::IsTouchMoveable(Entity unit) const
{
    const UnitComponent* component = m_sim.World.TryGet<UnitComponent>(unit);
    // Asks for the unit type alone, not for the owner. The touch code pairs it with CanBeSelected
    // for a touched unit, or applies it to units that are already selected.
    return component && component->UnitType() == Components::UnitType::Unit;
}

AimedTarget LocalInputSystem::Aimed() const
{
    // A supplied aim result takes precedence. Without one the aim is put together from the target
    // system, where either a valid position or a unit is enough to make it valid; over empty
    // ground TargetValid is true and TargetUnitValid false.
    if (m_systems.Aimed)
        return *m_systems.Aimed;
    const SelectTargetSystem& target = m_systems.Target;
    return {target.TargetPositionValid || !target.TargetEntity.IsNull(), target.TargetPosition,
            !target.TargetEntity.IsNull(), target.TargetEntity};
}

void LocalInputSystem::LogCastSpell(int abilityId, const FVector* location) const
{
    DevEventLog* events = m_systems.Events;
    if (!events || !events->LogDevEvents())
        return;
    // Without a spawn system the wave is written as 0. The location is added further down, and
    // only for casts that pass one, so its absence marks a cast without a chosen place.
    DevEventLog::Fields fields{{"Wave", std::to_string(m_sim.Spawn ? m_sim.Spawn->GetCurrentWaveId() : 0)},
                               {"Stage", events->StageName()},
                               {"Spell", std::string(m_sim.Data.AbilityData.GetAbilityName(abilityId))}};
    if (location)
        fields.emplace_back("Location", location->ToString());
    events->LogEvent("Cast Spell", fields);
}

int LocalInputSystem::GetTargetingAbility(Entity unit) const
{
    // The word struct is needed: the member SelectionStatus has the same name as its type and
    // hides it inside the class.
    const struct SelectionStatus& s = SelectionStatus;
    if (s.Mode != SelectionMode::TargetSelection)
        return 0;
    // When one unit is the source, the others get 0, which means they are not targeting. Otherwise
    // the ability is shared by the units in the Selected state, and each of those reports it.
    if (s.TargetingSourceType == TargetingSourceType::Unit)
        return unit == s.TargetingEntity ? s.TargetingAbility : 0;
    const SelectableComponent* selectable = m_sim.World.TryGet<SelectableComponent>(unit);
    return selectable && selectable->State == SelectableState::Selected ? s.TargetingAbility : 0;
}

TargetingTargetType LocalInputSystem::GetAbilityTargetType(int abilityId) const
{
    const Data::AbilityInfo* ability = m_sim.Data.AbilityData.Get(abilityId);
    // The ability's own effect alone decides what has to be aimed at; effects nested inside it are
    // not looked into. An unknown ability or one without an effect falls back to a unit target.
    const Data::EffectBase* effect = ability ? ability->EffectRef.Value() : nullptr;
    if (!effect)
        return TargetingTargetType::Unit;
    const Views::Effect proto = effect->Proto();
    using Data::EffectType;
    // The kinds of effect describe their target in two different enums, hence the two converters.
    // A rally point has no such field to read and takes a location.
    switch (effect->EffectType()) {
    case EffectType::Set:
        return FromEffectTargetType(proto.Set().TargetType());
    case EffectType::LaunchMissile:
        return FromEffectTargetType(proto.LaunchMissile().TargetType());
    case EffectType::SwitchEffect:
        return FromEffectTargetType(proto.SwitchEffect().TargetType());
    case EffectType::EnumerateUnitList:
        return FromEffectTargetType(proto.EnumerateUnitList().TargetType());
    case EffectType::AreaSearch:
        return FromEffectTarget(proto.AreaSearch().Location());
    case EffectType::Persistent:
        return FromEffectTarget(proto.Persistent().Location());
    case EffectType::Spawn:
        return FromEffectTarget(proto.Spawn().Location());
    case EffectType::SetRallyPoint:
        return TargetingTargetType::Location;
    default:
        return TargetingTargetType::Unit;
    }
}

// Overrides

void LocalInputSystem::SetMouseOverride(int mouseButtonId, int mouseEventType)
{
    // Rows are the button (0 left, 1 right, 2 middle), columns the event (0 down, 1 up), so (1, 0)
    // gives the right button's press. ReportMouse sends the same button numbers. The range checks
    // below must come before the lookup, since both indexes come from the caller.
    static constexpr Type kinds[3][2] = {{Type::MouseLeftButtonDown, Type::MouseLeftButtonUp},
                                         {Type::MouseRightButtonDown, Type::MouseRightButtonUp},
                                         {Type::MouseMiddleButtonDown, Type::MouseMiddleButtonUp}};
    if (mouseButtonId < 0 || mouseButtonId > 2) {
        Platform::Log::Error("invalid mouse button id: {0}", mouseButtonId);
        return;
    }
    if (mouseEventType < 0 || mouseEventType > 1) {
        Platform::Log::Error("invalid mouse event type: {0}", mouseEventType);
        return;
    }
    m_inputOverrideFlags.insert(kinds[mouseButtonId][mouseEventType]);
}

LocalInputSystem::InputEvent LocalInputSystem::ConvertMouseInputToTouchInput(InputEvent event)
{
    // The three buttons all become the one touch, so a second button pressed during a drag is
    // ignored like a second touch. Events that are neither raw moves nor raw presses and releases,
    // among them the queued post events, come back unchanged.
    switch (event.Type) {
    case Type::MouseMove:
        event.Type = Type::TouchMove;
        break;
    case Type::MouseLeftButtonDown:
    case Type::MouseRightButtonDown:
    case Type::MouseMiddleButtonDown:
        event.Type = Type::TouchDown;
        break;
    case Type::MouseLeftButtonUp:
    case Type::MouseRightButtonUp:
    case Type::MouseMiddleButtonUp:
        event.Type = Type::TouchUp;
        break;
    default:
        return event;
    }
    event.TouchPosition = event.MousePosition;
    return event;
}

// The queue

void LocalInputSystem::OnPresentationUpdate()
{
    while (!m_inputEvents.empty()) {
        // Copied before the pop, which destroys the queued event; handling may also add to the
        // same queue.
        const InputEvent event = m_inputEvents.front();
        m_inputEvents.pop_front();
        // False means a press or release was just accepted. What is left in the queue waits for
        // the next update, so the post event does not run in the update that recorded its ray.
        if (!Handle(event))
            return;
    }
}

void LocalInputSystem::RecordPointer(const InputEvent& event)
{
    // The ray goes into the status shared with the selection code. The pointer stays in bounds
    // until a touch release marks it otherwise.
    SelectionStatus.MousePositionType = MousePositionType::InBound;
    SelectionStatus.SelectionRayStart = event.RayStart;
    SelectionStatus.SelectionRayDirection = event.RayDirection;
}

bool LocalInputSystem::Accept(const InputEvent& event, InputEventType post, bool& down)
{
    RecordPointer(event);
    // Releases come through here too and leave the flag raised; the post release clears it. Until
    // then a new press of the same button is dropped. A quick left click runs as: [Down, Up]
    // becomes [Up, PostDown], then [PostDown, PostUp], and both are handled in the third update,
    // still in order.
    down = true;
    InputEvent next = event;
    next.Type = post;
    m_inputEvents.push_back(next);
    return false;
}

bool LocalInputSystem::Handle(InputEvent event)
{
    if (SimulateTouchInputWithMouseInput)
        event = ConvertMouseInputToTouchInput(event);
    switch (event.Type) {
    case Type::MouseMove:
        // Only the last of a run of moves counts.
        while (!m_inputEvents.empty() && m_inputEvents.front().Type == Type::MouseMove) {
            event = m_inputEvents.front();
            m_inputEvents.pop_front();
        }
        // The last move of the run decides alone. If it lies over the UI, the ray recorded earlier
        // stays, even when other moves of the run were over the map.
        if (!event.InputOnUi)
            RecordPointer(event);
        return true;
    case Type::MouseLeftButtonDown:
        // The tests short-circuit: a repeated press or one on the UI counts as handled and the
        // loop goes on. Just a fresh press on the map reaches Accept, which ends this update.
        return m_leftMouseDown || event.InputOnUi || Accept(event, Type::MouseLeftButtonPostDown, m_leftMouseDown);
    case Type::MouseRightButtonDown:
        return m_rightMouseDown || event.InputOnUi || Accept(event, Type::MouseRightButtonPostDown, m_rightMouseDown);
    case Type::MouseMiddleButtonDown:
        return m_middleMouseDown || event.InputOnUi ||
               Accept(event, Type::MouseMiddleButtonPostDown, m_middleMouseDown);
    case Type::MouseLeftButtonUp:
        if (!m_leftMouseDown)
            return true;
        // Letting go over the UI abandons the click. With the flag down, a post press still in the
        // queue is skipped as well, and nothing is selected.
        if (event.InputOnUi) {
            m_leftMouseDown = false;
            return true;
        }
        return Accept(event, Type::MouseLeftButtonPostUp, m_leftMouseDown);
    case Type::TouchDown:
        return m_touchDown || event.InputOnUi || Accept(event, Type::TouchPostDown, m_touchDown);
    case Type::TouchUp:
        if (!m_touchDown)
            return true;
        if (event.InputOnUi) {
            m_touchDown = false;
            return true;
        }
        return Accept(event, Type::TouchPostUp, m_touchDown);
    case Type::TouchCancel:
        // Post events of this touch that are still queued find the flag down and do nothing.
        m_touchDown = false;
        return true;
    case Type::MouseRightButtonUp:
    case Type::MouseMiddleButtonUp: {
        // These releases have no post event of their own: one that comes in the frame of its press waits for the
        // press to be handled, so that a quick click is not lost.
        const Type press =
            event.Type == Type::MouseRightButtonUp ? Type::MouseRightButtonPostDown : Type::MouseMiddleButtonPostDown;
        // For a quick right click, [Down, Up] becomes [Up, PostDown] after the press is accepted.
        // The release then finds PostDown and goes behind it, giving [PostDown, Up]. Handled at
        // once, it would clear the flag and the press would be skipped.
        if (std::ranges::any_of(m_inputEvents, [&](const InputEvent& queued) { return queued.Type == press; })) {
            m_inputEvents.push_back(event);
            return true;
        }
        HandleMouse(event);
        return true;
    }
    case Type::MouseLeftButtonPostDown:
    case Type::MouseLeftButtonPostUp:
    case Type::MouseRightButtonPostDown:
    case Type::MouseMiddleButtonPostDown:
        HandleMouse(event);
        return true;
    case Type::TouchPostDown:
        if (m_touchDown)
            HandleTouchPostDown(event);
        return true;
    case Type::TouchMove:
        if (m_touchDown)
            HandleTouchMove(event);
        return true;
    case Type::TouchPostUp:
        if (m_touchDown)
            HandleTouchPostUp(event);
        return true;
    case Type::ActivateAbilityForUnit:
    case Type::ExitTargetingMode:
    case Type::UseAbilityForUnit:
    case Type::SelectUnit:
    case Type::UnselectUnit:
        HandleRequest(event);
        return true;
    default:
        return true;
    }
}

// Mouse

void LocalInputSystem::ReportMouse(int button, bool down)
{
    // Unit and position are those under the pointer when the post event is handled, not when the
    // event was queued.
    const Entity unit = m_systems.PreSelection.PreSelectedEntity;
    const FVector& position = m_systems.Target.TargetPosition;
    const int player = m_sim.Data.CurrentPlayerId;
    if (down)
        m_commands.EnqueueMouseButtonDownEvent(button, unit, position, player);
    else
        m_commands.EnqueueMouseButtonUpEvent(button, unit, position, player);
}

void LocalInputSystem::HandleMouse(const InputEvent& event)
{
    const bool targeting = SelectionStatus.Mode == SelectionMode::TargetSelection;
    switch (event.Type) {
    case Type::MouseLeftButtonPostDown: {
        if (!m_leftMouseDown)
            return;
        if (targeting) {
            const AimedTarget aimed = Aimed();
            // Under a block the aim must be valid and whitelisted. Without a block an invalid aim
            // is let through on purpose of the next call, which answers it with failure feedback.
            if (!m_blockInput || (aimed.TargetValid && IsTargetWhitelisted(SelectionStatus.TargetingTargetType,
                                                                           aimed.TargetEntity, aimed.TargetPosition))) {
                m_leftMouseMode = LeftMouseMode::UseAbility;
                UseAbilityAndExitTargetingMode();
            } else {
                // Dropping the flag makes the coming release do nothing, so a refused press cannot
                // turn into a selection.
                m_leftMouseDown = false;
            }
        } else if (IsOverridden(Type::MouseLeftButtonDown)) {
            ReportMouse(0, true);
            m_leftMouseMode = LeftMouseMode::Trigger;
        } else {
            m_leftMouseMode = LeftMouseMode::Select;
        }
        return;
    }
    case Type::MouseLeftButtonPostUp: {
        if (!m_leftMouseDown)
            return;
        // A release is reported after a press that was reported, and then only if the release is
        // overridden too. After an ability was used neither branch applies, so that click does not
        // also select.
        if (m_leftMouseMode == LeftMouseMode::Trigger) {
            if (IsOverridden(Type::MouseLeftButtonUp))
                ReportMouse(0, false);
        } else if (m_leftMouseMode == LeftMouseMode::Select) {
            // The unit under the pointer at the release counts, not the one at the press.
            const Entity pointed = m_systems.PreSelection.PreSelectedEntity;
            if (!m_blockInput || IsEntityWhitelisted(pointed)) {
                // A click on empty ground deselects everything.
                Select(pointed);
                // The pointed unit is spared, so clicking a selected unit keeps it selected. Over
                // a foreign unit the call above requests nothing, and this one clears the player's
                // selection.
                DeselectAll(pointed);
            }
        }
        m_leftMouseDown = false;
        return;
    }
    case Type::MouseRightButtonPostDown: {
        if (!m_rightMouseDown)
            return;
        if (targeting) {
            // While input is blocked a right click cannot leave targeting, so a script that asks
            // for a cast keeps the player in that step.
            if (!m_blockInput) {
                ExitTargetingMode();
                Platform::Log::Info("Targeting mode is canceled by user with right mouse click.");
            }
        } else if (IsOverridden(Type::MouseRightButtonDown)) {
            ReportMouse(1, true);
        } else {
            const SelectTargetSystem& target = m_systems.Target;
            if (!m_systems.Selected.SelectedEntities.empty() && target.TargetPositionValid &&
                (!m_blockInput || IsPositionWhitelisted(target.TargetPosition))) {
                // A true result means the order went to the parent as a rally, which one call
                // settles for its whole group. Unlike a move by touch, this leaves the units
                // selected.
                for (const Entity unit : m_systems.Selected.SelectedEntities) {
                    if (MoveToLocation(unit, target.TargetPosition))
                        break;
                }
            }
        }
        return;
    }
    case Type::MouseRightButtonUp:
        if (m_rightMouseDown && IsOverridden(Type::MouseRightButtonUp))
            ReportMouse(1, false);
        m_rightMouseDown = false;
        return;
    case Type::MouseMiddleButtonPostDown:
        // The middle button has no action of its own; it exists for scripts that override it.
        if (m_middleMouseDown && IsOverridden(Type::MouseMiddleButtonDown))
            ReportMouse(2, true);
        return;
    case Type::MouseMiddleButtonUp:
        if (m_middleMouseDown && IsOverridden(Type::MouseMiddleButtonUp))
            ReportMouse(2, false);
        m_middleMouseDown = false;
        return;
    default:
        return;
    }
}

// Touches

void LocalInputSystem::HandleTouchPostDown(const InputEvent& event)
{
    struct SelectionStatus& s = SelectionStatus;
    const SelectTargetSystem& target = m_systems.Target;
    const std::vector<Entity>& selected = m_systems.Selected.SelectedEntities;
    const int player = m_sim.Data.CurrentPlayerId;
    const FP x = FP::FromFloat(event.TouchPosition.x), y = FP::FromFloat(event.TouchPosition.y);
    // Panning is off unless a branch below turns it on, so a setting left by the last touch does
    // not carry over.
    s.AllowPan = false;
    TouchSwipePosition = {x, y};
    const Entity pointed = target.TargetEntity;
    const bool selectable = CanBeSelected(pointed);

    // The order of the branches is the priority: targeting, swipe, script overrides, moving the
    // selection, then selecting. With a movable unit selected, a touch on another of the player's
    // units therefore means a move to it and not a new selection. Each branch either sets a mode
    // or drops the touch flag.
    if (s.Mode == SelectionMode::TargetSelection) {
        m_touchMode = TouchMode::UseAbility;
    } else if (m_enableTouchSwipe) {
        m_touchMode = TouchMode::Swipe;
        m_commands.EnqueueSwipeTouchDownEvent(x, y, player);
    } else if (IsOverridden(Type::TouchDown)) {
        m_commands.EnqueueTouchDownEvent(m_systems.PreSelection.PreSelectedEntity, target.TargetPosition, player);
        m_touchMode = TouchMode::Trigger;
        s.AllowPan = false;
        m_touchDownPosition = target.TargetPosition;
    } else if (IsOverridden(Type::TouchUp)) {
        // With just the release overridden, the touch may still become a camera drag;
        // HandleTouchMove decides that by distance. When the press is overridden, panning stays
        // off and the release is reported however far the finger moved.
        m_touchMode = TouchMode::Trigger;
        s.AllowPan = true;
        m_touchDownPosition = target.TargetPosition;
    } else if (!selected.empty() && std::ranges::any_of(selected, [&](Entity u) { return IsTouchMoveable(u); })) {
        m_touchMode = TouchMode::MoveUnit;
        m_touchDownPosition = target.TargetPosition;
    } else if (selectable && IsTouchMoveable(pointed)) {
        if (m_blockInput && !IsEntityWhitelisted(pointed)) {
            // Forgets the touch, so its moves and its release are ignored too.
            m_touchDown = false;
            return;
        }
        m_touchMode = TouchMode::DragUnit;
        // Selection is requested at the press, which gives the release a unit to move by the time
        // the finger lifts.
        m_commands.EnqueueSelectUnitAction(pointed);
        DeselectAll(pointed);
        m_touchDownPosition = target.TargetPosition;
    } else if (selectable && std::ranges::find(selected, pointed) != selected.end()) {
        // A second touch on a selected unit acts as a toggle and clears the selection. Movable
        // units don't get here, because a selection holding one was taken as a move above.
        if (!m_blockInput || IsEntityWhitelisted(pointed))
            DeselectAll();
        m_touchDown = false;
    } else if (selectable) {
        // The choice itself waits for the release, which takes the unit preselected at that time.
        m_touchMode = TouchMode::SelectUnit;
        s.AllowPan = true;
    } else if (m_blockInput) {
        m_touchDown = false;
    } else {
        m_touchMode = TouchMode::DragCamera;
        s.AllowPan = true;
        DeselectAll();
    }
}

void LocalInputSystem::HandleTouchMove(const InputEvent& event)
{
    TouchSwipePosition = {FP::FromFloat(event.TouchPosition.x), FP::FromFloat(event.TouchPosition.y)};
    RecordPointer(event);
    if (!SelectionStatus.AllowPan)
        return;
    // On the scale where the raw value of TapDistanceSquared is 0.01, this is 0.001.
    const FP epsilon = FP::FromRaw(4294967);
    const std::optional<FP> last = Common::RayPlane(event.RayStartLast, event.RayDirectionLast, Ground, epsilon);
    const std::optional<FP> now = Common::RayPlane(event.RayStart, event.RayDirection, Ground, epsilon);
    // Without a ground point for both rays there is no distance to pan by.
    if (!last || !now)
        return;
    const FVector before = event.RayStartLast + event.RayDirectionLast * *last;
    const FVector after = event.RayStart + event.RayDirection * *now;
    if (m_touchMode == TouchMode::Trigger) {
        // Measured from where the touch began, not from the last move, so many small moves add up
        // to a drag.
        if (SquaredGroundDistance(m_touchDownPosition, after) <= TapDistanceSquared)
            return;
        // From here on the release counts as the end of a drag, and no touch-up event is sent for
        // it.
        m_touchMode = TouchMode::DragCamera;
    }
    if (m_touchMode != TouchMode::DragCamera || !m_camera)
        return;
    // Previous point minus current one, so the camera is pushed against the finger and the ground
    // follows it: a drag from x = 2 to x = 5 gives -3.
    const Platform::Vec3 pan = ToFloats(before - after);
    // A length of 0.1 or less is ignored: a step of 0.05 gives 0.0025 and pushes nothing.
    if (glm::dot(pan, pan) > 0.01f)
        m_camera->AddPanMoveForce(pan);
}

void LocalInputSystem::MoveSelected(const FVector& position)
{
    for (const Entity unit : m_systems.Selected.SelectedEntities) {
        if (MoveToLocation(unit, position))
            break;
    }
    // A move by touch uses up the selection, so the next touch starts afresh and is not read as
    // another move.
    DeselectAll();
}

void LocalInputSystem::HandleTouchPostUp(const InputEvent& event)
{
    TouchSwipePosition = {};
    const SelectTargetSystem& target = m_systems.Target;
    const Entity pointed = target.TargetEntity;
    const std::vector<Entity>& selected = m_systems.Selected.SelectedEntities;
    const int player = m_sim.Data.CurrentPlayerId;
    switch (m_touchMode) {
    case TouchMode::DragCamera:
        break;
    case TouchMode::DragUnit:
        if (UnitExists(pointed)) {
            if (m_blockInput && !IsEntityWhitelisted(pointed))
                break;
            FVector released = target.TargetPosition;
            released.y = 0;
            const bool isSelected = std::ranges::find(selected, pointed) != selected.end();
            // Lifting the finger where it went down, on the unit now selected, is a plain tap: the
            // unit stays selected and gets no order. A release more than 0.1 away, or over a unit
            // that is not selected, is a move.
            if (!isSelected || SquaredGroundDistance(m_touchDownPosition, released) > TapDistanceSquared)
                MoveSelected(target.TargetPosition);
        } else if (!m_blockInput || IsPositionWhitelisted(target.TargetPosition)) {
            MoveSelected(target.TargetPosition);
        }
        break;
    case TouchMode::MoveUnit:
        // Either a whitelisted unit under the finger or a whitelisted place is enough during a
        // block.
        if (!m_blockInput || IsEntityWhitelisted(pointed) || IsPositionWhitelisted(target.TargetPosition))
            MoveSelected(target.TargetPosition);
        break;
    case TouchMode::UseAbility:
        // Asked again because a request handled between press and release may have ended
        // targeting.
        if (SelectionStatus.Mode == SelectionMode::TargetSelection) {
            const AimedTarget aimed = Aimed();
            if (!m_blockInput || (aimed.TargetValid && IsTargetWhitelisted(SelectionStatus.TargetingTargetType,
                                                                           aimed.TargetEntity, aimed.TargetPosition)))
                UseAbilityAndExitTargetingMode();
        }
        break;
    case TouchMode::SelectUnit: {
        const Entity chosen = m_systems.PreSelection.PreSelectedEntity;
        if (!m_blockInput || IsEntityWhitelisted(chosen)) {
            m_commands.EnqueueSelectUnitAction(chosen);
            DeselectAll(chosen);
        }
        break;
    }
    case TouchMode::Swipe:
        m_commands.EnqueueSwipeTouchUpEvent(FP::FromFloat(event.TouchPosition.x), FP::FromFloat(event.TouchPosition.y),
                                            player);
        break;
    case TouchMode::Trigger:
        m_commands.EnqueueTouchUpEvent(m_systems.PreSelection.PreSelectedEntity, target.TargetPosition, player);
        break;
    default:
        // A mode newly set in HandleTouchPostDown needs its own case above, or its first release
        // ends here.
        throw std::logic_error(fmt::format("Unhandled touch mode: {0}", TouchModeName(m_touchMode)));
    }
    m_touchDown = false;
    // A lifted finger points at nothing, whereas a mouse pointer stays where it is.
    SelectionStatus.MousePositionType = MousePositionType::OutOfBound;
}

// Requests of the HUD and the scripts

void LocalInputSystem::HandleRequest(const InputEvent& event)
{
    const Entity unit = event.AbilityEntity;
    switch (event.Type) {
    case Type::ActivateAbilityForUnit:
        // The unit and the ability are kept in the selection status, so targeting goes on although
        // the selection is cleared next.
        if (UnitExists(unit))
            EnterTargetingMode(unit, event.AbilityId);
        DeselectAll();
        if (Build::OutputDebugLog)
            Platform::Log::Info("Entity {0} entering targeting mode with ability: {1}", unit.ToString(),
                                event.AbilityId);
        return;
    case Type::ExitTargetingMode:
        ExitTargetingMode();
        DeselectAll();
        return;
    case Type::UseAbilityForUnit: {
        // Towers' morphs and enhancements are not spells.
        if (const std::string_view name = m_sim.Data.AbilityData.GetAbilityName(event.AbilityId);
            name.find("TowerMorph") == std::string_view::npos && name.find("Enhance") == std::string_view::npos)
            LogCastSpell(event.AbilityId, nullptr);
        // Used without aiming: the unit is passed both as caster and as target.
        if (UnitExists(unit))
            m_commands.EnqueueStartAbilityCmd(event.AbilityId, unit, unit);
        const Data::AbilityInfo* ability = m_sim.Data.AbilityData.Get(event.AbilityId);
        // An unknown ability clears the selection as well; just one that is known and asks to
        // preserve the menu keeps it.
        if (!ability || !ability->Proto.PreserveMenu())
            DeselectAll();
        return;
    }
    case Type::SelectUnit:
        // Asks merely that the unit exists, without the owner and type tests a click has to pass.
        if (UnitExists(unit))
            m_commands.EnqueueSelectUnitAction(unit);
        DeselectAll(unit);
        ExitTargetingMode();
        return;
    case Type::UnselectUnit:
        if (UnitExists(unit))
            m_commands.EnqueueDeselectUnitAction(unit);
        return;
    default:
        return;
    }
}

void LocalInputSystem::Select(Entity unit)
{
    if (CanBeSelected(unit))
        m_commands.EnqueueSelectUnitAction(unit);
}

void LocalInputSystem::DeselectAll(Entity except)
{
    // The list is this frame's; the requests act in a later simulation frame.
    for (const Entity unit : m_systems.Selected.SelectedEntities) {
        if (unit != except && UnitExists(unit))
            m_commands.EnqueueDeselectUnitAction(unit);
    }
}

// Targeting

void LocalInputSystem::EnterTargetingMode(Entity unit, int abilityId)
{
    // Ends any targeting still under way first, while the status holds the old unit and ability,
    // so that these get their own off event and deactivation before being overwritten.
    ExitTargetingMode();
    struct SelectionStatus& s = SelectionStatus;
    s.SetSelectionMode(SelectionMode::TargetSelection);
    s.TargetingSourceType = TargetingSourceType::Unit;
    s.TargetingAbility = abilityId;
    s.TargetingTargetType = GetAbilityTargetType(abilityId);
    s.TargetingEntity = unit;
    m_feedback.EnqueueActorEvent(
        {.Type = ActorEventType::UnitAbilityTargetingOn, .SourceEntity = unit, .AbilityId = abilityId});
    m_commands.EnqueueActivateAbilityEvent(unit, abilityId);
}

void LocalInputSystem::ExitTargetingMode()
{
    struct SelectionStatus& s = SelectionStatus;
    // Makes the call harmless outside targeting, which lets callers use it without asking for the
    // mode.
    if (s.Mode != SelectionMode::TargetSelection)
        return;
    m_feedback.EnqueueActorEvent({.Type = ActorEventType::UnitAbilityTargetingOff,
                                  .SourceEntity = s.TargetingEntity,
                                  .AbilityId = s.TargetingAbility});
    s.SetSelectionMode(SelectionMode::PreSelection);
    // The off event above is sent even if the unit has died, so the display can end its targeting
    // state; the command needs a living unit.
    if (UnitExists(s.TargetingEntity))
        m_commands.EnqueueDeactivateAbilityEvent(s.TargetingEntity, s.TargetingAbility);
}

void LocalInputSystem::UseAbilityAndExitTargetingMode()
{
    const AimedTarget aimed = Aimed();
    const struct SelectionStatus& s = SelectionStatus;
    if (!aimed.TargetValid) {
        // Returns without leaving targeting, so the player can aim again.
        m_feedback.ShowFeedback({.Type = CommandFeedback::Kind::CommandFail, .Position = aimed.TargetPosition});
        return;
    }
    if (s.TargetingSourceType == TargetingSourceType::Unit) {
        UseAbility(s.TargetingAbility, s.TargetingEntity, s.TargetingTargetType, aimed.TargetEntity,
                   aimed.TargetPosition);
    } else {
        // With no single source, each selected unit uses the ability on the same target.
        for (const Entity unit : m_systems.Selected.SelectedEntities)
            UseAbility(s.TargetingAbility, unit, s.TargetingTargetType, aimed.TargetEntity, aimed.TargetPosition);
    }
    ExitTargetingMode();
    DeselectAll();
    if (Build::OutputDebugLog)
        Platform::Log::Info("Exiting targeting mode because ability is used on a target");
}

void LocalInputSystem::UseAbility(int abilityId, Entity source, TargetingTargetType type, Entity targetUnit,
                                  const FVector& location)
{
    // An ability that takes either kind goes to the unit if one is aimed at, otherwise to the
    // ground position.
    const bool onUnit =
        type == TargetingTargetType::Unit || (type == TargetingTargetType::UnitOrLocation && Aimed().TargetUnitValid);
    if (!onUnit) {
        if (type == TargetingTargetType::Location)
            LogCastSpell(abilityId, &location);
        m_commands.EnqueueStartAbilityCmd(abilityId, source, location);
        return;
    }
    // SourceEntity is the unit aimed at here, not the caster.
    m_feedback.EnqueueActorEvent(
        {.Type = ActorEventType::PreAbilityCastTargeted, .SourceEntity = targetUnit, .AbilityId = abilityId});
    m_commands.EnqueueStartAbilityCmd(abilityId, source, targetUnit);
}

// Returns true only when a rally ability was used, which tells the caller's loop to stop. A unit
// with a living parent is not ordered itself; the order goes to the parent.
bool LocalInputSystem::MoveToLocation(Entity unit, const FVector& position)
{
    const World& units = m_sim.World;
    const ChildrenComponent* children = units.TryGet<ChildrenComponent>(unit);
    if (children && UnitExists(children->Parent)) {
        const Entity parent = children->Parent;
        if (const auto* abilities = units.TryBuffer<AbilityBufferElement>(parent)) {
            for (const AbilityBufferElement& element : *abilities) {
                const Data::AbilityInfo* ability = m_sim.Data.AbilityData.Get(element.Id);
                // The first enabled rally ability wins. With three selected children of one
                // parent, the first child triggers one rally and the loop ends, instead of casting
                // it three times.
                if (element.Enabled && ability && ability->IsRallyAbility) {
                    const Entity pointed = m_systems.Target.TargetEntity;
                    // The target kind is fixed by what is under the pointer, not by the ability's
                    // own target type: a unit if there is one, else the position.
                    UseAbility(element.Id, parent,
                               pointed.IsNull() ? TargetingTargetType::Location : TargetingTargetType::Unit, pointed,
                               position);
                    return true;
                }
            }
        }
        m_commands.EnqueueCommandMoveToLocationAction(parent, position);
        return false;
    }
    const MovementComponent* movement = units.TryGet<MovementComponent>(unit);
    // A unit that cannot move, or whose modified speed has dropped to 0, gets neither a command
    // nor the move marker.
    if (movement && movement->ModifiedMoveSpeed() > 0) {
        m_commands.EnqueueCommandMoveToLocationAction(unit, position);
        m_feedback.ShowFeedback({.Type = CommandFeedback::Kind::CommandMove, .Position = position});
    }
    return false;
}

} // namespace ZEVO::Engine::UI
