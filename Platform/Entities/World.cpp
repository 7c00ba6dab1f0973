// Decides entity indices and versions (`World::NewEntity`, `World::Destroy`), where components are stored, and which
// pages a walk visits (`World::Matches`).

#include "Platform/Entities/World.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

// `slot` must be below 64, as a shift by the full width of the word is undefined.
constexpr std::uint64_t Bit(std::size_t slot)
{
    return std::uint64_t{1} << slot;
}

} // namespace

// Index 0 is never given out, so that no entity shares its index with the null entity.
World::World(std::string name) : m_liveVersions(1), m_createdAt(1), m_alive(1), m_name(std::move(name)) {}

World::~World()
{
    // `Data` is null for tags, and for pages that were only passed over when the list grew to a
    // higher index.
    for (const ComponentId id : m_typesInUse) {
        for (const Page& page : m_pages[id]) {
            if (page.Data)
                EntityDetail::Operations(id).DeletePage(page.Data);
        }
    }
}

void World::LimitEntities(std::int32_t most, std::function<void()> refuse)
{
    // Entities already alive are left alone, even when there are more than `most`. An empty
    // `refuse` means no limit.
    m_most = most;
    m_refuse = std::move(refuse);
}

Entity World::NewEntity()
{
    // Checked before anything changes. `m_refuse` may throw an error of its own; if it returns,
    // the creation is stopped all the same.
    if (m_refuse && LivingCount() >= m_most) {
        m_refuse();
        throw std::logic_error("The world's limit of entities let one more be made.");
    }
    // Versions start at 1, because 0 in `m_liveVersions` marks an index without a living entity.
    // The first entity of a world is 1:1, as index 0 is taken from the start.
    Entity entity{static_cast<std::int32_t>(m_liveVersions.size()), 1};
    if (m_free.empty()) {
        m_liveVersions.emplace_back();
        m_createdAt.emplace_back();
        m_alive.resize(PageOf(entity) + 1);
    } else {
        // The index freed last is used first, and `Destroy` has already moved its version on.
        entity = m_free.back();
        m_free.pop_back();
    }
    Touch();
    m_liveVersions[entity.Index] = entity.Version;
    // `Touch` has just raised the revision, so this stamp is later than any revision read before,
    // and a walk limited to such a revision leaves the entity out.
    m_createdAt[entity.Index] = m_lastCreation = m_revision;
    m_alive[PageOf(entity)] |= Bit(SlotOf(entity));
    return entity;
}

void World::Destroy(Entity entity)
{
    if (!Exists(entity))
        return;
    // By position: a component's destructor may bring further types into use.
    for (std::size_t i = 0; i < m_typesInUse.size(); ++i) {
        // `Detach` ignores entities that do not exist, so the live version may be cleared only
        // after this loop.
        if (PageWith(entity, m_typesInUse[i]))
            Detach(entity, m_typesInUse[i]);
    }
    Touch();
    m_liveVersions[entity.Index] = 0;
    m_alive[PageOf(entity)] &= ~Bit(SlotOf(entity));
    // Destroying 5:1 puts 5:2 on the free list. After the highest version comes 1, since adding to
    // it would overflow.
    const bool lastVersion = entity.Version == std::numeric_limits<std::int32_t>::max();
    m_free.push_back({entity.Index, lastVersion ? 1 : entity.Version + 1});
}

Entity World::AtIndex(std::int32_t index) const
{
    // A negative index becomes a huge unsigned number and fails the bounds check.
    const auto at = static_cast<std::size_t>(index);
    return at < m_liveVersions.size() && m_liveVersions[at] != 0 ? EntityAt(at) : Entity::Null;
}

void* World::Attach(Entity entity, ComponentId id)
{
    if (!Exists(entity))
        ThrowMissing(entity, id);
    // A component that is already there keeps its value, and the revision stays the same.
    if (const Page* page = PageWith(entity, id))
        return page->Data;

    std::vector<Page>& pages = m_pages[id];
    // The list is never empty after the resize below, so a type is noted once, at its first use in
    // this world.
    if (pages.empty())
        m_typesInUse.push_back(id);
    if (pages.size() <= PageOf(entity))
        pages.resize(PageOf(entity) + 1);

    const EntityDetail::TypeOperations& type = EntityDetail::Operations(id);
    Page& page = pages[PageOf(entity)];
    if (!page.Data && type.NewPage)
        page.Data = type.NewPage();
    // Overwrites what an earlier entity left in the slot. Types without `Acquire` that have
    // storage were reset by `Release` instead.
    if (type.Acquire)
        type.Acquire(page.Data, SlotOf(entity));
    page.Used |= Bit(SlotOf(entity));
    Touch();
    return page.Data;
}

void World::Detach(Entity entity, ComponentId id)
{
    if (!Exists(entity) || !PageWith(entity, id))
        return;
    Page& page = m_pages[id][PageOf(entity)];
    // Marked as free before the release, so a component's destructor that looks at the world finds
    // the component gone.
    page.Used &= ~Bit(SlotOf(entity));
    Touch();
    if (const auto release = EntityDetail::Operations(id).Release)
        release(page.Data, SlotOf(entity));
}

void World::Touch()
{
    m_revision = Revision{static_cast<std::uint64_t>(m_revision) + 1};
}

std::size_t World::PagesToSearch(const Query& query) const
{
    // An entity beyond the shortest list of a required type cannot match. With 10 pages of
    // entities and 2 of the component, 2 are searched; a type never used here gives 0.
    std::size_t count = m_alive.size();
    for (std::size_t i = 0; i < query.m_requiredCount; ++i)
        count = std::min(count, m_pages[query.m_required[i]].size());
    return count;
}

std::uint64_t World::Matches(const Query& query, std::size_t page, Revision notAfter) const
{
    std::uint64_t slots = m_alive[page];
    // No bounds check is needed while `page` is below `PagesToSearch(query)`. Excluded types do
    // not shorten that range, so theirs are checked.
    for (std::size_t i = 0; i < query.m_requiredCount; ++i)
        slots &= m_pages[query.m_required[i]][page].Used;
    for (std::size_t i = 0; i < query.m_excludedCount; ++i) {
        if (const std::vector<Page>& pages = m_pages[query.m_excluded[i]]; page < pages.size())
            slots &= ~pages[page].Used;
    }
    // Skips the look at each entity when nothing was created after `notAfter`.
    if (m_lastCreation > notAfter) {
        // `rest & (rest - 1)` clears the lowest set bit: binary 1100 becomes 1000, so slot 2 is
        // followed by slot 3.
        for (std::uint64_t rest = slots; rest != 0; rest &= rest - 1) {
            const auto slot = static_cast<std::size_t>(std::countr_zero(rest));
            if (m_createdAt[page * PageSize + slot] > notAfter)
                slots &= ~Bit(slot);
        }
    }
    return slots;
}

int World::Count(const Query& query) const
{
    int count = 0;
    // No entity is newer than the current revision, so passing it leaves none out.
    for (std::size_t page = 0, end = PagesToSearch(query); page < end; ++page)
        count += std::popcount(Matches(query, page, m_revision));
    return count;
}

Entity World::First(const Query& query) const
{
    for (std::size_t page = 0, end = PagesToSearch(query); page < end; ++page) {
        // The lowest set bit is the lowest index: slot 5 of page 1 is index 69.
        if (const std::uint64_t slots = Matches(query, page, m_revision))
            return EntityAt(page * PageSize + static_cast<std::size_t>(std::countr_zero(slots)));
    }
    return Entity::Null;
}

void World::Find(const Query& query, std::vector<Entity>& found) const
{
    found.clear();
    Each(query, [&](Entity entity) { found.push_back(entity); });
}

std::vector<ComponentId> World::ComponentsOf(Entity entity) const
{
    std::vector<ComponentId> ids = m_typesInUse;
    std::erase_if(ids, [&](ComponentId id) { return !Exists(entity) || !PageWith(entity, id); });
    return ids;
}

Entity World::OnlyEntityWith(ComponentId id) const
{
    Query query;
    query.Require(id);
    // None and several are both errors, and the message gives the number found.
    if (const int count = Count(query); count != 1)
        throw std::logic_error(fmt::format("Expected one entity with {}, but found {}.", ComponentName(id), count));
    return First(query);
}

void World::ThrowMissing(Entity entity, ComponentId id) const
{
    if (Exists(entity))
        throw std::invalid_argument(fmt::format("{} has no {}.", entity.ToString(), ComponentName(id)));
    throw std::invalid_argument(
        fmt::format("{} does not exist; its {} was asked for.", entity.ToString(), ComponentName(id)));
}

} // namespace ZEVO::Platform
