// The fields of the game's font assets and font materials.

#include "Platform/Ui/Text/FontAsset.h"

#include "Platform/Scene/Assets/Fields.h"

namespace ZEVO::Platform {

void FontMaterial::Describe(Fields& fields)
{
    fields.Add("Font", Font);
    fields.Add("Outline", Outline);
}

void FontAsset::Describe(Fields& fields)
{
    fields.Add("Family", Family);
    fields.Add("File", File);
    fields.Add("Material", Material);
}

} // namespace ZEVO::Platform
