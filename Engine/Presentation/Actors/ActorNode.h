#pragma once

// An actor tree's node (`ActorNode`) and where a model is hosted (`ActorHost`); a node's expression values are decided
// in ActorExpressions.cpp.

#include "Engine/Common/FP.h"
#include "Engine/Components/ActorEvent.h"
#include "Engine/Definitions/actor_expression.view.h"
#include "Engine/Presentation/Actors/ActorScope.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZEVO::Engine::Presentation {

class BaseActorController;
struct ModelHost;

/// Where a model is hosted: a site of another actor. The null actor stands for a location, or for a host not found.
struct ActorHost {
    Entity Actor;
    /// In the host actor's site buffer; 0 is the actor's own origin.
    std::int32_t SiteIndex = 0;

    /// A host of kind `Actor` for a real actor; otherwise the host that `backup`, a unit or a location, gives.
    ModelHost ToModelHost(const Target& backup) const;

    friend bool operator==(const ActorHost&, const ActorHost&) = default;
};

/// How fast the running clip plays: at 1 + `SpeedOffset` times its normal speed.
struct AnimationClipValue {
    FP SpeedOffset;
};

/// One visible actor instance: a node in the tree of an actor scope. It ties a controller (the definition) to the
/// presentation entity that carries the model components, and holds what the instance's action terms keep between
/// events. Nodes are owned by their parent, or by the scope when they are a root or an orphan.
class ActorNode {
public:
    /// Links the node nowhere: its creator adds it to the parent's children or makes it the scope's root, and gives it
    /// its host-site names.
    ActorNode(BaseActorController* controller, Entity actor, ActorNode* parent, std::string name, ActorScope& scope);
    ~ActorNode();
    ActorNode(const ActorNode&) = delete;
    ActorNode& operator=(const ActorNode&) = delete;

    /// The node of this subtree, itself first and then its children depth first, that has a host site of that name,
    /// the name first replaced by this node's alias for it. Null and site 0 when none has.
    ActorNode* FindHostSiteInTree(std::string_view name, std::int32_t& siteIndex);
    /// Whether the name, after this node's alias for it, is one of its host sites.
    bool HasName(std::string_view name) const;
    /// The node's id for a custom event name: 1, 2, 3 ... in order of first use.
    std::int32_t AllocateEventId(const std::string& name);

    /// Evaluates an actor expression for this node. True is 1.0 and false 0. Unit queries read the scope's unit,
    /// and give 0 when the scope has none or the unit is gone. Throws for an alliance type that is not one of four.
    FP GetValue(Views::ActorExpressions_Expression expression, const ActorEventContext& context) const;

    /// Adds a child, which the node then owns. Returns it.
    ActorNode& AddChild(std::unique_ptr<ActorNode> child);

    ActorNode* Parent = nullptr;
    std::vector<std::unique_ptr<ActorNode>> Children;
    std::string Name;
    BaseActorController* Controller = nullptr;
    Entity Actor;
    ActorScope* Scope = nullptr;
    std::map<std::string, std::int32_t, std::less<>> HostSites;
    std::map<std::string, std::string, std::less<>> Aliases;
    /// Oldest first. Its storage is kept once the events are handled, so queuing does not allocate.
    std::vector<ActorEvent> PendingEvents;
    AnimationClipKey RunningClipKey;
    AnimationClipValue RunningClipValue;
    std::int32_t LastTimerId = 0;
    std::map<std::string, std::int32_t, std::less<>> TimerNameToIds;
    std::map<std::int32_t, std::string> TimerIdToNames;
    std::map<std::string, FP, std::less<>> Variables;
    std::map<std::string, std::int32_t, std::less<>> EventIds;
    std::map<std::string, std::int32_t, std::less<>> LabelIds;
    std::int32_t IdleAnimationClipId = 2;
    std::int32_t WalkAnimationClipId = 3;
};

/// Visits a node and its subtree, parent before children, reading the child count anew before each step so that
/// `visit` may add children. Stops when `visit` returns true.
template <typename Visit>
bool VisitTree(ActorNode& node, Visit& visit)
{
    if (visit(node))
        return true;
    for (std::size_t i = 0; i < node.Children.size(); ++i) {
        if (VisitTree(*node.Children[i], visit))
            return true;
    }
    return false;
}

template <typename Visit>
bool ActorScope::VisitNodes(Visit visit) const
{
    if (Root && VisitTree(*Root, visit))
        return true;
    for (std::size_t i = 0; i < Orphans.size(); ++i) {
        if (VisitTree(*Orphans[i], visit))
            return true;
    }
    return false;
}

} // namespace ZEVO::Engine::Presentation
