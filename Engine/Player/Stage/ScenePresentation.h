#pragma once

// `ScenePresentation`, the presentation that a scene gives a played level: renderers, weather, sound, camera, HUD and
// the ports of the scripts; and `MatchInputHud`, what the HUD does for the local player's input.

#include "Engine/Player/LevelPresentation.h"
#include "Engine/UI/GameUi/ImageLibrary.h"
#include "Engine/UI/PlayerInput/InputController.h"

namespace ZEVO::Engine::Presentation {
class DebugDrawer;
class DotRenderingManager;
class GpuAnimationManager;
class LineAnimationManager;
class LineRenderingManager;
class ParticleManager;
class PropModelManager;
class RegionRenderingManager;
class SnapshotsCapturer;
class SoundManager;
class SpriteManager;
class VideoManager;
class WeatherManager;
class ActorSystem;
class ModelSystems;
class InterpolationSystem;
} // namespace ZEVO::Engine::Presentation

namespace ZEVO::Engine::UI {
class CameraController;
class GameController;
class HudAnalytics;
class HudManager;
class LocalInputSystem;
class UiStateSystem;
} // namespace ZEVO::Engine::UI

namespace ZEVO::Engine::Player {

class LevelFonts;
class SceneHud;
class UnitBoxes;

/// What the match HUD does for the local player's input: the pointer over its elements, the joystick keys, and the
/// scripts' on-screen joysticks. The HUD manager gives it; without one nothing is covered and no joystick is made.
class MatchInputHud : public UI::InputHud {
public:
    virtual std::string SetOrCreateJoystick(bool /*presentationUi*/, const Scripting::JoystickOptions& /*options*/,
                                            UI::Frame* /*parent*/)
    {
        return {};
    }
    virtual void SetOrAddJoystickTap(int /*joystickId*/, float /*duration*/, float /*radius*/) {}
    virtual void SetOrAddJoystickSwipe(int /*joystickId*/, float /*duration*/) {}
    virtual int SupportedJoystickButtonCount() const { return 0; }
    virtual void BindJoystickButton(int /*buttonId*/, const std::string& /*icon*/) {}
    /// Whether the HUD moves the camera to the unit that the scripts ask it to follow; if not, this does.
    virtual bool FollowsCameraFocus() const { return false; }
};

/// Shows a level in the player's scene and lets it be heard: the renderers of models, beams, particles, props,
/// sprites, lines, regions and mini-map dots, the sky, the sound manager, screenshots, movie recording and the
/// developer's wire frames, under the match camera. It connects the local player's pointer, keys and selection to the
/// game, and what the simulation tells the presentation arrives here.
///
/// Everything it makes hangs below one object of the player, "Presentation", apart from the camera rig, which is an
/// object of the scene, and the movie recorder, which sits on the player's own object.
class ScenePresentation : public LevelPresentation {
public:
    ScenePresentation();
    ~ScenePresentation() override;

    void InitManagersAndControllers(ZEVOPlayer& player, Simulation::WorldKind kind) override;
    Platform::Routine LoadWeather(const Data::SharedData& data) override;
    /// Registers the font for the level's text; see `LevelFonts`.
    Platform::Routine LoadFont(std::string name, std::string address) override;
    Platform::Routine LoadResources(Data::ActorResourceType type, std::vector<std::string> names,
                                    Data::SharedData& data) override;
    void LoadCameraSettings(const Data::SharedData& data) override;
    /// The HUD and speech bubbles draw in this font until the level goes.
    Platform::Routine LoadOverrideFont(std::string name, std::string address) override;
    void ApplyGraphicsSettings(const Simulation::ModelRenderSettings& settings) override;
    void SetWorld(Simulation::GameWorld& worlds, Simulation::WorldKind kind, int playerId) override;
    void OnLevelLoaded() override;

    void SuppressSound(bool suppress) override;
    bool HasMusicRequest() const override;
    bool PlayMusic(const Data::SharedData& data, const std::string& name) override;

    /// The ground that the camera shows; nothing before the camera is placed.
    std::optional<Simulation::VisibleArea> CameraArea() const override;
    void AddPerformanceStats(Platform::Json& statistics) override;

    void SetHideNewParticle(bool hide) override;

    void ClearAnimationManagers() override;
    void CleanUp() override;
    void DestroyManagersAndControllers() override;

    // What the simulation tells.
    void EnqueueActorEvent(const Components::ActorEvent& e) override;
    void DetachActor(Entity unit) override;
    void AnimateSimpleUnit(const Components::SimpleAnimationCommand& command) override;
    void Draw(const Components::DebugDrawCommand& command) override;
    void CoverRegions(std::span<const Components::RegionQuad> covers) override;
    /// A new dot takes its look from the unit type's definition and its image from the HUD's images.
    void UpdateMiniMap(const Components::MiniMapDot& dot) override;
    void EnqueueUiCommand(const Components::UiCommand& command) override;
    void AddUiMessage(const Components::UiMessage& message) override;
    void ShowFeedback(const Components::CommandFeedback& feedback) override;
    void OnBackButton() override;

    // What the scripts ask of the local player's screen.
    Scripting::ScriptCamera& CameraPort() override;
    /// Lets the camera leave the visible area, or keeps it inside again.
    void SetDisablePanClip(bool disable) override;
    /// The HUD's game-speed control; nothing without a match HUD.
    void SetSpeedTurbo(bool turbo) override;
    FVector2 TargetPosition() const override;
    FVector2 TouchSwipePosition() const override;
    void ActivateAbilityForUnit(Platform::Entity unit, int abilityId) override;
    void ExitTargetingMode() override;
    void SetMouseOverride(int button, PointerEvent event) override;
    void SetTouchOverride(PointerEvent event) override;
    void EnableTouchSwipe() override;
    std::string SetOrCreateJoystick(bool presentationUi, const Scripting::JoystickOptions& options,
                                    UI::Frame* parent) override;
    void SetOrAddJoystickTap(int joystickId, float duration, float radius) override;
    void SetOrAddJoystickSwipe(int joystickId, float duration) override;
    int SupportedJoystickButtonCount() const override;
    void BindJoystickButton(int buttonId, const std::string& icon) override;

    /// The HUD's part of the input; null for none. Set before the world, and kept until the managers go.
    void SetHud(MatchInputHud* hud);
    /// Where the scene's match HUD reports; null, the default, logs the end and quits the program on a quit. Set
    /// before the world, and kept until the managers go.
    void SetGameController(UI::GameController* controller) { m_gameController = controller; }
    /// How a project's remote images are fetched from the project platform. Without it only those that an earlier
    /// download left in the data folder are found.
    void SetRemoteImageGet(decltype(UI::RemoteImageSource::Get) get) { m_remoteImageGet = std::move(get); }
    /// Where the HUD sends analytics events; none without one. Set before the level has a world.
    void SetAnalytics(UI::HudAnalytics* analytics) { m_analytics = analytics; }
    /// The scene's match HUD, which is also the input's HUD unless another is set; null when the scene has none.
    UI::HudManager* MatchHud() const;

    // Host commands, to the player's game around the level.
    Platform::Json SendCommand(std::string_view command, const Platform::Json::Array& arguments) override;
    /// Through the scene's HUD, which names the level now played, or else straight to the game controller.
    void PlayLevel(const std::string& path, const std::string& displayName) override;
    void PlayLevelWithData(const std::string& path, const std::string& displayName,
                           const std::optional<std::string>& data, const std::optional<Names>& usedUnits) override;
    void SendCommandWithAnswers(std::string_view command, std::vector<Answer> answers,
                                const Platform::Json::Array& arguments) override;
    /// Into the HUD's images, for the rest of the level.
    void LoadRemoteImages(int projectId, const Names& images, std::function<void(Names)> onDone) override;

    /// Null before the managers are made, and after they are gone.
    Presentation::SoundManager* Sound() const;
    Presentation::SnapshotsCapturer* Capturer() const;
    Presentation::VideoManager* Video() const;
    Presentation::DebugDrawer* Drawer() const;
    Presentation::LineRenderingManager* Lines() const;
    /// The mini-map's dots.
    Presentation::DotRenderingManager* Dots() const;
    /// The match camera's rig; null in a simple world and after the managers are gone.
    UI::CameraController* Camera() const;
    /// Null while no world is shown.
    Presentation::ActorSystem* Actors() const { return m_actors; }
    /// The level's fonts; null before the managers are made, and after they are gone.
    const LevelFonts* Fonts() const { return m_fonts.get(); }
    UI::LocalInputSystem* LocalInput() const;
    UI::UiStateSystem* UiState() const;

private:
    struct Managers;
    struct LocalPlayer;
    struct Rig;

    void AddLocalPlayer(Simulation::GameWorld& worlds, Presentation::InterpolationSystem& interpolation, int playerId);
    void FindSceneHud();
    void CreateMiniMapDot(const Components::MiniMapDot& dot);
    Presentation::SnapshotsCapturer& ScreenshotCapturer(Platform::SceneObject& root) const;

    ZEVOPlayer* m_player = nullptr;
    std::unique_ptr<SceneHud> m_sceneHud;
    UI::GameController* m_gameController = nullptr;
    UI::HudAnalytics* m_analytics = nullptr;
    decltype(UI::RemoteImageSource::Get) m_remoteImageGet;

    Platform::Scene* m_scene = nullptr;
    Platform::Handle<Platform::SceneObject> m_root;
    std::unique_ptr<Managers> m_managers;
    std::unique_ptr<Rig> m_rig;
    std::unique_ptr<LevelFonts> m_fonts;
    MatchInputHud* m_hud = nullptr;
    Platform::Handle<UnitBoxes> m_boxes;

    // The systems of the shown world. The world owns the actor systems, and this the model systems.
    Presentation::ActorSystem* m_actors = nullptr;
    std::unique_ptr<Presentation::ModelSystems> m_models;
    /// What the simulation told before the actor system was there.
    std::vector<Components::ActorEvent> m_earlyEvents;
    /// The local player's systems, while a world is shown.
    std::unique_ptr<LocalPlayer> m_local;
    std::vector<Components::UiCommand> m_earlyCommands;
    std::vector<Components::UiMessage> m_earlyMessages;
};

} // namespace ZEVO::Engine::Player
