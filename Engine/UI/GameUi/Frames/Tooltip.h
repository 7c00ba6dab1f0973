#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Scene/Component.h"
#include "Platform/Ui/Events/PointerEvent.h"

namespace ZEVO::Platform {
class LayoutGroup;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// Shows a text in its host's tooltip while a pointer is over its object.
class InGameUITooltip : public Platform::Component, public Platform::HoverListener {
public:
    void SetTooltip(InGameUi& host, std::string text);
    const std::string& Text() const { return m_text; }

    void OnPointerEnter(const Platform::PointerEvent&) override;
    void OnPointerExit(const Platform::PointerEvent&) override { OnDisable(); }

protected:
    void OnDisable() override;

private:
    Handle<InGameUi> m_host;
    std::string m_text;
};

/// A host's one tooltip. Of nested frames that have a text, it shows the innermost under the pointer.
class Tooltip {
public:
    /// The gap to the target, in canvas units.
    int Offset = 16;
    /// 0 places it at the pointer, anything else at the frame.
    int Style = 0;
    /// 0 places it beside the target, anything else above or below.
    int Position = 0;

    void SetUp(SceneObject& tooltip) { m_object = tooltip; }
    Platform::UiImage& Background() const;
    Platform::LayoutGroup& Box() const;
    Platform::Label& Text() const;
    SceneObject& Object() const { return *m_object; }

    void Push(InGameUITooltip& source);
    void Remove(InGameUITooltip& source);
    /// Follows the target, and keeps to the screen.
    void Update();

private:
    void ShowInnermost();

    Handle<SceneObject> m_object;
    std::vector<Handle<InGameUITooltip>> m_stack;
};

} // namespace ZEVO::Engine::UI
