// Decides a dropdown's list of options: when it opens, its rows and its closing.

#include "Platform/Ui/Widgets/Dropdown.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Widgets/ScrollRect.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <algorithm>

namespace ZEVO::Platform {
namespace {

/// A child that hangs from the middle of its parent's top edge.
RectTransform& AddHanging(SceneObject& parent, std::string name, Vec2 size, float drop)
{
    RectTransform& rect = RectOf(parent.CreateChild(std::move(name)));
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, -drop});
    return rect;
}

} // namespace

void Dropdown::SetValue(int index)
{
    index = std::clamp(index, 0, std::max(0, static_cast<int>(Options.size()) - 1));
    if (std::exchange(m_value, index) != index)
        OnValueChanged(index);
}

void Dropdown::Open()
{
    const Canvas* canvas = Object().GetInParents<Canvas>();
    if (IsOpen() || Options.empty() || !canvas)
        return;
    // The popup covers the canvas, so that it lies on top and a click beside the list closes it.
    m_popup = canvas->Object().CreateChild("Dropdown List");
    RectOf(*m_popup).Stretch();
    m_popup->Add<UiImage>().Tint = Color::Clear;
    m_popup->Add<Button>().OnClick.Add([self = Handle(this)] { self->Close(); });

    const Rect control = RectOf(*this).ScreenRect();
    const Vec2 row = control.Size() / canvas->ScaleFactor();
    const int count = static_cast<int>(Options.size()), shown = std::clamp(VisibleRows, 1, count);
    SceneObject& view = AddHanging(*m_popup, "Viewport", row * Vec2(1, shown), 0).Object();
    const float height = control.Height * static_cast<float>(shown);
    view.SetPosition({control.Center().x, control.Y >= height ? control.Y : control.Max().y + height, 0});
    view.Add<Mask>();
    ScrollRect& scroll = view.Add<ScrollRect>();
    scroll.Horizontal = false;
    scroll.Content = AddHanging(view, "Content", row * Vec2(1, count), 0);
    for (int index = 0; index < count; ++index)
        AddRow(scroll.Content->Object(), index, row);
}

void Dropdown::AddRow(SceneObject& content, int index, Vec2 size)
{
    SceneObject& row = AddHanging(content, "Item " + std::to_string(index), size, size.y * index).Object();
    UiImage& background = row.Add<UiImage>();
    if (UiImage* own = Object().Get<UiImage>())
        FieldsOf(background).CopyFrom(FieldsOf(*own), [](Tracked* same) { return same; });
    if (index == m_value)
        background.Tint = background.Tint * PressedTint;
    row.Add<Button>().OnClick.Add([self = Handle(this), index] {
        self->Close();
        self->SetValue(index);
    });
    if (Caption)
        GetScene().Instantiate(Caption->Object(), &row).Get<Label>()->Text = Options[index];
}

void Dropdown::Close()
{
    if (const Handle<SceneObject> popup = std::exchange(m_popup, nullptr)) {
        popup->SetActive(false);
        popup->Destroy();
    }
}

void Dropdown::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        Open();
}

void Dropdown::OnLateUpdate()
{
    Control::OnLateUpdate();
    if (Caption)
        Caption->Text = m_value >= 0 && m_value < std::ssize(Options) ? Options[m_value] : "";
}

void Dropdown::OnDisable()
{
    Control::OnDisable();
    Close();
}

void Dropdown::Describe(Fields& fields)
{
    Control::Describe(fields);
    fields.Add("Options", Options);
    fields.Add("Caption", Caption);
    fields.Add("VisibleRows", VisibleRows);
    fields.Add("Value", m_value);
}

} // namespace ZEVO::Platform
