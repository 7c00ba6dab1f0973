// Writes the record structs that lie in a data image.

#include "Tools/ViewGenerator/Output.h"

namespace ZEVO::Tools {

using Schema::Field;
using Schema::FieldType;
using Schema::Message;

namespace {

// Gives the type of one element, and of a map's value, because Type describes those for lists and
// maps. Messages are held through a pointer, so a record needs only the forward declaration of its
// target and can refer to its own type.
std::string ElementType(const Field& field)
{
    if (field.Type == FieldType::Message)
        return fmt::format("Native::NativePointer<{}>", field.Target.Record());
    return field.Type == FieldType::String ? "Native::NativeString" : ValueType(field);
}

std::string MemberType(const Field& field)
{
    // Keys need no lookup here: ReadField in Schema.cpp refuses maps whose keys are not strings.
    if (field.IsMap)
        return fmt::format("Native::NativeMap<Native::NativeString, {}>", ElementType(field));
    if (field.IsRepeated)
        return fmt::format("Native::NativeList<{}>", ElementType(field));
    // An image can hold any byte here, which a bool cannot.
    return field.Type == FieldType::Bool ? "std::uint8_t" : ElementType(field);
}

/// A member that goes with a has-flag or a case is private, so that the two cannot disagree.
bool HasAccessors(const Field& field)
{
    // Lists, maps and messages outside a oneof have neither flag nor case, so they stay public
    // members without accessors.
    return field.IsScalar() || field.Oneof != Schema::None;
}

void WriteAccessors(CodeWriter& out, const Message& message, const Field& field)
{
    // This is ElementType and not MemberType, so a bool is stored as a byte but read and set as a
    // bool.
    const std::string type = ElementType(field);
    std::string markSet = fmt::format("m_has{} = 1", field.Name);
    // The getter returns the member without looking at the flag. The accessors name m_has<Name>,
    // which WriteMembers declares only where HasOffset is set, so a scalar outside a oneof must
    // have been given one.
    if (field.Oneof == Schema::None) {
        out.Line("    {0} {1}() const {{ return m_{1}; }}", type, field.Name);
        if (!message.HasFieldNamed("Has" + field.Name))
            out.Line("    bool Has{0}() const {{ return m_has{0}; }}", field.Name);
    } else {
        // The case decides what is visible. For an Int32 field Foo with number 3 in oneof Target,
        // the getter returns m_TargetCase == 3 ? std::int32_t(m_Foo) : std::int32_t(), so a member
        // that is not selected reads as an empty value.
        const std::string selected = fmt::format("m_{}Case", message.Oneofs[field.Oneof].Name);
        out.Line("    {0} {1}() const {{ return {2} == {3} ? {0}(m_{1}) : {0}(); }}", type, field.Name, selected,
                 field.Number);
        // Setting one member selects it by its number; the other members keep their bytes but are
        // no longer read.
        markSet = fmt::format("{} = {}", selected, field.Number);
    }
    // A message in a oneof gets a getter but no setter.
    if (field.IsScalar())
        out.Line("    void Set{0}({1} value) {{ m_{0} = value; {2}; }}", field.Name, type, markSet);
}

void WriteMembers(CodeWriter& out, const Message& message)
{
    // The three loops declare members in the order that LayOut places them: fields, then cases,
    // then has-flags. Change both together, or the offsets in the comments and the asserted size
    // no longer hold.
    for (const Field& field : message.Fields) {
        const bool isPrivate = HasAccessors(field);
        out.Line("{}: {} {}{}{{}}; // at {}", isPrivate ? "private" : "public", MemberType(field),
                 isPrivate ? "m_" : "", field.Name, field.Offset);
    }
    for (const Schema::Oneof& oneof : message.Oneofs)
        out.Line("private: std::int32_t m_{}Case{{}}; // at {}", oneof.Name, oneof.CaseOffset);
    for (const Field& field : message.Fields) {
        if (field.HasOffset != Schema::None)
            out.Line("private: std::uint8_t m_has{}{{}}; // at {}", field.Name, field.HasOffset);
    }
}

void WriteClass(CodeWriter& out, const Message& message)
{
    out.Line("\nclass {} {{\npublic:", message.Name.Flat);
    out.NestedAliases(message, &Schema::TypeName::Record);
    out.Line("    static const Native::NativeMessageDescriptor& Descriptor;\n");
    for (const Field& field : message.Fields) {
        if (HasAccessors(field))
            WriteAccessors(out, message, field);
    }
    for (const Schema::Oneof& oneof : message.Oneofs)
        out.Line("    {0} {1}Case() const {{ return {0}(m_{1}Case); }}", oneof.Case.Name.Short, oneof.Name);
    WriteMembers(out, message);
    // Makes the compiler confirm the layout that was worked out from the schema. Only the total
    // size and the alignment are compared; the single offsets appear just as comments.
    out.Line("}};\nstatic_assert(sizeof({0}) == {1} && alignof({0}) == {2});", message.Name.Flat, message.Size,
             message.Alignment);
}

} // namespace

std::string RecordHeader(std::span<const Schema::File> files)
{
    CodeWriter out;
    out.Line("#pragma once\n\n#include \"Engine/Definitions/Forward.h\"");
    out.Line("#include \"Engine/Native/Memory/NativeList.h\"\n#include \"Engine/Native/Reflection/Descriptors.h\"");
    for (const Schema::File& file : files) {
        out.Line("\nnamespace ZEVO::Engine::{}Native {{", file.Family);
        for (const Message& message : file.Messages)
            WriteClass(out, message);
        out.Line("\n}}");
    }
    return out.Text();
}

} // namespace ZEVO::Tools
