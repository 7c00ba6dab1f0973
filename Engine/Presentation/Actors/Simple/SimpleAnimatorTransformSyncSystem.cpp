// Decides where a simple animator is drawn: at its unit's interpolated pose, a sprite turned flat.

#include "Engine/Presentation/Actors/Simple/SimpleAnimatorTransformSyncSystem.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/AnimatorMath.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorComponents.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {
namespace {

using Platform::Quat;

// Each update turns the interpolated pose of an animator's unit into the matrix that the animator
// is drawn with. `OnPresentationUpdate` makes two passes over the presentation world, sprites
// first and then the rest, and both get the pose through `PoseOf`. Only sprites go on to
// `SpriteRotation`, which settles between the unit's rotation and the camera's. No pose is kept
// between updates, so a matrix is as recent as the interpolated components read for it.
struct Pose {
    Vec3 Position{};
    Quat Rotation = Platform::NoRotation;
};

// The components are looked up separately, so a missing one leaves its default: the origin, or no
// rotation.
Pose PoseOf(const World& world, Entity interpolated)
{
    Pose pose;
    if (const auto* position = world.TryGet<InterpolatedPosition>(interpolated))
        pose.Position = Common::ToVector(position->Value);
    if (const auto* rotation = world.TryGet<InterpolatedRotation>(interpolated))
        pose.Rotation = Common::ToQuaternion(rotation->Value);
    return pose;
}

} // namespace

SimpleAnimatorTransformSyncSystem::SimpleAnimatorTransformSyncSystem(World& world, const World& simulationWorld,
                                                                     const Platform::Scene* scene)
    : PresentationSystem(world, simulationWorld, "SimpleAnimatorTransformSyncSystem"), m_scene(scene)
{}

// `disableCameraFacing` wins when both flags are set. Laid flat, a sprite's up points along the
// unit's forward. With `enableXzRotation` its forward ends on the camera's, while its roll still
// comes from the unit.
Quat SimpleAnimatorTransformSyncSystem::SpriteRotation(bool disableCameraFacing, bool enableXzRotation, Quat unit,
                                                       Quat camera)
{
    // Laid down first and then turned as the unit is, so that it stays flat whichever way the unit faces.
    if (disableCameraFacing)
        return unit * FromToRotation(Platform::Axis::Up, Platform::Axis::Forward);
    // The shortest turn that brings the unit's forward onto the camera's.
    if (enableXzRotation)
        return FromToRotation(unit * Platform::Axis::Forward, camera * Platform::Axis::Forward) * unit;
    return camera;
}

void SimpleAnimatorTransformSyncSystem::OnPresentationUpdate()
{
    // Looked up anew in each update, so a change of main camera shows at the next one.
    const Platform::Camera* camera = m_scene ? Platform::Camera::Main(*m_scene) : nullptr;
    const Quat cameraRotation = camera ? camera->Object().Rotation() : Platform::NoRotation;
    m_world.Each([&](Entity, const SimpleAnimatorSourcingComponent& sourcing,
                     const SimpleSpriteAnimatorStateComponent& sprite,
                     SimpleAnimatorMatrixTransformComponent& transform) {
        const Pose unit = PoseOf(m_world, sourcing.InterpolationEntity);
        const Quat rotation = SpriteRotation(sprite.DisableCameraFacing, sprite.EnableXzRotationWithCameraFacing,
                                             unit.Rotation, cameraRotation);
        transform.Transform = Platform::Compose(unit.Position, rotation, sprite.Scale);
    });
    // Without the exclusion this pass would also match the sprites and overwrite their matrices,
    // losing their scale and camera facing.
    m_world.Each(Query().Without<SimpleSpriteAnimatorStateComponent>(),
                 [&](Entity, const SimpleAnimatorSourcingComponent& sourcing,
                     SimpleAnimatorMatrixTransformComponent& transform) {
                     const Pose unit = PoseOf(m_world, sourcing.InterpolationEntity);
                     transform.Transform = Platform::Compose(unit.Position, unit.Rotation);
                 });
}

} // namespace ZEVO::Engine::Presentation
