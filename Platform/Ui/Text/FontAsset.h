#pragma once

// The game's fonts by name, and the materials that say how text in them is drawn; `Label::ChooseMaterial` in
// Widgets/Label.cpp picks one.

#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Ui/Text/TextEffects.h"

#include <optional>

namespace ZEVO::Platform {

/// How text in one of the game's fonts is drawn: a ".mat" file beside its font. Labels find a material by its name
/// among the languages' assets, where a localisation term names it, and draw in its font.
struct FontMaterial : DataAsset {
    static constexpr AssetType Type = TypeOf<FontMaterial>("FontMaterial");
    /// Files of this extension offer a font material besides a graphics material.
    static constexpr std::string_view Extension = ".mat";

    /// The font's name in the font library; empty for the system's fonts.
    std::string Font;
    /// Replaces the label's own outline.
    std::optional<TextOutline> Outline;

    void Describe(Fields& fields) override;
};

/// One of the game's fonts: an ".asset" file that names an installed family or a font file, so that the game ships no
/// font of its own. The font library opens it when it is registered under a name.
struct FontAsset : DataAsset {
    static constexpr AssetType Type = TypeOf<FontAsset>("FontAsset");

    /// A family that the machine has installed, such as "DejaVu Serif"; its bold face draws bold text.
    std::string Family;
    /// In place of a family, a font file of the machine, which draws bold text as well.
    std::string File;
    /// What text in this font is drawn with unless a term chooses another.
    std::shared_ptr<FontMaterial> Material;

    void Describe(Fields& fields) override;
};

} // namespace ZEVO::Platform
