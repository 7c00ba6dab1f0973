// Decides the player's language and a term's text, and the overrides that a level lays over them
// (`LocalizationOverride`).

#include "Platform/Scene/Localization.h"

#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <utility>

namespace ZEVO::Platform {

// Gathers the languages and assets of a scene's sources into flat lists, which lookups walk in
// order, so that the first match wins. A lookup tries the wanted language and then the default
// one. An override writes into the shared `Language` objects themselves and keeps the old texts to
// put back, so changed texts show in lookups at once, while added assets reach them only after
// `UpdateSources`.
void ReadValue(const FieldReader& reader, TermTable& table)
{
    reader.ForEachMember(
        [&](const std::string& term, const FieldReader& text) { table.Texts.Set(term, text.Read<std::string>()); });
}

void Language::Describe(Fields& fields)
{
    fields.Add("Name", Name);
    fields.Add("Code", Code);
    fields.Add("RightToLeft", RightToLeft);
    fields.Add("Terms", Terms);
}

void LanguageSource::Describe(Fields& fields)
{
    fields.Add("Languages", Languages);
    fields.Add("Assets", Assets);
}

Localization::Localization(Preferences& preferences)
    : m_preferences(preferences), m_chosen(preferences.GetString(PreferenceKey))
{
    // An empty stored name counts as no choice.
    if (m_chosen.empty())
        m_chosen = DefaultLanguage;
}

void Localization::UpdateSources(const Scene& scene)
{
    m_languages.clear();
    m_assets.clear();
    for (const LanguageSource* source : scene.FindAll<LanguageSource>(Search::All)) {
        m_languages.insert(m_languages.end(), source->Languages.begin(), source->Languages.end());
        m_assets.insert(m_assets.end(), source->Assets.begin(), source->Assets.end());
    }
    // Sources may hold null entries. Lookups dereference the gathered pointers unchecked, so the
    // nulls have to go first.
    std::erase(m_languages, nullptr);
    std::erase(m_assets, nullptr);
    ++m_revision;
}

void Localization::ChooseLanguage(std::string name)
{
    // Stored before the name is moved from. An empty name is stored as it is, and the constructor
    // turns it into the default again.
    m_preferences.SetString(PreferenceKey, name);
    m_chosen = name.empty() ? std::string(DefaultLanguage) : std::move(name);
    ++m_revision;
}

const Language* Localization::Current() const
{
    // With "French" chosen and "German" and "English" offered, this finds "English"; without
    // "English" it ends at the first language, "German".
    for (const std::string_view name : {std::string_view(m_chosen), DefaultLanguage}) {
        for (const std::shared_ptr<Language>& language : m_languages) {
            if (language->Name == name)
                return language.get();
        }
    }
    return m_languages.empty() ? nullptr : m_languages.front().get();
}

std::string Localization::CurrentLanguage() const
{
    return Current() ? Current()->Name : m_chosen;
}

std::string Localization::CurrentLanguageCode() const
{
    return Current() ? Current()->Code : "en";
}

bool Localization::IsRightToLeft() const
{
    return Current() && Current()->RightToLeft;
}

std::optional<std::string> Localization::Translate(std::string_view term) const
{
    // The temporary name outlives the call, so viewing it is enough.
    return TranslateIn(CurrentLanguage(), term);
}

std::optional<std::string> Localization::TranslateIn(std::string_view language, std::string_view term) const
{
    // A language may be spread over several files.
    for (const std::string_view name : {language, DefaultLanguage}) {
        for (const std::shared_ptr<Language>& language : m_languages) {
            // A file without the term doesn't end the search: later files of the same language
            // come next, and the default language only after all of them. An empty text counts as
            // found, since only the pointer is tested.
            if (const std::string* text = language->Name == name ? language->Terms.Texts.Find(term) : nullptr)
                return *text;
        }
    }
    return std::nullopt;
}

auto Localization::Languages() const -> std::vector<LanguageName>
{
    std::vector<LanguageName> names;
    for (const std::shared_ptr<Language>& language : m_languages) {
        // Further files of a language are skipped, so its code comes from the first.
        if (std::ranges::find(names, language->Name, &LanguageName::Name) == names.end())
            names.push_back({language->Name, language->Code});
    }
    return names;
}

std::shared_ptr<Asset> Localization::FindAnyAsset(std::string_view name) const
{
    // The name alone decides. `FindAsset` casts this one result, so a first match of another type
    // gives null even if a fitting asset follows.
    const auto found = std::ranges::find(m_assets, name, &Asset::Name);
    return found == m_assets.end() ? nullptr : *found;
}

const std::shared_ptr<Language>* Localization::CurrentLanguageIn(const LanguageSource& source) const
{
    const Language* current = Current();
    // This reads the source's own list, which may still hold nulls. The result points into that
    // list and is good only until the list changes.
    const auto found = std::ranges::find_if(
        source.Languages, [&](const auto& language) { return language && current && language->Name == current->Name; });
    return found == source.Languages.end() ? nullptr : &*found;
}

LocalizationOverride::LocalizationOverride(Scene& scene) : m_scene(scene)
{
    const Localization* localization = scene.FindService<Localization>();
    for (LanguageSource* source : scene.FindAll<LanguageSource>(Search::All)) {
        const std::shared_ptr<Language>* language = localization ? localization->CurrentLanguageIn(*source) : nullptr;
        if (language) {
            m_source = Handle<LanguageSource>(*source);
            // Shared ownership lets the texts be restored even after the source is gone.
            m_language = *language;
            return;
        }
    }
}

LocalizationOverride::~LocalizationOverride()
{
    RestoreTexts();
}

bool LocalizationOverride::SetTermText(std::string_view term, std::string text)
{
    std::string* current = m_language ? m_language->Terms.Texts.Find(term) : nullptr;
    if (!current)
        return false;
    // Each change gets its own record, even for a term that was changed before; `RestoreTexts`
    // relies on their order.
    m_terms.push_back({m_language, std::string(term), std::exchange(*current, std::move(text))});
    return true;
}

void LocalizationOverride::AddAsset(std::shared_ptr<Asset> asset)
{
    if (LanguageSource* source = m_source.Get(); source && asset) {
        source->Assets.push_back(asset);
        m_assets.push_back(std::move(asset));
    }
}

void LocalizationOverride::Refresh()
{
    if (Localization* localization = m_scene.FindService<Localization>())
        localization->UpdateSources(m_scene);
}

void LocalizationOverride::RestoreTexts()
{
    // Newest first, so that a term changed twice ends at its first text: "A" to "B" to "C" records
    // "A" and "B", and going back sets "B", then "A".
    for (auto change = m_terms.rbegin(); change != m_terms.rend(); ++change) {
        if (std::string* text = change->Target->Terms.Texts.Find(change->Term))
            *text = std::move(change->Previous);
    }
    // Without this, the destructor would restore again after `Undo`, from texts already moved
    // away.
    m_terms.clear();
}

void LocalizationOverride::Undo()
{
    // Noted before the lists are emptied, so that an undo with nothing to take back doesn't cause
    // a refresh.
    const bool changed = !m_terms.empty() || !m_assets.empty();
    RestoreTexts();
    if (LanguageSource* source = m_source.Get()) {
        for (const std::shared_ptr<Asset>& asset : m_assets) {
            // Takes out one entry per added asset, so one that the source also listed by itself
            // stays listed.
            if (const auto added = std::ranges::find(source->Assets, asset); added != source->Assets.end())
                source->Assets.erase(added);
        }
    }
    m_assets.clear();
    if (changed)
        Refresh();
}

} // namespace ZEVO::Platform
