// Decides the message board: its queue, at most `MaxHudMessages`, the dialog each message takes, and the next message
// on a tap.

#include "Engine/UI/HudPanels/MessageBoardController.h"

#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

/// A backslash and an n, as scripts write a line break.
std::string WithLineBreaks(std::string text)
{
    // The search resumes behind the newline just written: with the pair at index 1 it goes on from
    // index 2. When the pair ended the text, that index equals the length and `find` gives `npos`.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

// `ButtonText` is searched below `Button`, so `Button` has to stay declared before it in the
// struct: members are initialized in the order of declaration, not of this list.
MessageDialog::MessageDialog(SceneObject& dialog, const SceneObject& clickHelperTemplate)
    : RootObject(&dialog), Title(&RequireIn<Label>(dialog, "Frame/banner/text")),
      Text(&RequireIn<Label>(dialog, "Frame/bg/content")),
      Button(&FirstBelow<Platform::Button>(RequireChild(dialog, "Frame"))),
      ButtonText(&FirstBelow<Label>(Button->Object()))
{
    ButtonClickHelper = &dialog.GetScene().Instantiate(clickHelperTemplate, &Button->Object());
    ButtonClickHelper->LocalPosition = {};
    RectTransform& hint = RectOf(*ButtonClickHelper);
    hint.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    hint.SetAnchoredPosition({});
    ButtonClickHelper->SetActive(false);

    constexpr std::string_view containers[] = {"Frame/bg/images/one", "Frame/bg/images/two", "Frame/bg/images/three"};
    // The area for `count` pictures takes `image01` up to that number, so "two" gets
    // `image01/image` and `image02/image`. The length of `Images` is what `ShowNextMessage` later
    // compares with the message's pictures.
    for (int count = 1; count <= 3; ++count) {
        ImageArray array{&RequireChild(dialog, containers[count - 1]), {}};
        for (int i = 1; i <= count; ++i)
            array.Images.push_back(&RequireIn<UiImage>(*array.Container, fmt::format("image0{}/image", i)));
        ImageArrays.push_back(std::move(array));
    }
}

MessageBoardController::MessageBoardController(PanelHost& host, SceneObject& board)
    : m_host(host), m_messageBoard(&board)
{
    m_dialogs.emplace_back(RequireChild(board, "Dialog"), host.ClickHelperTemplate());
    for (MessageDialog& dialog : m_dialogs) {
        // The listener captures `this`, so the controller must not move or die while the button
        // can still be tapped.
        dialog.Button->OnClick.Add([this] { OnNext(); });
        dialog.RootObject->SetActive(false);
    }
    board.SetActive(false);
}

namespace {

// Works from the message's texts alone, so a queued message, which nobody changes, gives the same
// number when it is added and when it is taken out.
std::size_t EntriesOf(const MessageBoardController::Message& message)
{
    std::size_t bytes = message.Title.size() + message.Content.size() + message.ButtonText.size();
    for (const std::string& image : message.Images)
        bytes += image.size();
    return Simulation::EntriesOfHudMessage(bytes);
}

} // namespace

void MessageBoardController::AddMessage(Message message)
{
    const std::size_t entries = EntriesOf(message);
    // Compares with the room left instead of adding first, so a huge message cannot overflow the
    // sum, and `std::min` keeps the unsigned difference from wrapping. Were the limit 100 with 98
    // pending, a message of 2 entries would fit and one of 3 would not.
    if (entries > Simulation::MaxHudMessages - std::min(m_pendingEntries, Simulation::MaxHudMessages)) {
        if (!std::exchange(m_tooManyLogged, true))
            Log::Warning("The message board holds {} messages queued, the most that it holds (each {} bytes of their "
                         "texts counted as one more): a message past them is not shown.",
                         Simulation::MaxHudMessages, Simulation::UiTextBytesPerEntry);
        return;
    }
    m_pendingEntries += entries;
    m_pendingMessages.push_back(std::move(message));
    // Only the message that opens the board pauses; later ones find `m_showing` set and just wait.
    // That matches the single resume in `OnNext`. The message is queued before this because
    // `ShowNextMessage` takes it from the queue.
    if (!m_showing) {
        m_host.SystemPause();
        ShowNextMessage();
    }
}

void MessageBoardController::ShowNextMessage()
{
    // The queue must not be empty here. `AddMessage` has just pushed a message, and `OnNext`
    // checks first.
    Message message = std::move(m_pendingMessages.front());
    m_pendingMessages.pop_front();
    // Counted before the title is moved out at the end, which would change the size.
    m_pendingEntries -= EntriesOf(message);
    const std::size_t imageCount = message.Images.size();
    const auto fits = [&](const MessageDialog::ImageArray& array) { return array.Images.size() == imageCount; };

    // Looks for a dialog with an area for exactly this many pictures. With none or four pictures
    // there is no such area, and the first dialog is used.
    auto dialog = std::ranges::find_if(
        m_dialogs, [&](const MessageDialog& d) { return std::ranges::any_of(d.ImageArrays, fits); });
    if (dialog == m_dialogs.end())
        dialog = m_dialogs.begin();

    dialog->Title->Text = message.Title;
    dialog->Text->Text = WithLineBreaks(message.Content);
    dialog->ButtonText->Text = message.ButtonText;

    const auto chosen = std::ranges::find_if(dialog->ImageArrays, fits);
    if (chosen != dialog->ImageArrays.end()) {
        for (std::size_t i = 0; i < imageCount && i < chosen->Images.size(); ++i)
            chosen->Images[i]->Sprite = m_host.FindImage(message.Images[i]);
    }
    // If no area fits, `chosen` is the end iterator, which equals none of these, so all areas are
    // hidden and only the texts show.
    for (auto array = dialog->ImageArrays.begin(); array != dialog->ImageArrays.end(); ++array)
        array->Container->SetActive(array == chosen);
    for (MessageDialog& other : m_dialogs)
        other.RootObject->SetActive(&other == &*dialog);

    m_messageBoard->SetActive(true);
    dialog->ButtonClickHelper->SetActive(false);
    UiAnimations::ShowMessageBoard(*m_messageBoard, m_showClickHelper ? dialog->ButtonClickHelper : nullptr);
    m_showing = true;
    // Kept for the event that `OnNext` logs, since the message itself is gone by then.
    m_title = std::move(message.Title);
}

void MessageBoardController::OnNext()
{
    // Without this check a tap after the last message would resume the game a second time, with no
    // pause to match.
    if (!m_showing)
        return;
    // Logged before the next message is shown, because that replaces `m_title`.
    m_host.LogEvent("Dismiss Popup", {{"Wave", m_host.CurrentWaveId()}, {"Stage", m_host.Level()}, {"Title", m_title}});
    if (!m_pendingMessages.empty()) {
        ShowNextMessage();
        return;
    }
    m_showing = false;
    m_host.SystemResume();
    UiAnimations::HideMessageBoard(*m_messageBoard);
}

} // namespace ZEVO::Engine::UI
