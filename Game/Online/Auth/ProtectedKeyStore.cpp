// Decides where the key of stored records lives and how a record is enciphered and read back; see ProtectedKeyStore.h.
#include "Game/Online/Auth/ProtectedKeyStore.h"

#include "Platform/Net/Codecs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ZEVO::Tolvane::Auth {
namespace {

using namespace Platform;

constexpr std::size_t KeySize = 32;
constexpr std::size_t VectorSize = 16;

[[noreturn]] void Fail(std::string_view what, const Path& file)
{
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(errno));
}

} // namespace

Bytes ProtectedKeyStore::Key() const
{
    std::filesystem::create_directories(m_keyFile.parent_path());
    for (bool replaced = false;; replaced = true) {
        // Made with the user's rights alone, and never through a link that someone else has put in its place.
        const int made = ::open(m_keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made >= 0) {
            const Bytes key = RandomBytes(KeySize);
            const bool written = ::write(made, key.data(), key.size()) == static_cast<ssize_t>(key.size());
            ::close(made);
            if (!written) {
                // A short key left behind would be refused by every later run.
                const int reason = errno;
                ::unlink(m_keyFile.c_str());
                errno = reason;
                Fail("Could not write the key file", m_keyFile);
            }
            return key;
        }
        if (errno != EEXIST)
            Fail("Could not make the key file", m_keyFile);

        const int file = ::open(m_keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (file < 0 || ::fstat(file, &status) != 0)
            Fail("Could not read the key file", m_keyFile);
        Bytes key(KeySize + 1);
        const ssize_t size = ::read(file, key.data(), key.size());
        ::close(file);
        if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 || status.st_uid != ::getuid())
            throw std::runtime_error("The key file " + m_keyFile.string() + " may be read by others.");
        if (size == static_cast<ssize_t>(KeySize)) {
            key.resize(KeySize);
            return key;
        }
        // A key of another size deciphers nothing, so what it kept is lost already; a new one lets a sign-in be kept
        // again.
        if (replaced || ::unlink(m_keyFile.c_str()) != 0)
            throw std::runtime_error("The key file " + m_keyFile.string() + " is damaged.");
    }
}

std::string ProtectedKeyStore::Protect(std::string_view plain) const
{
    const AesKey key{Key(), RandomBytes(VectorSize)};
    Bytes record = key.InitializationVector;
    const Bytes cipher = AesEncrypt(key, AsBytes(plain));
    record.insert(record.end(), cipher.begin(), cipher.end());
    return std::string(Prefix) + ToBase64(record);
}

std::string ProtectedKeyStore::Unprotect(std::string_view record) const
{
    if (!IsProtected(record))
        throw std::runtime_error("The record is not protected.");
    const Bytes bytes = FromBase64(record.substr(Prefix.size()));
    if (bytes.size() < VectorSize + 16)
        throw std::runtime_error("The protected record is damaged.");
    const AesKey key{Key(), Bytes(bytes.begin(), bytes.begin() + VectorSize)};
    return std::string(AsText(AesDecrypt(key, ByteSpan(bytes).subspan(VectorSize))));
}

} // namespace ZEVO::Tolvane::Auth
