#pragma once

// `LevelFonts`: the fonts that a level's scripts declare and the current language's font overrides, registered from the
// load to the level's end.

#include "Platform/Core/OrderedMap.h"
#include "Platform/Core/Routine.h"

#include <memory>

namespace ZEVO::Platform {
class LocalizationOverride;
class Scene;
struct FontAsset;
struct FontMaterial;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Player {

/// The fonts that a level's scripts use and the fonts that replace the current language's, from their load to the
/// level's end. A font is registered in the font library under its name, so that text can name it; its materials are
/// kept under "<name> Material" and "<name> Outline".
///
/// What cannot be loaded is logged, and loading goes on. `Release` undoes it all, so nothing reaches the next level.
class LevelFonts {
public:
    explicit LevelFonts(Platform::Scene& scene);
    ~LevelFonts();

    /// Loads the font at `address`, and its outline material beside it: the address without its extension, and
    /// " Outline.mat".
    Platform::Routine LoadFont(std::string name, std::string address);
    /// Loads the font as `LoadFont` does and lets the current language draw in it: the term "SpeechBubbleFont" comes
    /// to name the font's material, and "DefaultFont" its outline material, where the language has these terms.
    Platform::Routine LoadOverrideFont(std::string name, std::string address);
    /// Unregisters the fonts and puts the languages back as they were.
    void Release();

    const Platform::OrderedMap<std::string, std::shared_ptr<Platform::FontAsset>>& Fonts() const { return m_fonts; }
    const Platform::OrderedMap<std::string, std::shared_ptr<Platform::FontMaterial>>& Materials() const
    {
        return m_materials;
    }

private:
    /// Sets `font` to null when there is none.
    Platform::Routine Load(const std::string& name, const std::string& address,
                           std::shared_ptr<Platform::FontAsset>& font);
    Platform::Routine LoadOutline(const std::string& name, const std::string& address,
                                  std::shared_ptr<Platform::FontMaterial>& outline);
    void KeepMaterial(const std::string& name, std::shared_ptr<Platform::FontMaterial> material);

    Platform::Scene& m_scene;
    Platform::OrderedMap<std::string, std::shared_ptr<Platform::FontAsset>> m_fonts;
    Platform::OrderedMap<std::string, std::shared_ptr<Platform::FontMaterial>> m_materials;
    /// Made by the first override.
    std::unique_ptr<Platform::LocalizationOverride> m_override;
};

/// The outline material's address beside a font's.
std::string OutlineAddressOf(std::string_view fontAddress);

} // namespace ZEVO::Engine::Player
