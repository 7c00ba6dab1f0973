#pragma once

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Events/PointerEvent.h"

namespace ZEVO::Engine::UI {

/// Lets the user drag a widget about.
class DraggableItem : public Platform::Component, public Platform::DragListener {
public:
    /// What moves; this object's own rectangle unless set.
    Platform::Handle<Platform::RectTransform> RectTrans;

    void OnDrag(const Platform::PointerEvent& event) override
    {
        Platform::RectTransform& rect = RectTrans ? *RectTrans : RectOf(*this);
        rect.SetAnchoredPosition(rect.AnchoredPosition() + event.Delta);
    }

    void Describe(Platform::Fields& fields) override { fields.Add("RectTrans", RectTrans); }
};

} // namespace ZEVO::Engine::UI
