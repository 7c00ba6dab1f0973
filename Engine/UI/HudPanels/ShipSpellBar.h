#pragma once

// The ship's spell bar (`ShipSpellUiController`) and the ship's status (`ShipStatusUi`), both in ShipSpellBar.cpp.

#include "Engine/UI/HudPanels/HudSounds.h"
#include "Engine/UI/HudPanels/PanelHost.h"
#include "Engine/UI/UiState/UiFrames.h"

#include <set>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {
class Button;
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// The ship's mana as its status panel last showed it, which the spell buttons judge their price by.
struct ShipManaState {
    FP LastShipMana;
    /// The mana bar's number, which shakes when a spell is too dear; null before the ship was first shown.
    SceneObject* LastShipManaText = nullptr;
};

/// One spell button with its price in mana and gold.
struct ShipSpellButton {
    /// In joystick-button mode the icon, its highlight and the targeting mark sit under "image_slot".
    ShipSpellButton(PanelHost& host, SceneObject& o, bool asJoystickButtons);

    SceneObject* RootObject;
    Platform::Label* Charge;
    SceneObject* SkillReady;
    Platform::UiImage* Mask;
    Platform::UiImage* Image;
    Platform::UiImage* Highlight;
    Platform::Button* Button;
    SceneObject* ActiveMask;
    SceneObject* ManaBackground;
    Platform::Label* ManaText;
    Color ManaTextColor;
    Platform::UiImage* Affinity;
    Vec3 LocalPosition;
    SceneObject* CoinBackground;
    Platform::Label* CoinText;
    Color CoinTextColor;
    SpritePtr EnabledSprite;
    const Data::AbilityInfo* Ability = nullptr;
    bool Hide = false;
    bool Active = false;
    bool Enabled = true;
    int ChargeCount = 0;
    bool Ready = true;
    bool EnoughMana = true;
    bool EnoughCoin = true;
    bool Helper = false;
};

/// A row of spell buttons bound to one unit's abilities: the ship's spell bar, or the ability joystick's buttons beside
/// the joystick buttons, which show the abilities of whatever unit a script gives them (abilities frames of their own
/// kind) and price them against the ship's mana like the bar. A tap casts the spell or starts its targeting, and a tap
/// on the spell being aimed leaves targeting; a spell that is not ready or too dear is explained by a notice and a
/// shake and sends nothing.
class ShipSpellUiController {
public:
    /// The spell bar never has fewer buttons than this.
    static constexpr int MaxShipSpellButtonCount = 12;
    /// Nor the ability joystick fewer than this.
    static constexpr int MinJoystickButtonCount = 4;
    static constexpr std::string_view TargetingSoundPath =
        "Assets/Bundles/Sound/UI/version2/in_game/targeting_looping.wav";

    /// `buttons` are the template's buttons, of which the first is copied beside itself until there are enough;
    /// `manaBar` holds "image/text"; `goldText` is the HUD's gold counter; `sounds` play the targeting sound.
    ShipSpellUiController(PanelHost& host, std::vector<SceneObject*> buttons, SceneObject& manaBar,
                          SceneObject& goldText, HudSounds& sounds, const ShipManaState& mana, bool asJoystickButtons);

    void Update(const AbilitiesFrame& frame);
    /// Unbinds the unit when no frame came in this HUD pass, so that clicks are ignored.
    void LateUpdate();
    void ShowHelpPointer(Platform::Entity entity, int ability);
    void HideHelpPointer();
    void Block(bool value) { m_block = value; }
    void BlockAll();
    void Unblock(int abilityId) { m_blockAbilities.erase(abilityId); }
    void UnblockAll() { m_blockAbilities.clear(); }
    void OnButtonClick(int index);

    const std::vector<ShipSpellButton>& Buttons() const { return m_spellButtons; }
    int ButtonCount() const { return m_buttonCount; }
    Platform::Entity ShipEntity() const { return m_shipEntity; }

    /// "" for 0, else the cost rounded up to a whole number.
    static std::string CostText(FP cost);

private:
    void Bind(const AbilitiesFrame& frame);

    PanelHost& m_host;
    HudSounds& m_sounds;
    const ShipManaState& m_mana;
    SceneObject* m_goldText;
    int m_instanceId = -1;
    int m_unitDataRevision = -1;
    Platform::Entity m_shipEntity;
    std::vector<ShipSpellButton> m_spellButtons;
    std::vector<SceneObject*> m_buttonPointers;
    int m_buttonCount = 0;
    Vec3 m_manaLocalPosition;
    Vec3 m_goldLocalPosition;
    Platform::Entity m_showPointerEntity;
    int m_showPointerAbility = 0;
    std::set<int> m_blockAbilities;
    bool m_block = false;
    bool m_isThereActiveButton = false;
    int m_lastUpdateCounter = -1;
};

/// What the ship's status shows of the ship in one frame.
struct ShipReport {
    bool Alive = true;
    FP CurHealth, MaxHealth, CurShield, MaxShield, CurMana, MaxMana;
    UnitSelectionComponent Selection;
};

/// The ship's mana bar on the HUD: the fill, a trailing fill that drains after a cast, the number and a glow on gains.
struct ShipManaFrame {
    explicit ShipManaFrame(SceneObject& o);

    SceneObject* RootObject;
    Platform::UiImage* Fill;
    Platform::Label* Text;
    Platform::UiImage* FillCost;
    SceneObject* ManaIncrease;
    FP LastMana;
    int LastManaInt = 0;
};

/// The bar of health and shield over the ship in the world.
struct ShipHealthBar {
    explicit ShipHealthBar(SceneObject& o);

    SceneObject* RootObject;
    Platform::UiImage* Fill;
    Platform::UiImage* Shield;
    Platform::Label* Text;
    Vec3 LastPosition{};
};

/// The ship's mana bar and its floating health bar, fed by the ship's unit status frame. It publishes the ship's mana
/// for the spell buttons' prices.
class ShipStatusUi {
public:
    /// `healthBar` is this ship's copy of the floating bar; `mana` is shared with the spell bars.
    ShipStatusUi(PanelHost& host, SceneObject& manaBar, SceneObject& healthBar, ShipManaState& mana);

    void Update(UnitStatusFrame& frame);
    void Update(const ShipReport& report);
    /// Hides the health bar when no frame came in this HUD pass.
    void LateUpdate();

    /// The ship's health in whole percent.
    int ShipHpPercentage() const { return m_shipHpPercentage; }
    int UpdateCounter = -1;

    const ShipManaFrame& ManaFrame() const { return m_shipMana; }
    const ShipHealthBar& HealthBar() const { return m_shipHealth; }
    bool IsPlayingManaIncrease() const { return m_playingManaIncrease > 0; }

private:
    void UpdateShipHealthBarPosition();

    PanelHost& m_host;
    ShipManaState& m_mana;
    ShipManaFrame m_shipMana;
    ShipHealthBar m_shipHealth;
    int m_shipHpPercentage = 0;
    float m_playingManaIncrease = 0;
};

} // namespace ZEVO::Engine::UI
