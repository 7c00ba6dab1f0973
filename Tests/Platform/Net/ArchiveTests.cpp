/*
 * Writes small zip archives in memory and reads entries back by name, covering repeated names, the
 * size limit and damaged input.
 */
#include "Platform/Net/Archive.h"

#include <gtest/gtest.h>

namespace ZEVO::Platform {
namespace {

TEST(Archive, JoinsEntriesOfOneNameInOrder)
{
    const ArchiveEntry entries[] = {{"one.txt", AsBytes("ab")}, {"other", {}}, {"two.txt", AsBytes("cd")}};
    std::string archive(AsText(WriteZip(entries)));
    EXPECT_EQ(ExtractFromZip(AsBytes(archive), "two.txt", 9), ToBytes("cd"));
    // A name that is not there, here by letter case alone, gives empty bytes and no error.
    EXPECT_EQ(ExtractFromZip(AsBytes(archive), "ONE.txt", 9), Bytes());

    // The writer refuses a name twice, but other programs do not.
    for (std::size_t at; (at = archive.find("two.txt")) != std::string::npos;)
        archive.replace(at, 3, "one");
    // The new name is as long as the old, so the archive's offsets still hold, and the loop
    // renames both the local header and the central directory. The limit of 9 leaves room for both
    // parts.
    EXPECT_EQ(ExtractFromZip(AsBytes(archive), "one.txt", 9), ToBytes("abcd"));
}

TEST(Archive, RefusesDamageAndContentOverTheLimit)
{
    const Bytes zeros(100'000);
    const ArchiveEntry entries[] = {{"big", zeros}};
    Bytes archive = WriteZip(entries);
    EXPECT_EQ(ExtractFromZip(archive, "big", zeros.size()), zeros);
    EXPECT_THROW(ExtractFromZip(archive, "big", zeros.size() - 1), std::runtime_error);

    EXPECT_THROW(ExtractFromZip({}, "big", zeros.size()), std::runtime_error);
    EXPECT_THROW(ExtractFromZip(ByteSpan(archive).first(archive.size() / 2), "big", zeros.size()), std::runtime_error);
    // "PK\1\2" opens a central directory header, whose CRC-32 is 16 bytes in. Flipping one bit
    // leaves the content intact but no longer matching.
    const std::size_t checksum = AsText(archive).rfind("PK\1\2") + 16;
    archive[checksum] ^= 1;
    EXPECT_THROW(ExtractFromZip(archive, "big", zeros.size()), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Platform
