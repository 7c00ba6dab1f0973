// The fields of outlines and shadows; `Label::PaintGlyphs` in Widgets/Label.cpp draws them.

#include "Platform/Ui/Text/TextEffects.h"

#include "Platform/Scene/Assets/Fields.h"

namespace ZEVO::Platform {

void TextOutline::Describe(Fields& fields)
{
    fields.Add("Enabled", Enabled);
    fields.Add("Outside", Outside);
    fields.Add("Tint", Tint);
    fields.Add("Width", Width);
    fields.Add("Softness", Softness);
}

void TextShadow::Describe(Fields& fields)
{
    fields.Add("Enabled", Enabled);
    fields.Add("Tint", Tint);
    fields.Add("Dilate", Dilate);
    fields.Add("Softness", Softness);
    fields.Add("Direction", Direction);
}

} // namespace ZEVO::Platform
