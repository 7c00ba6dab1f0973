#pragma once

// Where a prop stands (`PropPose`, `PropItem`), an editor's palettes of props, and a prop's footprint.

#include "Engine/Terrain/File/TerrainFile.h"
#include "Engine/Terrain/Geometry/Hull.h"
#include "Engine/Terrain/Geometry/QuadTree.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"

namespace ZEVO::Platform {
class Mesh;
}

namespace ZEVO::Engine::Terrain {

struct Category;

using PropTemplate = std::shared_ptr<const Platform::ObjectTemplate>;

/// Where a prop stands.
struct PropPose {
    Platform::Vec3 Position{};
    Platform::Quat Rotation = Platform::NoRotation;
    Platform::Vec3 Scale{1};

    /// Shear and mirroring are lost.
    static PropPose From(const Platform::Mat4& matrix);
    Platform::Mat4 Matrix() const { return Platform::Compose(Position, Rotation, Scale); }
};

struct PropItem : PropPose {
    PropTemplate SourceTemplate; ///< Null where the file names none, or it did not load.
    Platform::Handle<Platform::SceneObject> Instance;
    std::string PropTag;
    File::SpritePropData Sprite; ///< Its tint is carried along, but not shown.

    // Only an editor sets these.
    int PropsId = 0;          ///< The template's place in the control's list.
    Platform::Vec2 BoxSize{}; ///< Half the footprint's size.
    std::weak_ptr<Category> SourceCategory;
    int IdInCatogory = 0;

    AABB Footprint() const { return AABB::Around({Position.x, Position.z}, BoxSize); }
};

using PropTree = QuadTree<std::shared_ptr<PropItem>>;
using PropEntry = PropTree::Entry;

/// A named palette of props in an editor.
struct Category {
    std::string Name;
    std::vector<PropItem> SourceItems;
};

/// The ground points that outline one sub-mesh between two heights in the world.
std::vector<glm::vec2> SubMeshSectionPoints(const Platform::Mesh& mesh, int subMesh, float heightBottom,
                                            float heightTop, const Platform::Mat4& objectToWorld);

/// The convex outline of each sub-mesh between two heights. Throws `std::out_of_range` for one that has none there.
std::vector<Contour> MeshSectionContour(const Platform::Mesh& mesh, float heightBottom, float heightTop,
                                        const Platform::Mat4& objectToWorld);

/// Shows a contour as a wall, for this frame.
void DrawContour(Platform::Scene& scene, const Contour& contour, float baseHeight, float sectionHeight);

} // namespace ZEVO::Engine::Terrain
