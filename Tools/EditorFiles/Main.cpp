// The `zevo-editor-files` program: writes the files that describe the script functions to editors; `WriteEditorFiles`
// in Engine/Scripting/Editor/EditorFiles.cpp decides what they hold.

#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Editor/EditorFiles.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <cstdio>

namespace {

constexpr std::string_view Usage = R"(Usage: zevo-editor-files [--silent] OUT

Writes the files that describe the script functions to the trigger editor and to code editors into the folder OUT.
--silent leaves out the table of events, and the errors about members of types that triggers cannot use.
)";

// Prints an exception and then the causes nested in it, outermost first, one line for each.
// `rethrow_if_nested` does nothing when there is no cause, which ends the recursion.
void Report(const std::exception& error)
{
    fmt::print(stderr, "zevo-editor-files: {}\n", ZEVO::Platform::Escaped(error.what()));
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        Report(cause);
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace ZEVO::Engine::Scripting;
    const bool silent = argc > 1 && std::string_view(argv[1]) == "--silent";
    // With no arguments this is the program's own name, which the count below turns away.
    const std::string_view folder = argv[argc - 1];
    // "--silent" alone gives an `argc` of 2 where 3 is needed, so it prints the usage. The test
    // for '-' keeps a mistyped option from being taken for a folder.
    if (argc != (silent ? 3 : 2) || folder.empty() || folder.starts_with('-')) {
        const bool asked = folder == "--help" || folder == "-h";
        fmt::print(asked ? stdout : stderr, "{}", Usage);
        // Exit codes: 0 for help or success, 1 when writing fails, 2 for wrong arguments.
        return asked ? 0 : 2;
    }
    try {
        WriteEditorFiles(ScriptFunctions(), folder, silent);
        return 0;
    } catch (const std::exception& error) {
        Report(error);
        return 1;
    }
}
