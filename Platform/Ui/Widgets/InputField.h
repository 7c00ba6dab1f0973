#pragma once

// The text input widget.

#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Platform {

class InputState;

/// Editable text. It has the keyboard from a press on it until a press elsewhere, Escape or, on one line, Return.
class InputField : public Control {
public:
    /// Shows the text, and scrolls it to keep the caret in sight.
    Handle<Label> TextLabel;
    /// Shown while the text is empty.
    Handle<Graphic> Placeholder;
    /// Wraps the text, and lets Return begin a new line.
    bool MultiLine = false;

    /// Raised on every change, also by `SetText`.
    Signal<const std::string&> OnValueChanged;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);

    bool IsFocused() const;
    /// Takes the keyboard, with the caret at the end. Keys of the current frame do not count.
    void Focus();

    void OnPointerDown(const PointerEvent& event) override;
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void Blur();
    void Edit(const InputState& input);
    void MoveCaret(const InputState& input, std::size_t length);
    void Show();

    std::string m_text;
    /// In characters.
    std::size_t m_caret = 0;
    int m_focusFrame = 0;
    double m_lastEditTime = 0;
};

} // namespace ZEVO::Platform
