#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Lua/Value.h"

#include <string_view>

namespace ZEVO::Tolvane {

/// Calls a Lua callback from C++ code that must go on whatever the script does: nil is skipped, and what the callback
/// throws is logged under `what` and goes no further.
template <typename... Args>
void CallBack(std::string_view what, const Platform::Lua::Value& callback, const Args&... arguments)
{
    if (!callback.IsFunction())
        return;
    try {
        callback.Call({Platform::Lua::Argument(arguments)...});
    } catch (const std::exception& error) {
        Platform::Log::Error("A script's {} callback failed: {}", what, error.what());
    }
}

} // namespace ZEVO::Tolvane
