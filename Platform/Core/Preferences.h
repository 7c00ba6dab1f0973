#pragma once

// The user's stored settings.

#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"

namespace ZEVO::Platform {

/// The user's stored settings: integers, floats and texts by key. A key that is absent, or that holds another kind,
/// reads as the fallback. Every change is written at once, to a file that only the user may read, since settings may
/// hold secrets; a failed write is logged and the value holds for this run.
class Preferences {
public:
    /// Kept in memory only.
    Preferences() = default;

    /// A damaged file is logged and set aside as "<file>.damaged", or "<file>.damaged.2" and on beside earlier ones
    /// (`KeepDamaged`), so that the next write does not destroy it.
    explicit Preferences(Path file);

    bool HasKey(std::string_view key) const { return m_values.Find(key) != nullptr; }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, value); }
    void DeleteKey(std::string_view key);

private:
    const Json* Find(std::string_view key, JsonType type) const;
    void Set(std::string_view key, Json value);
    void Save() const;

    Path m_file;
    Json m_values = Json::Object();
};

} // namespace ZEVO::Platform
