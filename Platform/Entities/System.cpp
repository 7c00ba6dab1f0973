#include "Platform/Entities/System.h"

#include <algorithm>

namespace ZEVO::Platform {

System::System(World& world, std::string_view name) : m_world(world), m_name(name) {}

System::~System() = default;

void System::Update()
{
    if (m_queries.empty() || std::ranges::any_of(m_queries, [&](const Query& query) { return m_world.Any(query); }))
        OnUpdate();
}

SystemGroup::SystemGroup(World& world, std::string_view name) : System(world, name) {}

SystemGroup::~SystemGroup()
{
    while (!m_owned.empty())
        m_owned.pop_back();
}

void SystemGroup::Add(System& system)
{
    if (std::ranges::find(m_members, &system) == m_members.end())
        m_members.push_back(&system);
}

System& SystemGroup::Adopt(std::unique_ptr<System> system)
{
    System& adopted = *m_owned.emplace_back(std::move(system));
    Add(adopted);
    return adopted;
}

void SystemGroup::OnUpdate()
{
    for (System* member : m_members)
        member->Update();
}

void Barrier::OnUpdate()
{
    m_commands.Playback(m_world);
}

} // namespace ZEVO::Platform
