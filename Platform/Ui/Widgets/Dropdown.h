#pragma once

// The dropdown widget.

#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Platform {

/// Shows one of several options, and opens a list of all of them when clicked. The list's rows look like the control
/// and its caption.
class Dropdown : public Control {
public:
    std::vector<std::string> Options;
    Handle<Label> Caption;
    /// A longer list scrolls.
    int VisibleRows = 6;

    /// Raised on every change, also by `SetValue`.
    Signal<int> OnValueChanged;

    int Value() const { return m_value; }
    /// An index out of range means the nearest option.
    void SetValue(int index);

    bool IsOpen() const { return static_cast<bool>(m_popup); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent&) override;
    void Describe(Fields& fields) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void AddRow(SceneObject& content, int index, Vec2 size);

    int m_value = 0;
    Handle<SceneObject> m_popup;
};

} // namespace ZEVO::Platform
