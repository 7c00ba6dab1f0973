#pragma once

// Systems, their declared order and their groups; System.cpp sorts them.

#include "Platform/Entities/CommandBuffer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {

/// Where a system goes when its group is sorted. `After` and `Before` name other members of the same group; a name
/// that is no member of the group, or a member of another part of it, is ignored with a warning.
struct SystemOrder {
    enum class Part { First, Middle, Last };

    Part In = Part::Middle;
    std::vector<std::string> After;
    std::vector<std::string> Before;
};

/// One step of a world's update. A system gets what it works with through its constructor.
class System {
public:
    virtual ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// The system's type name, unique in its group: order declarations refer to it, and sorting breaks ties by it.
    const std::string& Name() const { return m_name; }

    const SystemOrder& Order() const { return m_order; }
    /// For whoever assembles the groups. Takes effect when the group is next sorted.
    void SetOrder(SystemOrder order) { m_order = std::move(order); }

    /// Runs `OnUpdate`, unless the system has queries and none of them matches an entity.
    void Update();
    /// Whether `Update` would run the system now.
    bool WantsUpdate() const;

protected:
    System(World& world, std::string_view name);

    /// Makes the system wait for entities: it updates only while one of its queries matches. A system that must
    /// always update adds none. The choice is part of the game where an update draws random numbers.
    void AddQuery(const Query& query) { m_queries.push_back(query); }

    virtual void OnUpdate() = 0;

    World& m_world;

private:
    std::string m_name;
    SystemOrder m_order;
    std::vector<Query> m_queries;
};

/// Systems that update one after another: in the order in which they were added, until the group is sorted.
class SystemGroup : public System {
public:
    SystemGroup(World& world, std::string_view name);
    /// Destroys the systems it owns, last first, so each may use those before it to the end.
    ~SystemGroup() override;

    /// Adds a system that someone else owns, and that outlives the group. Adding a member again changes nothing.
    void Add(System& system);

    /// Makes a system, which the group owns, and adds it.
    template <typename T, typename... Args>
    T& Emplace(Args&&... arguments)
    {
        return static_cast<T&>(Adopt(std::unique_ptr<System>(new T(std::forward<Args>(arguments)...))));
    }

    /// The first member that is a `T`, or null. For setting up: it searches.
    template <typename T>
    T* Find() const
    {
        for (System* member : m_members) {
            if (T* found = dynamic_cast<T*>(member))
                return found;
        }
        return nullptr;
    }

    const std::vector<System*>& Members() const { return m_members; }

    /// Puts the members in the order that they declare, and then sorts the groups among them. The members declared
    /// first come first and those declared last come last; within each of the three parts, the next member is always
    /// the one with the shortest name among those whose predecessors have all run, ties going to the name that comes
    /// first character by character. So the order depends on the names and declarations alone, never on the order of
    /// adding. Throws `std::logic_error` when the declarations of a part go round in a circle; that group keeps its
    /// order.
    void SortSystems();

private:
    System& Adopt(std::unique_ptr<System> system);
    void OnUpdate() override;

    std::vector<System*> m_members;
    std::vector<std::unique_ptr<System>> m_owned;
};

/// The place in a group at which a command buffer is played.
class Barrier final : public System {
public:
    /// `commands` is the caller's, so that systems before the barrier can be given it first.
    Barrier(World& world, std::string_view name, CommandBuffer& commands) : System(world, name), m_commands(commands) {}

private:
    void OnUpdate() override;

    CommandBuffer& m_commands;
};

} // namespace ZEVO::Platform
