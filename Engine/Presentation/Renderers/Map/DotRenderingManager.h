#pragma once

#include "Engine/Presentation/Renderers/Framework/InstanceBatcher.h"
#include "Engine/Presentation/Renderers/Framework/RenderManager.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Entities/Entity.h"
#include "Platform/Graphics/Components/Camera.h"

#include <map>

namespace ZEVO::Engine::Presentation {

/// Draws the mini-map's dots, one for each simulation entity that has one, and only into the mini-map's camera.
class DotRenderingManager : public RenderManager {
public:
    using Entity = Platform::Entity;

    struct DotData {
        Vec3 Center{};
        /// The length of the square's edge.
        float Size = 0;
        Color TintColor;
        SpritePtr Sprite;
        /// Higher ones are drawn on top.
        int Priority = 0;
        bool Hide = false;
    };

    /// For dots without a sprite. Without this either, they are plain squares.
    SpritePtr DefaultSprite;

    /// Nothing is drawn without one.
    void SetCamera(Platform::Camera* camera) { m_cam = camera; }

    // Each replaces the entity's dot. Positions are on the ground: x and z.
    void CreateDot(Entity entity, DotData dot) { m_dots[entity] = std::move(dot); }
    void CreateSprite(Entity entity, SpritePtr sprite, float radius, Vec2 position, Color color, int renderPriority);
    void CreateSimpleDot(Entity entity, float radius, Vec2 position, Color color, int renderPriority);

    /// Null for an entity without a dot, which the other operations ignore.
    DotData* GetDot(Entity entity);
    void UpdateDotPosition(Entity entity, Vec2 position);
    void SetDotTintColor(Entity entity, Color color);
    void SetDotDisplay(Entity entity, bool display);
    void RemoveDot(Entity entity) { m_dots.erase(entity); }
    void ClearAllDots() { m_dots.clear(); }

    void Describe(Platform::Fields& fields) override;

protected:
    /// Dots stay: the simulation may have made some before the component's start.
    void OnInit() override;
    void OnUpdate() override;

private:
    struct Instance {
        static constexpr std::size_t InstancePerPackage = 32;

        Mat4 WorldMatrix;
        Vec4 TintColor;
    };
    /// The dots of one priority and sprite name. Two sprites of one name share the first one's texture.
    struct Group {
        MaterialPtr Material;
        InstanceBatcher<Instance> Instances;
    };

    Group& GroupOf(const DotData& dot);

    std::map<Entity, DotData> m_dots;
    /// By "{priority}-{sprite name}", in the order of their first dots.
    Platform::OrderedMap<std::string, Group> m_groups;
    Handle<Platform::Camera> m_cam;
    MeshPtr m_quadMesh = MakeGroundQuad();
    MasterMeshDrawing m_master;
};

} // namespace ZEVO::Engine::Presentation
