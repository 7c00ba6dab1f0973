// Decides the counts of global and local tags on units; see TagSystem.h.

#include "Engine/Simulation/Units/TagSystem.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

/// Counts come from scripts, and may be anything.
int WrappingSum(std::int64_t a, std::int64_t b)
{
    // The sum of two ints always fits 64 bits, and the narrowing wraps: INT32_MAX plus 1 gives
    // INT32_MIN, where adding as int would be undefined.
    return static_cast<int>(a + b);
}

/// Keeps the instances for which `update` returns true, in order, with the changes that it made.
template <typename Update>
void UpdateAndKeep(UnitTags& tags, Update update)
{
    // The write position never overtakes the read position, so nothing unread is overwritten. If B
    // is dropped from A, B, C, then C moves into its place and the last slot is erased. `update`
    // runs exactly once per instance and may therefore count down.
    auto kept = tags.begin();
    for (UnitTagBufferElement& tag : tags) {
        if (update(tag))
            *kept++ = tag;
    }
    tags.erase(kept, tags.end());
}

} // namespace

int GetTagCount(const UnitTags& tags, int tagNameId, int effectTreeId)
{
    int count = 0;
    for (const UnitTagBufferElement& tag : tags) {
        if (tag.TagNameId == tagNameId && tag.EffectTreeId == effectTreeId)
            count = WrappingSum(count, tag.Count);
    }
    return count;
}

bool CheckTagMatch(const UnitTags& tags, int tagNameId, int effectTreeId)
{
    // An instance whose count was set to 0 still matches here, though `HasTag` would say no.
    return std::ranges::any_of(tags, [&](const UnitTagBufferElement& tag) {
        return tag.TagNameId == tagNameId &&
               (tag.EffectTreeId == effectTreeId || tag.EffectTreeId == GlobalEffectTreeId);
    });
}

void AddTagCount(UnitTags& tags, int tagNameId, int effectTreeId, FP duration, int stackCount)
{
    for (UnitTagBufferElement& tag : tags) {
        if (tag.TagNameId != tagNameId || tag.EffectTreeId != effectTreeId)
            continue;
        // The duration of a permanent tag is the largest number already.
        if (duration > 0 && !tag.InfiniteDuration)
            tag.Duration += duration;
        // A negative stack count is taken as 0: a count of 2 stays 2 with -3, and becomes 5 with
        // 3.
        tag.Count = WrappingSum(tag.Count, std::max(stackCount, 0));
        // Stops at the first match; otherwise a tag with several instances would gain the stacks
        // once for each.
        return;
    }
}

// Ids met during the game are numbered after the level's table: with 10 entries there, the first
// such name gets 12 and the next 13. The table must not grow meanwhile, or ids already stored on
// units would shift.
int TagSystem::FirstRuntimeId() const
{
    return m_sim.Data.TagDic.Count() + 2;
}

int TagSystem::GetGlobalTagId(std::string_view name) const
{
    if (const int id = m_sim.Data.TagDic.IdOf(name); id != TagTable::Unknown)
        return id;
    // The id is derived from the position in the list, so names may only be appended, never
    // removed or reordered.
    const auto found = std::ranges::find_if(
        m_runtimeNames, [&](const std::string& known) { return Platform::EqualsIgnoreCase(known, name); });
    return found == m_runtimeNames.end() ? TagTable::Unknown
                                         : FirstRuntimeId() + static_cast<int>(found - m_runtimeNames.begin());
}

std::string_view TagSystem::GetTagName(int id) const
{
    // The view of a runtime name lasts only until another name is registered, as the growing
    // vector may move its strings.
    if (id >= FirstRuntimeId() && id - FirstRuntimeId() < std::ssize(m_runtimeNames))
        return m_runtimeNames[id - FirstRuntimeId()];
    return m_sim.Data.TagDic.GetTagName(id);
}

int TagSystem::RegisterTagName(std::string_view name)
{
    if (const int id = GetGlobalTagId(name); id != TagTable::Unknown)
        return id;
    Platform::Log::Error(
        "Tag system adds a new tag[{}] at runtime. All tags should be converted to integers when loading.",
        Platform::Log::Name(name));
    // Reached only if the lookup failed, so no name is stored twice, even in another letter case.
    m_runtimeNames.emplace_back(name);
    return GetGlobalTagId(name);
}

int TagSystem::GetNextTagInstanceBundleId()
{
    // Starts over before the increment could overflow, so INT32_MAX itself is never handed out and
    // ids stay positive.
    if (m_currentTagBundleUid == INT32_MAX)
        m_currentTagBundleUid = 1;
    return m_currentTagBundleUid++;
}

int TagSystem::AddTag(Entity unit, int effectTreeId, std::string_view name, FP duration, int count, int bundle)
{
    // Leaves before a name is registered or a bundle id is used up.
    if (count < 1)
        return InvalidTagInstanceId;
    const bool infinite = duration <= 0;
    const FP period = infinite ? FP::MaxValue : duration;
    UnitTags& tags = TagsOf(unit);
    // Always a new instance, even if the unit has the same tag from the same tree already.
    tags.push_back({.EffectTreeId = effectTreeId,
                    .TagNameId = RegisterTagName(name),
                    .InstanceBundleUid = bundle == NewBundle ? GetNextTagInstanceBundleId() : bundle,
                    .Period = period,
                    .InfiniteDuration = infinite,
                    .Duration = period,
                    .Count = count});
    return tags.back().InstanceBundleUid;
}

void TagSystem::AddGlobalTagCount(Entity unit, std::string_view name, FP duration, int stackCount)
{
    AddTagCount(TagsOf(unit), GetGlobalTagId(name), GlobalEffectTreeId, duration, stackCount);
}

void TagSystem::SetTagCount(Entity unit, int bundle, std::string_view name, int count)
{
    const int id = GetGlobalTagId(name);
    for (UnitTagBufferElement& tag : TagsOf(unit)) {
        if (bundle > 0 && tag.InstanceBundleUid == bundle && tag.TagNameId == id)
            tag.Count = count;
    }
}

void TagSystem::RemoveTag(Entity unit, int bundle)
{
    // Real bundles count from 1, so the 0 that `AddTag` returns for a refused tag removes nothing
    // here.
    if (bundle > 0)
        std::erase_if(TagsOf(unit), [&](const UnitTagBufferElement& tag) { return tag.InstanceBundleUid == bundle; });
}

// Looks at the name alone, so local tags of every effect tree are affected as well as global ones.
void TagSystem::RemoveTagCount(Entity unit, std::string_view name, int count)
{
    const int id = GetGlobalTagId(name);
    UpdateAndKeep(TagsOf(unit), [&](UnitTagBufferElement& tag) {
        if (tag.TagNameId != id)
            return true;
        // Taking 2 from instances of 1 and 5 removes the first and leaves 3 in the second: the
        // count is taken from each, not shared out among them.
        if (count == 0 || count >= tag.Count)
            return false;
        // Widened before the negation, because INT32_MIN has no positive counterpart as an int.
        tag.Count = WrappingSum(tag.Count, -std::int64_t{count});
        return true;
    });
}

int TagSystem::GetGlobalTagCount(Entity unit, std::string_view name) const
{
    return GetTagCount(TagsOf(unit), GetGlobalTagId(name), GlobalEffectTreeId);
}

int TagSystem::GetLocalTagCount(Entity unit, int effectTreeId, std::string_view name) const
{
    return effectTreeId == GlobalEffectTreeId ? 0 : GetTagCount(TagsOf(unit), GetGlobalTagId(name), effectTreeId);
}

TagSystem::TagSystem(SimContext& sim) : SimSystem(sim, "TagSystem")
{
    AddQuery(Query().With<UnitTags>());
}

void TagSystem::OnDeterministicUpdate()
{
    const FP dt = m_clock.ScaledDeltaTime;
    m_world.Each([dt](Entity, UnitTags& tags) {
        // The flag is tested first, so a permanent tag is never counted down. A tag with 2 left
        // and steps of 1 goes in the second update, when it reaches exactly 0.
        UpdateAndKeep(tags,
                      [dt](UnitTagBufferElement& tag) { return tag.InfiniteDuration || (tag.Duration -= dt) > 0; });
    });
}

} // namespace ZEVO::Engine::Simulation
