// Reads the actors of the game data and compiles their actions; their events are checked in ActorValidation.cpp. What
// an actor does in play is decided in Engine/Presentation.

#include "Engine/Data/Actors/ActorData.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

// Translates the oneof case of the definition. The default covers both an actor with no kind set
// and a case not listed here, and `Load` relies on the resulting `Invalid` to turn such an actor
// away before reading any fields.
ActorType TypeOf(Views::Actor proto)
{
    using Case = Views::Actor::OneofActorTypeOneofCase;
    switch (proto.OneofActorTypeCase()) {
    case Case::UnitActor:
        return ActorType::UnitActor;
    case Case::ModelActor:
        return ActorType::ModelActor;
    case Case::ActionActor:
        return ActorType::ActionActor;
    case Case::SiteOperation:
        return ActorType::SiteOperation;
    default:
        return ActorType::Invalid;
    }
}

ActorResource ReadResource(Views::ActorResource resource, std::string_view context = {})
{
    return FilterResourceForDebug(ParseActorResource(resource.Type().ToString(), resource.Name().ToString(), context));
}

void ReadSpriteOptions(ActorInfo& actor, Views::SpriteOptions options)
{
    actor.SpriteDisableCameraFacing = options.DisableCameraFacing();
    actor.SpriteCenterAnchor = options.CenterSpriteAnchor();
    actor.SpriteFlipX = options.FlipX();
    actor.SpriteFlipY = options.FlipY();
    actor.SpriteRenderGroup = options.RenderingGroup();
    actor.SpriteRenderPriority = options.RenderingPriority();
    actor.EnableXZRotationWithCameraFacing = options.EnableXZRotationWithCameraFacing();
}

/// What unit and model actors have in common.
template <typename View>
void ReadModel(ActorInfo& actor, View model)
{
    actor.ActorResource = ReadResource(model.Resource());
    actor.HostSiteOperations = model.HostSiteOperations();
    for (const auto [name, site] : model.HostSites())
        actor.HostSites.Add(name.ToString(), HostSite::FromProto(site));
    // An unset number reads as 0 in the definition, so 0 is taken as normal size: 0 becomes 1,
    // while 0.5 stays 0.5.
    actor.ModelScale = model.ModelScale() == 0 ? 1 : model.ModelScale();
    actor.ScaleMultiplier = XyzOf(model.ScaleMultiplier());
    actor.SelectionBonusRadius = model.SelectionBonusRadius();
    actor.HideShadow = model.HideShadow();
    ReadSpriteOptions(actor, model.SpriteOptions());
}

// The `Read` overloads are picked by the type of the view that `Load` passes, one for each kind
// with fields of its own.
void Read(ActorInfo& actor, Views::UnitActor unit)
{
    ReadModel(actor, unit);
    // As with the model scale, 0 means not given and becomes 1. Other values are converted from
    // double to `FP`.
    actor.UnitActorWalkAnimationSpeed = unit.WalkAnimationSpeed() == 0 ? 1 : FP::FromDouble(unit.WalkAnimationSpeed());
}

void Read(ActorInfo& actor, Views::ModelActor model)
{
    ReadModel(actor, model);
    actor.HostSite = model.HostSite().ToString();
    for (const Views::ActorResource resource : model.AdditionalResources())
        actor.AdditionalResources.push_back(ReadResource(resource, actor.Name));
}

void Read(ActorInfo& actor, Views::ActionActor action)
{
    actor.ActionActorEffect = WeakDataReference<EffectBase>(action.Effect().ToString());
    actor.ActionActorImpactModel = ReferenceTo<ActorInfo>(action.ImpactModel());
    actor.ActionActorBeamModel = ReferenceTo<ActorInfo>(action.BeamModel());
    actor.ActionActorLaunchModel = ReferenceTo<ActorInfo>(action.LaunchModel());
    actor.HostSite = action.HostSite().ToString();
    actor.HostSiteOperations = action.HostSiteOperations();
    actor.LaunchSite = action.LaunchSite().ToString();
    actor.LaunchSiteOperations = action.LaunchSiteOperations();
    actor.TargetSite = action.TargetSite().ToString();
    actor.TargetSiteOperations = action.TargetSiteOperations();
}

} // namespace

std::string_view ToString(ActorType type)
{
    constexpr std::string_view Names[] = {"Invalid", "UnitActor", "ModelActor", "ActionActor", "SiteOperation"};
    // The enum value is the index, so the names must stand in the order of `ActorType`, with
    // `Invalid` at 0 and `SiteOperation` at 4. A new enumerator needs its name at the same
    // position.
    return Names[static_cast<int>(type)];
}

ActorData::ActorData() : GameData("ActorInfo", std::make_shared<ActorInfo>())
{
    // Entry 0 is the blank actor handed to the base constructor, so it exists by now and only
    // needs its name; its type stays `Invalid`.
    At(0)->Name = "Placeholder";
}

void ActorData::Load(const Native::NativeDataFile& file, const NameSet* used)
{
    LoadInNameOrder(file.Actors(), used, [this](const std::string& name, Views::Actor proto) {
        // Tested before `Add`, so that an actor of unknown kind never gets an item. `AddEmpty`
        // still takes up its name, and the load goes on with the next actor.
        if (TypeOf(proto) == ActorType::Invalid) {
            Platform::Log::Error("Actor <{}> has an unknown actor type: {}", name,
                                 Native::EnumName(proto.OneofActorTypeCase()));
            return AddEmpty(name);
        }
        ActorInfo& actor = Add(name);
        actor.ActorType = TypeOf(proto);
        actor.Proto = proto;
        // The last branch needs no test, because `Invalid` has already returned and only a site
        // operation is left. A kind added to `TypeOf` needs a branch here as well, or it would be
        // read as a site operation.
        if (proto.HasUnitActor())
            Read(actor, proto.UnitActor());
        else if (proto.HasModelActor())
            Read(actor, proto.ModelActor());
        else if (proto.HasActionActor())
            Read(actor, proto.ActionActor());
        else
            actor.SiteOperation = SiteOperationDefinition::FromProto(proto.SiteOperation(), name);
    });
}

void ActorEventMacroData::Load(const Native::NativeDataFile& file)
{
    LoadAll(file.ActorEventMacros());
}

Native::NativeStringView TargetActor(Views::ActorAction action)
{
    // Only create and destroy actions name an actor; any other kind falls through to an empty
    // view.
    if (action.HasCreate())
        return action.Create().Actor();
    return action.HasDestroy() ? action.Destroy().Actor() : Native::NativeStringView();
}

int AnimationClip(Views::ActorAction action)
{
    using Case = Views::ActorAction::OneofActorActionOneofCase;
    // Each animation action has a message of its own, so the clip is fetched case by case. The
    // result 0 can mean either an action without a clip or one whose clip id is 0.
    switch (action.OneofActorActionCase()) {
    case Case::PlayAnimation:
        return action.PlayAnimation().ClipId();
    case Case::StopAnimation:
        return action.StopAnimation().ClipId();
    case Case::PlayAnimationWithDuration:
        return action.PlayAnimationWithDuration().ClipId();
    case Case::PauseAnimation:
        return action.PauseAnimation().ClipId();
    case Case::ResumeAnimation:
        return action.ResumeAnimation().ClipId();
    case Case::SetWalkAnimation:
        return action.SetWalkAnimation().ClipId();
    case Case::SetIdleAnimation:
        return action.SetIdleAnimation().ClipId();
    default:
        return 0;
    }
}

FP AnimationDuration(Views::ActorAction action)
{
    // Only this kind carries a duration; a plain `PlayAnimation` gives 0 even though it has a
    // clip.
    return action.HasPlayAnimationWithDuration() ? FP::FromDouble(action.PlayAnimationWithDuration().ClipDuration())
                                                 : 0;
}

Native::NativeStringView Message(Views::ActorAction action)
{
    return action.HasLog() ? action.Log().Message() : Native::NativeStringView();
}

std::optional<int> ActorData::CompileActorAction(const google::protobuf::Message& action,
                                                 const Platform::Bytes& encoded, Native::IReferenceResolver& resolver,
                                                 std::size_t entries, std::size_t maxEntries)
{
    // Looked up before the limit is checked, so a message that is already kept gets its id even
    // when the budget is used up. The encoded bytes alone are the key, so they must be the
    // encoding of this same `action`.
    if (const auto known = m_compiledIds.find(encoded); known != m_compiledIds.end())
        return known->second;
    // Written as a subtraction so that no unsigned sum can overflow; the first test keeps the
    // subtraction from wrapping. With a maximum of 10 and 7 kept, 3 more entries pass (10 - 3 is
    // not below 7), 4 are refused (6 is below 7), and 12 fail the first test.
    if (entries > maxEntries || maxEntries - entries < m_compiledEntries)
        return std::nullopt;
    m_compiledEntries += entries;
    // The view is built in the arena that this object owns, so it can be handed out after the
    // caller's message is gone.
    const auto view = Native::ViewFromProto<Views::ActorAction>(m_compiledArena, action);
    // Done once, before the view is kept: a later call with equal bytes returns above and shares
    // these resolved references without consulting its own resolver.
    view.ResolveReferences(resolver);
    m_compiledActions.push_back(view);
    // The id is the index of the view just pushed, so the push must come first: the first action
    // gives 1 - 1 = 0.
    return m_compiledIds[encoded] = static_cast<int>(m_compiledActions.size()) - 1;
}

Views::ActorAction ActorData::GetCompiledActorAction(int id) const
{
    // Actions are only ever appended, so an id stays good once given. Negative ids and those past
    // the end get the null view.
    return id >= 0 && id < std::ssize(m_compiledActions) ? m_compiledActions[id] : Views::ActorAction();
}

} // namespace ZEVO::Engine::Data
