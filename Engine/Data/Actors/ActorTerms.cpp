// Reads the term of each actor event: the unit, weapon, ability, behaviour, effect or clip that narrows it; see
// ActorTerms.h.

#include "Engine/Data/Actors/ActorTerms.h"

#include "Engine/Native/Reflection/NativeValue.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

using Case = Views::ActorTerm::OneofTermTypeOneofCase;
using Event = ActorEventType;
using Terms = Views::ActorTerm::Types;

// Each reader stores the bare name; `ResolveTerms` looks it up later, once the catalogues are
// loaded. `details` must be the message that the reader names, which holds because `Kinds` pairs
// each event with its reader.
void ReadWeapon(Native::MessageView details, ActorActionTerm& term)
{
    term.WeaponRef = WeakDataReference<WeaponInfo>(details.As<Terms::UnitWeaponTerm>().Weapon().ToString());
}

void ReadAbility(Native::MessageView details, ActorActionTerm& term)
{
    term.AbilityRef = WeakDataReference<AbilityInfo>(details.As<Terms::UnitAbilityTerm>().Ability().ToString());
}

void ReadUnit(Native::MessageView details, ActorActionTerm& term)
{
    term.UnitRef = WeakDataReference<UnitInfo>(details.As<Terms::UnitTerm>().UnitType().ToString());
}

void ReadBehavior(Native::MessageView details, ActorActionTerm& term)
{
    term.BehaviorRef = WeakDataReference<BehaviorInfo>(details.As<Terms::BehaviorTerm>().Behavior().ToString());
}

void ReadEffect(Native::MessageView details, ActorActionTerm& term)
{
    term.EffectRef = WeakDataReference<EffectBase>(details.As<Terms::EffectTerm>().Effect().ToString());
}

void ReadSelection(Native::MessageView details, ActorActionTerm& term)
{
    // The cast keeps the number, so the definition's enum and the engine's must number their
    // selection types alike.
    term.SelectionType = static_cast<SelectionType>(details.As<Terms::SelectionTerm>().SelectionType());
}

void ReadClip(Native::MessageView details, ActorActionTerm& term)
{
    // The clip is taken as it stands: unlike the names above, it has no reference for
    // `ResolveTerms` to look up.
    term.ClipId = details.As<Terms::AnimationTerm>().Clip();
}

// Pairs a member of the term's oneof with the engine's event type and, if the term carries
// something to match, with the reader of its details.
struct TermKind {
    Case Member;
    Event Type;
    // Null for an event that is told by its type alone, such as `UnitSpawn`; its references then
    // stay empty, and empty references resolve.
    void (*ReadDetails)(Native::MessageView details, ActorActionTerm& term) = nullptr;
};

// The rows are searched by `Member`, so their order is free but each member may have only one
// useful row: the first match wins. A member without a row is read as an event without a type,
// which `InterpretEvents` logs and drops.
constexpr TermKind Kinds[] = {
    {Case::UnitSpawn, Event::UnitSpawn},
    {Case::UnitMorph, Event::UnitMorph},
    {Case::UnitRemove, Event::UnitRemove},
    {Case::UnitStand, Event::UnitStand},
    {Case::UnitWalk, Event::UnitWalk},
    {Case::UnitDeath, Event::UnitDeath},
    {Case::UnitMoveCommandReceived, Event::UnitMoveCommandReceived},
    {Case::UnitAttackCommandReceived, Event::UnitAttackCommandReceived},
    {Case::ActorCreate, Event::ActorCreate},
    {Case::ActorDestroy, Event::ActorDestroy},
    {Case::ActorOrphan, Event::ActorOrphan},
    {Case::OnTimer, Event::OnTimer},
    {Case::OnCustomEvent, Event::OnCustomEvent},
    {Case::BeamLostTarget, Event::BeamLostTarget},
    {Case::BeamLostLaunch, Event::BeamLostLaunch},
    {Case::UnitWeaponStart, Event::UnitWeaponStart, ReadWeapon},
    {Case::UnitWeaponStop, Event::UnitWeaponStop, ReadWeapon},
    {Case::UnitWeaponDamagePoint, Event::UnitWeaponDamagePoint, ReadWeapon},
    {Case::UnitAbilityStart, Event::UnitAbilityStart, ReadAbility},
    {Case::UnitAbilityStop, Event::UnitAbilityStop, ReadAbility},
    {Case::UnitAbilityTargetingOn, Event::UnitAbilityTargetingOn, ReadAbility},
    {Case::UnitAbilityTargetingOff, Event::UnitAbilityTargetingOff, ReadAbility},
    {Case::PreAbilityTargetedOn, Event::PreAbilityTargetedOn, ReadAbility},
    {Case::PreAbilityTargetedOff, Event::PreAbilityTargetedOff, ReadAbility},
    {Case::PreAbilityCastTargeted, Event::PreAbilityCastTargeted, ReadAbility},
    {Case::UnitChildrenSelectionOn, Event::UnitChildrenSelectionOn, ReadUnit},
    {Case::UnitChildrenSelectionOff, Event::UnitChildrenSelectionOff, ReadUnit},
    {Case::SelectionOn, Event::SelectionOn, ReadSelection},
    {Case::SelectionOff, Event::SelectionOff, ReadSelection},
    {Case::BehaviorOn, Event::BehaviorOn, ReadBehavior},
    {Case::BehaviorOff, Event::BehaviorOff, ReadBehavior},
    {Case::BehaviorStackIncrease, Event::BehaviorStackIncrease, ReadBehavior},
    {Case::BehaviorStackDecrease, Event::BehaviorStackDecrease, ReadBehavior},
    {Case::PersistentEffectOn, Event::PersistentEffectOn, ReadEffect},
    {Case::PersistentEffectOff, Event::PersistentEffectOff, ReadEffect},
    {Case::AnimationFinish, Event::AnimationFinish, ReadClip},
};

// Fetches whichever message the oneof holds without naming its member, so one lookup serves every
// reader. The oneof's case has the number of the field that is set, and that number finds the
// field's descriptor.
Native::MessageView DetailsOf(Views::ActorTerm term)
{
    // The result is used without a check against the end, so a member must be set and have a
    // descriptor. `ReadActorEvent` calls this only for a member found in `Kinds` that has a
    // reader.
    const auto field =
        std::ranges::find(Views::ActorTerm::Descriptor.Fields, static_cast<int>(term.OneofTermTypeCase()),
                          &Native::NativeFieldDescriptor::Number);
    // The field must hold a message; `std::get` throws for a value of another kind.
    return std::get<Native::MessageView>(Native::GetField(term, *field));
}

} // namespace

// Finds the term's row in `Kinds`, takes the event type from it and lets its reader, if there is
// one, fill in the one reference or value that narrows the event. A `UnitWeaponStart` term, for
// example, gets that event type and then its weapon's name through `ReadWeapon`.
ActorActionTerm ReadActorEvent(Views::ActorEvent event)
{
    ActorActionTerm term{.Proto = event};
    const TermKind* kind = std::ranges::find(Kinds, event.ActorTerm().OneofTermTypeCase(), &TermKind::Member);
    // The event type keeps its default here, but `Proto` is already set. The caller must test the
    // type before it uses the term.
    if (kind == std::end(Kinds))
        return term;
    term.EventType = kind->Type;
    if (kind->ReadDetails)
        kind->ReadDetails(DetailsOf(event.ActorTerm()), term);
    return term;
}

} // namespace ZEVO::Engine::Data
