#pragma once

// The manager of flip books; `SequenceImageAnimator` (SequenceImageAnimator.cpp) decides their frames.

#include "Engine/Assets/AssetCollection.h"
#include "Engine/Presentation/Renderers/Effects/FlipBookManager.h"

namespace ZEVO::Engine::Presentation {

struct SequenceImageInstance {
    static constexpr std::size_t InstancePerPackage = 100;

    Mat4 WorldMatrix;
    Vec4 TintColor;
    float FrameIndex;

    static SequenceImageInstance Of(const SequenceImageAnimator& animator, const Mat4& matrix);
    static void SendAnimation(InstanceBatcher<SequenceImageInstance>::Package& package);
};

/// The flip-book effects of the `ParticleManager`.
class SequenceImageManager : public FlipBookManager<Mat4, SequenceImageInstance> {
public:
    /// Loads a material for each name, and skips those that fail.
    Routine ASyncLoadUnits(Assets::NameMap namePathMapping);
};

} // namespace ZEVO::Engine::Presentation
