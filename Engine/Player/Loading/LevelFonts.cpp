// Decides how a level's fonts and overrides are loaded, kept and released; see LevelFonts.h.
#include "Engine/Player/Loading/LevelFonts.h"

#include "Engine/Assets/AssetLoader.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Ui/Text/FontAsset.h"
#include "Platform/Ui/Text/FontLibrary.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Engine::Player {

using namespace Platform;

namespace {

/// The speech bubbles' labels name it; the HUD's others take `Label::DefaultFontTerm`.
constexpr std::string_view SpeechBubbleFontTerm = "SpeechBubbleFont";

} // namespace

// Cuts six characters without checking what they are: "Fonts/A.asset" gives "Fonts/A Outline.mat".
// The minimum keeps the unsigned subtraction from wrapping round on a shorter text, so "abc" gives
// " Outline.mat".
std::string OutlineAddressOf(std::string_view fontAddress)
{
    // The extension of a font is ".asset".
    constexpr std::size_t Extension = 6;
    return std::string(fontAddress.substr(0, fontAddress.size() - std::min(Extension, fontAddress.size()))) +
           " Outline.mat";
}

LevelFonts::LevelFonts(Scene& scene) : m_scene(scene) {}

// Takes back the names still registered in the shared library, which outlives this object. After
// `Release` the map is empty and nothing is left to do.
LevelFonts::~LevelFonts()
{
    for (const auto& [name, font] : m_fonts)
        FontLibrary::Shared().Unregister(name);
}

// The result comes back through `font`, and null means failure. All three parameters are
// references, so the caller must keep them alive until the routine ends; the callers here await it
// with their own locals.
Routine LevelFonts::Load(const std::string& name, const std::string& address, std::shared_ptr<FontAsset>& font)
{
    co_await Assets::AssetLoader::Of(m_scene).LoadAsset<FontAsset>(
        address, [&font](std::shared_ptr<FontAsset> loaded) { font = std::move(loaded); });
    if (!font) {
        Log::Error("The font \"{}\" cannot be loaded from {}; its text keeps the system's fonts.", name, address);
        co_return;
    }
    try {
        FontLibrary::Shared().Register(name, *font);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        Log::Error("The font \"{}\" cannot be used: {}", name, error.what());
        // Tells the caller to stop. The font is not entered in `m_fonts` either, so its name is
        // not unregistered later.
        font = nullptr;
        co_return;
    }
    // Entered only after registration succeeded, since the destructor and `Release` unregister
    // every name in this map.
    m_fonts.Set(name, font);
    KeepMaterial(name + " Material", font->Material);
}

Routine LevelFonts::LoadOutline(const std::string& name, const std::string& address,
                                std::shared_ptr<FontMaterial>& outline)
{
    const std::string outlineAddress = OutlineAddressOf(address);
    co_await Assets::AssetLoader::Of(m_scene).LoadAsset<FontMaterial>(
        outlineAddress, [&outline](std::shared_ptr<FontMaterial> loaded) { outline = std::move(loaded); });
    if (!outline)
        Log::Error("The outline material of the font \"{}\" cannot be loaded from {}.", name, outlineAddress);
    // May be null after a failed load, which `KeepMaterial` ignores. The font itself stays usable
    // without its outline.
    KeepMaterial(name + " Outline", outline);
}

void LevelFonts::KeepMaterial(const std::string& name, std::shared_ptr<FontMaterial> material)
{
    if (!material)
        return;
    // A material for another font would draw its text in the system's fonts, since that font is not loaded.
    const std::string_view font = std::string_view(name).substr(0, name.rfind(' '));
    // The font's name is what stands before the last space, so "My Font Outline" is checked
    // against "My Font". A mismatch is only logged, and the material is still kept.
    if (material->Font != font)
        Log::Warning("The material \"{}\" is for the font \"{}\", not \"{}\".", material->Name, material->Font, font);
    m_materials.Set(name, std::move(material));
}

// The texts are taken by value so that they live in the coroutine while it is suspended; the inner
// routines refer to these copies.
Routine LevelFonts::LoadFont(std::string name, std::string address)
{
    std::shared_ptr<FontAsset> font;
    co_await Load(name, address, font);
    if (!font)
        co_return;
    std::shared_ptr<FontMaterial> outline;
    co_await LoadOutline(name, address, outline);
}

Routine LevelFonts::LoadOverrideFont(std::string name, std::string address)
{
    // Made at the first override and shared by later ones, so one `Undo` in `Release` covers them
    // all.
    if (!m_override)
        m_override = std::make_unique<LocalizationOverride>(m_scene);
    std::shared_ptr<FontAsset> font;
    co_await Load(name, address, font);
    if (!font)
        co_return;
    // Speech bubbles take the font's own material, while the default term below takes the outline
    // material.
    if (font->Material)
        m_override->SetTermText(SpeechBubbleFontTerm, font->Material->Name);
    else
        Log::Warning("The font \"{}\" has no material, so speech bubbles keep their font.", name);
    m_override->AddAsset(font);
    m_override->AddAsset(font->Material);

    std::shared_ptr<FontMaterial> outline;
    co_await LoadOutline(name, address, outline);
    if (outline) {
        m_override->SetTermText(Label::DefaultFontTerm, outline->Name);
        m_override->AddAsset(outline);
    }
    // Comes after the terms and assets are set, and also runs when the outline is missing, so that
    // the speech bubbles' change still takes effect.
    m_override->Refresh();
}

void LevelFonts::Release()
{
    // Undone while the fonts are still registered and the materials still held; only then are
    // those given up.
    if (m_override)
        m_override->Undo();
    m_override.reset();
    for (const auto& [name, font] : m_fonts)
        FontLibrary::Shared().Unregister(name);
    m_fonts.Clear();
    m_materials.Clear();
}

} // namespace ZEVO::Engine::Player
