// Decides what the actor actions that reach model components, timers, custom events, sound and the camera do;
// `BaseActorController::RunAction` in BaseActorController.cpp picks the action.

#include "Engine/Presentation/Actors/ActorActions.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Presentation/Actors/ActorTimerSystem.h"
#include "Engine/Presentation/Actors/Models/ActorEase.h"
#include "Engine/Presentation/Actors/Models/ModelScaleTweens.h"
#include "Engine/Presentation/Actors/Models/SiteOperationChains.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Presentation::ActorActions {

namespace {

// Stands in when a tint's priority label has no priority field; a priority given as 0 is kept as
// 0.
constexpr int DefaultTintPriority = 50;
// Used just for the text of the error in `AddMiscCommand`. The loop there goes by
// `OtherCommands.Length()`, so this number has to follow the length of that list for the message
// to be true.
constexpr int MeshEffectSlots = 4;
// The check is strict: a chain of 15 passes without a message, one of 16 is reported.
constexpr int MaxExpectedSiteOperations = 15;

using Color = Platform::Color;

// Maps channels of 0 to 255 onto 0 to 1, so 51 becomes 0.2, and sets alpha to 1 whatever the
// source holds. It is a template because the definitions' colors need not share one type.
template <typename Channels>
Color Opaque(Channels color)
{
    return {static_cast<float>(color.R()) / 255, static_cast<float>(color.G()) / 255,
            static_cast<float>(color.B()) / 255, 1};
}

// Unlike `Opaque`, this keeps the source's alpha: an A of 51 becomes 0.2.
Color WithAlpha(Views::TeamColor color)
{
    return {static_cast<float>(color.R()) / 255, static_cast<float>(color.G()) / 255,
            static_cast<float>(color.B()) / 255, static_cast<float>(color.A()) / 255};
}

/// The node that an action with an `Actor` field works on: the acting node, or the one bearing that host site.
ActorNode* Redirect(ActorScope& scope, ActorNode& node, Native::NativeStringView actor)
{
    if (actor.Empty())
        return &node;
    // The search also reports which site matched. The actions here work on the whole node, so the
    // index is dropped; a null result means that no node bears the name.
    std::int32_t siteIndex = 0;
    return scope.FindHostSite(actor.ToString(), siteIndex);
}

// Accepts a null node, so the result of `Redirect` can go straight in. Callers get one null to
// test, whether the node or its component is missing.
template <typename T>
T* ComponentOf(Controller& c, const ActorNode* node)
{
    return node ? c.System.PresentationWorld().TryGet<T>(node->Actor) : nullptr;
}

// Shared first step of the simple model commands: find the node, then its command component. The
// commands do not touch the model themselves; they raise a flag in this component and store the
// values beside it.
ModelActorMiscCommandComponent* MiscCommandOf(Controller& c, ActorScope& scope, ActorNode& node,
                                              Native::NativeStringView actor)
{
    return ComponentOf<ModelActorMiscCommandComponent>(c, Redirect(scope, node, actor));
}

// False for a null node too, so a caller that has passed this test may use the node without
// another check.
bool HasMeshes(Controller& c, const ActorNode* node)
{
    const auto* actor = ComponentOf<ActorComponent>(c, node);
    return actor && (actor->AnimationType == Data::ActorResourceType::GpuAnimation ||
                     actor->AnimationType == Data::ActorResourceType::PropModel);
}

// Gives -1 when there is no animation manager. The callers store that id like any other, so the
// command is still recorded.
std::int32_t MeshEffectId(Controller& c, std::string_view effect)
{
    const GpuAnimationManager* manager = c.System.Ports().Renderers.GpuAnimation;
    return manager ? manager->GetMeshEffectId(effect) : -1;
}

// Queues an apply or remove command in the first free slot. Several can wait side by side, whereas
// `SetMeshEffect` has a single field that the next call overwrites.
void AddMiscCommand(Controller& c, ActorScope& scope, ActorNode& node, Native::NativeStringView actor,
                    ModelActorMiscCommandComponent::MiscCommand command)
{
    ActorNode* target = Redirect(scope, node, actor);
    if (!HasMeshes(c, target))
        return;
    auto* misc = ComponentOf<ModelActorMiscCommandComponent>(c, target);
    if (!misc)
        return;
    // A slot of type `None` is free. With slots 0 and 1 taken, the command goes into slot 2 and
    // the loop ends there.
    for (std::int32_t slot = 0; slot < misc->OtherCommands.Length(); ++slot) {
        if (misc->OtherCommands[slot].Type == MiscCommandType::None) {
            misc->OtherCommands[slot] = command;
            return;
        }
    }
    // Reached when no slot was free: the new command is dropped and the ones already queued stay
    // as they are.
    Platform::Log::Error(
        "Too many ApplyMeshEffect/RemoveMeshEffect actions on the same actor in one frame. Only {} are allowed.",
        MeshEffectSlots);
}

/// The custom event that a node receives for one identifier.
ActorEvent CustomEvent(ActorNode& receiver, const ActorEvent& e, const std::string& identifier)
{
    // The id comes from the receiver, so an event has to be built for each node and cannot be
    // shared between them. Just the target and direction of the triggering event carry over;
    // fields not named here, such as `EventContext`, keep their defaults.
    return {.Type = ActorEventType::OnCustomEvent,
            .ActionTarget = e.ActionTarget,
            .EventId = receiver.AllocateEventId(identifier),
            .Direction = e.Direction};
}

} // namespace

// Copies the strings in list order, so the result does not depend on the view afterwards.
std::vector<std::string> ToStrings(Native::NativeStringListView list)
{
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        strings.push_back(list[i].ToString());
    return strings;
}

// Node state

void CreateTimer(Controller& c, ActorScope& scope, ActorNode& node, Action::CreateTimer proto)
{
    const std::string name = proto.Name().ToString();
    // A known name keeps its id, and `try_emplace` then changes nothing. With `LastTimerId` at 2,
    // a new name gets 3; creating that timer again reuses 3 and leaves the counter alone.
    auto [entry, added] = node.TimerNameToIds.try_emplace(name, node.LastTimerId + 1);
    // The two maps mirror each other, so a new name must enter both, and the counter moves in the
    // same step to keep the next id unique within the node.
    if (added) {
        node.LastTimerId = entry->second;
        node.TimerIdToNames[entry->second] = name;
    }
    ActorTimerSystem::CreateTimer(c.System.Buffer(), scope.Key, node.Actor, entry->second, proto);
}

// Removes the timer but leaves its name in both maps, so a later `CreateTimer` of that name gets
// the same id. A name this node has never used is ignored.
void RemoveTimer(Controller& c, ActorNode& node, Action::RemoveTimer proto)
{
    const auto id = node.TimerNameToIds.find(proto.Name().ToString());
    if (id != node.TimerNameToIds.end())
        ActorTimerSystem::RemoveTimer(c.System.Buffer(), node.Actor, id->second);
}

void CreateAliases(ActorNode& node, Action::CreateAliases proto)
{
    const std::string actor = proto.Actor().ToString();
    for (const std::string& alias : ToStrings(proto.Aliases())) {
        // Without an actor the alias becomes a host site of this node, at index 0. With one it is
        // stored as another name for that actor, which is not looked up here and need not exist
        // yet. An alias that is already present is overwritten.
        if (actor.empty())
            node.HostSites[alias] = 0;
        else
            node.Aliases[alias] = actor;
    }
}

void SetVariable(ActorNode& node, Action::SetVariable proto)
{
    // The expression is evaluated now and its result stored, with an empty event context: values
    // of the triggering event are not passed on. The evaluation comes before the assignment, so a
    // new variable has no entry yet while it runs.
    node.Variables[proto.Name().ToString()] = node.GetValue(proto.ValueExpression(), {});
}

// Reaches at most one node. The event is queued on the receiver and not handled within this call.
void SendCustomEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e, Action::SendCustomEvent proto)
{
    ActorNode* receiver = Redirect(scope, node, proto.Actor());
    if (receiver)
        receiver->PendingEvents.push_back(CustomEvent(*receiver, e, proto.Identifier().ToString()));
}

// Matches by `HasName`, not by the host-site search of `SendCustomEvent`, so several nodes can
// receive the event. An empty actor name lets every visited node through.
void BroadcastCustomEvent(ActorScope& scope, const ActorEvent& e, Action::BroadcastCustomEvent proto)
{
    const std::string actor = proto.Actor().ToString();
    const std::string identifier = proto.Identifier().ToString();
    scope.VisitNodes([&](ActorNode& each) {
        if (actor.empty() || each.HasName(actor))
            each.PendingEvents.push_back(CustomEvent(each, e, identifier));
        return false;
    });
}

// Writes the settings of the host chain first, then adds an optional marker element and one
// element per named operation to the node's buffer. The node needs the model, its state and the
// buffer; if one is missing, nothing changes.
void SetSiteOperations(Controller& c, ActorScope&, ActorNode& node, const ActorEvent& e,
                       Action::SetSiteOperations proto)
{
    World& world = c.System.PresentationWorld();
    auto* model = world.TryGet<ModelActorComponent>(node.Actor);
    const auto* state = world.TryGet<ModelActorStateComponent>(node.Actor);
    auto* buffer = world.TryBuffer<SiteOperationBufferElement>(node.Actor);
    if (!model || !state || !buffer)
        return;
    // Each operation added below starts from the progress that the model has at this moment.
    const FP progress = state->SiteOperationState.Progress;
    const double duration = proto.Duration();
    SiteOperations& chain = model->HostSiteOperations;
    // The list has no limit of its own; a designer is told of one that keeps growing, which its data may not mean,
    // and shown what it holds.
    if (c.System.Data().IsEditorMode) {
        // Counts what earlier actions left, before this one adds its own. The report does not stop
        // the action.
        if (const std::int32_t count = chain.SiteOperationList.Count(*buffer); count > MaxExpectedSiteOperations) {
            Platform::Log::Error("Actor {} has too many ({}) site operations!", node.Name, count);
            DumpSiteOperationList(chain, *buffer);
        }
    }
    // The speed is the inverse of the duration: 0.5 gives 2, 0.25 gives 4. A duration of 0 or less
    // gives 0, which also avoids dividing by zero.
    chain.WeightSpeed = duration > 0 ? FP(1) / FP::FromDouble(duration) : FP(0);
    // The ease belongs to the chain, not to single operations, so an appending action replaces the
    // settings of the previous one and restarts the elapsed time.
    chain.EaseType = KnownEase(proto.Ease());
    chain.EaseIntensity = static_cast<float>(proto.EaseIntensity());
    chain.EaseDuration = static_cast<float>(duration);
    chain.EaseElapsed = 0;
    const bool eased = duration > 0 && chain.EaseType != EaseType::Linear;
    // The marker must precede the operations it applies to. Replacing adds one with `Reset` set;
    // appending adds one just for a non-linear ease with a positive duration. So an append with
    // duration 0.5 and a linear ease adds no marker, while the same with another ease adds one
    // with `Reset` false and `Ease` true.
    if (!proto.Append() || eased)
        chain.SiteOperationList.AddLast(*buffer, {.Reset = !proto.Append(), .Ease = eased}, c.System.Random);
    for (const std::string& name : ToStrings(proto.SiteOperations())) {
        const Data::ActorInfo* info = c.System.Data().ActorData.TryGet(name);
        // An unknown name costs just its own operation; the rest of the list is still added.
        if (!info) {
            Platform::Log::Error("Cannot find actor {}", name);
            continue;
        }
        SiteOperation operation = SiteOperation::FromDefinition(info->SiteOperation);
        operation.InitialProgress = progress;
        // The direction is taken over only together with a target. A direction near zero has no
        // rotation to look along, so the operation then keeps the `EventDirection` it got from its
        // definition.
        if (!e.ActionTarget.IsNull()) {
            if (!e.Direction.IsNearlyZero())
                operation.EventDirection = FQuaternion::LookRotation(e.Direction);
            operation.ActionTarget = e.ActionTarget;
        }
        chain.SiteOperationList.AddLast(*buffer, {.SiteOperation = operation}, c.System.Random);
    }
}

// Model commands

void SetTintColor(Controller& c, ActorScope& scope, ActorNode& node, Action::SetTintColor proto)
{
    ActorNode* target = Redirect(scope, node, proto.Actor());
    auto* misc = ComponentOf<ModelActorMiscCommandComponent>(c, target);
    if (!misc)
        return;
    misc->SetTintColor = true;
    misc->Color = Opaque(proto.Color());
    const std::string label = proto.PriorityLabel().Label().ToString();
    // Labels are numbered per target node from 1, in the order of their first use, and 0 means no
    // label. The size is read before the insertion: the first label gets 1, the second 2, and a
    // repeated one keeps its number.
    misc->TintColorLabelId =
        label.empty()
            ? 0
            : target->LabelIds.try_emplace(label, static_cast<std::int32_t>(target->LabelIds.size()) + 1).first->second;
    misc->TintColorPriority =
        proto.PriorityLabel().HasPriority() ? proto.PriorityLabel().Priority() : DefaultTintPriority;
    // Without a positive duration the easing fields are left untouched. With one, a missing
    // intensity counts as 1, while an intensity given as 0 stays 0.
    if (proto.Duration() > 0) {
        misc->TintColorDuration = static_cast<float>(proto.Duration());
        misc->TintColorEaseType = KnownEase(proto.Ease());
        misc->TintColorIntensity = proto.HasEaseIntensity() ? static_cast<float>(proto.EaseIntensity()) : 1.0f;
    }
}

void ClearTintColor(Controller& c, ActorScope& scope, ActorNode& node, Action::ClearTintColor proto)
{
    ActorNode* target = Redirect(scope, node, proto.Actor());
    auto* misc = ComponentOf<ModelActorMiscCommandComponent>(c, target);
    if (!misc)
        return;
    const std::string label = proto.Label().ToString();
    if (label.empty()) {
        // An empty label is stored as -1, which differs from every id that `SetTintColor` hands
        // out: 0 for an unlabeled tint, 1 and up for labels.
        misc->TintColorLabelId = -1;
    } else {
        // Uses `find`, so that clearing does not number a new label. A label this node never had
        // returns before the flag is raised, and no command is left behind.
        const auto id = target->LabelIds.find(label);
        if (id == target->LabelIds.end())
            return;
        misc->TintColorLabelId = id->second;
    }
    misc->ClearTintColor = true;
}

void SetTeamColor(Controller& c, ActorScope& scope, ActorNode& node, Action::SetTeamColor proto)
{
    auto* misc = MiscCommandOf(c, scope, node, proto.Actor());
    if (!misc)
        return;
    // A color that is missing or has all four channels at 0 becomes white with alpha 0. Opaque
    // black, with just A at 255, counts as a real color and is kept.
    const auto colorOf = [](bool given, Views::TeamColor color) {
        const bool any = color.R() != 0 || color.G() != 0 || color.B() != 0 || color.A() != 0;
        return given && any ? WithAlpha(color) : Color{1, 1, 1, 0};
    };
    misc->SetTeamColor = true;
    // Both colors are written each time, so an action that gives one of them resets the other to
    // that default.
    misc->TeamColor = colorOf(proto.HasColor(), proto.Color());
    misc->SecondTeamColor = colorOf(proto.HasSecondColor(), proto.SecondColor());
}

void SetShadowHeight(Controller& c, ActorScope& scope, ActorNode& node, Action::SetShadowHeight proto)
{
    auto* misc = MiscCommandOf(c, scope, node, proto.Actor());
    if (!misc)
        return;
    misc->SetShadowHeight = true;
    misc->ShadowHeight = static_cast<float>(proto.ShadowHeight());
}

void SetOutlineDisplay(Controller& c, ActorScope& scope, ActorNode& node, Action::SetOutline proto)
{
    auto* misc = MiscCommandOf(c, scope, node, proto.Actor());
    if (!misc)
        return;
    const auto color = proto.OutlineColor();
    misc->SetOutlineDisplay = true;
    // A width that is missing, zero or negative becomes 1.
    misc->OutlineWidth = proto.OutlineWidth() > 0 ? static_cast<float>(proto.OutlineWidth()) : 1.0f;
    // The outline is opaque in each case: the alpha of the given color is not read, and without a
    // color it is black.
    misc->OutlineColor = proto.HasOutlineColor() && (color.R() != 0 || color.G() != 0 || color.B() != 0)
                             ? Opaque(color)
                             : Color{0, 0, 0, 1};
}

void ClearOutlineDisplay(Controller& c, ActorScope& scope, ActorNode& node, Action::ClearOutline proto)
{
    if (auto* misc = MiscCommandOf(c, scope, node, proto.Actor()))
        misc->ClearOutline = true;
}

void SetVisibility(Controller& c, ActorScope& scope, ActorNode& node, Action::SetVisibility proto)
{
    // The editor shows hidden actors, as stealthy ones.
    if (c.System.Data().IsEditorMode) {
        SetMeshEffect(c, scope, node, {}, "Stealth");
        return;
    }
    if (auto* misc = MiscCommandOf(c, scope, node, proto.Actor())) {
        misc->SetVisibility = true;
        misc->Visibility = proto.Visibility();
    }
}

// Takes plain strings instead of a definition so that `SetVisibility` can call it too. An empty
// target means the acting node; nodes without meshes are skipped.
void SetMeshEffect(Controller& c, ActorScope& scope, ActorNode& node, std::string_view target, std::string_view effect)
{
    std::int32_t siteIndex = 0;
    ActorNode* found = target.empty() ? &node : scope.FindHostSite(target, siteIndex);
    if (!HasMeshes(c, found))
        return;
    if (auto* misc = ComponentOf<ModelActorMiscCommandComponent>(c, found)) {
        misc->SetMeshEffect = true;
        misc->EffectId = MeshEffectId(c, effect);
    }
}

// Shares the slots of `AddMiscCommand` with `RemoveMeshEffect`, so both kinds count towards the
// same limit.
void ApplyMeshEffect(Controller& c, ActorScope& scope, ActorNode& node, Action::ApplyMeshEffect proto)
{
    AddMiscCommand(c, scope, node, proto.Actor(),
                   {MiscCommandType::ApplyMeshEffect, MeshEffectId(c, proto.Effect().ToString())});
}

void RemoveMeshEffect(Controller& c, ActorScope& scope, ActorNode& node, Action::RemoveMeshEffect proto)
{
    AddMiscCommand(c, scope, node, proto.Actor(),
                   {MiscCommandType::RemoveMeshEffect, MeshEffectId(c, proto.Effect().ToString())});
}

void SetDynamicAoeParams(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e,
                         Action::SetDynamicAoeParams proto)
{
    // The values are the root's; an orphan of a scope without one has nothing to read them from.
    if (!scope.Root)
        return;
    // This action has no `Actor` redirect: the parameters go to the acting node, though their
    // values are read from the root.
    auto* misc = ComponentOf<ModelActorMiscCommandComponent>(c, &node);
    if (!misc)
        return;
    misc->SetDynamicAoeParams = true;
    misc->ConeAngle = scope.Root->GetValue(proto.ConeAngle(), e.EventContext).AsFloat();
    misc->InnerRadius = scope.Root->GetValue(proto.InnerRadius(), e.EventContext).AsFloat();
}

// Model state

void SetModelScale(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e, Action::SetModelScale proto)
{
    ActorNode* target = Redirect(scope, node, proto.Actor());
    auto* model = ComponentOf<ModelActorComponent>(c, target);
    if (!model)
        return;
    // The fixed scale and all expressions are added up: 0.5 with expressions of 0.25 and 0.25
    // gives 1. The expressions read the values of the redirected node, not of the acting one.
    float scale = static_cast<float>(proto.ModelScale());
    for (const auto expression : proto.ModelScaleExpression())
        scale += target->GetValue(expression, e.EventContext).AsFloat();
    // A sum of zero or less is replaced by 1, so a definition that gives no scale at all shows the
    // model at its normal size.
    if (scale <= 0)
        scale = 1;
    // The qualifier selects the helper that works on the component, which has the same name as
    // this function.
    if (proto.Duration() <= 0)
        Presentation::SetModelScale(*model, scale);
    else
        Presentation::SetModelScaleWithDuration(*model, scale, static_cast<float>(proto.Duration()), proto.Ease(),
                                                proto.HasEaseIntensity() ? static_cast<float>(proto.EaseIntensity())
                                                                         : 1.0f);
}

void SetScaleMultiplier(Controller& c, ActorScope& scope, ActorNode& node, Action::SetScaleMultiplier proto)
{
    auto* model = ComponentOf<ModelActorComponent>(c, Redirect(scope, node, proto.Actor()));
    if (!model)
        return;
    const auto given = proto.Scale();
    // A missing scale means 1 on each axis, which leaves the size unchanged. A given one is
    // converted axis by axis and not checked for zero.
    const FVector scale = proto.HasScale()
                              ? FVector(FP::FromDouble(given.X()), FP::FromDouble(given.Y()), FP::FromDouble(given.Z()))
                              : FVector(FP(1), FP(1), FP(1));
    if (proto.Duration() <= 0)
        Presentation::SetScaleMultiplier(*model, scale);
    else
        Presentation::SetScaleMultiplierWithDuration(*model, scale, static_cast<float>(proto.Duration()), proto.Ease(),
                                                     static_cast<float>(proto.EaseIntensity()));
}

void SetShadow(Controller& c, ActorScope& scope, ActorNode& node, Action::SetShadow proto)
{
    // The component stores the opposite of the definition's flag: showing the shadow clears
    // `HideShadow`.
    if (auto* model = ComponentOf<ModelActorComponent>(c, Redirect(scope, node, proto.Actor())))
        model->HideShadow = !proto.ShadowDisplay();
}

void SetParticleStartParams(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e,
                            Action::SetParticleProperties proto)
{
    // Only a particle system has start parameters; the values are the root's.
    const auto* actor = ComponentOf<ActorComponent>(c, &node);
    if (!scope.Root || !actor || actor->AnimationType != Data::ActorResourceType::ParticleAnimation)
        return;
    auto* buffer = c.System.PresentationWorld().TryBuffer<ModelActorSetParticlePropertyComponent>(node.Actor);
    if (!buffer)
        return;
    using Kind = Views::ActorAction_SetParticleProperty::OneofParticlePropertyTypeOneofCase;
    const auto value = [&](Views::ActorExpressions_Expression expression) {
        return scope.Root->GetValue(expression, e.EventContext).AsFloat();
    };
    // Each property becomes its own buffer element, in the order of the definition. One action can
    // therefore set several properties, or the same property of several sub-systems.
    for (const auto property : proto.ParticleProperties()) {
        ModelActorSetParticlePropertyComponent element{.ParticleSubsystemId = property.ParticleSubSystem()};
        switch (property.OneofParticlePropertyTypeCase()) {
        case Kind::SetStartLifetime:
            element.EventType = ParticlePropertyType::StartLifetime;
            element.MinValue = value(property.SetStartLifetime().MinValue());
            element.MaxValue = value(property.SetStartLifetime().MaxValue());
            break;
        case Kind::SetStartSpeed:
            element.EventType = ParticlePropertyType::StartSpeed;
            element.MinValue = value(property.SetStartSpeed().MinValue());
            element.MaxValue = value(property.SetStartSpeed().MaxValue());
            break;
        case Kind::SetStartSize:
            element.EventType = ParticlePropertyType::StartSize;
            element.MinValue = value(property.SetStartSize().MinValue());
            element.MaxValue = value(property.SetStartSize().MaxValue());
            break;
        // Colors are constants of the definition and keep their alpha; the other kinds evaluate a
        // minimum and a maximum expression on the root.
        case Kind::SetStartColor:
            element.EventType = ParticlePropertyType::StartColor;
            element.ColorA = WithAlpha(property.SetStartColor().ColorA());
            element.ColorB = WithAlpha(property.SetStartColor().ColorB());
            break;
        default: // An item of no kind stays of kind 0 with no values, and keeps its sub-system.
            break;
        }
        buffer->push_back(element);
    }
}

// Shared services

void PlayMusic(Controller& c, Action::PlayMusic proto)
{
    // Sound is an optional port: without a manager the sound actions do nothing.
    if (SoundManager* sound = c.System.Ports().Renderers.Sound)
        sound->PlayMusic(c.System.Data().UsedSoundClips, proto.MusicName().ToString(), proto.Push(), false);
}

void PlaySound(Controller& c, Action::PlaySound proto)
{
    // A missing volume plays at 1; a volume given as 0 is passed on as 0.
    if (SoundManager* sound = c.System.Ports().Renderers.Sound)
        sound->TryPlaySoundByNameOrPath(c.System.Data().UsedSoundClips, proto.SoundName().ToString(),
                                        proto.HasVolume() ? static_cast<float>(proto.Volume()) : 1.0f);
}

void StopMusic(Controller& c, Action::StopMusic proto)
{
    if (SoundManager* sound = c.System.Ports().Renderers.Sound)
        sound->StopMusic(proto.Pop());
}

void ShakeCamera(Controller& c, Action::ShakeCamera proto)
{
    CameraShaker* camera = c.System.Ports().Camera;
    if (!camera)
        return;
    const auto parameters = proto.Parameters();
    const bool given = proto.HasParameters();
    // Each parameter falls back on its own. A definition that gives just a strength of 0.3 shakes
    // with 0.18, 0.3 and 200.
    camera->Shake(given && parameters.HasDuration() ? static_cast<float>(parameters.Duration()) : 0.18f,
                  given && parameters.HasStrength() ? static_cast<float>(parameters.Strength()) : 0.1f,
                  given && parameters.HasVibrato() ? parameters.Vibrato() : 200);
}

void SetModel(Controller& c, Entity actor, Action::SetModel proto)
{
    AnimatorCommandSink* sink = c.System.Ports().AnimatorCommands;
    if (!sink)
        return;
    // A type name that cannot be parsed becomes `None`; the replace command is sent all the same,
    // with the model name as given.
    const auto type = Data::ParseActorResourceType(proto.Type().ToString());
    sink->AddAnimatorCommand(actor, {.Type = AnimatorCommand::Kind::ReplaceModel,
                                     .ModelType = type.value_or(Data::ActorResourceType::None),
                                     .ModelName = proto.Name().ToString()});
}

} // namespace ZEVO::Engine::Presentation::ActorActions
