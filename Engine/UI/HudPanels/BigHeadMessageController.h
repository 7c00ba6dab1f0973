#pragma once

#include "Engine/UI/HudManager/HudPanels.h"
#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Platform {
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// The speech panel with a character's portrait that level scripts use for dialogue. The portrait is a template
/// loaded by name, so a message shows a frame or more after it was asked for; a newer message or a hide in between
/// makes the late portrait be ignored.
class BigHeadMessageController {
public:
    enum class ShowStatus : std::int32_t { NotShow, LoadingImage, Showing };

    /// Where the portraits are, by their names.
    static constexpr std::string_view PortraitFolder = "Assets/Bundles/UI/Images/TalkingHeads/";

    /// `panel` holds "Message/Title/Text", "Message/Text" and "BigHead"; `mask` covers the screen to catch taps.
    BigHeadMessageController(PanelHost& host, SceneObject& panel, SceneObject& mask);

    /// `dismissCallback` is the script callback that a tap runs, or -1 for none.
    void Show(const std::string& title, const std::string& message, const std::string& image,
              const BigHeadMessageOptions& options, int dismissCallback);
    void Hide();
    /// Late in every rendered frame: looks for the tap that dismisses the message.
    void Update();

    ShowStatus Status() const { return m_status; }
    bool HoldsPause() const { return m_pause; }

private:
    void Pause();
    void Unpause();
    /// Loads the portrait, and shows the message when it has come unless a newer message or a hide came first.
    void StartShow(int instanceId, const std::string& title, const std::string& message, const std::string& image);
    void OnPortraitLoaded(int instanceId, const std::string& title, const std::string& message,
                          const std::shared_ptr<Platform::ObjectTemplate>& portrait);
    bool InputOnMask() const;
    bool IsOnMask(Vec2 position) const;
    float Clock() const;

    PanelHost& m_host;
    SceneObject* m_bigHeadMessage;
    Platform::Label* m_title;
    Platform::Label* m_message;
    Platform::UiImage* m_titleBoxImage;
    Platform::UiImage* m_messageBoxImage;
    SceneObject* m_bigHead;
    SceneObject* m_mask;
    ShowStatus m_status = ShowStatus::NotShow;
    ShowStatus m_previousStatus = ShowStatus::NotShow;
    int m_instanceId = 0;
    /// Below -1: ids of messages that have no callback.
    int m_silentIds = -1;
    bool m_autoDismiss = false;
    float m_delay = 0;
    float m_showTime = 0;
    bool m_pause = false;
};

} // namespace ZEVO::Engine::UI
