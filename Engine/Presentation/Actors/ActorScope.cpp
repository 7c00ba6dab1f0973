// Decides how a scope finds the node that bears a host site, and how unlinked and orphaned nodes are kept until the end
// of the update; `ActorSystem::RouteActorEvent` in ActorSystem.cpp opens scopes.

#include "Engine/Presentation/Actors/ActorScope.h"

#include "Engine/Presentation/Actors/ActorNode.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

std::string_view ToString(ActorScopeSourceType type)
{
    switch (type) {
    case ActorScopeSourceType::Unit:
        return "Unit";
    case ActorScopeSourceType::Location:
        return "Location";
    case ActorScopeSourceType::PresentationEntity:
        return "PresentationEntity";
    }
    return "Unknown";
}

ActorScope::ActorScope(const ActorScopeSource& source) : Source(source) {}

// Defined here because destroying the node pointers needs the complete `ActorNode`, which the
// header only declares.
ActorScope::~ActorScope() = default;

ActorNode* ActorScope::FindHostSite(std::string_view name, std::int32_t& siteIndex) const
{
    if (Root) {
        if (ActorNode* found = Root->FindHostSiteInTree(name, siteIndex))
            return found;
    }
    for (const auto& orphan : Orphans) {
        if (ActorNode* found = orphan->FindHostSiteInTree(name, siteIndex))
            return found;
    }
    // Needed for a scope without any node, where no search has run that would have set the index.
    siteIndex = 0;
    return nullptr;
}

void ActorScope::AddOrphan(std::unique_ptr<ActorNode> node)
{
    // `Unlink` chooses where to search by `Parent`, so an orphan must have none to be found in
    // `Orphans`.
    node->Parent = nullptr;
    Orphans.push_back(std::move(node));
}

namespace {

std::unique_ptr<ActorNode> TakeFrom(std::vector<std::unique_ptr<ActorNode>>& nodes, const ActorNode& node)
{
    // Compares addresses, since names may repeat among nodes.
    const auto at = std::ranges::find_if(nodes, [&](const auto& each) { return each.get() == &node; });
    if (at == nodes.end())
        return nullptr;
    // Ownership is taken before the erase, which would otherwise destroy the node. Erasing keeps
    // the order of the rest, and with it the search order.
    std::unique_ptr<ActorNode> taken = std::move(*at);
    nodes.erase(at);
    return taken;
}

} // namespace

std::unique_ptr<ActorNode> ActorScope::Unlink(ActorNode& node)
{
    if (node.Parent) {
        std::unique_ptr<ActorNode> taken = TakeFrom(node.Parent->Children, node);
        node.Parent = nullptr;
        return taken;
    }
    if (Root.get() == &node)
        return std::move(Root);
    return TakeFrom(Orphans, node);
}

void ActorScope::Retire(std::unique_ptr<ActorNode> node)
{
    // Accepts the null that `Unlink` gives for a node it did not find. Retired nodes are no longer
    // found by searches or counted by `IsEmpty`.
    if (node)
        m_retired.push_back(std::move(node));
}

void ActorScope::FreeRetired()
{
    // Destroys each retired node together with the children it still owns.
    m_retired.clear();
}

} // namespace ZEVO::Engine::Presentation
