// Decides gzip, AES and random bytes, and refuses a stream that would unpack to more than its limit (`Gunzip`).

#include "Platform/Net/Codecs.h"

#include "Platform/Core/ScopeExit.h"

#define ZLIB_CONST
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

/// The widest window, with a gzip header and trailer.
constexpr int GzipWindow = MAX_WBITS + 16;
constexpr std::size_t AesBlockSize = 16;

/// Both libraries count in `int`.
int CheckedSize(ByteSpan data)
{
    // Half the range leaves room for results that outgrow their input: base64 adds a third and AES
    // up to one block, so their sizes still fit an `int`.
    if (data.size() > INT_MAX / 2)
        throw std::runtime_error("The data is too large.");
    return static_cast<int>(data.size());
}

z_stream Reading(ByteSpan data)
{
    // The zeroed fields make zlib use its own allocator, and must be set before either init call.
    // The stream only points into `data`, which has to outlive it.
    z_stream stream{};
    stream.next_in = data.data();
    stream.avail_in = CheckedSize(data);
    return stream;
}

Bytes RunAes(const AesKey& key, ByteSpan data, bool encrypt)
{
    const std::size_t size = key.Key.size();
    // The key's length alone picks the cipher; any other length leaves null and is refused below.
    const EVP_CIPHER* const cipher = size == 16   ? EVP_aes_128_cbc()
                                     : size == 24 ? EVP_aes_192_cbc()
                                     : size == 32 ? EVP_aes_256_cbc()
                                                  : nullptr;
    if (!cipher || key.InitializationVector.size() != AesBlockSize)
        throw std::runtime_error("The cipher's key or initialisation vector has the wrong length.");

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 20 bytes encipher to 32 and 16 bytes also to 32. One spare
    // block is enough both ways.
    Bytes result(data.size() + AesBlockSize);
    int body = 0, tail = 0;
    // The final call writes behind the `body` bytes already there. When deciphering, it also
    // checks the padding and strips it, so the true length is known only afterwards.
    if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, key.Key.data(), key.InitializationVector.data(), encrypt) ||
        !EVP_CipherUpdate(context.get(), result.data(), &body, data.data(), CheckedSize(data)) ||
        !EVP_CipherFinal_ex(context.get(), result.data() + body, &tail))
        throw std::runtime_error("The data is damaged, or was enciphered with another key.");
    result.resize(body + tail);
    return result;
}

} // namespace

Bytes Gzip(ByteSpan data)
{
    z_stream stream = Reading(data);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const ScopeExit end([&] { deflateEnd(&stream); });

    // The bound depends on the settings given at init, so it is asked for afterwards. With that
    // much room a single `Z_FINISH` call must reach the end of the stream.
    Bytes result(deflateBound(&stream, stream.avail_in));
    stream.next_out = result.data();
    stream.avail_out = static_cast<uInt>(result.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("The data could not be compressed.");
    result.resize(stream.total_out);
    return result;
}

Bytes Gunzip(ByteSpan data, std::size_t maxSize)
{
    z_stream stream = Reading(data);
    if (inflateInit2(&stream, GzipWindow) != Z_OK)
        throw std::bad_alloc();
    const ScopeExit end([&] { inflateEnd(&stream); });

    Bytes result;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        std::uint8_t chunk[1 << 14];
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        // A stream that is cut short or empty ends in `Z_BUF_ERROR` once no input is left, so the
        // loop throws and cannot spin.
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw std::runtime_error("The data is not a whole gzip stream.");
        result.insert(result.end(), chunk, stream.next_out);
        // Checked after each chunk, so the result never outgrows the limit by more than 16 KiB.
        if (result.size() > maxSize)
            throw std::runtime_error("The gzip stream unpacks to more than is allowed.");
    }
    return result;
}

Bytes RandomBytes(std::size_t count)
{
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), CheckedSize(bytes)) != 1)
        throw std::runtime_error("The system gave no random bytes.");
    return bytes;
}

std::string ToBase64(ByteSpan data)
{
    // Four characters for every three bytes begun, and one for the terminating zero, which the
    // returned count leaves out: 4 bytes need 9, of which 8 are kept.
    Bytes text((data.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), data.data(), CheckedSize(data)));
    return std::string(AsText(text));
}

Bytes FromBase64(std::string_view text)
{
    Bytes data(text.size() / 4 * 3 + 3);
    const int size = EVP_DecodeBlock(data.data(), AsBytes(text).data(), CheckedSize(AsBytes(text)));
    // The decoder counts padding as zero bytes: "TQ==" gives 3, of which 1 is real. Its failure
    // value of -1 is below any padding, so one test catches it.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
    if (size < padding)
        throw std::runtime_error("The text is not base64.");
    data.resize(size - padding);
    return data;
}

Bytes AesEncrypt(const AesKey& key, ByteSpan data, bool gzip)
{
    // Enciphered bytes look random and would no longer shrink, hence this order.
    return gzip ? RunAes(key, Gzip(data), true) : RunAes(key, data, true);
}

Bytes AesDecrypt(const AesKey& key, ByteSpan data, bool gzip)
{
    // `gzip` must match the value used to encipher. Unpacking here is held to the default limit of
    // `Gunzip`, 512 MiB.
    return gzip ? Gunzip(RunAes(key, data, false)) : RunAes(key, data, false);
}

} // namespace ZEVO::Platform
