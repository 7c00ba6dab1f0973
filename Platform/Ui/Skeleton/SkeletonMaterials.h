#pragma once

// The materials that a skeleton graphic draws with, one for each blend mode.

#include "Platform/Graphics/Resources/Material.h"
#include "Platform/Ui/Drawing/UiBlend.h"

#include <string>
#include <vector>

namespace ZEVO::Platform {

class SkeletonAsset;
struct SkeletonAttachment;

/// What a skeleton graphic draws with: its own material, and the templates of slots that blend otherwise. Any may be
/// null; a slot without a material blends as the painter does.
struct SkeletonMaterials {
    std::shared_ptr<const Material> DefaultMaterial, AdditiveMaterial, MultiplyMaterial, ScreenMaterial;
};

/// The material of one blend mode on one page of the atlas.
struct BlendModeMaterial {
    std::string PageName;
    std::shared_ptr<Platform::Material> Material;
};

/// A skeleton's replacement materials. The asset keeps them, so every graphic that shows it shares them: at most one
/// for each page and blend mode.
struct BlendModeMaterials {
    /// Off: additive slots draw with the graphic's additive material and get no replacement.
    bool ApplyAdditiveMaterial = true;
    std::vector<BlendModeMaterial> AdditiveMaterials, MultiplyMaterials, ScreenMaterials;
    bool RequiresBlendModeMaterials = false;

    /// Null when there is none.
    std::shared_ptr<const Material> Find(UiBlend blendMode, std::string_view pageName) const;
};

/// A rectangle of a page of the atlas, as a slot's attachment shows it.
struct SkeletonRegion {
    std::string PageName;
    std::shared_ptr<Texture> Page;
    const SkeletonAttachment* Attachment = nullptr;
};

/// Makes the replacements that the asset's blending slots need, from the templates; true when the slots need any.
bool UpdateBlendModeMaterials(const SkeletonAsset& asset, const SkeletonMaterials& templates);
/// Adds the replacement of the region's page for a slot of that blend mode, unless the page has one or the mode none.
/// A replacement is a copy of the template named after the page and the mode ("figure Screen"), with the page as its
/// main texture.
void AddBlendModeMaterial(UiBlend slotBlendMode, const SkeletonRegion& originalRegion,
                          BlendModeMaterials& blendModeMaterials, const SkeletonMaterials& templates);
/// The template and the list of a blend mode; false for normal blending and for a mode without a template.
bool FindMaterialTemplateAndTarget(UiBlend blendMode, BlendModeMaterials& blendModeMaterials,
                                   const SkeletonMaterials& templates,
                                   std::shared_ptr<const Material>& materialTemplate,
                                   std::vector<BlendModeMaterial>*& target);

} // namespace ZEVO::Platform
