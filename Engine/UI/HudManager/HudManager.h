#pragma once

// The built-in HUD of a match. It decides little itself: each topic's class, a member here, decides in the file pair of
// its name.

#include "Engine/Common/FRandom.h"
#include "Engine/UI/GameUi/MatchHud.h"
#include "Engine/UI/HudManager/DeveloperWidgets.h"
#include "Engine/UI/HudManager/GameCommands.h"
#include "Engine/UI/HudManager/GameController.h"
#include "Engine/UI/HudManager/GoldCounter.h"
#include "Engine/UI/HudManager/HudJoysticks.h"
#include "Engine/UI/HudManager/HudNews.h"
#include "Engine/UI/HudManager/HudPanels.h"
#include "Engine/UI/HudManager/HudPauseMenu.h"
#include "Engine/UI/HudManager/HudPlayerInput.h"
#include "Engine/UI/HudManager/MatchEnd.h"
#include "Engine/UI/HudManager/ObjectPools.h"
#include "Engine/UI/HudManager/ScreenElements.h"
#include "Engine/UI/HudManager/ShortLivedMarks.h"
#include "Engine/UI/HudManager/UnitViews.h"
#include "Engine/UI/HudManager/WaveIndicatorController.h"
#include "Engine/UI/PlayerInput/InputController.h"
#include "Platform/Scene/Component.h"

#include <array>
#include <map>
#include <optional>

namespace ZEVO::Platform {
class AssetCatalogue;
}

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
class CardStatisticsController;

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
/// The manager ties the HUD together: it makes the HUD's parts, hands each late update's frames to them in order, and
/// answers both interfaces by passing each call to the part of its topic (`Joysticks`, `PauseMenu`, `Game`, `End`,
/// `Input`, `Marks`, `Elements`, `Developer`, `Gold`, `Units`) or to the panels. It keeps the paths, the pools and the
/// hook-up that the parts share.
///
/// Every button, joystick and key of the HUD becomes an input for a later simulation frame; the HUD writes no game
/// state. Its objects are found by path under the HUD object (`Require`); the paths below are those of its own
/// widgets, and a missing one is an error when the HUD is made.
class HudManager final : public Platform::Component, public MatchHud, public InputHud {
public:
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
    HudManager();
    ~HudManager() override;

    // Hook-up, in this order, by the level player.

    void SetGameController(GameController* controller) { m_gameController = controller; }
    /// Null before the level player hands one over.
    GameController* Controller() const { return m_gameController; }
    /// Where the HUD and its panels send analytics events; null sends none.
    void SetAnalytics(HudAnalytics* analytics) { m_analytics = analytics; }
    HudAnalytics* Analytics() const { return m_analytics; }
    /// Null when the level is torn down: late updates then stop.
    void SetWorld(Simulation::GameWorld* world);
    Simulation::GameWorld* World() const { return m_world; }
    void SetScriptingSystem(Scripting::ScriptingSystem* scripts) { m_scripts = scripts; }
    /// The panels of the library above; the HUD works without them.
    void SetPanels(HudPanels* panels) { m_panels = panels; }
    /// Shows the HUD and takes the level's names and settings. Reads the stored choice of the camera's projection.
    void OnLevelLoaded(HudLevelStart start);
    /// Developer mode, as the level source asked for it.
    bool IsDev() const { return m_isDev; }

    // The HUD's jobs, one class each.

    HudJoysticks& Joysticks() { return m_joysticks; }
    HudPauseMenu& PauseMenu() { return m_pauseMenu; }
    const HudPauseMenu& PauseMenu() const { return m_pauseMenu; }
    GameCommands& Game() { return m_gameCommands; }
    MatchEnd& End() { return m_matchEnd; }
    const MatchEnd& End() const { return m_matchEnd; }
    HudPlayerInput& Input() { return m_playerInput; }
    ShortLivedMarks& Marks() { return m_marks; }
    ScreenElements& Elements() { return m_elements; }
    DeveloperWidgets& Developer() { return m_developer; }
    const GoldCounter& Gold() const { return m_gold; }
    UnitViews& Units() { return m_unitViews; }
    WaveIndicatorController& WaveIndicator() { return m_waveIndicator; }
    const WaveIndicatorController& WaveIndicator() const { return m_waveIndicator; }

    // For the widgets, the panels and the HUD's jobs.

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
    HudPanels* Panels() const { return m_panels; }
    /// Through the HUD's camera, in canvas pixels from the lower left corner.
    Vec3 WorldPositionToScreenPosition(Vec3 position) const;
    /// In fractions of the screen.
    Vec3 WorldPositionToViewport(Vec3 position) const;
    /// Null without a world.
    Simulation::SimContext* Sim() const;
    UiStateSystem* UiState() const { return m_uiState; }
    LocalInputSystem* LocalInput() const { return m_localInput; }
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

    // The canvas

    /// On a screen taller than wide, the canvas of `canvasObject` matches the height of (width, height). False, and
    /// nothing changes, otherwise.
    static bool SetupCanvasForPortraitMode(Platform::SceneObject& canvasObject, float width, float height);
    float CanvasScaleFactor() const;

    /// The panels' report that the player tapped away the message of that id.
    void OnBigHeadMessageDismissed(int dismissCallback);

    // InputHud
    bool IsCommandTextInputActive() const override { return m_developer.IsCommandTextInputActive(); }
    void OnJoystickButtonDown(int buttonId) override { m_joysticks.OnJoystickButtonDown(buttonId); }
    void OnJoystickButtonUp(int buttonId) override { m_joysticks.OnJoystickButtonUp(buttonId); }
    void FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows) override
    {
        m_joysticks.FakeJoystickInput(horizontal, vertical, wasd, arrows);
    }

    // MatchHud
    void UpdateWidgets() override;
    void RegisterEntityForUiBinding(Platform::Entity unit) override { m_unitViews.RegisterEntityForUiBinding(unit); }
    bool IsPaused() const override;
    std::shared_ptr<Platform::AudioClip> TryGetUsedSoundClip(const std::string& path) override
    {
        return m_gameCommands.TryGetUsedSoundClip(path);
    }
    void SetButtonClickSound(SceneObject& button, std::shared_ptr<Platform::AudioClip> clip) override
    {
        m_gameCommands.SetButtonClickSound(button, std::move(clip));
    }
    void HidePauseButton() override { m_pauseMenu.HidePauseButton(); }
    void SetPauseMenu(FramePtr menu) override { m_pauseMenu.SetPauseMenu(std::move(menu)); }
    void SetPauseMenuCallback(std::function<void(bool shown)> callback) override
    {
        m_pauseMenu.SetPauseMenuCallback(std::move(callback));
    }
    void SuppressPauseMenuOnGamePause() override { m_pauseMenu.SuppressPauseMenuOnGamePause(); }
    void ShowPauseMenu() override { m_pauseMenu.ShowPauseMenu(); }
    void HidePauseMenu() override { m_pauseMenu.HidePauseMenu(); }
    void ClickMusic() override;
    void ClickSound() override;
    void Quit() override { m_matchEnd.QuitMatch(); }
    void Restart() override { m_matchEnd.RestartMatch(); }
    void ShowSettings() override { m_gameCommands.ShowSettings(); }
    void PlayLevel(const std::string& path, const std::string& displayName) override
    {
        m_gameCommands.PlayLevel(path, displayName);
    }
    void EnterMultiplayerLevel(const std::string& level, const std::string& data) override
    {
        m_gameCommands.EnterMultiplayerLevel(level, data);
    }
    void ExitMultiplayerLevel(const std::string& result) override { m_gameCommands.ExitMultiplayerLevel(result); }
    int AddFocusListener(std::function<void(bool)> listener) override;
    void RemoveFocusListener(int id) override;
    void SetCallWaveIndicators(bool show) override;
    void SetWaveIndicatorHelper(bool show) override;
    void SetHasBoss(bool hasBoss) override;
    void ShowScreenMask(Color toColor, float duration) override { m_elements.ShowScreenMask(toColor, duration); }
    void HideScreenMask() override { m_elements.HideScreenMask(); }
    void ShowSlowMotionEffect(bool show) override { m_elements.ShowSlowMotionEffect(show); }
    void SetShowSystemUi(bool show, int typeId) override { m_elements.SetShowSystemUi(show, typeId); }
    void SetUnitHealthBarUiScale(float scale) override { UnitHealthBarUiScale = scale; }
    void SetGoldRewardTextScale(float scale) override { GoldRewardTextScale = scale; }
    void ShowVictoryContinueHelper() override { m_matchEnd.ShowVictoryContinueHelperFlag = true; }
    void ShowDefeatReplayHelper() override { m_matchEnd.ShowDefeatReplayHelperFlag = true; }
    void SetSuppressEndgamePause(bool suppress) override { m_matchEnd.SuppressEndgamePause = suppress; }
    void ShowQuestionButton(std::function<void()> onPress) override
    {
        m_pauseMenu.ShowQuestionButton(std::move(onPress));
    }
    void SetBackButton(std::function<void()> onPress) override { m_pauseMenu.SetBackButton(std::move(onPress)); }
    void ShowFloatingText(Vec3 position, const std::string& content, Vec3 offset, float stayDuration, int animationType,
                          float animationDuration) override
    {
        m_marks.ShowFloatingText(position, content, offset, stayDuration, animationType, animationDuration);
    }
    void ShowObjective(const std::string& text) override;
    void HideObjective() override;
    void ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                     const std::vector<std::string>& images) override;
    void ShowMessageClickHelper(bool show) override;
    void ShowPositionHelper(Vec3 position) override;
    void HidePositionHelper() override;
    void HideFastForwardButton() override { m_elements.HideFastForwardButton(); }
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
    void HideBigHeadMessage() override;
    void SetHeroStatusVisible(int slotKey, bool visible) override;
    void SetAllHeroStatusVisible(bool visible) override;
    void HideHeroStatusOf(Entity unit) override { m_unitViews.HideHeroStatusOf(unit); }
    bool SetHeroRespawnDuration(Entity unit, float duration) override
    {
        return m_unitViews.SetHeroRespawnDuration(unit, duration);
    }
    void ShowFloatingTextAtUnit(Entity unit, const std::string& content, Components::UnitAttachmentPosition at,
                                Vec3 offset, float stayDuration, int animationType, float animationDuration) override
    {
        m_marks.ShowFloatingTextAtUnit(unit, content, at, offset, stayDuration, animationType, animationDuration);
    }
    void BlockGameWorld(bool block) override { m_playerInput.BlockGameWorld(block); }
    void WhitelistUnit(Entity unit) override { m_playerInput.WhitelistUnit(unit); }
    void WhitelistWorldPosition(const FVector& position, FP radius) override
    {
        m_playerInput.WhitelistWorldPosition(position, radius);
    }
    bool SetShowJoystick(int joystickId, bool show) override { return m_joysticks.SetShowJoystick(joystickId, show); }
    void SetShowJoystickButton(int buttonId, bool show) override { m_joysticks.SetShowJoystickButton(buttonId, show); }

protected:
    void OnCreate() override;
    /// Takes the camera controller's camera for the interface, once there is one.
    void FollowMatchCamera();
    void OnDestroy() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnApplicationPause(bool pause) override { m_pauseMenu.OnApplicationPause(pause); }

private:
    UiManager* m_ui = nullptr;
    HudPanels* m_panels = nullptr;
    GameController* m_gameController = nullptr;
    HudAnalytics* m_analytics = nullptr;
    Simulation::GameWorld* m_world = nullptr;
    Scripting::ScriptingSystem* m_scripts = nullptr;
    UiStateSystem* m_uiState = nullptr;
    LocalInputSystem* m_localInput = nullptr;

    std::array<std::unique_ptr<GameObjectPool>, PoolTemplates.size()> m_pools;
    std::unique_ptr<CardStatisticsController> m_cardStatistics;

    // The jobs come after the pools, whose objects their views give back when they go. Each is handed the jobs that it
    // calls on; a job's constructor only keeps the reference, so it may be handed one that is made after it.
    HudJoysticks m_joysticks{*this, m_pauseMenu};
    HudPauseMenu m_pauseMenu{*this, m_joysticks};
    GameCommands m_gameCommands{*this};
    MatchEnd m_matchEnd{*this, m_gold};
    HudPlayerInput m_playerInput{*this, m_joysticks};
    ShortLivedMarks m_marks{*this};
    ScreenElements m_elements{*this, m_playerInput};
    DeveloperWidgets m_developer{*this};
    GoldCounter m_gold{*this};
    HudNews m_news{*this};
    UnitViews m_unitViews{*this};
    WaveIndicatorController m_waveIndicator{*this, m_playerInput};

    std::string m_levelName;
    std::string m_level;
    int m_updateCounter = 0;
    bool m_isDev = false;
    std::map<int, std::function<void(bool)>> m_focusListeners;
    int m_nextFocusListener = 0;
    /// What the talking heads' taps call, by the id that the panels were given.
    std::map<int, std::function<void()>> m_dismissals;
    int m_lastDismissal = 0;
    FRandom m_random{1};
};

} // namespace ZEVO::Engine::UI
