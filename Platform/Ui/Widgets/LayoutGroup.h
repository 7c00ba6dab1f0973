#pragma once

// The layout group component.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"
#include "Platform/Ui/Flex/FlexNode.h"

#include <span>
#include <string_view>

namespace ZEVO::Platform {

/// Lines up the active children of its object, late in every frame. A label or another group gets the size that its
/// content needs; any other child keeps its own.
class LayoutGroup : public Component {
public:
    bool Vertical = false;
    /// Left, right, top and bottom.
    Vec4 Padding{0};
    float Spacing = 0;
    /// Where the children lie along the line, and across it.
    FlexAlign Justify = FlexAlign::Center;
    FlexAlign Align = FlexAlign::Center;
    /// Size the own rectangle to the content, but no wider than `MaxWidth`, at which labels wrap.
    bool FitWidth = false;
    bool FitHeight = false;
    std::optional<float> MaxWidth;

    /// Lays out at once, for callers that need the size now.
    void Rebuild();

    void Describe(Fields& fields) override;

protected:
    void OnLateUpdate() override;
    int UpdateOrder() const override { return 1100; }
};

std::span<const std::string_view> EnumNames(FlexAlign);

} // namespace ZEVO::Platform
