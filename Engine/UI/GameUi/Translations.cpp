// Decides a key's text in the player's language or untranslated, the level's own or the game's, with its references to
// other texts expanded, and the longest that a key's text is in any language.

#include "Engine/UI/GameUi/Translations.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/localization.view.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Localization.h"

#include <algorithm>

namespace ZEVO::Engine::UI {

using namespace Platform;

void Translations::SetDataTranslationEntries(const Native::NativeDataFile& level)
{
    m_code = m_language == Language::Player && m_localization ? m_localization->CurrentLanguageCode() : "";
    m_cachedTranslations.clear();
    m_longest.clear();
    m_entries.clear();
    for (const auto& [key, entry] : level.LocalizationEntries()) {
        Entry& kept = m_entries[std::string(key)];
        kept.Text = entry.Text().ToString();
        for (const auto& [code, translation] : entry.Translations())
            kept.Translated[code.ToString()] = translation.Text().ToString();
    }
}

auto Translations::Chosen() const -> Choice
{
    if (m_language == Language::Untranslated || !m_localization)
        return {"", std::string(Localization::DefaultLanguage)};
    return {m_code, m_localization->CurrentLanguage()};
}

bool Translations::Knows(const std::string& key) const
{
    return m_entries.contains(key) || GameText(Chosen(), key);
}

std::optional<std::string> Translations::GameText(const Choice& choice, const std::string& key) const
{
    return m_localization ? m_localization->TranslateIn(choice.Name, key) : std::nullopt;
}

const std::string& Translations::GetTranslationResolvingReferences(const std::string& key)
{
    if (const auto cached = m_cachedTranslations.find(key); cached != m_cachedTranslations.end())
        return cached->second;
    // Scripts may ask for a new key at every call: only the keys that the level or the game translates are remembered,
    // and there are only so many of those.
    if (!Knows(key))
        return m_unknown;
    return m_cachedTranslations[key] = GetTranslationResolvingReferences(key, {});
}

std::string Translations::GetTranslationResolvingReferences(const std::string& key, const Parameters& parameters)
{
    return Resolve(key, Chosen(), parameters, false);
}

std::size_t Translations::LongestText(const std::string& key)
{
    if (const auto known = m_longest.find(key); known != m_longest.end())
        return known->second;
    // Every language that a player may see, whichever this one chose, and the text before any translation.
    std::vector<Choice> choices{Chosen(), {"", std::string(Localization::DefaultLanguage)}};
    if (m_localization) {
        for (Localization::LanguageName& language : m_localization->Languages())
            choices.push_back({std::move(language.Code), std::move(language.Name)});
    }
    std::size_t longest = 0;
    for (const Choice& choice : choices)
        longest = std::max(longest, Resolve(key, choice, {}, true).size());
    // A key that no language has is not remembered, as scripts may make up keys without end.
    if (longest > 0)
        m_longest[key] = longest;
    return longest;
}

std::string Translations::Resolve(const std::string& key, const Choice& choice, const Parameters& parameters,
                                  bool quiet)
{
    if (std::ranges::count(m_keys, key) > 0) {
        if (!quiet)
            Log::Error("Detected circular localization key references: {} => {}", Join(m_keys, " => "), key);
        return "<invalid>";
    }
    m_keys.push_back(key);
    const ScopeExit resolved([this] { m_keys.pop_back(); });

    std::string text;
    if (const auto own = m_entries.find(key); own != m_entries.end()) {
        const auto translated =
            choice.Code.empty() ? own->second.Translated.end() : own->second.Translated.find(choice.Code);
        text = translated == own->second.Translated.end() ? own->second.Text : translated->second;
    } else {
        text = GameText(choice, key).value_or("");
    }
    text = ExpandReferences(text, choice, quiet);
    for (const auto& [name, value] : parameters)
        text = ReplaceAll(text, "{[" + name + "]}", value);
    return ReplaceAll(text, "\\n", "\n");
}

std::string Translations::ExpandReferences(std::string_view text, const Choice& choice, bool quiet)
{
    std::string result;
    for (std::size_t open = text.find("{{"); open != text.npos; open = text.find("{{")) {
        // A key has at least one character, and no line break.
        const std::size_t close = text.find("}}", open + 3);
        if (close == text.npos || text.find('\n', open) < close) {
            result += text.substr(0, open + 1);
            text.remove_prefix(open + 1);
            continue;
        }
        const std::string key(text.substr(open + 2, close - open - 2));
        const std::string referenced = Resolve(key, choice, {}, quiet);
        if (referenced.empty() && !quiet)
            Log::Error("Localization key {} not found.", Escaped(key));
        result.append(text.substr(0, open)).append(referenced);
        text.remove_prefix(close + 2);
    }
    return result.append(text);
}

} // namespace ZEVO::Engine::UI
