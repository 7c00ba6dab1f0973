#pragma once

// Reads and writes a field at the end of a path.

#include "Engine/Native/Reflection/NativeValue.h"

#include <optional>
#include <vector>

namespace ZEVO::Engine::Native {

/// Reads and writes the field at the end of a path, in any view of the message that the path starts at. Build one when
/// the data is loaded and keep it. A write lands in the target's own records; its parents are left alone.
///
/// Indices and keys are looked up at each use, which throws for one that is missing.
class NativeProtoModifier {
public:
    Native::FieldType FieldType() const { return m_field->FieldType; }
    const NativeEnumDescriptor* EnumType() const { return m_field->EnumType; }

    /// The path ends at a whole map or list. `Get` gives its view, and the typed operations do nothing.
    bool IsMap() const { return m_field->IsMap; }
    bool IsRepeated() const { return m_field->IsRepeated && !m_element; }

    /// These look at the field's type alone, so they hold for a whole list too.
    bool IsBool() const { return FieldType() == Native::FieldType::Bool; }
    bool IsEnum() const { return FieldType() == Native::FieldType::Enum; }
    bool IsString() const { return FieldType() == Native::FieldType::String; }
    bool IsNumber() const;

    NativeValue Get(MessageView target) const;
    void Set(MessageView target, const NativeValue& value) const;

    /// On a field of another type the getters give false, 0 and nothing, and the setters do nothing.
    bool GetBool(MessageView target) const;
    double GetNumber(MessageView target) const;
    std::optional<std::string> GetString(MessageView target) const;
    void SetBool(MessageView target, bool value) const;
    void SetString(MessageView target, std::string_view value) const;

    /// Integers are cut toward zero and saturate, NaN gives 0, and negative values wrap in unsigned fields.
    void SetNumber(MessageView target, double value) const;

private:
    friend NativeProtoModifier BuildModifier(const NativeMessageDescriptor&, std::span<const std::string>);

    /// From a view into a sub-message, an element of a list or an entry of a map.
    struct Step {
        const NativeFieldDescriptor* Field;
        int Index = 0;
        std::string Key;
    };

    NativeProtoModifier() = default;

    bool IsSingle() const { return !IsMap() && !IsRepeated(); }
    MessageView Owner(MessageView target) const;

    std::vector<Step> m_steps;
    const NativeFieldDescriptor* m_field = nullptr;
    std::optional<int> m_element;
};

/// A path is made of field names (schema or JSON), list indices and map keys: {"key_mappings", "0", "id"}.
/// Throws when it does not lead to a plain value, a list or a map.
NativeProtoModifier BuildModifier(const NativeMessageDescriptor& native, std::span<const std::string> path);

} // namespace ZEVO::Engine::Native
