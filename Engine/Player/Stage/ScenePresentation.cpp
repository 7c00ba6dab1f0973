// Decides what a level's presentation makes and in what order its systems run, and carries the simulation's outbox to
// them; see ScenePresentation.h. A mini-map dot's image, size and tint are chosen here (`CreateMiniMapDot`); which
// units have one is decided by Engine/Simulation/Rules/MiniMapSystem.cpp, and DotRenderingManager.cpp draws them.
#include "Engine/Player/Stage/ScenePresentation.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Loading/LevelFonts.h"
#include "Engine/Player/Stage/SceneHud.h"
#include "Engine/Player/Stage/ScenePointer.h"
#include "Engine/Player/Stage/UnitBoxes.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Presentation/Actors/ActorSystems.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/AnimationManagers.h"
#include "Engine/Presentation/Actors/Models/ModelSystems.h"
#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/RegionRenderingManager.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SimpleSpriteManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Presentation/Video/VideoManager.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/MatchCamera/ScriptedCamera.h"
#include "Engine/UI/MatchDiagnostics/DebugDrawerShapes.h"
#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"
#include "Engine/UI/PlayerInput/CameraFocus.h"
#include "Engine/UI/PlayerInput/KeyboardInputSystem.h"
#include "Engine/UI/PlayerInput/ModelActorPicker.h"
#include "Engine/UI/PlayerInput/TargetingSystem.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/Tween/SceneTweens.h"

namespace ZEVO::Engine::Player {

using namespace Platform;
using namespace Engine::Presentation;
using Data::ActorResourceType;

namespace {

/// Where each system of the presentation world declares that it updates. Sorted by these, the groups run in the order
/// in which their systems are made, but for the keyboard, which comes last in the local player's frame.
std::vector<std::pair<std::string_view, SystemOrder>> DeclaredOrders()
{
    // Entries are matched by name in `SortPresentation`, so an entry whose name fits no system has
    // no effect. The local player's part reads as a chain: interpolation, selected, select-target,
    // targeting, pre-selection, then local input. The camera focus lies between the UI state and
    // the actors, so a followed camera has moved before actors update.
    return {
        {"LocalPlayerGroup", {.Before = {"PresentationGroup"}}},
        {"PresentationGroup", {.After = {"LocalPlayerGroup"}}},

        {"InterpolationSystem", {.Before = {"SelectedSystem"}}},
        {"SelectTargetSystem", {.After = {"SelectedSystem"}}},
        {"TargetingSystem", {.After = {"SelectTargetSystem"}}},
        {"PreSelectionSystem", {.After = {"TargetingSystem"}}},
        {"LocalInputSystem",
         {.After = {"TargetingSystem", "SelectTargetSystem", "SelectedSystem", "PreSelectionSystem"}}},
        {"KeyboardInputSystem", {.After = {"PerformanceTrackingSystem"}}},

        {"CameraFocusSystem", {.After = {"UiStateSystem"}, .Before = {"ActorSystem"}}},
        {"ActorSystem", {.After = {"UiStateSystem"}}},
        {"ActorSystemBarrier", {.After = {"ActorSystem"}, .Before = {"ActorCleanupSystem"}}},
        {"ActorCleanupSystem", {.After = {"ActorSystem"}}},
        {"ActorCleanupBarrier", {.After = {"ActorCleanupSystem"}, .Before = {"ActorTimerSystem"}}},
        {"ActorTimerSystem", {.After = {"ActorCleanupSystem"}}},
        {"ActorTimerBarrier", {.After = {"ActorTimerSystem"}, .Before = {"ModelActorAnimationSystem"}}},
        {"ModelActorAnimationSystem", {.After = {"ActorSystem", "ActorCleanupSystem"}}},
        {"SimpleAnimatorEntitySyncSystem",
         {.After = {"ModelActorAnimationSystem"}, .Before = {"SimpleAnimationStateUpdateSystem"}}},
        {"SimpleFlashingSystem",
         {.After = {"SimpleAnimatorEntitySyncSystem"}, .Before = {"SimpleAnimationStateUpdateSystem"}}},
        {"SimpleAnimationStateUpdateSystem",
         {.After = {"SimpleFlashingSystem"}, .Before = {"SimpleAnimatorTransformSyncSystem"}}},
        {"SimpleAnimatorTransformSyncSystem",
         {.After = {"SimpleAnimationStateUpdateSystem"}, .Before = {"SimpleAnimatorRenderSystem"}}},
        {"SimpleAnimatorRenderSystem", {.After = {"SimpleAnimatorTransformSyncSystem"}}},
    };
}

// Gives orders only to systems that are members of the groups at the time of the call, which is
// why `SetWorld` calls it last, after the systems have been made.
void SortPresentation(Simulation::GameWorld& worlds)
{
    SystemGroup& root = worlds.GetPresentationSystemGroup();
    for (auto& [name, order] : DeclaredOrders()) {
        // The root is searched as well because the table orders the two groups themselves along
        // with the systems inside them.
        for (SystemGroup* group : {&root, &worlds.LocalPlayerGroup(), &worlds.PresentationGroup()}) {
            for (System* member : group->Members()) {
                if (member->Name() == name)
                    member->SetOrder(order);
            }
        }
    }
    // Sorting waits until the whole table has been applied, since an order set afterwards would
    // not count in this sort.
    root.SortSystems();
}

} // namespace

// The handles do not own their managers, which are components on scene objects. Dropping this
// struct frees only what it holds by value, `SimpleSprites` and `Animation`; the components go
// when their objects are destroyed.
struct ScenePresentation::Managers {
    Handle<SoundManager> Sound;
    Handle<GpuAnimationManager> Models;
    Handle<LineAnimationManager> Beams;
    Handle<ParticleManager> Particles;
    Handle<PropModelManager> Props;
    Handle<SpriteManager> Sprites;
    /// Draws simple units that are sprites; it holds no component.
    SimpleSpriteManager SimpleSprites;
    Handle<LineRenderingManager> Lines;
    Handle<RegionRenderingManager> Regions;
    Handle<DotRenderingManager> Dots;
    // Stays empty in a simple world, and `LoadWeather` then does nothing.
    Handle<WeatherManager> Weather;
    // May sit on the HUD's object instead of below the presentation's root; see
    // `ScreenshotCapturer`.
    Handle<SnapshotsCapturer> Capturer;
    // Sits on the player's own object, so destroying the presentation's root leaves it in place.
    Handle<VideoManager> Video;
    Handle<DebugDrawer> Drawer;
    /// What the actor systems drive. The systems keep a reference, so it lives as long as the managers.
    AnimationManagers Animation;

    /// Each on an object of its own, so that managers that add helpers to their object do not meet.
    template <typename Manager>
    static Handle<Manager> Make(SceneObject& root, std::string name)
    {
        Manager& manager = root.CreateChild(std::move(name)).Add<Manager>();
        // `Init` runs as soon as the component is added, before the handle is given out.
        // `ClearAnimationManagers` runs it again on the same component, so it has to work on a
        // manager that was already in use.
        manager.Init();
        return manager;
    }
};

namespace {

constexpr float FieldOfView = 34;
constexpr Color Sky{0.45f, 0.7f, 0.9f, 1};

/// Moves the camera to the unit that the scripts ask to follow, after the HUD's view models are up to date, unless
/// the HUD does it.
class CameraFocusSystem final : public Simulation::PresentationSystem {
public:
    // `hud` is the pointer as it stands when the system is made; a later `SetHud` does not reach
    // it. The state must outlive this system, while the camera is held by a handle and may go
    // first.
    CameraFocusSystem(World& world, const Simulation::SimContext& sim, const UI::UiStateSystem& state,
                      Handle<UI::CameraController> camera, const MatchInputHud* hud)
        : PresentationSystem(world, sim.World, "CameraFocusSystem"), m_state(state), m_camera(camera), m_hud(hud)
    {}

private:
    void OnPresentationUpdate() override
    {
        // The HUD is asked at each update and not just once, because `SceneHud` stops following
        // the focus when its object is gone. From then on this system moves the camera itself.
        if (m_camera && !(m_hud && m_hud->FollowsCameraFocus()))
            UI::FollowCameraFocus(m_state, *m_camera);
    }

    const UI::UiStateSystem& m_state;
    Handle<UI::CameraController> m_camera;
    const MatchInputHud* m_hud;
};

/// The HUD's part of the input, or nothing but the UI's own elements under the pointer when there is no HUD.
class SceneInputHud final : public UI::InputHud {
public:
    // A null `hud` is allowed: the joystick calls then do nothing and text input counts as
    // inactive. The input systems can therefore hold this object without testing for a HUD.
    SceneInputHud(Scene& scene, MatchInputHud* hud) : m_scene(scene), m_hud(hud) {}

    bool IsPointerOverUi(int pointerId) const override
    {
        // A developer's window takes the pointer before anything of the game, tested where the pointer is now.
        if (DeveloperOverlay::AnyWantsPointer(m_scene, pointerId))
            return true;
        if (m_hud)
            return m_hud->IsPointerOverUi(pointerId);
        // With neither a HUD nor an event system the answer is false, so the pointer counts as
        // being over the game.
        const EventSystem* events = EventSystem::Current(m_scene);
        return events && events->IsPointerOverUi(pointerId);
    }
    bool IsCommandTextInputActive() const override { return m_hud && m_hud->IsCommandTextInputActive(); }
    void OnJoystickButtonDown(int button) override
    {
        if (m_hud)
            m_hud->OnJoystickButtonDown(button);
    }
    void OnJoystickButtonUp(int button) override
    {
        if (m_hud)
            m_hud->OnJoystickButtonUp(button);
    }
    void FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows) override
    {
        if (m_hud)
            m_hud->FakeJoystickInput(horizontal, vertical, wasd, arrows);
    }

private:
    Scene& m_scene;
    MatchInputHud* m_hud;
};

} // namespace

/// The match camera: a rig that the camera controller steers, with the scene's main camera as its child. Actors shake
/// it, and scripts steer it through the scripted camera.
struct ScenePresentation::Rig final : CameraShaker {
    // The controller sits on the outer object and the camera on its child. The outer object is
    // created in the scene itself and not below the presentation's root, so
    // `DestroyManagersAndControllers` has to destroy it separately.
    explicit Rig(Scene& scene)
    {
        SceneObject& rig = scene.Create("CameraRig");
        Platform::Camera& camera = rig.CreateChild("Camera").Add<Platform::Camera>();
        camera.IsMain = true;
        camera.FieldOfView = FieldOfView;
        camera.BackgroundColor = Sky;
        Controller = rig.Add<UI::CameraController>();
        Controller->Camera = camera;
        // Scripts and actor shakes act on the same controller, the one that `Camera()` returns.
        Scripted.Controller = Controller;
    }

    void Shake(float duration, float strength, int vibrato) override
    {
        if (Controller)
            Controller->Shake(duration, strength, vibrato);
    }

    Handle<UI::CameraController> Controller;
    UI::ScriptedCamera Scripted;
    // Empty until `AddLocalPlayer` puts the input controller on the rig's object.
    Handle<UI::InputController> Devices;
};

/// The local player's input, selection, targeting, frame-rate and HUD state systems. The world's groups own the
/// systems; this holds what they share.
struct ScenePresentation::LocalPlayer {
    // `~seed` flips all bits of the level's seed, so 5 becomes -6 and 0 becomes -1. The generator
    // is thus repeatable for a given level seed, yet does not start from that seed itself.
    LocalPlayer(Scene& scene, LevelPresentation& level, const World& presentation, std::int32_t seed,
                MatchInputHud* hud, DebugDrawer& drawer)
        : Picker(presentation), Random(~seed), Shapes(drawer), Hud(scene, hud), Pointer(scene),
          Events(level, LogDevEventsFlag)
    {}

    UI::ModelActorPicker Picker;
    /// The presentation's own generator: aiming validators draw from it, never from the game's.
    FRandom Random;
    UI::DebugDrawerShapes Shapes;
    SceneInputHud Hud;
    ScenePointer Pointer;
    PresentationDevEvents Events;
    UI::SelectionStatus Status;
    // Built after the systems, because it takes references to them; until then it is null.
    std::unique_ptr<UI::PlayerSelection> Selection;
    // This pointer and the three below are not owned. `AddLocalPlayer` fills them in the same call
    // that creates this struct, so other methods test only `m_local` and then use them unchecked.
    // They are valid no longer than the world's groups.
    UI::SelectTargetSystem* Target = nullptr;
    UI::LocalInputSystem* Input = nullptr;
    UI::PerformanceTrackingSystem* Performance = nullptr;
    UI::UiStateSystem* UiState = nullptr;
};

// The constructor and destructor are defined here because `Managers`, `Rig` and `LocalPlayer` are
// complete types only in this file, and a `std::unique_ptr` needs the complete type to delete what
// it owns.
ScenePresentation::ScenePresentation() = default;
ScenePresentation::~ScenePresentation() = default;

void ScenePresentation::InitManagersAndControllers(ZEVOPlayer& player, Simulation::WorldKind kind)
{
    // The scene and the player are taken anew on each call, but the rest is made once. While
    // managers exist a further call ends early, so its `kind` has no effect until
    // `DestroyManagersAndControllers` has run.
    m_scene = &player.GetScene();
    m_player = &player;
    if (m_managers)
        return;
    // The HUD is looked up before the managers are made, because `ScreenshotCapturer` below asks
    // it for a capturer.
    FindSceneHud();
    m_managers = std::make_unique<Managers>();
    m_fonts = std::make_unique<LevelFonts>(*m_scene);
    Managers& made = *m_managers;
    SceneObject& root = player.Object().CreateChild("Presentation");
    m_root = root;
    made.Sound = root.CreateChild("Sound").Add<SoundManager>();
    made.Models = Managers::Make<GpuAnimationManager>(root, "Models");
    made.Beams = Managers::Make<LineAnimationManager>(root, "Beams");
    made.Particles = Managers::Make<ParticleManager>(root, "Particles");
    made.Props = Managers::Make<PropModelManager>(root, "Props");
    made.Sprites = Managers::Make<SpriteManager>(root, "Sprites");
    made.Lines = Managers::Make<LineRenderingManager>(root, "Lines");
    made.Regions = Managers::Make<RegionRenderingManager>(root, "Regions");
    made.Dots = Managers::Make<DotRenderingManager>(root, "MiniMap");
    made.Capturer = ScreenshotCapturer(root);
    made.Drawer = root.CreateChild("DebugDrawer").Add<DebugDrawer>();
    // Copies plain pointers out of the handles, so the managers named here must have been made
    // above; a handle that was still empty would leave a null pointer for the actor systems.
    made.Animation.Actors = {.GpuAnimation = made.Models.Get(),
                             .Lines = made.Beams.Get(),
                             .Particles = made.Particles.Get(),
                             .PropModels = made.Props.Get(),
                             .Sprites = made.Sprites.Get(),
                             .Sound = made.Sound.Get()};
    // Shares the object of the `GpuAnimationManager`, and so goes together with it.
    made.Animation.SimpleAnimation = &made.Models->Object().Add<SimpleAnimationManager>();
    made.Animation.SimpleSprite = &made.SimpleSprites;
    made.Animation.Scene = m_scene;

    const Path& data = PlayerServices::Of(*m_scene).DataDirectory;
    // The player's object keeps this component when the managers are destroyed, so a second
    // initialisation finds the existing one instead of adding another.
    made.Video = player.Object().GetOrAdd<VideoManager>();
    // The player's own folder, not a shared temporary one in which another user could have placed links.
    if (!data.empty()) {
        made.Video->Folder = data / "Recordings";
        // If the capturer is the HUD's own, this sets the folder for the HUD's snapshots too. With
        // an empty data directory both folders stay as the components have them.
        made.Capturer->Folder = data / "Screenshots";
    }

    // A simple world is looked at by tools, which bring their own camera and sky.
    if (kind == Simulation::WorldKind::Simple)
        return;
    // The rig comes before the weather, which needs its camera. It is kept if it exists already.
    if (!m_rig)
        m_rig = std::make_unique<Rig>(*m_scene);
    WeatherManager& weather = root.CreateChild("Weather").Add<WeatherManager>();
    weather.Cam = m_rig->Controller->Camera.Get();
    made.Weather = weather;
}

Routine ScenePresentation::LoadWeather(const Data::SharedData& data)
{
    if (!m_managers || !m_managers->Weather)
        co_return;
    // `data` is a reference held across suspension, so the caller must keep it alive until the
    // routine has ended. The same goes for `LoadResources`.
    const Views::WeatherSettings settings = data.WeatherSettings();
    co_await m_managers->Weather->LoadDataAndInit(static_cast<int>(settings.Time()),
                                                  static_cast<int>(settings.Weather()), settings.HasRain(),
                                                  settings.HasSnow(), settings.HasCloud(), settings.HasVoidStar());
}

// The strings are taken by value so that the routine owns them while it is suspended; a reference
// to a caller's temporary could be gone by the time it resumes. Without `m_fonts`, before
// initialisation or after the managers are destroyed, the routine ends at once.
Routine ScenePresentation::LoadFont(std::string name, std::string address)
{
    if (m_fonts)
        co_await m_fonts->LoadFont(std::move(name), std::move(address));
}

Routine ScenePresentation::LoadOverrideFont(std::string name, std::string address)
{
    if (m_fonts)
        co_await m_fonts->LoadOverrideFont(std::move(name), std::move(address));
}

Routine ScenePresentation::LoadResources(ActorResourceType type, std::vector<std::string> names, Data::SharedData& data)
{
    // The managers must exist, as this is not tested. `made` stays in use across suspensions, so
    // they must not be destroyed before the routine has ended.
    Managers& made = *m_managers;
    switch (type) {
    case ActorResourceType::GpuAnimation:
        co_await made.Models->ASyncLoadUnits(std::move(names));
        break;
    case ActorResourceType::BeamAnimation:
        co_await made.Beams->ASyncLoadUnits(std::move(names));
        break;
    case ActorResourceType::ParticleAnimation:
        co_await made.Particles->ASyncLoadUnits(std::move(names));
        break;
    case ActorResourceType::PropModel:
        co_await made.Props->ASyncLoadUnits(std::move(names));
        break;
    case ActorResourceType::Sprite:
        // The level's own images go before the collection's, for both kinds of sprite.
        co_await made.Sprites->AsyncLoadUnits(names, data.LoadedSprites);
        // Waits for the sprite manager's load to end, because it takes that manager's sprite
        // names. `names` is moved only here, at its last use, since the load before needs it too.
        co_await made.SimpleSprites.Load(*m_scene, std::move(names), made.Sprites->SpriteNames(), data.LoadedSprites);
        break;
    case ActorResourceType::Sound: {
        // The collection's listing tells the sound manager which path belongs to which sound, so
        // it has to be complete before the clips are loaded by name. The callback holds its own
        // copy of the handle and does not refer to the routine's locals.
        Routine listing = AssetCollectionLoader::Load(
            *m_scene, [sound = made.Sound](const auto& collection) { sound->Init(collection->SoundPathMapping); });
        co_await listing;
        co_await made.Sound->AsyncLoadAssets(std::move(names), data.UsedSoundClips);
        break;
    }
    case ActorResourceType::None:
        break;
    }
}

void ScenePresentation::LoadCameraSettings(const Data::SharedData& data)
{
    // A simple world has no rig, and the settings are then ignored; they are not kept for a rig
    // made later.
    if (m_rig && m_rig->Controller)
        m_rig->Controller->LoadSettings(data.CameraSettings());
}

void ScenePresentation::ApplyGraphicsSettings(const Simulation::ModelRenderSettings& settings)
{
    if (!m_managers)
        return;
    const auto& [r, g, b, a] = settings.SimpleShadowColor;
    m_managers->Models->ApplyGraphicsSettings({.SimpleShadowColor = {r, g, b, a},
                                               .IsSimpleShadowDevice = settings.IsSimpleShadowDevice,
                                               .UseLegacyShadow = settings.UseLegacyShadow,
                                               .ForceLegacyLighting = settings.ForceLegacyLighting,
                                               .OutlineHasInnerLines = settings.OutlineHasInnerLines,
                                               .OutlineUseHeightMode = settings.OutlineUseHeightMode});
    // Comes after the model manager has its new settings, because the simple animations are
    // updated from that manager.
    m_managers->Animation.SimpleAnimation->UpdateGraphicSettings(*m_managers->Models);
}

// Fills the worlds' groups with systems, connects the HUD and sorts. It needs
// `InitManagersAndControllers` to have run, since the scene, the managers and the root are used
// unchecked. `CleanUp` undoes its work and must come before the worlds go.
void ScenePresentation::SetWorld(Simulation::GameWorld& worlds, Simulation::WorldKind, int playerId)
{
    World& presentation = worlds.PresentationWorld();
    Simulation::SimContext& sim = worlds.Sim();
    Platform::SystemGroup& local = worlds.LocalPlayerGroup();
    // Made first because the UI state system and the camera, both set up in `AddLocalPlayer`, take
    // a reference to it.
    auto& interpolation = local.Emplace<InterpolationSystem>(presentation, sim, m_scene->Time());
    m_managers->Animation.SimpleAnimation->LoadAssets(*m_managers->Models);
    AddLocalPlayer(worlds, interpolation, playerId);

    // The model systems are made first, since the actor actions hand them commands, and run after the actor systems.
    m_models = std::make_unique<ModelSystems>(worlds, m_managers->Animation, m_scene->Time(), m_scene);
    // The rig goes in as the camera shaker. It is null in a simple world, where there is no camera
    // to shake.
    m_actors = AddActorSystems(worlds, m_models->Ports({.Camera = m_rig.get()})).Actors;
    m_models->AddTo(worlds);

    // Events that arrived before the actor system existed are replayed in their order of arrival.
    // `std::exchange` empties the member first, so the next world does not get them again.
    for (const ActorEvent& e : std::exchange(m_earlyEvents, {}))
        m_actors->EnqueueRawActorEvent(e);
    // Given an object of its own so that `CleanUp` can destroy the boxes with the worlds while the
    // managers beside them stay. It needs the actor system, so it cannot be made earlier.
    m_boxes = m_root->CreateChild("Units").Add<UnitBoxes>(worlds, playerId, *m_actors);
    // The scene's HUD is connected even if `SetHud` has put another one in `m_hud`; that other HUD
    // gets no connection here.
    if (m_sceneHud) {
        m_sceneHud->Connect(
            worlds, m_gameController,
            [sprites = m_managers->Sprites](const std::string& name) {
                // The handle is captured, not the manager, so a HUD that still asks after the
                // sprites are gone gets null.
                return sprites ? sprites->GetSpriteFromCache(name) : nullptr;
            },
            m_analytics);
    }
    SortPresentation(worlds);
}

void ScenePresentation::AddLocalPlayer(Simulation::GameWorld& worlds, InterpolationSystem& interpolation, int playerId)
{
    World& presentation = worlds.PresentationWorld();
    Simulation::SimContext& sim = worlds.Sim();
    Platform::SystemGroup& group = worlds.LocalPlayerGroup();
    // Made before the systems, which are handed its status, picker, generator, pointer and HUD
    // wrapper. It must therefore stay in place as long as they run. The drawer is dereferenced
    // here, so the managers must exist.
    m_local = std::make_unique<LocalPlayer>(*m_scene, *this, presentation, sim.Data.RandomSeed, m_hud, *Drawer());
    LocalPlayer& made = *m_local;
    UI::CameraController* camera = Camera();

    // The systems are created in the order in which they need each other: select-target comes
    // before targeting and pre-selection, which take it, and local input comes last of these
    // because it takes all four.
    auto& selected = group.Emplace<UI::SelectedSystem>(presentation, sim, *this);
    made.Target = &group.Emplace<UI::SelectTargetSystem>(presentation, sim, made.Status, made.Picker,
                                                         UI::PickingDeveloper{&DebugToggleOf(*m_scene), Drawer()});
    auto& targeting = group.Emplace<UI::TargetingSystem>(presentation, sim, made.Random, made.Status, selected,
                                                         *made.Target, *this, &made.Pointer);
    auto& preSelection =
        group.Emplace<UI::PreSelectionSystem>(presentation, sim, made.Status, *made.Target, *this, &made.Pointer);
    const UI::LocalInputSystem::Systems picking{selected, *made.Target, preSelection, &targeting.Result, &made.Events};
    made.Input = &group.Emplace<UI::LocalInputSystem>(presentation, sim, sim.Input->Commands(), made.Status, picking,
                                                      *this, camera);
    // A level may be tried with the mouse standing in for a finger.
    made.Input->SimulateTouchInputWithMouseInput = m_player && m_player->Source().SimulateTouchInputWithMouseInput;
    // Closes a circle: the input system needs the address of the targeting result when it is
    // constructed, so the targeting system can learn of the input system only afterwards.
    targeting.Bind(*made.Input);
    made.Performance = &group.Emplace<UI::PerformanceTrackingSystem>(
        presentation, sim, m_scene->Time(), [scene = m_scene]() -> std::int64_t {
            // The graphics service is looked up at each call, and a scene without one, such as a
            // headless one, reports 0 bytes.
            const Graphics* graphics = scene->FindService<Graphics>();
            return graphics ? graphics->Device().AllocatedBytes() : 0;
        });
    group.Emplace<UI::KeyboardInputSystem>(presentation, sim, m_scene->Input(), &made.Hud);

    made.Selection = std::make_unique<UI::PlayerSelection>(picking, *made.Input);
    // Goes in the presentation group, which is ordered after the local player's group, so it runs
    // when the frame's input and selection have been handled.
    made.UiState = &worlds.PresentationGroup().Emplace<UI::UiStateSystem>(
        presentation, sim, interpolation, *made.Selection,
        UI::UiStateDeveloper{&DebugToggleOf(*m_scene), made.Performance, &made.Shapes, &Platform::Tweens(*m_scene)});
    // Commands and messages that came too early are passed on, each kind in its order of arrival.
    // They wait in two lists, so a message that came before a command is still delivered after it.
    for (const UiCommand& command : std::exchange(m_earlyCommands, {}))
        made.UiState->EnqueueUiCommand(command);
    for (const UiMessage& message : std::exchange(m_earlyMessages, {}))
        made.UiState->AddUiMessage(message);

    // Without a rig there is nothing to follow the focus and no device input; the selection,
    // targeting and UI state systems above exist all the same.
    if (!camera)
        return;
    worlds.PresentationGroup().Emplace<CameraFocusSystem>(presentation, sim, *made.UiState, m_rig->Controller, m_hud);
    camera->SetInputSystem(&interpolation);
    // The rig outlives `CleanUp`, so the next level finds the same component and only initialises
    // it again with its own systems.
    UI::InputController& devices = camera->Object().GetOrAdd<UI::InputController>();
    devices.Initialize({*camera, *made.Input, sim.Input->Commands(), &made.Hud}, sim.Data.InputSettings(), playerId);
    m_rig->Devices = devices;
}

void ScenePresentation::OnLevelLoaded()
{
    if (m_sceneHud && m_player)
        m_sceneHud->OnLevelLoaded(*m_player);
    // Until this is set, `CameraArea` reports no visible area to the simulation.
    if (UI::CameraController* camera = Camera())
        camera->SetLoadFinished(true);
}

void ScenePresentation::EnqueueActorEvent(const ActorEvent& e)
{
    // Before `SetWorld` and after `CleanUp` there is no actor system, and events are queued for
    // the next one.
    if (m_actors)
        m_actors->EnqueueRawActorEvent(e);
    else
        m_earlyEvents.push_back(e);
}

void ScenePresentation::DetachActor(Entity unit)
{
    // Unlike actor events, a detach is not queued: without an actor system it is dropped.
    // `AnimateSimpleUnit` drops its commands in the same way while there are no model systems.
    if (m_actors)
        m_actors->DetachUnit(unit);
}

void ScenePresentation::AnimateSimpleUnit(const SimpleAnimationCommand& command)
{
    if (m_models)
        m_models->Flashing().Enqueue(command);
}

void ScenePresentation::SuppressSound(bool suppress)
{
    // The managers must exist for this and for the two music methods below, which do not test for
    // them.
    m_managers->Sound->SuppressSound = suppress;
}

bool ScenePresentation::HasMusicRequest() const
{
    return m_managers->Sound->IsPlayMusicCalled() || m_managers->Sound->IsPauseMusicCalled();
}

bool ScenePresentation::PlayMusic(const Data::SharedData& data, const std::string& name)
{
    return m_managers->Sound->PlayMusic(data.UsedSoundClips, name, false, false);
}

void ScenePresentation::SetHideNewParticle(bool hide)
{
    if (m_managers)
        m_managers->Particles->SetCurrentLod(hide ? 2 : 0);
}

void ScenePresentation::Draw(const Components::DebugDrawCommand& command)
{
    using Type = Components::DebugDrawCommand::DrawType;
    const Vec3 center = Common::ToVector(command.Center), facing = Common::ToVector(command.Orientation);
    // Floating numbers belong to the HUD, which shows them without the debug drawer.
    if (command.Type == Type::ShowDamageNumber) {
        // Without a HUD the number is dropped; it does not fall through to the debug drawer.
        if (UI::HudManager* hud = MatchHud())
            hud->Marks().ShowDamageNumber(center, command.Amount.AsFloat(), command.PlayerId);
        return;
    }
    DebugDrawer* const drawer = Drawer();
    if (!drawer)
        return;
    switch (command.Type) {
    case Type::DrawCircleWireFrame:
        drawer->DrawCircleWireFrame(center, facing, command.OuterRadius.AsFloat(), false, true, command.LineCount,
                                    command.LifeTime.AsFloat());
        break;
    case Type::DrawRectangleWireFrame:
        drawer->DrawRectangleWireFrame(center, facing, command.Width.AsFloat(), command.Length.AsFloat(),
                                       command.LifeTime.AsFloat());
        break;
    case Type::DrawCircleSectorWireFrame:
        drawer->DrawCircleSectorWireFrame(center, command.InnerRadius.AsFloat(), command.OuterRadius.AsFloat(), facing,
                                          command.Angle.AsFloat(), command.LineCount, command.LifeTime.AsFloat());
        break;
    // Handled above and listed only so that the switch names each draw type it can meet.
    case Type::ShowDamageNumber:
        break;
    }
}

void ScenePresentation::CoverRegions(std::span<const Components::RegionQuad> covers)
{
    if (!m_managers)
        return;
    RegionRenderingManager& regions = *m_managers->Regions;
    // Each call replaces the covers of the call before, so an empty span removes them all.
    regions.ClearMatrices();
    // The cover's flat size becomes a scale with x across, y along the z axis and a height of 1: a
    // size of (6, 4) gives (6, 1, 4).
    for (const Components::RegionQuad& cover : covers)
        regions.AddMatrices(Common::ToVector(cover.Center), Vec3(cover.Size.x.AsFloat(), 1, cover.Size.y.AsFloat()));
}

void ScenePresentation::UpdateMiniMap(const Components::MiniMapDot& dot)
{
    if (!m_managers)
        return;
    using Change = Components::MiniMapDot::Change;
    switch (dot.Type) {
    case Change::Create:
        CreateMiniMapDot(dot);
        break;
    case Change::Move:
        // A move or a removal is passed on without asking whether the creation made a dot, which
        // it does not for a type without a mini-map image.
        m_managers->Dots->UpdateDotPosition(dot.Unit, Common::ToVector2(dot.Position));
        break;
    case Change::Remove:
        m_managers->Dots->RemoveDot(dot.Unit);
        break;
    }
}

void ScenePresentation::CreateMiniMapDot(const Components::MiniMapDot& dot)
{
    // A missing owner, a missing world and an unknown unit type all end in a null `type`, and then
    // no dot is made.
    const Simulation::GameWorld* const worlds = Owner ? Owner->World() : nullptr;
    const Data::UnitInfo* const type = worlds ? worlds->Sim().Data.UnitTypeData.Get(dot.UnitTypeId) : nullptr;
    if (!type)
        return;
    const auto config = type->Proto.MiniMapConfig();
    std::string image;
    double size = 0;
    // A sprite is preferred to a circle, and a type with neither has no dot. The circle is an
    // image as well, so both cases end in the same call below.
    if (config.HasSprite()) {
        image = config.Sprite().Icon().ToString();
        size = config.Sprite().Size();
    } else if (config.HasCircle()) {
        image = "circle_mask";
        size = config.Circle().Radius();
    } else {
        return;
    }
    Color color = Color::White;
    if (config.HasTintColor()) {
        const auto tint = config.TintColor();
        // The tint's channels run from 0 to 255 and the colour's from 0 to 1, so 51 becomes 0.2.
        // The alpha is fixed at 1; a dot without a tint stays white.
        color = {static_cast<float>(tint.R()) / 255, static_cast<float>(tint.G()) / 255,
                 static_cast<float>(tint.B()) / 255, 1};
    }
    // Without the HUD's images the dot has the manager's default image.
    SpritePtr sprite = Owner->UiManager() ? Owner->UiManager()->Images.FindImage(image) : nullptr;
    m_managers->Dots->CreateSprite(dot.Unit, std::move(sprite), static_cast<float>(size),
                                   Common::ToVector2(dot.Position), color, config.RenderPriority());
}

void ScenePresentation::ClearAnimationManagers()
{
    if (!m_managers)
        return;
    Managers& made = *m_managers;
    // The components are kept and only initialised again, so the handles and the plain pointers in
    // `Animation` stay valid. The sound, the weather and the mini-map dots are not touched here;
    // `CleanUp` clears the dots.
    made.Animation.ClearAnimators();
    made.Models->Init();
    made.Beams->Init();
    made.Particles->Init();
    made.Props->Init();
    made.Sprites->Init();
    made.Lines->Init();
    made.Regions->Init();
}

// Ends a level but keeps the managers, the rig and the scene's HUD, so that another `SetWorld` can
// follow. `DestroyManagersAndControllers` removes those.
void ScenePresentation::CleanUp()
{
    // The HUD, the devices and the camera stop reading the worlds' systems before those go.
    if (m_sceneHud)
        m_sceneHud->Disconnect();
    if (m_rig) {
        if (m_rig->Devices)
            m_rig->Devices->CleanUp();
        if (m_rig->Controller) {
            // The camera was given the interpolation system, which belongs to the world's group
            // and goes with it.
            m_rig->Controller->SetInputSystem(nullptr);
            m_rig->Controller->SetLoadFinished(false);
        }
    }
    // The HUD and the devices were let go first because they use the systems and the input wrapper
    // that this holds. From here on UI commands and messages are queued again, so the lists are
    // cleared next to keep this level's leftovers from the next one.
    m_local.reset();
    m_earlyCommands.clear();
    m_earlyMessages.clear();
    // Destroyed at once, since the boxes refer to the worlds and to the actor system, which are
    // about to go.
    if (m_boxes)
        m_boxes->Object().DestroyNow();
    m_boxes = {};
    // The world's group still names the model systems, but runs no more.
    m_models.reset();
    // Owned by the world, so it is only forgotten here. Later actor events are queued again, and
    // the list is emptied for a fresh start.
    m_actors = nullptr;
    m_earlyEvents.clear();
    // The dots belong to the units of the worlds that end.
    if (m_managers)
        m_managers->Dots->ClearAllDots();
    // The fonts are released but the loader is kept, so the next level can load its own fonts
    // without a new initialisation.
    if (m_fonts)
        m_fonts->Release();
}

// If a world was set, `CleanUp` comes first: this does not reset the local player or the model
// systems, and both refer to what the managers hold.
void ScenePresentation::DestroyManagersAndControllers()
{
    if (m_root)
        m_root->Destroy();
    m_root = {};
    m_managers.reset();
    if (m_fonts)
        m_fonts->Release();
    m_fonts.reset();
    // The handle is tested because the scene may have destroyed the rig's object already.
    if (m_rig && m_rig->Controller)
        m_rig->Controller->Object().Destroy();
    m_rig.reset();
    // `m_hud` may point to the HUD freed below and must not be left dangling. A HUD that was set
    // from outside is kept.
    if (m_hud == m_sceneHud.get())
        m_hud = nullptr;
    m_sceneHud.reset();
}

void ScenePresentation::FindSceneHud()
{
    // The HUD's object comes with the scene, before the level's player.
    m_sceneHud = SceneHud::Attach(*m_scene);
    // A HUD given earlier through `SetHud` takes precedence for input; the scene's HUD still gets
    // the match's feedback and messages through `m_sceneHud`.
    if (m_sceneHud && !m_hud)
        m_hud = m_sceneHud.get();
}

SnapshotsCapturer& ScenePresentation::ScreenshotCapturer(SceneObject& root) const
{
    // The HUD keeps the match's snapshots for its end; the scripts' screenshots join them.
    if (UI::HudManager* hud = MatchHud())
        if (SnapshotsCapturer* capturer = hud->Object().Get<SnapshotsCapturer>())
            return *capturer;
    return root.CreateChild("Screenshots").Add<SnapshotsCapturer>();
}

void ScenePresentation::LoadRemoteImages(int projectId, const Names& images, std::function<void(Names)> onDone)
{
    UI::HudManager* hud = MatchHud();
    if (!hud) {
        // Called before this method returns, whereas with a HUD the answer comes from a routine. A
        // caller has to be ready for both.
        onDone({});
        return;
    }
    // The routine goes with the HUD, so nothing is called back once the level has ended.
    UI::RemoteImageSource source{PlayerServices::Of(*m_scene).DataDirectory.string(), m_remoteImageGet};
    hud->StartRoutine(hud->Ui().Images.LoadRemoteImages(
        std::move(source), projectId, images,
        [onDone = std::move(onDone)](const std::vector<std::string>& loaded) { onDone(loaded); }));
}

UI::HudManager* ScenePresentation::MatchHud() const
{
    // Null without a scene HUD and also once its object is gone, so callers ask again each time
    // and do not keep the pointer.
    return m_sceneHud ? m_sceneHud->Manager() : nullptr;
}

void ScenePresentation::ShowFeedback(const Components::CommandFeedback& feedback)
{
    if (m_sceneHud)
        m_sceneHud->ShowFeedback(feedback);
}

void ScenePresentation::OnBackButton()
{
    if (m_sceneHud)
        m_sceneHud->OnBackButton();
}

void ScenePresentation::EnqueueUiCommand(const UiCommand& command)
{
    if (m_local)
        m_local->UiState->EnqueueUiCommand(command);
    else
        m_earlyCommands.push_back(command);
}

void ScenePresentation::AddUiMessage(const UiMessage& message)
{
    if (m_local)
        m_local->UiState->AddUiMessage(message);
    else
        m_earlyMessages.push_back(message);
}

std::optional<Simulation::VisibleArea> ScenePresentation::CameraArea() const
{
    // The wave indicators that this places are shown, never hashed: the game's state is the same without it.
    const UI::CameraController* camera = Camera();
    // Before the level has loaded, after `CleanUp` and without a rig there is no area to report.
    if (!camera || !camera->LoadFinished())
        return std::nullopt;
    const Platform::Vec3 center = camera->GetVisibleAreaCenter();
    // The controller gives the centre as a point on the map's plane, so its y is the world's z.
    return Simulation::VisibleArea{.CenterX = center.x,
                                   .CenterZ = center.y,
                                   .Width = camera->GetVisibleAreaWidth(),
                                   .Height = camera->GetVisibleAreaHeight()};
}

void ScenePresentation::AddPerformanceStats(Json& statistics)
{
    if (m_local)
        m_local->Performance->AddPerformanceStats(statistics);
}

Scripting::ScriptCamera& ScenePresentation::CameraPort()
{
    // The reference points into the rig and is valid until the rig is destroyed; without a rig the
    // base class supplies the port.
    return m_rig ? m_rig->Scripted : LevelPresentation::CameraPort();
}

void ScenePresentation::SetDisablePanClip(bool disable)
{
    // The wish is not stored, so without a camera it is lost and has to be made again.
    if (UI::CameraController* camera = Camera())
        camera->DisablePanClip = disable;
}

void ScenePresentation::SetSpeedTurbo(bool turbo)
{
    if (UI::HudManager* hud = MatchHud())
        hud->Elements().SetSpeedTurbo(turbo);
}

FVector2 ScenePresentation::TargetPosition() const
{
    // The origin stands for "no local player", and a caller cannot tell it from a real target
    // there.
    if (!m_local)
        return {};
    const FVector& at = m_local->Target->TargetPosition;
    // Drops the height: a target at (3, 0.5, 7) is reported as (3, 7).
    return {at.x, at.z};
}

FVector2 ScenePresentation::TouchSwipePosition() const
{
    return m_local ? m_local->Input->TouchSwipePosition : FVector2();
}

void ScenePresentation::ActivateAbilityForUnit(Entity unit, int abilityId)
{
    // Only queued here; the input system handles it when it works through its events. Without a
    // local player the request is dropped.
    if (m_local)
        m_local->Input->EnqueueInputEvent({.Type = UI::LocalInputSystem::InputEventType::ActivateAbilityForUnit,
                                           .AbilityId = abilityId,
                                           .AbilityEntity = unit});
}

void ScenePresentation::ExitTargetingMode()
{
    if (m_local)
        m_local->Input->EnqueueInputEvent({.Type = UI::LocalInputSystem::InputEventType::ExitTargetingMode});
}

void ScenePresentation::SetMouseOverride(int button, PointerEvent event)
{
    // The input system takes 0 for pressed and 1 for released, so any event other than `Down`
    // counts as a release.
    if (m_local)
        m_local->Input->SetMouseOverride(button, event == PointerEvent::Down ? 0 : 1);
}

void ScenePresentation::SetTouchOverride(PointerEvent event)
{
    if (!m_local)
        return;
    if (event == PointerEvent::Down)
        m_local->Input->SetTouchDownOverride();
    else
        m_local->Input->SetTouchUpOverride();
}

void ScenePresentation::EnableTouchSwipe()
{
    if (m_local)
        m_local->Input->EnableTouchSwipe();
}

std::string ScenePresentation::SetOrCreateJoystick(bool presentationUi, const Scripting::JoystickOptions& options,
                                                   UI::Frame* parent)
{
    // The joystick methods go to `m_hud`, which may be a HUD from outside the level. An empty
    // string means that no HUD was there to answer.
    return m_hud ? m_hud->SetOrCreateJoystick(presentationUi, options, parent) : std::string();
}

void ScenePresentation::SetOrAddJoystickTap(int joystickId, float duration, float radius)
{
    if (m_hud)
        m_hud->SetOrAddJoystickTap(joystickId, duration, radius);
}

void ScenePresentation::SetOrAddJoystickSwipe(int joystickId, float duration)
{
    if (m_hud)
        m_hud->SetOrAddJoystickSwipe(joystickId, duration);
}

int ScenePresentation::SupportedJoystickButtonCount() const
{
    return m_hud ? m_hud->SupportedJoystickButtonCount() : 0;
}

void ScenePresentation::BindJoystickButton(int buttonId, const std::string& icon)
{
    if (m_hud)
        m_hud->BindJoystickButton(buttonId, icon);
}

// The HUD is not owned and must outlive its use here. Set it before `SetWorld`, because the input
// wrapper and the camera focus system copy the pointer when they are made; the joystick methods
// see a change at once.
void ScenePresentation::SetHud(MatchInputHud* hud)
{
    m_hud = hud;
}

UI::CameraController* ScenePresentation::Camera() const
{
    // Null without a rig, and also when the controller's object has been destroyed while the rig
    // remains.
    return m_rig ? m_rig->Controller.Get() : nullptr;
}

UI::LocalInputSystem* ScenePresentation::LocalInput() const
{
    // Belongs to the world's group and is null again after `CleanUp`, so it should not be kept
    // beyond the level.
    return m_local ? m_local->Input : nullptr;
}

UI::UiStateSystem* ScenePresentation::UiState() const
{
    return m_local ? m_local->UiState : nullptr;
}

SoundManager* ScenePresentation::Sound() const
{
    // Null before initialisation, after the managers are destroyed and when the component itself
    // is gone. The getters below follow the same rule.
    return m_managers ? m_managers->Sound.Get() : nullptr;
}

SnapshotsCapturer* ScenePresentation::Capturer() const
{
    return m_managers ? m_managers->Capturer.Get() : nullptr;
}

VideoManager* ScenePresentation::Video() const
{
    return m_managers ? m_managers->Video.Get() : nullptr;
}

DebugDrawer* ScenePresentation::Drawer() const
{
    return m_managers ? m_managers->Drawer.Get() : nullptr;
}

LineRenderingManager* ScenePresentation::Lines() const
{
    return m_managers ? m_managers->Lines.Get() : nullptr;
}

DotRenderingManager* ScenePresentation::Dots() const
{
    return m_managers ? m_managers->Dots.Get() : nullptr;
}

void ScenePresentation::PlayLevel(const std::string& path, const std::string& displayName)
{
    // The HUD goes first if there is one. Otherwise the game controller is told directly, with the
    // current level as the base; with neither, the request is dropped.
    if (UI::HudManager* hud = MatchHud())
        hud->PlayLevel(path, displayName);
    else if (m_gameController && m_player)
        m_gameController->PlayLevel(m_player->Source().Level, path, displayName);
}

void ScenePresentation::PlayLevelWithData(const std::string& path, const std::string& displayName,
                                          const std::optional<std::string>& data, const std::optional<Names>& usedUnits)
{
    // Absent data and units are passed on as empty ones, so the receiver cannot tell "not given"
    // from "given but empty".
    const std::string text = data.value_or(std::string());
    const Names units = usedUnits.value_or(Names());
    if (UI::HudManager* hud = MatchHud())
        hud->Game().PlayLevelWithData(path, displayName, text, units);
    else if (m_gameController && m_player)
        m_gameController->PlayLevelWithData(m_player->Source().Level, path, displayName, text, units);
}

Json ScenePresentation::SendCommand(std::string_view command, const Json::Array& arguments)
{
    // With no owner or no command handler the script gets a default `Json`. The empty last
    // argument means that no answers are offered.
    return Owner && Owner->OnCommand ? Owner->OnCommand(command, arguments, {}) : Json();
}

void ScenePresentation::SendCommandWithAnswers(std::string_view command, std::vector<Answer> answers,
                                               const Json::Array& arguments)
{
    // The answers are handed over to the handler; without one they are dropped and none of them is
    // called from here.
    if (Owner && Owner->OnCommand)
        Owner->OnCommand(command, arguments, std::move(answers));
}

} // namespace ZEVO::Engine::Player
