/*
 * Turns script callbacks into ScriptCall records that tests can search and compare. A callback
 * passes its arguments to MakeCall, which sorts them by type into lists and also writes them out
 * as one readable text. Record then stores the call and runs the reactions registered under its
 * name. Named, Names and Texts read the stored calls back in order. Update is counted instead of
 * stored, and OnEffectHook also runs a hook set by the test.
 */
#include "Tests/Engine/Simulation/Support/RecordingScripts.h"

#include <fmt/core.h>

namespace ZEVO::Testing {
namespace {

// Puts the separator before an argument instead of after it, so the text needs no trimming at the
// end.
void AppendText(ScriptCall& call, const std::string& text)
{
    call.Text += (call.Text.empty() ? "" : ", ") + text;
}

// The text shows only the index, as in #4, while Entities keeps the full entity for exact
// comparison.
void Append(ScriptCall& call, Entity entity)
{
    call.Entities.push_back(entity);
    AppendText(call, fmt::format("#{}", entity.Index));
}

// Takes integers, floats, bools and enums alike, so true is stored as 1 and an enum as its
// underlying value. A float is widened before it is printed: 0.1f reads 0.10000000149011612, so
// tests on texts do better with values that binary fractions hold exactly.
template <typename Number>
void Append(ScriptCall& call, Number number) requires std::is_scalar_v<Number>
{
    call.Numbers.push_back(static_cast<double>(number));
    AppendText(call, fmt::format("{}", call.Numbers.back()));
}

void Append(ScriptCall& call, std::string_view text)
{
    // emplace_back returns the stored string, so the list and the text get the same characters,
    // and the view need not outlive the call.
    AppendText(call, call.Texts.emplace_back(text));
}

void Append(ScriptCall& call, const FVector& point)
{
    call.Points.push_back(point);
    AppendText(call, fmt::format("({} {} {})", point.x.AsFloat(), point.y.AsFloat(), point.z.AsFloat()));
}

// Adds three entities in the order caster, source, target, and then one point. A callback that
// passes parties first thus has the target at Entities[2].
void Append(ScriptCall& call, const EffectParties& parties)
{
    for (const Entity entity : {parties.Caster, parties.Source, parties.Target})
        Append(call, entity);
    Append(call, parties.TargetLocation);
}

void Append(ScriptCall& call, std::span<const MappedKeyEvent> keys)
{
    // Each key adds a text and a number, so the two lists stay in step; no keys add nothing.
    for (const MappedKeyEvent& key : keys) {
        Append(call, std::string_view(key.Name));
        Append(call, key.Type);
    }
}

void Append(ScriptCall& call, const TriggerCallbackData& data)
{
    // At most one branch applies, and data of another kind adds nothing. The explicit string_view
    // selects the text overload, as a std::string would also convert to TriggerCallbackData.
    if (const auto* flag = std::get_if<bool>(&data))
        Append(call, *flag);
    else if (const auto* number = std::get_if<std::int32_t>(&data))
        Append(call, *number);
    else if (const auto* table = std::get_if<TableJson>(&data))
        Append(call, std::string_view(table->Text));
    else if (const auto* text = std::get_if<std::string>(&data))
        Append(call, std::string_view(*text));
}

// The comma fold runs from left to right, so lists and text follow the order of the parameters.
// The name is wrapped round the text last, because AppendText adds to its end: two entities give
// OnUnitDied(#4, #2), and no arguments give Initialize().
template <typename... Arguments>
ScriptCall MakeCall(const char* name, const Arguments&... arguments)
{
    ScriptCall call{name};
    (Append(call, arguments), ...);
    call.Text = call.Name + "(" + call.Text + ")";
    return call;
}

// The pointer to member chooses which string is copied, so names and texts share one loop.
std::vector<std::string> Collect(const std::vector<ScriptCall>& calls, std::string ScriptCall::*field)
{
    std::vector<std::string> values;
    for (const ScriptCall& call : calls)
        values.push_back(call.*field);
    return values;
}

} // namespace

std::vector<ScriptCall> RecordingScripts::Named(std::string_view name) const
{
    // Erases from a copy, so Calls keeps the full history.
    std::vector<ScriptCall> named = Calls;
    std::erase_if(named, [&](const ScriptCall& call) { return call.Name != name; });
    return named;
}

std::vector<std::string> RecordingScripts::Names() const
{
    return Collect(Calls, &ScriptCall::Name);
}

std::vector<std::string> RecordingScripts::Texts() const
{
    return Collect(Calls, &ScriptCall::Text);
}

// Stores the call before reacting, so a reaction that looks at Calls finds it there. The reaction
// gets the caller's object and not the stored element, so it stays valid if Calls grows meanwhile.
void RecordingScripts::Record(const ScriptCall& call)
{
    Calls.push_back(call);
    React(call);
}

// Runs all reactions registered under the name, and does nothing if there are none. The comparison
// is exact, so a misspelt name goes unnoticed.
void RecordingScripts::React(const ScriptCall& call)
{
    for (auto [reaction, end] = m_reactions.equal_range(call.Name); reaction != end; ++reaction)
        reaction->second(call);
}

// Kept out of Calls, so Names() and Texts() show events without an entry for each update.
// Reactions get a call that has a name and no arguments.
void RecordingScripts::Update()
{
    ++Updates;
    React({"Update"});
}

void RecordingScripts::Initialize()
{
    // __func__ is the bare name of the enclosing method, here "Initialize", and this is what Named
    // and the reactions look for. Renaming a method therefore changes the name tests must use, and
    // moving __func__ into a helper would record the helper's name.
    Record(MakeCall(__func__));
}

void RecordingScripts::OnUnitSpawn(Entity unit)
{
    Record(MakeCall(__func__, unit));
}

// Numbers holds the effect id, source type, source id, amount and critical flag at 0 to 4, since
// the parties go to other lists.
void RecordingScripts::OnUnitDamage(int effectId, const EffectParties& parties, EffectDamageSource damageSourceType,
                                    int damageSourceId, float amount, bool critical)
{
    Record(MakeCall(__func__, effectId, parties, damageSourceType, damageSourceId, amount, critical));
}

void RecordingScripts::OnUnitHeal(const EffectParties& parties, float amount)
{
    Record(MakeCall(__func__, parties, amount));
}

// Entities[0] is the unit that died and Entities[1] its killer.
void RecordingScripts::OnUnitDied(Entity unit, Entity killingUnit)
{
    Record(MakeCall(__func__, unit, killingUnit));
}

void RecordingScripts::OnUnitRemoved(Entity unit)
{
    Record(MakeCall(__func__, unit));
}

void RecordingScripts::OnUnitSelected(Entity unit)
{
    Record(MakeCall(__func__, unit));
}

void RecordingScripts::OnUnitDeselected(Entity unit)
{
    Record(MakeCall(__func__, unit));
}

void RecordingScripts::OnUnitMoveCommand(Entity unit, const FVector& targetPosition)
{
    Record(MakeCall(__func__, unit, targetPosition));
}

void RecordingScripts::OnUnitIdle(Entity unit)
{
    Record(MakeCall(__func__, unit));
}

// The region comes before the unit, so Entities[1] is the one that entered.
void RecordingScripts::OnUnitEnterRegion(Entity region, Entity unit)
{
    Record(MakeCall(__func__, region, unit));
}

void RecordingScripts::OnUnitLeaveRegion(Entity region, Entity unit)
{
    Record(MakeCall(__func__, region, unit));
}

void RecordingScripts::OnUnitUseWeapon(Entity unit, int weaponId, Entity target, const FVector& targetPosition)
{
    Record(MakeCall(__func__, unit, weaponId, target, targetPosition));
}

void RecordingScripts::OnUnitAbilityOnOff(Entity unit, int abilityId, Name name, bool isOn)
{
    Record(MakeCall(__func__, unit, abilityId, name, isOn));
}

void RecordingScripts::OnUnitAbilityOn(Entity unit, int abilityId, Name name)
{
    Record(MakeCall(__func__, unit, abilityId, name));
}

void RecordingScripts::OnUnitAbilityOff(Entity unit, int abilityId, Name name)
{
    Record(MakeCall(__func__, unit, abilityId, name));
}

void RecordingScripts::OnUnitActivateAbility(Entity unit, int abilityId, Name name)
{
    Record(MakeCall(__func__, unit, abilityId, name));
}

void RecordingScripts::OnUnitDeactivateAbility(Entity unit, int abilityId, Name name)
{
    Record(MakeCall(__func__, unit, abilityId, name));
}

void RecordingScripts::OnUnitCastAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position)
{
    Record(MakeCall(__func__, unit, abilityId, name, target, position));
}

void RecordingScripts::OnUnitUseAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position)
{
    Record(MakeCall(__func__, unit, abilityId, name, target, position));
}

void RecordingScripts::OnUnitBehaviorAdd(const EffectParties& parties, int behaviorId, Name name)
{
    Record(MakeCall(__func__, parties, behaviorId, name));
}

// The delta is recorded as given; the name of the call tells an increase from a decrease.
void RecordingScripts::OnUnitBehaviorStackIncrease(const EffectParties& parties, int behaviorId, Name name, int delta)
{
    Record(MakeCall(__func__, parties, behaviorId, name, delta));
}

void RecordingScripts::OnUnitBehaviorStackDecrease(const EffectParties& parties, int behaviorId, Name name, int delta)
{
    Record(MakeCall(__func__, parties, behaviorId, name, delta));
}

void RecordingScripts::OnUnitBehaviorRemoved(Entity unit, int behaviorId, Name name)
{
    Record(MakeCall(__func__, unit, behaviorId, name));
}

void RecordingScripts::OnUnitBehaviorExpire(Entity unit, int behaviorId, Name name)
{
    Record(MakeCall(__func__, unit, behaviorId, name));
}

// The flag comes first here, so Numbers[0] is the flag and Numbers[1] the behavior id.
void RecordingScripts::OnUnitBehaviorEnabledDisabled(bool enabled, Entity unit, int behaviorId, Name name)
{
    Record(MakeCall(__func__, enabled, unit, behaviorId, name));
}

void RecordingScripts::OnEffect(int effectId, const EffectParties& parties)
{
    Record(MakeCall(__func__, effectId, parties));
}

void RecordingScripts::OnGoldChanged(int playerId, float amountChanged)
{
    Record(MakeCall(__func__, playerId, amountChanged));
}

void RecordingScripts::OnWaveStatusChange(int waveId, Name status)
{
    Record(MakeCall(__func__, waveId, status));
}

void RecordingScripts::OnWaveCalled(float remainingSeconds)
{
    Record(MakeCall(__func__, remainingSeconds));
}

void RecordingScripts::OnGenerateNextWave(int waveId)
{
    Record(MakeCall(__func__, waveId));
}

void RecordingScripts::OnGameEnd(bool victory)
{
    Record(MakeCall(__func__, victory));
}

void RecordingScripts::OnTimer(Entity timer, bool done)
{
    Record(MakeCall(__func__, timer, done));
}

// The context is left out of the record and handed to the hook, which may change it. The call is
// recorded first, so reactions run before the hook. A hook must be set for the id, as at() throws
// std::out_of_range otherwise, with the call already recorded.
void RecordingScripts::OnEffectHook(int effectId, EffectHookContext& context)
{
    Record(MakeCall(__func__, effectId));
    EffectHooks.at(effectId)(context);
}

void RecordingScripts::OnMouseButton(int button, ButtonEventType type, Entity target, const FVector& position,
                                     int player)
{
    Record(MakeCall(__func__, button, type, target, position, player));
}

// The player comes first here and last in OnMouseButton, so its index in Numbers differs.
void RecordingScripts::OnMouseTrackingEvent(int player, const FVector& position)
{
    Record(MakeCall(__func__, player, position));
}

void RecordingScripts::OnTouchDown(Entity target, const FVector& position, int player)
{
    Record(MakeCall(__func__, target, position, player));
}

void RecordingScripts::OnTouchUp(Entity target, const FVector& position, int player)
{
    Record(MakeCall(__func__, target, position, player));
}

void RecordingScripts::OnSwipeTouchDown(float x, float y, int player)
{
    Record(MakeCall(__func__, x, y, player));
}

void RecordingScripts::OnSwipeTouchUp(float x, float y, int player)
{
    Record(MakeCall(__func__, x, y, player));
}

void RecordingScripts::OnJoystick(int id, float horizontal, float vertical, int player)
{
    Record(MakeCall(__func__, id, horizontal, vertical, player));
}

void RecordingScripts::OnJoystickSwipe(int id, float horizontal, float vertical, int player)
{
    Record(MakeCall(__func__, id, horizontal, vertical, player));
}

void RecordingScripts::OnJoystickRelease(int id, int player)
{
    Record(MakeCall(__func__, id, player));
}

void RecordingScripts::OnJoystickTap(int id, int player)
{
    Record(MakeCall(__func__, id, player));
}

void RecordingScripts::OnJoystickButton(int buttonId, ButtonEventType type, int player)
{
    Record(MakeCall(__func__, buttonId, type, player));
}

// The player is the last number, after one for each key: with two keys it is Numbers[2].
void RecordingScripts::OnKeyMappedEvent(std::span<const MappedKeyEvent> events, int player)
{
    Record(MakeCall(__func__, events, player));
}

void RecordingScripts::OnSetFastForward(bool enabled)
{
    Record(MakeCall(__func__, enabled));
}

void RecordingScripts::OnTextCommand(std::string_view command, int player)
{
    Record(MakeCall(__func__, command, player));
}

void RecordingScripts::OnSimulationCommand(int player, std::string_view command)
{
    Record(MakeCall(__func__, player, command));
}

// Numbers[0] is the instance id; a flag or number in the data follows as Numbers[1], and text goes
// to Texts.
void RecordingScripts::RunTriggerCallback(int instanceId, const TriggerCallbackData& data)
{
    Record(MakeCall(__func__, instanceId, data));
}

void RecordingScripts::RunUiCallback(int id)
{
    Record(MakeCall(__func__, id));
}

void RecordingScripts::EnqueuePresentationCommand(std::string_view command)
{
    Record(MakeCall(__func__, command));
}

} // namespace ZEVO::Testing
