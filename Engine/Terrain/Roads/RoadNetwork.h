#pragma once

// A road graph with its settings and meshes (`RoadNetwork`), which needs no scene.

#include "Engine/Terrain/Roads/RoadGraph.h"
#include "Engine/Terrain/Roads/RoadMesh.h"

namespace ZEVO::Engine::Terrain {

/// The meshes of one contour.
struct RoadMeshes {
    MeshData Body;
    MeshData Border;
    std::optional<MeshData> SecondBorder;
};

/// A road graph with the settings and meshes that go with it. It needs no scene; `RoadGenerator` shows it in one.
/// Editing the graph leaves the meshes as they are until they are rebuilt.
class RoadNetwork : public RoadGraph {
public:
    int RandomSeed = 20180103;
    BorderBand FirstBorder = DefaultFirstBorder;
    BorderBand SecondBorder = DefaultSecondBorder;
    bool UseSecondBorder = false;
    float FirstBorderCenterHeight = 0.01f; ///< Only carried from file to file.
    bool DisableProjectToTerrain = false;

    /// Empties the graph and drops the meshes.
    void Init();

    /// Builds the meshes too, unless the file's half-edges are broken: then only the graph is rebuilt.
    void UnwrapAndApplyData(const std::optional<File::RoadDataContainer>& data, const GroundSurface& ground);
    File::RoadDataContainer WarpData() const;
    /// Takes an editor's border settings, or without them the default widths and texture scales of both bands.
    /// `FirstBorderCenterHeight` is left alone, and so is `UseSecondBorder` when there are none.
    void ResetAllBoraderParameter(const std::optional<File::RoadBorderData>& borderData);

    /// False when a contour could not be walked to its end; what was walked of it is still built.
    bool ReGenerateAllMesh();
    void ProjectAllMesh(const GroundSurface& ground);
    const std::vector<RoadMeshes>& Meshes() const { return m_meshes; }

private:
    static constexpr BorderBand DefaultFirstBorder{0.3f, 0.3f, 0.15f};
    static constexpr BorderBand DefaultSecondBorder{0, 0.5f, 0.5f};

    void ApplySettings(const File::RoadDataContainer& data);

    std::vector<RoadMeshes> m_meshes;
};

} // namespace ZEVO::Engine::Terrain
