// Decides a baked model's clip and frame, its cross-fade, its events and the place of its attachment points.

#include "Engine/Presentation/Renderers/Models/GpuAnimator.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Truncate.h"

#include <bit>
#include <cmath>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Keeps a model's place in its clips as a fractional frame number and turns it into two frames and
// a blend value between them. `PlayClip` records the wanted clip in `m_next`. `UpdateAnimation`
// then advances `m_current`, notices that the two differ and, in the following updates, lets
// `AdvanceFade` blend across until `m_next` becomes `m_current`. `ToInstance` and the attachment
// poses read the frames and blend value left by the last update. A model without clips skips all
// playback.
GpuAnimator::GpuAnimator(GpuModel& model) : Model(model), m_eventStatus(model.Info.EventNames.size()) {}

void GpuAnimator::Play()
{
    if (Model.IsStatic())
        return;
    m_isPlaying = true;
    m_isPaused = false;
}

void GpuAnimator::PlayClip(int clipId)
{
    if (Model.IsStatic())
        return;
    const AnimationInfo& info = Model.Info;
    const int index = info.GetClipIndex(clipId);
    const bool isWalk = clipId == m_walkAnimationClipId;
    if (index < 0) {
        // A model that can only stand may still be moved.
        if (!isWalk || info.GetClipIndex(m_idleAnimationClipId) < 0)
            Log::Error("Trying to play non-exist clip {0} on {1}.", isWalk ? ClipIds::Walk : clipId, info.TemplateName);
        return;
    }
    if (index != m_next.Index) {
        const bool isFirst = m_next.Index < 0;
        const int frames = info.Clips[index].TotalFrame;
        const bool loops = info.Clips[index].IsLoop || isWalk || clipId == m_idleAnimationClipId;
        // A clip that is faded into starts and loops at frame 1, or at frame 0 if it has only one:
        // 20 frames give the range 1 to 20, end excluded. The very first clip starts at frame 0
        // instead.
        m_next = {index, std::min(1, frames - 1), frames, loops};
        // Until `AdvanceClip` sets it again, this index may come from a longer clip; uncapped, it
        // could point past the end of the new one.
        NextFrameIndex = std::min(NextFrameIndex, frames - 1);
        if (isFirst)
            m_current = {index, 0, frames, loops};
    }
    m_switchingProgress = 0;
    // Asking again for a clip that has stopped replays it from frame 0; one that is still playing
    // runs on.
    if (!m_isPlaying && m_current.Index == m_next.Index)
        m_currentFrame = 0;
    Play();
}

void GpuAnimator::Pause()
{
    m_isPlaying = m_isPaused = true;
    m_cachedSpeed = std::exchange(Speed, 0);
}

void GpuAnimator::Resume()
{
    m_isPlaying = true;
    m_isPaused = false;
    Speed = m_cachedSpeed;
}

// The role is stored first because `PlayClip` reads it to decide whether the clip loops. Before
// the first play `m_next.Index` is -1, which would equal the index of an old clip that the model
// lacks, hence the test for 0 or more. If the new clip is missing, `PlayClip` returns early and
// the animation stays stopped.
void GpuAnimator::ReplaceClip(int& role, int clipId)
{
    const int oldId = std::exchange(role, clipId);
    if (oldId != clipId && m_next.Index >= 0 && Model.Info.GetClipIndex(oldId) == m_next.Index) {
        Stop();
        PlayClip(clipId);
    }
}

void GpuAnimator::UpdateAnimation(float seconds)
{
    if (Model.IsStatic())
        return;
    // Counted in frames: a sixtieth of a second at speed 1 is half a frame. A step that is not
    // finite is dropped below, since it would spoil `m_currentFrame` for good.
    const float step = seconds * BasicFrameRate * Speed;
    if (m_isPlaying && !m_isPaused && m_next.Index >= 0 && std::isfinite(step))
        m_isSwitchingClip ? AdvanceFade(step) : AdvanceClip(step);
    UpdateEvent();
}

void GpuAnimator::AdvanceFade(float step)
{
    // Zero marks the start of a fade, where the old clip freezes at its nearest frame: 7.6 becomes
    // frame 8. With steps of 0.5 the first update then shows an even blend and the second
    // completes the change.
    if (m_switchingProgress == 0)
        CurrentFrameIndex = std::min(TruncateToInt32(std::nearbyint(m_currentFrame)), m_current.EndFrame - 1);
    m_switchingProgress += step;
    if (m_switchingProgress >= -1 && m_switchingProgress < 1) {
        TransitionValue = std::abs(m_switchingProgress);
        return;
    }
    m_current = m_next;
    CurrentFrameIndex = m_current.StartFrame;
    m_currentFrame = static_cast<float>(CurrentFrameIndex);
    m_isSwitchingClip = false;
    m_switchingProgress = TransitionValue = 1;
    // Must follow the change of `m_current`, whose events are the ones reset.
    ResetEvent();
}

void GpuAnimator::AdvanceClip(float step)
{
    const auto start = static_cast<float>(m_current.StartFrame), end = static_cast<float>(m_current.EndFrame);
    // Only noted here: the current clip still takes this step, and the fade starts with the next
    // update.
    m_isSwitchingClip = m_current.Index != m_next.Index;
    m_currentFrame += step;
    // In a looping clip of 20 frames, 18.7 plus 0.5 passes 19 and goes back to the start frame,
    // dropping the overshoot. A clip that does not loop holds frame 19.
    if (m_currentFrame > end - 1 && m_current.Loops) {
        m_currentFrame = start;
        ResetEvent();
    } else if (m_currentFrame > end - 1) {
        m_currentFrame = end - 1;
        // A waiting fade keeps the animator playing, because `UpdateAnimation` advances nothing
        // once it has stopped.
        m_isPlaying = m_isSwitchingClip;
    } else if (m_currentFrame < 0) {
        m_currentFrame = m_current.Loops ? std::max(m_currentFrame + end, 0.0f) : start;
    }
    CurrentFrameIndex = std::min(TruncateToInt32(m_currentFrame), m_current.EndFrame - 1);
    TransitionValue = m_currentFrame - static_cast<float>(CurrentFrameIndex);

    // Outside a switch `m_next` and `m_current` are the same clip, so this is also the current
    // clip's last frame.
    const int nextLast = m_next.EndFrame - 1;
    if (m_isSwitchingClip)
        NextFrameIndex = Speed < 0 ? nextLast : m_next.StartFrame;
    else if (CurrentFrameIndex < nextLast)
        NextFrameIndex = CurrentFrameIndex + 1;
    else
        NextFrameIndex = m_next.Loops ? m_next.StartFrame : nextLast;
}

void GpuAnimator::ResetEvent()
{
    for (const AnimationEvent& event : Model.Info.Clips[m_current.Index].EventList)
        m_eventStatus[event.Index] = AnimEventStatus::Waiting;
}

void GpuAnimator::UpdateEvent()
{
    for (const AnimationEvent& event : Model.Info.Clips[m_current.Index].EventList) {
        // A step from 9.8 to 10.3 still triggers an event at frame 10. The event then stays
        // available until `ResetEvent` runs.
        if (m_currentFrame >= static_cast<float>(event.TriggerFrame))
            m_eventStatus[event.Index] = AnimEventStatus::Available;
    }
}

AttachmentPose GpuAnimator::AttachmentAt(int clipIndex, int frameIndex, int attachmentId, const Mat4& matrix) const
{
    const AnimationInfo& info = Model.Info;
    const auto refuse = [&] {
        throw std::out_of_range(fmt::format("{} has no attachment {}.", info.TemplateName, attachmentId));
    };
    // The unsigned cast turns -1, the id of an unknown name, into a huge number, so one comparison
    // refuses both negative and too large ids.
    const auto attachment = static_cast<std::size_t>(attachmentId);
    if (clipIndex < 0 || Model.IsStatic()) {
        if (info.AttachmentBindingPos.empty())
            return {};
        if (attachment >= info.AttachmentBindingPos.size()) {
            Log::Error("You are trying access a attachment that not exists");
            refuse();
        }
        return {info.AttachmentBindingPos[attachment]};
    }

    // A clip without any attachment tracks keeps the identity, which puts the attachment at the
    // model's own origin.
    Mat4 local = IdentityMatrix;
    if (const auto& tracks = info.Clips[clipIndex].AttachmentMatrixList; !tracks.empty()) {
        const auto track = tracks.find(attachmentId);
        if (track == tracks.end() || frameIndex >= std::ssize(track->second)) {
            Log::Warning("{0} clip:{1} attachment: {2} frame:{3} not exists", info.TemplateName, clipIndex,
                         attachmentId, frameIndex);
            refuse();
        }
        local = track->second[frameIndex];
    }
    const auto rotationOf = [](const Mat4& m) {
        const Vec3 up = m[1], forward = m[2];
        // Axes of almost no length, as in a matrix scaled to zero, give no direction to look in.
        return glm::dot(up, up) > 1e-10f && glm::dot(forward, forward) > 1e-10f ? LookRotation(forward, up)
                                                                                : NoRotation;
    };
    return {TransformPoint(matrix, local[3]), rotationOf(matrix) * rotationOf(local)};
}

// Both ends are looked up whatever the blend value, so an attachment missing from either clip
// throws.
AttachmentPose GpuAnimator::GetAttachmentRotationAndPosition(int attachmentId, const Mat4& matrix) const
{
    const AttachmentPose from = AttachmentAt(m_current.Index, CurrentFrameIndex, attachmentId, matrix);
    const AttachmentPose to = AttachmentAt(m_next.Index, NextFrameIndex, attachmentId, matrix);
    const float t = std::clamp(TransitionValue, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; taking the nearer one makes the blend
    // turn the short way.
    const Quat nearer = glm::dot(from.Rotation, to.Rotation) < 0 ? -to.Rotation : to.Rotation;
    return {glm::mix(from.Position, to.Position, t), glm::normalize(from.Rotation * (1 - t) + nearer * t)};
}

// Gives the position of the highest set bit, counted from 1: mask 0 is look 0, the base look, and
// binary 101 is look 3.
int GpuAnimator::CurrentCacheVariationId() const
{
    return static_cast<int>(std::bit_width(CurrentVariationMask));
}

ModelInstance GpuAnimator::ToInstance(const Mat4& matrix) const
{
    // Clips lie one after another in the bone texture: frame 7 of a clip that starts at 120 is
    // 127. Static models get -1 for both frames.
    const auto textureFrame = [this](const ClipRange& clip, int frame) {
        return clip.Index < 0 || Model.IsStatic() ? -1.0f
                                                  : static_cast<float>(Model.Info.Clips[clip.Index].StartFrame + frame);
    };
    return {.WorldMatrix = matrix,
            .FrameIndex = textureFrame(m_current, CurrentFrameIndex),
            .NextFrameIndex = textureFrame(m_next, NextFrameIndex),
            .TransitionProgress = TransitionValue,
            .TintColor = TintColor.ToVector(),
            .TeamColor = TeamColor.ToVector(),
            .SecondTeamColor = SecondTeamColor.ToVector(),
            .ShadowHeight = ShadowHeight,
            .HideShadow = HideShadow,
            .RenderOutline = RenderOutline,
            .OutlineWidth = OutlineWidth,
            .OutlineColor = OutlineColor.ToVector()};
}

} // namespace ZEVO::Engine::Presentation
