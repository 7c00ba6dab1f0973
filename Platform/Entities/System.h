#pragma once

#include "Platform/Entities/CommandBuffer.h"

#include <memory>
#include <string_view>

namespace ZEVO::Platform {

/// One step of a world's update. A system gets what it works with through its constructor.
class System {
public:
    virtual ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    const std::string& Name() const { return m_name; }

    /// Runs `OnUpdate`, unless the system has queries and none of them matches an entity.
    void Update();

protected:
    System(World& world, std::string_view name);

    /// Makes the system wait for entities: it updates only while one of its queries matches. A system that must
    /// always update adds none. The choice is part of the game where an update draws random numbers.
    void AddQuery(const Query& query) { m_queries.push_back(query); }

    virtual void OnUpdate() = 0;

    World& m_world;

private:
    std::string m_name;
    std::vector<Query> m_queries;
};

/// Systems that update one after another, in the order in which they were added.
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
