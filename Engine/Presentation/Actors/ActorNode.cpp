// Decides how a node of an actor tree finds a host site by name and hands out its custom event ids; the node's values
// are in ActorExpressions.cpp.

#include "Engine/Presentation/Actors/ActorNode.h"

#include "Engine/Presentation/Actors/SiteOperationRecords.h"

namespace ZEVO::Engine::Presentation {

// `SiteIndex` matters only together with a real actor; when `backup` is used it is ignored.
ModelHost ActorHost::ToModelHost(const Target& backup) const
{
    return Actor.IsNull() ? ModelHost::FromTarget(backup) : ModelHost::FromActor(Actor, SiteIndex);
}

ActorNode::ActorNode(BaseActorController* controller, Entity actor, ActorNode* parent, std::string name,
                     ActorScope& scope)
    : Parent(parent), Name(std::move(name)), Controller(controller), Actor(actor), Scope(&scope)
{}

ActorNode::~ActorNode() = default;

namespace {

// Replaces the name once and does not follow an alias of an alias. The result points into the
// alias map or into the caller's text, so it is valid only while that storage is unchanged.
std::string_view Renamed(const ActorNode& node, std::string_view name)
{
    if (!node.Aliases.empty()) {
        if (const auto alias = node.Aliases.find(name); alias != node.Aliases.end())
            return alias->second;
    }
    return name;
}

} // namespace

ActorNode* ActorNode::FindHostSiteInTree(std::string_view name, std::int32_t& siteIndex)
{
    name = Renamed(*this, name);
    if (const auto site = HostSites.find(name); site != HostSites.end()) {
        siteIndex = site->second;
        return this;
    }
    for (const auto& child : Children) {
        // Children receive the renamed name and apply their own aliases to it, so renames add up
        // on the way down: with a to b here and b to c in a child, the child looks for c.
        if (ActorNode* found = child->FindHostSiteInTree(name, siteIndex))
            return found;
    }
    siteIndex = 0;
    return nullptr;
}

bool ActorNode::HasName(std::string_view name) const
{
    return HostSites.contains(Renamed(*this, name));
}

std::int32_t ActorNode::AllocateEventId(const std::string& name)
{
    // The size is read before the insertion, so the first name gets 1 and the second 2. A known
    // name keeps its id, as `try_emplace` leaves an existing entry alone.
    const auto [at, added] = EventIds.try_emplace(name, static_cast<std::int32_t>(EventIds.size()) + 1);
    return at->second;
}

ActorNode& ActorNode::AddChild(std::unique_ptr<ActorNode> child)
{
    child->Parent = this;
    Children.push_back(std::move(child));
    // The reference survives later growth of `Children`, because the vector moves the pointers and
    // not the nodes.
    return *Children.back();
}

} // namespace ZEVO::Engine::Presentation
