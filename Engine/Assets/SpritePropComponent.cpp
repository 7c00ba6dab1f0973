// Shows a sprite as a prop on the terrain, facing the camera or not, tinted, and selectable in the editor.

#include "Engine/Assets/SpritePropComponent.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Assets {

using namespace Platform;

namespace {

/// A scene service, so that all props share one material.
struct PropLook {
    explicit PropLook(Graphics& graphics) : DefaultMaterial(graphics.CreateMaterial("Sprites/SpritesMobile"))
    {
        // At equal depth the sprite still draws; behind nearer depth it is hidden.
        DefaultMaterial->SetInt(Property::DepthTest, static_cast<int>(Comparison::LessEqual));
    }

    std::shared_ptr<Material> DefaultMaterial;
};

// The first prop of a scene creates the service, and later ones find it. Without graphics the
// result is null and nothing is stored, so the next call looks again.
std::shared_ptr<Material> GetDefaultMaterial(Scene& scene)
{
    if (const PropLook* look = scene.FindService<PropLook>())
        return look->DefaultMaterial;
    Graphics* const graphics = scene.FindService<Graphics>();
    return graphics ? scene.AddService<PropLook>(*graphics).DefaultMaterial : nullptr;
}

} // namespace

SceneObject& SpritePropComponent::CreateSpriteProp(Scene& scene, std::string name, std::shared_ptr<Sprite> sprite)
{
    SceneObject& object = scene.Create(std::move(name));
    object.Add<SpriteRenderer>().Sprite = std::move(sprite);
    object.Add<SpritePropComponent>();
    object.SetActive(false);
    return object;
}

SceneObject& SpritePropComponent::CreateSpriteProp(Scene& scene, std::shared_ptr<Sprite> sprite)
{
    // Tested before the name is read through it. The overload that takes a name lets a null sprite
    // pass.
    if (!sprite)
        throw std::invalid_argument("A sprite prop without a name needs a sprite.");
    // The sprite is copied, not moved, because the name is read through the same pointer and
    // arguments have no fixed order of evaluation.
    return CreateSpriteProp(scene, sprite->Name, sprite);
}

SpriteRenderer& SpritePropComponent::Renderer() const
{
    return Object().GetOrAdd<SpriteRenderer>();
}

void SpritePropComponent::Init()
{
    // The flag is set before the work, so `OnCreate` and `GenerateEditorCollider` can both call
    // this in either order, and only the first call acts.
    if (std::exchange(m_initialized, true))
        return;
    Renderer().SetMaterial(GetDefaultMaterial(GetScene()));
    m_camera = Camera::Main(GetScene());
}

void SpritePropComponent::OnUpdate()
{
    // This takes the camera's own direction, not the direction from prop to camera, so billboards
    // stay parallel to each other.
    if (m_shouldBillboard && m_camera)
        Object().SetRotation(LookRotation(m_camera->Object().Forward()));
}

void SpritePropComponent::SetBillboard(bool billboard, Quat localRotation)
{
    m_shouldBillboard = billboard;
    if (!billboard)
        Object().LocalRotation = localRotation;
}

void SpritePropComponent::SetTintColor(Color tintColor)
{
    m_tintColor = tintColor;
    UpdateColor();
}

void SpritePropComponent::SetSelected(bool selected)
{
    m_selected = selected;
    UpdateColor();
}

void SpritePropComponent::UpdateColor()
{
    // Grey replaces the tint, alpha included. `m_tintColor` is kept, so deselecting shows the
    // latest tint, even one set during the selection.
    Renderer().Color = m_selected ? Color{0.75f, 0.75f, 0.75f, 1} : m_tintColor;
}

MeshCollider& SpritePropComponent::GenerateEditorCollider(SceneObject& container)
{
    MeshCollider& collider = container.Add<MeshCollider>();
    // A prop that is still switched off has not run `OnCreate`.
    Init();
    if (const std::shared_ptr<Sprite>& sprite = Renderer().Sprite)
        collider.Shape = std::make_shared<Mesh>(*sprite->Quad());
    return collider;
}

} // namespace ZEVO::Engine::Assets
