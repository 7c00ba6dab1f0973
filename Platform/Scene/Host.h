#pragma once

#include <string>

namespace ZEVO::Platform {

/// What the system around the program does for it. A scene has this service only when there is a window.
class Host {
public:
    virtual ~Host() = default;

    /// Hands an address to the user's browser or to the program that is registered for it.
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace ZEVO::Platform
