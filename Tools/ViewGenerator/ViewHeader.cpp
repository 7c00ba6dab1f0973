// Writes the view classes: their getters, setters and the ids that references resolve to.

#include "Tools/ViewGenerator/Output.h"

namespace ZEVO::Tools {

using Schema::Field;
using Schema::FieldType;
using Schema::Message;

namespace {

/// A getter's type, and the member of the cache slot that it is made from.
struct Getter {
    std::string Type;
    // Appended to a ReadField(...) call, so it can be a member path or a call such as String().
    std::string Source;
};

Getter GetterOf(const Field& field)
{
    // Maps must be tested first: their Type is Message and IsRepeated is false, so the test for a
    // single message would take them for a child.
    if (field.IsMap)
        return {fmt::format("Native::NativeMessageMapView<{}>", field.Target.View()), "Bits.Map"};
    if (field.Type == FieldType::Message && field.IsRepeated)
        return {fmt::format("Native::NativeMessageListView<{}>", field.Target.View()), "Bits.Messages"};
    if (field.Type == FieldType::Message)
        return {field.Target.View(), "Bits.Child"};
    if (field.Type == FieldType::String && field.IsRepeated)
        return {"Native::NativeStringListView", "Bits.Values"};
    if (field.Type == FieldType::String)
        return {"Native::NativeStringView", "String()"};
    if (field.IsRepeated)
        return {fmt::format("Native::NativeListView<{}>", ValueType(field)), "Bits.Values"};
    // An enumeration is kept as its Int32 bits, and the cast in GetterBody turns them back into
    // the enumeration.
    return {ValueType(field),
            fmt::format("Bits.{}", EnumeratorOf(field.Type == FieldType::Enum ? FieldType::Int32 : field.Type))};
}

// The index is the field's position in the message, not its number or offset. For an Int32 field
// at position 2 the body is { return std::int32_t(ReadField(2).Bits.Int32); }.
std::string GetterBody(const Field& field, int index)
{
    const Getter getter = GetterOf(field);
    return fmt::format("{{ return {}(ReadField({}).{}); }}", getter.Type, index, getter.Source);
}

void WriteSetters(CodeWriter& out, const Field& field, int index)
{
    const auto setter = [&](std::string_view type, std::string_view argument) {
        out.Line("    void Set{}({} value) {{ WriteField({}, {}); }}", field.Name, type, index, argument);
    };
    if (field.Type == FieldType::String) {
        // Strings get two overloads, so callers can pass either a native view or ordinary text.
        setter("Native::NativeStringView", "value");
        setter("std::string_view", "value");
    } else if (field.Type == FieldType::Enum) {
        // This text is an argument and not a format string, so its braces stay single; in the
        // branch below they must be doubled.
        setter(ValueType(field), "Native::FieldBits{.Int32 = std::int32_t(value)}");
    } else {
        setter(ValueType(field), fmt::format("Native::FieldBits{{.{} = value}}", EnumeratorOf(field.Type)));
    }
}

void WriteIdGetter(CodeWriter& out, const Field& field)
{
    // Ids have slots of their own, so this passes IdSlot and not the field's index. A list of
    // references gives a list of ids.
    if (field.IsRepeated) {
        out.Line(
            "    Native::NativeListView<int> {}() const {{ return Native::NativeListView<int>(ReadId({}).Values); }}",
            field.IdName, field.IdSlot);
    } else {
        out.Line("    int {}() const {{ return ReadId({}).Int32; }}", field.IdName, field.IdSlot);
    }
}

void WriteAccessors(CodeWriter& out, const Message& message, const Field& field, int index)
{
    // Views refer to each other in circles, so getters that return one are defined after all the classes.
    const std::string body = field.Type == FieldType::Message ? ";" : " " + GetterBody(field, index);
    // The test on Type also covers lists and maps of messages, whose getters WriteMessageGetters
    // defines as well. The two conditions must stay alike, or a getter ends up without a
    // definition or with two.
    out.Line("\n    {} {}() const{}", GetterOf(field).Type, field.Name, body);
    if (field.IsScalar())
        WriteSetters(out, field, index);
    // Lists and maps have no presence to ask for. A schema field that already has this name wins,
    // since two members cannot share it.
    if (!field.IsCollection() && !message.HasFieldNamed("Has" + field.Name))
        out.Line("    bool Has{}() const {{ return IsFieldSet({}); }}", field.Name, index);
    // In a oneof the case already tells whether the message is there, so this is left out.
    if (!field.IsCollection() && field.Type == FieldType::Message && field.Oneof == Schema::None)
        out.Line("    bool {}IsDefault() const {{ return !IsFieldSet({}); }}", field.Name, index);
    if (field.IdSlot != Schema::None)
        WriteIdGetter(out, field);
}

void WriteClass(CodeWriter& out, const Message& message)
{
    const std::string& name = message.Name.Flat;
    out.Line("\nclass {} : public Native::MessageView {{\npublic:", name);
    out.NestedAliases(message, &Schema::TypeName::View);
    out.Line("    static const Native::NativeMessageDescriptor Descriptor;\n");
    out.Line("    {}() = default;", name);
    out.Line("    explicit {}(Native::ViewState* state) : MessageView(state) {{}}", name);
    // The view and its record share a flat name in different namespaces, hence the qualified
    // record type. The constructor is only declared here.
    out.Line("    explicit {0}(Native::NativeArena& arena, Native::NativeObject<{1}> value = {{}}, {0} parent = {{}});",
             name, message.Name.Record());
    // The index advances for every field, whatever its type, and WriteMessageGetters must count in
    // the same way.
    for (int i = 0; const Field& field : message.Fields)
        WriteAccessors(out, message, field, i++);
    for (const Schema::Oneof& oneof : message.Oneofs) {
        // A case is read by its byte offset in the record, unlike fields, which go by index.
        out.Line("\n    {0} {1}Case() const {{ return {0}(ReadCase({2})); }}", oneof.Case.Name.Short, oneof.Name,
                 oneof.CaseOffset);
    }
    out.Line("}};");
}

void WriteMessageGetters(CodeWriter& out, const Message& message)
{
    for (int i = 0; const Field& field : message.Fields) {
        if (field.Type == FieldType::Message) {
            // Inline, because the definitions stand in a header that several source files may
            // include.
            out.Line("inline {} {}::{}() const {}", GetterOf(field).Type, message.Name.Flat, field.Name,
                     GetterBody(field, i));
        }
        // Outside the condition on purpose: skipped fields count too, or the getters after them
        // would read another field.
        ++i;
    }
}

void WriteEnum(CodeWriter& out, const Schema::Enum& type)
{
    out.Line("\nenum class {} : std::int32_t {{", type.Name.Flat);
    for (const Schema::Enum::Value& value : type.Values)
        out.Line("    {} = {},", value.Name, value.Number);
    // The parameter is unnamed because only its type matters: it picks the overload for the
    // enumeration.
    out.Line("}};\nconst Native::NativeEnumDescriptor& DescriptorOf({});", type.Name.Flat);
}

} // namespace

std::string ViewHeader(const Schema::File& file)
{
    CodeWriter out;
    out.Line("#pragma once\n\n#include \"Engine/Definitions/Forward.h\"");
    // Getters return views by value, so the other files' classes must be complete. Protobuf
    // forbids circular imports, so these includes cannot form a circle, and the set keeps them
    // sorted and free of duplicates.
    for (const std::string& stem : file.Uses)
        out.Line("#include \"Engine/Definitions/{}.view.h\"", stem);
    out.Line("#include \"Engine/Native/Views/MessageCollections.h\"");

    // Enumerations go into the records' namespace, where records and views share them.
    out.Line("\nnamespace ZEVO::Engine::{}Native {{", file.Family);
    for (const Schema::Enum& type : file.Enums)
        WriteEnum(out, type);

    out.Line("\n}}\n\nnamespace ZEVO::Engine::{}NativeWithParent {{", file.Family);
    for (const Message& message : file.Messages)
        WriteClass(out, message);
    out.Line("");
    // A second pass, since a getter body may need any class of the file to be complete.
    for (const Message& message : file.Messages)
        WriteMessageGetters(out, message);
    out.Line("\n}}");
    return out.Text();
}

} // namespace ZEVO::Tools
