// Decides how stored settings are read (a missing or mistyped key reads as the fallback) and written, to a file for the
// user alone.

#include "Platform/Core/Preferences.h"

#include "Platform/Core/Log.h"

namespace ZEVO::Platform {

Preferences::Preferences(Path file) : m_file(std::move(file))
{
    if (!FileExists(m_file))
        return;
    // A file written by an older version may be open to others; from now on it is the user's alone.
    namespace fs = std::filesystem;
    std::error_code ignored;
    if ((fs::status(m_file, ignored).permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
        fs::permissions(m_file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ignored);
    try {
        m_values = Json::Parse(ReadTextFile(m_file)).Members();
    } catch (const std::runtime_error& error) {
        // Kept as the save file's damaged copies are, beside any earlier one; they hold secrets too.
        try {
            const Path kept = KeepDamaged(m_file, m_file.string() + ".damaged", FileAccess::OwnerOnly);
            std::filesystem::remove(m_file, ignored);
            Log::Error("The preferences in {} are damaged, kept as {}, and start afresh. {}", m_file.string(),
                       kept.filename().string(), error.what());
        } catch (const std::runtime_error& unkept) {
            Log::Error("The preferences in {} are damaged and start afresh. {} {}", m_file.string(), error.what(),
                       unkept.what());
        }
    }
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const
{
    const Json* const value = Find(key, JsonType::Int);
    return value ? value->AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const
{
    const Json* const value = Find(key, JsonType::Double);
    return value ? value->AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const
{
    const Json* const value = Find(key, JsonType::String);
    return value ? value->AsString() : std::string(fallback);
}

void Preferences::DeleteKey(std::string_view key)
{
    if (m_values.Remove(key))
        Save();
}

const Json* Preferences::Find(std::string_view key, JsonType type) const
{
    const Json* const value = m_values.Find(key);
    return value && value->Type() == type ? value : nullptr;
}

void Preferences::Set(std::string_view key, Json value)
{
    if (m_values[key] == value)
        return;
    m_values[key] = std::move(value);
    Save();
}

void Preferences::Save() const
{
    if (m_file.empty())
        return;
    try {
        // Secrets are among the settings: a client's, and the sign-in.
        WriteTextFile(m_file, m_values.Dump(2) + '\n', FileAccess::OwnerOnly);
    } catch (const std::runtime_error& error) {
        Log::Error("The preferences were not saved. {}", error.what());
    }
}

} // namespace ZEVO::Platform
