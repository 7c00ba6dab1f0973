#pragma once

// A road network in a scene (`RoadGenerator`), and a scene's way points for an editor (`WayPointGenerator`).

#include "Engine/Terrain/Roads/RoadNetwork.h"
#include "Engine/Terrain/Roads/WayPoints.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Terrain {

/// A road network in a scene: a child object for each body and border mesh, dropped onto the scene's tile map.
class RoadGenerator : public Platform::Component {
public:
    RoadNetwork Network;
    std::shared_ptr<Platform::Material> BodyMaterial;
    std::shared_ptr<Platform::Material> BorderMaterial;
    std::shared_ptr<Platform::Material> SecondBorderMaterial;

    /// Empties the network and destroys every object made for it.
    void Init();
    void UnwrapAndApplyData(const std::optional<File::RoadDataContainer>& data);

    void OnSettingsEdited() { m_isNeedRegenerate = true; }
    /// Rebuilds the meshes if a setting was edited. The old objects stay, empty, until `DestoryPreviousRoad`.
    void CheckAndPerformRegenerate();
    void DestoryPreviousRoad();

    /// The objects whose meshes reach into a box of this size on the ground, 10 high.
    std::vector<Platform::SceneObject*> GetRoadsFromChunkData(glm::vec3 center, glm::vec2 size) const;

protected:
    void OnDestroy() override { Init(); }

private:
    GroundSurface Ground() const;
    void ShowMeshes();
    void Show(std::string name, const MeshData& mesh, std::shared_ptr<Platform::Material> material, float lift);

    std::vector<Platform::Handle<Platform::MeshRenderer>> m_meshContainerList;
    std::vector<Platform::Handle<Platform::MeshRenderer>> m_toDestroyList;
    bool m_isNeedRegenerate = false;
};

/// The way points of a scene's terrain, for an editor.
class WayPointGenerator : public Platform::Component, public WayPoints {
public:
    float SampleDistance = 0; ///< The step that the editor last sampled with.
    bool ShowBakedPath = false;
    float BakedPathHeight = 0;

    /// The nodes that paths may share with the scene's roads.
    NodeList GetNodesFromRoad() const;
    void UnwrapAndApplyData(const std::optional<File::WayPointDataContainer>& data);

protected:
    void OnUpdate() override;
};

} // namespace ZEVO::Engine::Terrain
