#pragma once

// A member is optional where a missing key means something other than an empty value.

#include "Engine/Terrain/File/Values.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZEVO::Engine::Terrain::File {

/// A JSON object whose keys are data, in file order.
template <typename T>
using Dictionary = std::vector<std::pair<std::string, T>>;

struct BezierPointData {
    FVector3 LocalPosition;
    FVector4 LocalRotation;
    FVector3 LocalScale;
    int HandleMode = 0; ///< 0 free, 1 aligned, 2 mirrored: how an editor moves the handles.
    FVector3 PrecedingControlPointLocalPosition;
    FVector3 FollowingControlPointLocalPosition;
};

struct BezierSplineData {
    std::vector<BezierPointData> EndPoints;
};

struct CtrlPtData {
    FVector3 Position;
    bool IsBorder = false;
    bool IsRamp = false;
    int TileSetId = 0; ///< 0 shapes tiles from the splines; k uses the k-th tile set.
    std::vector<int> TextureValue;
    std::vector<int> TextureVariation;
    bool IsClamped = false;
};

struct TileVariation {
    int TileIndex = 0;
    int Variation = 0;
};

struct TileMapDataContainer {
    std::vector<BezierSplineData> SpListData; ///< Outer, inner, ramp, border outer and border inner profile.
    int MapWidth = 0;
    int MapHeight = 0;
    float TileSize = 0;
    float MapYScale = 0;
    int SubdivLevel = 0;
    std::vector<CtrlPtData> CtrlPtsData; ///< Column by column; missing points take defaults.
    std::vector<int> ClampTileId;
    std::vector<TileVariation> SpecialTileVariations;
    bool UseGridGraph = false;
    bool DisableBorder = false;
};

/// A node of a road or of a way-point path.
struct NodeData {
    float Radius = 0;
    float ArcRadius = 0;
    bool IsCurveCenter = false;
    std::optional<std::vector<int>> EIndexList;
    float TexBlend = 0;
};

struct EdgeData {
    int StartNodeIndex = 0;
    int EndNodeIndex = 0;
    int NextEdgeIndex = 0;
    int TwinEdgeIndex = 0;
};

struct RoadBorderData {
    float BorderOuter = 0;
    float BorderInner = 0;
    float BorderUvScale = 0;
    float FirstBorderCenterHeight = 0;
    bool UseSecondBorder = false;
    float SecondBorderOuter = 0;
    float SecondBorderInner = 0;
    float SecondBorderUvScale = 0;

    bool operator==(const RoadBorderData&) const = default;
};

struct RoadDataContainer {
    std::vector<NodeData> NodesData;
    std::optional<std::vector<EdgeData>> EdgesData;
    std::vector<FVector3> PtList;
    RoadBorderData Border; ///< Its keys stand directly in the container.
    bool DisableProjectToTerrain = false;
};

/// Asset paths. An empty one means the default, or none where there is no default.
struct MaterialSetting {
    std::string TileMatPath;
    std::string WaterMaterialPath;
    std::string RoadPavMatPath;
    std::string RoadBorderMatPath;
    std::string RoadSecondBorderMatPath;
    std::optional<std::vector<std::string>> LayerTexturePaths;
    std::string PostEffectMatPath;
    std::vector<bool> LayerLockStatus;
    std::optional<RoadBorderData> RoadBorder;
};

struct TileSetData {
    std::vector<std::string> TileSetPaths;
};

struct PropLayerInfo {
    std::string Name;
    bool Display = false;
};

struct ColorSetting {
    int R = 0, G = 0, B = 0, A = 0;
};

struct SpritePropData {
    bool IsBillboard = false;
    int RenderPriority = 0;
    ColorSetting TintColor;
};

/// Entry k of each per-prop list describes prop k; `PrefabIds` sets the count.
struct PropsDataContainer {
    std::vector<std::string> PrefabsPath;
    std::vector<int> PrefabIds;
    std::vector<FMatrix> MatrixData;
    std::vector<FVector2> BoxesSizeData;
    std::vector<float> ContoursLocation;
    Dictionary<PropLayerInfo> LayerSettings; ///< A key is one character followed by the layer's id.
    std::vector<int> PropLayers;
    std::optional<std::vector<std::string>> PropTags;
    std::optional<std::vector<SpritePropData>> SpriteProps;
};

struct WaterDataContainer {
    std::vector<float> WaterLevels;
    std::optional<std::vector<FVector2>> PickLocation;
};

/// One path's entries. Older files wrap the array in an object with the key "values".
template <typename T>
struct PathList {
    std::vector<T> Values;
};
using NodeDataList = PathList<NodeData>;
using FVector3List = PathList<FVector3>;

struct WayPointDataContainer {
    std::vector<std::string> PathNameData;
    std::vector<NodeDataList> RawPathesData;
    std::vector<FVector3List> RawPathesLocData;
    std::vector<NodeData> AdditionalNodesData;
    std::vector<FVector3> AdditionalNodesLocData;
    std::vector<bool> DisableRallyStatus;
};

struct SerializableUnit {
    std::string UnitName;
    std::vector<float> Position;
    std::vector<float> Rotation;
};

struct UnitsDataContainer {
    std::vector<SerializableUnit> UnitsData;
};

struct TerrainChunkDefinition {
    std::string Id;
    FVector2 Center;
    FVector2 StartPoint;
    FVector2 Size;
};

struct TerrainChunkDataContainer {
    bool UseTerrainChunk = false;
    std::vector<TerrainChunkDefinition> TerrainChunkDefinitions;
};

struct LightAttributes {
    int LightType = 0; ///< 0 spot, 1 directional, 2 point, 3 area, 4 disc.
    FVector4 LightColor;
    float Intensity = 0;
    float IndirectMultiplier = 0;
    float Range = 0;
    float SpotAngle = 0;
    float InnerSpotAngle = 0;
    int ShadowType = 0; ///< 0 none, 1 hard, 2 soft.
    float ShadowStrength = 0;
    int ShadowResolution = 0;
    float ShadowBias = 0;
    float ShadowNormalBias = 0;
    float ShadowNearPlane = 0;
};

struct CustomLightData {
    FVector3 Position;
    FVector3 Rotation; ///< Euler angles in degrees.
    std::string LightName;
    bool Enabled = false;
    std::optional<LightAttributes> Attributes;
};

struct CustomLightDataContainer {
    FVector4 AmbientLight;
    std::optional<std::vector<CustomLightData>> LightData;
};

/// A whole "Terrain.json".
struct TerrainDataContainer {
    std::optional<TileMapDataContainer> TileMapData;
    std::optional<RoadDataContainer> RoadData;
    std::optional<MaterialSetting> MatSetting;
    std::optional<TileSetData> TileSetSetting;
    std::optional<PropsDataContainer> PropsData;
    std::optional<WaterDataContainer> WaterData;
    std::optional<WayPointDataContainer> WaypointsData;
    std::optional<UnitsDataContainer> UnitsData;
    std::optional<TerrainChunkDataContainer> TerrainChunkData;
    std::optional<CustomLightDataContainer> CustomLightData;
};

struct PointPair {
    FVector3 LeftPoint;
    FVector3 RightPoint;
};

struct Route {
    std::vector<PointPair> PointPairs;
    bool DisableRally = false;
};

/// A whole "Waypoints.json": the sampled routes that units follow.
struct WayPointsData {
    Dictionary<Route> RoutesData;
};

/// Skips unknown keys. Throws `std::runtime_error`, naming the field, for broken JSON or a value of the wrong kind.
TerrainDataContainer ParseTerrain(std::string_view json);

/// Reads the table of old asset paths and the paths that replace them.
Dictionary<std::string> ParsePathTable(std::string_view json);

std::string ToJson(const TerrainDataContainer& terrain);
std::string ToJson(const WayPointsData& routes);

} // namespace ZEVO::Engine::Terrain::File
