#pragma once

// Entities and their components, kept in pages by index; a walk (`World::Each`) goes by ascending index and does not
// visit what it creates.

#include "Platform/Entities/Entity.h"
#include "Platform/Entities/Query.h"

#include <bit>
#include <functional>
#include <utility>

namespace ZEVO::Platform {

/// Entities and their components.
///
/// A component stays at its address while the world lives, so a reference survives the creation of other entities;
/// a reference to an element of a buffer lasts only until that buffer changes. Walks go by ascending entity index,
/// and indices depend on nothing but the order of creations and destructions.
class World {
public:
    explicit World(std::string name = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& Name() const { return m_name; }

    /// A new entity with blank components: `Create<Position, DynamicBuffer<Waypoint>>()`.
    template <typename... Ts>
    Entity Create()
    {
        const Entity entity = NewEntity();
        (Attach(entity, ComponentIdOf<Ts>()), ...);
        return entity;
    }

    /// A new entity with these values: `Create(Position{...}, Dying{})`.
    template <typename T, typename... Ts>
    Entity Create(T first, Ts... others)
    {
        const Entity entity = NewEntity();
        Add(entity, std::move(first));
        (Add(entity, std::move(others)), ...);
        return entity;
    }

    /// Does nothing if the entity is gone already.
    void Destroy(Entity entity);

    /// For a world that others' content fills: while `most` entities live, a creation calls `refuse`, which must throw,
    /// before it changes anything.
    void LimitEntities(std::int32_t most, std::function<void()> refuse);
    /// The entities that live now.
    std::int32_t LivingCount() const
    {
        // Index 0 is the null entity's.
        return static_cast<std::int32_t>(m_liveVersions.size() - 1 - m_free.size());
    }

    bool Exists(Entity entity) const
    {
        const auto index = static_cast<std::size_t>(entity.Index);
        return index < m_liveVersions.size() && m_liveVersions[index] == entity.Version && entity.Version != 0;
    }

    /// The entity that holds `index` now, or the null entity. Any number may be asked for.
    Entity AtIndex(std::int32_t index) const;

    /// Adds a blank component unless the entity has one. Throws if the entity does not exist.
    template <typename T>
    T& Add(Entity entity)
    {
        return At<T>(Attach(entity, ComponentIdOf<T>()), SlotOf(entity));
    }

    /// Adds the component, or replaces its value.
    template <typename T>
    T& Add(Entity entity, T value)
    {
        return Add<T>(entity) = std::move(value);
    }

    /// Does nothing if the entity is gone or lacks the component.
    template <typename T>
    void Remove(Entity entity)
    {
        Detach(entity, ComponentIdOf<T>());
    }

    /// Whether the entity exists and has all of these.
    template <typename... Ts>
    bool Has(Entity entity) const
    {
        return Exists(entity) && (PageWith(entity, ComponentIdOf<Ts>()) && ...);
    }

    /// Null if the entity is gone or lacks the component.
    template <typename T>
    const T* TryGet(Entity entity) const
    {
        const Page* page = Exists(entity) ? PageWith(entity, ComponentIdOf<T>()) : nullptr;
        return page ? &At<T>(page->Data, SlotOf(entity)) : nullptr;
    }

    template <typename T>
    T* TryGet(Entity entity)
    {
        return const_cast<T*>(std::as_const(*this).TryGet<T>(entity));
    }

    /// Throws `std::invalid_argument` if the entity is gone or lacks the component.
    template <typename T>
    const T& Get(Entity entity) const
    {
        const Page* page = Exists(entity) ? PageWith(entity, ComponentIdOf<T>()) : nullptr;
        if (!page) [[unlikely]]
            ThrowMissing(entity, ComponentIdOf<T>());
        return At<T>(page->Data, SlotOf(entity));
    }

    template <typename T>
    T& Get(Entity entity)
    {
        return const_cast<T&>(std::as_const(*this).Get<T>(entity));
    }

    // Short forms of the above for `DynamicBuffer<T>`.
    // clang-format off
    template <typename T> DynamicBuffer<T>& AddBuffer(Entity e) { return Add<DynamicBuffer<T>>(e); }
    template <typename T> bool HasBuffer(Entity e) const { return Has<DynamicBuffer<T>>(e); }
    template <typename T> DynamicBuffer<T>& Buffer(Entity e) { return Get<DynamicBuffer<T>>(e); }
    template <typename T> const DynamicBuffer<T>& Buffer(Entity e) const { return Get<DynamicBuffer<T>>(e); }
    template <typename T> DynamicBuffer<T>* TryBuffer(Entity e) { return TryGet<DynamicBuffer<T>>(e); }
    template <typename T> const DynamicBuffer<T>* TryBuffer(Entity e) const { return TryGet<DynamicBuffer<T>>(e); }
    // clang-format on

    /// The one entity that has a `T`. Throws `std::logic_error` if there is none, or several.
    template <typename T>
    Entity Singleton() const
    {
        return OnlyEntityWith(ComponentIdOf<T>());
    }

    /// Calls `visit` for every entity that has the components its parameters name, and that `filter` selects:
    ///
    ///     world.Each(Query().Without<Dying>(), [&](Entity, Position& position, const Movement& movement) { ... });
    ///
    /// `visit` may change the world in any way. Entities that it creates are not visited, nor are those that it
    /// destroys or disqualifies before their turn. A const world takes only const references.
    template <typename Visit>
    void Each(const Query& filter, Visit visit)
    {
        Walk<true>(filter, visit, ParametersOf(&Visit::operator()));
    }

    template <typename Visit>
    void Each(const Query& filter, Visit visit) const
    {
        Walk<false>(filter, visit, ParametersOf(&Visit::operator()));
    }

    template <typename Visit>
    void Each(Visit visit)
    {
        Each(Query(), std::move(visit));
    }

    template <typename Visit>
    void Each(Visit visit) const
    {
        Each(Query(), std::move(visit));
    }

    bool Any(const Query& query) const { return !First(query).IsNull(); }
    int Count(const Query& query = {}) const;
    /// The first match in walk order, or the null entity.
    Entity First(const Query& query) const;
    /// Replaces the content of `found` with the matches, in walk order.
    void Find(const Query& query, std::vector<Entity>& found) const;

    /// The entity's component types, in the order in which the world first met them.
    std::vector<ComponentId> ComponentsOf(Entity entity) const;

private:
    static constexpr std::size_t PageSize = EntityDetail::PageSize;

    struct Page {
        std::uint64_t Used = 0;
        void* Data = nullptr;
    };

    /// Counts structural changes. A type of its own tells the compiler that writing a component cannot change it.
    enum class Revision : std::uint64_t {};

    template <typename... Ts>
    struct Parameters {};

    template <typename Lambda, typename... Ts>
    static Parameters<Ts...> ParametersOf(void (Lambda::*)(Entity, Ts&...) const)
    {
        return {};
    }

    static std::size_t PageOf(Entity entity) { return static_cast<std::size_t>(entity.Index) / PageSize; }
    static std::size_t SlotOf(Entity entity) { return static_cast<std::size_t>(entity.Index) % PageSize; }

    template <typename T>
    static T& At([[maybe_unused]] void* page, [[maybe_unused]] std::size_t slot)
    {
        if constexpr (std::is_empty_v<T>) {
            static std::remove_const_t<T> tag;
            return tag;
        } else {
            return static_cast<T*>(page)[slot];
        }
    }

    const Page* PageWith(Entity entity, ComponentId id) const
    {
        const std::vector<Page>& pages = m_pages[id];
        const std::size_t page = PageOf(entity);
        return page < pages.size() && (pages[page].Used >> SlotOf(entity) & 1) ? &pages[page] : nullptr;
    }

    template <bool Writable, typename Visit, typename... Ts>
    void Walk(const Query& filter, Visit& visit, Parameters<Ts...>) const
    {
        static_assert(Writable || (std::is_const_v<Ts> && ...), "A const world hands out only const components.");
        const Query query = filter.With<Ts...>();
        const Revision start = m_revision;
        for (std::size_t page = 0, end = PagesToSearch(query); page < end; ++page) {
            std::uint64_t pending = Matches(query, page, start);
            if (pending == 0)
                continue;
            [&](auto*... data) {
                while (pending != 0) {
                    // Slots are taken in unbroken runs, which makes the inner loop one over plain arrays.
                    auto slot = static_cast<std::size_t>(std::countr_zero(pending));
                    const std::size_t runEnd = slot + static_cast<std::size_t>(std::countr_one(pending >> slot));
                    const Revision seen = m_revision;
                    for (; slot < runEnd && m_revision == seen; ++slot)
                        visit(EntityAt(page * PageSize + slot), At<Ts>(data, slot)...);
                    if (m_revision != seen)
                        pending = Matches(query, page, start);
                    pending = slot < PageSize ? pending >> slot << slot : 0;
                }
            }(m_pages[ComponentIdOf<Ts>()][page].Data...);
        }
    }

    Entity EntityAt(std::size_t index) const { return {static_cast<std::int32_t>(index), m_liveVersions[index]}; }

    Entity NewEntity();
    /// Returns the page that holds the component.
    void* Attach(Entity entity, ComponentId id);
    void Detach(Entity entity, ComponentId id);
    void Touch();
    std::size_t PagesToSearch(const Query& query) const;
    /// The slots of a page whose entities match and are no younger than the revision `notAfter`.
    std::uint64_t Matches(const Query& query, std::size_t page, Revision notAfter) const;
    Entity OnlyEntityWith(ComponentId id) const;
    [[noreturn]] void ThrowMissing(Entity entity, ComponentId id) const;

    /// By entity index; 0 while the index is free.
    std::vector<std::int32_t> m_liveVersions;
    std::vector<Revision> m_createdAt;
    /// A word for each page, with a bit for each living entity.
    std::vector<std::uint64_t> m_alive;
    /// The handles to give out next, last one first.
    std::vector<Entity> m_free;
    std::int32_t m_most = 0;
    std::function<void()> m_refuse;
    Revision m_revision{};
    Revision m_lastCreation{};
    std::vector<Page> m_pages[MaxComponentTypes];
    std::vector<ComponentId> m_typesInUse;
    std::string m_name;
};

} // namespace ZEVO::Platform
