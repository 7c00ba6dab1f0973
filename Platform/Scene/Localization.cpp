#include "Platform/Scene/Localization.h"

#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Platform {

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
}

Localization::Localization(Preferences& preferences)
    : m_preferences(preferences), m_chosen(preferences.GetString(PreferenceKey))
{
    if (m_chosen.empty())
        m_chosen = DefaultLanguage;
}

void Localization::UpdateSources(const Scene& scene)
{
    m_languages.clear();
    for (const LanguageSource* source : scene.FindAll<LanguageSource>(Search::All))
        m_languages.insert(m_languages.end(), source->Languages.begin(), source->Languages.end());
    std::erase(m_languages, nullptr);
}

void Localization::ChooseLanguage(std::string name)
{
    m_preferences.SetString(PreferenceKey, name);
    m_chosen = name.empty() ? std::string(DefaultLanguage) : std::move(name);
}

const Language* Localization::Current() const
{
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
    // A language may be spread over several files.
    const std::string current = CurrentLanguage();
    for (const std::string_view name : {std::string_view(current), DefaultLanguage}) {
        for (const std::shared_ptr<Language>& language : m_languages) {
            if (const std::string* text = language->Name == name ? language->Terms.Texts.Find(term) : nullptr)
                return *text;
        }
    }
    return std::nullopt;
}

} // namespace ZEVO::Platform
