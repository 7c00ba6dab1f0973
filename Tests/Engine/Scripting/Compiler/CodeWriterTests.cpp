/*
 * Checks that CodeWriter indents a line only when its first text arrives, leaves blank lines bare,
 * and restores the depth when a scope ends.
 */
#include "Engine/Scripting/Compiler/CodeWriter.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Scripting {
namespace {

TEST(CodeWriter, IndentsLinesAsTheyBegin)
{
    CodeWriter writer("  ");
    writer.Write("do");
    {
        const auto block = writer.Indent(2);
        writer.Write(" --\na\n\n b\rc\n");
        // Going down 5 from depth 2 stops at 0, so "d" has no indent.
        const auto outdent = writer.Indent(-5);
        writer.Write("d\n");
    }
    writer.Write("end");
    EXPECT_EQ(writer.ToString(), "do --\n    a\n\n     b\rc\nd\nend");
}

} // namespace
} // namespace ZEVO::Engine::Scripting
