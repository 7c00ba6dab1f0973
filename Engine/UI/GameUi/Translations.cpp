// Decides a text in the player's language: the level's own or the game's, with its references to other texts expanded.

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
    const std::string language = m_localization ? m_localization->CurrentLanguageCode() : "";
    m_cachedTranslations.clear();
    m_dataTranslations.clear();
    for (const auto& [key, entry] : level.LocalizationEntries()) {
        std::string& text = m_dataTranslations[std::string(key)] = entry.Text().ToString();
        for (const auto& [code, translation] : entry.Translations()) {
            if (code == language)
                text = translation.Text().ToString();
        }
    }
}

const std::string& Translations::GetTranslationResolvingReferences(const std::string& key)
{
    if (const auto cached = m_cachedTranslations.find(key); cached != m_cachedTranslations.end())
        return cached->second;
    // Scripts may ask for a new key at every call: only the keys that the level or the game translates are remembered,
    // and there are only so many of those.
    if (!m_dataTranslations.contains(key) && !(m_localization && m_localization->Translate(key)))
        return m_unknown;
    return m_cachedTranslations[key] = GetTranslationResolvingReferences(key, {});
}

std::string Translations::GetTranslationResolvingReferences(const std::string& key, const Parameters& parameters)
{
    if (std::ranges::count(m_keys, key) > 0) {
        Log::Error("Detected circular localization key references: {} => {}", Join(m_keys, " => "), key);
        return "<invalid>";
    }
    m_keys.push_back(key);
    const ScopeExit resolved([this] { m_keys.pop_back(); });

    std::string text;
    if (const auto own = m_dataTranslations.find(key); own != m_dataTranslations.end())
        text = own->second;
    else if (m_localization)
        text = m_localization->Translate(key).value_or("");
    text = ExpandReferences(text);
    for (const auto& [name, value] : parameters)
        text = ReplaceAll(text, "{[" + name + "]}", value);
    return ReplaceAll(text, "\\n", "\n");
}

std::string Translations::ExpandReferences(std::string_view text)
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
        const std::string referenced = GetTranslationResolvingReferences(key, {});
        if (referenced.empty())
            Log::Error("Localization key {} not found.", Escaped(key));
        result.append(text.substr(0, open)).append(referenced);
        text.remove_prefix(close + 2);
    }
    return result.append(text);
}

} // namespace ZEVO::Engine::UI
