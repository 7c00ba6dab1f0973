// Linked into every fuzz target. Bad input makes the readers log, and at thousands of inputs a second the lines would
// bury libFuzzer's own report and slow the run to the speed of the terminal.

#include "Platform/Core/Log.h"

#include <google/protobuf/stubs/logging.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZEVO::Platform::Log::SetOutputEnabled(false);
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}
