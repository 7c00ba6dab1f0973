/*
 * Maps the terrain file's records to JSON through overloads that differ only in the record they
 * take. `field` is called with a key and a member, and has to return something that can be called
 * the same way, because the calls are chained. Records come by non-const reference, so one
 * description serves both for filling them and for reading them out, and the two directions cannot
 * drift apart. The keys are the file's format: a member can be renamed freely, but a changed key
 * no longer matches existing files. No values or list lengths are checked here.
 */
#pragma once

// Each `Describe` shows a record's members, with their JSON keys, to the reader or to the writer.

#include "Engine/Terrain/File/TerrainFile.h"

namespace ZEVO::Engine::Terrain::File {

// The members are X and Y, so this is not the simulation's `FVector2`, which has x and y.
void Describe(auto& field, FVector2& r)
{
    field("X", r.X)("Y", r.Y);
}

void Describe(auto& field, FVector3& r)
{
    field("X", r.X)("Y", r.Y)("Z", r.Z);
}

void Describe(auto& field, FVector4& r)
{
    field("X", r.X)("Y", r.Y)("Z", r.Z)("W", r.W);
}

void Describe(auto& field, FMatrix& r)
{
    // Row and column come from one counter: i = 6 gives the key "M12" and the member M[1][2]. The
    // key is a temporary string, so `field` must not hold on to a reference to it after the call.
    for (int i = 0; i < 16; ++i)
        field(std::string{'M', "0123"[i / 4], "0123"[i % 4]}, r.M[i / 4][i % 4]);
}

// Both control points are shown whatever `HandleMode` holds.
void Describe(auto& field, BezierPointData& r)
{
    field("LocalPosition", r.LocalPosition)("LocalRotation", r.LocalRotation)("LocalScale", r.LocalScale);
    field("HandleMode", r.HandleMode);
    field("PrecedingControlPointLocalPosition", r.PrecedingControlPointLocalPosition);
    field("FollowingControlPointLocalPosition", r.FollowingControlPointLocalPosition);
}

// A record with a single member is still an object with one key in the file, not a bare list.
void Describe(auto& field, BezierSplineData& r)
{
    field("EndPoints", r.EndPoints);
}

void Describe(auto& field, CtrlPtData& r)
{
    field("Position", r.Position)("IsBorder", r.IsBorder)("IsRamp", r.IsRamp)("TileSetId", r.TileSetId);
    field("TextureValue", r.TextureValue)("TextureVariation", r.TextureVariation)("IsClamped", r.IsClamped);
}

void Describe(auto& field, TileVariation& r)
{
    // These keys say nothing of their meaning: "Item1" is the tile's index and "Item2" its
    // variation, so 7 and 2 mean variation 2 of tile 7. Swapping them would exchange the two
    // numbers.
    field("Item1", r.TileIndex)("Item2", r.Variation);
}

void Describe(auto& field, TileMapDataContainer& r)
{
    field("SpListData", r.SpListData)("MapWidth", r.MapWidth)("MapHeight", r.MapHeight)("TileSize", r.TileSize);
    field("MapYScale", r.MapYScale)("SubdivLevel", r.SubdivLevel)("CtrlPtsData", r.CtrlPtsData);
    field("ClampTileId", r.ClampTileId)("SpecialTileVariations", r.SpecialTileVariations);
    // "useGridGraph" starts with a small letter, unlike the other keys of this record. JSON keys
    // are case-sensitive, so it has to stay that way.
    field("useGridGraph", r.UseGridGraph)("DisableBorder", r.DisableBorder);
}

void Describe(auto& field, NodeData& r)
{
    field("Radius", r.Radius)("ArcRadius", r.ArcRadius)("IsCurveCenter", r.IsCurveCenter);
    field("EIndexList", r.EIndexList)("TexBlend", r.TexBlend);
}

// Links are stored as index numbers and not as nested records, so describing an edge does not lead
// on into its neighbours.
void Describe(auto& field, EdgeData& r)
{
    field("StartNodeIndex", r.StartNodeIndex)("EndNodeIndex", r.EndNodeIndex);
    field("NextEdgeIndex", r.NextEdgeIndex)("TwinEdgeIndex", r.TwinEdgeIndex);
}

void Describe(auto& field, RoadBorderData& r)
{
    field("BorderOuter", r.BorderOuter)("BorderInner", r.BorderInner)("BorderUvScale", r.BorderUvScale);
    field("FirstBorderCenterHeight", r.FirstBorderCenterHeight)("UseSecondBorder", r.UseSecondBorder);
    field("SecondBorderOuter", r.SecondBorderOuter)("SecondBorderInner", r.SecondBorderInner);
    field("SecondBorderUvScale", r.SecondBorderUvScale);
}

void Describe(auto& field, RoadDataContainer& r)
{
    field("NodesData", r.NodesData)("EdgesData", r.EdgesData)("PtList", r.PtList);
    // Called directly and not through `field`, so the border's keys lie flat in the road's own
    // object, with "BorderOuter" beside "NodesData". A new key in either record must therefore not
    // repeat one in the other.
    Describe(field, r.Border);
    field("DisableProjectToTerrain", r.DisableProjectToTerrain);
}

void Describe(auto& field, MaterialSetting& r)
{
    field("TileMatPath", r.TileMatPath)("WaterMaterialPath", r.WaterMaterialPath);
    field("RoadPavMatPath", r.RoadPavMatPath)("RoadBorderMatPath", r.RoadBorderMatPath);
    field("RoadSecondBorderMatPath", r.RoadSecondBorderMatPath)("LayerTexturePaths", r.LayerTexturePaths);
    field("PostEffectMatPath", r.PostEffectMatPath)("LayerLockStatus", r.LayerLockStatus);
    // Here the border has a key of its own, and that key differs from the member's name.
    field("RoadBorderData", r.RoadBorder);
}

void Describe(auto& field, TileSetData& r)
{
    field("TileSetPaths", r.TileSetPaths);
}

// Small letters here, while the records around it use capitals.
void Describe(auto& field, PropLayerInfo& r)
{
    field("name", r.Name)("display", r.Display);
}

void Describe(auto& field, ColorSetting& r)
{
    field("R", r.R)("G", r.G)("B", r.B)("A", r.A);
}

void Describe(auto& field, SpritePropData& r)
{
    field("IsBillboard", r.IsBillboard)("RenderPriority", r.RenderPriority)("TintColor", r.TintColor);
}

void Describe(auto& field, PropsDataContainer& r)
{
    field("PrefabsPath", r.PrefabsPath)("PrefabIds", r.PrefabIds)("MatrixData", r.MatrixData);
    field("BoxesSizeData", r.BoxesSizeData)("ContoursLocation", r.ContoursLocation);
    field("LayerSettings", r.LayerSettings)("PropLayers", r.PropLayers)("PropTags", r.PropTags);
    // The key is "SpritePropData", although the member is `SpriteProps`.
    field("SpritePropData", r.SpriteProps);
}

void Describe(auto& field, WaterDataContainer& r)
{
    field("WaterLevels", r.WaterLevels)("PickLocation", r.PickLocation);
}

void Describe(auto& field, WayPointDataContainer& r)
{
    // The spelling "Pathes" is part of the keys, and correcting it would lose the data of existing
    // files.
    field("PathNameData", r.PathNameData)("RawPathesData", r.RawPathesData);
    field("RawPathesLocData", r.RawPathesLocData)("AdditionalNodesData", r.AdditionalNodesData);
    field("AdditionalNodesLocData", r.AdditionalNodesLocData)("DisableRallyStatus", r.DisableRallyStatus);
}

void Describe(auto& field, SerializableUnit& r)
{
    field("UnitName", r.UnitName)("Position", r.Position)("Rotation", r.Rotation);
}

void Describe(auto& field, UnitsDataContainer& r)
{
    field("UnitsData", r.UnitsData);
}

// Centre, start point and size are all stored; none is worked out from the others here.
void Describe(auto& field, TerrainChunkDefinition& r)
{
    field("Id", r.Id)("Center", r.Center)("StartPoint", r.StartPoint)("Size", r.Size);
}

void Describe(auto& field, TerrainChunkDataContainer& r)
{
    // The definitions go through even when `UseTerrainChunk` is false, so switching it off does
    // not lose them.
    field("UseTerrainChunk", r.UseTerrainChunk)("TerrainChunkDefinitions", r.TerrainChunkDefinitions);
}

// From here to the light container the keys start with small letters while the members start with
// capitals, so a key cannot be copied from its member's name.
void Describe(auto& field, LightAttributes& r)
{
    field("lightType", r.LightType)("lightColor", r.LightColor)("intensity", r.Intensity);
    field("indirectMultiplier", r.IndirectMultiplier)("range", r.Range)("spotAngle", r.SpotAngle);
    field("innerSpotAngle", r.InnerSpotAngle)("shadowType", r.ShadowType)("shadowStrength", r.ShadowStrength);
    field("shadowResolution", r.ShadowResolution)("shadowBias", r.ShadowBias);
    field("shadowNormalBias", r.ShadowNormalBias)("shadowNearPlane", r.ShadowNearPlane);
}

void Describe(auto& field, CustomLightData& r)
{
    field("position", r.Position)("rotation", r.Rotation)("lightName", r.LightName)("enabled", r.Enabled);
    // The attributes form a nested object, under a longer key than the member's name.
    field("lightAttributes", r.Attributes);
}

void Describe(auto& field, CustomLightDataContainer& r)
{
    field("ambientLight", r.AmbientLight)("lightData", r.LightData);
}

// Gathers the parts of a terrain, with keys in capitals again.
void Describe(auto& field, TerrainDataContainer& r)
{
    field("TileMapData", r.TileMapData)("RoadData", r.RoadData)("MatSetting", r.MatSetting);
    field("TileSetSetting", r.TileSetSetting)("PropsData", r.PropsData)("WaterData", r.WaterData);
    field("WaypointsData", r.WaypointsData)("UnitsData", r.UnitsData)("TerrainChunkData", r.TerrainChunkData);
    field("CustomLightData", r.CustomLightData);
}

// Left and right share one record, so a list of pairs cannot have sides of uneven length, as two
// separate lists can.
void Describe(auto& field, PointPair& r)
{
    field("LeftPoint", r.LeftPoint)("RightPoint", r.RightPoint);
}

void Describe(auto& field, Route& r)
{
    field("PointPairs", r.PointPairs)("DisableRally", r.DisableRally);
}

// The routes sit under a key, so the JSON is an object and not a bare list.
void Describe(auto& field, WayPointsData& r)
{
    field("RoutesData", r.RoutesData);
}

} // namespace ZEVO::Engine::Terrain::File
