#pragma once

// What the system around the program does for it: the service that a window gives its scene.

#include <cstdint>
#include <span>
#include <string>

namespace ZEVO::Platform {

/// What the system around the program does for it. A scene has this service only when there is a window.
class Host {
public:
    virtual ~Host() = default;

    /// Hands an address to the user's browser or to the program that is registered for it.
    virtual void OpenUrl(const std::string& url) = 0;
    /// Opens the system's share sheet with the text. False where the system has none.
    virtual bool ShareText(const std::string& /*text*/) { return false; }

    /// Shows `rgba` (rows of `width` pixels, 4 bytes each, top row first) as the mouse pointer, its hot spot at the
    /// pixel (`hotX`, `hotY`) from the top-left. An empty image brings back the system's arrow. Hosts without a
    /// pointer ignore it.
    virtual void SetPointerImage(int /*width*/, int /*height*/, std::span<const std::uint8_t> /*rgba*/, int /*hotX*/,
                                 int /*hotY*/)
    {}
};

} // namespace ZEVO::Platform
