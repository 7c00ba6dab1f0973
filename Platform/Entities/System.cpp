// Decides the order of a group's systems (`SystemGroup::SortSystems`: part, predecessors, then the shortest name,
// then by letter) and skips a system that no query matches (`System::WantsUpdate`).

#include "Platform/Entities/System.h"

#include "Platform/Core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

/// Shorter names first, then character by character.
bool RunsEarlier(const System& a, const System& b)
{
    // Length decides before letters, so "Zoom" comes before "Attack".
    const std::string &x = a.Name(), &y = b.Name();
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

/// Orders the members of one part of a group. `part` keeps the order of adding, which decides nothing but the order of
/// the warnings.
std::vector<System*> SortPart(const std::vector<System*>& part, const std::vector<System*>& members,
                              const std::string& group)
{
    // Gives `part.size()` for a name that is not in this part, which the tests of `j` below rely
    // on.
    const auto indexOf = [&](const std::string& name) {
        return std::ranges::find(part, name, &System::Name) - part.begin();
    };
    const auto warn = [&](const System& system, std::string_view relation, const std::string& other) {
        const bool member = std::ranges::find(members, other, &System::Name) != members.end();
        Log::Warning("{} is to update {} {}, which is {} of {}; that order is ignored.", system.Name(), relation, other,
                     member ? "in another part" : "no member", group);
    };

    // predecessors[i]: how many members must update before member i; followers[i]: those that wait for it.
    std::vector<int> predecessors(part.size());
    std::vector<std::vector<std::size_t>> followers(part.size());
    // An order declared from both sides, by `After` in one system and `Before` in the other, is
    // linked twice. The count still comes out right, because the loop that releases followers
    // subtracts once for every link.
    const auto link = [&](std::size_t first, std::size_t then) {
        followers[first].push_back(then);
        ++predecessors[then];
    };
    for (std::size_t i = 0; i < part.size(); ++i) {
        const SystemOrder& order = part[i]->Order();
        for (const std::string& other : order.After) {
            if (const auto j = static_cast<std::size_t>(indexOf(other)); j < part.size())
                link(j, i);
            else
                warn(*part[i], "after", other);
        }
        for (const std::string& other : order.Before) {
            if (const auto j = static_cast<std::size_t>(indexOf(other)); j < part.size())
                link(i, j);
            else
                warn(*part[i], "before", other);
        }
    }

    std::vector<System*> sorted;
    std::vector<bool> taken(part.size());
    // Each round places one system whose predecessors are all placed. With Move, Fire and AI,
    // where AI is to run after Move, the first round takes Fire, the second Move, and AI comes
    // last in spite of its short name.
    while (sorted.size() < part.size()) {
        std::size_t next = part.size();
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (!taken[i] && predecessors[i] == 0 && (next == part.size() || RunsEarlier(*part[i], *part[next])))
                next = i;
        }
        // Systems are left, but each waits for another or for itself. The message also lists those
        // that only wait behind the circle.
        if (next == part.size()) {
            std::string waiting;
            for (std::size_t i = 0; i < part.size(); ++i) {
                if (!taken[i])
                    waiting += (waiting.empty() ? "" : ", ") + part[i]->Name();
            }
            throw std::logic_error("The update order of " + group + " goes round in a circle: " + waiting + ".");
        }
        taken[next] = true;
        sorted.push_back(part[next]);
        for (const std::size_t follower : followers[next])
            --predecessors[follower];
    }
    return sorted;
}

} // namespace

System::System(World& world, std::string_view name) : m_world(world), m_name(name) {}

System::~System() = default;

void System::Update()
{
    // Asked when the system's turn comes, so it sees what earlier members have just created or
    // destroyed.
    if (WantsUpdate())
        OnUpdate();
}

bool System::WantsUpdate() const
{
    return m_queries.empty() || std::ranges::any_of(m_queries, [&](const Query& query) { return m_world.Any(query); });
}

SystemGroup::SystemGroup(World& world, std::string_view name) : System(world, name) {}

SystemGroup::~SystemGroup()
{
    // The standard does not fix the order in which a vector destroys its elements, so they are
    // taken off the end one by one.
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

void SystemGroup::SortSystems()
{
    // Built aside, so that a throw from `SortPart` leaves `m_members` as it was.
    std::vector<System*> sorted;
    for (const SystemOrder::Part in : {SystemOrder::Part::First, SystemOrder::Part::Middle, SystemOrder::Part::Last}) {
        std::vector<System*> part;
        std::ranges::copy_if(m_members, std::back_inserter(part),
                             [in](const System* member) { return member->Order().In == in; });
        std::ranges::copy(SortPart(part, m_members, Name()), std::back_inserter(sorted));
    }
    m_members = std::move(sorted);
    // The new order is already in place here, so a circle inside a nested group is thrown after
    // the outer group has been sorted.
    for (System* member : m_members) {
        if (auto* group = dynamic_cast<SystemGroup*>(member))
            group->SortSystems();
    }
}

void SystemGroup::OnUpdate()
{
    // A member must not add to this group or sort it from its update, as that would invalidate the
    // iterators of this loop.
    for (System* member : m_members)
        member->Update();
}

void Barrier::OnUpdate()
{
    // Commands that a change writes to this same buffer are still played in this round, since
    // `Playback` reads the count anew at each step.
    m_commands.Playback(m_world);
}

} // namespace ZEVO::Platform
