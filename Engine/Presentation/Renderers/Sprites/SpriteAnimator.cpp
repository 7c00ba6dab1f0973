// Decides a sprite's team colours, draw order, flip and state.

#include "Engine/Presentation/Renderers/Sprites/SpriteAnimator.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Applies the look that game code asks for to one sprite object: its renderer, its material and
// its optional animation. The setters check that the part they need exists, so an object without a
// renderer or animation is accepted. The constructor switches the animation off, and it runs only
// between PlayState and Stop. Rendering groups set the sorting layer on the renderer, and depth
// test and stencil reference on the material.
void ApplyRenderingGroup(RenderingGroup group, Material& material)
{
    const Comparison depthTest = group == RenderingGroup::Overlay ? Comparison::Always : Comparison::LessEqual;
    material.SetInt(Property::DepthTest, static_cast<int>(depthTest));
    material.SetInt(Property::StencilReference, group == RenderingGroup::Background ? 1 : 128);
}

// The first child is taken as the sprite's object, so the instance needs at least one. Its
// position at this moment is kept as the offset to which SetCenterSpriteAnchor(false) returns.
SpriteAnimator::SpriteAnimator(SceneObject& instance)
    : m_instance(instance), m_spriteObject(instance.Children().at(0)),
      m_renderer(instance.GetInChildren<SpriteRenderer>()), m_animation(instance.GetInChildren<SpriteAnimation>()),
      m_spriteOffset(m_spriteObject->LocalPosition)
{
    if (m_animation)
        m_animation->SetEnabled(false);
}

// Switches the object off without deleting it and puts visibility, flip, order, speed and anchor
// back to their defaults, so the next use does not inherit them. Team colours, tint and rendering
// group stay as they are.
void SpriteAnimator::Destroy()
{
    if (m_instance)
        m_instance->SetActive(false);
    SetVisibility(true);
    SetFlipSprite(false, false);
    SetRenderPriority(0);
    SetAnimationSpeed(1);
    SetCenterSpriteAnchor(false);
}

void SpriteAnimator::PlayState(bool restart)
{
    if (m_animation) {
        m_animation->SetEnabled(true);
        // Play ignores a name it does not know, so the animation then goes on with the state it
        // had.
        m_animation->Play(Name, restart);
    }
}

void SpriteAnimator::Stop()
{
    // The animation keeps its state and frame while disabled, so PlayState(false) with the same
    // name resumes where it stopped.
    if (m_animation)
        m_animation->SetEnabled(false);
}

void SpriteAnimator::SetAnimationSpeed(float speed)
{
    // Recorded even when there is no animation to pass it on to.
    Speed = speed;
    if (m_animation)
        m_animation->Speed = speed;
}

void SpriteAnimator::SetVisibility(bool visible)
{
    if (m_renderer)
        m_renderer->Visible = IsVisible = visible;
}

void SpriteAnimator::SetFlipSprite(bool flipX, bool flipY)
{
    if (m_renderer) {
        m_renderer->FlipX = flipX;
        m_renderer->FlipY = flipY;
    }
}

void SpriteAnimator::SetRenderPriority(int renderPriority)
{
    if (m_renderer)
        m_renderer->SortingOrder = renderPriority;
}

void SpriteAnimator::SetCenterSpriteAnchor(bool centerAnchor)
{
    if (m_spriteObject)
        m_spriteObject->LocalPosition = centerAnchor ? Vec3(0) : m_spriteOffset;
}

void SpriteAnimator::SetTeamColor(Color colorA, Color colorB)
{
    if (Material* material = m_renderer ? m_renderer->OwnMaterial() : nullptr) {
        material->SetColor("_TeamA", colorA);
        material->SetColor("_TeamB", colorB);
        material->SetInt("_UseTeamColor", 1);
    }
}

void SpriteAnimator::SetRenderingGroup(RenderingGroup group)
{
    // A value that is no group is ignored here, whereas SimpleSpriteManager::GetMaterial falls
    // back to the foreground.
    if (!m_renderer || group < RenderingGroup::Background || group > RenderingGroup::Overlay)
        return;
    // Groups take consecutive sorting layers, in the order of their values.
    m_renderer->SortingLayer = SpriteSortingLayer + static_cast<int>(group);
    if (Material* material = m_renderer->OwnMaterial())
        ApplyRenderingGroup(group, *material);
}

void SpriteAnimator::SetTintColorInternal()
{
    if (m_renderer)
        m_renderer->Color = TintColor;
}

} // namespace ZEVO::Engine::Presentation
