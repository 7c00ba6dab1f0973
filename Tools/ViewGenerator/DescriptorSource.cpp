// Writes the constant descriptor tables of each schema file, which the native layer reads records by.

#include "Platform/Core/Text.h"
#include "Tools/ViewGenerator/Output.h"

namespace ZEVO::Tools {

using Schema::Field;
using Schema::FieldType;
using Schema::Message;

namespace {

/// A name for a table that no other family's type of the same name shares.
std::string TableName(const Schema::TypeName& type, std::string_view suffix)
{
    // Family "A" and flat name "B" with the suffix "Type" give `A_B_Type`. Users of a table
    // rebuild its name here, so both sides must pass the same suffix.
    return fmt::format("{}_{}_{}", type.Family, type.Flat, suffix);
}

std::string Utf16Literal(std::string_view text)
{
    std::string literal = "u\"";
    // Escapes every unit, so "ab" becomes `u"\x61\x62"`. Quotes and backslashes need no special
    // case, and no plain character can follow a hex escape and be read as one of its digits. A
    // character outside the basic plane gives two escapes.
    for (const char16_t unit : Platform::ToUtf16(text))
        literal += fmt::format("\\x{:x}", static_cast<unsigned>(unit));
    return literal + '"';
}

/// The initialiser of a `NativeFieldDescriptor`, without the members that keep their defaults.
std::string FieldRow(const Message& message, const Field& field)
{
    // C++ wants designated initialisers in the order of the members' declaration, so the calls
    // below can't be reordered freely.
    std::string row = fmt::format(R"(.Number = {}, .FieldType = FieldType::{}, .ProtoName = "{}", .JsonName = "{}")",
                                  field.Number, EnumeratorOf(field.Type), field.ProtoName, field.JsonName);
    // `applies` only decides whether the text is added. The value is worked out in either case, so
    // it must be valid for every field.
    const auto add = [&](bool applies, std::string_view member, const auto& value) {
        if (applies)
            row += fmt::format(", .{} = {}", member, value);
    };
    // Built for every field, but used only where the target is a message or the value of a map.
    const std::string target = fmt::format("&{}::Descriptor", field.Target.View());
    // Names the table that `WriteEnum` writes with the same suffix.
    add(field.Type == FieldType::Enum, "EnumType", "&" + TableName(field.Target, "Type"));
    // A map is left out here because its target goes into `ValueMessageType` instead.
    add(field.Type == FieldType::Message && !field.IsMap, "MessageType", target);
    add(field.IsMap, "IsMap", true);
    add(field.IsMap, "ValueMessageType", target);
    add(field.IsRepeated, "IsRepeated", true);
    add(true, "Offset", field.Offset);
    add(field.HasOffset != Schema::None, "HasOffset", field.HasOffset);
    // A real `if` rather than a condition for `add`: the argument would index `Oneofs` with `None`
    // for a field outside any oneof.
    if (field.Oneof != Schema::None)
        add(true, "CaseOffset", message.Oneofs[field.Oneof].CaseOffset);
    add(field.DefaultNumber != 0, "DefaultNumber", field.DefaultNumber);
    add(field.DefaultText.has_value(), "DefaultText", Utf16Literal(field.DefaultText.value_or("")));
    // `LayOut` gives an id slot only to fields with a reference category, so these two members
    // appear together.
    add(field.IdSlot != Schema::None, "ReferenceCategory", '"' + field.ReferenceCategory + '"');
    add(field.IdSlot != Schema::None, "IdSlot", field.IdSlot);
    add(field.ResolveAlways, "ResolveAlways", true);
    return row;
}

// Writes the values, then the type that refers to them, then the function that returns the type.
// Doubled braces are how fmt prints single ones.
void WriteEnum(CodeWriter& out, const Schema::Enum& type)
{
    const std::string values = TableName(type.Name, "Values");
    const std::string table = TableName(type.Name, "Type");
    out.Line("\nconstexpr NativeEnumDescriptor::Value {}[] = {{", values);
    for (const Schema::Enum::Value& value : type.Values)
        out.Line(R"(    {{{}, "{}", "{}"}},)", value.Number, value.Name, value.ProtoName);
    out.Line("}};\nconstexpr NativeEnumDescriptor {}{{\"{}\", {}}};", table, type.FullName, values);
    out.Line("const NativeEnumDescriptor& {}Native::DescriptorOf({}) {{ return {}; }}", type.Name.Family,
             type.Name.Record(), table);
}

void WriteMessage(CodeWriter& out, const Message& message)
{
    const Schema::TypeName& name = message.Name;
    // C++ has no arrays of length zero, so a message without fields gets an empty initialiser in
    // place of a table's name. As an argument, its braces aren't read as a format.
    std::string fields = "{}";
    out.Line("");
    if (!message.Fields.empty()) {
        fields = TableName(name, "Fields");
        out.Line("constexpr NativeFieldDescriptor {}[] = {{", fields);
        for (const Field& field : message.Fields)
            out.Line("    {{{}}},", FieldRow(message, field));
        out.Line("}};");
    }
    // `constinit` has the compiler reject a descriptor that would need work at startup. Rows hold
    // only addresses of descriptors, so messages may refer to each other in any order, even in a
    // circle.
    out.Line("constinit const NativeMessageDescriptor {}::Descriptor{{\"{}\", {}, {}, {}, {}}};", name.View(),
             message.FullName, fields, message.Size, message.Alignment, message.SlotCount);
    // A reference, so the record and its view share one descriptor object with one address.
    out.Line("constinit const NativeMessageDescriptor& {}::Descriptor = {}::Descriptor;", name.Record(), name.View());
    out.Line("{0}::{1}(NativeArena& arena, NativeObject<{2}> value, {1} parent)", name.View(), name.Flat,
             name.Record());
    out.Line("    : MessageView(arena, Descriptor, value.Untyped(), parent) {{}}");
}

} // namespace

std::string DescriptorSource(std::span<const Schema::File> files)
{
    CodeWriter out;
    out.Line("#include \"Engine/Definitions/Records.h\"");
    // These are the headers that `Generate` writes under the same stems.
    for (const Schema::File& file : files)
        out.Line("#include \"Engine/Definitions/{}.view.h\"", file.Stem);
    out.Line("\nnamespace ZEVO::Engine {{\n\nusing namespace Native;");

    // A descriptor set lists every file after those it imports, so each enumeration's table precedes its users.
    for (const Schema::File& file : files) {
        // Enumerations go first within a file too, because the field rows of its messages take the
        // addresses of their tables.
        for (const Schema::Enum& type : file.Enums)
            WriteEnum(out, type);
        for (const Message& message : file.Messages)
            WriteMessage(out, message);
    }
    out.Line("\n}} // namespace ZEVO::Engine");
    return out.Text();
}

} // namespace ZEVO::Tools
