// Reads and writes tile sets, their patches and the editor's presets (`TerrainPresets`); see TileSet.h.

#include "Engine/Terrain/Tiles/TileSet.h"

#include "Engine/Terrain/Tiles/MeshDataGenerator.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Assets/Fields.h"

#include <algorithm>
#include <numeric>

namespace ZEVO::Engine::Terrain {
namespace {

using Platform::FieldReader;
using Platform::Fields;
using Platform::Json;

MeshPatch ConvertMeshToMeshPatch(const MeshData& mesh)
{
    MeshPatch patch{.Points = mesh.Positions, .Normals = mesh.Normals, .Uv2s = mesh.Uvs, .Tris = mesh.Indices};
    // Raises the mesh by half a unit, so a source that spans -0.5 to 0.5 in height stands on 0 and
    // reaches 1.
    for (glm::vec3& point : patch.Points)
        point.y += 0.5f;
    return patch;
}

// Turns a value into JSON by its type, calling itself for the items of a list. The order of the
// branches matters: vectors are known by their static `length()`, and other iterable types count
// as lists. A `std::string` would therefore come out as a list of characters.
template <typename T>
Json Write(const T& value)
{
    Json::Array items;
    if constexpr (requires { T::length(); }) {
        for (int i = 0; i < T::length(); ++i)
            items.push_back(value[i]);
    } else if constexpr (std::ranges::range<T>) {
        for (const auto& item : value)
            items.push_back(Write(item));
    } else if constexpr (std::is_same_v<T, TileInfo>) {
        // Only heights and the reverse flag are written. The spline ids of a shape are not part of
        // a tile set's key.
        return Json::Object{{"Heights", Write(value.Heights)}, {"ReverseInner", value.ReverseInner}};
    } else if constexpr (std::is_same_v<T, MeshPatchCollection>) {
        return Json::Object{{"Key", Write(value.Key)}, {"MeshPatches", Write(value.MeshPatches)}};
    } else if constexpr (std::is_same_v<T, std::shared_ptr<MeshPatch>>) {
        // The pointer is followed without a test, so a collection must not hold a null patch.
        return Json::Object{{"Points", Write(value->Points)},
                            {"Normals", Write(value->Normals)},
                            {"Uv2s", Write(value->Uv2s)},
                            {"Tris", Write(value->Tris)}};
    } else {
        // Numbers and flags end up here and convert to `Json` directly.
        return value;
    }
    return items;
}

} // namespace

// The asset reader finds these by their argument types.

static void ReadValue(const FieldReader& reader, TileInfo& key)
{
    Platform::Vec4 heights{};
    Fields fields;
    fields.Add("Heights", heights);
    fields.Add("ReverseInner", key.ReverseInner);
    reader.ReadFields(fields);
    // The spline ids keep their defaults, as they do in the shape that `GetMeshPatchData` hands to
    // `UseTileSetPatch`, so the two can compare equal.
    key.Heights = {heights[0], heights[1], heights[2], heights[3]};
}

static void ReadValue(const FieldReader& reader, MeshPatch& patch)
{
    Fields fields;
    fields.Add("Points", patch.Points);
    fields.Add("Normals", patch.Normals);
    fields.Add("Uv2s", patch.Uv2s);
    fields.Add("Tris", patch.Tris);
    reader.ReadFields(fields);

    const std::size_t count = patch.Points.size();
    // Texture coordinates may be missing altogether, but a partial list is refused.
    if (patch.Normals.size() != count || (!patch.Uv2s.empty() && patch.Uv2s.size() != count))
        throw std::runtime_error("A patch needs one normal for each point, and one texture coordinate if it has any.");
    // Indices are compared as `std::size_t`, where a negative one would turn into a huge number
    // and be refused too. A patch with no points and no triangles passes.
    if (patch.Tris.size() % 3 != 0 ||
        std::ranges::any_of(patch.Tris, [&](std::size_t index) { return index >= count; }))
        throw std::runtime_error("A patch's triangles need three of its points each.");
}

static void ReadValue(const FieldReader& reader, MeshPatchCollection& collection)
{
    // The patches are read as plain values, then moved into shared pointers, which lets copies of
    // the collection share them.
    std::vector<MeshPatch> patches;
    Fields fields;
    fields.Add("Key", collection.Key);
    fields.Add("MeshPatches", patches);
    reader.ReadFields(fields);
    for (MeshPatch& patch : patches)
        collection.MeshPatches.push_back(std::make_shared<MeshPatch>(std::move(patch)));
}

void TileSet::AddMeshPatch(const std::array<int, 4>& heights, const MeshData& sourceMesh, bool isReverse)
{
    TileInfo key{.ReverseInner = isReverse};
    std::ranges::copy(heights, key.Heights.begin());
    // A shape that is already present gains another variant instead of a second entry, since
    // `GetTileSetDict` throws on a repeated key.
    auto collection = std::ranges::find(m_tileSetData, key, &MeshPatchCollection::Key);
    if (collection == m_tileSetData.end()) {
        // Inserting can move the vector's storage, so the iterator is taken anew from the result.
        collection = m_tileSetData.insert(collection, {key});
        // `Keys` is rebuilt to match the collections one for one, in the same order.
        Keys.resize(m_tileSetData.size());
        std::ranges::transform(m_tileSetData, Keys.begin(), &MeshPatchCollection::Key);
    }
    collection->MeshPatches.push_back(std::make_shared<MeshPatch>(ConvertMeshToMeshPatch(sourceMesh)));

    // The sum equals the number of high corners as long as each height is 0 or 1. For a sum of 2,
    // {1, 0, 1, 0} has equal opposite corners and counts as a diagonal, while {1, 1, 0, 0} counts
    // as an edge.
    const int highCorners = std::accumulate(heights.begin(), heights.end(), 0);
    CenterCount += highCorners == 0;
    CornerCount += highCorners == 1;
    (heights[0] == heights[2] ? DiagnalCount : EdgeCount) += highCorners == 2;
    ConcaveCount += highCorners == 3;
    // The set becomes valid once each of the five kinds has a patch. Later additions cannot undo
    // this; `ClearData` does.
    IsValid |= std::min({CenterCount, CornerCount, EdgeCount, DiagnalCount, ConcaveCount}) > 0;
}

void TileSet::ClearData()
{
    // The id is reset along with the counts. `MeshPatchList` keeps its content until the next
    // `SaveData`.
    CenterCount = CornerCount = EdgeCount = DiagnalCount = ConcaveCount = TileSetId = 0;
    m_tileSetData.clear();
    Keys.clear();
    IsValid = false;
}

void TileSet::SaveData()
{
    // `ToJson` and `GetTileSetDict` read `MeshPatchList`, so added patches reach them only after
    // this call. An incomplete set empties the list. The copy shares its patches with the working
    // list.
    MeshPatchList = IsValid ? m_tileSetData : std::vector<MeshPatchCollection>();
}

std::string TileSet::ToJson() const
{
    // Apart from "type", the names must match those in `Describe`, or a written set would not read
    // back whole.
    const Json json =
        Json::Object{{"type", Type.Name},      {"TileSetName", TileSetName},   {"BorderTileMirror", BorderTileMirror},
                     {"TileSetId", TileSetId}, {"CenterCount", CenterCount},   {"CornerCount", CornerCount},
                     {"EdgeCount", EdgeCount}, {"DiagnalCount", DiagnalCount}, {"ConcaveCount", ConcaveCount},
                     {"IsValid", IsValid},     {"Keys", Write(Keys)},          {"MeshPatchList", Write(MeshPatchList)}};
    return json.Dump();
}

void TileSet::Describe(Fields& fields)
{
    fields.Add("TileSetName", TileSetName);
    fields.Add("BorderTileMirror", BorderTileMirror);
    fields.Add("TileSetId", TileSetId);
    fields.Add("CenterCount", CenterCount);
    fields.Add("CornerCount", CornerCount);
    fields.Add("EdgeCount", EdgeCount);
    fields.Add("DiagnalCount", DiagnalCount);
    fields.Add("ConcaveCount", ConcaveCount);
    fields.Add("IsValid", IsValid);
    fields.Add("Keys", Keys);
    // Reading fills this list, not `m_tileSetData`, which `AddMeshPatch` works on.
    fields.Add("MeshPatchList", MeshPatchList);
}

std::map<TileInfo, MeshPatchCollection> GetTileSetDict(const TileSet& tileSet)
{
    std::map<TileInfo, MeshPatchCollection> dictionary;
    // A set that is not valid gives no shapes, so tiles that use it get the flat patch.
    if (!tileSet.IsValid)
        return dictionary;
    // All originals go in before any mirror image. In a single pass, a mirror image could take the
    // key of a later original, which would then be reported as a duplicate.
    for (const MeshPatchCollection& collection : tileSet.MeshPatchList)
        if (!dictionary.emplace(collection.Key, collection).second)
            throw std::runtime_error("The tile set \"" + tileSet.Name + "\" holds one shape twice.");

    for (const MeshPatchCollection& collection : tileSet.MeshPatchList) {
        const TileInfo key = MeshDataGenerator::MirrorPatchInfo(collection.Key);
        // Mirror images join a shape that is already there. One that mirrors onto itself with 2
        // patches ends up with 4. The dictionary holds copies of the collections, so appending
        // here does not alter the list being walked.
        MeshPatchCollection& mirrored = dictionary.try_emplace(key, MeshPatchCollection{key}).first->second;
        for (const std::shared_ptr<MeshPatch>& patch : collection.MeshPatches)
            mirrored.MeshPatches.push_back(std::make_shared<MeshPatch>(MeshDataGenerator::MirrorMeshPatch(*patch)));
    }
    return dictionary;
}

void MatAndTileSetting::Describe(Fields& fields)
{
    fields.Add("SourceMatSettingFile", SourceMatSettingFile);
    fields.Add("TileSetPath", TileSetPath);
}

void TerrainPresets::Describe(Fields& fields)
{
    fields.Add("MatAndTileSettings", MatAndTileSettings);
}

} // namespace ZEVO::Engine::Terrain
