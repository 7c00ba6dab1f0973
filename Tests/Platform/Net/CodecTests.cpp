/*
 * Checks that gzip and AES data survive a round trip and that bad input throws: cut or foreign
 * data, a size limit set too low, a wrong key or one of the wrong length.
 */
#include "Platform/Net/Codecs.h"

#include <gmock/gmock.h>

#include <numeric>

namespace ZEVO::Platform {
namespace {

TEST(Codecs, GzipComesBackWholeAndRefusesWhatIsCutOrTooLarge)
{
    const Bytes large(100'000, 7);
    for (const Bytes& data : {Bytes(), large})
        EXPECT_EQ(Gunzip(Gzip(data)), data);

    const Bytes packed = Gzip(large);
    EXPECT_THROW(Gunzip(packed, large.size() - 1), std::runtime_error);
    // Even the last byte counts: without it the gzip trailer is incomplete, although all the
    // content is there.
    EXPECT_THROW(Gunzip(ByteSpan(packed).first(packed.size() - 1)), std::runtime_error);
    EXPECT_THROW(Gunzip(AsBytes("plain text")), std::runtime_error);
}

TEST(Codecs, AesGivesTheStandardsBlockAndNeedsItsKey)
{
    // With a zero vector the first block is the plain cipher's: FIPS 197, appendix C.3.
    AesKey key{Bytes(32), Bytes(16)};
    std::iota(key.Key.begin(), key.Key.end(), 0);
    Bytes plain;
    for (int i = 0; i < 16; ++i)
        plain.push_back(static_cast<std::uint8_t>(0x11 * i));
    const Bytes cipher = AesEncrypt(key, plain);
    // A plain text of exactly one block still gains a whole block of padding, so 16 bytes become
    // 32.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 4), (Bytes{0x8e, 0xa2, 0xb7, 0xca}));
    EXPECT_EQ(AesDecrypt(key, AesEncrypt(key, plain, true), true), plain);

    ++key.Key[0];
    EXPECT_THROW(AesDecrypt(key, cipher), std::runtime_error);
    // A key of 31 bytes is refused before anything is encrypted.
    key.Key.pop_back();
    EXPECT_THROW(AesEncrypt(key, plain), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Platform
