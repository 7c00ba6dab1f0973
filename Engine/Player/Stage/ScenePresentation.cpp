#include "Engine/Player/Stage/ScenePresentation.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Player/Stage/UnitBoxes.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Presentation/Actors/ActorSystems.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/AnimationManagers.h"
#include "Engine/Presentation/Actors/Models/ModelSystems.h"
#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"
#include "Engine/Presentation/Debug/DebugDrawer.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/RegionRenderingManager.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SimpleSpriteManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Presentation/Video/VideoManager.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Player {

using namespace Platform;
using namespace Engine::Presentation;
using Data::ActorResourceType;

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
    Handle<WeatherManager> Weather;
    Handle<SnapshotsCapturer> Capturer;
    Handle<VideoManager> Video;
    Handle<DebugDrawer> Drawer;
    /// What the actor systems drive. The systems keep a reference, so it lives as long as the managers.
    AnimationManagers Animation;

    /// Each on an object of its own, so that managers that add helpers to their object do not meet.
    template <typename Manager>
    static Handle<Manager> Make(SceneObject& root, std::string name)
    {
        Manager& manager = root.CreateChild(std::move(name)).Add<Manager>();
        manager.Init();
        return manager;
    }
};

ScenePresentation::ScenePresentation() = default;
ScenePresentation::~ScenePresentation() = default;

void ScenePresentation::InitManagersAndControllers(ZEVOPlayer& player, Simulation::WorldKind kind)
{
    m_scene = &player.GetScene();
    if (m_managers)
        return;
    m_managers = std::make_unique<Managers>();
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
    made.Capturer = root.CreateChild("Screenshots").Add<SnapshotsCapturer>();
    made.Drawer = root.CreateChild("DebugDrawer").Add<DebugDrawer>();
    made.Animation.Actors = {.GpuAnimation = made.Models.Get(),
                             .Lines = made.Beams.Get(),
                             .Particles = made.Particles.Get(),
                             .PropModels = made.Props.Get(),
                             .Sprites = made.Sprites.Get(),
                             .Sound = made.Sound.Get()};
    made.Animation.SimpleAnimation = &made.Models->Object().Add<SimpleAnimationManager>();
    made.Animation.SimpleSprite = &made.SimpleSprites;
    made.Animation.Scene = m_scene;

    const Path& data = PlayerServices::Of(*m_scene).DataDirectory;
    made.Video = player.Object().GetOrAdd<VideoManager>();
    if (!data.empty())
        made.Video->Folder = data / "Recordings";

    // A simple world is looked at by tools, which bring their own camera and sky.
    if (kind == Simulation::WorldKind::Simple)
        return;
    if (!m_camera)
        m_camera = std::make_unique<FixedCamera>(*m_scene);
    WeatherManager& weather = root.CreateChild("Weather").Add<WeatherManager>();
    weather.Cam = m_camera->Get();
    made.Weather = weather;
}

Routine ScenePresentation::LoadWeather(const Data::SharedData& data)
{
    if (!m_managers || !m_managers->Weather)
        co_return;
    const Views::WeatherSettings settings = data.WeatherSettings();
    co_await m_managers->Weather->LoadDataAndInit(static_cast<int>(settings.Time()),
                                                  static_cast<int>(settings.Weather()), settings.HasRain(),
                                                  settings.HasSnow(), settings.HasCloud(), settings.HasVoidStar());
}

Routine ScenePresentation::LoadResources(ActorResourceType type, std::vector<std::string> names, Data::SharedData& data)
{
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
        co_await made.SimpleSprites.Load(*m_scene, std::move(names), made.Sprites->SpriteNames(), data.LoadedSprites);
        break;
    case ActorResourceType::Sound: {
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
    if (m_camera)
        m_camera->Place(data.CameraSettings());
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
    m_managers->Animation.SimpleAnimation->UpdateGraphicSettings(*m_managers->Models);
}

void ScenePresentation::SetWorld(Simulation::GameWorld& worlds, Simulation::WorldKind, int playerId)
{
    worlds.LocalPlayerGroup().Emplace<InterpolationSystem>(worlds.PresentationWorld(), worlds.Sim(), m_scene->Time());
    m_managers->Animation.SimpleAnimation->LoadAssets(*m_managers->Models);

    // The model systems are made first, since the actor actions hand them commands, and run after the actor systems.
    m_models = std::make_unique<ModelSystems>(worlds, m_managers->Animation, m_scene->Time(), m_scene);
    m_actors = AddActorSystems(worlds, m_models->Ports({})).Actors;
    m_models->AddTo(worlds);

    for (const ActorEvent& e : std::exchange(m_earlyEvents, {}))
        m_actors->EnqueueRawActorEvent(e);
    m_boxes = m_root->CreateChild("Units").Add<UnitBoxes>(worlds, playerId, *m_actors);
}

void ScenePresentation::EnqueueActorEvent(const ActorEvent& e)
{
    if (m_actors)
        m_actors->EnqueueRawActorEvent(e);
    else
        m_earlyEvents.push_back(e);
}

void ScenePresentation::DetachActor(Entity unit)
{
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
        m_managers->Particles->SetCurrentLod(hide ? 1 : 0);
}

void ScenePresentation::Draw(const Components::DebugDrawCommand& command)
{
    DebugDrawer* const drawer = Drawer();
    if (!drawer)
        return;
    using Type = Components::DebugDrawCommand::DrawType;
    const Vec3 center = Common::ToVector(command.Center), facing = Common::ToVector(command.Orientation);
    switch (command.Type) {
    case Type::DrawCircleWireFrame:
        drawer->DrawCircleWireFrame(center, facing, command.OuterRadius.AsFloat(), false, true,
                                    DebugDrawer::DebugDrawLineCount, DebugDrawer::DebugDrawLifeTime);
        break;
    case Type::DrawRectangleWireFrame:
        drawer->DrawRectangleWireFrame(center, facing, command.Width.AsFloat(), command.Length.AsFloat(),
                                       DebugDrawer::DebugDrawLifeTime);
        break;
    case Type::DrawCircleSectorWireFrame:
        drawer->DrawCircleSectorWireFrame(center, command.InnerRadius.AsFloat(), command.OuterRadius.AsFloat(), facing,
                                          command.Angle.AsFloat(), DebugDrawer::DebugDrawLineCount,
                                          DebugDrawer::DebugDrawLifeTime);
        break;
    case Type::ShowDamageNumber:
        // Floating numbers belong to the HUD.
        break;
    }
}

void ScenePresentation::CoverRegions(std::span<const Components::RegionQuad> covers)
{
    if (!m_managers)
        return;
    RegionRenderingManager& regions = *m_managers->Regions;
    regions.ClearMatrices();
    for (const Components::RegionQuad& cover : covers)
        regions.AddMatrices(Common::ToVector(cover.Center), Vec3(cover.Size.x.AsFloat(), 1, cover.Size.y.AsFloat()));
}

void ScenePresentation::ClearAnimationManagers()
{
    if (!m_managers)
        return;
    Managers& made = *m_managers;
    made.Animation.ClearAnimators();
    made.Models->Init();
    made.Beams->Init();
    made.Particles->Init();
    made.Props->Init();
    made.Sprites->Init();
    made.Lines->Init();
    made.Regions->Init();
}

void ScenePresentation::CleanUp()
{
    if (m_boxes)
        m_boxes->Object().DestroyNow();
    m_boxes = {};
    // The world's group still names the model systems, but runs no more.
    m_models.reset();
    m_actors = nullptr;
    m_earlyEvents.clear();
}

void ScenePresentation::DestroyManagersAndControllers()
{
    if (m_root)
        m_root->Destroy();
    m_root = {};
    m_managers.reset();
    if (m_camera)
        m_camera->Destroy();
    m_camera.reset();
}

SoundManager* ScenePresentation::Sound() const
{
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

Json ScenePresentation::SendCommand(std::string_view command, const Json::Array& arguments)
{
    return Owner && Owner->OnCommand ? Owner->OnCommand(command, arguments, nullptr) : Json();
}

void ScenePresentation::SendCommandWithAnswer(std::string_view command, Answer answer, const Json::Array& arguments)
{
    if (Owner && Owner->OnCommand)
        Owner->OnCommand(command, arguments, std::move(answer));
}

} // namespace ZEVO::Engine::Player
