/*
 * Checks SHA-256 and FNV-1a against fixed known values, and the text rules for hash strings and
 * course ids against accepted and refused samples. SHA-256 is reached by two routes, one call over
 * a whole buffer and a hasher fed piece by piece, and both must give the digest OpenSSL gives for
 * the same generated bytes. The tests share no state.
 */
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "ZvkOpenSslDigest.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace
{
std::string OpenSslSha256(const std::string& Bytes)
{
    return ZvkTestOpenSslSha256(Bytes.data(), Bytes.size());
}

std::string Sha256Of(const std::string& Bytes)
{
    return ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

// 131 is odd, so the sequence 7, 138, 13, ... runs through all 256 byte values before it repeats,
// zero and values above 127 included.
std::string PatternBytes(size_t Size)
{
    std::string Bytes(Size, '\0');
    for (size_t Index = 0; Index < Size; ++Index)
        Bytes[Index] = static_cast<char>((Index * 131 + 7) & 0xFF);
    return Bytes;
}
}

TEST(Sha256, PublishedDigests)
{
    // FIPS 180-2 appendix B and the NIST example values.
    EXPECT_EQ(Sha256Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256Of("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu"),
              "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    EXPECT_EQ(Sha256Of(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, AgreesWithOpenSslAcrossBlockEdgesInAnySplit)
{
    std::mt19937 Random(1234);
    // Padding needs 9 bytes (0x80 and a 64-bit length), so 55 bytes still fit one 64-byte block
    // and 56 spill into a second; 119 and 120 are the same edge one block later.
    for (size_t Size : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000000u})
    {
        const std::string Bytes = PatternBytes(Size);
        const std::string Expected = OpenSslSha256(Bytes);
        EXPECT_EQ(Sha256Of(Bytes), Expected) << Size;

        for (int Trial = 0; Trial < 20; ++Trial)
        {
            FZvkSha256 Sha;
            size_t At = 0;
            while (At < Size)
            {
                // Mostly small pieces, now and then a long one, and empty ones too.
                const size_t Most = Trial % 4 == 0 ? Size : 70;
                // The "+ 1" lets a piece be empty or Most bytes long; min stops the last piece at
                // the end of the buffer.
                const size_t Piece = std::min(Size - At, static_cast<size_t>(Random() % (Most + 1)));
                Sha.Update(Bytes.data() + At, static_cast<int64_t>(Piece));
                At += Piece;
            }
            Sha.Update(Bytes.data(), 0);
            ASSERT_EQ(Sha.FinalHex(), Expected) << Size << " bytes, trial " << Trial;
        }
    }
}

TEST(Sha256, HexTextTest)
{
    const std::string Good = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    EXPECT_TRUE(ZvkIsSha256Hex(Good));
    EXPECT_FALSE(ZvkIsSha256Hex(Good.substr(1)));
    EXPECT_FALSE(ZvkIsSha256Hex(Good + "0"));
    std::string Upper = Good;
    // E is a hex digit, so only its case can cause the refusal.
    Upper[10] = 'E';
    EXPECT_FALSE(ZvkIsSha256Hex(Upper));
    std::string Outside = Good;
    Outside[0] = 'g';
    EXPECT_FALSE(ZvkIsSha256Hex(Outside));
    EXPECT_FALSE(ZvkIsSha256Hex(""));
}

TEST(MapHash, Fnv1a32)
{
    // Values of the published FNV-1a test suite.
    EXPECT_EQ(ZvkFnv1a32("", 0), 2166136261u);
    EXPECT_EQ(ZvkFnv1a32("a", 1), 0xe40c292cu);
    EXPECT_EQ(ZvkFnv1a32("foobar", 6), 0xbf9cf968u);
    EXPECT_EQ(ZvkFnv1a32("\0", 1), 0x050c5d1fu) << "a zero byte is hashed like any other";
}

TEST(CourseIds, DownloadableIdRule)
{
    struct FCase
    {
        const char* Id;
        bool bValid;
    };
    // The longest accepted id has 32 characters, "hv_" and 29 more; one more is refused.
    const FCase Cases[] = {
        {"hv_a", true},
        {"hv_", false},
        {"hv_abcdefghijklmnopqrstuvwxyz012", true},
        {"hv_abcdefghijklmnopqrstuvwxyz0123", false},
        {"hv_under_score_9", true},
        {"HV_a", false},
        {"hv_A", false},
        {"hv_test-map", false},
        {"hv_test.map", false},
        {"hv_../etc", false},
        {"hv_a/b", false},
        {"hv_a\\b", false},
        {"xv_abc", false},
        {"hv_caf\xC3\xA9", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsValidCourseId(Case.Id), Case.bValid) << Case.Id;
    // The explicit length keeps the zero byte in the string; without it the text would end there
    // and be the valid "hv_a".
    EXPECT_FALSE(ZvkIsValidCourseId(std::string("hv_a\0b", 6)));
}
