#pragma once

#include "Platform/Core/OrderedMap.h"

#include <map>

namespace ZEVO::Platform {
class Localization;
}

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Engine::UI {

/// Texts in the player's language: the level's own, or else the game's. A text may hold other keys as {{key}},
/// parameters as {[name]}, and line breaks as a backslash and an n.
class Translations {
public:
    using Parameters = Platform::OrderedMap<std::string, std::string>;

    /// Without a localization there are only the level's default texts.
    explicit Translations(const Platform::Localization* localization = nullptr) : m_localization(localization) {}

    /// Takes a level's entries in the current language, in place of the last level's.
    void SetDataTranslationEntries(const Native::NativeDataFile& level);

    /// Empty for an unknown key. The answer for a known key is remembered until the next level is loaded.
    const std::string& GetTranslationResolvingReferences(const std::string& key);
    /// How many answers are remembered: one for each known key asked for.
    std::size_t Remembered() const { return m_cachedTranslations.size(); }
    /// The parameters are put in one after another, also into what references have brought in.
    std::string GetTranslationResolvingReferences(const std::string& key, const Parameters& parameters);

private:
    std::string ExpandReferences(std::string_view text);

    const Platform::Localization* m_localization;
    std::map<std::string, std::string> m_dataTranslations, m_cachedTranslations;
    /// The answer for every unknown key, which is never remembered.
    std::string m_unknown;
    /// The keys being resolved, outermost first.
    std::vector<std::string> m_keys;
};

} // namespace ZEVO::Engine::UI
