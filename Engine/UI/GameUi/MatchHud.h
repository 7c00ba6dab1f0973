#pragma once

// The port through which scripts and script-built frames reach the built-in HUD; `HudManager` (Engine/UI/HudManager)
// implements it.

#include "Engine/Components/UiCommand.h"
#include "Engine/UI/GameUi/Frames/Forward.h"

namespace ZEVO::Engine::UI {

/// How a talking-head message shows. All zero by default.
struct BigHeadMessageOptions {
    /// The game waits while the message shows.
    bool Pause = false;
    double Delay = 0;
    Color MessageBoxColor{0, 0, 0, 0};
    Color TitleBoxColor{0, 0, 0, 0};
};

/// What the interface that scripts build needs of the built-in HUD and of the match behind it.
class MatchHud {
public:
    /// Called late in every frame, before the bindings are read. It passes a snapshot of each registered unit to
    /// `UiManager::UpdateUnitStatus`, and stops doing so for a unit that this refuses.
    virtual void UpdateWidgets() = 0;
    virtual void RegisterEntityForUiBinding(Platform::Entity unit) = 0;
    virtual bool IsPaused() const = 0;

    /// Null unless the level uses that sound.
    virtual std::shared_ptr<Platform::AudioClip> TryGetUsedSoundClip(const std::string& path) = 0;
    /// A null clip silences the button.
    virtual void SetButtonClickSound(SceneObject& button, std::shared_ptr<Platform::AudioClip> clip) = 0;

    virtual void HidePauseButton() = 0;
    /// Takes the place of the built-in menu, which is hidden if it shows.
    virtual void SetPauseMenu(FramePtr menu) = 0;
    /// Hears of the custom menu's opening and closing, which then no longer pause the game. Throws without such a menu.
    virtual void SetPauseMenuCallback(std::function<void(bool shown)> callback) = 0;
    /// From now on, coming back from the application's pause (the window sent to the background) does not open the
    /// pause menu; the game's own pause has nothing to do with it. The scripts call it
    /// "SuppressPauseMenuOnApplicationPause".
    virtual void SuppressPauseMenuOnGamePause() = 0;
    virtual void ShowPauseMenu() = 0;
    virtual void HidePauseMenu() = 0;
    virtual void ClickMusic() = 0;
    virtual void ClickSound() = 0;
    virtual void Quit() = 0;
    virtual void Restart() = 0;
    /// Sends the game the command "ShowSettings".
    virtual void ShowSettings() = 0;
    virtual void PlayLevel(const std::string& path, const std::string& displayName) = 0;
    /// The game hands the player over to a multiplayer level, and back with its result.
    virtual void EnterMultiplayerLevel(const std::string& level, const std::string& data) = 0;
    virtual void ExitMultiplayerLevel(const std::string& result) = 0;
    /// Hears when the application gains or loses focus. Gives the id for `RemoveFocusListener`.
    virtual int AddFocusListener(std::function<void(bool hasFocus)> listener) = 0;
    virtual void RemoveFocusListener(int id) = 0;

    // What the level's scripts ask of the built-in HUD, for tutorials and level events.

    /// The buttons that call the next wave early.
    virtual void SetCallWaveIndicators(bool show) = 0;
    /// A hand beside each of them.
    virtual void SetWaveIndicatorHelper(bool show) = 0;
    /// The last wave gets the boss's banner.
    virtual void SetHasBoss(bool hasBoss) = 0;
    /// Fades the full-screen mask to the colour, at once for no duration.
    virtual void ShowScreenMask(Color toColor, float duration) = 0;
    virtual void HideScreenMask() = 0;
    virtual void ShowSlowMotionEffect(bool show) = 0;
    /// 0 the wave counter, 1 the gold counter, 2 the speed button; others nothing.
    virtual void SetShowSystemUi(bool show, int typeId) = 0;
    /// For bars made from now on.
    virtual void SetUnitHealthBarUiScale(float scale) = 0;
    virtual void SetGoldRewardTextScale(float scale) = 0;
    /// Passed to the game with the victory, or the defeat.
    virtual void ShowVictoryContinueHelper() = 0;
    virtual void ShowDefeatReplayHelper() = 0;
    virtual void SetSuppressEndgamePause(bool suppress) = 0;
    /// Shows the question button, whose press calls `onPress`.
    virtual void ShowQuestionButton(std::function<void()> onPress) = 0;
    /// From now on the back button calls `onPress` in place of opening or closing the pause menu.
    virtual void SetBackButton(std::function<void()> onPress) = 0;
    /// `animationType` 1 rises; others slam down.
    virtual void ShowFloatingText(Vec3 position, const std::string& content, Vec3 offset, float stayDuration,
                                  int animationType, float animationDuration) = 0;
    virtual void ShowObjective(const std::string& text) = 0;
    virtual void HideObjective() = 0;
    virtual void ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                             const std::vector<std::string>& images) = 0;
    virtual void ShowMessageClickHelper(bool show) = 0;
    virtual void ShowPositionHelper(Vec3 position) = 0;
    virtual void HidePositionHelper() = 0;
    virtual void HideFastForwardButton() = 0;
    virtual void DisableQuitButton() = 0;
    virtual void SetShipSpellMenuShown(bool shown, bool animated) = 0;
    virtual void BlockAllShipSpells() = 0;
    virtual void UnblockAllShipSpells() = 0;
    virtual void ShowHeroClickHelper(int slot, bool show) = 0;
    virtual void ShowHeroSkillClickHelper(int slot, bool show) = 0;
    /// The hand on the button of that ability, in the tower's menu or the ship's spell bar.
    virtual void ShowTowerMenuHelper(Entity tower, int abilityId) = 0;
    virtual void HideTowerMenuHelper() = 0;
    virtual void ShowShipSpellHelper(Entity ship, int abilityId) = 0;
    virtual void HideShipSpellHelper() = 0;
    virtual void UnblockShipSpell(int abilityId) = 0;
    /// `onDismiss` is called once when the player taps the message away; null for none.
    virtual void ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                                    const BigHeadMessageOptions& options, std::function<void()> onDismiss) = 0;
    virtual void HideBigHeadMessage() = 0;
    /// One hero's panel, by its slot, or the whole panel of heroes.
    virtual void SetHeroStatusVisible(int slotKey, bool visible) = 0;
    virtual void SetAllHeroStatusVisible(bool visible) = 0;
    /// Hides the slot of the unit's hero status view, if it has one now.
    virtual void HideHeroStatusOf(Entity unit) = 0;
    /// The countdown of the unit's hero status view, in seconds. False when the unit has no such view now.
    virtual bool SetHeroRespawnDuration(Entity unit, float duration) = 0;
    /// Shows `content` at the unit as it is drawn, the offset turned with it. Nothing for a unit not drawn.
    virtual void ShowFloatingTextAtUnit(Entity unit, const std::string& content, Components::UnitAttachmentPosition at,
                                        Vec3 offset, float stayDuration, int animationType,
                                        float animationDuration) = 0;

    // Tutorials: while the game world is blocked, the local player touches only what is whitelisted.

    /// Either way, both whitelists are emptied; blocking holds the hero, tower and spell buttons, the joysticks and
    /// both trees of script-built frames too.
    virtual void BlockGameWorld(bool block) = 0;
    virtual void WhitelistUnit(Entity unit) = 0;
    /// Within `radius` of the ground point, boundary included.
    virtual void WhitelistWorldPosition(const FVector& position, FP radius) = 0;

    /// False when there is no such joystick.
    virtual bool SetShowJoystick(int joystickId, bool show) = 0;
    /// An unknown id is logged.
    virtual void SetShowJoystickButton(int buttonId, bool show) = 0;

protected:
    ~MatchHud() = default;
};

} // namespace ZEVO::Engine::UI
