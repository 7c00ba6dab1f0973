// The terrain's life and what scripts ask of it; the static shadow is redrawn only when a prop layer changes
// (`TerrainIo::ChangePropLayerDisplay`). The layers themselves are decided in Props/PropPlacementControl.cpp, chunk
// moves in Scene/TerrainChunks.cpp and light fades in Lights/LightGenerator.cpp. TerrainLoading.cpp holds the steps of
// a load.

#include "Engine/Terrain/TerrainIo.h"

#include "Engine/Presentation/Renderers/Shadows/ShadowCamera.h"
#include "Engine/Terrain/Cameras/CameraDrag.h"
#include "Engine/Terrain/Cameras/ImageEffects.h"
#include "Engine/Terrain/Lights/LightGenerator.h"
#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/Roads/RoadGenerator.h"
#include "Engine/Terrain/Scene/UnitPlacement.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Engine/Terrain/Water/WaterManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

namespace {

// Null handles are skipped, so this also works on a terrain that was never loaded or is partly
// built. The whole object that carries the component goes, along with what else sits on it.
template <typename... T>
void DestroyObjectsOf(const Handle<T>&... components)
{
    ((components ? components->Object().DestroyNow() : void()), ...);
}

// The search starts afresh after each destruction, because destroying one object can take others
// of the same type with it and would leave a list made beforehand stale. The loop ends because
// `DestroyNow` acts at once; a deferred destruction would make it find the same component forever.
template <typename T>
void DestroyEvery(Scene& scene)
{
    while (T* component = scene.FindFirst<T>())
        component->Object().DestroyNow();
}

// Steps the load once a frame for whoever waits on it. The optional is shared with `CancelLoad`,
// which empties it to end the load from outside.
Routine RunToEnd(std::shared_ptr<std::optional<Routine>> load)
{
    // The optional is tested again after the wait, since the load may have been cancelled during
    // that frame.
    while (*load && !(*load)->IsDone()) {
        co_await NextFrame();
        if (*load)
            (*load)->Step();
    }
    if (!*load)
        throw std::runtime_error("The terrain was cleared while it was being loaded.");
}

} // namespace

void AddTerrainAssetTypes(AssetCatalogue& assets)
{
    assets.AddComponentType<TerrainIo>("TerrainIo");
    assets.AddComponentType<EmissiveOscillator>("EmissiveOscillator");
    assets.AddComponentType<CameraDrag>("CameraDrag");
    assets.AddComponentType<CameraSetUp>("CameraSetUp");
    assets.AddComponentType<DeferredFogEffect>("DeferredFogEffect");
    assets.AddComponentType<QuickGlow>("QuickGlow");
    assets.AddComponentType<ReplacementShaderEffect>("ReplacementShaderEffect");
    assets.AddComponentType<SimpleBlur>("SimpleBlur");
}

void TerrainIo::Describe(Fields& fields)
{
    fields.Add("UseStaticShadow", UseStaticShadow);
    fields.Add("UseImageEffect", UseImageEffect);
}

// This is a plain function and not a coroutine, so the old terrain is cleared during the call
// itself, before the returned routine is run.
Routine TerrainIo::LoadFileFromJsonAsync(std::string json, bool loadMat, Progress progress)
{
    PrepareForLoadFile();
    // Supervision must follow the preparation, which cancels whatever `m_load` refers to and would
    // otherwise end the new load.
    return Supervise(LoadMatAndInitFromJson(std::move(json), loadMat, std::move(progress)));
}

RoutineSet::Ticket TerrainIo::LoadFileFromJson(std::string json, bool loadMat)
{
    return m_ownLoad = StartRoutine(LoadFileFromJsonAsync(std::move(json), loadMat));
}

RoutineSet::Ticket TerrainIo::LoadFileWithCoroutine(std::string path, bool loadMat)
{
    // This load is not supervised, so `CancelLoad` ends it through its ticket alone.
    PrepareForLoadFile();
    return m_ownLoad = StartRoutine(LoadMatAndInit(std::move(path), loadMat));
}

// `m_load` is a weak pointer, and the routine returned here owns the load. If the caller drops
// that routine, the load goes with it and `CancelLoad` finds nothing to end.
Routine TerrainIo::Supervise(Routine load)
{
    const auto shared = std::make_shared<std::optional<Routine>>(std::move(load));
    m_load = shared;
    return RunToEnd(shared);
}

// Resetting the optional destroys the suspended load together with its locals, which also makes it
// forget the text in `m_lastLoadedJsonFile`. The waiting routine finds the optional empty and
// throws.
void TerrainIo::CancelLoad()
{
    RoutineSet::Stop(m_ownLoad);
    if (const auto load = std::exchange(m_load, {}).lock())
        load->reset();
}

void TerrainIo::PrepareForLoadFile()
{
    ClearCurrentSceneHierarchy();
    if (LightGenerator)
        LightGenerator->ResetLights();
    // `ClearScene` leaves the lights alone, so the old generator is removed here, before a new one
    // takes its handle.
    DestroyObjectsOf(LightGenerator);

    // The members have the same names as their types, hence the `Terrain::` in front of the types.
    TileMapGenerator = Object().CreateChild("TileMapGenerator").Add<Terrain::TileMapGenerator>();
    RoadGenerator = Object().CreateChild("RoadGenerator").Add<Terrain::RoadGenerator>();
    PropController = Object().CreateChild("PropPlacementController").Add<PropPlacementControl>();
    WaterManager = Object().CreateChild("WaterManager").Add<Terrain::WaterManager>();
    WaterManager->Tilemap = TileMapGenerator;
    WayPointGenerator = Object().CreateChild("WayPointMananger").Add<Terrain::WayPointGenerator>();
    UnitPlacementManager = Object().CreateChild("UnitPlacementManager").Add<UnitPlacement>();
    LightGenerator = Object().CreateChild("LightGenerator").Add<Terrain::LightGenerator>();
}

void TerrainIo::ClearCurrentSceneHierarchy()
{
    Scene& scene = GetScene();
    ClearScene();
    // Other terrains are cleared through their own method, which also cancels their loads. The
    // searches below then catch generators that no terrain holds.
    for (TerrainIo* other : scene.FindAll<TerrainIo>())
        other->ClearScene();
    DestroyEvery<Terrain::TileMapGenerator>(scene);
    DestroyEvery<Terrain::RoadGenerator>(scene);
    DestroyEvery<Terrain::WaterManager>(scene);
    DestroyEvery<Terrain::WayPointGenerator>(scene);
    DestroyEvery<UnitPlacement>(scene);
    for (PropPlacementControl* props : scene.FindAll<PropPlacementControl>())
        props->ClearProps();
}

void TerrainIo::ClearScene()
{
    // The load must end first, since its next step would write into the objects that are destroyed
    // below.
    CancelLoad();
    m_lastLoadedJsonFile.reset();
    Chunks.Clear();
    DestroyObjectsOf(TileMapGenerator, RoadGenerator, PropController, WaterManager, WayPointGenerator,
                     UnitPlacementManager, m_shadowCamera);
}

void TerrainIo::OnDestroy()
{
    Log::Info("Destroy Terrain IO");
    ClearScene();
}

void TerrainIo::UpdateShadow()
{
    if (UseStaticShadow && m_shadowCamera)
        m_shadowCamera->Refresh();
}

// Guards the prop layer calls, which do nothing, or answer false, until the controller exists and
// reports that it is initialised.
bool TerrainIo::HasProps() const
{
    return PropController && PropController->IsInit();
}

void TerrainIo::ChangePropLayerDisplay(std::string_view name, bool display)
{
    if (HasProps() && PropController->TogglePropLayer(name, display))
        UpdateShadow();
}

void TerrainIo::LoadPropLayer(std::string_view name, bool initialDisplay)
{
    if (HasProps() && PropController->LoadPropLayer(name, initialDisplay, true))
        UpdateShadow();
}

void TerrainIo::UnloadPropLayer(std::string_view name)
{
    if (HasProps() && PropController->UnloadPropLayer(name))
        UpdateShadow();
}

bool TerrainIo::GetPropLayerLoadStatus(std::string_view name) const
{
    return HasProps() && PropController->GetPropLayerLoadStatus(name);
}

} // namespace ZEVO::Engine::Terrain
