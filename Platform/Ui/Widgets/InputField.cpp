// Decides an input field's focus, caret and editing.

#include "Platform/Ui/Widgets/InputField.h"

#include "Platform/Core/Text.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Events/EventSystem.h"

#include <cmath>

namespace ZEVO::Platform {

void InputField::SetText(std::string text)
{
    if (!MultiLine)
        std::erase(text, '\n');
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_caret = std::min(m_caret, ToUtf32(m_text).size());
    Show();
    OnValueChanged(std::string(m_text));
}

bool InputField::IsFocused() const
{
    const EventSystem* events = IsRunning() ? EventSystem::Current(GetScene()) : nullptr;
    return events && events->Focused() == this;
}

void InputField::Focus()
{
    if (EventSystem* events = EventSystem::Current(GetScene()); events && IsInteractable())
        events->Focus(this);
    m_caret = ToUtf32(m_text).size();
    m_focusFrame = GetScene().Time().FrameCount;
    m_lastEditTime = GetScene().Time().UnscaledNow;
}

void InputField::Blur()
{
    if (EventSystem* events = EventSystem::Current(GetScene()); events && events->Focused() == this)
        events->Focus(nullptr);
}

void InputField::OnPointerDown(const PointerEvent& event)
{
    Focus();
    if (const std::optional<Vec2> point = TextLabel ? RectOf(*TextLabel).ScreenToLocal(event.Position) : std::nullopt)
        m_caret = std::min(m_caret, TextLabel->CharacterAt(*point));
}

void InputField::OnDisable()
{
    Control::OnDisable();
    Blur();
}

void InputField::OnLateUpdate()
{
    Control::OnLateUpdate();
    if (IsFocused() && GetScene().Time().FrameCount > m_focusFrame)
        Edit(GetScene().Input());
    Show();
}

void InputField::MoveCaret(const InputState& input, std::size_t length)
{
    if (input.WasTyped(Key::LeftArrow) && m_caret > 0)
        --m_caret;
    if (input.WasTyped(Key::RightArrow) && m_caret < length)
        ++m_caret;
    if (input.WasTyped(Key::Home) || input.WasTyped(Key::End))
        m_caret = input.WasTyped(Key::Home) ? 0 : length;
    if (const int lines = input.WasTyped(Key::DownArrow) - input.WasTyped(Key::UpArrow); lines != 0 && TextLabel) {
        const Rect caret = TextLabel->CaretRect(m_caret);
        m_caret = std::min(length, TextLabel->CharacterAt(caret.Center() - Vec2(0, caret.Height * lines)));
    }
}

void InputField::Edit(const InputState& input)
{
    const std::size_t caretBefore = m_caret;
    const bool returned = input.WasTyped(Key::Return) || input.WasTyped(Key::KeypadEnter);
    std::u32string text = ToUtf32(m_text), typed = ToUtf32(input.Text());
    std::erase_if(typed, [](char32_t character) { return character < U' '; });
    if (returned && MultiLine)
        typed += U'\n';
    text.insert(m_caret, typed);
    m_caret += typed.size();
    if (input.WasTyped(Key::Backspace) && m_caret > 0)
        text.erase(--m_caret, 1);
    if (input.WasTyped(Key::Delete))
        text.erase(m_caret, 1);
    MoveCaret(input, text.size());

    if (m_caret != caretBefore)
        m_lastEditTime = GetScene().Time().UnscaledNow;
    if ((returned && !MultiLine) || input.WasPressed(Key::Escape) || !IsInteractable())
        Blur();
    SetText(ToUtf8(text));
}

void InputField::Show()
{
    if (Placeholder)
        Placeholder->SetEnabled(m_text.empty());
    if (!TextLabel)
        return;
    TextLabel->Text = m_text;
    TextLabel->Rich = false;
    TextLabel->Settings.Wrapping = MultiLine;
    TextLabel->Caret.reset();
    if (IsFocused())
        TextLabel->Caret = {m_caret, std::fmod(GetScene().Time().UnscaledNow - m_lastEditTime, 1.0) < 0.5};
}

void InputField::Describe(Fields& fields)
{
    Control::Describe(fields);
    fields.Add("TextLabel", TextLabel);
    fields.Add("Placeholder", Placeholder);
    fields.Add("MultiLine", MultiLine);
    fields.Add("Text", m_text);
}

} // namespace ZEVO::Platform
