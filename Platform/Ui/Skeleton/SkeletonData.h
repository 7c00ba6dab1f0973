#pragma once

// A skeleton's bones, slots, attachments and animations as its files give them.

#include "Platform/Ui/Drawing/UiBlend.h"
#include "Platform/Ui/Tween/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace ZEVO::Platform {

/// A placement relative to the parent: in pixels, y upwards, turning counter-clockwise in degrees.
struct SkeletonTransform {
    glm::vec2 Position{0};
    float Rotation = 0;
    glm::vec2 Scale{1};
};

struct SkeletonBone {
    std::string Name;
    /// An earlier bone, or -1.
    int Parent = -1;
    SkeletonTransform Rest;
};

/// A rectangle of the atlas image, in pixels from its top-left corner, centred on its transform.
struct SkeletonAttachment {
    std::string Name;
    glm::vec2 Corner{0};
    glm::vec2 Size{0};
    SkeletonTransform Transform;
};

/// A place on a bone that shows one attachment at a time. Slots are drawn in order.
struct SkeletonSlot {
    std::string Name;
    int Bone = 0;
    UiBlend Blend = UiBlend::Normal;
    glm::vec4 Color{1};
    std::vector<SkeletonAttachment> Attachments;
    /// The one shown at rest, or -1.
    int Attachment = -1;
};

struct SkeletonKey {
    float Time = 0;
    /// As many components as the property has; an attachment's index in the first.
    glm::vec4 Value{0};
    /// The curve towards the next key.
    Ease Curve = Ease::Linear;
};

struct SkeletonTimeline {
    enum class Property { Translate, Rotate, Scale, Color, Attachment };

    Property Animates = Property::Translate;
    /// A bone for the first three properties, else a slot.
    int Target = 0;
    /// At least one, in order of time.
    std::vector<SkeletonKey> Keys;
};

struct SkeletonAnimation {
    std::string Name;
    float Duration = 0;
    std::vector<SkeletonTimeline> Timelines;
};

/// A figure cut out of one image, with its animations. docs/ui.md describes the files.
struct SkeletonData {
    std::vector<SkeletonBone> Bones;
    std::vector<SkeletonSlot> Slots;
    std::vector<SkeletonAnimation> Animations;

    /// Throws `std::runtime_error`, naming what is wrong.
    static SkeletonData Parse(std::string_view json, std::string_view atlas);
};

} // namespace ZEVO::Platform
