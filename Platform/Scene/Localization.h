#pragma once

// Languages, their terms, and the scene's choice among them.

#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Handle.h"

#include <optional>

namespace ZEVO::Platform {

class FieldReader;
class Preferences;

/// Texts by term.
struct TermTable {
    OrderedMap<std::string, std::string> Texts;
};

void ReadValue(const FieldReader& reader, TermTable& table);

/// One language's translations: an ".asset" file.
struct Language : DataAsset {
    static constexpr AssetType Type = TypeOf<Language>("Language");

    /// Such as "en" or "zh-CN". The asset's `Name` is the language's, such as "English".
    std::string Code;
    bool RightToLeft = false;
    TermTable Terms;

    void Describe(Fields& fields) override;
};

/// Offers languages to the scene's `Localization`.
class LanguageSource : public Component {
public:
    std::vector<std::shared_ptr<Language>> Languages;
    /// What terms can name besides texts, such as the materials of fonts. Found by their names.
    std::vector<std::shared_ptr<Asset>> Assets;

    void Describe(Fields& fields) override;
};

/// Translates terms into the player's language, which it keeps in the preferences.
class Localization {
public:
    static constexpr std::string_view PreferenceKey = "Localization.Language";
    static constexpr std::string_view DefaultLanguage = "English";

    explicit Localization(Preferences& preferences);

    /// Takes the languages and assets of all sources in the scene, in place of the earlier ones.
    void UpdateSources(const Scene& scene);
    /// Changes whenever the sources are taken again or another language is chosen, so that users of the languages
    /// can tell when to look again.
    std::uint64_t Revision() const { return m_revision; }

    /// The player's choice, or the default when there is none.
    const std::string& ChosenLanguage() const { return m_chosen; }
    void ChooseLanguage(std::string name);

    /// These describe the chosen language if a source has it, else the default one, else the first.
    std::string CurrentLanguage() const;
    std::string CurrentLanguageCode() const;
    bool IsRightToLeft() const;

    /// Falls back to the default language; nothing for an unknown term.
    std::optional<std::string> Translate(std::string_view term) const;
    /// The same in the language of that name, whatever the player chose.
    std::optional<std::string> TranslateIn(std::string_view language, std::string_view term) const;

    struct LanguageName {
        std::string Name;
        std::string Code;
    };
    /// Each language that the sources offer, once, in the order of the sources: those that a player can choose.
    std::vector<LanguageName> Languages() const;

    /// The first asset of the sources with this name; null when there is none or it is not a `T`.
    template <std::derived_from<Asset> T = Asset>
    std::shared_ptr<T> FindAsset(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(FindAnyAsset(name));
    }

    /// The current language in `source`; null when the source does not offer it.
    const std::shared_ptr<Language>* CurrentLanguageIn(const LanguageSource& source) const;

private:
    std::shared_ptr<Asset> FindAnyAsset(std::string_view name) const;
    const Language* Current() const;

    Preferences& m_preferences;
    std::string m_chosen;
    std::vector<std::shared_ptr<Language>> m_languages;
    std::vector<std::shared_ptr<Asset>> m_assets;
    std::uint64_t m_revision = 1;
};

/// Changes to the current language of a scene that last until they are undone: texts of its terms, and assets offered
/// beside them. They go to the first source that offers the current language, as that is when this is made.
///
/// `Undo` restores the texts and takes the assets back; a source that has gone meanwhile is passed over. Languages are
/// shared assets, so the destructor restores the texts too, but only `Undo` lets the localisation see it.
class LocalizationOverride {
public:
    /// Changes nothing when the scene has no localisation or no source offers the current language.
    explicit LocalizationOverride(Scene& scene);
    ~LocalizationOverride();
    LocalizationOverride(const LocalizationOverride&) = delete;
    LocalizationOverride& operator=(const LocalizationOverride&) = delete;

    /// The source that takes the changes; null for none.
    LanguageSource* Source() const { return m_source.Get(); }
    /// Sets the current language's text of `term`, if that language has the term. Returns whether it did.
    bool SetTermText(std::string_view term, std::string text);
    /// Nothing without a source.
    void AddAsset(std::shared_ptr<Asset> asset);
    /// Lets the localisation and the texts that use it see the changes.
    void Refresh();
    void Undo();

private:
    struct TermChange {
        std::shared_ptr<Platform::Language> Target;
        std::string Term;
        std::string Previous;
    };

    void RestoreTexts();

    Scene& m_scene;
    Handle<LanguageSource> m_source;
    std::shared_ptr<Language> m_language;
    std::vector<TermChange> m_terms;
    std::vector<std::shared_ptr<Asset>> m_assets;
};

} // namespace ZEVO::Platform
