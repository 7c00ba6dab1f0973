// Draws the mini-map's dots into the mini-map's camera: each at its place one unit above the ground, grouped by
// priority and image. Which units have a dot is decided by Engine/Simulation/Rules/MiniMapSystem.cpp; the dots are
// made, moved and removed by `ScenePresentation::UpdateMiniMap`, and a dot's image, size and tint chosen by
// `ScenePresentation::CreateMiniMapDot` (both Engine/Player/Stage/ScenePresentation.cpp).

#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"

#include "Platform/Scene/Assets/Fields.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// Dots live in a map by entity and can be made, moved, tinted or hidden at any moment, since these
// calls only change stored data. Each update sorts the visible dots into groups by a key of
// priority and sprite name; a key seen for the first time gets its own material. The groups are
// then drawn package by package. Groups are kept from one update to the next and dropped only in
// `OnInit`, which leaves the dots alone.
Vec3 AboveGround(Vec2 position)
{
    return {position.x, 1, position.y};
}

} // namespace

void DotRenderingManager::Describe(Fields& fields)
{
    fields.Add("DefaultSprite", DefaultSprite);
}

void DotRenderingManager::CreateSprite(Entity entity, SpritePtr sprite, float radius, Vec2 position, Color color,
                                       int renderPriority)
{
    // The radius becomes an edge length: a radius of 3 gives a `Size` of 6.
    CreateDot(entity, {AboveGround(position), 2 * radius, color, std::move(sprite), renderPriority});
}

void DotRenderingManager::CreateSimpleDot(Entity entity, float radius, Vec2 position, Color color, int renderPriority)
{
    CreateSprite(entity, nullptr, radius, position, color, renderPriority);
}

DotRenderingManager::DotData* DotRenderingManager::GetDot(Entity entity)
{
    const auto dot = m_dots.find(entity);
    return dot == m_dots.end() ? nullptr : &dot->second;
}

void DotRenderingManager::UpdateDotPosition(Entity entity, Vec2 position)
{
    if (DotData* dot = GetDot(entity))
        dot->Center = AboveGround(position);
}

void DotRenderingManager::SetDotTintColor(Entity entity, Color color)
{
    if (DotData* dot = GetDot(entity))
        dot->TintColor = color;
}

void DotRenderingManager::SetDotDisplay(Entity entity, bool display)
{
    if (DotData* dot = GetDot(entity))
        dot->Hide = !display;
}

void DotRenderingManager::OnInit()
{
    m_groups.Clear();
    // Reset first, so that with instancing on no mesh from an earlier start stays in use.
    m_master = {};
    if (!UseInstancing(GetScene()))
        m_master = {MakeMasterMesh(*m_quadMesh, static_cast<int>(Instance::InstancePerPackage))};
}

DotRenderingManager::Group& DotRenderingManager::GroupOf(const DotData& dot)
{
    const SpritePtr& sprite = dot.Sprite ? dot.Sprite : DefaultSprite;
    // A dot of priority 5 without a sprite gets "5-Default", and so does one whose sprite has no
    // name. They share the material of whichever came first, because the sprite is read only when
    // the group is made.
    const std::string key =
        fmt::format("{}-{}", dot.Priority, dot.Sprite && !dot.Sprite->Name.empty() ? dot.Sprite->Name : "Default");
    if (Group* group = m_groups.Find(key))
        return *group;
    const MaterialPtr material = CreateSpriteMaterial("Effects/QuadSprite", sprite.get());
    material->SetKeyword("Scripted");
    m_master.Prepare(*material);
    material->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    // The priority is capped so that the sum cannot overflow: on a queue of 3000, a priority of
    // 2147483647 adds only 2147480647.
    material->Queue += std::min(dot.Priority, std::numeric_limits<int>::max() - material->Queue);
    return m_groups.Set(key, Group{material, {}});
}

void DotRenderingManager::OnUpdate()
{
    if (!m_cam)
        return;
    for (const auto& [entity, dot] : m_dots) {
        // A hidden dot keeps its place, tint and sprite in the map and is merely passed over here.
        if (!dot.Hide)
            GroupOf(dot).Instances.Add({Compose(dot.Center, NoRotation, Vec3(dot.Size)), dot.TintColor.ToVector()});
    }
    for (auto& [key, group] : m_groups) {
        const DrawCall call{.Mesh = m_quadMesh,
                            .Material = group.Material,
                            .Layer = Layers::Ui,
                            .OnlyCamera = m_cam.Get(),
                            .ReceiveShadows = false};
        group.Instances.Flush([&](auto& package) {
            package.All().Send("tintColor", &Instance::TintColor).Draw(FindGraphics(), call, m_master.IfUsed());
        });
    }
}

} // namespace ZEVO::Engine::Presentation
