#pragma once

#include "Platform/Core/OrderedMap.h"

#include <map>
#include <optional>

namespace ZEVO::Platform {
class Localization;
}

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Engine::UI {

/// Texts of keys: the level's own, or else the game's. A text may hold other keys as {{key}}, parameters as {[name]},
/// and line breaks as a backslash and an n.
class Translations {
public:
    using Parameters = Platform::OrderedMap<std::string, std::string>;

    /// Which text of a key is given.
    enum class Language {
        /// The player's: what the screen shows.
        Player,
        /// The text that the level's data gives before any translation, and the game's own texts in its default
        /// language: the same on every machine, whatever each player chose, for what the simulation reads.
        Untranslated,
    };

    /// Without a localization there are only the level's texts.
    explicit Translations(const Platform::Localization* localization = nullptr, Language language = Language::Player)
        : m_localization(localization), m_language(language)
    {}

    /// Takes a level's entries, in place of the last level's. The player's language is the one chosen now.
    void SetDataTranslationEntries(const Native::NativeDataFile& level);

    /// Empty for an unknown key. The answer for a known key is remembered until the next level is loaded.
    const std::string& GetTranslationResolvingReferences(const std::string& key);
    /// How many answers are remembered: one for each known key asked for.
    std::size_t Remembered() const { return m_cachedTranslations.size(); }
    /// The parameters are put in one after another, also into what references have brought in.
    std::string GetTranslationResolvingReferences(const std::string& key, const Parameters& parameters);

    /// The bytes of the key's longest text, references resolved, over every language that a player can choose (and
    /// the untranslated text): the same on every machine, and never less than what `GetTranslationResolvingReferences`
    /// gives without parameters, in whichever language. What a translated frame counts, so that it meets the limits
    /// at the same build in every language and holds no more than it counts. 0 for an unknown key; only the keys that
    /// some language has are remembered.
    std::size_t LongestText(const std::string& key);

private:
    /// A language to resolve in: the code chooses among the level's translations, the name among the game's.
    /// Without a code the level's untranslated texts are taken.
    struct Choice {
        std::string Code;
        std::string Name;
    };
    struct Entry {
        std::string Text;
        /// By language code.
        std::map<std::string, std::string, std::less<>> Translated;
    };

    Choice Chosen() const;
    bool Knows(const std::string& key) const;
    std::optional<std::string> GameText(const Choice& choice, const std::string& key) const;
    /// `quiet` resolves without logging what is wrong, for the languages that nobody is shown.
    std::string Resolve(const std::string& key, const Choice& choice, const Parameters& parameters, bool quiet);
    std::string ExpandReferences(std::string_view text, const Choice& choice, bool quiet);

    const Platform::Localization* m_localization;
    Language m_language;
    /// The player's language code when the level's entries were taken.
    std::string m_code;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::map<std::string, std::string> m_cachedTranslations;
    std::map<std::string, std::size_t> m_longest;
    /// The answer for every unknown key, which is never remembered.
    std::string m_unknown;
    /// The keys being resolved, outermost first.
    std::vector<std::string> m_keys;
};

} // namespace ZEVO::Engine::UI
