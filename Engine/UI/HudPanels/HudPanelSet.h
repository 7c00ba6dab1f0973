#pragma once

// All the HUD's panels, built under the HUD object; it implements the `HudPanels` port of the HUD manager and passes
// each call to its panel.

#include "Engine/UI/HudManager/HudPanels.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Engine::UI {

class HudManager;

/// Teaches a catalogue the HUD manager's components and this library's.
void AddHudPanelAssetTypes(Platform::AssetCatalogue& assets);

/// The HUD's panels, on the HUD object after its `HudManager`: made from the objects at the paths below when the HUD
/// is made, and registered with the manager, which from then on feeds them. A panel whose objects are missing is an
/// error naming the path, except for the developer's page on the selected unit, which a HUD may lack.
class HudPanelSet final : public Platform::Component, public HudPanels {
public:
    static constexpr std::string_view HeroTemplatePath = "InGamePage/Bottom/Heroes/Row/Hero";
    static constexpr std::string_view HeroHealthBarPath = "WorldUi/InGameObjectsLayer/HeroHealthBar";
    static constexpr std::string_view BossInfoPath = "InGamePage/Top/BossInfo";
    static constexpr std::string_view MessageBoardPath = "InGamePage/MessageBoard";
    static constexpr std::string_view BigHeadMessagePath = "InGamePage/BigHeadMessage";
    static constexpr std::string_view BigHeadMessageMaskPath = "InGamePage/BigHeadMessageMask";
    static constexpr std::string_view NotificationTextPath = "InGamePage/Notice/Notification/Text";
    static constexpr std::string_view ObjectivePath = "InGamePage/Top/Island";
    static constexpr std::string_view PositionHelperPath = "InGamePage/PositionHelper";
    static constexpr std::string_view PauseMenuPath = "InGamePage/PauseMenu";
    static constexpr std::string_view ShipSpellsPath = "InGamePage/Bottom/ShipSpells";
    static constexpr std::string_view ShipSpellButtonPath = "InGamePage/Bottom/ShipSpells/Buttons/SpellButton";
    static constexpr std::string_view ShipManaPath = "InGamePage/Bottom/ShipSpells/ShipMana";
    static constexpr std::string_view ShipManaTextPath = "InGamePage/Bottom/ShipSpells/ShipMana/image/text";
    /// The ability joystick's spell buttons are the children of this group, beside the joystick buttons.
    static constexpr std::string_view AbilityJoystickButtonsPath = "InGamePage/JoystickButtons/Right";
    /// Optional: the developer's page on the selected unit, whose first label takes the text.
    static constexpr std::string_view SelectedUnitStatusPath = "DebugUi/SelectedUnitStatus";

    HudPanelSet();
    ~HudPanelSet() override;

    // HudPanels
    void UpdateAbilities(AbilitiesFrame& frame) override;
    void UpdateUnitStatus(UnitStatusFrame& frame) override;
    std::unique_ptr<UnitStatusFrameUi> MakeUnitStatusUi(UnitStatusFrame& frame) override;
    void LateUpdate() override;
    void UpdateFollowers() override;
    void ShowLevelContext(const std::map<std::string, std::string>& context) override;
    void ShowNotification(const std::string& message) override;
    void ShowTowerMenuHelper(Entity tower, int abilityId) override;
    void HideTowerMenuHelper() override;
    void ShowShipSpellHelper(Entity ship, int abilityId) override;
    void HideShipSpellHelper() override;
    void UnblockShipSpell(int abilityId) override;
    void BlockAllShipSpells() override;
    void UnblockAllShipSpells() override;
    void SetShipSpellMenuShown(bool shown, bool animated) override;
    void ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                     const std::vector<std::string>& images) override;
    void ShowMessageClickHelper(bool value) override;
    void ShowPositionHelper(Vec3 position) override;
    void HidePositionHelper() override;
    void ShowHeroClickHelper(int slot, bool value) override;
    void ShowHeroSkillClickHelper(int slot, bool value) override;
    void SetHeroStatusVisible(int slotKey, bool visible) override;
    void SetAllHeroStatusVisible(bool visible) override;
    void BlockHeroUi(bool block) override;
    void BlockSpellUi(bool block) override;
    void BlockTowerMenu(bool block) override;
    void ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                            const BigHeadMessageOptions& options, int dismissCallback) override;
    void HideBigHeadMessage() override;
    void ShowObjective(const std::string& text) override;
    void HideObjective() override;
    void HidePauseButton() override;
    void HideFastForwardButton() override;
    void SetTurbo(bool turbo) override;
    void ShowPauseMenu() override;
    void HidePauseMenu() override;
    void ClickMusic() override;
    void ClickSound() override;
    void UpdateMusicState() override;
    void DisableQuitButton() override;
    void PlaySound(const std::string& path, bool loop) override;
    int ShipHpPercentage() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Panels;

    HudManager* m_hud = nullptr;
    std::unique_ptr<Panels> m_panels;
};

} // namespace ZEVO::Engine::UI
