#pragma once

#include "Engine/Common/FRandom.h"
#include "Engine/Components/EndResult.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/UI/GameUi/MatchHud.h"
#include "Engine/UI/HudManager/GameController.h"
#include "Engine/UI/HudManager/HudPanels.h"
#include "Engine/UI/HudManager/ObjectPools.h"
#include "Engine/UI/PlayerInput/InputController.h"
#include "Platform/Core/Routine.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Handle.h"

#include <array>
#include <map>
#include <optional>

namespace ZEVO::Platform {
class AssetCatalogue;
class Camera;
class Dropdown;
class InputField;
class Label;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Simulation {
class GameWorld;
struct SimContext;
} // namespace ZEVO::Engine::Simulation

namespace ZEVO::Engine::Scripting {
class ScriptingSystem;
}

namespace ZEVO::Engine::UI {

class UiManager;
class UiStateSystem;
class LocalInputSystem;
class FloatingTextsController;
class CommandIndicatorController;
class CardStatisticsController;
class WaveIndicatorController;
class JoystickPositionController;

/// Teaches a catalogue the HUD's components, with those of the script-built frames and of the joysticks.
void AddHudManagerAssetTypes(Platform::AssetCatalogue& assets);

/// What the HUD takes from the level's source once the level has loaded.
struct HudLevelStart {
    std::string LevelName;
    std::string Level;
    /// The level is laid out for a tall screen: the HUD scales to it and keeps its pause menu.
    bool PortraitMode = false;
    /// The source asks for developer mode.
    bool IsDev = false;
    /// The source's data context as texts, such as "CreepLevel" and "EnemyTypes"; none without one.
    std::optional<std::map<std::string, std::string>> Context;
};

/// The built-in HUD of a match, on the HUD object next to its `UiManager`. The level player hands it the game world,
/// the simulation's scripting system and the game controller; from then on, late in every rendered frame, it applies
/// the view models of the `UiStateSystem` to its widgets and to the panels, drives the two hosts of script-built
/// frames, drops the widgets whose frames went away, shows the simulation's news and notices the end of the match.
///
/// Every button, joystick and key of the HUD becomes an input for a later simulation frame; the HUD writes no game
/// state. Its objects are found by path under the HUD object (`Require`); the paths below are those of its own
/// widgets, and a missing one is an error when the HUD is made.
class HudManager final : public Platform::Component, public MatchHud, public InputHud {
public:
    // The kinds of abilities frames.
    static constexpr int AbilityFrameTowerMenu = 0;
    static constexpr int AbilityFrameShipSpell = 1;
    static constexpr int AbilityFrameHero = 2;
    static constexpr int AbilityFrameUpgradable = 3;
    static constexpr int AbilityJoystickButtons = 4;

    // The kinds of unit status frames.
    static constexpr int UnitStatusTypeGeneral = 0;
    static constexpr int UnitStatusTypeSelected = 1;
    static constexpr int UnitStatusTypeShip = 2;
    static constexpr int UnitStatusTypeHero = 3;
    static constexpr int UnitStatusTypeClickHelper = 4;
    static constexpr int UnitStatusTypeBoss = 5;
    static constexpr int UnitStatusTypeSpeechBubble = 6;
    static constexpr int UnitStatusTypeDamageStats = 7;
    static constexpr int UnitStatusTypeDotManaBar = 8;
    static constexpr int UnitStatusTypeDotHealthBar = 9;
    static constexpr int UnitStatusTypeUnitLabel = 10;
    static constexpr int UnitStatusTypeBossBig = 11;
    static constexpr int UnitStatusTypeUiBinding = 12;
    static constexpr int UnitStatusTypeHealthWithMana = 13;

    static constexpr Color ButtonEnableColor{1, 1, 1, 1};
    static constexpr Color ButtonDisableColor{0, 0, 136.0f / 255, 1};
    static const std::array<std::string, 6> AffinityIconShortNames;
    static const std::array<std::string, 6> AffinityIconNames;
    static const std::array<std::string, 6> TowerSlotAffinityIconNames;
    static const std::array<std::string, 6> TowerSlotPriceIconNames;

    /// The pools of widget objects. Each copies the template at its path.
    enum class Pool {
        UnitLabel,
        CreepHealthBar,
        TroopHealthBar,
        HeroHealthBar,
        ShipHealthBar,
        ClickHelper,
        SpeechBubble,
        TowerUpgrade,
        DotMana,
        HealthWithManaBar,
    };
    static constexpr std::array<std::string_view, 10> PoolTemplates{
        "WorldUi/InGameObjectsLayer/UnitLabel",      "WorldUi/InGameObjectsLayer/CreepHealthBar",
        "WorldUi/InGameObjectsLayer/TroopHealthBar", "WorldUi/InGameObjectsLayer/HeroHealthBar",
        "WorldUi/InGameObjectsLayer/ShipHealthBar",  "WorldUi/InGameObjectsLayer/ClickHelper",
        "WorldUi/SpeechBubbleLayer/SpeechBubble",    "WorldUi/InGameObjectsLayer/TowerUpgradePip",
        "WorldUi/InGameObjectsLayer/ProgressDotBar", "WorldUi/InGameObjectsLayer/HealthBarWithMana",
    };
    // The HUD's other objects of its own.
    static constexpr std::string_view InGamePage = "InGamePage";
    static constexpr std::string_view WorldUi = "WorldUi";
    static constexpr std::string_view GoldTextPath = "InGamePage/Top/Gold/Text";
    static constexpr std::string_view WaveTextPath = "InGamePage/Top/Wave/Text";
    static constexpr std::string_view WaveRewardGoldPath = "InGamePage/Top/Wave/RewardGold";
    static constexpr std::string_view WaveRewardManaPath = "InGamePage/Top/Wave/RewardMana";
    static constexpr std::string_view PauseButtonPath = "InGamePage/Top/btn_pause";
    static constexpr std::string_view SpeedButtonPath = "InGamePage/Top/btn_speed";
    static constexpr std::string_view QuestionButtonPath = "InGamePage/Top/btn_question";
    static constexpr std::string_view SlowMotionEffectPath = "InGamePage/SlowMotionEffect";
    static constexpr std::string_view ScreenMaskPath = "ScreenMask";
    static constexpr std::string_view PlayerStatusPath = "DebugUi/PlayerStatus";
    static constexpr std::string_view RewardMessagePath = "WorldUi/RewardLayer/RewardMessage";
    static constexpr std::string_view DamageStatsPath = "WorldUi/InGameObjectsLayer/DamageStats";
    static constexpr std::string_view DamageNumberPath = "WorldUi/DamageLayer/DamageNumber";
    static constexpr std::string_view FloatingTextPath = "WorldUi/DamageLayer/FloatingText";
    static constexpr std::string_view WaveButtonPath = "WorldUi/WaveBtnContainer/WaveButton";
    static constexpr std::string_view WaveHelperPath = "WorldUi/WaveBtnContainer/WaveHelper";
    static constexpr std::string_view CommandMarkerPaths[3] = {"WorldUi/Markers/Move", "WorldUi/Markers/Fail",
                                                               "WorldUi/Markers/Rally"};
    static constexpr std::string_view CardStatisticsPath = "InGamePage/CardStatistics";
    /// The hero panels' group: its width bounds where wave buttons sit at the bottom.
    static constexpr std::string_view HeroGroupPath = "InGamePage/Bottom/Heroes";
    /// The area of an on-screen joystick, with the stick inside; scripts make copies of it. Optional.
    static constexpr std::string_view JoystickTemplatePath = "InGamePage/Joystick";
    /// The stick's image is its background, its child "Handle" the knob.
    static constexpr std::string_view JoystickStickPath = "InGamePage/Joystick/Stick";
    /// The joystick buttons are its children with an image, numbered in order; each may show an icon at
    /// "mask/Image". Optional.
    static constexpr std::string_view JoystickButtonsPath = "InGamePage/JoystickButtons";
    /// The developer's text command field; optional.
    static constexpr std::string_view TextCommandInputPath = "InGamePage/TextCommandInput";
    /// A developer's drop-down list and text field, hidden until something fills them; optional.
    static constexpr std::string_view DropDownMenuPath = "DebugUi/DropDownMenu";
    static constexpr std::string_view InputFieldPath = "DebugUi/InputField";
    static constexpr std::string_view RallySoundPath =
        "Assets/Bundles/Sound/UI/version2/in_game/rally_point_placed.wav";

    HudManager();
    ~HudManager() override;

    // Hook-up, in this order, by the level player.

    void SetGameController(GameController* controller) { m_gameController = controller; }
    /// Where the HUD and its panels send analytics events; null sends none.
    void SetAnalytics(HudAnalytics* analytics) { m_analytics = analytics; }
    HudAnalytics* Analytics() const { return m_analytics; }
    /// Null when the level is torn down: late updates then stop.
    void SetWorld(Simulation::GameWorld* world);
    void SetScriptingSystem(Scripting::ScriptingSystem* scripts) { m_scripts = scripts; }
    /// The panels of the library above; the HUD works without them.
    void SetPanels(HudPanels* panels) { m_panels = panels; }
    /// Shows the HUD and takes the level's names and settings. Reads the stored choice of the camera's projection.
    void OnLevelLoaded(HudLevelStart start);
    /// Developer mode, as the level source asked for it.
    bool IsDev() const { return m_isDev; }

    // For the widgets and panels.

    /// The level's name as `OnLevelLoaded` gave it; empty before.
    const std::string& LevelName() const { return m_levelName; }
    /// The level's path as `OnLevelLoaded` gave it; empty before.
    const std::string& Level() const { return m_level; }
    /// The number of late updates run so far; widgets stamp themselves with it.
    int UpdateCounter() const { return m_updateCounter; }
    /// The object at that path under the HUD object. Throws naming the path when there is none.
    Platform::SceneObject& Require(std::string_view path) const;
    Platform::SceneObject* Find(std::string_view path) const;
    GameObjectPool& GetPool(Pool pool) { return *m_pools[static_cast<std::size_t>(pool)]; }
    UiManager& Ui() const { return *m_ui; }
    /// Through the HUD's camera, in canvas pixels from the lower left corner.
    Vec3 WorldPositionToScreenPosition(Vec3 position) const;
    /// In fractions of the screen.
    Vec3 WorldPositionToViewport(Vec3 position) const;
    /// Null without a world.
    Simulation::SimContext* Sim() const;
    UiStateSystem* UiState() const { return m_uiState; }
    LocalInputSystem* LocalInput() const { return m_localInput; }
    /// The gold last written to the gold counter, -1 before the first.
    int LastPlayerGold() const { return m_lastPlayerGold; }
    /// Runs the action `frames` rendered frames from now; at once when not positive.
    void RunAfterFrames(int frames, std::function<void()> action);
    /// A generator of the HUD's own, for what only shows: it never touches the game's.
    FRandom& Random() { return m_random; }

    float UnitHealthBarUiScale = 1;
    float GoldRewardTextScale = 1;
    float ShipHealthBarHeight = 1.66f;
    float HeroHealthBarHeight = 1.2f;
    float SpeechBubbleHeight = 0.2f;
    float DamageStatsHeight = 0.4f;
    /// When set, the end of the match does not pause the game.
    bool SuppressEndgamePause = false;
    bool ShowVictoryContinueHelperFlag = false;
    bool ShowDefeatReplayHelperFlag = false;

    // Joysticks and buttons

    /// Makes the joystick of `options.joystick_id`, as a frame under `parent` in `host` when that is set, or restyles
    /// the one that exists. Gives an error text, or nothing.
    std::string SetOrCreateJoystick(InGameUi& host, const Scripting::JoystickOptions& options, Frame* parent);
    void SetOrAddJoystickTap(int joystickId, float validDuration, float validRadius);
    void SetOrAddJoystickSwipe(int joystickId, float validDuration);
    /// False when there is no such joystick.
    bool SetShowJoystick(int joystickId, bool show) override;
    /// Hides every joystick while blocked.
    void BlockJoystick(bool block);
    void SetShowJoystickButton(int buttonId, bool show) override;
    void BindJoystickButton(int buttonId, const std::string& icon);
    int SupportedJoystickButtonCount() const;
    /// Keys hold and steer only the sticks that listen to a held key group.
    void FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows) override;
    bool IsCommandTextInputActive() const override;
    void OnJoystick(int id, float horizontal, float vertical);
    void OnJoystickSwipe(int id, float horizontal, float vertical);
    void OnJoystickTap(int id);
    void OnJoystickReleased(int id);
    void OnJoystickButtonDown(int buttonId) override;
    void OnJoystickButtonUp(int buttonId) override;

    // The local player's input raised by HUD buttons

    void OnSpellButtonClicked(Entity unit, const Data::AbilityInfo& ability);
    void OnUnitSelected(Entity unit);
    void OnUnitDeselected(Entity unit);
    void StartSpawningWaves();
    void SetFastForward(bool enable);

    // The pause menu, the back button and the application

    bool IsPauseMenuShown() const { return m_showPauseMenu; }
    /// A press of the back button, as the Escape key gives it.
    void OnBackButton();
    void OnQuestionButton();
    void ShowQuestionButton(std::function<void()> onPress) override;
    void SetBackButton(std::function<void()> onPress) override;
    /// Hears when the application gains or loses focus. Gives the id for `RemoveFocusListener`.
    int AddFocusListener(std::function<void(bool)> listener) override;
    void RemoveFocusListener(int id) override;

    // The canvas

    /// On a screen taller than wide, the canvas of `canvasObject` matches the height of (width, height). False, and
    /// nothing changes, otherwise.
    static bool SetupCanvasForPortraitMode(Platform::SceneObject& canvasObject, float width, float height);
    float CanvasScaleFactor() const;

    // Commands to the game

    Platform::Json SendCommand(const std::string& command, const Platform::Json::Array& arguments);
    void PlayLevelWithData(const std::string& path, const std::string& displayName, const std::string& data,
                           const std::vector<std::string>& usedUnits);
    void EnterMultiplayerLevel(const std::string& level, const std::string& data) override;
    void ExitMultiplayerLevel(const std::string& result) override;

    // What scripts and the game's systems ask of the HUD

    /// The answer to an order of the local player, as the simulation sends it: a marker or a notification.
    void ShowFeedback(const Components::CommandFeedback& feedback);
    void ShowCommandMove(Vec3 position);
    void ShowCommandFail(Vec3 position);
    void ShowCommandRally(Vec3 position);
    void ShowNotification(const std::string& message);
    void SetWaveIndicatorHelper(bool show) override;
    void SetCallWaveIndicators(bool show) override;
    void SetHasBoss(bool hasBoss) override;
    void ShowScreenMask(Color toColor, float duration) override;
    void HideScreenMask() override;
    void ShowSlowMotionEffect(bool show) override;
    /// 0 the wave counter, 1 the gold counter, 2 the speed button; others nothing.
    void SetShowSystemUi(bool show, int typeId) override;
    void SetSpeedTurbo(bool turbo);
    /// `player` 1's damage shows green, the others' red.
    void ShowDamageNumber(Vec3 position, float number, int player);
    /// `offset` is added to the position: right, up and front.
    void ShowFloatingText(Vec3 position, const std::string& content, Vec3 offset, float stayDuration, int animationType,
                          float animationDuration) override;
    void ShowPositionHelper(Vec3 position) override;
    void HidePositionHelper() override;
    void BlockUiInput(bool block);
    /// Shows the developer's drop-down with these options, in order.
    void UpdateDropDownOptions(const std::vector<std::string>& values);
    /// Shows the developer's text field with this text.
    void UpdateInputField(const std::string& text);
    /// What a developer picks or types there; the HUD itself acts on neither.
    void OnDropDownValueChanged(int index);
    void OnInputFieldValueChanged(const std::string& text);
    HudPanels* Panels() const { return m_panels; }
    WaveIndicatorController& WaveIndicator() const { return *m_waveIndicator; }

    // The end of the match

    /// Tells the input source, then reports the figures to the game.
    void QuitMatch();
    /// Ignored in a multiplayer match.
    void RestartMatch();
    GameStats CollectGameStats(bool victoryOrCurrent) const;
    bool GameEnded() const { return m_gameEnded; }

    // MatchHud
    void UpdateWidgets() override;
    void RegisterEntityForUiBinding(Platform::Entity unit) override;
    void UnregisterEntityForUiBinding(Platform::Entity unit);
    bool IsPaused() const override;
    std::shared_ptr<Platform::AudioClip> TryGetUsedSoundClip(const std::string& path) override;
    void SetButtonClickSound(SceneObject& button, std::shared_ptr<Platform::AudioClip> clip) override;
    void HidePauseButton() override;
    void SetPauseMenu(FramePtr menu) override;
    void SetPauseMenuCallback(std::function<void(bool shown)> callback) override;
    void SuppressPauseMenuOnGamePause() override;
    void ShowPauseMenu() override;
    void HidePauseMenu() override;
    void ClickMusic() override;
    void ClickSound() override;
    void Quit() override { QuitMatch(); }
    void Restart() override { RestartMatch(); }
    void ShowSettings() override;
    void PlayLevel(const std::string& path, const std::string& displayName) override;
    void SetUnitHealthBarUiScale(float scale) override { UnitHealthBarUiScale = scale; }
    void SetGoldRewardTextScale(float scale) override { GoldRewardTextScale = scale; }
    void ShowVictoryContinueHelper() override { ShowVictoryContinueHelperFlag = true; }
    void ShowDefeatReplayHelper() override { ShowDefeatReplayHelperFlag = true; }
    void SetSuppressEndgamePause(bool suppress) override { SuppressEndgamePause = suppress; }
    void ShowObjective(const std::string& text) override;
    void HideObjective() override;
    void ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                     const std::vector<std::string>& images) override;
    void ShowMessageClickHelper(bool show) override;
    void HideFastForwardButton() override;
    void DisableQuitButton() override;
    void SetShipSpellMenuShown(bool shown, bool animated) override;
    void BlockAllShipSpells() override;
    void UnblockAllShipSpells() override;
    void ShowHeroClickHelper(int slot, bool show) override;
    void ShowHeroSkillClickHelper(int slot, bool show) override;
    void ShowTowerMenuHelper(Entity tower, int abilityId) override;
    void HideTowerMenuHelper() override;
    void ShowShipSpellHelper(Entity ship, int abilityId) override;
    void HideShipSpellHelper() override;
    void UnblockShipSpell(int abilityId) override;
    void ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                            const BigHeadMessageOptions& options, std::function<void()> onDismiss) override;
    /// The panels' report that the player tapped away the message of that id.
    void OnBigHeadMessageDismissed(int dismissCallback);
    void HideBigHeadMessage() override;
    void SetHeroStatusVisible(int slotKey, bool visible) override;
    void SetAllHeroStatusVisible(bool visible) override;
    void HideHeroStatusOf(Entity unit) override;
    bool SetHeroRespawnDuration(Entity unit, float duration) override;
    void ShowFloatingTextAtUnit(Entity unit, const std::string& content, Components::UnitAttachmentPosition at,
                                Vec3 offset, float stayDuration, int animationType, float animationDuration) override;
    void BlockGameWorld(bool block) override;
    void WhitelistUnit(Entity unit) override;
    void WhitelistWorldPosition(const FVector& position, FP radius) override;

protected:
    void OnCreate() override;
    /// Takes the camera controller's camera for the interface, once there is one.
    void FollowMatchCamera();
    void OnDestroy() override;
    void OnFocusChanged(bool hasFocus) override;
    /// Coming back from the background opens the pause menu, unless the scripts or the screen forbid it.
    void OnApplicationPause(bool pause) override;

private:
    void ApplyPlayerFrame(class PlayerFrame& frame);
    void ApplyAbilitiesFrame(AbilitiesFrame& frame);
    void ApplyUnitStatusFrame(UnitStatusFrame& frame);
    std::unique_ptr<UnitStatusFrameUi> MakeUnitStatusUi(UnitStatusFrame& frame);
    void SweepStaleWidgets();
    void ShowUiMessages();
    void ShowGoldReward(Vec3 position, int amount);
    /// The debug panel's line on an actor under the pointer: its definition's name and the entity; empty for an
    /// entity that is no actor.
    std::string FormatActorInfo(Entity actor) const;
    /// Return opens the developer's field, and sends what it holds as a text command.
    void UpdateTextCommandInput();
    Platform::Routine EndGame(Components::EndStatus status);
    void SetJoysticksShown(bool shown);

    UiManager* m_ui = nullptr;
    HudPanels* m_panels = nullptr;
    GameController* m_gameController = nullptr;
    HudAnalytics* m_analytics = nullptr;
    Simulation::GameWorld* m_world = nullptr;
    Scripting::ScriptingSystem* m_scripts = nullptr;
    UiStateSystem* m_uiState = nullptr;
    LocalInputSystem* m_localInput = nullptr;

    std::array<std::unique_ptr<GameObjectPool>, PoolTemplates.size()> m_pools;
    std::optional<GameObjectPoolFixedSize> m_rewardPool;
    std::unique_ptr<WaveIndicatorController> m_waveIndicator;
    std::unique_ptr<FloatingTextsController> m_damageNumbers;
    std::unique_ptr<FloatingTextsController> m_floatingTexts;
    std::array<std::unique_ptr<CommandIndicatorController>, 3> m_commandMarkers;
    std::unique_ptr<CardStatisticsController> m_cardStatistics;
    std::map<int, std::unique_ptr<UnitStatusFrameUi>> m_unitStatusFrames;
    std::map<int, std::unique_ptr<AbilityFrameUi>> m_abilityFrameUis;

    std::string m_levelName;
    std::string m_level;
    int m_updateCounter = 0;
    int m_lastPlayerGold = -1;
    int m_goldEarned = 0;
    int m_goldUsed = 0;
    int m_lastDevCounter = 0;
    bool m_gameEnded = false;
    bool m_restarting = false;
    bool m_applicationPaused = false;
    bool m_showPauseMenu = false;
    bool m_isDev = false;
    bool m_suppressPauseMenuOnApplicationPause = false;
    FramePtr m_customPauseMenu;
    std::function<void(bool)> m_customPauseMenuCallback;
    std::map<int, std::function<void(bool)>> m_focusListeners;
    /// What the talking heads' taps call, by the id that the panels were given.
    std::map<int, std::function<void()>> m_dismissals;
    int m_lastDismissal = 0;
    /// What the scripts gave the question and back buttons; empty if none.
    std::function<void()> m_questionPress, m_backPress;
    /// The joysticks' areas, in the order they were made; each holds its stick.
    std::vector<Platform::Handle<JoystickPositionController>> m_joysticks;
    std::vector<Platform::SceneObject*> m_joystickButtons;
    bool m_joysticksBlocked = false;
    Platform::Dropdown* m_dropDownMenu = nullptr;
    Platform::InputField* m_inputField = nullptr;
    int m_nextFocusListener = 0;
    FRandom m_random{1};
};

} // namespace ZEVO::Engine::UI
