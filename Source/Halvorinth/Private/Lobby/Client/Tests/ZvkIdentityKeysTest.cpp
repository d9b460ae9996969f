/*
 * Checks identity keys, fingerprints, hex text and recovery codes, partly against values made by a
 * second route: the openssl command-line tool supplies keys, digests and signatures, and a slow
 * text-based Base32 supplies the code's symbols. One fixed seed feeds the tests that need a real
 * key, so their results repeat from run to run. The two tests that use the tool skip where it is
 * not installed. The others still run, and cover wrong lengths, malformed hex and the ways a code
 * is typed or mistyped.
 */
#include "Game/Lobby/Client/Tests/ZvkOpenSslTool.h"
#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Client/ZvkRecoveryCode.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"

#include <gtest/gtest.h>

namespace
{
// The bytes run 0xA0, 0xA3 and so on up to 0xFD at index 31 (160 + 93 = 253), so none wraps. All
// of them differ and have the top bit set, which would show up a swapped order or a sign
// extension.
std::vector<uint8_t> FixedSeed()
{
    std::vector<uint8_t> Seed(32);
    for (size_t Index = 0; Index < Seed.size(); ++Index)
        Seed[Index] = static_cast<uint8_t>(0xA0 + Index * 3);
    return Seed;
}

std::string Hex(const std::vector<uint8_t>& Bytes) { return ZvkBytesToHex(Bytes); }

// Base32 written the long way: the bits as a text of 0 and 1, five at a time.
std::string Crockford(const std::vector<uint8_t>& Bytes)
{
    // With FixedSeed the bits begin 10100000 10100011. The first five, 10100, are 20 and give M;
    // the next five, 00010, are 2 and give 2.
    std::string Bits;
    for (const uint8_t Byte : Bytes)
        for (int Bit = 7; Bit >= 0; --Bit)
            Bits += (Byte >> Bit) & 1 ? '1' : '0';
    std::string Symbols;
    // Bits left over after the last whole group of five are dropped. The 35 bytes of a recovery
    // code are 280 bits, so there are none.
    for (size_t At = 0; At + 5 <= Bits.size(); At += 5)
        Symbols += "0123456789ABCDEFGHJKMNPQRSTVWXYZ"[std::stoi(Bits.substr(At, 5), nullptr, 2)];
    return Symbols;
}

// GTEST_SKIP returns from the function it stands in, so this has to be used in the test body
// itself; in a helper it would only leave the helper.
#define ZVK_REQUIRE_OPENSSL(Tool) \
    if (!(Tool).IsAvailable())    \
    GTEST_SKIP() << "the openssl command-line tool is not installed; the independent key values cannot be made"

TEST(IdentityKeys, PublicKeyFingerprintAndProofSignatureMatchTheOpenSslTool)
{
    FZvkOpenSslTool Tool;
    ZVK_REQUIRE_OPENSSL(Tool);
    FZvkIdentityKeyPair Pair;
    ASSERT_TRUE(ZvkDeriveKeyPair(FixedSeed(), Pair));
    const std::vector<uint8_t> ExpectedKey = Tool.PublicKeyOf(FixedSeed());
    // A key of another size ends the test here, before its digest is taken and indexed below.
    ASSERT_EQ(ExpectedKey.size(), 32u);
    EXPECT_EQ(Hex(Pair.PublicKey), Hex(ExpectedKey));

    const std::string Digest = Hex(Tool.Sha256Of(ExpectedKey));
    std::string Fingerprint;
    // The fingerprint is the first 16 hex digits of the key's SHA-256 in capitals, with a dash
    // before digits 4, 8 and 12: 19 characters in all.
    for (size_t Index = 0; Index < 16; ++Index)
    {
        if (Index > 0 && Index % 4 == 0)
            Fingerprint += '-';
        Fingerprint += static_cast<char>(std::toupper(static_cast<unsigned char>(Digest[Index])));
    }
    EXPECT_EQ(ZvkFingerprintOf(Pair.PublicKey), Fingerprint);

    const std::string Proof = ZvkMakeIdentityProofText("00112233445566778899aabbccddeeff", "127.0.0.1:27961",
                                                       std::string(64, 'e'), Hex(Pair.PublicKey));
    // The signed text is spelled out because its field order and the newline after the last field
    // are part of what is signed; a change in either gives another signature.
    EXPECT_EQ(Proof, "halvorinth-identity-v1\nserver=00112233445566778899aabbccddeeff\naddr=127.0.0.1:27961\nnonce=" +
                         std::string(64, 'e') + "\nkey=" + Hex(ExpectedKey) + "\n");
    std::vector<uint8_t> Signature;
    ASSERT_TRUE(Pair.Sign(reinterpret_cast<const uint8_t*>(Proof.data()), Proof.size(), Signature));
    // Comparing the bytes works only because signing the same text with the same seed gives the
    // same signature each time.
    EXPECT_EQ(Hex(Signature), Hex(Tool.SignatureOf(FixedSeed(), Proof)));
}

TEST(IdentityKeys, SeedsAndKeysOfTheWrongLengthGiveNothing)
{
    // Empty, and one byte to either side of the 32 that a seed or key must have.
    for (const size_t Length : {0u, 31u, 33u})
    {
        FZvkIdentityKeyPair Pair;
        EXPECT_FALSE(ZvkDeriveKeyPair(std::vector<uint8_t>(Length, 7), Pair)) << Length;
        EXPECT_FALSE(Pair.IsUsable());
        EXPECT_EQ(ZvkFingerprintOf(std::vector<uint8_t>(Length, 7)), "") << Length;
        // Starts with a byte in it, so the check below shows that a failed Sign empties its
        // output.
        std::vector<uint8_t> Signature{1};
        EXPECT_FALSE(Pair.Sign(nullptr, 0, Signature));
        EXPECT_TRUE(Signature.empty());
    }
    EXPECT_EQ(ZvkFingerprintOf(std::vector<uint8_t>(32, 7)).size(), 19u);
}

TEST(IdentityKeys, HexReadsEitherCaseAndRefusesOddOrForeignDigits)
{
    std::vector<uint8_t> Bytes;
    ASSERT_TRUE(ZvkHexToBytes("00ffA0b1", Bytes));
    EXPECT_EQ(Bytes, (std::vector<uint8_t>{0x00, 0xFF, 0xA0, 0xB1}));
    EXPECT_EQ(ZvkBytesToHex(Bytes), "00ffa0b1");
    // No digits are valid hex for no bytes. The four bytes read above must be gone afterwards.
    EXPECT_TRUE(ZvkHexToBytes("", Bytes));
    EXPECT_TRUE(Bytes.empty());
    // An odd count of digits, a letter past f, and a 0x prefix, which is not skipped.
    for (const char* Bad : {"abc", "0g", "0x"})
    {
        Bytes = {1, 2};
        EXPECT_FALSE(ZvkHexToBytes(Bad, Bytes)) << Bad;
        EXPECT_TRUE(Bytes.empty()) << Bad;
    }
    EXPECT_TRUE(ZvkIsLowerHex("0a", 2));
    EXPECT_FALSE(ZvkIsLowerHex("0A", 2));
    // The length has to match exactly; good digits alone are not enough.
    EXPECT_FALSE(ZvkIsLowerHex("0a", 3));
}

TEST(RecoveryCode, IsTheSeedAndItsCheckBytesInCrockfordBase32)
{
    FZvkOpenSslTool Tool;
    ZVK_REQUIRE_OPENSSL(Tool);
    const std::vector<uint8_t> Seed = FixedSeed();
    const std::string Tag = "halvorinth-recovery-v1:";
    std::vector<uint8_t> CheckInput(Tag.begin(), Tag.end());
    CheckInput.insert(CheckInput.end(), Seed.begin(), Seed.end());
    std::vector<uint8_t> Carried = Seed;
    const std::vector<uint8_t> Digest = Tool.Sha256Of(CheckInput);
    ASSERT_EQ(Digest.size(), 32u);
    // The three check bytes are the start of the SHA-256 over the tag and the seed. 32 + 3 bytes
    // are 280 bits, which is exactly 56 symbols with no padding.
    Carried.insert(Carried.end(), Digest.begin(), Digest.begin() + 3);
    const std::string Symbols = Crockford(Carried);
    ASSERT_EQ(Symbols.size(), 56u);
    // Fourteen groups of a dash and four symbols follow the prefix: 3 + 14 × 5 = 73 characters.
    std::string Expected = "HV1";
    for (size_t At = 0; At < Symbols.size(); At += 4)
        Expected += "-" + Symbols.substr(At, 4);

    const std::string Code = ZvkMakeRecoveryCode(Seed);
    EXPECT_EQ(Code, Expected);
    EXPECT_EQ(Code.size(), 73u);
    EXPECT_EQ(ZvkMakeRecoveryCode(std::vector<uint8_t>(31, 1)), "");
    EXPECT_EQ(ZvkMakeRecoveryCode(std::vector<uint8_t>(33, 1)), "");
}

TEST(RecoveryCode, ReadsTheWaysAPlayerTypesIt)
{
    const std::vector<uint8_t> Seed = FixedSeed();
    const std::string Code = ZvkMakeRecoveryCode(Seed);
    std::string Lower = Code;
    for (char& Letter : Lower)
        Letter = static_cast<char>(std::tolower(static_cast<unsigned char>(Letter)));
    std::string Spaced = Code;
    for (char& Letter : Spaced)
        if (Letter == '-')
            Letter = ' ';
    std::string Dotted = Code;
    for (char& Letter : Dotted)
        if (Letter == '-')
            Letter = '.';
    // Drops the prefix as well as the dashes: the 56 symbols alone must be enough.
    std::string Bare;
    for (const char Letter : Code.substr(3))
        if (Letter != '-')
            Bare += Letter;
    // 0 typed as O and 1 as I or L read the same; the prefix may be HVI or HVL.
    std::string Misread = "HVL" + Bare;
    // Runs over the prefix too, but HVL holds neither 0 nor 1 and stays as it is.
    for (char& Letter : Misread)
        Letter = Letter == '0' ? 'O' : Letter == '1' ? 'I' : Letter;
    for (const std::string& Typed : {Code, Lower, Spaced, Dotted, Bare, Misread, "  " + Code + "\n"})
    {
        std::vector<uint8_t> Read;
        std::string Error;
        EXPECT_TRUE(ZvkParseRecoveryCode(Typed, Read, Error)) << Typed << ": " << Error;
        EXPECT_EQ(Read, Seed) << Typed;
    }
}

TEST(RecoveryCode, RefusesEachKindOfMistakeWithItsSentence)
{
    const std::string Code = ZvkMakeRecoveryCode(FixedSeed());
    std::string Typo = Code;
    // Index 5 is the second symbol, after "HV1-" and the first. It is replaced by another letter
    // of the alphabet, so the length and the symbols still pass and only the check bytes can tell.
    Typo[5] = Typo[5] == 'A' ? 'B' : 'A';
    std::string WithU = Code;
    // Typed in lower case, while the sentence names the letter as a capital.
    WithU[5] = 'u';
    const struct
    {
        std::string Typed;
        const char* Sentence;
    } Cases[] = {
        {"", "Paste or type your recovery code first."},
        {" \t ", "Paste or type your recovery code first."},
        {Code.substr(0, Code.size() - 1), "A recovery code is HV1 followed by 56 letters and digits. Check you copied all of it."},
        {Code + "A", "A recovery code is HV1 followed by 56 letters and digits. Check you copied all of it."},
        {Typo, "This code has a typo: one or more characters do not match. Check it against the one you saved."},
        {WithU, "\"U\" is not used in recovery codes. Check the code against the one you saved."},
    };
    for (const auto& Case : Cases)
    {
        // Holds a byte beforehand, so a refused code must also clear what the caller passed in.
        std::vector<uint8_t> Read{9};
        std::string Error;
        EXPECT_FALSE(ZvkParseRecoveryCode(Case.Typed, Read, Error)) << Case.Typed;
        EXPECT_EQ(Error, Case.Sentence) << Case.Typed;
        EXPECT_TRUE(Read.empty());
    }
}
}
