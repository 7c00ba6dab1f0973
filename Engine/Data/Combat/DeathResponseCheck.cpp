// Decides which effects a death response may use, since its caster is gone before anything delayed runs.

#include "Engine/Data/Combat/DeathResponseCheck.h"

#include "Engine/Data/Effects/EffectData.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Data {
namespace {

/// A field that names a role, and whether that role is the caster.
struct Role {
    // A template because units and locations have separate enums that each have a `CasterUnit`. It
    // is not `explicit`, so that the checks can write a role as a label and a value in braces.
    template <typename Type>
    Role(std::string_view label, Type type) : Label(label), IsCaster(type == Type::CasterUnit)
    {}

    // Does not own its text, so a role must not outlive the label it was made from.
    std::string_view Label;
    bool IsCaster;
};

// Shared by all visits of one check, so that they write one trail and know what the others have
// seen.
struct Walk {
    const EffectData& Effects;
    std::string& Trail;
    /// By id, and then by whether it was reached with a delay.
    std::vector<bool> Seen;
};

/// The check of one effect.
class Visit {
public:
    Visit(Walk& walk, const EffectBase& effect, bool delayed) : m_walk(walk), m_effect(effect), m_delayed(delayed) {}

    // An effect is looked at up to twice, because one that passes at once may still fail when
    // delayed. Id 3 uses entry 6 without a delay and entry 7 with one. A damage effect reached
    // both ways passes the first time and fails the second.
    bool Passes() const
    {
        // The first failure ends the walk, so an effect seen before has passed or is part of a cycle.
        const int key = m_effect.Id * 2 + m_delayed;
        if (m_walk.Seen[key])
            return true;
        // Set before the children are visited. Effects that lead back to themselves would
        // otherwise recurse without end.
        m_walk.Seen[key] = true;
        return CheckKind(m_effect.Proto());
    }

private:
    // Handles the kinds that lead to other effects, and leaves the rest to `CheckLeaf`. The `&&`
    // chains stop at the first child that fails; that child's line is then already in the trail,
    // and the closing `Note` is skipped.
    bool CheckKind(Views::Effect proto) const
    {
        switch (m_effect.EffectType()) {
        case EffectType::LaunchMissile:
            return Check(proto.LaunchMissile());
        case EffectType::AreaSearch:
            return Child(proto.AreaSearch().Effect(), m_delayed, "Effect") &&
                   Child(proto.AreaSearch().MissingEffect(), m_delayed, "Missing Effect") && Note();
        case EffectType::Persistent:
            return Check(proto.Persistent());
        case EffectType::Spawn:
            return Check(proto.Spawn());
        case EffectType::SwitchEffect:
            return Check(proto.SwitchEffect());
        case EffectType::Set:
            return Check(proto.Set());
        default:
            return CheckLeaf(proto);
        }
    }

    // Where a delay is refused, the note is written before the test, so the trail gives the reason
    // when the test fails.
    bool CheckLeaf(Views::Effect proto) const
    {
        switch (m_effect.EffectType()) {
        case EffectType::Damage:
            return Note("Damage caster needed") && !m_delayed;
        case EffectType::SpawnTroop:
            return Note("SpawnTroop Caster needed") && !m_delayed;
        case EffectType::ApplyTag:
            return Note("ApplyTag Caster needed") && !m_delayed;
        case EffectType::Kill:
            // Passes even when delayed, as do the kinds in the group below.
            return Note("Caster");
        case EffectType::Morph:
        case EffectType::MorphTroop:
        case EffectType::RemoveTag:
        case EffectType::Disengage:
        case EffectType::Sell:
            return Note();
        case EffectType::EnumerateUnitList:
            return Note() && Note();
        case EffectType::ApplyBehavior:
            return NoteOrForbid({"Target", proto.ApplyBehavior().Target()});
        case EffectType::RemoveBehavior:
            return NoteOrForbid({"Target", proto.RemoveBehavior().Target()});
        case EffectType::SetBounty:
            return NoteOrForbid({"Which Unit", proto.SetBounty().WhichUnit()});
        case EffectType::Remove:
            return NoteOrForbid({"Which Unit", proto.Remove().WhichUnit()});
        case EffectType::Heal:
            return NoteAndForbid({"Which Unit", proto.Heal().WhichUnit()});
        case EffectType::AddGold:
            return NoteAndForbid({"Target", proto.AddGold().Target()});
        case EffectType::SetWaypoints:
            return Check(proto.SetWaypoints());
        case EffectType::Teleport:
            return Check(proto.Teleport());
        case EffectType::TeleportAlongWaypoint:
            return ForbidIfDelayed({{"Which Unit", proto.TeleportAlongWaypoint().WhichUnit()}});
        case EffectType::SetRallyPoint:
            return ForbidIfDelayed(
                {{"Which Unit", proto.SetRallyPoint().WhichUnit()}, {"Location", proto.SetRallyPoint().Location()}});
        case EffectType::Stop:
            // Stricter than the rest: the caster is refused even without a delay, and with a delay
            // the effect fails whatever unit it names.
            return Forbid({{"Which Unit", proto.Stop().WhichUnit()}}) && Note("Which Unit") && !m_delayed;
        default:
            // Any kind without a case of its own passes only without a delay, so a new kind that
            // can run late needs a case here.
            return !m_delayed;
        }
    }

    // Flight alone does not count as a delay. Only an impact aimed at the caster makes the impact
    // effect count as delayed; the start effect keeps the state the missile was reached with.
    bool Check(Views::EffectLaunchMissile missile) const
    {
        const bool hitsCaster = missile.ImpactLocation() == Views::EffectTarget::Types::Type::CasterUnit;
        return Child(missile.ImpactEffect(), m_delayed || hitsCaster, "Impact Location & Effect") &&
               Child(missile.StartEffect(), m_delayed, "Start Effect") &&
               ForbidIfDelayed({{"Offset Start", missile.OffsetStart()}, {"Offset End", missile.OffsetEnd()}}) &&
               Note();
    }

    bool Check(Views::EffectPersistent persistent) const
    {
        using Location = Views::EffectTarget::Types::Type;
        bool later = m_delayed;
        // Relies on the order of the enum: every location from `TargetUnit` to
        // `TargetUnitOrLocation` adds no delay, so a value placed between them would be let
        // through too.
        if (persistent.Location() < Location::TargetUnit || persistent.Location() > Location::TargetUnitOrLocation) {
            // One positive duration is enough to delay all periodic effects and the final one.
            // Durations of 0 and 0 add no delay, while 0 and 0.5 delay even the first periodic
            // effect.
            for (const double duration : persistent.PeriodicDurations())
                later |= duration > 0;
        }
        for (const Native::NativeStringView name : persistent.PeriodicEffects()) {
            if (!Child(name, later, "Periodic Effect"))
                return false;
        }
        // The start effect is judged with the delay that this effect was reached with, not with
        // the one its own periods add.
        return Child(persistent.StartEffect(), m_delayed, "Start Effect") &&
               Child(persistent.FinalEffect(), later, "Final Effect") && Note();
    }

    bool Check(Views::EffectSpawn spawn) const
    {
        return ForbidIfDelayed({{"Owner", spawn.Owner()},
                                {"Location", spawn.Location()},
                                {"Offset Start", spawn.OffsetStart()},
                                {"Offset End", spawn.OffsetEnd()}}) &&
               Child(spawn.Effect(), m_delayed, "Effect") && Note();
    }

    // Which case is taken is not known here, so all of them must pass.
    bool Check(Views::EffectSwitch choice) const
    {
        for (const auto option : choice.Cases()) {
            if (!Child(option.Effect(), m_delayed, option.Effect().ToString()))
                return false;
        }
        return Note();
    }

    // Each member is checked with the set's own delay. The member's name serves as the reason,
    // which shows in the trail which one failed.
    bool Check(Views::EffectSet set) const
    {
        for (const Native::NativeStringView name : set.EffectList()) {
            if (!Child(name, m_delayed, name.ToString()))
                return false;
        }
        return Note();
    }

    // When delayed, only an explicit caster as the from unit is refused. A field that is not set
    // passes.
    bool Check(Views::EffectSetWaypoints effect) const
    {
        Note();
        m_walk.Trail += " : From Unit";
        return !m_delayed || !effect.Waypoints().HasFromUnit() ||
               effect.Waypoints().FromUnit() != Views::EffectUnitTarget::Types::Type::CasterUnit;
    }

    // Leaves no line in the trail when it passes, because `ForbidIfDelayed` writes only on
    // failure.
    bool Check(Views::EffectTeleport teleport) const
    {
        return ForbidIfDelayed({{"Which Unit", teleport.WhichUnit()},
                                {"To", teleport.To()},
                                {"Offset End", teleport.OffsetEnd()},
                                {"Offset Start", teleport.OffsetStart()}});
    }

    /// Puts a line for this effect in front of the trail. Always true.
    bool Note(std::string_view reason = {}) const
    {
        // Children write before their parents, so inserting in front puts the outermost effect
        // first. If a delayed damage effect B fails inside a persistent A, B's line is written
        // first and A's line then goes above it.
        m_walk.Trail.insert(
            0, fmt::format(" \n >> {}{}{}", Platform::Escaped(m_effect.Name), reason.empty() ? "" : " : ", reason));
        return true;
    }

    // An empty name means that the optional effect is not there, and passes. A name without an
    // effect throws instead of failing, which ends the whole walk; `CheckDeathResponse` in
    // BehaviorData.cpp catches and logs it.
    bool Child(Native::NativeStringView name, bool delayed, std::string_view reason) const
    {
        if (name.Empty())
            return true;
        const EffectBase* child = m_walk.Effects.GetEffect(name.ToString());
        if (!child)
            throw std::runtime_error(
                fmt::format("{} needs the missing effect \"{}\".", m_effect.DebugName(), name.ToString()));
        if (Visit(m_walk, *child, delayed).Passes())
            return true;
        Note(reason);
        return false;
    }

    // Stops at the first role that is the caster, so only that one is named in the trail.
    bool Forbid(std::initializer_list<Role> roles) const
    {
        for (const Role& role : roles) {
            if (role.IsCaster) {
                Note(fmt::format("{} type shouldn't be CASTER_UNIT", role.Label));
                return false;
            }
        }
        return true;
    }

    bool ForbidIfDelayed(std::initializer_list<Role> roles) const { return !m_delayed || Forbid(roles); }
    // Without a delay this notes the label and passes. With one it writes only if the role is the
    // caster, and then fails.
    bool NoteOrForbid(Role role) const { return m_delayed ? Forbid({role}) : Note(role.Label); }
    // Notes the label in both cases, and fails only for the caster under a delay.
    bool NoteAndForbid(Role role) const { return Note(role.Label) && !(m_delayed && role.IsCaster); }

    Walk& m_walk;
    const EffectBase& m_effect;
    // Handed down to the children, which can turn it on but never off: whatever follows a delayed
    // effect is delayed too.
    bool m_delayed;
};

} // namespace

// The first effect counts as not delayed. Ids must be below `effects.Count()`, since `Seen` has
// two entries for each. Lines are added to `trail` on success as well, so the return value, not an
// empty trail, tells whether the check passed.
bool ValidateDeathResponseEffects(const EffectData& effects, const EffectBase& effect, std::string& trail)
{
    Walk walk{effects, trail, std::vector<bool>(effects.Count() * 2)};
    return Visit(walk, effect, false).Passes();
}

} // namespace ZEVO::Engine::Data
