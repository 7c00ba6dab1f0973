// Builds every panel from its path under the HUD object and passes the HUD manager's calls to them; each panel decides
// in its own file.

#include "Engine/UI/HudPanels/HudPanelSet.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/HudPanels/BigHeadMessageController.h"
#include "Engine/UI/HudPanels/BossStatusUi.h"
#include "Engine/UI/HudPanels/HeroStatusUi.h"
#include "Engine/UI/HudPanels/HudPanelHost.h"
#include "Engine/UI/HudPanels/HudSounds.h"
#include "Engine/UI/HudPanels/MessageBoardController.h"
#include "Engine/UI/HudPanels/NotificationController.h"
#include "Engine/UI/HudPanels/ObjectiveController.h"
#include "Engine/UI/HudPanels/PauseMenuController.h"
#include "Engine/UI/HudPanels/PositionHelperController.h"
#include "Engine/UI/HudPanels/SelectedUnitPanel.h"
#include "Engine/UI/HudPanels/ShipSpellBar.h"
#include "Engine/UI/HudPanels/SpeechBubble.h"
#include "Engine/UI/HudPanels/SystemMenuController.h"
#include "Engine/UI/HudPanels/TowerMenuController.h"
#include "Engine/UI/UiState/FrameTypeIds.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Label.h"

#include <stdexcept>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

/// A speech bubble as the manager keeps the views of its unit status frames.
class SpeechBubbleUi final : public UnitStatusFrameUi {
public:
    // The bubble takes its objects from the manager's speech bubble pool, and its height is read
    // from the manager once, when the view is made.
    SpeechBubbleUi(HudManager& manager, PanelHost& host)
        : UnitStatusFrameUi(manager),
          m_bubble(host, manager.GetPool(HudManager::Pool::SpeechBubble), manager.SpeechBubbleHeight)
    {}

    void Update(UnitStatusFrame& frame) override
    {
        Stamp();
        m_bubble.Update(frame);
    }
    void Remove() override { m_bubble.Remove(); }

private:
    SpeechBubble m_bubble;
};

/// The developer's page on the unit of the local selection, while their switch to show unit information is on.
class SelectedUnitUi final : public UnitStatusFrameUi {
public:
    // Uses Find and not Require, because a HUD may lack this page without that being an error.
    explicit SelectedUnitUi(HudManager& manager)
        : UnitStatusFrameUi(manager), m_panel(manager.Find(HudPanelSet::SelectedUnitStatusPath))
    {}

    void Update(UnitStatusFrame& frame) override
    {
        // Stamped first, so that the early return for a missing simulation does not skip it.
        Stamp();
        const Simulation::SimContext* sim = Manager.Sim();
        if (!sim)
            return;
        const DebugToggle* toggles = Manager.GetScene().FindService<DebugToggle>();
        // A missing DebugToggle service counts as the switch being off. The panel is called in
        // that case too, with false, so it also learns when the switch is turned off while a unit
        // stays selected.
        m_panel.Update(frame, toggles && toggles->Current().ShowUnitInfo, *sim);
    }
    void Remove() override { m_panel.Hide(); }

private:
    SelectedUnitPanel m_panel;
};

} // namespace

void AddHudPanelAssetTypes(AssetCatalogue& assets)
{
    // Registers the manager's types as well, because a HudPanelSet cannot be created without a
    // HudManager on its object. A caller needs just this one call for both.
    AddHudManagerAssetTypes(assets);
    assets.AddComponentType<HudPanelSet>("HudPanelSet");
}

/// Made in the order the panels' objects are drawn, and all at once: a missing object leaves none.
struct HudPanelSet::Panels {
    // Members are made in the order they are declared below, whatever the order of this list, so a
    // panel may only be given members declared above it. If one initialiser throws, the members
    // already made are destroyed and the exception leaves the constructor, so no half-built set
    // remains.
    explicit Panels(HudManager& hud)
        : Host(hud), Heroes(Host, hud.Require(HeroTemplatePath), hud.Require(HeroHealthBarPath)),
          Bosses(Host, hud.Require(BossInfoPath)), BigBoss(Host, hud.Require(BossInfoPath)),
          Objective(hud.Require(ObjectivePath)), Notification(RequireLabel(hud, NotificationTextPath)),
          PositionHelper(Host, hud.Require(PositionHelperPath)), Board(Host, hud.Require(MessageBoardPath)),
          BigHead(Host, hud.Require(BigHeadMessagePath), hud.Require(BigHeadMessageMaskPath)),
          System(Host, hud.Require(HudPaths::PauseButtonPath), hud.Require(HudPaths::SpeedButtonPath),
                 hud.Require(HudPaths::QuestionButtonPath)),
          PauseMenu(Host, hud.Require(PauseMenuPath)), Sounds(Host, hud.Object()),
          TowerMenu(Host, hud.Require(TowerMenuController::TowerPopupPath), hud.Require(HudPaths::GoldTextPath),
                    Sounds),
          ShipSpells(hud.Require(ShipSpellsPath)),
          SpellBar(Host, {&hud.Require(ShipSpellButtonPath)}, hud.Require(ShipManaPath),
                   hud.Require(HudPaths::GoldTextPath), Sounds, Mana, false),
          AbilityJoystick(Host, ChildrenOf(hud, AbilityJoystickButtonsPath), hud.Require(ShipManaPath),
                          hud.Require(HudPaths::GoldTextPath), Sounds, Mana, true),
          Ship(Host, hud.Require(ShipManaPath), ShipHealthBar(hud), Mana)
    {
        // Runs after all members are made, so the spell bars and the ship status cannot rely on
        // this text object in their constructors.
        Mana.LastShipManaText = &hud.Require(ShipManaTextPath);
    }

    /// The ship's floating health bar is a copy of the HUD's template, kept for the whole match.
    static SceneObject& ShipHealthBar(HudManager& hud)
    {
        return hud.GetPool(HudManager::Pool::ShipHealthBar).Allocate();
    }

    /// The group's buttons, of which it must have one to copy.
    static std::vector<SceneObject*> ChildrenOf(HudManager& hud, std::string_view path)
    {
        std::vector<SceneObject*> children = hud.Require(path).Children();
        if (children.empty())
            throw std::runtime_error("The HUD's \"" + std::string(path) + "\" has no buttons.");
        return children;
    }

    static Label& RequireLabel(HudManager& hud, std::string_view path)
    {
        // The path may lead to an object that carries no Label, so that case gets its own error
        // naming the path instead of a null reference later.
        Label* label = hud.Require(path).Get<Label>();
        if (!label)
            throw std::runtime_error("The HUD's \"" + std::string(path) + "\" has no Label.");
        return *label;
    }

    // Declared first, so that it exists before the panels it is passed to and is destroyed after
    // them.
    HudPanelHost Host;
    HeroStatusUi Heroes;
    BossStatusUi Bosses;
    // Built on the same BossInfo object as Bosses. The type id of each status frame decides which
    // of the two is fed.
    BossStatusUiBig BigBoss;
    ObjectiveController Objective;
    NotificationController Notification;
    PositionHelperController PositionHelper;
    MessageBoardController Board;
    BigHeadMessageController BigHead;
    SystemMenuController System;
    PauseMenuController PauseMenu;
    // Must stay above the tower menu and the two spell bars, which are constructed with it.
    HudSounds Sounds;
    TowerMenuController TowerMenu;
    // The outer object of the ship's spell area. It is kept here because UpdateAbilities switches
    // it on when ship spell frames arrive.
    SceneObject& ShipSpells;
    /// The ship's mana as its status last showed it, which the spell bar prices against.
    ShipManaState Mana;
    // Starts from a single button, while the joystick below starts from all the children of its
    // group. Both work with the same Mana and sounds, and differ in the last constructor argument.
    ShipSpellUiController SpellBar;
    ShipSpellUiController AbilityJoystick;
    ShipStatusUi Ship;
};

// The constructor and destructor are defaulted here, where Panels is complete; in the header,
// unique_ptr would have to delete a type that is only declared.
HudPanelSet::HudPanelSet() = default;
HudPanelSet::~HudPanelSet() = default;

void HudPanelSet::OnCreate()
{
    // Looked up on the same object, so the HudManager must already be there when this component is
    // created.
    m_hud = Object().Get<HudManager>();
    if (!m_hud)
        throw std::runtime_error("The HUD object \"" + Object().FullPath() + "\" has no HudManager.");
    // The panels are made before the set is registered, so a call from the manager finds m_panels
    // filled. If a panel's object is missing, the exception leaves here and the manager never
    // learns of this set.
    m_panels = std::make_unique<Panels>(*m_hud);
    m_hud->SetPanels(this);
    // The scripts' screenshots leave out moments under the pause menu.
    if (auto* snapshots = Object().Get<Presentation::SnapshotsCapturer>())
        snapshots->PauseMenu = m_hud->Require(PauseMenuPath);
}

void HudPanelSet::OnDestroy()
{
    // Takes back only its own registration: if another set has been registered since, that one
    // stays. m_hud is still null if OnCreate found no manager.
    if (m_hud && m_hud->Panels() == this)
        m_hud->SetPanels(nullptr);
    // Comes after the registration is taken back, so the manager no longer points at this set when
    // its panels go.
    m_panels.reset();
}

// The manager's feed

void HudPanelSet::UpdateAbilities(AbilitiesFrame& frame)
{
    // Each frame goes to one panel at most, chosen by its type id. An id that matches none of the
    // branches is ignored.
    if (frame.TypeId == AbilityFrameTowerMenu)
        m_panels->TowerMenu.Update(frame);
    else if (frame.TypeId == AbilityFrameShipSpell) {
        // The bar shows once there is a ship with spells; the scripts may hide its mana and buttons.
        if (!m_panels->ShipSpells.IsActiveSelf())
            m_panels->ShipSpells.SetActive(true);
        m_panels->SpellBar.Update(frame);
    } else if (frame.TypeId == AbilityFrameHero)
        m_panels->Heroes.Update(frame);
    else if (frame.TypeId == AbilityJoystickButtons)
        m_panels->AbilityJoystick.Update(frame);
}

void HudPanelSet::UpdateUnitStatus(UnitStatusFrame& frame)
{
    switch (frame.TypeId) {
    case UnitStatusTypeHero:
        // Heroes is fed from two sides: hero status frames come in here, and hero ability frames
        // through UpdateAbilities.
        m_panels->Heroes.Update(frame);
        break;
    case UnitStatusTypeBoss:
        m_panels->Bosses.Update(frame);
        break;
    case UnitStatusTypeBossBig:
        m_panels->BigBoss.Update(frame);
        break;
    case UnitStatusTypeShip:
        m_panels->Ship.Update(frame);
        break;
    // Frames for the selected unit and for speech bubbles also end up here without effect, because
    // they have views of their own from MakeUnitStatusUi.
    default:
        break;
    }
}

std::unique_ptr<UnitStatusFrameUi> HudPanelSet::MakeUnitStatusUi(UnitStatusFrame& frame)
{
    if (frame.TypeId == UnitStatusTypeSelected)
        return std::make_unique<SelectedUnitUi>(*m_hud);
    // Made anew at each call and owned by the caller. The view is built on Host, which lives in
    // m_panels and goes with it in OnDestroy.
    if (frame.TypeId == UnitStatusTypeSpeechBubble)
        return std::make_unique<SpeechBubbleUi>(*m_hud, m_panels->Host);
    // Null means that the type has no view of its own. Heroes, bosses and the ship are shown by
    // the fixed panels that UpdateUnitStatus feeds.
    return nullptr;
}

// Covers exactly the panels that UpdateAbilities and UpdateUnitStatus feed. A panel that is newly
// given frames there needs its call here too, or it gets no chance to react when its frames stop.
void HudPanelSet::LateUpdate()
{
    m_panels->Heroes.LateUpdate();
    m_panels->TowerMenu.LateUpdate();
    m_panels->SpellBar.LateUpdate();
    // Like the spell bar, the joystick's buttons take no clicks for a unit whose frame went away.
    m_panels->AbilityJoystick.LateUpdate();
    m_panels->Ship.LateUpdate();
    m_panels->Bosses.LateUpdate();
    m_panels->BigBoss.LateUpdate();
}

// Kept apart from LateUpdate because the hand's screen position is computed from the camera, so
// this has to run after the camera has moved.
void HudPanelSet::UpdateFollowers()
{
    m_panels->PositionHelper.Update();
    m_panels->BigHead.Update();
}

// What scripts, input and the level ask

void HudPanelSet::ShowLevelContext(const std::map<std::string, std::string>& context)
{
    // The level's pairs of names and values go to the pause menu, which takes them as its enemy
    // information.
    m_panels->PauseMenu.ShowEnemyInfo(context);
}

void HudPanelSet::ShowNotification(const std::string& message)
{
    m_panels->Notification.ShowNotification(message);
}

void HudPanelSet::ShowTowerMenuHelper(Entity tower, int abilityId)
{
    m_panels->TowerMenu.ShowHelpPointer(tower, abilityId);
}

void HudPanelSet::HideTowerMenuHelper()
{
    m_panels->TowerMenu.HideHelpPointer();
}

void HudPanelSet::BlockTowerMenu(bool block)
{
    m_panels->TowerMenu.Block(block);
}

void HudPanelSet::ShowShipSpellHelper(Entity ship, int abilityId)
{
    // This call and the other ship spell helpers and blocks reach SpellBar only. The buttons of
    // AbilityJoystick are not affected by them.
    m_panels->SpellBar.ShowHelpPointer(ship, abilityId);
}

void HudPanelSet::HideShipSpellHelper()
{
    m_panels->SpellBar.HideHelpPointer();
}

void HudPanelSet::UnblockShipSpell(int abilityId)
{
    m_panels->SpellBar.Unblock(abilityId);
}

void HudPanelSet::BlockAllShipSpells()
{
    m_panels->SpellBar.BlockAll();
}

void HudPanelSet::UnblockAllShipSpells()
{
    m_panels->SpellBar.UnblockAll();
}

void HudPanelSet::SetShipSpellMenuShown(bool shown, bool animated)
{
    // Switches the mana and the buttons and not the ShipSpells object around them, because
    // UpdateAbilities turns that object on again with the next ship spell frame. Hidden this way,
    // the two parts stay hidden while frames keep coming.
    SceneObject& mana = m_hud->Require(ShipManaPath);
    // The path names a single button, so its parent is taken to switch the whole group at once.
    SceneObject& buttons = *m_hud->Require(ShipSpellButtonPath).Parent();
    if (animated)
        shown ? UiAnimations::ShowShipSpellMenu(mana, buttons) : UiAnimations::HideShipSpellMenu(mana, buttons);
    else {
        // Without animation the two objects are switched at once, which suits a state that has to
        // hold from the start.
        mana.SetActive(shown);
        buttons.SetActive(shown);
    }
}

void HudPanelSet::BlockSpellUi(bool block)
{
    m_panels->SpellBar.Block(block);
}

void HudPanelSet::ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                              const std::vector<std::string>& images)
{
    // The braces fill the message by position, so title, content, button and images must keep the
    // order in which the message type declares them.
    m_panels->Board.AddMessage({title, content, button, images});
}

void HudPanelSet::ShowMessageClickHelper(bool value)
{
    m_panels->Board.SetShowClickHelper(value);
}

void HudPanelSet::ShowPositionHelper(Vec3 position)
{
    m_panels->PositionHelper.Show(position);
}

void HudPanelSet::HidePositionHelper()
{
    m_panels->PositionHelper.Hide();
}

void HudPanelSet::ShowHeroClickHelper(int slot, bool value)
{
    m_panels->Heroes.ShowClickHelper(slot, value);
}

void HudPanelSet::ShowHeroSkillClickHelper(int slot, bool value)
{
    m_panels->Heroes.ShowSkillClickHelper(slot, value);
}

void HudPanelSet::SetHeroStatusVisible(int slotKey, bool visible)
{
    m_panels->Heroes.SetHeroStatusVisible(slotKey, visible);
}

void HudPanelSet::SetAllHeroStatusVisible(bool visible)
{
    // The overload without a slot key applies to all heroes, while SetHeroStatusVisible above
    // names one.
    m_panels->Heroes.SetHeroStatusVisible(visible);
}

void HudPanelSet::BlockHeroUi(bool block)
{
    m_panels->Heroes.Block(block);
}

void HudPanelSet::ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                                     const BigHeadMessageOptions& options, int dismissCallback)
{
    // The dismiss callback is a plain number here, not a function, and is passed on unread.
    m_panels->BigHead.Show(title, message, image, options, dismissCallback);
}

void HudPanelSet::HideBigHeadMessage()
{
    m_panels->BigHead.Hide();
}

void HudPanelSet::ShowObjective(const std::string& text)
{
    m_panels->Objective.ShowObjective(text);
}

void HudPanelSet::HideObjective()
{
    m_panels->Objective.HideObjective();
}

// The system menu and the pause menu

void HudPanelSet::HidePauseButton()
{
    m_panels->System.HidePauseButton();
}

void HudPanelSet::HideFastForwardButton()
{
    m_panels->System.HideFastForwardButton();
}

void HudPanelSet::SetTurbo(bool turbo)
{
    m_panels->System.SetTurbo(turbo);
}

void HudPanelSet::ShowPauseMenu()
{
    // The level name is read from the manager at each opening, so the menu gets the current one.
    m_panels->PauseMenu.Show(m_hud->LevelName());
}

void HudPanelSet::HidePauseMenu()
{
    m_panels->PauseMenu.Hide();
}

void HudPanelSet::ClickMusic()
{
    m_panels->PauseMenu.ClickMusic();
}

void HudPanelSet::ClickSound()
{
    m_panels->PauseMenu.ClickSound();
}

void HudPanelSet::UpdateMusicState()
{
    m_panels->PauseMenu.UpdateMusicState();
}

void HudPanelSet::DisableQuitButton()
{
    m_panels->PauseMenu.DisableQuitButton();
}

void HudPanelSet::PlaySound(const std::string& path, bool loop)
{
    // Uses the same HudSounds object as the tower menu and the spell bars.
    m_panels->Sounds.PlaySound(path, loop);
}

int HudPanelSet::ShipHpPercentage() const
{
    // Answered by the ship's status panel, which learns about the ship from the frames that
    // UpdateUnitStatus passes to it.
    return m_panels->Ship.ShipHpPercentage();
}

} // namespace ZEVO::Engine::UI
