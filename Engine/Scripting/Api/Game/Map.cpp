// Script functions of the map: its size and terrain, prop layers, terrain chunks, lights, the sky and the weather.
// Here only the answers without terrain or weather and the shortest fade (`ShortestFade`); the rest is decided in
// Engine/Terrain/Tiles/TileMap.cpp (size, type and height at a point), Terrain/Scene/TerrainChunks.cpp (chunk copies),
// Terrain/Props/PropPlacementControl.cpp (prop layers), Terrain/Lights/LightGenerator.cpp (named lights' fades) and
// Engine/Presentation/Renderers/Weather/WeatherManager.cpp (weather, time of day, ambient and sky colours).
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/SceneParts.h"
#include "Engine/Terrain/Lights/LightGenerator.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Presentation::WeatherManager;
using Terrain::TerrainIo;

/// The shortest fade of the ambient light and the sky, so that a change is never a jump within one frame.
constexpr float ShortestFade = 0.015f;

// Finds the terrain anew on every call and keeps no pointer, so a scene change between two script
// calls cannot leave a stale one. Null means either no terrain or a terrain without its tile map
// generator; callers must test the result before use.
const Terrain::TileMap* TileMapOf(const ScriptingApi& side)
{
    const TerrainIo* const terrain = FindInScene<TerrainIo>(side);
    return terrain && terrain->TileMapGenerator ? terrain->TileMapGenerator.Get() : nullptr;
}

// Here the terrain alone is enough, with no second part to wait for as in TileMapOf. The pointer
// leads into the terrain, so use it within the call and do not store it beyond the terrain's life.
Terrain::TerrainChunks* ChunksOf(const ScriptingApi& side)
{
    TerrainIo* const terrain = FindInScene<TerrainIo>(side);
    return terrain ? &terrain->Chunks : nullptr;
}

// The light generator can be missing although the terrain is there, so both are tested. Callers
// treat the two cases alike: setters do nothing and the colour getter answers with a default
// colour.
Terrain::LightGenerator* LightsOf(const ScriptingApi& side)
{
    TerrainIo* const terrain = FindInScene<TerrainIo>(side);
    return terrain && terrain->LightGenerator ? terrain->LightGenerator.Get() : nullptr;
}

// A scene without a tile map gives a default Float2 instead of an error, so scripts can call this
// in any scene.
Float2 GetMapSize(ScriptingApi& side)
{
    const Terrain::TileMap* const map = TileMapOf(side);
    return map ? Float2::From(map->GetMapSize()) : Float2{};
}

Float2 GetMapCenterPoint(ScriptingApi& side)
{
    const Terrain::TileMap* const map = TileMapOf(side);
    return map ? Float2::From(map->GetMapCenter()) : Float2{};
}

// Without a tile map the answer is 0, and nothing else tells the script that the terrain was
// missing. The point is passed on as given; no range check against the map's size happens here.
int GetTerrainTypeAtPoint(ScriptingApi& side, float x, float z)
{
    const Terrain::TileMap* const map = TileMapOf(side);
    return map ? map->GetTerrainTypeAtPoint(x, z) : 0;
}

// Takes the same ground coordinates as GetTerrainTypeAtPoint and likewise answers 0 without a tile
// map, so 0 is not proof that ground was found at that height.
float GetTerrainHeightAtPoint(ScriptingApi& side, float x, float z)
{
    const Terrain::TileMap* const map = TileMapOf(side);
    return map ? map->GetTerrainHeightAtPoint(x, z) : 0;
}

/// Prop layers change only once the terrain's props are in place.
TerrainIo* PropsOf(const ScriptingApi& side)
{
    TerrainIo* const terrain = FindInScene<TerrainIo>(side);
    // Tests the PropController but returns the terrain, because the layer functions called below
    // are the terrain's own methods.
    return terrain && terrain->PropController ? terrain : nullptr;
}

// A call made before the props are in place is dropped: it is neither queued nor reported, and a
// script that needs it must call again.
void ChangePropLayerDisplay(ScriptingApi& side, const std::string& layerName, bool display)
{
    if (TerrainIo* const terrain = PropsOf(side))
        terrain->ChangePropLayerDisplay(layerName, display);
}

// The same gate applies to loading, so a request that comes too early starts no load later. The
// initialDisplay value is lost with it.
void LoadPropLayer(ScriptingApi& side, const std::string& layerName, bool initialDisplay)
{
    if (TerrainIo* const terrain = PropsOf(side))
        terrain->LoadPropLayer(layerName, initialDisplay);
}

void UnloadPropLayer(ScriptingApi& side, const std::string& layerName)
{
    if (TerrainIo* const terrain = PropsOf(side))
        terrain->UnloadPropLayer(layerName);
}

// False has two meanings: the terrain or its props are not there yet, or the terrain itself
// answers false for this layer. A script polling this after an early LoadPropLayer may therefore
// wait for a load that was never passed on.
bool GetPropLayerLoadStatus(ScriptingApi& side, const std::string& layerName)
{
    const TerrainIo* const terrain = PropsOf(side);
    return terrain && terrain->GetPropLayerLoadStatus(layerName);
}

// Float3 is the script's vector type, and From and ToVector convert at this border, so the terrain
// code works with its own vector type. Without terrain the script gets a default Float3.
Float3 GetTerrainChunkPosition(ScriptingApi& side, const std::string& chunkName)
{
    const Terrain::TerrainChunks* const chunks = ChunksOf(side);
    return chunks ? Float3::From(chunks->GetChunkPosition(chunkName)) : Float3{};
}

bool SetTerrainChunkPosition(ScriptingApi& side, const std::string& chunkName, const Float3& pos)
{
    Terrain::TerrainChunks* const chunks = ChunksOf(side);
    // The left side of && guards the call on the right, so a null pointer is never used. The
    // script gets false both without terrain and when the chunks refuse the change.
    return chunks && chunks->SetChunkPosition(chunkName, pos.ToVector());
}

// The duration goes on unchanged: ShortestFade applies to the ambient light and the sky, not to
// moving chunks.
bool SetTerrainChunkPositionWithInterpolation(ScriptingApi& side, const std::string& chunkName, const Float3& pos,
                                              float duration)
{
    Terrain::TerrainChunks* const chunks = ChunksOf(side);
    return chunks && chunks->SetChunkPositionSmooth(chunkName, pos.ToVector(), duration);
}

// The returned number is the handle that the instance functions below expect. Without terrain it
// is 0, which GetTerrainChunkInstancePosition treats as no instance, so a script may pass a failed
// result straight on to that getter.
int InstantiateTerrainChunk(ScriptingApi& side, const std::string& chunkName, const Float3& pos)
{
    Terrain::TerrainChunks* const chunks = ChunksOf(side);
    return chunks ? chunks->InstantiateTerrainChunk(chunkName, pos.ToVector()) : 0;
}

// The id is not checked here, unlike in GetTerrainChunkInstancePosition; with terrain present,
// even 0 is handed on to the chunks.
void DestroyTerrainChunkInstance(ScriptingApi& side, int instanceId)
{
    if (Terrain::TerrainChunks* const chunks = ChunksOf(side))
        chunks->DestroyTerrainChunkInstance(instanceId);
}

Float3 GetTerrainChunkInstancePosition(ScriptingApi& side, int instanceId)
{
    const Terrain::TerrainChunks* const chunks = ChunksOf(side);
    // Ids count from 1 here. For instanceId 0 or -3 the chunks are not asked and the script gets a
    // default Float3; for 1 the lookup runs. The test on chunks must stay first in the condition,
    // ahead of the call.
    return chunks && instanceId >= 1 ? Float3::From(chunks->GetTerrainChunkInstancePosition(instanceId)) : Float3{};
}

bool SetTerrainChunkInstancePosition(ScriptingApi& side, int instanceId, const Float3& pos)
{
    Terrain::TerrainChunks* const chunks = ChunksOf(side);
    // No test for ids below 1 is made here; the chunks decide, and their answer goes back to the
    // script as success or failure.
    return chunks && chunks->SetChunkInstancePosition(instanceId, pos.ToVector());
}

bool SetTerrainChunkInstancePositionWithInterpolation(ScriptingApi& side, int instanceId, const Float3& pos,
                                                      float duration)
{
    Terrain::TerrainChunks* const chunks = ChunksOf(side);
    // Differs from the call above in going through the smooth variant with a duration. The result
    // says whether the chunks accepted the call and is returned at once, not when the movement
    // ends.
    return chunks && chunks->SetChunkInstancePositionSmooth(instanceId, pos.ToVector(), duration);
}

/// The weather and the time of day read 0, and ignore changes, in a scene without weather.
template <int (WeatherManager::*Get)() const>
int ReadWeather(ScriptingApi& side)
{
    const WeatherManager* const weather = FindInScene<WeatherManager>(side);
    // The getter is a template argument, so one body serves both the weather and the time of day,
    // and each instantiation still has the plain signature that Api::Add is given. The brackets
    // around weather->*Get are required, since a call binds tighter than ->*.
    return weather ? (weather->*Get)() : 0;
}

template <bool (WeatherManager::*Set)(int, float)>
void ChangeWeather(ScriptingApi& side, int value, float duration)
{
    // The setter returns a bool, which is dropped here, so a script is not told when a value is
    // refused. A new setter can reuse this template if it takes an int and a float and returns
    // bool.
    if (WeatherManager* const weather = FindInScene<WeatherManager>(side))
        (weather->*Set)(value, duration);
}

ColorRGB GetCurrentLightColor(ScriptingApi& side)
{
    const WeatherManager* const weather = FindInScene<WeatherManager>(side);
    // Without weather the answer is a middle grey, not black, so a script that tints something
    // with this colour still gets a visible result.
    if (!weather)
        return {0.45f, 0.45f, 0.45f};
    const Platform::Color light = weather->GetCurrentAmbientColor();
    // The alpha value is left out because the script's colour type carries three channels.
    return {light.R, light.G, light.B};
}

// Script colours have no alpha, so full opacity is filled in. Both the weather and the custom
// light functions convert through here.
Platform::Color ToColor(const ColorRGB& color)
{
    return {color.r, color.g, color.b, 1};
}

void SetOverrideLightColor(ScriptingApi& side, const ColorRGB& color, float duration)
{
    // The longer of the two times wins: a duration of 0 or -1 becomes 0.015, while 2 stays 2. The
    // raised value applies to this call alone and the script is not told of it.
    if (WeatherManager* const weather = FindInScene<WeatherManager>(side))
        weather->SetOverrideLightColor(ToColor(color), std::max(duration, ShortestFade));
}

void SetSkyboxColor(ScriptingApi& side, const ColorRGB& color, float duration)
{
    // Shares the minimum fade with the ambient light, but changes the background colour and leaves
    // the light override alone.
    if (WeatherManager* const weather = FindInScene<WeatherManager>(side))
        weather->SetOverrideBackgroundColor(ToColor(color), std::max(duration, ShortestFade));
}

void ResetSkyboxColor(ScriptingApi& side, float duration)
{
    // Going back to the weather's own colour is a fade too, so it gets the same lower limit;
    // ResetSkyboxColor(0) takes 0.015.
    if (WeatherManager* const weather = FindInScene<WeatherManager>(side))
        weather->ResetToWeatherBackgroundColor(std::max(duration, ShortestFade));
}

// The named lights get the duration exactly as the script gave it, without ShortestFade. The name
// is not looked up here either, so what an unknown name does is up to the light generator.
void SetCustomLightColor(ScriptingApi& side, const std::string& name, const ColorRGB& color, float duration)
{
    if (Terrain::LightGenerator* const lights = LightsOf(side))
        lights->SetLightColor(name, ToColor(color), duration);
}

void SetCustomLightIntensity(ScriptingApi& side, const std::string& name, float intensity, float duration)
{
    if (Terrain::LightGenerator* const lights = LightsOf(side))
        lights->SetLightIntensity(name, intensity, duration);
}

void SetCustomLightPosition(ScriptingApi& side, const std::string& name, const Float3& position, float duration)
{
    if (Terrain::LightGenerator* const lights = LightsOf(side))
        lights->SetLightPosition(name, position.ToVector(), duration);
}

ColorRGB GetCustomLightColor(ScriptingApi& side, const std::string& name)
{
    const Terrain::LightGenerator* const lights = LightsOf(side);
    // The light is looked up before its colour is read, so GetLightColor is called just for names
    // that exist. A missing generator and an unknown name both give a default colour.
    if (!lights || !lights->FindLight(name))
        return {};
    const Platform::Color light = lights->GetLightColor(name);
    return {light.R, light.G, light.B};
}

void SetBlurredScreenCaptureAsBackground(ScriptingApi& side, bool set, float duration)
{
    WeatherManager* const weather = FindInScene<WeatherManager>(side);
    // The weather may exist without a background quad, and then the call is dropped, for switching
    // the blur off as well as on.
    if (weather && weather->BackgroundQuad)
        weather->SetBlurredScreenAsBackground(set, duration);
}

} // namespace

// Binds script names to the functions above. The names in braces follow the order of the C++
// parameters after side, and %1, %2 in the editor texts count in that same order, so reordering
// parameters means changing all three places.
void DeclareMap(Api api)
{
    // All of these act on this machine's picture of the level, which a replay need not repeat.
    api = api.Unrecorded();
    // Unrecorded was applied to api itself just above, so the functions added from here on need no
    // mark of their own. An Add placed before that assignment would miss it.
    api.Add("GetMapSize", GetMapSize).Editor("Terrain", "Get Map Size", "Map size");
    api.Add("GetMapCenterPoint", GetMapCenterPoint).Editor("Terrain", "Get Map Center Point", "Map center point");
    api.Add("GetTerrainTypeAtPoint", GetTerrainTypeAtPoint, {"x", "z"})
        .Editor("Terrain", "Get Terrain Type At Point", "Terrain type of (%1, %2)");
    api.Add("GetTerrainHeightAtPoint", GetTerrainHeightAtPoint, {"x", "z"})
        .Editor("Terrain", "Get Terrain Height At Point", "Terrain height at (%1, %2)");

    api.Add("ChangePropLayerDisplay", ChangePropLayerDisplay, {"layerName", "display"})
        .Editor("Terrain", "Change Prop Layer Display", "Change prop layer %1 display %2");
    api.Add("LoadPropLayer", LoadPropLayer, {"layerName", "initialDisplay"})
        .Editor("Terrain", "Load Prop Layer", "Load prop layer %1 with initial display %2");
    api.Add("UnloadPropLayer", UnloadPropLayer, {"layerName"})
        .Editor("Terrain", "Unload  Prop Layer", "Unload prop layer %1");
    api.Add("GetPropLayerLoadStatus", GetPropLayerLoadStatus, {"layerName"})
        .Editor("Terrain", "Get Prop Layer Load Status", "Prop layer %1 load status");

    api.Add("GetTerrainChunkPosition", GetTerrainChunkPosition, {"chunkName"})
        .Editor("Terrain", "Get Terrain Chunk Position", "Terrain chunk %1 position");
    api.Add("SetTerrainChunkPosition", SetTerrainChunkPosition, {"chunkName", "pos"})
        .Editor("Terrain", "Set Terrain Chunk Position", "Set terrain chunk %1 position to %2");
    api.Add("SetTerrainChunkPositionWithInterpolation", SetTerrainChunkPositionWithInterpolation,
            {"chunkName", "pos", "duration"})
        .Editor("Terrain", "Set Terrain Chunk Position With Duration", "Move terrrain chunk %1 to %2 (duration %3)");
    api.Add("InstantiateTerrainChunk", InstantiateTerrainChunk, {"chunkName", "pos"})
        .Editor("Terrain", "Instantiate Terrain Chunk", "Instantiate terrain chunk %1 at position %2");
    api.Add("DestroyTerrainChunkInstance", DestroyTerrainChunkInstance, {"instanceId"})
        .Editor("Terrain", "Destory Terrain Chunk Instance", "Destroy terrain chunk instance %1");
    api.Add("GetTerrainChunkInstancePosition", GetTerrainChunkInstancePosition, {"instanceId"})
        .Editor("Terrain", "Get Terrain Chunk Instance Position", "Terrain chunk instance %1's position");
    api.Add("SetTerrainChunkInstancePosition", SetTerrainChunkInstancePosition, {"instanceId", "pos"})
        .Editor("Terrain", "Set Terrain Chunk Instance Position", "Set terrain chunk intstance %1's position to %2");
    api.Add("SetTerrainChunkInstancePositionWithInterpolation", SetTerrainChunkInstancePositionWithInterpolation,
            {"instanceId", "pos", "duration"})
        .Editor("Terrain", "Set Terrain Chunk Instance Position With Duration",
                "Move terrrain chunk instance %1's position to %2 (duration %3)");

    api.Add("GetWeather", ReadWeather<&WeatherManager::GetCurrentWeather>).Editor("Terrain", "Get Weather", "Weather");
    // Duration has a default, so SetWeather(2) in a script acts as SetWeather(2, 4.0). The light
    // and sky functions below have none and expect their duration to be given.
    api.Add("SetWeather", ChangeWeather<&WeatherManager::SetWeather>, {"weatherStatus", Arg("duration") = 4.0})
        .Editor("Terrain", "Set Weather", "Set Weather to %1 (transition finish in %2)");
    api.Add("GetTimeOfTheDay", ReadWeather<&WeatherManager::GetCurrentTimeOfTheDay>)
        .Editor("Terrain", "Get Time Of The Day", "Time of the day");
    api.Add("SetTimeOfTheDay", ChangeWeather<&WeatherManager::SetTimeOfTheDay>, {"timeOfTheDay", Arg("duration") = 4.0})
        .Editor("Terrain", "Set Time Of The Day", "Set time of the day to %1 (transition finish in %2)");
    api.Add("GetCurrentLightColor", GetCurrentLightColor)
        .Editor("Terrain", "Get Current Light Color", "Current light color");
    api.Add("SetOverrideLightColor", SetOverrideLightColor, {"color", "duration"})
        .Editor("Terrain", "Set Override Light Color", "Set current light color to %1 (duration %2)");
    api.Add("SetSkyboxColor", SetSkyboxColor, {"color", "duration"})
        .Editor("Terrain", "Set Skybox Color", "Set current skybox color to rgb value %1 by (duration %2)");
    api.Add("ResetSkyboxColor", ResetSkyboxColor, {"duration"})
        .Editor("Terrain", "Reset skybox color",
                "Reset current skybox color to current weather skybox color (duration %1)");

    // The text names %2 before %1: the numbers refer to the argument list, where name comes first
    // and color second, not to the order in the sentence.
    api.Add("SetCustomLightColor", SetCustomLightColor, {"name", "color", "duration"})
        .Editor("Lighting", "Set Custom Light Color",
                "Set the color %2 of a custom light over a duration %3 (light name %1)");
    api.Add("SetCustomLightIntensity", SetCustomLightIntensity, {"name", "intensity", "duration"})
        .Editor("Lighting", "Set Custom Light Intensity",
                "Set the intensity %2 of a custom light over a duration %3 (light name %1)");
    api.Add("SetCustomLightPosition", SetCustomLightPosition, {"name", "position", "duration"})
        .Editor("Lighting", "Set Custom Light Position",
                "Set the position %2 of a custom light over a duration %3 (light name %1)");
    api.Add("GetCustomLightColor", GetCustomLightColor, {"name"})
        .Editor("Lighting", "Get Custom Light Color", "Get the current color of a custom light (light name %1)");
    api.Add("SetBlurredScreenCaptureAsBackground", SetBlurredScreenCaptureAsBackground, {"set", "duration"})
        .Editor("Terrain", "Use blured screen capture as background", "Set %1, Blur duration %2");
}

} // namespace ZEVO::Engine::Scripting
