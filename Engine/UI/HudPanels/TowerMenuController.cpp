// Decides the tower menu: its ring of buttons, their prices and limits, its description cards, and the click that
// builds or is refused.

#include "Engine/UI/HudPanels/TowerMenuController.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// Drives a ring of ability buttons over a unit from one abilities frame at a time. Update rebinds
// the ring when the instance or its data revision changes, picks one ability for each bound
// button, and either fills the button anew or refreshes it. It then hands the abilities that have
// descriptions to the cards. OnButtonClick judges a click by the state the last update left in the
// buttons and statuses. LateUpdate closes the menu when a frame passes without an update.
std::string Text(Native::NativeStringView view)
{
    return view.ToString();
}

/// A title or description of the game data: a translation key, or the text itself when the languages lack it.
std::string DataText(PanelHost& host, Native::NativeStringView text)
{
    const std::string key = text.ToString();
    std::string translated = host.Translate(key);
    return translated.empty() ? key : translated;
}

void Show(Component* part, bool shown)
{
    if (part)
        part->Object().SetActive(shown);
}

// Splits at runs of whitespace, so no word is empty.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

/// One decimal, with ties to even as the analytics have always had them.
std::string Location(FVector position)
{
    // In the default rounding mode 0.25 becomes 2.5, then 2, and gives 0.2, while 0.75 becomes
    // 7.5, then 8, and gives 0.8.
    const auto round = [](FP value) { return std::nearbyint(value.AsFloat() * 10) / 10; };
    return fmt::format("({}, {})", round(position.x), round(position.z));
}

} // namespace

// Records the position and the text tints while the button is untouched. The refusal animations
// are given this position, and the cost and limit texts return to these tints after they were
// shown in the colour for too little.
TowerMenuButton::TowerMenuButton(Platform::Button& button)
    : RootObject(&button.Object()), LocalPosition(RootObject->LocalPosition), Button(&button),
      Image(&RequireIn<UiImage>(*RootObject, "image")), Cost(&RequireIn<Label>(*RootObject, "text_cost")),
      Charge(&RequireIn<Label>(*RootObject, "text_charge")), Fill(&RequireIn<UiImage>(*RootObject, "image/cooldown")),
      FillText(&RequireIn<Label>(*RootObject, "image/text")),
      EnhancementImage(&RequireIn<UiImage>(*RootObject, "enhancement_level")),
      Ornament(&RequireIn<UiImage>(*RootObject, "ornament")),
      PriceBackground(&RequireIn<UiImage>(*RootObject, "slot_price")),
      BuildLimitBackground(&RequireIn<UiImage>(*RootObject, "affinity")),
      BuildLimitText(&RequireIn<Label>(*RootObject, "text_counter")), BuildLimitTextColor(BuildLimitText->Tint),
      CostTextColor(Cost->Tint)
{}

TowerHelpPopup::TowerHelpPopup(SceneObject& go, PanelHost& host)
    : GO(&go), Icon(&RequireIn<UiImage>(go, "image_enhancement")), Title(&RequireIn<Label>(go, "text_title")),
      Content(&RequireIn<Label>(go, "text_content")), m_host(host)
{
    // A card is later moved between slots with its local pose kept, so a zero position puts it
    // exactly on its slot.
    go.LocalPosition = {};
}

void TowerHelpPopup::Update()
{
    if (!Info) {
        GO->SetActive(false);
        return;
    }
    // Hiding keeps the last ability: a card hidden while its side had none stays hidden when that ability returns.
    if (Info == m_lastInfo)
        return;
    // Stored before the title is checked, so an ability without a title is looked up once and its
    // card then stays hidden until another ability comes.
    m_lastInfo = Info;
    const std::string title = DataText(m_host, Info->Proto.Title());
    if (title.empty()) {
        GO->SetActive(false);
        return;
    }
    GO->SetActive(true);
    Icon->Sprite = m_host.FindImage(Text(Info->Proto.CommandCardIcon()));
    Title->Text = title;
    Content->Text = DataText(m_host, Info->Proto.Description());
}

TowerMenuController::TowerMenuController(PanelHost& host, SceneObject& towerPopup, SceneObject& goldText,
                                         HudSounds& sounds)
    : m_host(host), m_sounds(sounds), m_towerPopup(&towerPopup), m_goldText(&goldText),
      m_infoPopup(&RequireChild(towerPopup, "InfoPopup")),
      m_leftPopup(RequireChild(*m_infoPopup, "InfoPopup_left"), host),
      m_rightPopup(RequireChild(*m_infoPopup, "InfoPopup_right"), host),
      m_upPopup(RequireChild(*m_infoPopup, "InfoPopup_up"), host)
{
    // Each button gets its own pointer in the same pass, so one index addresses the button, its
    // pointer and, after Bind, its status.
    for (Platform::Button* button : towerPopup.GetAllInChildren<Platform::Button>()) {
        m_towerButtons.emplace_back(*button);
        SceneObject& pointer = towerPopup.GetScene().Instantiate(host.ClickHelperTemplate(), &towerPopup);
        pointer.LocalPosition = button->Object().LocalPosition;
        pointer.SetActive(false);
        m_towerPointers.emplace_back(pointer);
    }
    towerPopup.SetActive(false);
    // The resting place of the gold text, to which a refused purchase puts it back before moving
    // it again.
    m_goldTextLocalPosition = goldText.LocalPosition;
    // Slots are named from 1 but stored from 0, which is why the placing of cards subtracts one.
    for (int i = 1; i <= 6; ++i)
        m_popUpSlots.push_back(&RequireChild(towerPopup, fmt::format("InfoPopup/Slot{}", i)));
}

// Only records the target. The hand appears in the next Update of a menu bound to this entity, on
// the button that shows this ability, and goes away the same way after HideHelpPointer.
void TowerMenuController::ShowHelpPointer(Entity entity, int ability)
{
    m_showPointerEntity = entity;
    m_showPointerAbility = ability;
}

void TowerMenuController::HideHelpPointer()
{
    m_showPointerEntity = {};
    m_showPointerAbility = 0;
}

void TowerMenuController::AdjustUiMenuPos(Vec3 entityPosition)
{
    // The world position is kept as well, because ShowHelpInfo projects it again to see which side
    // of the screen has room.
    m_towerCenter = entityPosition;
    m_towerPopup->SetPosition(m_host.WorldToScreenPoint(entityPosition));
}

// Builds the map from button index to the indices of the abilities in the frame's list. Several
// abilities may share a button; Update decides in each frame which of them shows.
void TowerMenuController::Bind(const AbilitiesFrame& frame)
{
    m_instanceId = frame.InstanceId;
    m_unitDataRevision = frame.UnitDataRevision;
    m_towerEntity = frame.BindingEntity;
    m_entityPos = frame.EntityPosition;

    const int buttonCount = static_cast<int>(m_towerButtons.size());
    // Fresh statuses hold no ability, so each ability shown after a bind goes through ShowNew and
    // nothing of the previous unit stays on its button.
    m_buttonStatus.assign(m_towerButtons.size(), {});
    for (int i = 0; i < buttonCount; ++i) {
        // Handlers from an earlier bind are dropped first, or one click would run OnButtonClick
        // several times.
        m_towerButtons[i].Button->OnClick.Clear();
        m_towerButtons[i].Button->OnClick.Add([this, i] { OnButtonClick(i); });
    }

    m_menuButtonToAbilityMap.clear();
    const auto entry = [this](int k) {
        return std::ranges::find(m_menuButtonToAbilityMap, k, &std::pair<int, std::vector<int>>::first);
    };
    for (int i = 0; i < static_cast<int>(frame.Abilities.size()); ++i) {
        const Data::AbilityInfo& ability = *frame.Abilities[i];
        // Command card indices start at 1, so index 3 means button 2. Index 0 asks for a free
        // button: with buttons 0 and 1 taken, the ability gets button 2.
        int k = ability.Proto.CommandCardIndex() - 1;
        if (ability.Proto.CommandCardIndex() == 0) {
            k = -1;
            // Free means that no ability earlier in the list has claimed the button. A later
            // ability with a fixed index can still join it there.
            for (int free = 0; free < buttonCount && k < 0; ++free)
                if (entry(free) == m_menuButtonToAbilityMap.end())
                    k = free;
        }
        if (k < 0) {
            Log::Warning("Not enough menu buttons for abilities of unit {}",
                         frame.Info ? frame.Info->Name : std::to_string(frame.UnitType));
        } else if (k < buttonCount) {
            // Indices are appended in list order, which matters because Update lets the last
            // visible one win.
            if (const auto found = entry(k); found != m_menuButtonToAbilityMap.end())
                found->second.push_back(i);
            else
                m_menuButtonToAbilityMap.emplace_back(k, std::vector{i});
        } else {
            Log::Warning("Ability {} has an invalid command card index: {}", ability.Name, k);
        }
    }

    // Buttons in use lose the cooldown left from the previous binding but are not switched on
    // here; ShowNew does that. Buttons without an ability are hidden together with their pointers.
    for (int k = 0; k < buttonCount; ++k) {
        TowerMenuButton& button = m_towerButtons[k];
        if (entry(k) != m_menuButtonToAbilityMap.end()) {
            button.TowerMenuCommonCooldown = 0;
            button.Fill->FillAmount = 0;
            button.FillText->Text = "";
        } else {
            button.RootObject->SetActive(false);
            m_towerPointers[k].RootObject->SetActive(false);
        }
    }

    const Vec3 center = frame.UnitSelection.Center;
    AdjustUiMenuPos(center);
    UiAnimations::ShowTowerMenu(*m_towerPopup);
    m_host.AdjustCameraForTowerMenu(center);
    m_showing = true;
    // The cards start closed at each bind, whatever the player had opened before.
    m_showInfo = false;
    m_infoPopup->SetActive(false);
    m_sounds.PlaySound(std::string(OpenSoundPath), false);
}

void TowerMenuController::Update(const AbilitiesFrame& frame)
{
    // The map holds indices into the frame's ability list, so it must be rebuilt before use when
    // the list may have changed.
    if (frame.InstanceId != m_instanceId || frame.UnitDataRevision != m_unitDataRevision)
        Bind(frame);
    AdjustUiMenuPos(frame.UnitSelection.Center);

    const Data::AbilityInfo* left = nullptr;
    const Data::AbilityInfo* right = nullptr;
    const Data::AbilityInfo* up = nullptr;
    for (const auto& [k, abilities] : m_menuButtonToAbilityMap) {
        TowerMenuButton& button = m_towerButtons[k];
        MenuButtonStatus& status = m_buttonStatus[k];
        TowerMenuPointer& pointer = m_towerPointers[k];

        status.NextAbility = nullptr;
        FP cost;
        // The last ability that is not hidden wins. With abilities 0 and 2 on one button, 2 shows
        // while it is visible and 0 takes over when 2 hides.
        for (const int i : abilities) {
            if (frame.AbilityStates[i].Hide)
                continue;
            cost = frame.AbilityCosts[i];
            status.NextAbility = frame.Abilities[i];
            status.NextAbilityBuffer = frame.AbilityStates[i];
            status.NextLocalState = frame.AbilityLocalStates[i];
        }

        // Forgetting the ability matters: when it returns it must pass through ShowNew, since
        // RefreshShown does not switch the button back on.
        if (!status.NextAbility) {
            status.Ability = nullptr;
            button.RootObject->SetActive(false);
            pointer.RootObject->SetActive(false);
        } else if (status.Ability && status.Ability->Id == status.NextAbility->Id) {
            RefreshShown(button, status, pointer, cost);
        } else {
            ShowNew(frame, button, status, pointer, cost);
        }

        // Normally any shown ability with a description may have a card. While the help pointer is
        // on this unit, only the ability it points at may. Indices 1 and 4 share the left card,
        // and 2 and 3 the right one; if both of a pair qualify, the one later in the map takes the
        // card.
        if (status.Ability && (!PointerIsOnThisUnit() || status.Ability->Id == m_showPointerAbility) &&
            !DataText(m_host, status.Ability->Proto.Description()).empty()) {
            switch (status.Ability->Proto.CommandCardIndex()) {
            case 1:
            case 4:
                left = status.Ability;
                break;
            case 2:
            case 3:
                right = status.Ability;
                break;
            case 5:
                up = status.Ability;
                break;
            default:
                break;
            }
        }
    }
    ShowHelpInfo(left, right, up);
    // This stamp tells LateUpdate that the menu was wanted in this frame.
    UpdateCounter = m_host.UpdateCounter();
}

void TowerMenuController::ShowCostColor(TowerMenuButton& button)
{
    button.Cost->Tint = button.NotEnoughGold ? NotEnoughTextColor : button.CostTextColor;
}

// Brings a button up to date while its ability stays the same. Tints, icons and numbers are mostly
// compared with the values kept in the button and written only on a change; ShowNew has set those
// values.
void TowerMenuController::RefreshShown(TowerMenuButton& button, MenuButtonStatus& status, TowerMenuPointer& pointer,
                                       FP cost)
{
    status.AbilityBuffer = status.NextAbilityBuffer;
    status.LocalState = status.NextLocalState;
    const Data::AbilityInfo& ability = *status.Ability;
    const AbilityBufferElement& buffer = status.AbilityBuffer;

    if (button.Enabled != buffer.Enabled) {
        button.Enabled = buffer.Enabled;
        button.Image->Tint = button.Enabled ? HudManager::ButtonEnableColor : HudManager::ButtonDisableColor;
    }
    button.LockType = ability.LockType;
    // A first click only sets ToConfirming; the icon is swapped here, in the next update.
    if (button.ToConfirming != button.Confirming) {
        button.Confirming = button.ToConfirming;
        button.Image->Sprite = button.Confirming ? button.ConfirmSprite : button.EnabledSprite;
    }
    if (ability.Proto.ShowChargeCountUi())
        button.Charge->Text = fmt::format("{}/{}", buffer.CurrentCharge, buffer.MaxCharge);

    const auto& limit = status.LocalState.BuildLimit;
    if (button.Enabled && limit) {
        Show(button.BuildLimitText, true);
        Show(button.BuildLimitBackground, true);
        // The counter is rewritten only when the available number or the limit moves, and turns to
        // the warning colour when nothing is left.
        if (limit->Available() != button.LastAvailable || limit->Limit != button.LastLimit) {
            button.LastAvailable = limit->Available();
            button.LastLimit = limit->Limit;
            button.BuildLimitText->Text = std::to_string(button.LastAvailable);
            button.BuildLimitText->Tint = button.LastAvailable > 0 ? button.BuildLimitTextColor : NotEnoughTextColor;
        }
        Show(button.EnhancementImage, false);
    } else if (button.Enabled) {
        Show(button.BuildLimitText, false);
        Show(button.BuildLimitBackground, false);
        Show(button.EnhancementImage,
             !ability.Proto.CommandCardEnhancementIcon().Empty() && button.LastEnhancementSprite != nullptr);
    } else {
        Show(button.EnhancementImage, false);
        Show(button.BuildLimitText, false);
        Show(button.BuildLimitBackground, false);
    }

    // A free ability shows no price, and neither does a disabled button.
    if (cost != FP(0) && button.Enabled) {
        Show(button.Cost, true);
        Show(button.PriceBackground, true);
        const bool notEnough = FP(m_host.LastPlayerGold()) < cost;
        // OnButtonClick reads this flag to refuse a purchase, so it is more than a matter of
        // colour.
        if (notEnough != button.NotEnoughGold) {
            button.NotEnoughGold = notEnough;
            ShowCostColor(button);
        }
    } else {
        Show(button.Cost, false);
        Show(button.PriceBackground, false);
    }

    const bool wanted = m_towerEntity == m_showPointerEntity && m_showPointerAbility == ability.Id;
    // The animations start only when the wish changes; without this test they would start again in
    // each frame.
    if (wanted != button.ShowPointer) {
        button.ShowPointer = wanted;
        if (wanted) {
            // The hand for command card index 3 is mirrored left to right.
            if (ability.Proto.CommandCardIndex() == 3)
                pointer.RootObject->LocalScale = {-1, 1, 1};
            UiAnimations::ShowHandHelper(*pointer.RootObject);
        } else {
            UiAnimations::HideHandHelper(*pointer.RootObject);
        }
    }

    // While the short cooldown after a click runs, it covers the ability's own. With 0.1 left the
    // fill is 0.4, and from 0.25 upwards it is 1 or more. The last step may take the value below
    // zero, which counts as finished.
    if (button.TowerMenuCommonCooldown > 0) {
        button.Fill->FillAmount = button.TowerMenuCommonCooldown * 4;
        button.TowerMenuCommonCooldown -= m_host.GameDeltaTime();
    } else {
        button.Fill->FillAmount = buffer.CooldownRatio().AsFloat();
    }
}

// Sets up a button for an ability it did not show in the last update. It does not rely on the old
// looks, which may belong to another ability, and it stores the values that RefreshShown compares
// with later.
void TowerMenuController::ShowNew(const AbilitiesFrame& frame, TowerMenuButton& button, MenuButtonStatus& status,
                                  TowerMenuPointer& pointer, FP cost)
{
    status.Ability = status.NextAbility;
    status.AbilityBuffer = status.NextAbilityBuffer;
    status.LocalState = status.NextLocalState;
    // A button that served as the info button is an ability's button again.
    status.ShowHelpInfo = false;
    const Data::AbilityInfo& ability = *status.Ability;
    const AbilityBufferElement& buffer = status.AbilityBuffer;
    int affinity = status.LocalState.AffinityIndex;
    // An affinity of 0 in the ability's local state falls back to that of the unit's type, if the
    // type is known.
    if (affinity == 0 && frame.Info)
        affinity = frame.Info->Proto.AffinityIndex();
    const auto iconOf = [&](const auto& names) -> SpritePtr {
        // Affinities count from 1, so affinity 2 takes the second name. Outside the list there is
        // no sprite, and the background that asked for it stays hidden.
        return affinity >= 1 && affinity <= static_cast<int>(names.size()) ? m_host.FindImage(names[affinity - 1])
                                                                           : nullptr;
    };
    const bool enabled = buffer.Enabled;

    // Written even when the price is hidden, because RefreshShown only shows or hides this text
    // and may show it once the button becomes enabled.
    button.Cost->Text = fmt::format("{}", cost.AsFloat());
    if (cost != FP(0) && enabled) {
        Show(button.Cost, true);
        button.PriceBackground->Sprite = iconOf(HudManager::TowerSlotPriceIconNames);
        Show(button.PriceBackground, button.PriceBackground->Sprite != nullptr);
    } else {
        Show(button.Cost, false);
        Show(button.PriceBackground, false);
    }
    // The comparison is strict: gold equal to the cost is enough, and a free ability passes with
    // no gold at all.
    button.NotEnoughGold = FP(m_host.LastPlayerGold()) < cost;
    ShowCostColor(button);

    const auto& limit = status.LocalState.BuildLimit;
    if (enabled && limit) {
        button.LastAvailable = limit->Available();
        button.LastLimit = limit->Limit;
        Show(button.EnhancementImage, false);
        button.BuildLimitBackground->Sprite = iconOf(HudManager::TowerSlotAffinityIconNames);
        Show(button.BuildLimitBackground, button.BuildLimitBackground->Sprite != nullptr);
        button.BuildLimitText->Text = std::to_string(button.LastAvailable);
        button.BuildLimitText->Tint = button.LastAvailable > 0 ? button.BuildLimitTextColor : NotEnoughTextColor;
        Show(button.BuildLimitText, true);
    } else if (enabled) {
        Show(button.BuildLimitText, false);
        Show(button.BuildLimitBackground, false);
        const std::string enhancement = Text(ability.Proto.CommandCardEnhancementIcon());
        // An ability without an enhancement icon, or with one that is not found, hides the image.
        SpritePtr sprite = enhancement.empty() ? nullptr : m_host.FindImage(enhancement);
        if (sprite) {
            button.LastEnhancementSprite = sprite;
            button.EnhancementImage->Sprite = sprite;
        }
        Show(button.EnhancementImage, sprite != nullptr);
    } else {
        Show(button.EnhancementImage, false);
        Show(button.BuildLimitText, false);
        Show(button.BuildLimitBackground, false);
    }

    const bool charges = ability.Proto.ShowChargeCountUi();
    if (charges)
        button.Charge->Text = fmt::format("{}/{}", buffer.CurrentCharge, buffer.MaxCharge);
    Show(button.Charge, charges);

    const std::string ornament = Text(ability.Proto.CommandCardOrnamentIcon());
    SpritePtr ornamentSprite = ornament.empty() ? nullptr : m_host.FindImage(ornament);
    button.Ornament->Sprite = ornamentSprite;
    Show(button.Ornament, ornamentSprite != nullptr);

    button.RootObject->SetActive(true);
    button.EnabledSprite = m_host.FindImage(Text(ability.Proto.CommandCardIcon()));
    const std::string confirm = Text(ability.Proto.CommandCardConfirmIcon());
    // Without a confirm icon the sprite is null, and OnButtonClick then acts on the first click.
    button.ConfirmSprite = confirm.empty() ? nullptr : m_host.FindImage(confirm);
    // A confirmation begun for the previous ability must not count for this one.
    button.ToConfirming = button.Confirming = false;
    button.Enabled = enabled;
    button.Image->Sprite = button.EnabledSprite;
    button.Image->Tint = enabled ? HudManager::ButtonEnableColor : HudManager::ButtonDisableColor;
    button.LockType = ability.LockType;

    // The hand is taken away at once here, without the closing animation that RefreshShown plays,
    // because the button now stands for a different ability.
    if (m_towerEntity == m_showPointerEntity) {
        button.ShowPointer = m_showPointerAbility == ability.Id;
        if (button.ShowPointer) {
            if (ability.Proto.CommandCardIndex() == 3)
                pointer.RootObject->LocalScale = {-1, 1, 1};
            UiAnimations::ShowHandHelper(*pointer.RootObject);
        } else {
            pointer.RootObject->SetActive(false);
        }
    } else {
        button.ShowPointer = false;
        pointer.RootObject->SetActive(false);
    }
}

// Offers the cards of the abilities chosen by Update and places them beside the menu. A null side
// has no card, and with all three null nothing is touched.
void TowerMenuController::ShowHelpInfo(const Data::AbilityInfo* left, const Data::AbilityInfo* right,
                                       const Data::AbilityInfo* up)
{
    if (!left && !right && !up)
        return;
    // The fourth button, which command card index 4 would use, becomes the info button if no
    // ability is shown on it. With the help pointer on this unit it does not, as the cards then
    // open by themselves.
    constexpr std::size_t InfoButton = 3;
    if (m_buttonStatus.size() > InfoButton && !m_buttonStatus[InfoButton].Ability && !PointerIsOnThisUnit()) {
        MenuButtonStatus& status = m_buttonStatus[InfoButton];
        TowerMenuButton& button = m_towerButtons[InfoButton];
        // Makes OnButtonClick toggle the cards for this button instead of ignoring a button
        // without an ability.
        status.ShowHelpInfo = true;
        Show(button.EnhancementImage, false);
        Show(button.Ornament, false);
        Show(button.Cost, false);
        button.Image->Sprite = m_host.FindImage(std::string(InfoIconName));
        button.Image->Tint = HudManager::ButtonEnableColor;
        button.Fill->FillAmount = 0;
        button.FillText->Text = "";
        Show(button.BuildLimitBackground, false);
        Show(button.BuildLimitText, false);
        Show(button.PriceBackground, false);
        Show(button.Charge, false);
        button.RootObject->SetActive(true);
        // The info button is clickable before any ability was bound to it.
        if (button.Button->OnClick.IsEmpty())
            button.Button->OnClick.Add([this] { OnButtonClick(static_cast<int>(InfoButton)); });
    }
    // Cards need the info button's toggle or a help pointer on this unit.
    if (!m_showInfo && !PointerIsOnThisUnit()) {
        m_infoPopup->SetActive(false);
        return;
    }
    m_infoPopup->SetActive(true);
    m_leftPopup.Info = left;
    m_rightPopup.Info = right;
    m_upPopup.Info = up;
    // The cards update before they are placed, because the placement below asks which of them are
    // active.
    m_leftPopup.Update();
    m_rightPopup.Update();
    m_upPopup.Update();

    // Where the menu stands on the screen, from 0 to 1 each way: the cards go to the side with room.
    const Vec3 at = m_host.WorldToViewportPoint(m_towerCenter);
    const auto place = [this](TowerHelpPopup& card, int slot) {
        card.GO->SetParent(m_popUpSlots[slot - 1], Keep::LocalPose);
    };
    const bool leftShown = m_leftPopup.GO->IsActiveSelf();
    const bool rightShown = m_rightPopup.GO->IsActiveSelf();
    if (leftShown && rightShown) {
        // Two cards take neighbouring slots. At x 0.1 the left and right cards use slots 3 and 4,
        // at 0.5 slots 2 and 3, and at 0.9 slots 1 and 2.
        const int first = at.x < 0.25f ? 3 : at.x < 0.75f ? 2 : 1;
        place(m_leftPopup, first);
        place(m_rightPopup, first + 1);
    } else if (leftShown) {
        // A single left card uses slot 2, or 3 near the left edge. A single right card uses slot
        // 3, or 2 near the right edge.
        place(m_leftPopup, at.x < 0.25f ? 3 : 2);
    } else if (rightShown) {
        place(m_rightPopup, at.x > 0.75f ? 2 : 3);
    }
    if (m_upPopup.GO->IsActiveSelf())
        place(m_upPopup, at.y > 0.5f ? 6 : 5);
}

// The tests run from silent to spoken: blocked and cooling buttons ignore the click, then
// disabled, too costly and used-up ones explain the refusal. Only a click that passes them all,
// and any confirmation, reaches the host.
void TowerMenuController::OnButtonClick(int index)
{
    if (!m_showing || index < 0 || index >= static_cast<int>(m_towerButtons.size()))
        return;
    TowerMenuButton& button = m_towerButtons[index];
    MenuButtonStatus& status = m_buttonStatus[index];
    const Data::AbilityInfo* ability = status.Ability;
    // While the menu is blocked, only the ability under the help pointer can be clicked.
    if (m_block && (!PointerIsOnThisUnit() || status.ShowHelpInfo || !ability || ability->Id != m_showPointerAbility))
        return;
    if (button.TowerMenuCommonCooldown > 0)
        return;

    // The info button has no ability, so it must be handled before the test below that drops such
    // clicks.
    if (status.ShowHelpInfo && !ability) {
        m_showInfo = !m_showInfo;
        m_infoPopup->SetActive(m_showInfo);
        return;
    }
    if (!ability)
        return;
    if (!button.Enabled) {
        m_host.ShowNotification(button.LockType == 1 ? m_host.Translate("card/skillunlock", {{"NUMBER", "2"}})
                                                     : m_host.Translate("ui/ingame/not_enabled"));
        UiAnimations::TowerMenuButtonNotEnabled(*button.RootObject, button.LocalPosition);
        return;
    }
    if (button.NotEnoughGold) {
        // Put back first, so that a refusal during the previous animation does not start from a
        // shifted place.
        m_goldText->LocalPosition = m_goldTextLocalPosition;
        m_host.ShowNotification(m_host.Translate("ui/general/need_gear"));
        UiAnimations::TowerMenuButtonNotEnoughGold(*button.RootObject, button.LocalPosition, *m_goldText,
                                                   m_goldTextLocalPosition);
        return;
    }
    // Here, and nowhere else, a tower past its card's build limit is refused. `TowerBuildLimitSystem`
    // (Simulation/Rules) only counts the towers against the limits, which the shell adds to the level's data
    // (`DataManager::AddTowerBuildLimit`, Game/Shell/Services) and scripts raise (`IncreaseTowerBuildLimit`), and the
    // UI state's abilities frame carries the count here (`AbilitiesFrame::UpdateFrame`, UiState/UiFrames.cpp).
    if (status.LocalState.BuildLimit && button.LastAvailable == 0) {
        const std::string tower = m_host.Translate("card/" + status.LocalState.BuildLimit->Name + "/display_name");
        m_host.ShowNotification(m_host.Translate("ui/ingame/tower_limit_reached", {{"tower", tower}}));
        UiAnimations::TowerMenuButtonNotEnabled(*button.RootObject, button.LocalPosition);
        return;
    }
    // The first click only arms the button and the next one goes on. Being refused above does not
    // arm it.
    if (button.ConfirmSprite && !button.ToConfirming) {
        button.ToConfirming = true;
        return;
    }

    const int counter = m_host.UpdateCounter();
    // Accepted clicks keep at least four counts apart. After one at 100, a click at 102 gives a
    // difference of 2 and waits 100 - 102 + 4 = 2 frames. With one count per frame it runs again
    // at 104, where the difference is 4 and it passes.
    if (counter - m_lastButtonClickCounter <= 3) {
        const Entity tower = m_towerEntity;
        m_host.RunAfterFrames(m_lastButtonClickCounter - counter + 4, [this, index, tower, ability] {
            // During the wait the menu may close, move to another tower or show another ability on
            // this button; the click is then dropped. Otherwise it goes through all the tests
            // again.
            if (m_showing && m_towerEntity == tower && m_buttonStatus[index].Ability == ability)
                OnButtonClick(index);
        });
        return;
    }
    // Set only here, so refused clicks and the arming click do not delay the next one.
    m_lastButtonClickCounter = counter;
    if (m_host.LogDevEvents())
        LogBuildTower(*ability);
    m_host.OnSpellButtonClicked(m_towerEntity, *ability);

    // A menu that stays open after the click gets a short cooldown, during which this button
    // ignores clicks. Abilities displayed as MAX or tagged no_default_cooldown go without it.
    if (ability->Proto.PreserveMenu() && Text(ability->Proto.CommandCardDisplayText()) != "MAX") {
        if (std::ranges::find(ability->AbilityTags, "no_default_cooldown") == ability->AbilityTags.end())
            button.TowerMenuCommonCooldown = EnhancementButtonCooldown;
    }
}

// Reads the event's fields from the words of the ability's name, so that naming pattern is part of
// the log's format. Names that fit neither pattern log nothing.
void TowerMenuController::LogBuildTower(const Data::AbilityInfo& ability)
{
    const std::string& name = ability.Name;
    const std::vector<std::string> parts = Words(name);
    const int wave = m_host.CurrentWaveId();
    const std::string location = Location(m_entityPos);
    // Takes the second character as a digit, so T2 gives 2. Callers must make sure that the word
    // has two characters.
    const auto rank = [](const std::string& part) { return part[1] - '0'; };
    // A name such as "Morph Fire T2" logs tower Fire with rank 2.
    if (name.find("Morph") != std::string::npos && parts.size() >= 3 && parts[2].size() >= 2)
        m_host.LogEvent("Build Tower", {{"Wave", wave},
                                        {"Stage", m_host.Level()},
                                        {"Tower", parts[1]},
                                        {"Rank", rank(parts[2])},
                                        {"Location", location}});
    // A name such as "Tower Fire Enhance Speed L3" logs tower Fire, enhancement Speed and rank 3.
    // Without the fifth word the rank is 0.
    if (name.find("Tower") != std::string::npos && name.find("Enhance") != std::string::npos &&
        name.find("Max") == std::string::npos && ability.Proto.PreserveMenu() &&
        Text(ability.Proto.CommandCardDisplayText()) != "MAX" && parts.size() >= 4)
        m_host.LogEvent("Build Tower", {{"Wave", wave},
                                        {"Stage", m_host.Level()},
                                        {"Tower", parts[1]},
                                        {"Enhancement", parts[3]},
                                        {"Rank", parts.size() >= 5 && parts[4].size() >= 2 ? rank(parts[4]) : 0},
                                        {"Location", location}});
}

void TowerMenuController::LateUpdate()
{
    // Must run after the frame's Update. If the stamp differs from the host's counter, no update
    // came in this frame and the menu closes. Clearing the flag also drops clicks that are still
    // waiting.
    if (m_showing && UpdateCounter != m_host.UpdateCounter()) {
        m_showing = false;
        UiAnimations::HideTowerMenu(*m_towerPopup);
    }
}

} // namespace ZEVO::Engine::UI
