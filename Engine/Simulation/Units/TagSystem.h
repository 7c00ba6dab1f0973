#pragma once

// A global tag is seen by every query, a local one only by the effect tree that left it. Counts ask for exactly one
// tree; the tests for any and all also see global tags, and ignore counts.

#include "Engine/Components/Tags.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

using UnitTags = Platform::DynamicBuffer<UnitTagBufferElement>;

int GetTagCount(const UnitTags& tags, int tagNameId, int effectTreeId);
/// Whether the tree sees an instance of the tag.
bool CheckTagMatch(const UnitTags& tags, int tagNameId, int effectTreeId);
/// Adds time, if that is positive, and stacks, if those are not negative, to the tag's first instance, if any.
void AddTagCount(UnitTags& tags, int tagNameId, int effectTreeId, FP duration, int stackCount);

/// Knows tags by name, whatever its letter case, and lets timed ones expire. Every `unit` must be one. Only `AddTag`
/// accepts a name that the level does not know; for the rest no unit has such a tag.
class TagSystem final : public SimSystem {
public:
    static constexpr int NewBundle = -1;

    explicit TagSystem(SimContext& sim);

    /// -1 for an unknown name.
    int GetGlobalTagId(std::string_view name) const;
    /// Empty for an unknown id.
    std::string_view GetTagName(int id) const;

    /// Adds one instance, for ever unless `duration` is positive. Returns its bundle, or 0 for a count below 1.
    int AddTag(Entity unit, int effectTreeId, std::string_view name, FP duration, int count, int bundle = NewBundle);

    /// Adds a passive behaviour's tag items for ever, `stack` times each, as one bundle. Returns it, or 0 for no items.
    template <typename TagItems>
    int AddTags(Entity unit, int effectTreeId, const TagItems& items, int stack)
    {
        const int bundle = items.begin() == items.end() ? InvalidTagInstanceId : GetNextTagInstanceBundleId();
        for (const auto item : items)
            AddTag(unit, effectTreeId, item.Name().ToString(), -1, StackedCount(item.Count(), stack), bundle);
        return bundle;
    }

    /// Wraps on overflow.
    static int StackedCount(int count, int stack) { return static_cast<int>(std::int64_t{count} * stack); }

    void AddGlobalTagCount(Entity unit, std::string_view name, FP duration, int stackCount);
    /// The instances stay, whatever the count.
    void SetTagCount(Entity unit, int bundle, std::string_view name, int count);

    void RemoveTag(Entity unit, int bundle);
    void RemoveTag(Entity unit, std::string_view name) { RemoveTagCount(unit, name, 0); }
    /// Takes `count` from each instance, and removes those that have no more. A count of 0 removes them all.
    void RemoveTagCount(Entity unit, std::string_view name, int count);

    int GetGlobalTagCount(Entity unit, std::string_view name) const;
    int GetLocalTagCount(Entity unit, int effectTreeId, std::string_view name) const;
    bool HasTag(Entity unit, std::string_view name) const { return GetGlobalTagCount(unit, name) > 0; }

    /// `tags` is a list of ids or of names.
    template <typename Tags>
    bool HasAnyTag(Entity unit, int effectTreeId, const Tags& tags) const
    {
        return AnyIs(true, unit, effectTreeId, tags);
    }

    template <typename Tags>
    bool HasAllTags(Entity unit, int effectTreeId, const Tags& tags) const
    {
        return !AnyIs(false, unit, effectTreeId, tags);
    }

    /// Counts from 1, and never gives 0.
    int GetNextTagInstanceBundleId();

private:
    template <typename Tags>
    bool AnyIs(bool present, Entity unit, int effectTreeId, const Tags& tags) const
    {
        for (const auto& tag : tags) {
            if (CheckTagMatch(TagsOf(unit), IdOf(tag), effectTreeId) == present)
                return true;
        }
        return false;
    }

    static int IdOf(int id) { return id; }
    int IdOf(std::string_view name) const { return GetGlobalTagId(name); }

    void OnDeterministicUpdate() override;
    UnitTags& TagsOf(Entity unit) const { return m_world.Get<UnitTags>(unit); }
    int RegisterTagName(std::string_view name);
    int FirstRuntimeId() const;

    /// The names that were first met during the game, in the order of their ids.
    std::vector<std::string> m_runtimeNames;
    int m_currentTagBundleUid = 1;
};

} // namespace ZEVO::Engine::Simulation
