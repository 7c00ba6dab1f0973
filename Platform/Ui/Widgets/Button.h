#pragma once

// `Control`, the base of the widgets that take input, and `Button`.

#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Events/PointerEvent.h"
#include "Platform/Ui/Events/Signal.h"

namespace ZEVO::Platform {

class Sprite;

/// A widget that takes input, and shows on a graphic that it is pressed or cannot be used.
class Control : public Component, public PressListener {
public:
    bool Interactable = true;
    /// Its own object's graphic unless set.
    Handle<Graphic> Target;
    Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    Color DisabledTint{0.5f, 0.5f, 0.5f, 1};
    /// Shown by an image in place of the disabled tint.
    std::shared_ptr<Sprite> DisabledSprite;

    /// `Interactable`, and no group above forbids it.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent&) override { m_pressed = true; }
    void OnPointerUp(const PointerEvent&) override { m_pressed = false; }
    void Describe(Fields& fields) override;

protected:
    void OnDisable() override { m_pressed = false; }
    void OnLateUpdate() override;
    int UpdateOrder() const override { return 1000; }

private:
    bool m_pressed = false;
};

class Button : public Control {
public:
    Signal<> OnClick;

    void OnPointerClick(const PointerEvent&) override;
};

} // namespace ZEVO::Platform
