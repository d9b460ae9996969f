/*
 * Checks the SHA-1, hex text, random byte and GUID helpers against known values where the result
 * is fixed, and against properties such as distinctness where it is random.
 */
#include "Platform/Public/Services/ZvkCrypto.h"
#include "Platform/Public/Services/ZvkGuid.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace
{
std::string Sha1Upper(const std::string& Text)
{
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a string.
    hv::FZvkSha1Digest Digest{};
    EXPECT_TRUE(hv::ZvkSha1(Text.data(), Text.size(), Digest));
    return hv::ZvkHexText(Digest.data(), Digest.size(), true);
}
}

TEST(Crypto, Sha1MatchesThePublishedDigests)
{
    EXPECT_EQ(Sha1Upper(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(Sha1Upper("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // These 56 bytes leave no room in a 64-byte block for the padding bit and 8-byte length, so a
    // second block is needed.
    EXPECT_EQ(Sha1Upper("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
}

TEST(Crypto, HexTextAndRandomBytes)
{
    // 0x00 and 0x0f show that each byte keeps its leading zero.
    const uint8_t Bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(hv::ZvkHexText(Bytes, 4, true), "000FA0FF");
    EXPECT_EQ(hv::ZvkHexText(Bytes, 4, false), "000fa0ff");

    uint8_t First[32] = {}, Second[32] = {};
    ASSERT_TRUE(hv::ZvkSecureRandomBytes(First, sizeof First));
    ASSERT_TRUE(hv::ZvkSecureRandomBytes(Second, sizeof Second));
    EXPECT_NE(std::string(First, First + 32), std::string(Second, Second + 32));
    EXPECT_NE(std::string(First, First + 32), std::string(32, '\0'));

    // A request larger than one read of the source is filled to its end.
    std::string Large(1 << 20, '\0');
    ASSERT_TRUE(hv::ZvkSecureRandomBytes(Large.data(), Large.size()));
    EXPECT_NE(Large.substr(Large.size() - 64), std::string(64, '\0'));
    EXPECT_NE(Large.substr(0, 64), std::string(64, '\0'));
}

TEST(Guid, NewGuidsAreDistinctAndWrittenInTheirTwoForms)
{
    std::set<std::string> Seen;
    for (int Index = 0; Index < 2000; ++Index)
    {
        const hv::FZvkGuid Guid = hv::FZvkGuid::NewGuid();
        ASSERT_TRUE(Guid.IsValid());
        ASSERT_TRUE(Seen.insert(Guid.ToDigits()).second);
    }
    // Only the smallest text in the ordered set is matched against the pattern.
    const std::regex Digits("[0-9A-F]{32}");
    EXPECT_TRUE(std::regex_match(*Seen.begin(), Digits)) << *Seen.begin();

    // Four distinct words reveal a wrong order. The hyphens fall at 8-4-4-4-12 digits, so the
    // second word is split as 89ab-cdef.
    const hv::FZvkGuid Known{0x01234567u, 0x89ABCDEFu, 0x0A0B0C0Du, 0xDEADBEEFu};
    EXPECT_EQ(Known.ToDigits(), "0123456789ABCDEF0A0B0C0DDEADBEEF");
    EXPECT_EQ(Known.ToHyphenatedLower(), "01234567-89ab-cdef-0a0b-0c0ddeadbeef");
    EXPECT_FALSE(hv::FZvkGuid().IsValid());
}
