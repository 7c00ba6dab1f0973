// Lines up an object's active children by building flexbox nodes (`LayoutGroup::Rebuild`); the layout rules are in
// Flex/FlexNode.cpp.

#include "Platform/Ui/Widgets/LayoutGroup.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"

#include <limits>
#include <list>

namespace ZEVO::Platform {
namespace {

const LayoutGroup* EnabledGroup(const SceneObject* object)
{
    const LayoutGroup* group = object ? object->Get<LayoutGroup>() : nullptr;
    return group && group->IsEnabled() ? group : nullptr;
}

/// An object and those below it as flexbox nodes.
struct Box {
    explicit Box(SceneObject& object) : Rect(RectOf(object))
    {
        const LayoutGroup* group = EnabledGroup(&object);
        Label* label = object.Get<Label>();
        const Vec2 size = Rect.Size();
        FlexStyle& style = Node.Style;
        if (group ? !group->FitWidth : !label)
            style.MaxWidth = style.MinWidth = size.x;
        if (group ? !group->FitHeight : !label)
            style.MaxHeight = style.MinHeight = size.y;
        style.Shrink = 1;
        if (group)
            AddChildren(*group);
        else if (label)
            Node.Measure = [label](Vec2 room) { return label->PreferredSize(room); };
    }

    void AddChildren(const LayoutGroup& group)
    {
        FlexStyle& style = Node.Style;
        style.Direction = group.Vertical ? FlexDirection::Column : FlexDirection::Row;
        style.Padding = {group.Padding.x, group.Padding.y, group.Padding.z, group.Padding.w};
        style.JustifyContent = group.Justify;
        style.AlignItems = group.Align;
        if (group.FitWidth)
            style.MaxWidth = group.MaxWidth;
        for (SceneObject* object : group.Object().Children()) {
            if (!object->IsActiveSelf())
                continue;
            FlexNode& child = Children.emplace_back(*object).Node;
            (group.Vertical ? child.Style.Margin.Top : child.Style.Margin.Left) =
                Children.size() > 1 ? group.Spacing : 0;
            Node.Append(child);
        }
    }

    void Apply()
    {
        Rect.SetSize(Node.Size());
        for (Box& child : Children) {
            const Vec2 pivot = child.Rect.Pivot(), corner = child.Node.Position(), size = child.Node.Size();
            child.Rect.SetAnchors({0, 1}, {0, 1});
            child.Rect.SetAnchoredPosition({corner.x + size.x * pivot.x, -corner.y - size.y * (1 - pivot.y)});
            child.Apply();
        }
    }

    RectTransform& Rect;
    FlexNode Node;
    std::list<Box> Children;
};

} // namespace

void LayoutGroup::Rebuild()
{
    Box box(Object());
    box.Node.Calculate(Vec2(std::numeric_limits<float>::infinity()));
    box.Apply();
}

void LayoutGroup::OnLateUpdate()
{
    if (!EnabledGroup(Object().Parent()))
        Rebuild();
}

void LayoutGroup::Describe(Fields& fields)
{
    fields.Add("Vertical", Vertical);
    fields.Add("Padding", Padding);
    fields.Add("Spacing", Spacing);
    fields.Add("Justify", Justify);
    fields.Add("Align", Align);
    fields.Add("FitWidth", FitWidth);
    fields.Add("FitHeight", FitHeight);
    fields.Add("MaxWidth", MaxWidth);
}

std::span<const std::string_view> EnumNames(FlexAlign)
{
    static constexpr std::string_view Names[] = {"Auto",    "Start",    "Center",       "End",
                                                 "Stretch", "Baseline", "SpaceBetween", "SpaceAround"};
    return Names;
}

} // namespace ZEVO::Platform
