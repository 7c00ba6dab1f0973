#pragma once

#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/Component.h"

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

    void Describe(Fields& fields) override;
};

/// Translates terms into the player's language, which it keeps in the preferences.
class Localization {
public:
    static constexpr std::string_view PreferenceKey = "Localization.Language";
    static constexpr std::string_view DefaultLanguage = "English";

    explicit Localization(Preferences& preferences);

    /// Takes the languages of all sources in the scene, in place of the earlier ones.
    void UpdateSources(const Scene& scene);

    /// The player's choice, or the default when there is none.
    const std::string& ChosenLanguage() const { return m_chosen; }
    void ChooseLanguage(std::string name);

    /// These describe the chosen language if a source has it, else the default one, else the first.
    std::string CurrentLanguage() const;
    std::string CurrentLanguageCode() const;
    bool IsRightToLeft() const;

    /// Falls back to the default language; nothing for an unknown term.
    std::optional<std::string> Translate(std::string_view term) const;

private:
    const Language* Current() const;

    Preferences& m_preferences;
    std::string m_chosen;
    std::vector<std::shared_ptr<Language>> m_languages;
};

} // namespace ZEVO::Platform
