#pragma once

// Plays a skeleton's animations.

#include "Platform/Ui/Skeleton/SkeletonData.h"

#include <array>
#include <map>

namespace ZEVO::Platform {

/// One attachment as it is posed, relative to the skeleton's origin.
struct SkeletonQuad {
    const SkeletonAttachment* Attachment = nullptr;
    /// Bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> Corners{};
    glm::vec4 Color{1};
    UiBlend Blend = UiBlend::Normal;
};

/// Plays a skeleton's animations on numbered tracks. Where two move the same thing, the higher track wins.
class SkeletonPlayer {
public:
    /// `data` must outlive the player.
    explicit SkeletonPlayer(const SkeletonData& data) : m_data(data) {}

    /// Replaces what plays on the track. An animation that does not loop holds its last pose.
    /// Throws `std::invalid_argument` for an unknown name.
    void Play(std::string_view animation, bool loop, int track = 0);
    void Advance(float deltaTime);
    /// In drawing order.
    std::vector<SkeletonQuad> Pose() const;

private:
    struct Track {
        const SkeletonAnimation* Animation = nullptr;
        bool Loop = false;
        float Time = 0;
    };

    const SkeletonData& m_data;
    std::map<int, Track> m_tracks;
};

} // namespace ZEVO::Platform
