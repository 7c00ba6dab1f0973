// The sample level's island, drawn with the terrain's editing operations. x runs east and z north.

#include "Engine/Terrain/Geometry/QuadTree.h"
#include "Engine/Terrain/Roads/RoadNetwork.h"
#include "Engine/Terrain/Roads/WayPoints.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Tiles/TileMap.h"
#include "Platform/Scene/Math.h"
#include "Tools/SampleArt/Terrain/TerrainArt.h"

#include <algorithm>

namespace ZEVO::Tools {
namespace {

using namespace Engine::Terrain;
using glm::vec2;

// Builds the sample level in memory and returns it as two JSON texts, one for the terrain and one
// for the way points. `ShapeLand` sets heights, `PaintLand` picks textures from those heights, and
// `PlaceProps` reads both, so the three run in that order. `Coast`, `Blot` and `Leeway` are the
// shared measures that decide whether a point is water, hill or kept clear, and the road nodes and
// tower slots below feed them as well as the output. Moving one of those points therefore reshapes
// the land around it too.
constexpr glm::ivec2 MapSize{52, 41};
constexpr float WaterLevel = -0.35f;
// The values follow the order in which `MakeSampleIsland` adds the tile sets, cliffs first.
enum TileSetId { Cliffs = 1, Beaches = 2 };
// Counted from 0 for `ChangeCpTexture`, while `PlaceProps` compares the type read back from the
// map with `Sand + 1`.
enum Layer { LushGrass, Dirt, Sand, Flowers };

/// From the gate in the west, round the lake, to the pier in the east.
constexpr vec2 RoadNodes[] = {{9.5f, 21},     {15, 21},       {14, 13}, {20, 10.5f}, {28.5f, 12},
                              {28.5f, 21.5f}, {35.5f, 21.5f}, {35, 15}, {40.5f, 15}};
constexpr vec2 TowerSlots[] = {{11.5f, 18.5f}, {17.5f, 21.5f}, {11.5f, 13.5f}, {16.5f, 14.5f}, {24.5f, 8.5f},
                               {25.5f, 14.5f}, {25.5f, 21.5f}, {31.5f, 18.5f}, {31.5f, 14.5f}, {38.5f, 17.5f}};
constexpr vec2 Lake{21.5f, 17.5f}, Summit{22, 28.5f};

struct Landmark {
    std::string_view Prop;
    vec2 Place;
    float Turn;
    float Clearing; ///< The radius that is kept free of other props.
};

constexpr Landmark Landmarks[] = {{"Gate", {10, 21}, 0, 2.2f},           {"Pier", {40.3f, 15}, 0, 1.5f},
                                  {"Lighthouse", {24, 29}, 10, 1.6f},    {"Cottage", {36.6f, 11.9f}, -15, 1.6f},
                                  {"Cottage", {33.4f, 10.3f}, 20, 1.6f}, {"Cargo", {39.1f, 12.9f}, 30, 0.9f}};

// `size` stretches the pattern and `seed` shifts the point that is read, so calls with the same
// size and seed see the same pattern.
float Noise(vec2 place, float size, float seed)
{
    return PerlinNoise(place.x / size + seed * 17.3f, place.y / size + seed * 5.7f) - 0.5f;
}

/// Below 1 inside a rounded box with a wavy outline.
float Blot(vec2 place, vec2 centre, vec2 radii, float waviness)
{
    // Offsets are shares of the radii. Without waviness, (1, 0) gives 0.7 + 0.3 = 1, on the
    // outline, while the corner (1, 1) gives 0.99 + 0.3 = 1.29, outside. The centre's x is the
    // noise seed, so both summit terraces wave alike.
    const vec2 offset = glm::abs(place - centre) / radii;
    return 0.7f * glm::length(offset) + 0.3f * std::max(offset.x, offset.y) + waviness * Noise(place, 5.3f, centre.x);
}

// Grows outwards from the middle of the island with the shore at 1; callers use other thresholds
// for bands along it, such as 0.75 for the seaside.
float Coast(vec2 place)
{
    return Blot(place, {24, 19.5f}, {17.6f, 13.4f}, 0.24f);
}

// Takes the road as straight spans between nodes; the arcs that `LayRoad` sets play no part. The
// two dot products give how far along a span the place projects, 0 at one node and 1 at the next.
float DistanceToRoad(vec2 place)
{
    float distance = 1e9f;
    for (std::size_t i = 0; i + 1 < std::size(RoadNodes); ++i) {
        const vec2 from = RoadNodes[i], span = RoadNodes[i + 1] - from;
        distance = std::min(distance, glm::distance(place, Lerp(from, from + span,
                                                                glm::dot(place - from, span) / glm::dot(span, span))));
    }
    return distance;
}

/// How far a place is from all that has to stay level and free; negative inside it.
float Leeway(vec2 place)
{
    // The road keeps a margin of 1.3 and each slot one of 1.2, and the tighter one wins: 2 from
    // the road and 1.5 from a slot gives min(0.7, 0.3) = 0.3.
    float leeway = DistanceToRoad(place) - 1.3f;
    for (const vec2 slot : TowerSlots)
        leeway = std::min(leeway, glm::distance(place, slot) - 1.2f);
    return leeway;
}

// Visits columns 1 to 50 and rows 1 to 39. Leaving out the rim lets a visitor look one step to
// each side without leaving the map.
template <typename Visit>
void ForEachInnerPoint(Visit visit)
{
    for (int col = 1; col + 1 < MapSize.x; ++col)
        for (int row = 1; row + 1 < MapSize.y; ++row)
            visit(col, row, vec2(col, row));
}

/// The lowest and the highest of the points up to `reach` steps away.
vec2 HeightRange(const TileMap& map, vec2 place, float reach)
{
    // Starts inverted, so that the first of the nine samples replaces both ends.
    vec2 range(1e9f, -1e9f);
    for (const float east : {-reach, 0.0f, reach}) {
        for (const float north : {-reach, 0.0f, reach}) {
            const float height = map.GetTerrainHeightAtPoint(place.x + east, place.y + north);
            range = {std::min(range.x, height), std::max(range.y, height)};
        }
    }
    return range;
}

/// A tile set spans one level, so the land is built up terrace by terrace, each a step inside the one before.
void ShapeLand(TileMap& map)
{
    ForEachInnerPoint([&](int col, int row, vec2 place) {
        // Past the coast, land remains where the leeway is 0.2 or less, which carries the road and
        // slots over the shore. The lake and the columns east of 41 turn to water whatever the
        // leeway.
        const bool isWater =
            (Coast(place) > 1 && Leeway(place) > 0.2f) || (Blot(place, Lake, {3.2f, 2.7f}, 0.5f) < 1) || col > 41;
        map.ModifyCpHeight(col, row, isWater ? -1 : 0, isWater ? Beaches : Cliffs);
    });
    ForEachInnerPoint([&](int col, int row, vec2 place) {
        // Even the highest sample has to be under 0, so a point at -2 does not border ground at 0
        // and the drop stays at one level.
        if (HeightRange(map, place, 1).y < 0 && Coast(place) + 0.2f * Noise(place, 3.1f, 2) > 1.17f)
            map.ModifyCpHeight(col, row, -2, Beaches);
    });
    // Level 1 has to be finished before level 2, which is allowed just where the lowest sample
    // already stands at 1. A leeway above 1 keeps the cliffs back from the road and the slots.
    for (const float level : {1.0f, 2.0f}) {
        const vec2 size = level == 1 ? vec2(11, 4.4f) : vec2(5.5f, 2.6f);
        ForEachInnerPoint([&](int col, int row, vec2 place) {
            if (Blot(place, Summit, size, 0.5f) < 1 && HeightRange(map, place, 1).x >= level - 1 && Leeway(place) > 1)
                map.ModifyCpHeight(col, row, level, Cliffs);
        });
    }
}

void PaintLand(TileMap& map)
{
    // The first match wins: a slot gets dirt even at the seaside, sand comes before the grasses,
    // and a point that matches nothing keeps the texture it had.
    ForEachInnerPoint([&](int col, int row, vec2 place) {
        const float height = map.PointAt(col, row).Height();
        // The height test keeps sand off the terraces, however near the coast they reach.
        const bool isSeaside = Coast(place) > 0.75f && height <= 0;
        const bool isBeach = HeightRange(map, place, 1).x < 0 || (Coast(place) + 0.4f * Noise(place, 6, 3) > 0.98f);
        if (std::ranges::any_of(TowerSlots, [&](vec2 slot) { return glm::distance(place, slot) < 0.9f; }))
            map.ChangeCpTexture(col, row, 1, Dirt);
        else if (height < 0 || (isSeaside && isBeach))
            map.ChangeCpTexture(col, row, 1, Sand);
        else if (Noise(place, 4.7f, 4) > 0.04f && Leeway(place) > 0.5f)
            map.ChangeCpTexture(col, row, 1, LushGrass);
        else if (Noise(place, 2.9f, 5) > 0.12f)
            map.ChangeCpTexture(col, row, 1, Flowers);
    });
}

// Collects props for the level file. The ids, matrices and tags in `Data` are parallel lists with
// one entry for each `Add`, and an id is an index into the list of distinct prefab paths. `Stand`
// also records the ground it takes, which `Scatter` checks; a bare `Add` reserves nothing.
class Scenery {
public:
    // The tag list is optional and has to exist before `Add` appends to it.
    explicit Scenery(const TileMap& map) : m_map(map) { Data.PropTags.emplace(); }

    void Add(std::string_view prop, glm::vec3 position, float turn, glm::vec3 scale, std::string tag = {})
    {
        const std::string path = PropAddress(prop) + ".prefab";
        // For a path not yet listed the search stops at the end, so `id` equals the size, which is
        // the index that `push_back` then fills: with two paths listed, a new one gets 2.
        const auto id = std::ranges::find(Data.PrefabsPath, path) - Data.PrefabsPath.begin();
        if (id == std::ssize(Data.PrefabsPath))
            Data.PrefabsPath.push_back(path);
        File::FMatrix matrix = File::FMatrix::From(Platform::Compose(position, Platform::AngleAxis(turn, Up), scale));
        for (auto& row : matrix.M)
            std::ranges::transform(row, row.begin(), RoundToHundredths);
        Data.PrefabIds.push_back(static_cast<int>(id));
        Data.MatrixData.push_back(matrix);
        Data.PropTags->push_back(std::move(tag));
    }

    void Stand(const Landmark& mark, float scale = 1, std::string tag = {})
    {
        // Over water the prop stands at the surface, -0.35, rather than on the bed at -1 or -2.
        const float height = std::max(m_map.GetTerrainHeightAtPoint(mark.Place.x, mark.Place.y), WaterLevel);
        Add(mark.Prop, FromGround(mark.Place, height), mark.Turn, glm::vec3(scale), std::move(tag));
        m_taken.AddNode(std::make_shared<Element<int>>(Element<int>{0, AABB::Around(mark.Place, vec2(mark.Clearing))}));
    }

    /// Tries random places, and keeps those that are free and that `suits` accepts.
    template <typename Suits>
    void Scatter(std::string_view prop, int tries, float clearing, Suits suits)
    {
        for (int i = 0; i < tries; ++i) {
            // Place, turn and scale are drawn before the test, so a try uses up four random
            // numbers whether or not its prop is kept.
            const vec2 place{m_random.Between(2, MapSize.x - 3), m_random.Between(2, MapSize.y - 3)};
            const float turn = m_random.Between(0, 360), scale = m_random.Between(0.75f, 1.25f);
            if (suits(place) && !m_taken.CheckAABBIntersect(AABB::Around(place, vec2(clearing))))
                Stand({prop, place, turn, clearing}, scale);
        }
    }

    File::PropsDataContainer Data;

private:
    const TileMap& m_map;
    // Shared by the `Scatter` calls, so reordering them or changing a number of tries moves the
    // props that come later.
    RandomSequence m_random{11};
    QuadTree<int> m_taken{{vec2(0), vec2(MapSize)}, 10, 5};
};

File::PropsDataContainer PlaceProps(const TileMap& map)
{
    Scenery scenery(map);
    // Landmarks and the boulder go first and unchecked, so that scattered props make room for
    // them.
    for (const Landmark& landmark : Landmarks)
        scenery.Stand(landmark);
    scenery.Stand({"Rock", {22, 22}, 40, 1.4f}, 2.2f, "Boulder");

    // The comparison is exact, so a slope under even one of the nine samples rules the place out.
    const auto isLevel = [&](vec2 p) { return HeightRange(map, p, 0.5f).x == HeightRange(map, p, 0.5f).y; };
    const auto heightAt = [&](vec2 p) { return map.GetTerrainHeightAtPoint(p.x, p.y); };
    const auto isMeadow = [&](vec2 p, float leeway) {
        return isLevel(p) && heightAt(p) >= 0 && map.GetTerrainTypeAtPoint(p.x, p.y) != Sand + 1 && Leeway(p) > leeway;
    };
    // Seen from the south, a tree hides what lies north of it.
    const auto isWood = [&](vec2 p) {
        // The noise is the one by which `PaintLand` lays lush grass, with a lower threshold (-0.07
        // against 0.04), so woods can spill a little past the lush patches.
        return isMeadow(p, 0.6f) && Leeway(p + vec2(0, 1)) > 0.2f && heightAt(p + vec2(0, 2)) >= 0 &&
               Noise(p, 4.7f, 4) > -0.07f;
    };
    const auto inLake = [&](vec2 p) { return glm::distance(p, Lake) < 5 && heightAt(p) < 0; };
    // Pines keep north of a wavy line about y = 23, and as the first kind scattered they find the
    // most room.
    scenery.Scatter("Pine", 2600, 0.42f, [&](vec2 p) { return isWood(p) && p.y + 9 * Noise(p, 6, 6) > 23; });
    scenery.Scatter("Maple", 260, 0.55f, isWood);
    scenery.Scatter("Oak", 1300, 0.55f, isWood);
    scenery.Scatter("Bush", 330, 0.35f, [&](vec2 p) { return isMeadow(p, 0.4f); });
    scenery.Scatter("Rock", 110, 0.5f, [&](vec2 p) { return isLevel(p) && heightAt(p) >= 0 && Leeway(p) > 0.6f; });
    // Rocks in the shallows: on the bed at exactly -1, close to the shore and west of the pier.
    scenery.Scatter("Rock", 220, 0.5f,
                    [&](vec2 p) { return heightAt(p) == -1 && Coast(p) < 1.08f && !inLake(p) && p.x < 39; });
    // Reeds grow at the bank, where the point is under water but a sample 0.25 away reaches 0;
    // lily pads need an even bed instead.
    scenery.Scatter("Reeds", 900, 0.3f, [&](vec2 p) { return inLake(p) && HeightRange(map, p, 0.25f).y == 0; });
    scenery.Scatter("LilyPads", 650, 0.45f, [&](vec2 p) { return inLake(p) && isLevel(p); });
    scenery.Scatter("Tuft", 900, 0.15f, [&](vec2 p) { return isMeadow(p, 0); });

    // Four sheets round the map, which also cover its border tiles.
    constexpr float Far = 300, Inset = 2;
    // With a map of 52 by 41 and an inset of 2, the opening between the sheets runs from (2, 2) to
    // (49, 38).
    const vec2 low(Inset), high = vec2(MapSize) - 1.0f - Inset;
    // The first two sheets take the full length and the others fill the gap between them, so none
    // overlap. Each is placed by its lower corner and scaled to its full size, 0.02 above the
    // water level so that the two surfaces do not share a plane.
    for (const AABB& sheet : {AABB{vec2(-Far), {low.x, Far}}, AABB{{high.x, -Far}, vec2(Far)},
                              AABB{{low.x, -Far}, {high.x, low.y}}, AABB{{low.x, high.y}, {high.x, Far}}})
        scenery.Add("OpenSea", FromGround(sheet.LowerBound, WaterLevel + 0.02f), 0,
                    FromGround(sheet.HalfDim() * 2.0f, 1));
    return scenery.Data;
}

RoadNetwork LayRoad()
{
    RoadNetwork road;
    // Each node is added with the index of the one before it: -1 for the first, then 0, 1 and so
    // on.
    for (const vec2 node : RoadNodes)
        road.AddNode(static_cast<int>(road.Nodes().size()) - 1, node, 0.95f);
    // Covers all nodes, so the two ends get their own value afterwards.
    road.ChangeAllNodeArc(1.6f);
    road.ChangeNodeArc(0, -1.1f);
    road.ChangeNodeArc(static_cast<int>(road.Nodes().size()) - 1, -1.1f);
    return road;
}

File::CustomLightDataContainer Daylight()
{
    const File::LightAttributes sun{.LightType = 1,
                                    .LightColor = {1, 0.93f, 0.78f, 1},
                                    .Intensity = 0.6f,
                                    .ShadowType = 2,
                                    .ShadowStrength = 1,
                                    .ShadowBias = 0.05f};
    return {{0.56f, 0.61f, 0.7f, 1}, {{{{}, {48, -58, 0}, "Sun", true, sun}}}};
}

} // namespace

IslandFiles MakeSampleIsland()
{
    TileMap map;
    map.AddTileSet(MakeCliffSet());
    map.AddTileSet(MakeBeachSet());
    map.UnWrapAndApplyData(
        {{.MapWidth = MapSize.x, .MapHeight = MapSize.y, .TileSize = 1, .MapYScale = 1, .SubdivLevel = 3}});
    map.LockTextureVariation.fill(true);
    ShapeLand(map);
    PaintLand(map);

    const RoadNetwork road = LayRoad();
    WayPoints wayPoints;
    // The path takes the road's own nodes, so a change to the road carries over to the way points.
    wayPoints.RawPaths.push_back({"Main", false, road.Nodes()});
    wayPoints.SamplePaths(0.8f);

    // Slots are stored at height 0, which fits the ground because `ShapeLand` raises nothing where
    // the leeway is 1 or less.
    File::UnitsDataContainer units;
    for (const vec2 slot : TowerSlots)
        units.UnitsData.push_back({"Tower Slot", {slot.x, 0, slot.y}, {0, 0, 0, 1}});

    const File::TerrainDataContainer terrain{
        .TileMapData = map.WrapData(),
        .RoadData = road.WarpData(),
        .TileSetSetting = {{{std::string(TerrainAssets::CliffSet), std::string(BeachTileSetPath)}}},
        .PropsData = PlaceProps(map),
        .WaterData = {{{WaterLevel, WaterLevel}, {{{1, 1}, File::FVector2::From(Lake)}}}},
        .WaypointsData = wayPoints.WrapData(),
        .UnitsData = units,
        .CustomLightData = Daylight()};
    return {File::ToJson(terrain), File::ToJson(wayPoints.ConvertToOutputData())};
}

} // namespace ZEVO::Tools
