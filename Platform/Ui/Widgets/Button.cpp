// Decides a control's pressed and disabled look (`Control::OnLateUpdate`), whether it can be used
// (`Control::IsInteractable`), and a button's click.

#include "Platform/Ui/Widgets/Button.h"

#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Platform {

// The look is worked out afresh in each late update and written only to the graphic's state tint
// and state sprite. The look and the click both ask `IsInteractable`, which walks from the
// control's own object up through its parents: one enabled `CanvasGroup` that is not interactable
// blocks every control below it.
bool Control::IsInteractable() const
{
    for (const SceneObject* object = &Object(); object && Interactable; object = object->Parent()) {
        if (const CanvasGroup* group = object->Get<CanvasGroup>(); group && group->IsEnabled() && !group->Interactable)
            return false;
    }
    return Interactable;
}

void Control::Describe(Fields& fields)
{
    fields.Add("Interactable", Interactable);
    fields.Add("Target", Target);
    fields.Add("PressedTint", PressedTint);
    fields.Add("DisabledTint", DisabledTint);
    fields.Add("DisabledSprite", DisabledSprite);
}

void Control::OnLateUpdate()
{
    Graphic* graphic = Target ? Target.Get() : Object().Get<Graphic>();
    if (!graphic)
        return;
    const bool usable = IsInteractable();
    // A press shows only while the control is usable. A disabled control with a `DisabledSprite`
    // stays white, since the sprite replaces the tint.
    graphic->StateTint = usable && m_pressed ? PressedTint : !usable && !DisabledSprite ? DisabledTint : Color::White;
    // Null clears the disabled sprite once the control is usable again.
    if (UiImage* image = dynamic_cast<UiImage*>(graphic))
        image->StateSprite = usable ? nullptr : DisabledSprite;
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        OnClick();
}

} // namespace ZEVO::Platform
