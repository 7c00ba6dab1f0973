#pragma once

#include "Engine/Data/Catalogue/Conversions.h"
#include "Platform/Core/Log.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Data {

class EffectBase;
struct UnitInfo;

/// Resolves names for one effect while its kind builds its fields, and gathers the faults.
class EffectBuilder {
public:
    EffectBuilder(const EffectBase& effect, SharedData& sharedData, std::string& output);

    SharedData& Catalogues() const { return m_sharedData; }
    bool IsValid() const { return m_valid; }

    /// Appends the effect's debug name and the text, which brings its own line break. The texts that it quotes are
    /// escaped, as the log's messages escape theirs, since the faults reach the log as lines.
    template <typename... Args>
    void Fail(fmt::format_string<const Args&...> format, const Args&... arguments)
    {
        FailWith(fmt::format("{} : {}", m_debugName,
                             fmt::vformat(format, fmt::make_format_args(Platform::Log::Quoted(arguments)...))));
    }

    /// Appends the text as it is: the names that it quotes are the caller's to escape.
    void FailWith(std::string_view text);

    /// Null, and a fault, if the name has no effect.
    const EffectBase* Effect(Native::NativeStringView name);
    /// An empty name leaves `field` as it is.
    void OptionalEffect(Native::NativeStringView name, const EffectBase*& field);
    /// Leaves out what does not resolve.
    std::vector<const EffectBase*> Effects(Native::NativeStringListView names);

    StrongDataReference<UnitInfo> Unit(Native::NativeStringView name);

    /// `what` words the fault, as in "unit reference".
    template <typename T>
    StrongDataReference<T> Reference(Native::NativeStringView name, const GameData<T>& data, std::string_view what)
    {
        auto reference = ReferenceTo<T>(name);
        if (!reference.Resolve(data))
            Fail("Invalid {} <{}>.\n", what, reference.Name());
        return reference;
    }

    void CheckValidators(Native::NativeStringListView names, std::string_view where);

private:
    std::string m_debugName;
    SharedData& m_sharedData;
    std::string& m_output;
    bool m_valid = true;
};

} // namespace ZEVO::Engine::Data
