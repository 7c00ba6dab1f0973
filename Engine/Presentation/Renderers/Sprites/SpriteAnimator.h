#pragma once

// One unit shown as a sprite: team colours, draw order, flip and state.

#include "Engine/Presentation/Renderers/Framework/BaseAnimator.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteAnimation.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Presentation {

/// Later groups are drawn over earlier ones, and the last one over everything else too.
enum class RenderingGroup { Background, Foreground, Overlay };

/// Sets the depth test and stencil value of a group.
void ApplyRenderingGroup(RenderingGroup group, Platform::Material& material);

/// Shows one sprite through a container object, whose first child has the renderer.
class SpriteAnimator : public BaseAnimator {
public:
    static constexpr int SpriteSortingLayer = -1;

    explicit SpriteAnimator(SceneObject& instance);

    bool IsPlaying() const override { return m_instance && m_instance->IsActive(); }
    void Destroy() override;
    /// An animated sprite has one clip: the state of its own name.
    void Play() override { PlayState(true); }
    void Resume() override { PlayState(false); }
    void Stop() override;
    void SetAnimationSpeed(float speed) override;
    void SetVisibility(bool visible) override;

    void SetFlipSprite(bool flipX, bool flipY);
    void SetRenderPriority(int renderPriority);
    /// A sprite stands on its container's origin unless it is centred there.
    void SetCenterSpriteAnchor(bool centerAnchor);
    void SetTeamColor(Color colorA, Color colorB);
    /// Ignores a value that is no group.
    void SetRenderingGroup(RenderingGroup group);

private:
    void SetTintColorInternal() override;
    void PlayState(bool restart);

    Handle<SceneObject> m_instance, m_spriteObject;
    Handle<Platform::SpriteRenderer> m_renderer;
    Handle<SpriteAnimation> m_animation;
    Vec3 m_spriteOffset;
};

} // namespace ZEVO::Engine::Presentation
