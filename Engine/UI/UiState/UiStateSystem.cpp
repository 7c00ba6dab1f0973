// Decides what the queued UI commands do to the view models, which are for this machine, and the frames' refresh each
// rendered frame.

#include "Engine/UI/UiState/UiStateSystem.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Definitions/unit.view.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/UiState/FrameTypeIds.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using Components::UiCommand;
using Components::UiCommandType;
using HealthBarType = ProtoNative::Unit_HealthBarOption_HealthBarType;

constexpr int PlayerPanel = 0;
constexpr int WaveIndicator = 2;
constexpr int DefaultEnemyPlayerId = -1;

// The table is indexed by the enumerator's number, so its entries must stay in the order of
// `UiCommandType`. A number outside 0 to 10 gives an empty view; a negative one becomes a huge
// index in the cast and fails the same bounds test.
std::string_view CommandName(UiCommandType type)
{
    static constexpr std::string_view names[] = {
        "Invalid",          "ShowAbilitiesUi",    "HideAbilitiesUi",     "ShowPlayerUi",
        "HidePlayerUi",     "ShowUnitStatusUi",   "HideUnitStatusUi",    "ShowWaveStatusUi",
        "HideWaveStatusUi", "SetCameraFocusUnit", "ClearCameraFocusUnit"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : std::string_view();
}

/// Marks on a unit's twin of what the built-in passes have done for it.
struct UiStateComponent {
    // Separate bits, so one twin can carry several marks: a tower with its bar decided and its
    // icon made holds 1 | 4 = 5.
    enum Types : std::int32_t { UnitStatus = 1, DamageStats = 2, UpgradeIcon = 4 };

    std::int32_t State = 0;

    bool Has(Types type) const { return (State & type) != 0; }
    // Changes one bit and leaves the others: clearing `DamageStats` in a state of 3 gives 3 & ~2 =
    // 1.
    void Set(Types type, bool value = true) { State = value ? State | type : State & ~type; }
};

} // namespace

UiStateSystem::UiStateSystem(World& world, const Simulation::SimContext& sim,
                             const Presentation::InterpolationSystem& twins, const LocalSelection& selection,
                             UiStateDeveloper developer)
    : PresentationSystem(world, sim.World, "UiStateSystem"), m_sim(sim), m_twins(twins), m_selection(selection),
      m_developer(developer)
{
    // The views that every match has; they are made in the first update.
    EnqueueUiCommand(
        {.Type = UiCommandType::ShowPlayerUi, .TypeId = PlayerPanel, .PlayerId = sim.Data.CurrentPlayerId});
    // This view names no unit, as its mode does not follow a fixed one. It has no text either, so
    // `ShowUnitText` neither counts it nor ever removes it to make room.
    EnqueueUiCommand({.Type = UiCommandType::ShowUnitStatusUi,
                      .TypeId = UnitStatusTypeSelected,
                      .UnitStatusMode = UnitStatusMode::PreSelected});
    EnqueueUiCommand({.Type = UiCommandType::ShowWaveStatusUi, .TypeId = WaveIndicator});
}

// The frames are dropped without leaving their registries, which go with them.
UiStateSystem::~UiStateSystem() = default;

// Null means that the simulation has no such unit. A twin can still name one, so the passes over
// the twins test the result before they use it.
const UnitComponent* UiStateSystem::FindUnit(Entity unit) const
{
    return m_sim.World.TryGet<UnitComponent>(unit);
}

const Data::UnitInfo* UiStateSystem::InfoOf(const UnitComponent& unit) const
{
    return m_sim.Data.UnitTypeData.Get(unit.TypeId());
}

// Takes two steps, from the key to the instance id and from the id to the frame, and gives null
// when either is missing.
UnitStatusFrame* UiStateSystem::GetUnitStatusFrame(UnitStatusMode mode, Entity unit, int typeId)
{
    const auto found = UnitStatusFrameInstanceIds.find({mode, unit, typeId});
    if (found == UnitStatusFrameInstanceIds.end())
        return nullptr;
    const auto frame = UiFrames.find(found->second);
    return frame == UiFrames.end() ? nullptr : dynamic_cast<UnitStatusFrame*>(frame->second.get());
}

void UiStateSystem::AddUiMessage(const Components::UiMessage& message)
{
    // The bit outlives `ClearUiMessages`, so `GetMessages` gives an empty list after a clear, but
    // no list at all for a type that was never posted.
    m_postedKinds.set(message.index());
    m_messages.push_back(message);
}

// The result is passed on as the `Property` of the general bar's frame, not as its type id.
// `Default` and `None` are dealt with by `ShowBuiltInUnitStatus` before it calls this.
int UiStateSystem::HealthBarOptionToUnitStatusType(HealthBarType type)
{
    switch (type) {
    case HealthBarType::General:
        return 0;
    case HealthBarType::Ship:
        return 2;
    case HealthBarType::Hero:
        return 3;
    case HealthBarType::DotMana:
        return 8;
    case HealthBarType::DotHealth:
        return 9;
    case HealthBarType::HealthWithMana:
        return 13;
    default:
        Platform::Log::Warning("Unsupported health bar option: {0}", Native::EnumName(type));
        return UnitStatusTypeGeneral;
    }
}

// Commands

template <typename Frame, typename Key, typename... Args>
void UiStateSystem::Show(Registry<Key>& registry, const Key& key, Args&&... arguments)
{
    // The arguments are ignored for a key that is in use. `at` throws if the registry names a
    // frame that is gone, so the registries and `UiFrames` must change together.
    if (const auto found = registry.find(key); found != registry.end()) {
        UiFrames.at(found->second)->Visible = true;
        return;
    }
    // Ids start at 1 and are not reused, so a higher id is a newer frame; the removal of the
    // oldest text in `ShowUnitText` rests on this.
    auto frame = std::make_unique<Frame>(++m_lastInstanceId, std::forward<Args>(arguments)...);
    Frame& made = *frame;
    UiFrames.emplace(made.InstanceId, std::move(frame));
    // Nothing here writes the key to the registry, so a later `Show` or `Hide` finds the frame
    // only if `InitFrame` has entered it. The frame is already in `UiFrames` by then.
    made.InitFrame(*this);
}

template <typename Key>
void UiStateSystem::Hide(Registry<Key>& registry, const Key& key)
{
    // Hiding what is not shown does nothing. `Remove` takes the id by value, so it does not matter
    // that the registry entry it was read from goes away meanwhile.
    const auto found = registry.find(key);
    if (found == registry.end())
        return;
    Remove(found->second);
}

void UiStateSystem::Remove(int instanceId)
{
    // The frame must leave its registry while it still exists, so this comes before the erase.
    UiFrames.at(instanceId)->RemoveFrame(*this);
    UiFrames.erase(instanceId);
    // Only frames with a script's text are counted. Giving their share back here covers every way
    // out: a hide command, a refresh that returns false and the making of room for a newer text.
    if (const auto counted = m_unitTexts.find(instanceId); counted != m_unitTexts.end()) {
        m_unitTextCount -= counted->second;
        m_unitTexts.erase(counted);
    }
}

void UiStateSystem::ShowUnitText(const UiCommand& c)
{
    using Simulation::MaxUnitTexts;
    const auto key = std::tuple(c.UnitStatusMode, c.BindingEntity, c.TypeId);
    // One for the view itself plus what its length adds, title and text together, so a long text
    // takes the place of several short ones.
    const std::size_t counted = 1 + Simulation::EntriesOfUiText(c.Title.size() + c.Text.size());
    // Neither a repeated show nor a view without text adds to the count, so both skip the limit
    // and push out no other text.
    if (UnitStatusFrameInstanceIds.contains(key) || (c.Title.empty() && c.Text.empty())) {
        // One shown already keeps its text.
    } else if (counted > MaxUnitTexts) {
        // A text that is past the limit on its own is refused before the loop below, which would
        // otherwise remove all the others and still not fit it. The warning is logged once per
        // system.
        if (!std::exchange(m_tooLongUnitTextLogged, true))
            Platform::Log::Warning("The HUD does not show a unit's text of {} bytes, past its limit of {} labels and "
                                   "speech bubbles at once on its own (each {} bytes of a text counted as one more).",
                                   c.Title.size() + c.Text.size(), MaxUnitTexts, Simulation::UiTextBytesPerEntry);
        return;
    } else if (m_unitTextCount + counted > MaxUnitTexts) {
        if (!std::exchange(m_tooManyUnitTextsLogged, true))
            Platform::Log::Warning(
                "The HUD shows {} labels and speech bubbles of units at once, the most that it shows "
                "(each {} bytes of a text counted as one more): the oldest goes to make room for "
                "each new one.",
                MaxUnitTexts, Simulation::UiTextBytesPerEntry);
        // The map is ordered by id, so its first entry is the oldest. `Remove` lowers
        // `m_unitTextCount`, which moves the loop on. With a limit of 10, a count of 9 and a new
        // text that counts 3, the oldest go until 7 or less is left.
        while (!m_unitTexts.empty() && m_unitTextCount + counted > MaxUnitTexts)
            Remove(m_unitTexts.begin()->first);
    }
    // `Show` does not tell whether it made a frame, but it raises the last id only when it does.
    // Comparing the two keeps a text that is shown again from being counted twice.
    const int lastId = m_lastInstanceId;
    Show<UnitStatusFrame>(UnitStatusFrameInstanceIds, key, c.TypeId, c.UnitStatusMode, c.BindingEntity, c.UiSlotKey,
                          c.Property, c.Offset, c.AttachmentPosition, UiTextAttributes{c.Title, c.Text});
    if (m_lastInstanceId != lastId && (!c.Title.empty() || !c.Text.empty())) {
        m_unitTexts.emplace(m_lastInstanceId, counted);
        m_unitTextCount += counted;
    }
}

bool UiStateSystem::IsForThisMachine(const UiCommand& command) const
{
    // Player 0 addresses every machine.
    return command.PlayerId == 0 || command.PlayerId == m_sim.Data.CurrentPlayerId;
}

// Only the abilities and unit status commands are filtered by player; those for the player panel,
// the waves and the camera run whatever their `PlayerId`.
void UiStateSystem::ExecuteCommand(const UiCommand& c)
{
    switch (c.Type) {
    case UiCommandType::ShowAbilitiesUi:
        if (IsForThisMachine(c))
            Show<AbilitiesFrame>(UnitFrameInstanceIds, {c.BindingEntity, c.TypeId}, c.TypeId, c.BindingEntity,
                                 c.UiSlotKey);
        return;
    case UiCommandType::HideAbilitiesUi:
        if (IsForThisMachine(c))
            Hide(UnitFrameInstanceIds, std::pair(c.BindingEntity, c.TypeId));
        return;
    case UiCommandType::ShowPlayerUi:
        Show<PlayerFrame>(PlayerFrameInstanceIds, c.PlayerId, c.TypeId, c.PlayerId);
        return;
    case UiCommandType::HidePlayerUi:
        Hide(PlayerFrameInstanceIds, c.PlayerId);
        return;
    case UiCommandType::ShowUnitStatusUi:
        if (IsForThisMachine(c))
            ShowUnitText(c);
        return;
    case UiCommandType::HideUnitStatusUi:
        if (IsForThisMachine(c))
            Hide(UnitStatusFrameInstanceIds, std::tuple(c.UnitStatusMode, c.BindingEntity, c.TypeId));
        return;
    case UiCommandType::ShowWaveStatusUi:
        // The key is the constant 0, so there is at most one wave frame; the camera focus below
        // works the same way.
        Show<WaveStatusFrame>(WaveStatusFrameInstanceIds, 0, c.TypeId, 0);
        return;
    case UiCommandType::HideWaveStatusUi:
        Hide(WaveStatusFrameInstanceIds, 0);
        return;
    case UiCommandType::SetCameraFocusUnit:
        Show<CameraFocusFrame>(CameraFocusFrameInstanceIds, 0, c.BindingEntity, FP::FromFloat(c.Duration), c.Offset);
        return;
    case UiCommandType::ClearCameraFocusUnit:
        Hide(CameraFocusFrameInstanceIds, 0);
        return;
    default:
        break;
    }
    // `Invalid` has a name in the table and is reported by it, while a value past the table, such
    // as 11, is reported as its number.
    const std::string_view name = CommandName(c.Type);
    throw std::invalid_argument(
        fmt::format("Unhandled UI command type {0}", name.empty() ? std::to_string(static_cast<int>(c.Type)) : name));
}

// The update

void UiStateSystem::OnPresentationUpdate()
{
    // A command that fails leaves the queue with those after it, so that none runs twice.
    std::vector<UiCommand> commands = std::exchange(m_uiCommands, {});
    // The loop walks a local list, so a command queued while these run goes to the emptied queue
    // and waits for the next update.
    for (const UiCommand& command : commands)
        ExecuteCommand(command);

    // The editor runs the queued commands and draws the units, but gets no built-in views and no
    // refresh of the frames.
    if (!m_sim.Data.IsEditorMode) {
        ShowBuiltInUnitStatus();
        // Must follow `ShowBuiltInUnitStatus`, which adds the `UiStateComponent` that this pass
        // looks for; the other way round, a new tower would get its icon an update later.
        if (!m_sim.Options.NoTolvane)
            ShowTowerUpgradeIcons();
    }
    DrawUnits();
    if (m_sim.Data.IsEditorMode)
        return;
    // Comes after the commands and the built-in passes, so a frame made in this update is also
    // refreshed in it.
    UpdateFrames();
    // The host's frame time: the text goes on refreshing while the game is paused.
    if (m_developer.Toggles)
        m_debugHud.Update(*m_developer.Toggles, m_twins.HostTime().Delta,
                          {.Sim = m_sim,
                           .Presentation = m_world,
                           .Performance = m_developer.Performance,
                           .Tweens = m_developer.Tweens});
}

void UiStateSystem::DrawUnits()
{
    // The editor draws even without toggles, and then with every switch at its default; a match
    // draws only while some switch is on.
    const bool drawing = m_sim.Data.IsEditorMode || (m_developer.Toggles && m_developer.Toggles->Current().Any());
    if (!drawing || !m_developer.Shapes)
        return;
    const DebugToggle::Switches switches =
        m_developer.Toggles ? m_developer.Toggles->Current() : DebugToggle::Switches();
    std::vector<Entity> units;
    m_world.Each([&](Entity, const Presentation::InterpolatedEntity& twin) {
        if (FindUnit(twin.SimulationEntity))
            units.push_back(twin.SimulationEntity);
    });
    for (const Entity unit : units)
        UnitEntityDebugDraw(m_sim, unit, switches, *m_developer.Shapes);
}

// Calls `Show` directly and passes no text attributes, so built-in views do not count toward
// `MaxUnitTexts`.
void UiStateSystem::ShowUnitStatus(Entity unit, int typeId, int property)
{
    Show<UnitStatusFrame>(UnitStatusFrameInstanceIds, std::tuple(UnitStatusMode::Unit, unit, typeId), typeId,
                          UnitStatusMode::Unit, unit, 0, property, UiCommand::WorldOffset(),
                          UnitAttachmentPosition::Center, std::optional<UiTextAttributes>());
}

void UiStateSystem::HideUnitStatus(Entity unit, int typeId)
{
    Hide(UnitStatusFrameInstanceIds, std::tuple(UnitStatusMode::Unit, unit, typeId));
}

void UiStateSystem::ShowBuiltInUnitStatus()
{
    const bool showDamageStats = m_developer.Toggles && m_developer.Toggles->Current().ShowDamageStats;
    std::vector<std::pair<Entity, int>> bars;
    std::vector<Entity> damageViews;
    std::vector<Entity> twins;
    // The twins are gathered first because the loop below adds a component to them, which should
    // not happen while `Each` is walking them.
    m_world.Each([&](Entity twin, const Presentation::InterpolatedEntity&) { twins.push_back(twin); });
    for (const Entity twin : twins) {
        const Entity unit = m_world.Get<Presentation::InterpolatedEntity>(twin).SimulationEntity;
        const UnitComponent* component = FindUnit(unit);
        if (!component)
            continue;
        // Runs for every twin in every update, so the tests below rely on `Add` keeping the marks
        // that a twin already has.
        UiStateComponent& state = m_world.Add<UiStateComponent>(twin);
        if (!state.Has(UiStateComponent::UnitStatus)) {
            // Set whatever the outcome, so the bar is decided once per twin, and one that is
            // removed later is not made again by this pass.
            state.Set(UiStateComponent::UnitStatus);
            // A unit that is not alive when first seen never gets a bar.
            const Data::UnitInfo* info = InfoOf(*component);
            if (m_sim.World.Get<UnitStatsComponent>(unit).Alive() && info) {
                // `HideUnitStatusBar` counts only for the `Default` option: a type that names a
                // kind of bar gets it regardless, and `None` gives no bar.
                const HealthBarType type = info->Proto.HealthBar().Type();
                if (type == HealthBarType::Default) {
                    if (!info->Proto.HideUnitStatusBar())
                        bars.emplace_back(unit, UnitStatusTypeGeneral);
                } else if (type != HealthBarType::None) {
                    bars.emplace_back(unit, HealthBarOptionToUnitStatusType(type));
                }
            }
        }
        // The mark holds what is shown now and the switch what is wanted, so only units where the
        // two differ are touched. This covers both a flip of the switch and a unit that appears
        // while it is on.
        if (component->UnitType() != Components::UnitType::Missile && component->PlayerId != DefaultEnemyPlayerId &&
            state.Has(UiStateComponent::DamageStats) != showDamageStats) {
            state.Set(UiStateComponent::DamageStats, showDamageStats);
            damageViews.push_back(unit);
        }
    }
    // Every built-in bar has the general type id, which keeps it to one per unit, and the kind
    // travels as the property: a `Hero` bar is the general type with property 3.
    for (const auto& [unit, property] : bars)
        ShowUnitStatus(unit, UnitStatusTypeGeneral, property);
    for (const Entity unit : damageViews) {
        if (showDamageStats)
            ShowUnitStatus(unit, UnitStatusTypeDamageStats, 0);
        else
            HideUnitStatus(unit, UnitStatusTypeDamageStats);
    }
}

void UiStateSystem::ShowTowerUpgradeIcons()
{
    std::vector<Entity> towers;
    // The mark is set only once all the tests pass, so a structure that comes to the local player
    // later still gets its icon then.
    m_world.Each([&](Entity, const Presentation::InterpolatedEntity& twin, UiStateComponent& state) {
        const UnitComponent* unit = FindUnit(twin.SimulationEntity);
        if (unit && unit->UnitType() == Components::UnitType::Structure &&
            unit->PlayerId == m_sim.Data.CurrentPlayerId && !state.Has(UiStateComponent::UpgradeIcon)) {
            state.Set(UiStateComponent::UpgradeIcon);
            towers.push_back(twin.SimulationEntity);
        }
    });
    // Uses the same registry as `ShowAbilitiesUi`, so a hide command with this tower and type id
    // removes the icon, and the mark keeps it from coming back.
    for (const Entity tower : towers)
        Show<AbilitiesFrame>(UnitFrameInstanceIds, {tower, AbilityFrameUpgradable}, AbilityFrameUpgradable, tower, 0);
}

void UiStateSystem::UpdateFrames()
{
    // Removal waits until the walk is over, because `Remove` erases from the map being walked and
    // would invalidate the loop's iterator.
    std::vector<int> gone;
    for (const auto& [id, frame] : UiFrames) {
        if (!frame->UpdateFrame(*this))
            gone.push_back(id);
    }
    for (const int id : gone)
        Remove(id);
}

} // namespace ZEVO::Engine::UI
