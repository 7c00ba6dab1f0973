#pragma once

#include <string>
#include <string_view>

namespace ZEVO::Engine::Scripting {

/// Collects generated source text. A line gets the indentation that holds when its first character is written, and an
/// empty line gets none.
class CodeWriter {
public:
    /// Raises the level for as long as it lives.
    class [[nodiscard]] Indenter {
    public:
        Indenter(CodeWriter& writer, int count) : m_writer(writer), m_count(count) { writer.m_indent += count; }
        Indenter(const Indenter&) = delete;
        ~Indenter() { m_writer.m_indent -= m_count; }

    private:
        CodeWriter& m_writer;
        int m_count;
    };

    /// `spaces` is one level of indentation.
    explicit CodeWriter(std::string spaces) : m_spaces(std::move(spaces)) {}

    /// The text may hold any number of line feeds.
    void Write(std::string_view text);
    Indenter Indent(int count = 1) { return {*this, count}; }
    const std::string& ToString() const { return m_text; }

private:
    std::string m_text;
    std::string m_spaces;
    int m_indent = 0;
};

} // namespace ZEVO::Engine::Scripting
