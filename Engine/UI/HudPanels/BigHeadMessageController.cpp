// Decides the talking head: its portrait, text, pause of the game and the tap on its mask that dismisses it.

#include "Engine/UI/HudPanels/BigHeadMessageController.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Core/Clock.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/CanvasWalker.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// Runs one message at a time through three states: loading its portrait, showing, and not shown.
// `Show` sets the state and starts the load, `OnPortraitLoaded` fills the panel if that message is
// still wanted, and `Update` watches for a tap on the mask. The message's id ties these steps
// together, so a portrait that arrives late for a replaced message is dropped. Pausing goes
// through the host, with `m_pause` remembering whether this controller holds the pause. A box
// colour of all zeros counts as unset and becomes white.
Color OrWhite(Color color)
{
    return color.R == 0 && color.G == 0 && color.B == 0 && color.A == 0 ? Color::White : color;
}

} // namespace

BigHeadMessageController::BigHeadMessageController(PanelHost& host, SceneObject& panel, SceneObject& mask)
    : m_host(host), m_bigHeadMessage(&panel), m_title(&RequireIn<Label>(panel, "Message/Title/Text")),
      m_message(&RequireIn<Label>(panel, "Message/Text")), m_titleBoxImage(&RequireIn<UiImage>(panel, "Message")),
      m_messageBoxImage(&RequireIn<UiImage>(panel, "Message/Title")), m_bigHead(&RequireChild(panel, "BigHead")),
      m_mask(&mask)
{
    // The portrait is added as a child of this object, so the object's own image is switched off.
    if (UiImage* placeholder = m_bigHead->Get<UiImage>())
        placeholder->SetEnabled(false);
    panel.SetActive(false);
}

// Unscaled time does not follow the time scale, so the tap delay still runs out when game time is
// slowed or stopped.
float BigHeadMessageController::Clock() const
{
    return static_cast<float>(m_bigHeadMessage->GetScene().Time().UnscaledNow);
}

// A `dismissCallback` of 0 or more is the id reported on a tap; a negative one means no report.
// The state is set before `StartShow`, because the load's callback checks the id and status and
// would drop the message if it came at once.
void BigHeadMessageController::Show(const std::string& title, const std::string& message, const std::string& image,
                                    const BigHeadMessageOptions& options, int dismissCallback)
{
    // Each message is told from the last by a new id, whether or not it reports its tap.
    const int instanceId = dismissCallback >= 0 ? dismissCallback : --m_silentIds;
    m_previousStatus = m_status;
    m_status = ShowStatus::LoadingImage;
    m_instanceId = instanceId;
    m_autoDismiss = dismissCallback >= 0;
    m_showTime = Clock();
    m_delay = static_cast<float>(std::max(0.1, options.Delay));

    // The box "Message" takes the title colour and "Message/Title" the message colour: scripts are written for this.
    m_titleBoxImage->Tint = OrWhite(options.TitleBoxColor);
    m_messageBoxImage->Tint = OrWhite(options.MessageBoxColor);

    // Acts only on a change, so two pausing messages in a row pause the host once, and one resume
    // is enough.
    if (options.Pause != m_pause)
        options.Pause ? Pause() : Unpause();
    m_mask->SetActive(m_pause || m_autoDismiss);

    StartShow(instanceId, title, message, image);
}

// The callback copies the title and message, since the caller's strings may be gone when the load
// ends.
void BigHeadMessageController::StartShow(int instanceId, const std::string& title, const std::string& message,
                                         const std::string& image)
{
    m_host.LoadTemplate(std::string(PortraitFolder) + image + ".prefab",
                        [this, instanceId, title, message](std::shared_ptr<ObjectTemplate> portrait) {
                            OnPortraitLoaded(instanceId, title, message, portrait);
                        });
}

// A null portrait still shows the message, only without a head.
void BigHeadMessageController::OnPortraitLoaded(int instanceId, const std::string& title, const std::string& message,
                                                const std::shared_ptr<ObjectTemplate>& portrait)
{
    if (instanceId != m_instanceId || m_status != ShowStatus::LoadingImage)
        return;
    m_status = ShowStatus::Showing;
    m_title->Text = title;
    m_message->Text = message;
    // Walks a copy of the list, because destroying a child changes the list it came from.
    for (SceneObject* child : std::vector(m_bigHead->Children()))
        child->DestroyNow();
    if (portrait)
        m_bigHead->GetScene().Instantiate(*portrait, m_bigHead);

    // A message that replaces a visible one animates only its text; otherwise the whole panel
    // makes its entrance.
    if (m_previousStatus == ShowStatus::Showing)
        UiAnimations::ReplaceBigHeadMessageText(m_message->Object());
    else
        UiAnimations::ShowBigHeadMessage(*m_bigHeadMessage);
}

// Leaving the loading state also cancels a message whose portrait is still on its way.
void BigHeadMessageController::Hide()
{
    if (m_pause || m_autoDismiss) {
        m_mask->SetActive(false);
        if (m_pause)
            Unpause();
    }
    if (m_status == ShowStatus::Showing)
        UiAnimations::HideBigHeadMessage(*m_bigHeadMessage);
    m_status = ShowStatus::NotShow;
}

void BigHeadMessageController::Update()
{
    if (m_status != ShowStatus::Showing || !(m_pause || m_autoDismiss))
        return;
    // The delay counts from `Show`, not from the portrait's arrival. Shown at 10.0 with a delay of
    // 0.5, a tap at 10.5 is ignored and one at 10.6 counts.
    if (Clock() - m_showTime <= m_delay || !InputOnMask())
        return;
    if (m_pause) {
        Hide();
        return;
    }
    // Without a pause the panel stays up: the tap only removes the mask and reports the id.
    // Clearing `m_autoDismiss` keeps it to one report per message.
    m_mask->SetActive(false);
    m_host.EnqueueRunTriggerCallback(m_instanceId);
    m_autoDismiss = false;
}

void BigHeadMessageController::Pause()
{
    m_pause = true;
    m_host.SystemPause();
}

void BigHeadMessageController::Unpause()
{
    m_host.SystemResume();
    m_pause = false;
}

// A mouse press decides alone, without a look at the touches; a touch counts only in the frame it
// begins, so a finger already held down does nothing.
bool BigHeadMessageController::InputOnMask() const
{
    const InputState& input = m_mask->GetScene().Input();
    if (input.WasPressed(Key::MouseLeft) || input.WasPressed(Key::MouseRight))
        return IsOnMask(input.MousePosition());
    for (const Touch& touch : input.Touches()) {
        if (touch.Phase == TouchPhase::Began && IsOnMask(touch.Position))
            return true;
    }
    return false;
}

// The graphic hit must belong to the mask object itself; a hit on another object, even a child of
// the mask, does not count.
bool BigHeadMessageController::IsOnMask(Vec2 position) const
{
    const Graphic* hit = RaycastUi(m_mask->GetScene(), position);
    return hit && &hit->Object() == m_mask;
}

} // namespace ZEVO::Engine::UI
