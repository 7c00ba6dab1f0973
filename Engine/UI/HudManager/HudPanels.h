#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/GameUi/MatchHud.h"
#include "Engine/UI/HudManager/HudWidgets.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZEVO::Engine::UI {

/// The port through which the HUD manager drives its panels. The panels themselves are the library of the same name
/// above this one (Engine/UI/HudPanels), whose `HudPanelSet` implements this port.
///
/// The panels of the match HUD that a library above this one builds: the tower menu, the spell bars and the ship, hero,
/// boss and selected-unit panels, speech bubbles, the message board, talking heads, notifications, objectives, the
/// position marker, the pause and system menus and the HUD's own sounds. A component of that library registers them
/// with `HudManager::SetPanels` when the HUD is made; the manager feeds them and forwards what scripts and input ask.
class HudPanels {
public:
    virtual ~HudPanels() = default;

    // Fed by the manager's late update, in the order in which they stand here.

    /// Abilities frames of the tower menu (0), the ship spells (1), heroes (2) and the joystick buttons (4).
    virtual void UpdateAbilities(AbilitiesFrame& frame) = 0;
    /// Unit status frames of the ship (2), heroes (3), bosses (5) and the big boss (11).
    virtual void UpdateUnitStatus(UnitStatusFrame& frame) = 0;
    /// The view for a new frame of the selected unit (1) or a speech bubble (6); null for another kind.
    virtual std::unique_ptr<UnitStatusFrameUi> MakeUnitStatusUi(UnitStatusFrame& frame) = 0;
    /// After the frames: hero, ship and boss panels, tower menu, spell bar and ability joystick.
    virtual void LateUpdate() = 0;
    /// After the command markers: the position marker and the talking head.
    virtual void UpdateFollowers() = 0;

    // What scripts, input and the level ask of the panels.

    /// The level source's values as texts, once the level has loaded: the pause menu's enemy information.
    virtual void ShowLevelContext(const std::map<std::string, std::string>& context) = 0;

    virtual void ShowNotification(const std::string& message) = 0;
    virtual void ShowTowerMenuHelper(Entity tower, int abilityId) = 0;
    virtual void HideTowerMenuHelper() = 0;
    virtual void ShowShipSpellHelper(Entity ship, int abilityId) = 0;
    virtual void HideShipSpellHelper() = 0;
    virtual void UnblockShipSpell(int abilityId) = 0;
    virtual void BlockAllShipSpells() = 0;
    virtual void UnblockAllShipSpells() = 0;
    /// Shows or hides the ship's mana bar and spell buttons.
    virtual void SetShipSpellMenuShown(bool shown, bool animated) = 0;
    virtual void ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                             const std::vector<std::string>& images) = 0;
    virtual void ShowMessageClickHelper(bool value) = 0;
    virtual void ShowPositionHelper(Vec3 position) = 0;
    virtual void HidePositionHelper() = 0;
    virtual void ShowHeroClickHelper(int slot, bool value) = 0;
    virtual void ShowHeroSkillClickHelper(int slot, bool value) = 0;
    virtual void SetHeroStatusVisible(int slotKey, bool visible) = 0;
    virtual void SetAllHeroStatusVisible(bool visible) = 0;
    virtual void BlockHeroUi(bool block) = 0;
    virtual void BlockSpellUi(bool block) = 0;
    virtual void BlockTowerMenu(bool block) = 0;
    /// `dismissCallback` is the scripts' callback instance to run when the message goes, or -1.
    virtual void ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                                    const BigHeadMessageOptions& options, int dismissCallback) = 0;
    virtual void HideBigHeadMessage() = 0;
    virtual void ShowObjective(const std::string& text) = 0;
    virtual void HideObjective() = 0;

    // The system menu and the built-in pause menu.

    virtual void HidePauseButton() = 0;
    virtual void HideFastForwardButton() = 0;
    virtual void SetTurbo(bool turbo) = 0;
    /// Titled with the translated level name. The manager has paused the game.
    virtual void ShowPauseMenu() = 0;
    virtual void HidePauseMenu() = 0;
    virtual void ClickMusic() = 0;
    virtual void ClickSound() = 0;
    virtual void UpdateMusicState() = 0;
    virtual void DisableQuitButton() = 0;

    /// Plays the interface sound of that asset address, unless sound is switched off.
    virtual void PlaySound(const std::string& path, bool loop) = 0;

    /// The ship's health in whole percent as its panel last showed it; 0 before it showed a ship.
    virtual int ShipHpPercentage() const = 0;
};

} // namespace ZEVO::Engine::UI
