/*
 * Tests the life of a player's identity file: creating it, reading it, setting a damaged one
 * aside, leaving an unreadable one alone and replacing it through a recovery code. Each test works
 * in a temporary folder, often writing identity.json by hand before Load, then compares the state,
 * the error text and the exact bytes on disk. A second object on the same folder plays the part of
 * a restarted game. The last test covers the clipboard that holds a copied recovery code for a
 * limited time.
 */
#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Client/ZvkRecoveryCode.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Core/ZvkClipboard.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// A fixed seed as 64 hex digits, or 32 bytes, so that tests can work out the expected fingerprint
// on their own.
const std::string SeedHex = "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";

// Extra goes in right after the version and has to start with its own comma. Without it the file
// has no public key, which is a valid form.
std::string IdentityText(const std::string& PrivateKey, const std::string& Extra = "")
{
    return "{\"version\": 1" + Extra + ", \"privateKey\": \"" + PrivateKey + "\"}";
}

// Returns bare names, in whatever order the folder lists them, so callers first check that there
// is exactly one.
std::vector<std::string> KeptFiles(const std::string& Folder, const std::string& Prefix)
{
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Folder))
        if (Entry.path().filename().string().starts_with(Prefix))
            Names.push_back(Entry.path().filename().string());
    return Names;
}

TEST(PlayerIdentity, IsCreatedOwnerOnlyWithAMatchingPublicKeyAndNeverRecreated)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    // A folder without a file is no error: the state is None and the text stays empty.
    EXPECT_EQ(Identity.GetState(), EZvkIdentityState::None);
    EXPECT_EQ(Identity.GetErrorText(), "");
    std::string Error;
    ASSERT_TRUE(Identity.EnsureIdentity(Error)) << Error;
    ASSERT_EQ(Identity.GetState(), EZvkIdentityState::Ready);

    struct stat Info{};
    ASSERT_EQ(stat(Identity.IdentityFilePath().c_str(), &Info), 0);
    // The mask leaves the nine permission bits; 0600 means that the owner alone can read and write
    // the file.
    EXPECT_EQ(Info.st_mode & 0777, 0600u);
    hv::FZvkJson Document;
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Identity.IdentityFilePath()), Document));
    std::vector<uint8_t> Seed;
    ASSERT_TRUE(ZvkHexToBytes(Document["privateKey"].get<std::string>(), Seed));
    FZvkIdentityKeyPair Derived;
    // Derives the public key again from the stored private one, so a file whose two keys do not
    // belong together fails here.
    ASSERT_TRUE(ZvkDeriveKeyPair(Seed, Derived));
    EXPECT_EQ(Document["publicKey"], ZvkBytesToHex(Derived.PublicKey));
    EXPECT_EQ(Document["type"], "ed25519");
    EXPECT_EQ(Identity.GetFingerprint(), ZvkFingerprintOf(Derived.PublicKey));

    const std::string Before = ZvkTestReadFile(Identity.IdentityFilePath());
    // Create refuses while an identity is ready, and the comparison of the file further down shows
    // that it wrote nothing.
    EXPECT_FALSE(Identity.Create(Error));
    EXPECT_EQ(Error, "This PC already has an identity.");
    FZvkPlayerIdentity Second(Folder.Path);
    // Called without a Load before it, so EnsureIdentity has to find the existing file itself
    // instead of making a new identity.
    ASSERT_TRUE(Second.EnsureIdentity(Error));
    EXPECT_EQ(Second.GetFingerprint(), Identity.GetFingerprint());
    EXPECT_EQ(ZvkTestReadFile(Identity.IdentityFilePath()), Before);
}

TEST(PlayerIdentity, ReadsTheFormsAnIdentityFileMayTake)
{
    FZvkIdentityKeyPair Expected;
    std::vector<uint8_t> Seed;
    ASSERT_TRUE(ZvkHexToBytes(SeedHex, Seed));
    ASSERT_TRUE(ZvkDeriveKeyPair(Seed, Expected));
    std::string Upper = SeedHex;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& Letter : Upper)
        Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    // Covers hex in either case, a leading byte order mark, a matching public key and a version 2
    // file whose key is readable. A newer version alone is therefore no reason to refuse a file.
    const std::string Cases[] = {
        IdentityText(SeedHex),
        IdentityText(Upper),
        "\xEF\xBB\xBF" + IdentityText(SeedHex, ", \"publicKey\": \"" + ZvkBytesToHex(Expected.PublicKey) + "\""),
        "{\"version\": 2, \"privateKey\": \"" + SeedHex + "\", \"created\": \"2026-01-02T03:04:05.006Z\"}",
    };
    for (const std::string& Text : Cases)
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "identity.json", Text);
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        EXPECT_EQ(Identity.GetState(), EZvkIdentityState::Ready) << Text << ": " << Identity.GetErrorText();
        EXPECT_EQ(Identity.GetFingerprint(), ZvkFingerprintOf(Expected.PublicKey)) << Text;
    }
}

TEST(PlayerIdentity, ADamagedFileIsKeptAsideAndReportedAgainAfterARestart)
{
    // In order: no JSON at all, a key of 63 digits, a public key that does not match the private
    // one, and no private key.
    const std::string Damaged[] = {
        "not json",
        IdentityText(SeedHex.substr(1)),
        IdentityText(SeedHex, ", \"publicKey\": \"" + std::string(64, '0') + "\""),
        "{\"version\": 1}",
    };
    for (const std::string& Text : Damaged)
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "identity.json", Text);
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        ASSERT_EQ(Identity.GetState(), EZvkIdentityState::Damaged) << Text << ": " << Identity.GetErrorText();
        // The file was moved, not copied, so the original name is free again.
        EXPECT_FALSE(fs::exists(Folder / "identity.json"));
        const std::vector<std::string> Kept = KeptFiles(Folder.Path, "identity.json.corrupt-");
        ASSERT_EQ(Kept.size(), 1u);
        // The kept file must hold the damaged text byte for byte, as it may be all that is left of
        // the key.
        EXPECT_EQ(ZvkTestReadFile(Folder / Kept[0]), Text);
        EXPECT_EQ(Identity.GetErrorText(), "Your identity file was damaged. It has been kept, as " + Kept[0] +
                                               " in your profile folder (" + Folder.Path +
                                               "). Use your recovery code to bring your identity back, or start a new "
                                               "identity (names and times stay with the old one).");

        FZvkPlayerIdentity Restarted(Folder.Path);
        Restarted.Load();
        // After a restart there is no identity.json, yet the state is Damaged and not None,
        // because the kept file is found again. Otherwise the player would silently get a new
        // identity.
        EXPECT_EQ(Restarted.GetState(), EZvkIdentityState::Damaged);
        EXPECT_EQ(Restarted.GetKeptFilePath(), Folder / Kept[0]);
        std::string Error;
        // EnsureIdentity will not replace a damaged identity by itself, whereas the explicit
        // Create does, and it leaves the kept file in place.
        EXPECT_FALSE(Restarted.EnsureIdentity(Error));
        ASSERT_TRUE(Restarted.Create(Error)) << Error;
        EXPECT_EQ(ZvkTestReadFile(Folder / Kept[0]), Text);
    }
}

TEST(PlayerIdentity, FilesItCannotReadAreLeftExactlyAsTheyAre)
{
    // The version 2 file has a key that cannot be read. The 62 digits make 31 whole bytes, unlike
    // the 63 digits of the damaged case, and lead to a different verdict. The last text is sound
    // JSON that the added spaces push beyond 64 KiB.
    const struct
    {
        std::string Text;
        const char* Reason;
    } Cases[] = {
        {"{\"version\": 2, \"privateKey\": \"zz\"}", "it was written by a newer version of Halvorinth"},
        {IdentityText(std::string(62, 'a')), "its key is protected for another user account or PC"},
        {IdentityText(SeedHex) + std::string(65536, ' '), "it is larger than an identity file can be"},
    };
    for (const auto& Case : Cases)
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "identity.json", Case.Text);
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        EXPECT_EQ(Identity.GetState(), EZvkIdentityState::Unreadable) << Case.Reason;
        EXPECT_EQ(Identity.GetErrorText(), "Halvorinth can't read your identity file (" + (Folder / "identity.json") + "): " +
                                               Case.Reason +
                                               ". It has been left exactly as it is. Close other copies of the game or fix "
                                               "the file's access, then try again.");
        std::string Error;
        // Creating an identity here would overwrite a file that may still be good, so Create
        // refuses and repeats the load error.
        EXPECT_FALSE(Identity.Create(Error));
        EXPECT_EQ(Error, Identity.GetErrorText());
        EXPECT_EQ(ZvkTestReadFile(Folder / "identity.json"), Case.Text);
        // The final dot in the prefix leaves out identity.json itself but matches both the corrupt
        // and the replaced copies.
        EXPECT_TRUE(KeptFiles(Folder.Path, "identity.json.").empty());
    }
}

TEST(PlayerIdentity, AFileOfExactly64KiBIsRead)
{
    FZvkTestFolder Folder;
    std::string Text = IdentityText(SeedHex);
    // Pads with spaces, which JSON allows at the end, to exactly 65536 bytes, the largest size
    // still read.
    Text += std::string(65536 - Text.size(), ' ');
    ZvkTestWriteFile(Folder / "identity.json", Text);
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    EXPECT_EQ(Identity.GetState(), EZvkIdentityState::Ready) << Identity.GetErrorText();
}

TEST(PlayerIdentity, ImportingACodeKeepsThePreviousIdentityAndTheSameCodeChangesNothing)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    std::string Error;
    ASSERT_TRUE(Identity.EnsureIdentity(Error)) << Error;
    const std::string Own = ZvkTestReadFile(Identity.IdentityFilePath());
    // Importing the identity's own code succeeds but neither sets a file aside nor rewrites the
    // current one.
    ASSERT_TRUE(Identity.ImportRecoveryCode(Identity.GetRecoveryCode(), Error)) << Error;
    EXPECT_TRUE(KeptFiles(Folder.Path, "identity.json.replaced-").empty());
    EXPECT_EQ(ZvkTestReadFile(Identity.IdentityFilePath()), Own);

    std::vector<uint8_t> Seed;
    ASSERT_TRUE(ZvkHexToBytes(SeedHex, Seed));
    FZvkIdentityKeyPair Other;
    ASSERT_TRUE(ZvkDeriveKeyPair(Seed, Other));
    ASSERT_TRUE(Identity.ImportRecoveryCode(ZvkMakeRecoveryCode(Seed), Error)) << Error;
    EXPECT_EQ(Identity.GetFingerprint(), ZvkFingerprintOf(Other.PublicKey));
    const std::vector<std::string> Replaced = KeptFiles(Folder.Path, "identity.json.replaced-");
    ASSERT_EQ(Replaced.size(), 1u);
    // The previous identity survives under the new name with the same bytes, so the player can
    // return to it.
    EXPECT_EQ(ZvkTestReadFile(Folder / Replaced[0]), Own);
    EXPECT_EQ(Identity.GetKeptFilePath(), Folder / Replaced[0]);
    // A code that is too short is refused with a text telling the player what a whole code looks
    // like.
    EXPECT_FALSE(Identity.ImportRecoveryCode("HV1-0000", Error));
    EXPECT_EQ(Error, "A recovery code is HV1 followed by 56 letters and digits. Check you copied all of it.");
}

TEST(PlayerIdentity, EveryChangeOfTheFingerprintMovesItsChangeCount)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    std::vector<uint8_t> Seed;
    ASSERT_TRUE(ZvkHexToBytes(SeedHex, Seed));
    struct FStep
    {
        const char* What;
        std::function<bool(std::string&)> Change;
    };
    // The steps share one Identity and depend on their order: the import replaces the created
    // identity, and the removal needs a file to remove. In the last step, Load runs only if the
    // removal worked, and the comma makes the result true.
    const std::vector<FStep> Steps = {
        {"created", [&](std::string& Error) { return Identity.Create(Error); }},
        {"another imported", [&](std::string& Error) { return Identity.ImportRecoveryCode(ZvkMakeRecoveryCode(Seed), Error); }},
        {"its file gone at a load", [&](std::string&) { return fs::remove(Identity.IdentityFilePath()) && (Identity.Load(), true); }},
    };
    for (const FStep& Step : Steps)
    {
        const std::string Before = Identity.GetFingerprint();
        const uint64_t Count = Identity.GetFingerprintChangeCount();
        std::string Error;
        ASSERT_TRUE(Step.Change(Error)) << Step.What << ": " << Error;
        EXPECT_NE(Identity.GetFingerprint(), Before) << Step.What;
        // Asks just for a different count, not for one exactly higher, so code that watches the
        // count should compare for inequality.
        EXPECT_NE(Identity.GetFingerprintChangeCount(), Count) << Step.What;
    }
}

TEST(RecoveryClipboard, TakesTheCodeOffAfterAMinuteUnlessSomethingElseWasCopied)
{
    hv::FakeClock Clock;
    // Set before the clipboard helper exists, so that its minute is measured on the fake clock.
    hv::ScopedClockSource UseClock(Clock);
    for (const bool bOtherCopy : {false, true})
    {
        hv::MemoryClipboard Clipboard;
        FZvkRecoveryClipboard Copy(Clipboard);
        std::string Error;
        ASSERT_TRUE(Copy.CopyPrivately("HV1-CODE", Error));
        // At 59 seconds the code must still be there; the later 1.5 bring the time to 60.5, past
        // the minute.
        Clock.Advance(59.0);
        Copy.Tick();
        EXPECT_EQ(Clipboard.GetText(), "HV1-CODE");
        if (bOtherCopy)
            Clipboard.SetText("a note of the player's", Error);
        Clock.Advance(1.5);
        Copy.Tick();
        // Text copied by the player in the meantime is left alone. The wait is over in both cases,
        // so a later tick has nothing left to clear.
        EXPECT_EQ(Clipboard.GetText(), bOtherCopy ? "a note of the player's" : "");
        EXPECT_FALSE(Copy.IsPending());
    }
}
}
