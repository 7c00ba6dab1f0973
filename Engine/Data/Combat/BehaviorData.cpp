// Reads and checks the passive behaviours of the game data, and resolves their effects and switches. How one acts on a
// unit is decided in Engine/Simulation/PassiveBehaviors. What an unset field reads (a periodic count of -1, a death
// response's source unit) is its view_default in Engine/Definitions/Schema/behavior.proto.

#include "Engine/Data/Combat/BehaviorData.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/DeathResponseCheck.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;
using Native::NativeStringListView;

/// Resolves all that one behaviour names, and logs what it cannot.
class BehaviorResolver {
public:
    // Takes its own copy of the view, so `behavior.Proto` must be set before this is built, as
    // `BehaviorData::Load` does.
    BehaviorResolver(BehaviorInfo& behavior, const SharedData& sharedData)
        : m_behavior(behavior), m_proto(behavior.Proto), m_data(sharedData)
    {}

    // Goes on after a failure, so that one run logs everything that is wrong with the behaviour;
    // `m_valid` gathers the outcome. The effects come first because the death response check and
    // the morph check below read the references they fill.
    bool Resolve()
    {
        ResolveEffects();
        if (m_behavior.DeathResponseEffect)
            CheckDeathResponse();
        // Validators that cannot be found are left out of these lists, and each one also makes the
        // behaviour invalid.
        m_behavior.BehaviorValidatorsRemove = Validators(m_proto.BehaviorValidatorsRemove());
        m_behavior.BehaviorValidatorsDisable = Validators(m_proto.BehaviorValidatorsDisable());
        m_behavior.BehaviorValidatorsApply = Validators(m_proto.BehaviorValidatorsApply());
        ResolveSwitches(m_proto.Modifiers());
        // Must follow `ResolveEffects`, which picks the refresh effect from one of two places.
        // Testing the resolved reference covers both.
        if (m_proto.PersistThroughMorph() && m_behavior.RefreshEffect) {
            Fail(fmt::format("Behavior Data Validation Failed: Behavior <{}> with \"Persist Through Morph\" "
                             "cannot have refresh effect",
                             m_behavior.Name));
        }
        return m_valid;
    }

private:
    // The second argument of each lookup is only the wording for the log.
    void ResolveEffects()
    {
        m_behavior.StartEffect = FindEffect(m_proto.StartEffect(), "start");
        m_behavior.PeriodicEffect = FindEffect(m_proto.PeriodicEffect(), "periodicEffect");
        // Having no periodic effect is fine as long as the interval is 0. With an interval of 0.5
        // and an empty name the behaviour fails here; with a misspelt name both this message and
        // the one from `FindEffect` are logged.
        if (m_proto.PeriodicInterval() != 0 && !m_behavior.PeriodicEffect)
            Fail(fmt::format("Behavior \"{}\" don't have a valid periodic effect.", m_behavior.Name));
        m_behavior.ExpireEffect = FindEffect(m_proto.ExpireEffect(), "expire");

        const bool hasStackType = m_proto.HasDefaultStackType() || m_proto.HasIndependentStackType();
        // Once either stack type is present, the refresh effect on the behaviour itself is
        // ignored.
        m_behavior.RefreshEffect = FindEffect(
            hasStackType ? m_proto.DefaultStackType().RefreshEffect() : m_proto.RefreshEffect(), "refreshEffect");
        m_behavior.FinalEffect = FindEffect(m_proto.FinalEffect(), "final");
        m_behavior.DamageResponseEffect = FindEffect(m_proto.DamageResponse().Effect(), "damage response effect");
        m_behavior.DeathResponseEffect = FindEffect(m_proto.DeathResponse().Effect(), "death response effect");
    }

    // Weapons and abilities are stored as references, while weapon families are stored as plain
    // numbers. In all of these lists an unknown name fails the behaviour, but a known one that the
    // level does not use is dropped silently from the reference lists.
    void ResolveSwitches(Views::BehaviorModifiers modifiers)
    {
        m_behavior.DisabledWeapons = Used(modifiers.DisabledWeapons(), m_data.WeaponData, "weapon");
        m_behavior.EnabledWeapons = Used(modifiers.EnabledWeapons(), m_data.WeaponData, "weapon");
        m_behavior.DisabledWeaponFamilies = Families(modifiers.DisabledWeaponFamilies());
        m_behavior.EnabledWeaponFamilies = Families(modifiers.EnabledWeaponFamilies());

        const auto abilities = [this](NativeStringListView names) {
            return Used(names, m_data.AbilityData, "ability");
        };
        m_behavior.DisabledAbilities = abilities(modifiers.DisabledAbilities());
        m_behavior.EnabledAbilities = abilities(modifiers.EnabledAbilities());
        m_behavior.ShowAbilities = abilities(modifiers.ShowAbilities());
        m_behavior.HideAbilities = abilities(modifiers.HideAbilities());
        m_behavior.HighlightAbilities = abilities(modifiers.AddHighlightToAbilities());
        m_behavior.RemoveHighlightAbilities = abilities(modifiers.RemoveHighlightFromAbilities());
    }

    /// Only reports: the behaviour stays valid.
    void CheckDeathResponse() const
    {
        // The walk throws when an effect in the chain names one that does not exist. Catching that
        // here keeps a bad chain from ending the validation of the remaining behaviours.
        try {
            std::string trail;
            if (!ValidateDeathResponseEffects(m_data.EffectData, *m_behavior.DeathResponseEffect.Value(), trail))
                Log::Error("Death response has invalid data: {}", Log::Lines{trail});
        } catch (const std::bad_alloc&) {
            // `std::bad_alloc` is itself a `std::exception`, so this handler must stand first;
            // otherwise running out of memory would be logged as bad data.
            throw;
        } catch (const std::exception& error) {
            Log::Error("Behavior Data Validation Exception: {}", error.what());
        }
    }

    // Returns the reference even when the lookup fails. A null reference by itself is not an error
    // here, so a caller that requires an effect tests for it, as is done for the periodic one.
    StrongDataReference<EffectBase> FindEffect(Native::NativeStringView name, std::string_view purpose)
    {
        auto effect = ReferenceTo<EffectBase>(name);
        if (!effect.Resolve(m_data.EffectData))
            Fail(fmt::format("Invalid {} effect {} on behavior {}", purpose, effect.Name(), m_behavior.Name));
        return effect;
    }

    // Keeps the order of the names and leaves out those that do not resolve, so the result can be
    // shorter than the input.
    template <typename Reference, typename Catalogue>
    std::vector<Reference> Resolved(NativeStringListView names, const Catalogue& catalogue, std::string_view kind)
    {
        std::vector<Reference> resolved;
        for (Reference& reference : ToVector<Reference>(names)) {
            // The vector from `ToVector` is a temporary that lives until the loop ends, so its
            // elements can be moved out.
            if (reference.Resolve(catalogue))
                resolved.push_back(std::move(reference));
            else
                FailName(kind, reference.Name());
        }
        return resolved;
    }

    std::vector<StrongDataReference<ValidatorBase>> Validators(NativeStringListView names)
    {
        return Resolved<StrongDataReference<ValidatorBase>>(names, m_data.ValidatorData, "validator");
    }

    // Take three names: one in use, one known but unused, and one unknown. The unknown one is
    // dropped by `Resolved` and fails the behaviour, the unused one is erased here without a
    // message, and the list ends up with one entry.
    template <typename T>
    std::vector<WeakDataReference<T>> Used(NativeStringListView names, const GameData<T>& data, std::string_view kind)
    {
        auto references = Resolved<WeakDataReference<T>>(names, data, kind);
        std::erase_if(references, [](const auto& reference) { return !reference.IsUsed(); });
        return references;
    }

    // Looks the names up in the weapon catalogue's family table, so that table must be filled
    // before behaviours are validated.
    std::vector<int> Families(NativeStringListView names)
    {
        std::vector<int> families;
        for (const std::string& name : ToVector(names)) {
            if (const int* family = m_data.WeaponData.WeaponFamilyData.Find(name))
                families.push_back(*family);
            else
                FailName("weapon family", name);
        }
        return families;
    }

    void FailName(std::string_view kind, std::string_view name)
    {
        Fail(fmt::format("Invalid {} name {} used in behavior {}", kind, name, m_behavior.Name));
    }

    // The flag only ever goes from true to false, so a later success cannot hide an earlier
    // failure.
    void Fail(std::string_view message)
    {
        Log::Error("{}", message);
        m_valid = false;
    }

    // Results are written straight into the catalogue's entry, even when the behaviour turns out
    // to be invalid.
    BehaviorInfo& m_behavior;
    Views::Behavior m_proto;
    const SharedData& m_data;
    bool m_valid = true;
};

// A template because the same two settings can sit either on the default stack type or on the
// behaviour itself, which are different view types.
template <typename View>
void ReadStacking(BehaviorInfo& behavior, View settings)
{
    behavior.RefreshStack = settings.RefreshStack();
    behavior.StacksRemovedOnExpire = settings.StacksRemovedOnExpire();
}

} // namespace

BehaviorModifier ToFixedPoint(Views::BehaviorModifier modifier)
{
    const FP unified = FP::FromDouble(modifier.UnifiedFactor());
    return {.Scaled = FP::FromDouble(modifier.Scaled()),
            .Unscaled = FP::FromDouble(modifier.Unscaled()),
            .AdditiveFactor = FP::FromDouble(modifier.AdditiveFactor()),
            .PositiveUnifiedFactor = FMath::Max(unified, 0),
            .NegativeUnifiedFactor = FMath::Min(unified, 0),
            .MultiplierFactor = FP::FromDouble(modifier.MultiplierFactor())};
}

// Looks at each raw value by itself, before any conversion. Parts that might cancel out do not
// count as empty: a scaled 5 with an unscaled -5 is still a modifier.
bool IsEmpty(Views::BehaviorModifier modifier)
{
    return modifier.Scaled() == 0 && modifier.Unscaled() == 0 && modifier.AdditiveFactor() == 0 &&
           modifier.UnifiedFactor() == 0 && modifier.MultiplierFactor() == 0;
}

// Tags are gathered in the same pass, so `UsedTags` covers just the behaviours that
// `LoadInNameOrder` hands over.
void BehaviorData::Load(const Native::NativeDataFile& file, const NameSet* used)
{
    LoadInNameOrder(file.Behaviors(), used, [this](const std::string& name, Views::Behavior proto) {
        for (const Native::NativeStringView tag : proto.BehaviorTagList())
            UsedTags.Add(tag.ToString());
        // Tags can be given in two forms, as plain names or as entries with a name. Both end up in
        // the same set.
        for (const auto tag : proto.BehaviorTagArray())
            UsedTags.Add(tag.Name().ToString());

        BehaviorInfo& behavior = Add(name);
        behavior.Proto = proto;
        behavior.Family = proto.Family().ToString();
        behavior.IsStackIndependent = proto.HasIndependentStackType();
        // An independent stack type without a default one reads nothing here, which leaves
        // `RefreshStack` false and `StacksRemovedOnExpire` 0. With neither type, the settings on
        // the behaviour itself apply.
        if (proto.HasDefaultStackType())
            ReadStacking(behavior, proto.DefaultStackType());
        else if (!behavior.IsStackIndependent)
            ReadStacking(behavior, proto);
    });
}

// Each behaviour gets a fresh resolver, so a failure in one does not carry over to the next. The
// effect, weapon, ability and validator catalogues must be loaded by then.
bool BehaviorData::Validate(const SharedData& sharedData)
{
    return ValidateEach([&](BehaviorInfo& behavior) { return BehaviorResolver(behavior, sharedData).Resolve(); });
}

void BehaviorData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::Behavior>(sharedData);
}

} // namespace ZEVO::Engine::Data
