// Decides where a beam's quad lies between its two points when this manager places it (`UpdateUnitTransform`, the
// test circling), and the clips of beam materials; how many beams go to one draw is `BeamInstance::InstancePerPackage`
// (32) in LineAnimationManager.h. An actor's beam record (its width 0.2 × its scale) is written by
// Engine/Presentation/Actors/Models/ModelActorAnimationSystem.cpp (`UpdateMatrixBasedAnimatorTransforms`).

#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

BeamTransform BeamTransform::Between(Vec3 start, Vec3 end, float width, float depth)
{
    // The length is also the x scale. A beam from the origin to (4, 0, 0) with width 0.2 is
    // centred on (2, 0, 0) and scaled by (4, 0.2, 1).
    const float length = glm::distance(start, end);
    // Points that coincide have no direction, and dividing by their distance would give NaN, so
    // such a beam stays unrotated with length 0.
    const Quat rotation = length > 0 ? Quat(Axis::Right, (end - start) / length) : NoRotation;
    return {Compose((start + end) / 2.0f, rotation, {length, width, depth}), start, end, width};
}

BeamInstance BeamInstance::Of(const SequenceImageAnimator& animator, const BeamTransform& beam)
{
    return {beam.CenterMatrix,
            animator.TintColor.ToVector(),
            Vec4(beam.StartPoint, 0),
            Vec4(beam.EndPoint, 0),
            beam.Width,
            static_cast<float>(animator.CurrentFrameIndex),
            animator.TransitionValue};
}

void BeamInstance::SendAnimation(InstanceBatcher<BeamInstance>::Package& package)
{
    package.Send("_FrameIndex", &BeamInstance::FrameIndex)
        .Send("_TransitionProgress", &BeamInstance::TransitionProgress);
    package.Send("_StartPt", &BeamInstance::StartPt)
        .Send("_EndPt", &BeamInstance::EndPt)
        .Send("_Width", &BeamInstance::Width);
}

// The names and the callback are taken by value, so they live in the routine while it waits, even
// when the caller's own are gone.
Routine LineAnimationManager::ASyncLoadUnits(NameList unitNames, LoadCallback callback)
{
    for (const std::string& name : unitNames) {
        if (GetAnimationTypeId(name) >= 0)
            continue;
        const std::string path = "Assets/BakedAssets/Effect/Lines/" + name + ".mat";
        // Declared inside the loop, so that it is null before each load and a failure cannot pass
        // for the material of the name before.
        MaterialPtr material;
        co_await LoadInto(GetScene(), path, material);
        if (material)
            AddDataCache(name, *material);
        else
            Log::Error("Failed to load material for {} at {}", name, path);
    }
    // Runs once after the last name, even when some or all of the loads failed.
    if (callback)
        callback();
    Common::EngineUtil::LogTiming("Finishing loading line material");
}

void LineAnimationManager::ClearAnimators()
{
    // The moves stop before the animators go. `CircularMove` never ends by itself, and would
    // otherwise go on to steer whichever beam is given the same id later.
    for (const RoutineSet::Ticket& move : std::exchange(m_circularMoves, {}))
        StopRoutine(move);
    FlipBookManager::ClearAnimators();
}

void LineAnimationManager::PlayClip(int id, float start, float end, bool isLooping)
{
    With(id, [&](SequenceImageAnimator& animator) { animator.PlayPart(start, end, isLooping); });
}

void LineAnimationManager::UpdateUnitTransform(int id, Vec3 curPosition, Vec3 targetPosition, Vec3 scale)
{
    // An id without an animator is ignored, so no transform is written for it. `scale.x` plays no
    // part, as the length comes from the points; a `scale.y` of 2 gives a width of 0.4.
    if (Animators.Get(id))
        Animators.Transforms[id] = BeamTransform::Between(curPosition, targetPosition, scale.y * 0.2f, scale.z);
}

void LineAnimationManager::StartBeamCircularMove(int beamId)
{
    // The ticket is kept because it is how `ClearAnimators` stops the sweep.
    m_circularMoves.push_back(StartRoutine(CircularMove(beamId)));
}

Routine LineAnimationManager::CircularMove(int beamId)
{
    // The angle grows by one radian for each unit of `DeltaTime`, so a full turn takes about 6.28
    // of them.
    for (float angle = 0;;) {
        angle += DeltaTime();
        // The beam runs from the origin to a point on the unit circle in the x z plane, 0.2 wide.
        UpdateUnitTransform(beamId, {}, {std::cos(angle), 0, std::sin(angle)}, Vec3(1));
        co_await NextFrame();
    }
}

} // namespace ZEVO::Engine::Presentation
