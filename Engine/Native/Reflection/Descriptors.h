#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Constant tables that say how each message (`NativeMessageDescriptor`) and field (`NativeFieldDescriptor`) is laid out
// and read. The view generator writes them; inheritance, caching, reference resolution, conversion and verification
// are each written once over them.

namespace ZEVO::Engine::Native {

/// Scripts see these numbers. They are not the ones in protobuf's own descriptors.
enum class FieldType : std::uint8_t {
    Double,
    Float,
    Int64,
    UInt64,
    Int32,
    Fixed64,
    Fixed32,
    Bool,
    String,
    Group,
    Message,
    Bytes,
    UInt32,
    SFixed32,
    SFixed64,
    SInt32,
    SInt64,
    Enum,
};

std::string_view ToString(FieldType type);

/// The width of one value of the type in a record or a list.
constexpr int StoredSize(FieldType type)
{
    using enum FieldType;
    if (type == Bool)
        return 1;
    return type == Float || type == Int32 || type == UInt32 || type == Enum ? 4 : 8;
}

/// Strings and messages are stored as pointers, which are two 32-bit numbers.
constexpr int StoredAlignment(FieldType type)
{
    return type == FieldType::String || type == FieldType::Message ? 4 : StoredSize(type);
}

struct NativeEnumDescriptor {
    struct Value {
        int Number;

        /// As in code: "TargetUnit".
        std::string_view Name;

        /// As in the schema: "TARGET_UNIT".
        std::string_view ProtoName;
    };

    std::string_view FullName;
    std::span<const Value> Values;

    const Value* Find(int number) const;

    /// By either name.
    const Value* Find(std::string_view name) const;

    /// The name in code, or the number in decimal when it has none.
    std::string NameOf(int number) const;
};

/// The name in code of a generated enumeration's value. `DescriptorOf` is generated beside each of them.
template <typename Enum>
std::string EnumName(Enum value)
{
    return DescriptorOf(value).NameOf(static_cast<int>(value));
}

struct NativeMessageDescriptor;

struct NativeFieldDescriptor {
    static constexpr int None = -1;

    int Number = 0;

    /// Of the elements, for a repeated field; `Message` for a map.
    Native::FieldType FieldType = Native::FieldType::Double;
    std::string_view ProtoName;
    std::string_view JsonName;

    const NativeEnumDescriptor* EnumType = nullptr;

    /// For a single or repeated message field.
    const NativeMessageDescriptor* MessageType = nullptr;

    /// Every map leads from strings to messages.
    bool IsMap = false;
    const NativeMessageDescriptor* ValueMessageType = nullptr;
    bool IsRepeated = false;

    /// Byte offsets in the record: of the value, of its has-flag, and of the case of the oneof it belongs to.
    int Offset = 0;
    int HasOffset = None;
    int CaseOffset = None;

    /// What a view reads when no layer sets the field. Bools and enumerations count as numbers.
    double DefaultNumber = 0;
    std::u16string_view DefaultText;

    /// For a field that names definitions: their id space, and the view's cache slot for the id or the id list.
    std::string_view ReferenceCategory;
    int IdSlot = None;
    bool ResolveAlways = false;

    bool IsInOneof() const { return CaseOffset != None; }

    /// Only single numbers, bools, enumerations and strings are written; the rest change through their own views.
    bool HasSetter() const { return FieldType != Native::FieldType::Message && !IsRepeated; }
};

struct NativeMessageDescriptor {
    /// "zevo.engine.proto.Unit.HealthBarOption".
    std::string_view FullName;

    /// In declaration order, which is also the order in the record and in a view's cache.
    std::span<const NativeFieldDescriptor> Fields;

    int RecordSize = 1;
    int RecordAlignment = 1;

    /// Cache slots of a view: one for each field, then one for each resolved id.
    int SlotCount = 0;

    /// The first field with this schema name, else the first with this JSON name, else null.
    const NativeFieldDescriptor* FindField(std::string_view name) const;
};

} // namespace ZEVO::Engine::Native
