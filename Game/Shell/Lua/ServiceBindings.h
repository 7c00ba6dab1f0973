#pragma once

#include "Platform/Lua/Value.h"

#include <functional>
#include <string>

namespace ZEVO::Tolvane {

/// Puts the kernel's device services where the game's Lua code reaches them: `Host.NotificationManager`,
/// `Host.SMSManager`, `Host.SocialLoginManager`, `Host.AppleManager`, `Host.PerformanceTelemetryManager`,
/// `Host.CrashReportingManager`, `Host.UISoundManager` and `Host.NPCManager`. Each object finds its service at every
/// call, so that the one of a new kernel is reached after a soft restart; a call while there is none is a Lua error.
/// Callbacks run on the main thread, and one that fails is logged.
void ExposeKernelServices(const std::function<void(std::string name, Platform::Lua::Value object)>& expose);

} // namespace ZEVO::Tolvane
