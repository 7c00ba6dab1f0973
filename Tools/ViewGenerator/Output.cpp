// The names and spellings that generated code uses, and the forward and descriptor-set files.

#include "Tools/ViewGenerator/Output.h"

namespace ZEVO::Tools {

using Schema::FieldType;

namespace {

struct Spelling {
    std::string_view Enumerator;
    std::string_view CppType;
};

Spelling SpellingOf(FieldType type)
{
    switch (type) {
    case FieldType::Double:
        return {"Double", "double"};
    case FieldType::Float:
        return {"Float", "float"};
    case FieldType::Int64:
        return {"Int64", "std::int64_t"};
    case FieldType::UInt64:
        return {"UInt64", "std::uint64_t"};
    case FieldType::Int32:
        return {"Int32", "std::int32_t"};
    case FieldType::UInt32:
        return {"UInt32", "std::uint32_t"};
    case FieldType::Bool:
        return {"Bool", "bool"};
    case FieldType::String:
        return {"String"};
    case FieldType::Enum:
        return {"Enum"};
    default:
        return {"Message"};
    }
}

} // namespace

CodeWriter::CodeWriter()
{
    Line("// Generated from the game-data schema by Tools/ViewGenerator. Do not edit.");
}

void CodeWriter::NestedAliases(const Schema::Message& message, std::string (Schema::TypeName::*nameOf)() const)
{
    if (!message.NestedMessages.empty() || !message.NestedEnums.empty()) {
        Line("    struct Types {{");
        for (const Schema::TypeName& name : message.NestedMessages)
            Line("        using {} = {};", name.Short, (name.*nameOf)());
        for (const Schema::TypeName& name : message.NestedEnums)
            Line("        using {} = {};", name.Short, name.Record());
        Line("    }};");
    }
    for (const Schema::Oneof& oneof : message.Oneofs)
        Line("    using {} = {};", oneof.Case.Name.Short, oneof.Case.Name.Record());
}

std::string ValueType(const Schema::Field& field)
{
    return field.Type == FieldType::Enum ? field.Target.Record() : std::string(SpellingOf(field.Type).CppType);
}

std::string_view EnumeratorOf(FieldType type)
{
    return SpellingOf(type).Enumerator;
}

std::string ForwardHeader(std::span<const Schema::File> files)
{
    CodeWriter out;
    out.Line("#pragma once\n\n#include <cstdint>\n\nnamespace ZEVO::Engine {{");
    for (const Schema::File& file : files) {
        out.Line("\n// {}.view.h\nnamespace {}Native {{", file.Stem, file.Family);
        for (const Schema::Enum& type : file.Enums)
            out.Line("enum class {} : std::int32_t;", type.Name.Flat);
        for (const Schema::Message& message : file.Messages)
            out.Line("class {};", message.Name.Flat);
        out.Line("}}\nnamespace {}NativeWithParent {{", file.Family);
        for (const Schema::Enum& type : file.Enums) {
            if (type.Name.Flat == type.Name.Short)
                out.Line("using {};", type.Name.Record());
        }
        for (const Schema::Message& message : file.Messages)
            out.Line("class {};", message.Name.Flat);
        out.Line("}}");
    }
    out.Line("\nnamespace Views = ProtoNativeWithParent;\nnamespace TriggerViews = TriggerNativeWithParent;");
    out.Line("\n}} // namespace ZEVO::Engine");
    return out.Text();
}

std::string DescriptorSetSource(Platform::ByteSpan descriptorSet)
{
    constexpr std::size_t BytesPerLine = 32;
    CodeWriter out;
    out.Line("#include \"Engine/Definitions/SchemaDescriptorSet.h\"\n");
    out.Line("ZEVO::Platform::ByteSpan ZEVO::Engine::Native::SchemaDescriptorSet()\n{{");
    out.Line("    static constexpr char Bytes[] =");
    for (Platform::ByteSpan rest = descriptorSet; !rest.empty();) {
        const Platform::ByteSpan row = rest.first(std::min(rest.size(), BytesPerLine));
        std::string escaped;
        for (const std::uint8_t byte : row)
            escaped += fmt::format("\\x{:02x}", byte);
        out.Line("        \"{}\"", escaped);
        rest = rest.subspan(row.size());
    }
    out.Line("        ;\n    return Platform::AsBytes({{Bytes, sizeof Bytes - 1}});\n}}");
    return out.Text();
}

} // namespace ZEVO::Tools
