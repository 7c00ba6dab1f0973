#pragma once

// The message board and its queue of messages, at most `MaxHudMessages`.

#include "Engine/UI/HudPanels/PanelHost.h"

#include <deque>
#include <optional>

namespace ZEVO::Platform {
class Button;
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// One dialog layout of the message board: a title banner, a text, one button, and areas for one, two and three
/// pictures.
struct MessageDialog {
    struct ImageArray {
        SceneObject* Container;
        std::vector<Platform::UiImage*> Images;
    };

    /// Puts a hidden copy of `clickHelperTemplate` at the middle of the button.
    MessageDialog(SceneObject& dialog, const SceneObject& clickHelperTemplate);

    SceneObject* RootObject;
    Platform::Label* Title;
    Platform::Label* Text;
    Platform::Button* Button;
    Platform::Label* ButtonText;
    SceneObject* ButtonClickHelper;
    std::vector<ImageArray> ImageArrays;
};

/// The modal pop-up of tutorial and story messages. Messages queue; the game is held in one system pause from the
/// first message until the last queued one is dismissed.
class MessageBoardController {
public:
    struct Message {
        std::string Title, Content, ButtonText;
        /// Image names; none is fine.
        std::vector<std::string> Images;
    };

    /// `board` holds the dialog "Dialog".
    MessageBoardController(PanelHost& host, SceneObject& board);

    /// Shows at once when nothing is on screen, and otherwise waits its turn. A message that would take the queue past
    /// `MaxHudMessages` is not queued, the first time logged.
    void AddMessage(Message message);
    /// Shows a hand on the button of the messages shown from now on.
    void SetShowClickHelper(bool value) { m_showClickHelper = value; }

    bool IsShowing() const { return m_showing; }
    std::size_t PendingCount() const { return m_pendingMessages.size(); }
    /// What the queued messages count toward `MaxHudMessages`.
    std::size_t PendingEntries() const { return m_pendingEntries; }
    const std::vector<MessageDialog>& Dialogs() const { return m_dialogs; }

private:
    void ShowNextMessage();
    void OnNext();

    PanelHost& m_host;
    SceneObject* m_messageBoard;
    std::vector<MessageDialog> m_dialogs;
    std::deque<Message> m_pendingMessages;
    std::size_t m_pendingEntries = 0;
    bool m_tooManyLogged = false;
    bool m_showing = false;
    std::string m_title;
    bool m_showClickHelper = false;
};

} // namespace ZEVO::Engine::UI
