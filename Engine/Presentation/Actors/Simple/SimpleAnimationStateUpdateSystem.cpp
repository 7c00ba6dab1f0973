// Decides how a simple unit's baked frame advances: by real time, at 30 frames a second.

#include "Engine/Presentation/Actors/Simple/SimpleAnimationStateUpdateSystem.h"

#include "Platform/Entities/CommandBuffer.h"
#include "Platform/Scene/Scene.h"

#include <cmath>

namespace ZEVO::Engine::Presentation {

SimpleAnimationStateUpdateSystem::SimpleAnimationStateUpdateSystem(World& world, const World& simulationWorld,
                                                                   const SimpleAnimatorTypes& types,
                                                                   const Platform::SceneTime& hostTime)
    : PresentationSystem(world, simulationWorld, "SimpleAnimationStateUpdateSystem"), m_types(types),
      m_hostTime(hostTime)
{}

bool SimpleAnimationStateUpdateSystem::Advance(SimpleGpuAnimatorStateComponent& state,
                                               const std::vector<ClipInfo>& clips, float seconds)
{
    // An animator without a clip, or with one that its model lacks, holds its frame.
    if (state.ClipIndex < 0 || state.ClipIndex >= std::ssize(clips))
        return true;
    // A clip's end is one past its last frame.
    const ClipInfo& clip = clips[state.ClipIndex];
    const auto start = static_cast<float>(clip.StartFrameIndex), end = static_cast<float>(clip.EndFrameIndex);
    if (state.Frame < start || state.Frame >= end)
        state.Frame = start;
    state.Frame += seconds * FrameRate;
    if (state.Frame >= end) {
        state.ClipIndex = state.NextClipIndex;
        if (state.ClipIndex == SimpleGpuAnimatorStateComponent::Stop)
            return true;
        if (state.ClipIndex == SimpleGpuAnimatorStateComponent::Destroy)
            return false;
        // A chained clip that the model lacks starts nowhere: the animator holds its last frame.
        if (state.ClipIndex < 0 || state.ClipIndex >= std::ssize(clips))
            return true;
        state.Frame = static_cast<float>(clips[state.ClipIndex].StartFrameIndex);
    }
    state.FrameIndex = std::floor(state.Frame);
    state.NextFrameIndex = state.FrameIndex + 1;
    return true;
}

void SimpleAnimationStateUpdateSystem::OnPresentationUpdate()
{
    m_endedAnimators.Playback(m_world);
    const float seconds = m_hostTime.UnscaledDelta;
    m_world.Each([&](Entity animator, const SimpleAnimatorTypeComponent& type, SimpleGpuAnimatorStateComponent& state) {
        const std::shared_ptr<const std::vector<ClipInfo>>& clips = m_types[type.TypeIndex].ClipInfos;
        if (!Advance(state, clips ? *clips : std::vector<ClipInfo>(), seconds))
            m_endedAnimators.Destroy(animator);
    });
}

} // namespace ZEVO::Engine::Presentation
