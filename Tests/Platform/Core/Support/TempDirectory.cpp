#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <cstdlib>

namespace ZEVO::Testing {

TempDirectory::TempDirectory()
{
    std::string name = (std::filesystem::temp_directory_path() / "zevo-test-XXXXXX").string();
    if (!mkdtemp(name.data()))
        throw std::runtime_error("Cannot make a folder like " + name);
    m_root = name;
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

Platform::Path TempDirectory::Write(const Platform::Path& name, std::string_view content) const
{
    Platform::WriteTextFile(m_root / name, content);
    return m_root / name;
}

} // namespace ZEVO::Testing
