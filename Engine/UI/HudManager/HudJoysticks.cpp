// Decides the scripts' joysticks and joystick buttons: making them, the keys that move them, and their events to the
// simulation.

#include "Engine/UI/HudManager/HudJoysticks.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/PlayerInput/Joystick.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

Color ToColor(const Scripting::ColorRGBA& color)
{
    return {color.r, color.g, color.b, color.a};
}

// All four channels at zero stand for a colour the script left unset, so `SetOrCreateJoystick`
// then keeps the stick's colour. Opaque black, {0, 0, 0, 1}, is not zero and is applied.
bool IsZero(const Scripting::ColorRGBA& color)
{
    return color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0;
}

// Searches by the stick's own id. Empty handles and areas without a stick are passed over, so a
// non-null result has a stick, and callers may use `area->Joystick` without testing it again.
JoystickPositionController* FindJoystick(const std::vector<Handle<JoystickPositionController>>& joysticks, int id)
{
    for (const Handle<JoystickPositionController>& live : joysticks) {
        if (live && live->Joystick && live->Joystick->JoystickId == id)
            return live.Get();
    }
    return nullptr;
}

// Null while the HUD has no simulation. The event methods below test for that, and what the player
// does without a running world is dropped.
Simulation::PlayerCommands* CommandsOf(Simulation::SimContext* sim)
{
    return sim ? &sim->Input->Commands() : nullptr;
}

} // namespace

void HudJoysticks::OnCreate()
{
    // Joysticks and their buttons show once the scripts ask for them. Their input components belong to a library
    // above the one of the HUD's templates, so they are put on here.
    if (SceneObject* area = m_hud.Find(HudPaths::JoystickTemplatePath)) {
        if (SceneObject* stick = m_hud.Find(HudPaths::JoystickStickPath))
            stick->GetOrAdd<Joystick>();
        area->GetOrAdd<JoystickPositionController>();
        // The template itself stays hidden; `SetOrCreateJoystick` copies it and sets the active
        // state of each copy.
        area->SetActive(false);
    }
    if (SceneObject* buttons = m_hud.Find(HudPaths::JoystickButtonsPath)) {
        for (SceneObject* button : buttons->Children()) {
            // A group of other controls may stand beside the buttons; a button shows what is pressed.
            if (!button->Get<UiImage>())
                continue;
            auto& input = button->GetOrAdd<JoystickButton>();
            // The index is the number of buttons stored so far, which is the place this button
            // takes in `m_joystickButtons` three lines down. Children that were passed over use up
            // no number: a button, a group and another button give the ids 0 and 1. The id checks
            // and lookups below rely on this match.
            input.JoysticButtonIndex = static_cast<int>(m_joystickButtons.size());
            input.Hud = &m_hud;
            button->SetActive(false);
            m_joystickButtons.push_back(button);
        }
    }
}

std::string HudJoysticks::SetOrCreateJoystick(InGameUi& host, const Scripting::JoystickOptions& options, Frame* parent)
{
    // An existing joystick skips the making and goes straight to the styling, so calling again
    // with the same id restyles it and adds no second one.
    JoystickPositionController* area = FindJoystick(m_joysticks, options.joystick_id);
    if (!area) {
        // A HUD may come without joysticks; the script then hears why it has none.
        SceneObject* const prototype = m_hud.Find(HudPaths::JoystickTemplatePath);
        if (!prototype)
            return "The HUD has no joystick template \"" + std::string(HudPaths::JoystickTemplatePath) + "\".";
        SceneObject* object = nullptr;
        if (parent) {
            Frame& frame = host.NewJoystick(*parent, *prototype);
            frame.EditLayout().IgnoreLayoutAsChild = true;
            object = &frame.EnsureGameObjectInitialized();
        } else {
            // After the template and the copies before it, under the panels that stand above them.
            int after = prototype->SiblingIndex();
            // The new copy goes right behind the last of its siblings: with the template at 2 and
            // copies at 3 and 4, `after` ends at 4 and the copy is placed at 5. Joysticks inside a
            // frame have another parent, and their sibling index counts in another list, so they
            // are left out.
            for (const Handle<JoystickPositionController>& live : m_joysticks) {
                if (live && live->Object().Parent() == prototype->Parent())
                    after = std::max(after, live->Object().SiblingIndex());
            }
            object = &m_hud.GetScene().Instantiate(*prototype, prototype->Parent());
            object->SetSiblingIndex(after + 1);
        }
        area = object->Get<JoystickPositionController>();
        if (!area)
            return "The joystick template has no joystick area.";
        m_joysticks.emplace_back(*area);
    }
    // The callbacks hold `this`, so this object has to outlive the joystick's use of them. They
    // are handed over on a restyle too.
    area->Initialize(
        options, [this](int id, float horizontal, float vertical) { OnJoystick(id, horizontal, vertical); },
        [this](int id) { OnJoystickReleased(id); });
    // Everything below uses the stick directly, so an area without one has to end here with an
    // error text.
    if (!area->Joystick)
        return "The joystick template's area has no stick.";
    Joystick& stick = *area->Joystick;
    // An empty icon name, a zero colour or a radius of zero or less means "not given". On a
    // restyle the stick then keeps what an earlier call set.
    if (!options.background_icon.empty())
        stick.SetBackgroundImage(m_hud.Ui().Images.FindImage(options.background_icon));
    if (!options.handle_icon.empty())
        stick.SetHandleImage(m_hud.Ui().Images.FindImage(options.handle_icon));
    if (!IsZero(options.background_icon_color))
        stick.SetBackgroundColor(ToColor(options.background_icon_color));
    if (!IsZero(options.handle_icon_color))
        stick.SetHandleColor(ToColor(options.handle_icon_color));
    if (options.radius > 0)
        stick.SetBackgroundRadius(options.radius);
    // While blocked or paused the joystick waits, hidden, for its turn.
    area->Object().SetActive(!m_joysticksBlocked && !m_pauseMenu.IsPauseMenuShown());
    area->SetEnabled(true);
    // Marked visible even if the line before last left it inactive because of a block or the pause
    // menu. `SetJoysticksShown` reads that mark, and can so bring the joystick back later.
    area->SetVisible(true);
    RectTransform& rect = RectOf(stick);
    // Both anchors are the same point, so the stick is pinned there without stretching with its
    // parent, and the offset below is counted from that point.
    rect.SetAnchors({options.anchor.x, options.anchor.y}, {options.anchor.x, options.anchor.y});
    rect.SetAnchoredPosition({options.offset.x, options.offset.y});
    const Scripting::AreaOffset& inset = options.active_area_offset;
    // Insets count inwards, while the second offset counts from the top right corner outwards,
    // hence the minus signs. Left 10, bottom 20, right 30 and top 40 become {10, 20} and {-30,
    // -40}.
    RectOf(*area).SetOffsets({inset.left, inset.bottom}, {-inset.right, -inset.top});
    return {};
}

void HudJoysticks::SetOrAddJoystickTap(int joystickId, float validDuration, float validRadius)
{
    // An unknown id is ignored. `FindJoystick` gives only areas that have a stick, so the stick
    // needs no test here.
    if (JoystickPositionController* area = FindJoystick(m_joysticks, joystickId))
        area->Joystick->SetOrAddJoystickTap(validDuration, validRadius, [this](int id) { OnJoystickTap(id); });
}

void HudJoysticks::SetOrAddJoystickSwipe(int joystickId, float validDuration)
{
    if (JoystickPositionController* area = FindJoystick(m_joysticks, joystickId)) {
        area->Joystick->SetOrAddJoystickSwipe(validDuration, [this](int id, float horizontal, float vertical) {
            OnJoystickSwipe(id, horizontal, vertical);
        });
    }
}

bool HudJoysticks::SetShowJoystick(int joystickId, bool show)
{
    JoystickPositionController* area = FindJoystick(m_joysticks, joystickId);
    if (!area)
        return false;
    area->Object().SetActive(show);
    // The active state alone would not last: `SetJoysticksShown` sets it anew from `Visible`
    // whenever a block or the pause menu changes the joysticks.
    area->SetVisible(show);
    return true;
}

void HudJoysticks::SetJoysticksShown(bool shown)
{
    for (const Handle<JoystickPositionController>& area : m_joysticks) {
        // Hiding changes only the active state and leaves `Visible` alone. That is how a later
        // call with true brings back just the joysticks that were showing, and not those a script
        // had hidden.
        if (area)
            area->Object().SetActive(shown && area->Visible);
    }
}

void HudJoysticks::BlockJoystick(bool block)
{
    m_joysticksBlocked = block;
    // Lifting the block while the pause menu shows keeps the joysticks hidden; both holds have to
    // be gone.
    SetJoysticksShown(!block && !m_pauseMenu.IsPauseMenuShown());
}

int HudJoysticks::SupportedJoystickButtonCount() const
{
    return static_cast<int>(m_joystickButtons.size());
}

void HudJoysticks::SetShowJoystickButton(int buttonId, bool show)
{
    // Valid ids run from 0 to the count less one: with three buttons, 2 is accepted and 3 is
    // refused. The vector access below does no range check of its own.
    if (buttonId < 0 || buttonId >= SupportedJoystickButtonCount()) {
        Log::Error("SetShowJoystickButton error: Invalid joystick button id {0}", buttonId);
        return;
    }
    m_joystickButtons[buttonId]->SetActive(show);
}

void HudJoysticks::BindJoystickButton(int buttonId, const std::string& icon)
{
    // Unlike `SetShowJoystickButton`, a wrong id is passed over here without a log entry.
    if (buttonId < 0 || buttonId >= SupportedJoystickButtonCount())
        return;
    SceneObject& button = *m_joystickButtons[buttonId];
    // Binding also shows the button. With an empty icon name the picture stays as it was.
    button.SetActive(true);
    if (!icon.empty()) {
        if (UiImage* image = FindIn<UiImage>(button, "mask/Image"))
            image->Sprite = m_hud.Ui().Images.FindImage(icon);
    }
}

void HudJoysticks::FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows)
{
    for (const Handle<JoystickPositionController>& area : m_joysticks) {
        // Joysticks that are hidden or disabled take no keys, and their keyboard flag stays as it
        // was.
        if (!area || !area->Object().IsActive() || !area->IsEnabled() || !area->Joystick)
            continue;
        Joystick& stick = *area->Joystick;
        // Any movement key holds every stick; only the sticks that listen to the held keys move.
        stick.HasKeyboardJoystickInput = horizontal != 0 || vertical != 0;
        // With W held, `wasd` is true and `vertical` is not zero: a stick that listens only to the
        // arrow keys gets the flag above but does not move. When no key is held the flag is
        // cleared, and no zero movement is sent from here.
        if (stick.HasKeyboardJoystickInput && ((stick.ListenOnWASD && wasd) || (stick.ListenOnArrowKeys && arrows)))
            stick.SetJoystickInput({horizontal, vertical});
    }
}

void HudJoysticks::OnJoystick(int id, float horizontal, float vertical)
{
    // Commands exist only when there is a simulation, so `m_hud.Sim()` can be used on the next
    // line without a second test. The same holds for the event methods below, which all stamp the
    // event with the current player's id.
    if (auto* commands = CommandsOf(m_hud.Sim()))
        commands->EnqueueJoystickEvent(id, horizontal, vertical, m_hud.Sim()->Data.CurrentPlayerId);
}

void HudJoysticks::OnJoystickSwipe(int id, float horizontal, float vertical)
{
    if (auto* commands = CommandsOf(m_hud.Sim()))
        commands->EnqueueJoystickSwipeEvent(id, horizontal, vertical, m_hud.Sim()->Data.CurrentPlayerId);
}

void HudJoysticks::OnJoystickTap(int id)
{
    if (auto* commands = CommandsOf(m_hud.Sim()))
        commands->EnqueueJoystickTapEvent(id, m_hud.Sim()->Data.CurrentPlayerId);
}

void HudJoysticks::OnJoystickReleased(int id)
{
    if (auto* commands = CommandsOf(m_hud.Sim()))
        commands->EnqueueJoystickReleaseEvent(id, m_hud.Sim()->Data.CurrentPlayerId);
}

void HudJoysticks::OnJoystickButtonDown(int buttonId)
{
    if (auto* commands = CommandsOf(m_hud.Sim()))
        commands->EnqueueJoystickButtonDownEvent(buttonId, m_hud.Sim()->Data.CurrentPlayerId);
}

void HudJoysticks::OnJoystickButtonUp(int buttonId)
{
    if (auto* commands = CommandsOf(m_hud.Sim()))
        commands->EnqueueJoystickButtonUpEvent(buttonId, m_hud.Sim()->Data.CurrentPlayerId);
}

} // namespace ZEVO::Engine::UI
