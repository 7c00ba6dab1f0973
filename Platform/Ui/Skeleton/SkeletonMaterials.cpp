// Decides the replacement material of a slot that does not blend `normal`, made from its mode's template and shared by
// the asset (`UpdateBlendModeMaterials`).

#include "Platform/Ui/Skeleton/SkeletonMaterials.h"

#include "Platform/Ui/Skeleton/SkeletonGraphic.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// Gives each page and blend mode of a skeleton its own material, copied from a template and stored
// in the asset. Updating walks the slots and adds what is absent; drawing later looks the result
// up by mode and page name. Both sides use the asset's name as the page name, so they must keep
// agreeing on it.
std::string_view NameOf(UiBlend blendMode)
{
    // Indexed by the enumerator's value, so the order here must follow that of `UiBlend`.
    constexpr std::string_view Names[] = {"Normal", "Additive", "Multiply", "Screen"};
    return Names[static_cast<int>(blendMode)];
}

} // namespace

std::shared_ptr<const Material> BlendModeMaterials::Find(UiBlend blendMode, std::string_view pageName) const
{
    const std::vector<BlendModeMaterial>* list = blendMode == UiBlend::Additive   ? &AdditiveMaterials
                                                 : blendMode == UiBlend::Multiply ? &MultiplyMaterials
                                                 : blendMode == UiBlend::Screen   ? &ScreenMaterials
                                                                                  : nullptr;
    // Normal blending has no list, so it never has a replacement.
    if (!list)
        return nullptr;
    const auto found = std::ranges::find(*list, pageName, &BlendModeMaterial::PageName);
    return found == list->end() ? nullptr : found->Material;
}

bool UpdateBlendModeMaterials(const SkeletonAsset& asset, const SkeletonMaterials& templates)
{
    // The asset is const but this member is mutable. Entries from earlier calls stay, so when
    // several graphics load one asset, the templates of the first to add a page's material decide
    // how it looks.
    BlendModeMaterials& settings = asset.BlendMaterials;
    settings.RequiresBlendModeMaterials = false;
    for (const SkeletonSlot& slot : asset.Data.Slots) {
        // With the additive switch off, `SkeletonGraphic::MaterialOf` finds no entry and falls
        // back to the additive template.
        if (slot.Blend == UiBlend::Normal || (slot.Blend == UiBlend::Additive && !settings.ApplyAdditiveMaterial))
            continue;
        // Every attachment is a region of the one page.
        for (const SkeletonAttachment& attachment : slot.Attachments) {
            // Repeated calls for one page are harmless: a slot with three attachments adds one
            // material, and the other two calls stop at the duplicate check. A slot without
            // attachments adds none.
            AddBlendModeMaterial(slot.Blend, {asset.Name, asset.Picture, &attachment}, settings, templates);
            settings.RequiresBlendModeMaterials = true;
        }
    }
    return settings.RequiresBlendModeMaterials;
}

void AddBlendModeMaterial(UiBlend slotBlendMode, const SkeletonRegion& originalRegion,
                          BlendModeMaterials& blendModeMaterials, const SkeletonMaterials& templates)
{
    std::shared_ptr<const Material> materialTemplate;
    std::vector<BlendModeMaterial>* target = nullptr;
    // The lookup has to come first: it sets `target`, and its false result keeps the count from
    // dereferencing a null list.
    if (!FindMaterialTemplateAndTarget(slotBlendMode, blendModeMaterials, templates, materialTemplate, target) ||
        std::ranges::count(*target, originalRegion.PageName, &BlendModeMaterial::PageName) > 0)
        return;
    // The name and texture are set on a copy, because the template is shared by other pages and
    // graphics.
    std::shared_ptr<Material> material = materialTemplate->Clone();
    material->Name = fmt::format("{} {}", originalRegion.PageName, NameOf(slotBlendMode));
    material->SetTexture(Property::MainTexture, originalRegion.Page);
    target->push_back({originalRegion.PageName, std::move(material)});
}

bool FindMaterialTemplateAndTarget(UiBlend blendMode, BlendModeMaterials& blendModeMaterials,
                                   const SkeletonMaterials& templates,
                                   std::shared_ptr<const Material>& materialTemplate,
                                   std::vector<BlendModeMaterial>*& target)
{
    switch (blendMode) {
    case UiBlend::Additive:
        materialTemplate = templates.AdditiveMaterial, target = &blendModeMaterials.AdditiveMaterials;
        break;
    case UiBlend::Multiply:
        materialTemplate = templates.MultiplyMaterial, target = &blendModeMaterials.MultiplyMaterials;
        break;
    case UiBlend::Screen:
        materialTemplate = templates.ScreenMaterial, target = &blendModeMaterials.ScreenMaterials;
        break;
    case UiBlend::Normal:
        materialTemplate = nullptr, target = nullptr;
        break;
    }
    // A mode with a list but no template also yields false, although `target` is then set.
    return materialTemplate && target;
}

} // namespace ZEVO::Platform
