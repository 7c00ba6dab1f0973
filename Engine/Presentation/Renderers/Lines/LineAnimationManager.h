#pragma once

// The manager of beams: a quad between two points (`BeamTransform::Between`).

#include "Engine/Presentation/Renderers/Effects/FlipBookManager.h"

namespace ZEVO::Engine::Presentation {

struct BeamTransform {
    /// Places a unit quad between the two points, with its x axis along the beam.
    Mat4 CenterMatrix{0};
    Vec3 StartPoint{}, EndPoint{};
    float Width = 0;

    static BeamTransform Between(Vec3 start, Vec3 end, float width, float depth = 1);
};

struct BeamInstance {
    static constexpr std::size_t InstancePerPackage = 32;

    Mat4 WorldMatrix;
    Vec4 TintColor, StartPt, EndPt;
    float Width, FrameIndex, TransitionProgress;

    static BeamInstance Of(const SequenceImageAnimator& animator, const BeamTransform& beam);
    static void SendAnimation(InstanceBatcher<BeamInstance>::Package& package);
};

/// Draws the beams of actors: flip books stretched between two points.
class LineAnimationManager : public FlipBookManager<BeamTransform, BeamInstance> {
public:
    /// Loads "Assets/BakedAssets/Effect/Lines/<name>.mat" for each name. A failure is logged and skipped.
    Routine ASyncLoadUnits(NameList unitNames, LoadCallback callback = {});
    void StartLoadingLevelUnits(NameList unitNames) { StartRoutine(ASyncLoadUnits(std::move(unitNames))); }
    void ClearAnimators() override;
    void Clear() { ClearAnimators(); }

    using FlipBookManager::PlayClip;
    /// Plays the frames between two shares of the sheet.
    void PlayClip(int id, float start, float end, bool isLooping);
    /// The beam is a fifth of `scale.y` wide.
    void UpdateUnitTransform(int id, Vec3 curPosition, Vec3 targetPosition, Vec3 scale);
    /// For previews: sweeps a beam around the origin until the animators are cleared.
    void StartBeamCircularMove(int beamId);

private:
    Routine CircularMove(int beamId);

    std::vector<Platform::RoutineSet::Ticket> m_circularMoves;
};

} // namespace ZEVO::Engine::Presentation
