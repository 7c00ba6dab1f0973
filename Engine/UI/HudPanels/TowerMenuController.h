#pragma once

// The tower menu: `TowerMenuController::OnButtonClick` decides a build, and refuses one past its card's limit.

#include "Engine/UI/HudPanels/HudSounds.h"
#include "Engine/UI/HudPanels/PanelHost.h"
#include "Engine/UI/UiState/UiFrames.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {
class Button;
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// One button of the ring, with the parts that show its ability's price, limit, charges and cooldown.
struct TowerMenuButton {
    explicit TowerMenuButton(Platform::Button& button);

    SceneObject* RootObject;
    /// Where the shakes start from and end.
    Vec3 LocalPosition;
    Platform::Button* Button;
    Platform::UiImage* Image;
    Platform::Label* Cost;
    Platform::Label* Charge;
    Platform::UiImage* Fill;
    Platform::Label* FillText;
    Platform::UiImage* EnhancementImage;
    Platform::UiImage* Ornament;
    Platform::UiImage* PriceBackground;
    Platform::UiImage* BuildLimitBackground;
    Platform::Label* BuildLimitText;
    Color BuildLimitTextColor;
    Color CostTextColor;
    SpritePtr EnabledSprite;
    /// Null when the ability asks for no confirmation.
    SpritePtr ConfirmSprite;
    SpritePtr LastEnhancementSprite;
    bool Enabled = false;
    bool NotEnoughGold = false;
    int LockType = 0;
    int LastAvailable = 0;
    int LastLimit = 0;
    bool ShowPointer = false;
    /// Seconds left of the pause after a choice that keeps the menu open.
    float TowerMenuCommonCooldown = 0;
    /// A first click asked for confirmation; the next refresh shows it.
    bool ToConfirming = false;
    bool Confirming = false;
};

/// The help hand of one button.
struct TowerMenuPointer {
    explicit TowerMenuPointer(SceneObject& o) : RootObject(&o) {}

    SceneObject* RootObject;
};

/// What one button shows, and the ability found for it in the current frame.
struct MenuButtonStatus {
    const Data::AbilityInfo* Ability = nullptr;
    AbilityBufferElement AbilityBuffer;
    AbilityLocalState LocalState;
    const Data::AbilityInfo* NextAbility = nullptr;
    AbilityBufferElement NextAbilityBuffer;
    AbilityLocalState NextLocalState;
    /// The button stands for the description cards instead of an ability.
    bool ShowHelpInfo = false;
};

/// A description card beside the menu: the icon, title and text of one ability.
class TowerHelpPopup {
public:
    /// `go` holds "image_enhancement", "text_title" and "text_content".
    TowerHelpPopup(SceneObject& go, PanelHost& host);

    /// Shows `Info`, or hides the card without one or when the ability has no title. The card changes only when the
    /// ability does: one hidden for lack of an ability stays hidden when the ability it last showed comes again.
    void Update();

    SceneObject* GO;
    Platform::UiImage* Icon;
    Platform::Label* Title;
    Platform::Label* Content;
    const Data::AbilityInfo* Info = nullptr;

private:
    const Data::AbilityInfo* m_lastInfo = nullptr;
    bool m_lastShown = false;
    PanelHost& m_host;
};

/// The ring of ability buttons around a selected tower: building, upgrading, selling and whatever else the unit can do.
/// It opens while the simulation publishes a tower-menu abilities frame, follows the tower on screen, and turns a
/// click into the local player's cast. A click that the player cannot make (disabled, too dear, over the build limit)
/// is explained by a notice and a shake and sends nothing.
class TowerMenuController {
public:
    /// Seconds that a button ignores clicks after a choice that keeps the menu open.
    static constexpr float EnhancementButtonCooldown = 0.25f;
    /// Under the HUD object, where it holds a copy of "Assets/Ui/Hud/TowerMenu.prefab".
    static constexpr std::string_view TowerPopupPath = "InGamePage/TowerMenu";
    static constexpr std::string_view OpenSoundPath =
        "Assets/Bundles/Sound/UI/version2/in_game/towerslot_menu_open.wav";
    static constexpr std::string_view InfoIconName = "icon_ingame_towerslot_info";

    /// `towerPopup` holds the buttons, "InfoPopup" with the three cards and the slots "InfoPopup/Slot1" to "Slot6";
    /// `goldText` is the HUD's gold counter, which shakes when the player is short; `sounds` are the HUD's.
    TowerMenuController(PanelHost& host, SceneObject& towerPopup, SceneObject& goldText, HudSounds& sounds);

    void Update(const AbilitiesFrame& frame);
    /// Closes the menu when no frame came in this HUD pass, and runs the clicks that waited.
    void LateUpdate();
    /// The next update points the hand at the unit's button of that ability and opens its description.
    void ShowHelpPointer(Platform::Entity entity, int ability);
    void HideHelpPointer();
    /// While blocked only the pointed button reacts.
    void Block(bool value) { m_block = value; }
    void OnButtonClick(int index);

    bool IsShowing() const { return m_showing; }
    Platform::Entity TowerEntity() const { return m_towerEntity; }
    const std::vector<TowerMenuButton>& Buttons() const { return m_towerButtons; }
    const std::vector<MenuButtonStatus>& ButtonStatus() const { return m_buttonStatus; }
    const TowerHelpPopup& LeftPopup() const { return m_leftPopup; }
    const TowerHelpPopup& RightPopup() const { return m_rightPopup; }
    const TowerHelpPopup& UpPopup() const { return m_upPopup; }
    SceneObject& InfoPopup() const { return *m_infoPopup; }
    int UpdateCounter = -1;

private:
    void Bind(const AbilitiesFrame& frame);
    void RefreshShown(TowerMenuButton& button, MenuButtonStatus& status, TowerMenuPointer& pointer, FP cost);
    void ShowNew(const AbilitiesFrame& frame, TowerMenuButton& button, MenuButtonStatus& status,
                 TowerMenuPointer& pointer, FP cost);
    void ShowHelpInfo(const Data::AbilityInfo* left, const Data::AbilityInfo* right, const Data::AbilityInfo* up);
    void AdjustUiMenuPos(Vec3 entityPosition);
    void LogBuildTower(const Data::AbilityInfo& ability);
    bool PointerIsOnThisUnit() const { return m_showPointerEntity && m_towerEntity == m_showPointerEntity; }
    void ShowCostColor(TowerMenuButton& button);

    PanelHost& m_host;
    HudSounds& m_sounds;
    SceneObject* m_towerPopup;
    SceneObject* m_goldText;
    std::vector<TowerMenuButton> m_towerButtons;
    std::vector<TowerMenuPointer> m_towerPointers;
    Vec3 m_goldTextLocalPosition;
    bool m_showing = false;
    bool m_showInfo = false;
    int m_instanceId = -1;
    int m_unitDataRevision = -1;
    Platform::Entity m_towerEntity;
    FVector m_entityPos;
    /// The point of the world that the menu stands on.
    Vec3 m_towerCenter{};
    std::vector<MenuButtonStatus> m_buttonStatus;
    SceneObject* m_infoPopup;
    TowerHelpPopup m_leftPopup, m_rightPopup, m_upPopup;
    std::vector<SceneObject*> m_popUpSlots;
    /// Button index to indices into the frame's abilities, in the order the buttons were first given one.
    std::vector<std::pair<int, std::vector<int>>> m_menuButtonToAbilityMap;
    Platform::Entity m_showPointerEntity;
    int m_showPointerAbility = 0;
    int m_lastButtonClickCounter = -100;
    bool m_block = false;
};

} // namespace ZEVO::Engine::UI
