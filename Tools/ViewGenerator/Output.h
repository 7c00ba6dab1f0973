#pragma once

#include "Tools/ViewGenerator/Schema.h"

#include <fmt/core.h>

#include <span>

// The text of each generated file.

namespace ZEVO::Tools {

/// Forward.h: declares every view, record and enumeration.
std::string ForwardHeader(std::span<const Schema::File> files);

/// <stem>.view.h: one schema file's enumerations and views.
std::string ViewHeader(const Schema::File& file);

/// Records.h: every record, for the few places that handle one without a view.
std::string RecordHeader(std::span<const Schema::File> files);

/// Descriptors.cpp: the tables behind all of them.
std::string DescriptorSource(std::span<const Schema::File> files);

/// SchemaDescriptorSet.cpp: the schema itself, for tools that parse game data.
std::string DescriptorSetSource(Platform::ByteSpan descriptorSet);

/// Collects the lines of a generated file.
class CodeWriter {
public:
    CodeWriter();

    template <typename... Args>
    void Line(fmt::format_string<Args...> format, Args&&... arguments)
    {
        m_text += fmt::format(format, std::forward<Args>(arguments)...);
        m_text += '\n';
    }

    /// Aliases for the message's nested types and oneof cases, as members of its record or its view.
    void NestedAliases(const Schema::Message& message, std::string (Schema::TypeName::*nameOf)() const);

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

/// The C++ type of one number, bool or enumeration value of the field.
std::string ValueType(const Schema::Field& field);

/// "Int32" for `FieldType::Int32`.
std::string_view EnumeratorOf(Schema::FieldType type);

} // namespace ZEVO::Tools
