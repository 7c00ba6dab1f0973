// A road graph with its settings and meshes; rebuilds all meshes from the file's settings (`ReGenerateAllMesh`). A
// border's texture scales and centre height stored as 0 keep their defaults; the first band's widths keep theirs only
// when both are 0, else both are taken; the second band, read only with `UseSecondBorder`, takes its widths as stored.

#include "Engine/Terrain/Roads/RoadNetwork.h"

namespace ZEVO::Engine::Terrain {

void RoadNetwork::Init()
{
    static_cast<RoadGraph&>(*this) = {};
    m_meshes.clear();
}

void RoadNetwork::UnwrapAndApplyData(const std::optional<File::RoadDataContainer>& data, const GroundSurface& ground)
{
    Init();
    if (!data)
        return;
    ApplySettings(*data);
    if (TakeStoredGraph(*data)) {
        const bool isWhole = ReGenerateAllMesh();
        if (!DisableProjectToTerrain)
            ProjectAllMesh(ground);
        if (isWhole)
            return;
    }
    RebuildGraph(*data);
}

/// Older files lack some settings, which read as 0 and keep their defaults.
void RoadNetwork::ApplySettings(const File::RoadDataContainer& data)
{
    const auto take = [](float& setting, float stored) { setting = stored != 0 ? stored : setting; };
    const File::RoadBorderData& border = data.Border;
    take(FirstBorder.UvScale, border.BorderUvScale);
    take(FirstBorderCenterHeight, border.FirstBorderCenterHeight);
    if (border.BorderInner != 0 || border.BorderOuter != 0)
        FirstBorder = {border.BorderOuter, border.BorderInner, FirstBorder.UvScale};
    if (border.UseSecondBorder) {
        UseSecondBorder = true;
        SecondBorder = {border.SecondBorderOuter, border.SecondBorderInner, SecondBorder.UvScale};
        take(SecondBorder.UvScale, border.SecondBorderUvScale);
    }
    DisableProjectToTerrain |= data.DisableProjectToTerrain;
}

void RoadNetwork::ResetAllBoraderParameter(const std::optional<File::RoadBorderData>& borderData)
{
    if (!borderData) {
        FirstBorder = DefaultFirstBorder;
        SecondBorder = DefaultSecondBorder;
        return;
    }
    FirstBorder = {borderData->BorderOuter, borderData->BorderInner, borderData->BorderUvScale};
    UseSecondBorder = borderData->UseSecondBorder;
    SecondBorder = {borderData->SecondBorderOuter, borderData->SecondBorderInner, borderData->SecondBorderUvScale};
}

File::RoadDataContainer RoadNetwork::WarpData() const
{
    File::RoadDataContainer data{.Border = {FirstBorder.OuterWidth, FirstBorder.InnerWidth, FirstBorder.UvScale,
                                            FirstBorderCenterHeight, UseSecondBorder, SecondBorder.OuterWidth,
                                            SecondBorder.InnerWidth, SecondBorder.UvScale},
                                 .DisableProjectToTerrain = DisableProjectToTerrain};
    StoreGraph(data);
    return data;
}

bool RoadNetwork::ReGenerateAllMesh()
{
    m_meshes.clear();
    bool isWhole = true;
    std::vector<bool> walked(Edges().size());
    for (int slot = 0; slot < std::ssize(walked) && Nodes().size() >= 2; ++slot) {
        if (walked[slot])
            continue;
        const RoadContour contour = GenerateContour(slot, walked);
        isWhole &= contour.IsSuccess;
        const RoadBody body = CollectBodyMeshData(contour.Nodes);
        m_meshes.push_back({body.Mesh, CollectBorderMeshData(body, FirstBorder, RandomSeed)});
        if (UseSecondBorder)
            m_meshes.back().SecondBorder = CollectBorderMeshData(body, SecondBorder, RandomSeed);
    }
    return isWhole;
}

void RoadNetwork::ProjectAllMesh(const GroundSurface& ground)
{
    for (RoadMeshes& meshes : m_meshes) {
        ProjectMeshToTerrain(meshes.Body, ground);
        ProjectMeshToTerrain(meshes.Border, ground);
        if (meshes.SecondBorder)
            ProjectMeshToTerrain(*meshes.SecondBorder, ground);
    }
}

} // namespace ZEVO::Engine::Terrain
