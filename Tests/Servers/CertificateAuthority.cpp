/*
 * Makes an elliptic-curve authority and a "localhost" certificate signed by it, and writes them as
 * PEM files for servers and clients to load. The constructor drives the helpers: a fresh key, then
 * `Issue` for the self-signed authority, then the same for the server with the authority as
 * issuer. A failing OpenSSL step that goes through `Check` throws. `Trust` then points OpenSSL's
 * default lookup at the authority's file and puts the old setting back when it ends.
 */
#include "Tests/Servers/CertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <stdexcept>

namespace ZEVO::Testing {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using File = std::unique_ptr<BIO, decltype(&BIO_free)>;

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("Could not make the test certificates: ") + what);
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Check(key != nullptr, "key");
    return key;
}

// The context carries both certificates because "hash" is worked out from the subject's public
// key, so `Issue` has to set that key before it adds extensions.
void AddExtension(X509* certificate, X509* issuer, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    Check(extension && X509_add_ext(certificate, extension, -1), "extension");
    // X509_add_ext stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(extension);
}

/// Self-signed when `issuer` is null.
Certificate Issue(const EVP_PKEY* subjectKey, std::string_view name, X509* issuer, EVP_PKEY* issuerKey, long serial)
{
    Certificate certificate(X509_new(), X509_free);
    X509* const made = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the version that has extensions.
    Check(made && X509_set_version(made, 2), "version");
    ASN1_INTEGER_set(X509_get_serialNumber(made), serial);
    // It starts an hour back, so that a clock running slightly behind does not find it "not yet
    // valid".
    X509_gmtime_adj(X509_getm_notBefore(made), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(made), 24 * 60 * 60);
    X509_NAME* const subject = X509_get_subject_name(made);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(name.data()),
                               static_cast<int>(name.size()), -1, 0);
    Check(X509_set_issuer_name(made, issuer ? X509_get_subject_name(issuer) : subject), "issuer");
    Check(X509_set_pubkey(made, const_cast<EVP_PKEY*>(subjectKey)), "public key");
    X509* const signer = issuer ? issuer : made;
    if (issuer) {
        AddExtension(made, signer, NID_basic_constraints, "critical,CA:FALSE");
        // A client compares the host it dialled with this list, so the name and the address both
        // have to be in it.
        AddExtension(made, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(made, signer, NID_ext_key_usage, "serverAuth");
    } else {
        AddExtension(made, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(made, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    AddExtension(made, signer, NID_subject_key_identifier, "hash");
    // Signing comes last, since the signature covers the names, the key and the extensions.
    Check(X509_sign(made, issuerKey, EVP_sha256()) > 0, "signature");
    return certificate;
}

File Create(const Platform::Path& path)
{
    File file(BIO_new_file(path.c_str(), "w"), BIO_free);
    Check(file != nullptr, "file");
    return file;
}

} // namespace

CertificateAuthority::CertificateAuthority(const Platform::Path& folder, std::string_view name)
    : m_authority(folder / "authority.pem"), m_certificate(folder / "server.pem"), m_key(folder / "server.key")
{
    const Key authorityKey = NewKey();
    const Certificate authority = Issue(authorityKey.get(), name, nullptr, authorityKey.get(), 1);
    const Key serverKey = NewKey();
    const Certificate server = Issue(serverKey.get(), "localhost", authority.get(), authorityKey.get(), 2);

    // The temporary from `Create` closes its file at the end of the statement, so the files are
    // complete when the constructor returns. The authority's own key is never written.
    Check(PEM_write_bio_X509(Create(m_authority).get(), authority.get()), "authority file");
    Check(PEM_write_bio_X509(Create(m_certificate).get(), server.get()), "certificate file");
    Check(PEM_write_bio_PrivateKey(Create(m_key).get(), serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr),
          "key file");
}

CertificateAuthority::Trust::Trust(const CertificateAuthority& authority)
{
    // Copied at once, because setenv may invalidate the pointer. A variable that was set but empty
    // is restored as empty, not removed.
    if (const char* const previous = std::getenv("SSL_CERT_FILE"))
        m_previous = previous;
    setenv("SSL_CERT_FILE", authority.AuthorityFile().c_str(), 1);
}

CertificateAuthority::Trust::~Trust()
{
    if (m_previous)
        setenv("SSL_CERT_FILE", m_previous->c_str(), 1);
    else
        unsetenv("SSL_CERT_FILE");
}

} // namespace ZEVO::Testing
