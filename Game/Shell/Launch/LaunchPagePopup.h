#pragma once

// `LaunchPagePopup`, the loading page's message box.

#include "Platform/Scene/Component.h"

#include <functional>
#include <string>

namespace ZEVO::Platform {
class Button;
class Label;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// A message box of the loading page with up to two buttons. A click runs the button's action, then closes the box.
class LaunchPagePopup final : public Platform::Component {
public:
    Platform::Handle<Platform::Button> LeftButton;
    Platform::Handle<Platform::Label> LeftButtonText;
    Platform::Handle<Platform::Button> RightButton;
    Platform::Handle<Platform::Label> RightButtonText;
    Platform::Handle<Platform::Label> Content;

    /// Shows it empty, without buttons or actions.
    LaunchPagePopup& Open();
    LaunchPagePopup& SetContent(const std::string& text);
    /// Shows the button; `action` may be empty.
    LaunchPagePopup& SetLeftButtion(const std::string& text, std::function<void()> action);
    LaunchPagePopup& SetRightButton(const std::string& text, std::function<void()> action);
    void Close();

    bool IsOpen() const;
    void ClickLeft();
    void ClickRight();

protected:
    void OnCreate() override;

private:
    std::function<void()> m_leftAction;
    std::function<void()> m_rightAction;
};

} // namespace ZEVO::Tolvane
