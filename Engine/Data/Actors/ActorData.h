#pragma once

// The actor catalogue (`ActorData`): each actor's definition (`ActorInfo`), the events that it answers, and the event
// macros (`ActorEventMacroData`).

#include "Engine/Components/ActorEvent.h"
#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Data/Actors/Sites.h"
#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Data/Effects/EffectType.h"
#include "Engine/Definitions/FromProto.h"
#include "Engine/Definitions/actor.view.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Platform/Core/Bytes.h"

#include <map>
#include <optional>

namespace ZEVO::Engine::Data {

class EffectBase;
struct AbilityInfo;
struct BehaviorInfo;
struct UnitInfo;
struct WeaponInfo;

enum class ActorType : std::int32_t { Invalid, UnitActor, ModelActor, ActionActor, SiteOperation };

std::string_view ToString(ActorType type);

/// An event that an actor answers. The event's type decides which one of the references or values narrows it.
struct ActorActionTerm {
    ActorEventType EventType{};
    WeakDataReference<UnitInfo> UnitRef;
    WeakDataReference<EffectBase> EffectRef;
    WeakDataReference<BehaviorInfo> BehaviorRef;
    WeakDataReference<WeaponInfo> WeaponRef;
    WeakDataReference<AbilityInfo> AbilityRef;
    Components::SelectionType SelectionType{};
    int ClipId = 0;
    /// Holds the conditions and the actions.
    Views::ActorEvent Proto;
};

struct ActorInfo : DataObject {
    Data::ActorType ActorType{};
    Views::Actor Proto;
    /// The site of its host that a model or action actor attaches to.
    std::string HostSite;
    Native::NativeStringListView HostSiteOperations;

    // Unit and model actors.
    Data::ActorResource ActorResource;
    std::vector<Data::ActorResource> AdditionalResources;
    /// Its own events merged with those of its macros. Filled by validation.
    std::vector<ActorActionTerm> ActionItems;
    Platform::OrderedMap<std::string, Data::HostSite> HostSites;
    double ModelScale = 0;
    /// The place of a model actor beside its host. No definition gives one, so it stays zero.
    FVector ModelActorOffset;
    FVector ScaleMultiplier;
    double SelectionBonusRadius = 0;
    bool HideShadow = false;
    bool SpriteDisableCameraFacing = false;
    bool SpriteCenterAnchor = false;
    bool SpriteFlipX = false;
    bool SpriteFlipY = false;
    bool EnableXZRotationWithCameraFacing = false;
    Views::SpriteOptions::Types::RenderingGroup SpriteRenderGroup{};
    int SpriteRenderPriority = 0;

    // Unit actors.
    /// Of the unit type that has the actor's name, as a weak reference gives it. Filled by validation.
    int UnitActorUnitTypeId = 0;
    FP UnitActorWalkAnimationSpeed;

    // Action actors.
    WeakDataReference<EffectBase> ActionActorEffect;
    StrongDataReference<ActorInfo> ActionActorImpactModel;
    StrongDataReference<ActorInfo> ActionActorBeamModel;
    StrongDataReference<ActorInfo> ActionActorLaunchModel;
    std::string LaunchSite;
    Native::NativeStringListView LaunchSiteOperations;
    std::string TargetSite;
    Native::NativeStringListView TargetSiteOperations;

    // Site operations.
    SiteOperationDefinition SiteOperation;
};

/// An actor without a kind keeps its id but has no item.
class ActorData : public GameData<ActorInfo> {
public:
    ActorData();

    void Load(const Native::NativeDataFile& file, const NameSet* used = nullptr);
    bool Validate(const SharedData& sharedData);

    const ActorInfo* GetActorInfo(int actorId) const { return Get(actorId); }
    const ActorInfo* GetActorInfo(std::string_view actorName) const { return Get(actorName); }
    std::vector<const ActorInfo*> GetAllActors() const { return Items(); }

    /// Whether effects of this kind send actor events.
    static constexpr bool HasActionEvent(EffectType type)
    {
        return type > EffectType::None && type <= EffectType::DetachUnit && type != EffectType::IssueCommand;
    }

    /// Keeps a script's `ActorAction` message for the rest of the level. Ids count from 0; messages with equal encoded
    /// bytes share one. A new message counts as `entries` of the kept actions, and is refused (nothing kept, no id)
    /// if that would take them past `maxEntries`; one kept already adds nothing.
    std::optional<int> CompileActorAction(const google::protobuf::Message& action, const Platform::Bytes& encoded,
                                          Native::IReferenceResolver& resolver, std::size_t entries,
                                          std::size_t maxEntries);
    /// The null view for an id that no action has.
    Views::ActorAction GetCompiledActorAction(int id) const;

private:
    Native::NativeArena m_compiledArena;
    std::vector<Views::ActorAction> m_compiledActions;
    std::map<Platform::Bytes, int> m_compiledIds;
    std::size_t m_compiledEntries = 0;
};

/// A named list of events that actors include.
using ActorEventMacroInfo = GameDataItemTemplate<Views::ActorEventMacro>;

class ActorEventMacroData : public GameDataTemplate<ActorEventMacroInfo> {
public:
    ActorEventMacroData() : GameDataTemplate("ActorEventMacroInfo") {}

    void Load(const Native::NativeDataFile& file);
};

// What an action of any kind has to say on one point; empty or 0 if it has nothing.

/// The actor that it creates or destroys.
Native::NativeStringView TargetActor(Views::ActorAction action);
int AnimationClip(Views::ActorAction action);
FP AnimationDuration(Views::ActorAction action);
/// The text that it logs.
Native::NativeStringView Message(Views::ActorAction action);

} // namespace ZEVO::Engine::Data
