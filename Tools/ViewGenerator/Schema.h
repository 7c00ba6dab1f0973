#pragma once

#include "Engine/Native/Reflection/Descriptors.h"
#include "Platform/Core/Bytes.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

/// The schema as the generated code needs it: with C++ names, record layouts and cache slots worked out.
namespace ZEVO::Tools::Schema {

using Engine::Native::FieldType;

constexpr int None = Engine::Native::NativeFieldDescriptor::None;

/// A generated type. Nested classes cannot be declared ahead, so `Unit.HealthBarOption` becomes the class
/// `Unit_HealthBarOption`, and `Unit::Types::HealthBarOption` an alias of it.
struct TypeName {
    /// "Proto" or "Trigger": what the namespaces of the type's package start with.
    std::string Family;
    std::string Flat;
    std::string Short;

    /// Qualified, because accessors are often named like types. Enumerations lie beside the records.
    std::string Record() const { return Family + "Native::" + Flat; }
    std::string View() const { return Family + "NativeWithParent::" + Flat; }
};

struct Enum {
    struct Value {
        int Number;
        std::string Name;
        std::string ProtoName;
    };

    TypeName Name;
    std::string FullName;
    std::vector<Value> Values;
};

struct Field {
    std::string Name;
    std::string ProtoName;
    std::string JsonName;
    int Number = 0;

    /// Of the elements or the map's values, where there are any.
    FieldType Type = FieldType::Double;

    /// The enumeration or the message.
    TypeName Target;
    bool IsRepeated = false;
    bool IsMap = false;

    /// Index into the message's oneofs.
    int Oneof = None;
    int Offset = 0;
    int HasOffset = None;

    double DefaultNumber = 0;
    std::optional<std::string> DefaultText;

    std::string ReferenceCategory;
    std::string IdName;
    int IdSlot = None;
    bool ResolveAlways = false;

    bool IsCollection() const { return IsRepeated || IsMap; }
    bool IsScalar() const { return !IsCollection() && Type != FieldType::Message; }
};

struct Oneof {
    std::string Name;
    Enum Case;
    int CaseOffset = 0;
};

struct Message {
    TypeName Name;
    std::string FullName;
    std::vector<Field> Fields;
    std::vector<Oneof> Oneofs;
    std::vector<TypeName> NestedMessages;
    std::vector<TypeName> NestedEnums;
    int Size = 1;
    int Alignment = 1;
    int SlotCount = 0;

    /// Derived accessors such as `HasKey` give way to a field of the same name.
    bool HasFieldNamed(std::string_view name) const;
};

struct File {
    /// The file's name without ".proto".
    std::string Stem;
    std::string Family;

    /// Stems of the other files whose types this one's fields use.
    std::set<std::string> Uses;

    /// Nested ones and oneof cases included.
    std::vector<Enum> Enums;
    std::vector<Message> Messages;
};

/// Reads a serialized `FileDescriptorSet` that includes its imports. Throws, naming the field, for what records
/// cannot hold and for options that make no sense.
std::vector<File> Load(Platform::ByteSpan descriptorSet);

/// Places the members by the one layout rule: fields in order, then the oneofs' cases, then the has-flags.
void LayOut(Message& message);

} // namespace ZEVO::Tools::Schema
