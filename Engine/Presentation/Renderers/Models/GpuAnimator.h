#pragma once

// One baked model's state: its clip and frame, cross-fade, events and attachments, decided in GpuAnimator.cpp.

#include "Engine/Presentation/Renderers/Framework/BaseAnimator.h"
#include "Engine/Presentation/Renderers/Models/AnimationClips.h"
#include "Engine/Presentation/Renderers/Models/GpuModel.h"

namespace ZEVO::Engine::Presentation {

enum class AnimEventStatus { Waiting, Available };

struct AttachmentPose {
    Vec3 Position{};
    Quat Rotation = Platform::NoRotation;
};

/// The state of one baked model: its clip and frame, a cross-fade, its colours and its look. The skinning itself is
/// done by shaders.
class GpuAnimator : public BaseAnimator {
public:
    /// Frames a second at speed 1, whatever rate a clip was baked at. A cross-fade lasts one such frame.
    static constexpr float BasicFrameRate = 30;

    explicit GpuAnimator(GpuModel& model);

    GpuModel& Model;
    /// An alpha of 0 leaves the model's own colour.
    Color TeamColor{1, 1, 1, 0}, SecondTeamColor{1, 1, 1, 0};
    bool RenderOutline = false;
    float OutlineWidth = 1;
    Color OutlineColor = Color::Black;
    /// The height in the world at which its ground shadow lies.
    float ShadowHeight = 0;
    bool UseUnscaledTime = false;
    /// The applied mesh effects, of which the highest shows.
    std::uint32_t CurrentVariationMask = 0;

    // The pose: a frame of the current clip, blended towards one of the clip that was asked for last.
    int CurrentFrameIndex = 0, NextFrameIndex = 0;
    float TransitionValue = 0;
    int CurrentClipIndex() const { return m_current.Index; }

    void Play() override;
    /// The first clip starts at once; later ones are faded into. A clip that the model lacks is logged.
    void PlayClip(int clipId) override;
    void PlayClip(std::string_view clipName) override { PlayClip(Model.Info.GetClipId(clipName)); }
    void Stop() override { m_isPlaying = false; }
    void Pause() override;
    /// Brings back the speed that `Pause` found.
    void Resume() override;
    // Walk and idle always loop. Changing the one that is playing switches to the new clip.
    void SetWalkAnimationClipId(int clipId) { ReplaceClip(m_walkAnimationClipId, clipId); }
    void SetIdleAnimationClipId(int clipId) { ReplaceClip(m_idleAnimationClipId, clipId); }

    void UpdateAnimation(float seconds);
    AnimEventStatus EventStatus(int eventIndex) const { return m_eventStatus.at(eventIndex); }

    /// Follows the blended pose that is drawn. Logs and throws for an attachment that the baked data lacks.
    AttachmentPose GetAttachmentRotationAndPosition(int attachmentId, const Mat4& matrix) const;

    int CurrentCacheVariationId() const;
    ModelInstance ToInstance(const Mat4& matrix) const;

private:
    struct ClipRange {
        int Index = 0;
        /// Where it starts and loops back to, and one past its last frame.
        int StartFrame = 0, EndFrame = 0;
        bool Loops = false;
    };

    void ReplaceClip(int& role, int clipId);
    void AdvanceFade(float step);
    void AdvanceClip(float step);
    void ResetEvent();
    void UpdateEvent();
    AttachmentPose AttachmentAt(int clipIndex, int frameIndex, int attachmentId, const Mat4& matrix) const;

    ClipRange m_current, m_next{.Index = -1};
    float m_currentFrame = 0;
    bool m_isSwitchingClip = false;
    float m_switchingProgress = 0;
    bool m_isPaused = false;
    float m_cachedSpeed = 0;
    int m_walkAnimationClipId = ClipIds::Walk, m_idleAnimationClipId = ClipIds::Idle;
    std::vector<AnimEventStatus> m_eventStatus;
};

} // namespace ZEVO::Engine::Presentation
