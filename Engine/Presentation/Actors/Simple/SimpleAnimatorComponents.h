#pragma once

#include "Engine/Components/Basics.h"
#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Presentation/Renderers/Models/SimpleAnimationManager.h"

#include <vector>

// The animators of simple units: one entity in the presentation world per drawn unit, without actors.
namespace ZEVO::Engine::Presentation {

/// What all animators of one model share, and are drawn with in one batch.
struct SimpleAnimatorSharedComponent {
    /// GpuAnimation or Sprite.
    Data::ActorResourceType AnimatorType{};
    /// The model's id in the GPU animation manager, or the sprite's in the sprite manager.
    std::int32_t AnimationId = 0;
    MeshPtr Mesh;
    /// The base material, or the sprite material of the rendering group.
    MaterialPtr Material;
    /// Null for sprites.
    MaterialPtr ShadowMaterial, OutlineMaterial, DepthMaterial;
    std::shared_ptr<Platform::PropertyBlock> PropertyBlock;
    /// The frame range of each clip, by clip index. Empty for sprites.
    std::shared_ptr<const std::vector<ClipInfo>> ClipInfos;
    float SimpleShadowSize = 0;

    /// The same model of the same kind, drawn with the same material object.
    bool SameBatch(const SimpleAnimatorSharedComponent& other) const
    {
        return AnimationId == other.AnimationId && AnimatorType == other.AnimatorType && Material == other.Material;
    }
};

/// The shared values in the order in which they were first used; an animator names its value by its place here. A
/// value, once added, never changes, and neither does an animator's.
class SimpleAnimatorTypes {
public:
    /// The place of an equal value, or of this one, added at the end.
    std::int32_t Add(SimpleAnimatorSharedComponent value);
    const SimpleAnimatorSharedComponent& operator[](std::int32_t index) const { return m_values[index]; }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_values.size()); }

private:
    std::vector<SimpleAnimatorSharedComponent> m_values;
};

/// The place of the animator's shared value in `SimpleAnimatorTypes`.
struct SimpleAnimatorTypeComponent {
    std::int32_t TypeIndex = 0;
};

struct SimpleAnimatorMatrixTransformComponent {
    Mat4 Transform{1};
};

/// Colours as red, green, blue and alpha.
struct SimpleAnimatorCommonStateComponent {
    Vec4 TintColor{1};
    Vec4 TeamColor1{0}, TeamColor2{0};
};

/// A baked-animation animator's clip and frame.
struct SimpleGpuAnimatorStateComponent {
    /// A clip index; negative for none, which holds the last frame.
    std::int32_t ClipIndex = 0;
    /// What follows the end of the clip: a clip index, `Stop` or `Destroy`.
    std::int32_t NextClipIndex = 0;
    /// In baked frames.
    float Frame = 0;
    /// The two baked frames that the shader blends, by `TransitionProgress`.
    float FrameIndex = 0, NextFrameIndex = 0, TransitionProgress = 0;

    static constexpr std::int32_t Stop = -1, Destroy = -2;
};

struct SimpleSpriteAnimatorStateComponent {
    Vec3 Scale{1};
    bool DisableCameraFacing = false;
    bool EnableXzRotationWithCameraFacing = false;
};

/// The interpolated entity of the unit that the animator shows.
struct SimpleAnimatorSourcingComponent {
    Entity InterpolationEntity;
};

/// On every interpolated entity that the sync has looked at, once.
struct SimpleAnimatorSystemStateComponent {
    enum class State : std::int32_t { Skipped, Created };

    State AnimatorState{};
    /// Null when skipped.
    Entity AnimatorEntity;
};

} // namespace ZEVO::Engine::Presentation
