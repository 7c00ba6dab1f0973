#pragma once

// The scope of one unit, place or presentation entity: its tree of nodes and its orphans.
// `ActorSystem::RouteActorEvent` (ActorSystem.cpp) decides which events open one.

#include "Engine/Common/FVector.h"
#include "Engine/Components/Basics.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ZEVO::Engine::Presentation {

class ActorNode;

enum class ActorScopeKeyType : std::int32_t { None, SimulationEntity, PresentationEntity };

/// Names the scope of one thing of the game in the actor system's table. A simulation unit and a presentation entity
/// with the same index and version are different things, so the kind is part of the key.
struct ActorScopeKey {
    ActorScopeKeyType Type{};
    Platform::Entity Entity;

    static ActorScopeKey FromSimulationEntity(Platform::Entity e) { return {ActorScopeKeyType::SimulationEntity, e}; }
    static ActorScopeKey FromPresentationEntity(Platform::Entity e)
    {
        return {ActorScopeKeyType::PresentationEntity, e};
    }

    friend bool operator==(const ActorScopeKey&, const ActorScopeKey&) = default;
    /// Keys are ordered by kind, then entity index, then version: the order in which the actor system visits scopes.
    friend auto operator<=>(const ActorScopeKey& a, const ActorScopeKey& b)
    {
        if (a.Type != b.Type)
            return a.Type <=> b.Type;
        if (a.Entity.Index != b.Entity.Index)
            return a.Entity.Index <=> b.Entity.Index;
        return a.Entity.Version <=> b.Entity.Version;
    }
};

enum class ActorScopeSourceType : std::int32_t { Unit, Location, PresentationEntity };

std::string_view ToString(ActorScopeSourceType type);

/// What the root actor of a scope stands on.
struct ActorScopeSource {
    ActorScopeSourceType Type{};
    Platform::Entity Entity;
    FVector Location;

    static ActorScopeSource FromUnit(Platform::Entity e) { return {ActorScopeSourceType::Unit, e, {}}; }
    static ActorScopeSource FromLocation(const FVector& location)
    {
        return {ActorScopeSourceType::Location, {}, location};
    }
    static ActorScopeSource FromPresentationEntity(Platform::Entity e)
    {
        return {ActorScopeSourceType::PresentationEntity, e, {}};
    }
};

enum class AnimationClipKeyDataType : std::int32_t { Other, Weapon, Ability };

/// Who asked for a clip: a weapon, an ability (with its definition id), or anything else (id 0).
struct AnimationClipKeyData {
    AnimationClipKeyDataType Type{};
    std::int32_t Id = 0;

    friend bool operator==(const AnimationClipKeyData&, const AnimationClipKeyData&) = default;
};

/// A running clip and who started it, so that a stop request stops only the clip that it started.
struct AnimationClipKey {
    std::int32_t ClipId = 0;
    AnimationClipKeyData Data;

    friend bool operator==(const AnimationClipKey&, const AnimationClipKey&) = default;
};

/// All actors of one thing of the game: a unit, a point where an effect plays, or a presentation entity. The tree under
/// `Root` lives with the thing; `Orphans` are nodes whose parent was destroyed or replaced and that finish on their
/// own. The actor system owns the scope and drops it at the end of the first update in which it holds no node at all.
class ActorScope {
public:
    explicit ActorScope(const ActorScopeSource& source);
    ~ActorScope();
    ActorScope(const ActorScope&) = delete;
    ActorScope& operator=(const ActorScope&) = delete;

    /// The node of the first host site of that name, searching the root's tree and then each orphan's tree in order;
    /// aliases apply. Null and site 0 when no node bears it.
    ActorNode* FindHostSite(std::string_view name, std::int32_t& siteIndex) const;

    /// Whether it holds no node, so that the actor system may drop it.
    bool IsEmpty() const { return !Root && Orphans.empty(); }

    /// Takes a node that is linked nowhere and makes it an orphan.
    void AddOrphan(std::unique_ptr<ActorNode> node);
    /// Unlinks the node wherever it is in this scope (root, orphan list or a parent's children) and hands it over.
    std::unique_ptr<ActorNode> Unlink(ActorNode& node);
    /// Nodes that were unlinked during this update. They are freed after the update, since a controller that destroys
    /// a node is still inside one of the node's calls.
    void Retire(std::unique_ptr<ActorNode> node);
    void FreeRetired();

    /// Calls `visit(node)` for the root's tree and then each orphan's tree, parent before children. Stops when `visit`
    /// returns true, and says whether it did.
    template <typename Visit>
    bool VisitNodes(Visit visit) const;

    ActorScopeSource Source;
    ActorScopeKey Key;
    std::unique_ptr<ActorNode> Root;
    std::vector<std::unique_ptr<ActorNode>> Orphans;
    bool Bad = false;

private:
    std::vector<std::unique_ptr<ActorNode>> m_retired;
};

} // namespace ZEVO::Engine::Presentation
