// What scripts, input, the level player and the application ask of the HUD: joysticks, the pause menu, the commands to
// the game, the local player's input from HUD buttons, and the small show and hide operations.

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Functions/TreeFunctions.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudMarkers.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/UnitWidgets.h"
#include "Engine/UI/HudManager/WaveIndicator.h"
#include "Engine/UI/PlayerInput/Joystick.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// Carries out requests to the HUD, mostly by passing them on: stick and button events become
// commands in the simulation's queue, clicks on units and spells become events of the local input
// system, and many show and hide calls go to the panels, or nowhere when there are none. What is
// kept here is the state that spans calls, such as the open pause menu, the joystick list and the
// callbacks of scripts. An open pause menu and a block both hide the joysticks, so ending one
// checks for the other before they show again.
Color ToColor(const Scripting::ColorRGBA& color)
{
    return {color.r, color.g, color.b, color.a};
}

// A colour with all four parts 0 means "not set", and the stick then keeps the colour it has.
// Opaque black, (0, 0, 0, 1), is a real colour and is applied.
bool IsZero(const Scripting::ColorRGBA& color)
{
    return color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0;
}

/// The HUD works without its panels, and then has none of what they show.
template <auto Operation, typename... Values>
void ToPanels(HudPanels* panels, const Values&... values)
{
    if (panels)
        (panels->*Operation)(values...);
}

} // namespace

// Joysticks

namespace {

// The list can hold handles whose area is gone, so each is tested before use. An area without a
// stick is passed over too, which lets callers use `Joystick` on the result without a check of
// their own.
JoystickPositionController* FindJoystick(const std::vector<Handle<JoystickPositionController>>& joysticks, int id)
{
    for (const Handle<JoystickPositionController>& live : joysticks) {
        if (live && live->Joystick && live->Joystick->JoystickId == id)
            return live.Get();
    }
    return nullptr;
}

} // namespace

// Makes the joystick with the id in `options`, or sets up again the one that already has it. The
// result is empty on success and otherwise says in words what is missing. `parent` counts only
// when a joystick is made: with one, the joystick becomes a frame below it; without one, a copy
// beside the template.
std::string HudManager::SetOrCreateJoystick(InGameUi& host, const Scripting::JoystickOptions& options, Frame* parent)
{
    JoystickPositionController* area = FindJoystick(m_joysticks, options.joystick_id);
    if (!area) {
        // A HUD may come without joysticks; the script then hears why it has none.
        SceneObject* const prototype = Find(JoystickTemplatePath);
        if (!prototype)
            return "The HUD has no joystick template \"" + std::string(JoystickTemplatePath) + "\".";
        SceneObject* object = nullptr;
        if (parent) {
            Frame& frame = host.NewJoystick(*parent, *prototype);
            // The anchors and offsets set further down place the joystick, so the parent's layout
            // has to leave this frame alone.
            frame.EditLayout().IgnoreLayoutAsChild = true;
            object = &frame.EnsureGameObjectInitialized();
        } else {
            // After the template and the copies before it, under the panels that stand above them.
            int after = prototype->SiblingIndex();
            for (const Handle<JoystickPositionController>& live : m_joysticks) {
                if (live && live->Object().Parent() == prototype->Parent())
                    after = std::max(after, live->Object().SiblingIndex());
            }
            // With the template at sibling index 3 and copies at 4 and 5, `after` ends as 5 and
            // the new copy goes to 6.
            object = &GetScene().Instantiate(*prototype, prototype->Parent());
            object->SetSiblingIndex(after + 1);
        }
        area = object->Get<JoystickPositionController>();
        if (!area)
            return "The joystick template has no joystick area.";
        // Listed only once it is known to have an area, so that later calls can find it by its id.
        m_joysticks.emplace_back(*area);
    }
    // Runs for a joystick that was found as well as for a new one, so both take the options given
    // now. The callbacks hold a plain pointer to this HUD, which must therefore outlive their use.
    area->Initialize(
        options, [this](int id, float horizontal, float vertical) { OnJoystick(id, horizontal, vertical); },
        [this](int id) { OnJoystickReleased(id); });
    if (!area->Joystick)
        return "The joystick template's area has no stick.";
    Joystick& stick = *area->Joystick;
    // An empty icon, a colour of zeros and a radius of 0 or less each leave that part of the stick
    // as it is, so a script can pass only what it wants to change.
    if (!options.background_icon.empty())
        stick.SetBackgroundImage(m_ui->Images.FindImage(options.background_icon));
    if (!options.handle_icon.empty())
        stick.SetHandleImage(m_ui->Images.FindImage(options.handle_icon));
    if (!IsZero(options.background_icon_color))
        stick.SetBackgroundColor(ToColor(options.background_icon_color));
    if (!IsZero(options.handle_icon_color))
        stick.SetHandleColor(ToColor(options.handle_icon_color));
    if (options.radius > 0)
        stick.SetBackgroundRadius(options.radius);
    // While blocked or paused the joystick waits, hidden, for its turn.
    area->Object().SetActive(!m_joysticksBlocked && !m_showPauseMenu);
    area->SetEnabled(true);
    // Marks the joystick as wanted even if its object was just left hidden; `SetJoysticksShown`
    // goes by that mark when a block or a pause ends.
    area->SetVisible(true);
    RectTransform& rect = RectOf(stick);
    // Both anchors are the same point, so `offset` moves the stick from that point without
    // stretching it.
    rect.SetAnchors({options.anchor.x, options.anchor.y}, {options.anchor.x, options.anchor.y});
    rect.SetAnchoredPosition({options.offset.x, options.offset.y});
    const Scripting::AreaOffset& inset = options.active_area_offset;
    // Insets count inwards from each edge, hence the signs: left 10, bottom 20, right 30 and top
    // 40 give the offsets (10, 20) and (-30, -40).
    RectOf(*area).SetOffsets({inset.left, inset.bottom}, {-inset.right, -inset.top});
    return {};
}

// The joystick must exist already, made by `SetOrCreateJoystick`; an unknown id is passed over in
// silence.
void HudManager::SetOrAddJoystickTap(int joystickId, float validDuration, float validRadius)
{
    if (JoystickPositionController* area = FindJoystick(m_joysticks, joystickId))
        area->Joystick->SetOrAddJoystickTap(validDuration, validRadius, [this](int id) { OnJoystickTap(id); });
}

void HudManager::SetOrAddJoystickSwipe(int joystickId, float validDuration)
{
    if (JoystickPositionController* area = FindJoystick(m_joysticks, joystickId)) {
        area->Joystick->SetOrAddJoystickSwipe(validDuration, [this](int id, float horizontal, float vertical) {
            OnJoystickSwipe(id, horizontal, vertical);
        });
    }
}

// False means that no joystick has this id. The object changes at once, while the visible mark
// decides whether the joystick comes back after the next pause or block.
bool HudManager::SetShowJoystick(int joystickId, bool show)
{
    JoystickPositionController* area = FindJoystick(m_joysticks, joystickId);
    if (!area)
        return false;
    area->Object().SetActive(show);
    area->SetVisible(show);
    return true;
}

// Hides or brings back the joysticks as a group and leaves their `Visible` marks alone, so one
// that a script hid stays hidden when the others return.
void HudManager::SetJoysticksShown(bool shown)
{
    for (const Handle<JoystickPositionController>& area : m_joysticks) {
        if (area)
            area->Object().SetActive(shown && area->Visible);
    }
}

// The flag is kept so that closing the pause menu does not bring back blocked joysticks. In turn,
// unblocking under an open menu leaves them hidden until `HidePauseMenu` shows them.
void HudManager::BlockJoystick(bool block)
{
    m_joysticksBlocked = block;
    SetJoysticksShown(!block && !m_showPauseMenu);
}

int HudManager::SupportedJoystickButtonCount() const
{
    return static_cast<int>(m_joystickButtons.size());
}

void HudManager::SetShowJoystickButton(int buttonId, bool show)
{
    // Ids are indices from 0, so with four buttons 0 to 3 are valid and 4 only logs an error.
    if (buttonId < 0 || buttonId >= SupportedJoystickButtonCount()) {
        Log::Error("SetShowJoystickButton error: Invalid joystick button id {0}", buttonId);
        return;
    }
    m_joystickButtons[buttonId]->SetActive(show);
}

// Also shows the button. An id out of range is ignored without a log entry, and an empty icon
// keeps the picture that the button has.
void HudManager::BindJoystickButton(int buttonId, const std::string& icon)
{
    if (buttonId < 0 || buttonId >= SupportedJoystickButtonCount())
        return;
    SceneObject& button = *m_joystickButtons[buttonId];
    button.SetActive(true);
    if (!icon.empty()) {
        if (UiImage* image = FindIn<UiImage>(button, "mask/Image"))
            image->Sprite = m_ui->Images.FindImage(icon);
    }
}

// Lets movement keys act as a push on the sticks. Joysticks that are gone, hidden or disabled are
// skipped, so the keys move nothing through them during a block or a pause.
void HudManager::FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows)
{
    for (const Handle<JoystickPositionController>& area : m_joysticks) {
        if (!area || !area->Object().IsActive() || !area->IsEnabled() || !area->Joystick)
            continue;
        Joystick& stick = *area->Joystick;
        // Any movement key holds every stick; only the sticks that listen to the held keys move.
        stick.HasKeyboardJoystickInput = horizontal != 0 || vertical != 0;
        // Once the keys are let go, both values are 0: the mark above is cleared, and no further
        // input is set from here.
        if (stick.HasKeyboardJoystickInput && ((stick.ListenOnWASD && wasd) || (stick.ListenOnArrowKeys && arrows)))
            stick.SetJoystickInput({horizontal, vertical});
    }
}

bool HudManager::IsCommandTextInputActive() const
{
    const SceneObject* field = Find(TextCommandInputPath);
    return field && field->IsActive();
}

namespace {

// Null while there is no simulation; the handlers below then drop their event.
Simulation::PlayerCommands* CommandsOf(Simulation::SimContext* sim)
{
    return sim ? &sim->Input->Commands() : nullptr;
}

} // namespace

// Like the handlers after it, this only queues a command, under the id of the current player read
// at that moment. The world itself is not changed here.
void HudManager::OnJoystick(int id, float horizontal, float vertical)
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueJoystickEvent(id, horizontal, vertical, Sim()->Data.CurrentPlayerId);
}

void HudManager::OnJoystickSwipe(int id, float horizontal, float vertical)
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueJoystickSwipeEvent(id, horizontal, vertical, Sim()->Data.CurrentPlayerId);
}

void HudManager::OnJoystickTap(int id)
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueJoystickTapEvent(id, Sim()->Data.CurrentPlayerId);
}

void HudManager::OnJoystickReleased(int id)
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueJoystickReleaseEvent(id, Sim()->Data.CurrentPlayerId);
}

void HudManager::OnJoystickButtonDown(int buttonId)
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueJoystickButtonDownEvent(buttonId, Sim()->Data.CurrentPlayerId);
}

void HudManager::OnJoystickButtonUp(int buttonId)
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueJoystickButtonUpEvent(buttonId, Sim()->Data.CurrentPlayerId);
}

// The local player's input from HUD buttons

namespace {

// Without a local input system the click is dropped. Selecting and deselecting concern no ability
// and pass 0 for it.
void Enqueue(LocalInputSystem* input, LocalInputSystem::InputEventType type, Entity unit, int abilityId)
{
    if (!input)
        return;
    LocalInputSystem::InputEvent event;
    event.Type = type;
    event.AbilityEntity = unit;
    event.AbilityId = abilityId;
    input->EnqueueInputEvent(event);
}

} // namespace

void HudManager::OnSpellButtonClicked(Entity unit, const Data::AbilityInfo& ability)
{
    using Type = LocalInputSystem::InputEventType;
    // A click uses an instant ability straight away; an ability of any other type is only
    // activated for the unit.
    const bool instant = ability.Type == Views::Ability::Types::AbilityType::Instant;
    Enqueue(m_localInput, instant ? Type::UseAbilityForUnit : Type::ActivateAbilityForUnit, unit, ability.Id);
}

void HudManager::OnUnitSelected(Entity unit)
{
    Enqueue(m_localInput, LocalInputSystem::InputEventType::SelectUnit, unit, 0);
}

void HudManager::OnUnitDeselected(Entity unit)
{
    Enqueue(m_localInput, LocalInputSystem::InputEventType::UnselectUnit, unit, 0);
}

void HudManager::StartSpawningWaves()
{
    if (auto* commands = CommandsOf(Sim()))
        commands->EnqueueStartWaves();
}

// Set directly on the simulation's input, not queued as a command like `StartSpawningWaves`.
void HudManager::SetFastForward(bool enable)
{
    if (Simulation::SimContext* sim = Sim())
        sim->Input->SetFastForward(enable);
}

// The pause menu

void HudManager::ShowPauseMenu()
{
    Simulation::SimContext* sim = Sim();
    // Nothing opens before the simulation's first frame. Refusing a second opening also keeps
    // pauses and resumes in pairs, since `HidePauseMenu` resumes only once.
    if (m_showPauseMenu || !sim || sim->Input->Clock().FrameCount <= 0)
        return;
    if (auto* music = GetScene().FindFirst<Presentation::SoundManager>())
        music->LowerMusicVolume();
    if (m_customPauseMenu) {
        m_customPauseMenu->SetActive(true);
        // Otherwise frames that stand above the menu would cover it.
        MoveFrameToTop(*m_customPauseMenu);
        // A callback takes over the pausing: once one is set, the clock is left to it both here
        // and in `HidePauseMenu`.
        if (m_customPauseMenuCallback)
            m_customPauseMenuCallback(true);
        else
            sim->Input->Time().SystemPause();
    } else {
        // Time stops even when there are no panels to show a menu.
        sim->Input->Time().SystemPause();
        if (m_panels)
            m_panels->ShowPauseMenu();
    }
    SetJoysticksShown(false);
    m_showPauseMenu = true;
}

void HudManager::HidePauseMenu()
{
    if (!m_showPauseMenu)
        return;
    // Cleared before any callback runs, so a callback that calls `HidePauseMenu` again returns at
    // the check above instead of resuming twice.
    m_showPauseMenu = false;
    // Joysticks that are still blocked stay hidden.
    SetJoysticksShown(!m_joysticksBlocked);
    if (auto* music = GetScene().FindFirst<Presentation::SoundManager>())
        music->ResumeMusicVolume();
    // Unlike opening, closing goes on without a simulation: the menu still has to go, and only the
    // resume is left out.
    Simulation::SimContext* sim = Sim();
    if (m_customPauseMenu) {
        m_customPauseMenu->SetActive(false);
        if (m_customPauseMenuCallback)
            m_customPauseMenuCallback(false);
        else if (sim)
            sim->Input->Time().SystemResume();
    } else {
        if (sim)
            sim->Input->Time().SystemResume();
        if (m_panels)
            m_panels->HidePauseMenu();
    }
}

// Null brings back the panels' own menu. An open menu is closed before the exchange, while the
// member still names the one that was opened; otherwise the old frame would stay on screen.
void HudManager::SetPauseMenu(FramePtr menu)
{
    HidePauseMenu();
    m_customPauseMenu = std::move(menu);
    if (m_customPauseMenu)
        m_customPauseMenu->SetActive(false);
}

// Throws unless a custom menu was set first. An open menu is closed before the callback is stored,
// because a pause made through the clock must also be ended through the clock, which the new
// callback would take over.
void HudManager::SetPauseMenuCallback(std::function<void(bool shown)> callback)
{
    if (!m_customPauseMenu)
        throw std::runtime_error("A custom menu must be set before registring a custom menu callback.");
    HidePauseMenu();
    m_customPauseMenuCallback = std::move(callback);
}

void HudManager::SuppressPauseMenuOnGamePause()
{
    m_suppressPauseMenuOnApplicationPause = true;
}

// Without panels the button object itself is hidden.
void HudManager::HidePauseButton()
{
    if (m_panels)
        m_panels->HidePauseButton();
    else
        Require(PauseButtonPath).SetActive(false);
}

// An empty function gives the button back to the pause menu.
void HudManager::SetBackButton(std::function<void()> onPress)
{
    m_backPress = std::move(onPress);
}

void HudManager::OnBackButton()
{
    // The script's callback runs later, where its side runs, but the press is taken now.
    if (m_backPress) {
        m_backPress();
        return;
    }
    if (m_showPauseMenu)
        HidePauseMenu();
    else
        ShowPauseMenu();
}

// The menu opens on the return to the application, not on leaving it: of the calls true, then
// false, the second opens it. A false without an earlier true does nothing, which is why the
// previous state is read before it is overwritten.
void HudManager::OnApplicationPause(bool pause)
{
    if (!pause && m_applicationPaused && !m_suppressPauseMenuOnApplicationPause)
        ShowPauseMenu();
    m_applicationPaused = pause;
}

void HudManager::OnFocusChanged(bool hasFocus)
{
    // A listener may remove itself.
    const auto listeners = m_focusListeners;
    for (const auto& [id, listener] : listeners)
        listener(hasFocus);
}

// Returns the id that `RemoveFocusListener` takes. The counter only moves up, so the id of a
// removed listener is not passed on to a new one.
int HudManager::AddFocusListener(std::function<void(bool)> listener)
{
    m_focusListeners.emplace(++m_nextFocusListener, std::move(listener));
    return m_nextFocusListener;
}

// Removing an id that is no longer there changes nothing.
void HudManager::RemoveFocusListener(int id)
{
    m_focusListeners.erase(id);
}

void HudManager::ClickMusic()
{
    ToPanels<&HudPanels::ClickMusic>(m_panels);
}

void HudManager::ClickSound()
{
    ToPanels<&HudPanels::ClickSound>(m_panels);
}

// A later call replaces the callback of the earlier one; an empty one leaves a visible button that
// does nothing.
void HudManager::ShowQuestionButton(std::function<void()> onPress)
{
    m_questionPress = std::move(onPress);
    Require(QuestionButtonPath).SetActive(true);
}

void HudManager::OnQuestionButton()
{
    if (m_questionPress)
        m_questionPress();
}

// The canvas

bool HudManager::SetupCanvasForPortraitMode(SceneObject& canvasObject, float width, float height)
{
    Canvas* canvas = canvasObject.Get<Canvas>();
    const Vec2 screen = canvasObject.GetScene().Screen().Size();
    // Only a screen taller than it is wide is portrait: 1080 by 1920 passes, while a square one
    // gives false and the canvas keeps its scaler.
    if (!canvas || screen.y <= screen.x)
        return false;
    canvas->SetScaler({.Mode = ScreenMatch::MatchWidthOrHeight, .ReferenceResolution = {width, height}, .Match = 1});
    return true;
}

float HudManager::CanvasScaleFactor() const
{
    // A HUD object without a canvas counts as unscaled.
    const Canvas* canvas = Object().Get<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1;
}

// Commands to the game

Json HudManager::SendCommand(const std::string& command, const Json::Array& arguments)
{
    // Null stands both for a missing controller and for a controller that had no answer.
    return m_gameController ? m_gameController->OnCommand(command, arguments) : Json();
}

void HudManager::ShowSettings()
{
    SendCommand("ShowSettings", {});
}

void HudManager::PlayLevel(const std::string& path, const std::string& displayName)
{
    // `m_level` tells the controller which level is being left.
    if (m_gameController)
        m_gameController->PlayLevel(m_level, path, displayName);
}

void HudManager::PlayLevelWithData(const std::string& path, const std::string& displayName, const std::string& data,
                                   const std::vector<std::string>& usedUnits)
{
    if (m_gameController)
        m_gameController->PlayLevelWithData(m_level, path, displayName, data, usedUnits);
}

void HudManager::EnterMultiplayerLevel(const std::string& level, const std::string& data)
{
    if (m_gameController)
        m_gameController->EnterMultiplayerLevel(level, data);
}

void HudManager::ExitMultiplayerLevel(const std::string& result)
{
    if (m_gameController)
        m_gameController->ExitMultiplayerLevel(result);
}

std::shared_ptr<AudioClip> HudManager::TryGetUsedSoundClip(const std::string& path)
{
    return m_ui->Level() ? GetScene().Assets().Load<AudioClip>(path) : nullptr;
}

void HudManager::SetButtonClickSound(SceneObject& button, std::shared_ptr<AudioClip> clip)
{
    if (m_gameController)
        m_gameController->SetButtonClickSound(button, std::move(clip));
}

// Small operations

void HudManager::ShowFeedback(const Components::CommandFeedback& feedback)
{
    using Kind = Components::CommandFeedback::Kind;
    // Converted from the simulation's numbers to floats, which serve only for showing the marker.
    const Vec3 position(feedback.Position.x.AsFloat(), feedback.Position.y.AsFloat(), feedback.Position.z.AsFloat());
    switch (feedback.Type) {
    case Kind::CommandMove:
        return ShowCommandMove(position);
    case Kind::CommandFail:
        return ShowCommandFail(position);
    case Kind::CommandRally:
        return ShowCommandRally(position);
    case Kind::Notification:
        return ShowNotification(feedback.Text);
    case Kind::TranslatedNotification:
        // Translated here, before it is shown, whereas a plain notification appears as it was
        // sent.
        return ShowNotification(m_ui->Texts.GetTranslationResolvingReferences(feedback.Text));
    }
}

// The markers go by index: 0 for a move, 1 for a failed command, 2 for a rally. Whatever fills
// `m_commandMarkers` must keep this order and provide all three.
void HudManager::ShowCommandMove(Vec3 position)
{
    m_commandMarkers[0]->Show(position);
}

void HudManager::ShowCommandFail(Vec3 position)
{
    m_commandMarkers[1]->Show(position);
}

void HudManager::ShowCommandRally(Vec3 position)
{
    m_commandMarkers[2]->Show(position);
    // Only the rally has a sound, and it is played by the panels, so without them the marker
    // appears silently.
    if (m_panels)
        m_panels->PlaySound(std::string(RallySoundPath), false);
}

void HudManager::ShowNotification(const std::string& message)
{
    ToPanels<&HudPanels::ShowNotification>(m_panels, message);
}

void HudManager::SetWaveIndicatorHelper(bool show)
{
    m_waveIndicator->ShowHelper = show;
}

void HudManager::SetCallWaveIndicators(bool show)
{
    m_waveIndicator->Show = show;
}

void HudManager::SetHasBoss(bool hasBoss)
{
    m_waveIndicator->SetHasBoss(hasBoss);
}

// A duration of 0 or less sets the colour at once; a longer one leaves the change to an animation.
// The mask then stays until `HideScreenMask`.
void HudManager::ShowScreenMask(Color toColor, float duration)
{
    SceneObject& mask = Require(ScreenMaskPath);
    mask.SetActive(true);
    UiImage& image = RequireIn<UiImage>(mask);
    if (duration <= 0)
        image.Tint = toColor;
    else
        UiAnimations::ShowScreenBackground(image, toColor, duration);
}

void HudManager::HideScreenMask()
{
    Require(ScreenMaskPath).SetActive(false);
}

void HudManager::ShowSlowMotionEffect(bool show)
{
    if (SceneObject* effect = Find(SlowMotionEffectPath))
        effect->SetActive(show);
}

void HudManager::SetShowSystemUi(bool show, int typeId)
{
    // The wave and gold paths lead to a text, so its parent is switched and the whole counter
    // goes, not just the figure. The speed button is switched itself, and any other id changes
    // nothing.
    const auto parentOf = [this](std::string_view path) { return Require(path).Parent(); };
    SceneObject* element = nullptr;
    switch (typeId) {
    case 0:
        element = parentOf(WaveTextPath);
        break;
    case 1:
        element = parentOf(GoldTextPath);
        break;
    case 2:
        element = &Require(SpeedButtonPath);
        break;
    default:
        return;
    }
    element->SetActive(show);
}

void HudManager::SetSpeedTurbo(bool turbo)
{
    // With panels the change goes through them; without them it is set straight on the simulation.
    if (m_panels)
        m_panels->SetTurbo(turbo);
    else
        SetFastForward(turbo);
}

void HudManager::ShowDamageNumber(Vec3 position, float number, int player)
{
    m_damageNumbers->ShowDamage(position, number, player);
}

// The offset is added as it stands, in world axes. `ShowFloatingTextAtUnit` turns it to the unit's
// facing before calling this.
void HudManager::ShowFloatingText(Vec3 position, const std::string& content, Vec3 offset, float stayDuration,
                                  int animationType, float animationDuration)
{
    m_floatingTexts->ShowText(position + offset, content, animationType, animationDuration, stayDuration);
}

void HudManager::ShowPositionHelper(Vec3 position)
{
    ToPanels<&HudPanels::ShowPositionHelper>(m_panels, position);
}

void HudManager::HidePositionHelper()
{
    ToPanels<&HudPanels::HidePositionHelper>(m_panels);
}

void HudManager::BlockUiInput(bool block)
{
    m_ui->BlockUiInput(block);
}

// The developer's widgets

void HudManager::UpdateDropDownOptions(const std::vector<std::string>& values)
{
    if (!m_dropDownMenu) {
        Log::Warning("The HUD has no developer drop-down at \"{}\".", DropDownMenuPath);
        return;
    }
    m_dropDownMenu->Object().SetActive(true);
    // An open list would still show the old options.
    m_dropDownMenu->Close();
    // Must come before the value is set again, which would otherwise be fitted to the old list.
    m_dropDownMenu->Options = values;
    // The choice stays on an option that still exists.
    m_dropDownMenu->SetValue(m_dropDownMenu->Value());
}

void HudManager::UpdateInputField(const std::string& text)
{
    if (!m_inputField) {
        Log::Warning("The HUD has no developer text field at \"{}\".", InputFieldPath);
        return;
    }
    m_inputField->Object().SetActive(true);
    m_inputField->SetText(text);
}

// Whoever fills the developer's widgets reads their values; the match takes nothing from them.
void HudManager::OnDropDownValueChanged(int) {}
void HudManager::OnInputFieldValueChanged(const std::string&) {}

// Forwarded to the panels

void HudManager::ShowObjective(const std::string& text)
{
    ToPanels<&HudPanels::ShowObjective>(m_panels, text);
}

void HudManager::HideObjective()
{
    ToPanels<&HudPanels::HideObjective>(m_panels);
}

void HudManager::ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                             const std::vector<std::string>& images)
{
    ToPanels<&HudPanels::ShowMessage>(m_panels, title, content, button, images);
}

void HudManager::ShowMessageClickHelper(bool show)
{
    ToPanels<&HudPanels::ShowMessageClickHelper>(m_panels, show);
}

void HudManager::HideFastForwardButton()
{
    if (m_panels)
        m_panels->HideFastForwardButton();
    else
        Require(SpeedButtonPath).SetActive(false);
}

void HudManager::DisableQuitButton()
{
    ToPanels<&HudPanels::DisableQuitButton>(m_panels);
}

void HudManager::SetShipSpellMenuShown(bool shown, bool animated)
{
    ToPanels<&HudPanels::SetShipSpellMenuShown>(m_panels, shown, animated);
}

void HudManager::BlockAllShipSpells()
{
    ToPanels<&HudPanels::BlockAllShipSpells>(m_panels);
}

void HudManager::UnblockAllShipSpells()
{
    ToPanels<&HudPanels::UnblockAllShipSpells>(m_panels);
}

void HudManager::ShowHeroClickHelper(int slot, bool show)
{
    ToPanels<&HudPanels::ShowHeroClickHelper>(m_panels, slot, show);
}

void HudManager::ShowHeroSkillClickHelper(int slot, bool show)
{
    ToPanels<&HudPanels::ShowHeroSkillClickHelper>(m_panels, slot, show);
}

void HudManager::ShowTowerMenuHelper(Entity tower, int abilityId)
{
    ToPanels<&HudPanels::ShowTowerMenuHelper>(m_panels, tower, abilityId);
}

void HudManager::HideTowerMenuHelper()
{
    ToPanels<&HudPanels::HideTowerMenuHelper>(m_panels);
}

void HudManager::ShowShipSpellHelper(Entity ship, int abilityId)
{
    ToPanels<&HudPanels::ShowShipSpellHelper>(m_panels, ship, abilityId);
}

void HudManager::HideShipSpellHelper()
{
    ToPanels<&HudPanels::HideShipSpellHelper>(m_panels);
}

void HudManager::UnblockShipSpell(int abilityId)
{
    ToPanels<&HudPanels::UnblockShipSpell>(m_panels, abilityId);
}

void HudManager::ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                                    const BigHeadMessageOptions& options, std::function<void()> onDismiss)
{
    // A new message replaces the one shown, whose tap can then never come.
    m_dismissals.clear();
    // -1 tells the panel that nobody waits for the dismissal.
    int dismissCallback = -1;
    if (onDismiss) {
        // Ids go on counting across messages, so a late dismissal cannot reach the wrong callback:
        // if one message had id 4 and the next has 5, a dismissal of 4 finds nothing.
        dismissCallback = ++m_lastDismissal;
        m_dismissals.emplace(dismissCallback, std::move(onDismiss));
    }
    ToPanels<&HudPanels::ShowBigHeadMessage>(m_panels, title, message, image, options, dismissCallback);
}

void HudManager::OnBigHeadMessageDismissed(int dismissCallback)
{
    const auto found = m_dismissals.find(dismissCallback);
    if (found == m_dismissals.end())
        return;
    // Taken out of the map before it runs, because the callback may show another message, which
    // clears the map and would destroy the function while it is still running.
    const std::function<void()> onDismiss = std::move(found->second);
    m_dismissals.erase(found);
    onDismiss();
}

// Hiding is not a dismissal: from here the waiting callback is neither run nor removed.
void HudManager::HideBigHeadMessage()
{
    ToPanels<&HudPanels::HideBigHeadMessage>(m_panels);
}

void HudManager::SetHeroStatusVisible(int slotKey, bool visible)
{
    ToPanels<&HudPanels::SetHeroStatusVisible>(m_panels, slotKey, visible);
}

void HudManager::SetAllHeroStatusVisible(bool visible)
{
    ToPanels<&HudPanels::SetAllHeroStatusVisible>(m_panels, visible);
}

// Views that scripts look at as they are now

namespace {

// Null without a UI state or when the unit has no status frame of the hero type.
UnitStatusFrame* HeroStatusFrameOf(UiStateSystem* state, Entity unit)
{
    return state ? state->GetUnitStatusFrame(UnitStatusMode::Unit, unit, HudManager::UnitStatusTypeHero) : nullptr;
}

} // namespace

// The panels know heroes by slot key and not by entity, so the unit's status frame is looked up
// for its key.
void HudManager::HideHeroStatusOf(Entity unit)
{
    if (const UnitStatusFrame* hero = HeroStatusFrameOf(m_uiState, unit))
        SetHeroStatusVisible(hero->UiSlotKey, false);
}

// Written into the UI's status frame and not into the simulation. False means that the unit has no
// hero status to write to.
bool HudManager::SetHeroRespawnDuration(Entity unit, float duration)
{
    UnitStatusFrame* hero = HeroStatusFrameOf(m_uiState, unit);
    if (!hero)
        return false;
    hero->RespawnDuration = duration;
    return true;
}

void HudManager::ShowFloatingTextAtUnit(Entity unit, const std::string& content, Components::UnitAttachmentPosition at,
                                        Vec3 offset, float stayDuration, int animationType, float animationDuration)
{
    Simulation::SimContext* sim = Sim();
    const auto* twins = m_world ? m_world->GetExistingPresentationSystem<Presentation::InterpolationSystem>() : nullptr;
    // Only units that are drawn and placed, with a facing, have a place for the text.
    if (!sim || !twins || !sim->World.Exists(unit) || !sim->World.Has<PositionComponent>(unit) ||
        !sim->World.Has<RotationComponent>(unit))
        return;
    // The unit lives in the simulation and its twin in the presentation world. The bounds are read
    // from the twin, the origin and the facing from the unit itself.
    const Entity twin = twins->InterpolatedOf(unit);
    const Platform::World& drawn = m_world->PresentationWorld();
    if (twin == Entity() || !drawn.Has<UnitSelectionComponent>(twin))
        return;
    const UnitSelectionComponent& bounds = drawn.Get<UnitSelectionComponent>(twin);
    // The centre holds unless `at` says otherwise. `Top` replaces only the height: a centre of (2,
    // 1, 3) with a top of 4 gives (2, 4, 3).
    Vec3 position = bounds.Center;
    if (at == Components::UnitAttachmentPosition::Top)
        position.y = bounds.Top;
    else if (at == Components::UnitAttachmentPosition::Origin)
        position = ToVec3(sim->World.Get<PositionComponent>(unit).Value);
    // The offset's front follows the way the unit faces.
    const FQuaternion& facing = sim->World.Get<RotationComponent>(unit).Value();
    // The w part comes first, as glm's constructor expects. Rounding to floats can leave the
    // length slightly off 1, and normalising keeps that from stretching the offset.
    const Quat turn =
        glm::normalize(Quat(facing.w.AsFloat(), facing.x.AsFloat(), facing.y.AsFloat(), facing.z.AsFloat()));
    // For a unit turned a quarter turn about the y axis, an offset of (0, 0, 1) becomes about (1,
    // 0, 0).
    ShowFloatingText(position, content, turn * offset, stayDuration, animationType, animationDuration);
}

// Tutorials

void HudManager::BlockGameWorld(bool block)
{
    // World input, panels, joysticks and UI input are blocked and freed together, so a new way of
    // giving input belongs in this list too. Without panels their part is left out.
    if (m_localInput)
        m_localInput->Block(block);
    if (m_panels) {
        m_panels->BlockHeroUi(block);
        m_panels->BlockTowerMenu(block);
        m_panels->BlockSpellUi(block);
    }
    BlockJoystick(block);
    BlockUiInput(block);
}

// The exception is known only to the local input system; the panels and joysticks that
// `BlockGameWorld` blocked stay blocked.
void HudManager::WhitelistUnit(Entity unit)
{
    if (m_localInput)
        m_localInput->Whitelist(unit);
}

void HudManager::WhitelistWorldPosition(const FVector& position, FP radius)
{
    if (m_localInput)
        m_localInput->Whitelist(position, radius);
}

} // namespace ZEVO::Engine::UI
