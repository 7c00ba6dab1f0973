// The kinds of effect that apply other effects: their fields read and their names resolved. What each does in play is
// decided in Engine/Simulation: sets and switches in Effects/EffectInterpreter.cpp (`ApplySet`, `ApplyEffectSwitch`),
// persistent effects in Effects/PersistentEffects.cpp, searches in Effects/SearchEffects.cpp, missiles in
// Movers/Missiles.cpp.

#include "Engine/Data/Combat/MoverData.h"
#include "Engine/Data/Effects/EffectBuilder.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {

void EffectSet::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    EffectList = builder.Effects(proto.Set().EffectList());
    // Tested before the set's own entries are taken out, so this reports a list that was empty
    // from the start. A set that lists only itself gets the message below instead.
    if (EffectList.empty())
        builder.Fail("Empty Effect List.\n");
    // Takes out each direct mention of the set and reports one fault per mention: a list of A,
    // this, this gives two faults and leaves A.
    for (std::size_t removed = std::erase(EffectList, this); removed > 0; --removed)
        builder.Fail("Cannot reference self in List.\n");
}

void EffectSwitch::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const SharedData& data = builder.Catalogues();
    // `EffectBase::EndUpgrade` validates again, which runs this method again. Without the clear,
    // two cases would become four after the first upgrade.
    Cases.clear();
    for (const auto option : proto.SwitchEffect().Cases()) {
        // A case keeps `option` itself, a view into the layer being read, beside the resolved
        // effect and validator. It therefore has to be rebuilt whenever that layer is replaced.
        Cases.push_back({builder.Reference(option.Effect(), data.EffectData, "effect reference in switch"),
                         builder.Reference(option.Validator(), data.ValidatorData, "validator reference in switch"),
                         option});
    }
}

void EffectPersistent::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectPersistent persistent = proto.Persistent();
    PeriodicEffects = builder.Effects(persistent.PeriodicEffects());
    builder.OptionalEffect(persistent.StartEffect(), StartEffect);
    builder.OptionalEffect(persistent.FinalEffect(), FinalEffect);
    // The reference is dropped as well as reported, so that following the start effect cannot lead
    // straight back here.
    if (StartEffect == this) {
        builder.Fail("Cannot reference self as start effect.\n");
        StartEffect = nullptr;
    }
    builder.CheckValidators(persistent.PeriodicValidators(), "persistent effect");
}

void EffectAreaSearch::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectAreaSearch search = proto.AreaSearch();
    AreaSearchType = search.AreaSearchType();
    // Logged directly and not through the builder, so a missing search type does not by itself
    // fail the effect.
    if (AreaSearchType.OneofAreaSearchTypeCase() == Views::AreaSearchType::OneofAreaSearchTypeOneofCase::None)
        Platform::Log::Error("Effect Data Load Error: missing area search type \"{}\".", Name);
    SearchFilter = ToUnitFilter(search.Filter());
    MaxUnitCount = search.MaxUnitCount();
    CasterFlag = search.Caster();
    SourceFlag = search.Source();
    TargetFlag = search.Target();

    // Only a positive cooldown needs a tag. The tag is made from the effect's name to keep
    // searches apart: an effect called Nova gets BUILTIN_AREA_SEARCH_EFFECT_TAG_Nova. At 0 neither
    // field is set here.
    if (search.RepeatedTargetCooldown() > 0) {
        RepeatedTargetCooldown = FP::FromDouble(search.RepeatedTargetCooldown());
        AreaSearchEffectTag = "BUILTIN_AREA_SEARCH_EFFECT_TAG_" + Name;
        builder.Catalogues().TagDic.AddBuiltinTag(AreaSearchEffectTag);
    }
    // `FinalEffect` holds what the view calls the search's effect, a different use from the final
    // effect of a persistent one.
    builder.OptionalEffect(search.Effect(), FinalEffect);
    builder.OptionalEffect(search.MissingEffect(), MissingEffect);
    builder.CheckValidators(search.Validators(), "area search");
}

void EffectEnumerateUnitList::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectEnumerateUnitList list = proto.EnumerateUnitList();
    StepCount = list.StepCount();
    StepDelay = FP::FromDouble(list.UseTargetLocation().StepDelay());
    IterationMode = list.IterationMode();
    RepeatList = list.RepeatList();
    UpdateSource = list.UpdateSourceToPreviousTarget();

    const EffectData& effects = builder.Catalogues().EffectData;
    const std::string searchName = list.SearchEffect().ToString();
    // `search` stays in scope through the whole chain of branches. The chain tells an unknown name
    // from an effect of the wrong kind, and reaches `As` only once the kind is known to fit.
    if (const EffectBase* search = effects.TryGet(searchName); !search)
        builder.Fail("Invalid search effect reference <{}>.\n", searchName);
    else if (search->EffectType() != EffectType::AreaSearch)
        builder.Fail("Invalid search effect reference <{}>. The effect must be an area search effect\n", searchName);
    else
        SearchEffect = &search->As<EffectAreaSearch>();

    const std::string impactName = list.ImpactEffect().ToString();
    // The impact effect is required, so a name that finds nothing is reported even if it is empty.
    if (const EffectBase* impact = effects.TryGet(impactName))
        ImpactEffect = impact;
    else
        builder.Fail("Invalid impact effect reference <{}>.\n", impactName);

    const std::string missingName = list.MissingEffect().ToString();
    if (const EffectBase* missing = effects.TryGet(missingName))
        MissingEffect = missing;
    else if (!missingName.empty())
        builder.Fail("Invalid missing effect <{}>.\n ", missingName);

    ValidatorRef = ReferenceTo<ValidatorBase>(list.Validator());
    if (!ValidatorRef.Resolve(builder.Catalogues().ValidatorData))
        builder.Fail("Invalid validator reference<{}>.\n ", ValidatorRef.Name());
}

void EffectLaunchMissile::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectLaunchMissile missile = proto.LaunchMissile();
    // The cast carries the number over unchanged, so the view's enumeration and `EffectTargetType`
    // must number their values alike.
    EffectTargetType = static_cast<Data::EffectTargetType>(missile.TargetType());
    // Relies on `None` being the lowest value and `UnitOrLocation` the highest. A type added after
    // the latter would be turned into `None` until this test is widened.
    if (EffectTargetType < EffectTargetType::None || EffectTargetType > EffectTargetType::UnitOrLocation) {
        EffectTargetType = EffectTargetType::None;
        // The message takes the type from the view, since the field has just been overwritten.
        builder.FailWith(fmt::format(R"(Effect Data Error: Unknown effect target type "{}" of effect "{}".)",
                                     Native::EnumName(missile.TargetType()), Platform::Escaped(Name)));
    }
    // A missile's impact effect is stored as `FinalEffect`.
    builder.OptionalEffect(missile.ImpactEffect(), FinalEffect);
    builder.OptionalEffect(missile.MissileEffect(), MissileEffect);
    builder.OptionalEffect(missile.StartEffect(), StartEffect);
    builder.OptionalEffect(missile.AreaSearchEffect(), AreaSearchEffect);
    MissileUnit = builder.Unit(missile.MissileUnit());
    Mover = builder.Reference(missile.Mover(), builder.Catalogues().MoverData, "unit reference");
}

} // namespace ZEVO::Engine::Data
