// Decides a skeleton's pose at a time: keys sampled and applied to the rest pose (`SkeletonPlayer::Pose`).

#include "Platform/Ui/Skeleton/SkeletonPlayer.h"

#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

using Property = SkeletonTimeline::Property;

// The part of a slot that animation can change, copied from the slot's rest values at the start of
// each `Pose` and overwritten by its timelines. `Attachment` indexes the slot's own list; a
// negative value hides the slot.
struct SlotPose {
    glm::vec4 Color;
    int Attachment;
};

glm::vec4 Sample(const SkeletonTimeline& timeline, float time)
{
    // Finds the first key strictly later than `time`, so a key exactly at `time` already counts,
    // and of several keys at one time the last wins. The span divided into below is therefore
    // never zero. Needs at least one key.
    const auto next = std::ranges::upper_bound(timeline.Keys, time, {}, &SkeletonKey::Time);
    if (next == timeline.Keys.begin())
        return next->Value;
    const SkeletonKey& key = *(next - 1);
    // The last key's value holds after its time. Attachment values are indices, so they switch at
    // a key instead of blending.
    if (next == timeline.Keys.end() || timeline.Animates == Property::Attachment)
        return key.Value;
    // With linear keys of 0 at time 0 and 90 at time 2, time 0.5 gives 22.5.
    return key.Value + (next->Value - key.Value) * Evaluate(key.Curve, time - key.Time, next->Time - key.Time);
}

glm::mat3 ToMatrix(const SkeletonTransform& transform)
{
    const float angle = glm::radians(transform.Rotation);
    // The columns are the turned and scaled x axis, the same for y, and the position, so a point
    // is scaled, turned, then moved. With rotation 90, scale 2 and position (10, 0), the point (1,
    // 0) lands on (10, 2).
    return {glm::vec3(std::cos(angle), std::sin(angle), 0) * transform.Scale.x,
            glm::vec3(-std::sin(angle), std::cos(angle), 0) * transform.Scale.y, glm::vec3(transform.Position, 1)};
}

void Apply(const SkeletonTimeline& timeline, glm::vec4 value, const SkeletonData& data,
           std::vector<SkeletonTransform>& bones, std::vector<SlotPose>& slots)
{
    const int target = timeline.Target;
    switch (timeline.Animates) {
    case Property::Translate:
        bones[target].Position = data.Bones[target].Rest.Position + glm::vec2(value);
        break;
    case Property::Rotate:
        // Starts from the rest value, not from what a lower track left in `bones`, so tracks
        // replace each other instead of adding up: rest 30 and key 15 give 45 in any case.
        bones[target].Rotation = data.Bones[target].Rest.Rotation + value.x;
        break;
    case Property::Scale:
        bones[target].Scale = data.Bones[target].Rest.Scale * glm::vec2(value);
        break;
    case Property::Color:
        slots[target].Color = value;
        break;
    case Property::Attachment:
        slots[target].Attachment = static_cast<int>(value.x);
        break;
    }
}

} // namespace

void SkeletonPlayer::Play(std::string_view animation, bool loop, int track)
{
    const auto found = std::ranges::find(m_data.Animations, animation, &SkeletonAnimation::Name);
    if (found == m_data.Animations.end())
        throw std::invalid_argument("The skeleton has no animation \"" + std::string(animation) + "\".");
    // The new track's time is 0, so playing the same animation again restarts it.
    m_tracks[track] = {&*found, loop};
}

void SkeletonPlayer::Advance(float deltaTime)
{
    for (auto& [number, track] : m_tracks) {
        const float duration = track.Animation->Duration;
        const float time = track.Time + deltaTime;
        // At duration 2, a time of 2.2 becomes 0.2 when looping and 2 otherwise. A zero duration
        // must not reach `fmod`, which would give NaN.
        track.Time = track.Loop && duration > 0 ? std::fmod(time, duration) : std::min(time, duration);
    }
}

std::vector<SkeletonQuad> SkeletonPlayer::Pose() const
{
    std::vector<SkeletonTransform> bones;
    std::vector<SlotPose> slots;
    for (const SkeletonBone& bone : m_data.Bones)
        bones.push_back(bone.Rest);
    for (const SkeletonSlot& slot : m_data.Slots)
        slots.push_back({slot.Color, slot.Attachment});
    // The map iterates in ascending track number, so the highest track writes last.
    for (const auto& [number, track] : m_tracks) {
        for (const SkeletonTimeline& timeline : track.Animation->Timelines)
            Apply(timeline, Sample(timeline, track.Time), m_data, bones, slots);
    }

    std::vector<glm::mat3> world;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const int parent = m_data.Bones[i].Parent;
        // Relies on parents standing before their children: `world[parent]` has to be filled by
        // now.
        world.push_back(parent < 0 ? ToMatrix(bones[i]) : world[parent] * ToMatrix(bones[i]));
    }

    std::vector<SkeletonQuad> quads;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Attachment < 0)
            continue;
        const SkeletonSlot& slot = m_data.Slots[i];
        const SkeletonAttachment& attachment = slot.Attachments[slots[i].Attachment];
        const glm::mat3 matrix = world[slot.Bone] * ToMatrix(attachment.Transform);
        const auto corner = [&](float x, float y) {
            // The attachment is centred on its transform: a size of 40 by 20 puts the corner (-1,
            // 1) at (-20, 10) before the matrix. The third component of 1 lets the translation
            // apply.
            return glm::vec2(matrix * glm::vec3(attachment.Size * glm::vec2(x, y) / 2.0f, 1));
        };
        quads.push_back(
            {&attachment, {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)}, slots[i].Color, slot.Blend});
    }
    return quads;
}

} // namespace ZEVO::Platform
