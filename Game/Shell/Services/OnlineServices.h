#pragma once

#include "Game/Shell/Kernel/ServiceFactories.h"
#include "Platform/Core/Files.h"

#include <string_view>

namespace ZEVO::Tolvane {

/// The kernel's slots for the online services: the project platform client, the sign-in service and the multiplayer
/// service. Each is a service object that carries the online component of the same name, set up from the stored
/// settings. Every host is empty unless set, and then the component sends nothing.
namespace OnlineServices {

/// The account server's HTTPS address, and the client secret that it expects.
inline constexpr std::string_view AccountServerKey = "Online.AccountServer";
inline constexpr std::string_view AccountClientSecretKey = "Online.AccountClientSecret";
/// The game server: its host (which the launcher's choice replaces), TLS port and replay-upload port.
inline constexpr std::string_view GameServerKey = "Online.GameServer";
inline constexpr std::string_view GameServerPortKey = "Online.GameServerPort";
inline constexpr std::string_view ReplayUploadPortKey = "Online.ReplayUploadPort";

/// Fills the three slots; `dataFolder` is the persistent data folder, which keeps the projects and the sign-in key.
void Fill(ServiceFactories& factories, Platform::Path dataFolder);

} // namespace OnlineServices

} // namespace ZEVO::Tolvane
