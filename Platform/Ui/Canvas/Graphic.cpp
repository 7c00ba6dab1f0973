// The fields of graphics and masks.

#include "Platform/Ui/Canvas/Graphic.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Ui/Canvas/RectTransform.h"

namespace ZEVO::Platform {

void Graphic::Describe(Fields& fields)
{
    fields.Add("Tint", Tint);
    fields.Add("RaycastTarget", RaycastTarget);
}

void Graphic::OnCreate()
{
    RectOf(*this);
}

void Mask::Describe(Fields& fields)
{
    fields.Add("ShowGraphic", ShowGraphic);
}

void ReverseMask::Describe(Fields& fields)
{
    fields.Add("OnlyForChildren", OnlyForChildren);
}

} // namespace ZEVO::Platform
