#pragma once

#include "Platform/Core/Files.h"

namespace ZEVO::Tolvane::Auth {

/// Enciphers small records, such as stored tokens, with a random key kept in a file that only the user may read. A
/// record is "v1:" and the base64 text of its vector and cipher text; what someone reads in the preferences shows
/// nothing of it.
class ProtectedKeyStore {
public:
    /// The key file is made when it is first needed.
    explicit ProtectedKeyStore(Platform::Path keyFile) : m_keyFile(std::move(keyFile)) {}

    std::string Protect(std::string_view plain) const;
    /// Throws `std::runtime_error` for a record that was not protected with this key.
    std::string Unprotect(std::string_view record) const;
    static bool IsProtected(std::string_view record) { return record.starts_with(Prefix); }

private:
    static constexpr std::string_view Prefix = "v1:";

    /// Makes the key when there is none. A file that others may read is refused, since its key may be known.
    Platform::Bytes Key() const;

    Platform::Path m_keyFile;
};

} // namespace ZEVO::Tolvane::Auth
