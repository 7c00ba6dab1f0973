/*
 * Walks the references between definitions depth first. Analyze picks the set and the table for a
 * kind, Visit records the name and finds the definition, and the FollowAll overload for its type
 * hands the names in it back to Analyze. The sets of seen names stop the recursion and are also
 * the result, which is left in the caller's UsedData. Images and sounds are end points that go
 * into UsedData together with their user.
 */
#pragma once

#include "Engine/Data/Shared/UsedData.h"
#include "Engine/Definitions/Forward.h"
#include "Engine/Native/Views/MessageCollections.h"

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Engine::Data {

/// Marks definitions as used, and with them all that they refer to. Each is visited once, so cycles end.
class ReferenceWalk {
public:
    enum class Kind { Unit, Weapon, Ability, Behavior, Effect, Upgrade, Actor, ActorEventMacro };

    /// Who refers to a definition, for error messages and the load report.
    struct User {
        // Views only: the text has to live until Analyze returns.
        std::string_view Name;
        std::string_view Type;
    };

    // The file and the used data are held by reference and must outlive the walk. Chains cost a
    // new string for each definition visited.
    ReferenceWalk(const Native::NativeDataFile& file, UsedData& used, bool keepChainsOfUsers)
        : m_file(file), m_used(used), m_keepChains(keepChainsOfUsers)
    {}

    void Analyze(Kind kind, const std::string& name, User user);
    void Analyze(Kind kind, Native::NativeStringView name, User user) { Analyze(kind, name.ToString(), user); }
    void Analyze(Kind kind, Native::NativeStringListView names, User user);

private:
    /// The definition whose references are being followed.
    struct Origin {
        // The plain name; AsUser.Name may hold the whole chain instead.
        std::string_view Name;
        User AsUser;
    };

    template <typename Table>
    void Visit(NameSet& seen, const Table& table, std::string_view type, const std::string& name, User user);

    /// Takes names and lists of names.
    template <typename... Names>
    void Follow(const Origin& origin, Kind kind, Names... names)
    {
        (Analyze(kind, names, origin.AsUser), ...);
    }

    void FollowAll(Views::Unit unit, const Origin& origin);
    void FollowAll(Views::Weapon weapon, const Origin& origin);
    void FollowAll(Views::Ability ability, const Origin& origin);
    void FollowAll(Views::Behavior behavior, const Origin& origin);
    void FollowAll(Views::Effect effect, const Origin& origin);
    void FollowAll(Views::Upgrade upgrade, const Origin& origin);
    void FollowAll(Views::Actor actor, const Origin& origin);
    void FollowAll(Views::ActionActor actor, const Origin& origin);
    void FollowAll(Views::ActorEventMacro macro, const Origin& origin);
    void FollowAll(Views::ActorAction action, const Origin& origin);
    void FollowEvents(Native::NativeMessageListView<Views::ActorEvent> events, const Origin& origin);
    template <typename View>
    void FollowModel(View model, const Origin& origin);
    template <typename View>
    void FollowDependents(View definition, const Origin& origin);

    void AddIcon(Native::NativeStringView name, const Origin& origin);
    void AddResource(Views::ActorResource resource, const Origin& origin);
    void AddResource(const ActorResource& resource, const Origin& origin);

    const Native::NativeDataFile& m_file;
    UsedData& m_used;
    bool m_keepChains;
    // These two sets only keep a definition from being followed twice. SharedData loads upgrades
    // and event macros without a used set, so nobody needs the names afterwards.
    NameSet m_upgrades;
    NameSet m_actorEventMacros;
};

} // namespace ZEVO::Engine::Data
