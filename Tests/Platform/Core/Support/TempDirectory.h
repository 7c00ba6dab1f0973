#pragma once

#include "Platform/Core/Files.h"

namespace ZEVO::Testing {

/// A new, empty folder that is removed with all it holds.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const Platform::Path& Root() const { return m_root; }
    Platform::Path operator/(const Platform::Path& name) const { return m_root / name; }

    /// Writes a file, with any folders in its name, and gives its path.
    Platform::Path Write(const Platform::Path& name, std::string_view content) const;

private:
    Platform::Path m_root;
};

} // namespace ZEVO::Testing
