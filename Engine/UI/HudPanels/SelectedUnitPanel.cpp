// Decides the developer's page on the selected unit and the text of it (`SelectedUnitText`).

#include "Engine/UI/HudPanels/SelectedUnitPanel.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Ai/AiUnit.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <utility>

namespace ZEVO::Engine::UI {

using namespace Components;

namespace SelectedUnitText {

namespace {

/// A definition's enumerator as its name, or its number when the table lacks it.
template <typename Enum, std::size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, Enum value)
{
    // A negative value turns into a huge index in this cast, so the one comparison catches both
    // ends. With three names, value 1 gives the second name and value 7 gives "7".
    const auto index = static_cast<std::size_t>(value);
    return index < N ? std::string(names[index]) : std::to_string(static_cast<int>(value));
}

std::string NameOf(EngageStatus status)
{
    // A name's place in the table is its enumerator's value, counted from 0. An enumerator added
    // in the middle needs its name at the same place here, and the same goes for the tables below.
    return NameIn(std::array<std::string_view, 3>{"None", "Engaged", "DisEngaged"}, status);
}

std::string NameOf(WeaponStage stage)
{
    // The size is written out by hand. One name too many does not compile, but one too few leaves
    // an empty name at the end, which would be shown instead of the number.
    return NameIn(std::array<std::string_view, 9>{"None", "Ready", "PreSwing", "Channeling", "BackSwing", "Cooldown",
                                                  "OnDamagePoint", "OnCanceled", "OnFinished"},
                  stage);
}

std::string NameOf(AbilityStage stage)
{
    return NameIn(std::array<std::string_view, 10>{"None", "Ready", "Casting", "NoCharge", "PrepTime", "FinishTime",
                                                   "Cooldown", "OnCastBegan", "OnCanceled", "OnFinished"},
                  stage);
}

std::string NameOf(MoveType type)
{
    return NameIn(std::array<std::string_view, 5>{"Idle", "MoveToPosition", "Waypoints", "Pathfinding", "Directional"},
                  type);
}

std::string NameOf(WaypointsMoveState state)
{
    return NameIn(std::array<std::string_view, 4>{"Paused", "StartMoving", "Moving", "Finished"}, state);
}

/// The flags that the page lists, in the order in which they are declared; `None` is no flag.
constexpr std::array<std::pair<UnitStateFlags, std::string_view>, 4> FlagValues{
    {{UnitStateFlags::Dead, "Dead"},
     {UnitStateFlags::Air, "Air"},
     {UnitStateFlags::Ground, "Ground"},
     {UnitStateFlags::Selectable, "Selectable"}}};

std::string Text(bool value)
{
    // Spelled out because fmt writes a bool in small letters.
    return value ? "True" : "False";
}

std::string Text(FP value)
{
    return value.ToString();
}

/// Tenths of a second.
std::string Tenths(FP value)
{
    return value.ToString("F1");
}

std::string EnabledText(bool enabled)
{
    return enabled ? "Enabled" : "Disabled";
}

/// The chance that a definition gives, and how much the unit's modifier adds to it.
std::string CriticalChance(FP chance, const BehaviorModifier& modifier)
{
    // `Apply` gives the whole modified chance, so the base is taken off again: 0.25 that becomes
    // 0.5 shows an addition of 0.25. A modifier that lowers the chance shows a negative number
    // behind the plus sign.
    return fmt::format("    CriticalChance: {0} +({1})", Text(chance), Text(modifier.Apply(chance) - chance));
}

/// A heading in bold and colour, without its colon.
std::string Heading(std::string_view title)
{
    return fmt::format("<b><color={0}>{1}</color></b>", HeadingColor, title);
}

} // namespace

std::string FormatUnitBehavior(const TdBehaviorComponent& td, const WanderBehavior& wander,
                               const GenericControllableUnitBehavior& generic)
{
    // The three behaviours are asked independently, so each enabled one adds its own line and
    // several can stand together. The fallback text appears only if none is enabled.
    std::string text;
    if (td.Enabled)
        text += fmt::format("TD: {0}, {1}, {2}, Target:{3}\n", Simulation::NameOf(td.TdBehaviorType),
                            Simulation::NameOf(td.BehaviorState), NameOf(td.EngageStatus), td.TargetEntity.ToString());
    if (wander.Enabled)
        text += fmt::format("Wander: {0}, Target Position: {1}, CD: {2}\n", Simulation::NameOf(wander.BehaviorState),
                            wander.TargetPosition.ToString(), Text(wander.ChangeLocationCd));
    if (generic.Enabled)
        text += fmt::format("Generic Controllable: {0}, Target:{1}\n", Simulation::NameOf(generic.BehaviorState),
                            generic.TargetEntity.ToString());
    return text.empty() ? "Invalid behavior type." : text;
}

std::string FormatUnitStats(const UnitStatsComponent& stats)
{
    std::string text;
    // Every entry brings its own leading space, so a unit with no flags gives an empty text and
    // the heading stands alone.
    for (const auto& [flag, name] : FlagValues) {
        if (stats.UnitState[flag])
            text += fmt::format(" {0}", name);
    }
    const UnitState& state = stats.UnitState;
    // Pointers into `stats`, so nothing is copied. The words on the page are not always the
    // members' names: `Immortal` is listed as "Invulnerable", and the `Suppress` counters as "no
    // move" and the like. Only counters above zero are printed.
    const std::pair<std::string_view, const UnitStateFlag*> counters[] = {
        {"Stealth", &state.Stealth},
        {"Invulnerable", &state.Immortal},
        {"IgnorePathing", &state.IgnorePathing},
        {"no move", &state.SuppressMovement},
        {"no turn", &state.SuppressTurning},
        {"no weapon", &state.SuppressWeapon},
        {"no ability", &state.SuppressAbility},
    };
    for (const auto& [name, counter] : counters) {
        if (counter->Count() > 0)
            text += fmt::format(" [{0}: {1}]", name, counter->ToString());
    }
    return text;
}

std::string FormatUnitTags(const Simulation::SimContext& sim, std::span<const UnitTagBufferElement> tags)
{
    std::string text;
    for (const UnitTagBufferElement& tag : tags) {
        const std::string_view name = sim.Tags->GetTagName(tag.TagNameId);
        // Builtin tags are left out, so an empty list here does not mean that the unit has no
        // tags.
        if (sim.Data.TagDic.IsBuiltinTag(name))
            continue;
        // Tags without an end carry a duration far beyond any match.
        const float remaining = tag.Duration.AsFloat();
        // The comparison is strict and takes the absolute value: 9998 is written as a number, 9999
        // and -9999 as "Inf".
        const std::string duration =
            std::abs(remaining) < 9999 ? Platform::FormatNumber(remaining, " 00.00)") : std::string("Inf");
        text += fmt::format("[{0}: {1}  {2}]", name, duration, tag.Count);
    }
    return text;
}

std::string FormatBehaviors(const Simulation::SimContext& sim, std::span<const PassiveBehaviorBufferElement> passives)
{
    std::string text;
    for (const PassiveBehaviorBufferElement& passive : passives) {
        // `Exists` is asked before the lookup. An id that the data lacks leaves `info` null, and
        // the entry is still listed, with the number in place of the name. Weapons and abilities
        // below do the same.
        const Data::BehaviorInfo* info = sim.Data.BehaviorData.Exists(passive.BehaviorId)
                                             ? sim.Data.BehaviorData.GetBehavior(passive.BehaviorId)
                                             : nullptr;
        // An unknown behaviour is treated as one whose stacks share a timer.
        const bool independent = info && info->IsStackIndependent;
        std::string progress;
        if (independent) {
            progress = "Stacks ElapsedTimes: [";
            // Independent stacks each have their own progress, kept in a buffer on a separate
            // entity. If that buffer is missing, the brackets stay empty.
            if (const auto* stacks =
                    sim.World.TryBuffer<PassiveBehaviorStackProgressBufferElement>(passive.StackBufferEntity)) {
                std::string_view separator;
                for (const PassiveBehaviorStackProgressBufferElement& stack : *stacks) {
                    // The separator is empty for the first stack and a comma afterwards, so two
                    // stacks read "(1.5: 1), (0.3: 2)", each with its elapsed time and then its
                    // count.
                    progress += fmt::format("{0}({1}: {2})", separator, Tenths(stack.Progress), stack.StackCount);
                    separator = ", ";
                }
            }
            progress += "]";
        } else {
            progress = fmt::format("ElapsedTime: {0}", Tenths(passive.Progress));
        }
        // A disabled behaviour is shown with 0 stacks whatever its `StackCount` holds, and a
        // duration of zero or less reads "Forever".
        text += fmt::format("\n ({0}: {1},  Stack: {2}, Duration: {3}, IsStackIndependent: {4}, {5})",
                            info ? info->Name : std::to_string(passive.BehaviorId), EnabledText(passive.Enabled),
                            passive.Enabled ? passive.StackCount : 0,
                            passive.Duration > 0 ? Tenths(passive.Duration) : "Forever", Text(independent), progress);
        // Added to the same line, and only while a cooldown is running.
        if (passive.DamageResponseStatus.RemainingCooldown > 0)
            text += fmt::format(" DamageResponse: {0}", Tenths(passive.DamageResponseStatus.RemainingCooldown));
    }
    return text;
}

std::string FormatWeapons(const Data::WeaponData& data, std::span<const WeaponBufferElement> weapons)
{
    std::string text;
    for (const WeaponBufferElement& weapon : weapons) {
        const Data::WeaponInfo* info = data.Exists(weapon.Id) ? data.GetWeaponInfo(weapon.Id) : nullptr;
        const WeaponModifiers& modifiers = weapon.WeaponModifiers;
        // The modifier is applied to a base of 1, and the base is then taken off: a modifier that
        // makes 1.5 of it is shown as an addition of 0.5. The weapon's own speed does not enter
        // into this.
        text += fmt::format("\n  Attack Speed: 1 (+{0})", Text(modifiers.AttackSpeedModifier.Apply(1) - 1));
        text += fmt::format("\n  ({0}, {1}, {2}, {3}, {4})", info ? info->Name : std::to_string(weapon.Id),
                            EnabledText(weapon.Enabled), NameOf(weapon.Stage), Tenths(weapon.StageTimer),
                            Tenths(weapon.CooldownTimer));
        // Without a definition the base chance is 0, but the modifier is still applied to it, so a
        // fixed addition remains visible. The text starts with spaces and no line break, as it
        // ends the weapon's line.
        text += CriticalChance(info ? info->CriticalChance : FP(0), modifiers.CriticalChanceModifier);
    }
    return text;
}

std::string FormatAbilities(const Data::AbilityData& data, std::span<const AbilityBufferElement> abilities)
{
    std::string text;
    for (const AbilityBufferElement& ability : abilities) {
        const Data::AbilityInfo* info = data.Exists(ability.Id) ? data.GetAbility(ability.Id) : nullptr;
        // The numbers at the end are the charges, the stage timer and the cooldown, in this order:
        // "1/2,0.5, 3.0" is one charge of two, 0.5 on the stage timer and a cooldown of 3.0.
        text +=
            fmt::format("\n  ({0}, {1}, {2}, {3}, {4}/{5},{6}, {7})", info ? info->Name : std::to_string(ability.Id),
                        EnabledText(ability.Enabled), ability.Hide ? "Hide" : "Show", NameOf(ability.Stage),
                        ability.CurrentCharge, ability.MaxCharge, Tenths(ability.StageTimer), Tenths(ability.Cooldown));
        text += CriticalChance(info ? info->CriticalChance : FP(0), ability.AbilityModifiers.CriticalChanceModifier);
    }
    return text;
}

std::string FormatMovement(const Presentation::InterpolatedPosition& position, const MovementComponent& movement)
{
    // The speed is the one after modifiers. "Direction" gives two points and not a vector: the
    // interpolated position from the presentation side, then the target from the movement
    // component.
    return fmt::format("\n  Type: {0}{1} Speed: {2}, Height: {3}", NameOf(movement.MoveType),
                       movement.Blocked ? " Blocked" : "", Text(movement.ModifiedMoveSpeed()), Text(movement.Height)) +
           fmt::format(" BlockedByRVO: {0}, Reached Destination: {1}", Text(movement.BlockedByRVO),
                       Text(movement.ReachDestination)) +
           fmt::format("\n  Direction: {0} -> {1}", position.Value.ToString(), movement.TargetPosition.ToString());
}

std::string FormatWaypoint(const Data::WaypointsData& routes, const WaypointsMoveComponent& progress)
{
    // Has to come before `GetWaypoints`, which is asked only for an id that the routes know. "RD"
    // below is the remaining distance.
    if (!routes.Exists(progress.WaypointsId))
        return "\n  not on waypoint.";
    return fmt::format("\n  {0}, {1}, {2}, RD: {3}", NameOf(progress.WaypointsMoveState),
                       routes.GetWaypoints(progress.WaypointsId).Name, progress.WaypointsNodeIndex,
                       Text(progress.RemainingDistance()));
}

std::string Describe(UnitStatusFrame& frame, const Simulation::SimContext& sim)
{
    // The single-unit data of the frame is read only past these two checks, when exactly one unit
    // is selected. Three units give just "Selected 3 units."
    if (frame.UnitCount == 0)
        return "No selection";
    if (frame.UnitCount != 1)
        return fmt::format("Selected {0} units.", frame.UnitCount);

    // The definition may be missing. The name and card name are then empty and the level is 0,
    // while everything that comes from the unit's components is still shown.
    const Data::UnitInfo* info = frame.Info;
    const std::string name = info ? info->Name : std::string();
    const int level = info ? info->Proto.Level() : 0;
    const std::string cardName = info ? info->Proto.CardName().ToString() : std::string();
    const UnitHealthComponent& health = frame.UnitHealth();
    const UnitShieldComponent& shield = frame.UnitShield();
    const UnitManaComponent& mana = frame.UnitMana();
    const UnitStatsComponent& stats = frame.UnitStats();
    const UnitValueComponent& value = frame.UnitValue();
    const DamageStatsComponent& damage = frame.DamageStats();

    std::string text;
    text +=
        fmt::format("{0}: {1}, Entity: {2}, level:{3}\n", Heading("Name"), name, frame.UnitEntity.ToString(), level);
    text += fmt::format("{0}: {1}, Team: {2}\n", Heading("Player"), frame.Unit.PlayerId, frame.Unit.TeamId);
    // An enabled behaviour already ends its line, so the break added here leaves a blank line
    // after it; the fallback text has none of its own and needs this one.
    text += Heading("State") + ": " + FormatUnitBehavior(frame.TdBehavior(), frame.Wander(), frame.GenericBehavior()) +
            "\n";
    // Health, shield and mana share one line: the first two end in a space, and only mana ends in
    // a line break.
    text += fmt::format("{0}: {1}/{2} - Regen Delay {3} ", Heading("Health"), health.DisplayCurHealth(),
                        health.DisplayMaxHealth(), Text(health.RegenerationDelay));
    text += fmt::format("{0}: {1}/{2} - Regen Delay {3} ", Heading("Shield"), shield.DisplayCurShield(),
                        shield.DisplayMaxShield(), Text(shield.RegenerationDelay));
    text += fmt::format("{0}: {1}/{2} - Regen Delay {3}\n", Heading("Mana"), mana.DisplayCurMana(),
                        mana.DisplayMaxMana(), Text(mana.RegenerationDelay));
    text += fmt::format("{0}: {1}\n", Heading("Target Priority"), Text(stats.TargetPriority));
    // From here to the waypoint, each section after this one starts with its own line break. Flags
    // and tags continue on the heading's line, while behaviours, weapons and abilities start every
    // entry on a new one, so an empty list leaves a bare heading.
    text += Heading("Flags") + ": " + FormatUnitStats(stats);
    text += "\n" + Heading("Global Tags") + ": " + FormatUnitTags(sim, frame.UnitTags());
    text += "\n" + Heading("Behavior") + ": " + FormatBehaviors(sim, frame.UnitBehaviors());
    text += "\n" + Heading("Weapon") + ": " + FormatWeapons(sim.Data.WeaponData, frame.UnitWeapons());
    text += "\n" + Heading("Ability") + ": " + FormatAbilities(sim.Data.AbilityData, frame.UnitAbilities());
    text += "\n" + Heading("Movement") + ": " + FormatMovement(frame.UnitPosition(), frame.UnitMovement());
    text += "\n" + Heading("Waypoint") + ": " + FormatWaypoint(sim.Data.WaypointsData, frame.UnitWaypoint()) + "\n";
    text += fmt::format("{0}: Cost: {1} ", Heading("Value"), Text(value.UnitGoldCost));
    text += fmt::format("  Additional Cost: {0} ", Text(value.AdditionalCost));
    text += fmt::format("  Bounty: {0}\n", Text(value.Bounty));
    text += fmt::format("{0}: {1}, Kill: {2}, CardName: {3}\n", Heading("Damage"), Text(damage.Damage), damage.Kill,
                        cardName);
    text += fmt::format("{0}: priority {1}\n", Heading("Selection"), stats.SelectionPriority);
    return text;
}

} // namespace SelectedUnitText

// `status` may be null, in a HUD without this page; `Update` and `Hide` then do nothing. A page
// without a label can still be shown and hidden, but gets no text.
SelectedUnitPanel::SelectedUnitPanel(SceneObject* status)
    : m_status(status), m_text(status ? status->GetInChildren<Platform::Label>(Platform::Search::All) : nullptr)
{}

void SelectedUnitPanel::Update(UnitStatusFrame& frame, bool show, const Simulation::SimContext& sim)
{
    if (!m_status)
        return;
    // `SetActive` is called only on a change, as this method may run again and again with the same
    // `show`.
    if (m_status->IsActiveSelf() != show)
        m_status->SetActive(show);
    // Asked after the switch above, so a page that has just been shown gets its text in the same
    // call. While it is not active, the work of building the whole text is saved.
    if (!m_status->IsActive() || !m_text)
        return;
    m_text->Text = SelectedUnitText::Describe(frame, sim);
}

void SelectedUnitPanel::Hide()
{
    // Needs neither a frame nor the simulation, so the page can also be put away when there is
    // nothing to describe.
    if (m_status && m_status->IsActiveSelf())
        m_status->SetActive(false);
}

} // namespace ZEVO::Engine::UI
