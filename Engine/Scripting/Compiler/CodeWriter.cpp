// Indents the generated Lua source as it is written; see CodeWriter.h.
#include "Engine/Scripting/Compiler/CodeWriter.h"

namespace ZEVO::Engine::Scripting {

void CodeWriter::Write(std::string_view text)
{
    for (const char character : text) {
        if (character != '\n' && (m_text.empty() || m_text.back() == '\n')) {
            for (int level = 0; level < m_indent; ++level)
                m_text += m_spaces;
        }
        m_text += character;
    }
}

} // namespace ZEVO::Engine::Scripting
