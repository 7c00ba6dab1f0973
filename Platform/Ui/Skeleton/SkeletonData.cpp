// Decides what a skeleton's "N.json" and "N.atlas.txt" may say (`SkeletonData::Parse`, `ParseAtlas`).

#include "Platform/Ui/Skeleton/SkeletonData.h"

#include "Platform/Core/Json.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Platform {
namespace {

using Property = SkeletonTimeline::Property;

// Never returns, so a caller can use a lookup's result right after a failed check without a
// fallback value.
[[noreturn]] void Refuse(std::string_view what, std::string_view name)
{
    throw std::runtime_error(fmt::format("Invalid skeleton: {} \"{}\".", what, name));
}

// Compares names one by one and gives the position of the first match, so of two entries with the
// same name only the earlier can be referred to. The position stays valid because the lists that
// are searched only grow at their end.
template <typename T>
int IndexOf(const std::vector<T>& items, std::string_view name, std::string_view kind)
{
    const auto found = std::ranges::find(items, name, &T::Name);
    if (found == items.end())
        Refuse(fmt::format("unknown {}", kind), name);
    return static_cast<int>(found - items.begin());
}

// The position in `choices` is cast straight to an enumerator by the callers, so their words must
// stand in the order of the enum's values.
int Choice(std::initializer_list<std::string_view> choices, std::string_view name, std::string_view kind)
{
    const auto found = std::ranges::find(choices, name);
    if (found == choices.end())
        Refuse(fmt::format("unknown {}", kind), name);
    return static_cast<int>(found - choices.begin());
}

std::vector<SkeletonAttachment> ParseAtlas(std::string_view text)
{
    std::vector<SkeletonAttachment> regions;
    for (const std::string_view rawLine : Split(WithoutByteOrderMark(text), '\n')) {
        const std::string_view line = Trim(rawLine);
        if (line.empty() || line.starts_with('#'))
            continue;
        std::vector<std::string_view> words = Split(line, ' ');
        // Runs of spaces leave empty words behind; without them, columns may be padded to line up.
        std::erase(words, "");
        // Checks the word count before it indexes, so a line with too few or too many words is
        // refused rather than read out of range. "head 0 8 64 32" gives a region at (0, 8) that is
        // 64 by 32.
        const auto number = [&](std::size_t index) {
            const std::optional<int> value = words.size() == 5 ? ParseInt32(words[index]) : std::nullopt;
            if (!value || *value < 0)
                Refuse("an atlas line must read \"name x y width height\", not", line);
            return *value;
        };
        regions.push_back({std::string(words[0]), {number(1), number(2)}, {number(3), number(4)}});
    }
    return regions;
}

// An absent value gives `fallback` throughout; a present one must hold exactly `count` numbers.
// Components past `count` keep the fallback: [3, 5] with a count of 2 and a fallback of 0 gives
// (3, 5, 0, 0).
glm::vec4 ReadNumbers(const Json* value, std::size_t count, float fallback)
{
    glm::vec4 numbers(fallback);
    if (value && value->Items().size() != count)
        Refuse(fmt::format("expected {} numbers, not", count), value->Dump());
    for (std::size_t i = 0; value && i < count; ++i)
        numbers[static_cast<int>(i)] = value->At(i).AsFloat();
    return numbers;
}

SkeletonTransform ReadTransform(const Json& json)
{
    return {ReadNumbers(json.Find("position"), 2, 0), json.GetFloat("rotation"), ReadNumbers(json.Find("scale"), 2, 1)};
}

// Looks its bone up in `data.Bones`, which must be complete by then.
SkeletonSlot ReadSlot(const Json& json, const SkeletonData& data, const std::vector<SkeletonAttachment>& regions)
{
    SkeletonSlot slot{json.At("name").AsString(), IndexOf(data.Bones, json.At("bone").AsString(), "bone")};
    slot.Blend = static_cast<UiBlend>(
        Choice({"normal", "additive", "multiply", "screen"}, json.GetString("blend", "normal"), "blend mode"));
    slot.Color = ReadNumbers(json.Find("color"), 4, 1);
    for (const Json& entry : json.GetItems("attachments")) {
        // Copies the region, so several attachments can share one and still have transforms of
        // their own. The copy keeps the region's name, by which attachment keys find it.
        slot.Attachments.push_back(regions[IndexOf(regions, entry.At("region").AsString(), "atlas region")]);
        slot.Attachments.back().Transform = ReadTransform(entry);
    }
    // An index into the slot's attachments: the first one shows at the start, and -1 stands for
    // none.
    slot.Attachment = slot.Attachments.empty() || json.GetBool("hidden") ? -1 : 0;
    return slot;
}

// `Animates` and `Target` must be set beforehand, as they decide how the value is read. An angle
// fills all four components.
glm::vec4 ReadKeyValue(const Json& value, const SkeletonTimeline& timeline, const SkeletonData& data)
{
    if (timeline.Animates == Property::Rotate)
        return glm::vec4(value.AsFloat());
    if (timeline.Animates != Property::Attachment)
        return ReadNumbers(&value, timeline.Animates == Property::Color ? 4 : 2, 0);
    const auto& attachments = data.Slots[timeline.Target].Attachments;
    // The index travels as a float like other key values; a null key gives -1, the same as a slot
    // that shows nothing.
    return glm::vec4(static_cast<float>(value.IsNull() ? -1 : IndexOf(attachments, value.AsString(), "attachment")));
}

SkeletonTimeline ReadTimeline(const Json& json, const SkeletonData& data)
{
    const std::string& property = json.At("property").AsString();
    const std::string& target = json.At("target").AsString();
    SkeletonTimeline timeline;
    timeline.Animates =
        static_cast<Property>(Choice({"translate", "rotate", "scale", "color", "attachment"}, property, "property"));
    // Relies on the order of the properties: those before `Color` move bones, the rest change
    // slots.
    timeline.Target =
        timeline.Animates < Property::Color ? IndexOf(data.Bones, target, "bone") : IndexOf(data.Slots, target, "slot");
    for (const Json& key : json.GetItems("keys")) {
        const std::optional<Ease> curve = ParseEase(key.GetString("ease", "Linear"));
        if (!curve)
            Refuse("unknown ease", key.GetString("ease"));
        timeline.Keys.push_back({key.GetFloat("time"), ReadKeyValue(key.At("value"), timeline, data), *curve});
    }
    // Keys may share a time but not go back. At least one is required, since the animation's
    // duration is read from the last.
    if (timeline.Keys.empty() || !std::ranges::is_sorted(timeline.Keys, {}, &SkeletonKey::Time))
        Refuse("keys are missing or out of order for", target);
    return timeline;
}

} // namespace

// The order matters: slots refer to bones and regions, and timelines to bones and slots, by their
// index in lists already read.
SkeletonData SkeletonData::Parse(std::string_view json, std::string_view atlas)
{
    const std::vector<SkeletonAttachment> regions = ParseAtlas(atlas);
    const Json root = Json::Parse(WithoutByteOrderMark(json));
    SkeletonData data;
    // A parent is sought only among the bones read so far, so it must be listed before its
    // children. Its index is therefore lower than theirs, and no bone can be its own ancestor.
    for (const Json& bone : root.At("bones").Items()) {
        const std::string parent = bone.GetString("parent");
        data.Bones.push_back({bone.At("name").AsString(),
                              parent.empty() ? -1 : IndexOf(data.Bones, parent, "parent bone"), ReadTransform(bone)});
    }
    for (const Json& slot : root.GetItems("slots"))
        data.Slots.push_back(ReadSlot(slot, data, regions));
    for (const auto& [name, timelines] : root.GetMembers("animations")) {
        SkeletonAnimation animation{name};
        for (const Json& timeline : timelines.Items()) {
            animation.Timelines.push_back(ReadTimeline(timeline, data));
            // Keys are in order, so the last is the latest of its timeline: timelines that end at
            // 0.5 and 1.2 give 1.2.
            animation.Duration = std::max(animation.Duration, animation.Timelines.back().Keys.back().Time);
        }
        data.Animations.push_back(std::move(animation));
    }
    return data;
}

} // namespace ZEVO::Platform
