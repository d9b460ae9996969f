// The Profile Key panel over throw-away identities in folders of the
// test's own: its four modes, the code it reveals and copies, and a pasted
// code that is wrong, the same identity or another one.
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/Settings/ProfilePage/ZvkIdentityPanel.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The first test seed of Ed25519's own document; its fingerprint worked out
// by hand from the listed public key d75a9801...511a with sha256sum.
const std::string SeedHex = "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";
const std::string SeedFingerprint = "21FE-31DF-A154-A261";

// Writes a complete, readable identity file with a fixed key and date, so that the fingerprint and
// recovery code are the same on each run.
void WriteSeedIdentity(const FZvkTestFolder& Folder)
{
    ZvkTestWriteFile(Folder / "identity.json", "{\"version\": 1, \"created\": \"2026-03-04T05:06:07.000Z\", \"privateKey\": \"" + SeedHex + "\"}");
}

// Holds what the panel asked of its hooks, and the answers it gets back. The two flags are read at
// the moment of each call, so a test can flip them halfway through.
struct FRecorded
{
    std::vector<std::string> Copied;
    std::vector<std::string> Opened;
    std::vector<std::string> Scrolled;
    bool bCopyWorks = true;
    bool bRejoins = false;
    int32_t Rejoins = 0;
};

// The hooks keep a reference to Seen, so the record must outlive the panel; the tests declare it
// first for that reason. The error strings are left unset, which means a refused copy shows the
// panel's own sentence and not one from the hook.
FZvkIdentityPanelHooks HooksInto(FRecorded& Seen)
{
    FZvkIdentityPanelHooks Hooks;
    Hooks.CopyPrivately = [&Seen](const std::string& Code, std::string&) {
        Seen.Copied.push_back(Code);
        return Seen.bCopyWorks;
    };
    Hooks.OpenFolder = [&Seen](const std::string& Folder, std::string&) {
        Seen.Opened.push_back(Folder);
        return true;
    };
    Hooks.RejoinWithIdentity = [&Seen] {
        ++Seen.Rejoins;
        return Seen.bRejoins;
    };
    Hooks.ScrollIntoView = [&Seen](const std::string& Part) { Seen.Scrolled.push_back(Part); };
    return Hooks;
}

// The code of the seed identity, as another PC would have saved it.
std::string SeedCode()
{
    // A folder of its own keeps the seed identity out of the folder under test. It is needed only
    // until the code has been returned by value.
    FZvkTestFolder Other;
    WriteSeedIdentity(Other);
    FZvkPlayerIdentity Identity(Other.Path);
    Identity.Load();
    return Identity.GetRecoveryCode();
}
}

TEST(FZvkIdentityPanelTest, TheCodeShowsOnTwoLinesWithHv1AndSevenGroupsFirst)
{
    const std::string Code = "HV1-AAAA-BBBB-CCCC-DDDD-EEEE-FFFF-GGGG-HHHH-JJJJ-KKKK-MMMM-NNNN-PPPP-QQQQ";
    EXPECT_EQ(ZvkFormatRecoveryCodeForDisplay(Code), "HV1-AAAA-BBBB-CCCC-DDDD-EEEE-FFFF-GGGG\nHHHH-JJJJ-KKKK-MMMM-NNNN-PPPP-QQQQ");
    EXPECT_EQ(ZvkFormatRecoveryCodeForDisplay(""), "");
    // A real code has exactly the fifteen parts the display splits.
    const std::string Real = SeedCode();
    // "HV1" is 3 characters, and each of the 14 groups adds a dash and four symbols: 3 + 14 x 5 =
    // 73. The symbols alone make the 56 letters and digits that the refusal sentence for a short
    // code speaks of.
    ASSERT_EQ(Real.size(), 3u + 14u * 5u);
    const std::string Shown = ZvkFormatRecoveryCodeForDisplay(Real);
    // The first line is "HV1" and seven groups, 3 + 7 x 5 = 38 characters. The dash at index 38
    // becomes the line break, so the length is unchanged and both strings match again from index
    // 39.
    EXPECT_EQ(Shown.substr(0, 38), Real.substr(0, 38));
    EXPECT_EQ(Shown[38], '\n');
    EXPECT_EQ(Shown.substr(39), Real.substr(39));
}

TEST(FZvkIdentityPanelTest, ReadoutsFollowTheFourStatesOfTheIdentity)
{
    struct FCase
    {
        // An empty FileText writes no file at all, and the word "seed" stands for the seed
        // identity's file. Other text is written as it is.
        const char* Name;
        std::string FileText;
        uint8_t State;
        const char* Fingerprint;
        EZvkIdentityTone Tone;
        const char* Status;
    };
    // The states are 0 for no identity, 1 for ready, 2 for a file that can't be read and 3 for a
    // damaged one. The last two differ in the input: a JSON object with version 2 is unreadable,
    // while text that is not JSON is damaged.
    const FCase Cases[] = {
        {"none", "", 0, "NOT MADE YET", EZvkIdentityTone::Muted, "Not made yet"},
        {"ready", "seed", 1, "21FE-31DF-A154-A261", EZvkIdentityTone::Accent, "Ready \xC2\xB7 linked to this PC"},
        {"unreadable", "{\"version\": 2, \"privateKey\": \"zz\"}", 2, "CAN'T BE READ", EZvkIdentityTone::Error, "Can't be read \xC2\xB7 open it"},
        {"damaged", "not json", 3, "DAMAGED", EZvkIdentityTone::Error, "Damaged \xC2\xB7 open it to repair"},
    };
    for (const FCase& Case : Cases)
    {
        // Each case gets a new folder, so no identity file is carried over to the next. The
        // identity and the hooks' record are declared before the panel that uses them and so are
        // destroyed after it.
        FZvkTestFolder Folder;
        if (Case.FileText == "seed")
            WriteSeedIdentity(Folder);
        else if (!Case.FileText.empty())
            ZvkTestWriteFile(Folder / "identity.json", Case.FileText);
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        FRecorded Seen;
        FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
        EXPECT_EQ(Panel.GetState(), Case.State) << Case.Name;
        EXPECT_EQ(Panel.FingerprintText(), Case.Fingerprint) << Case.Name;
        EXPECT_EQ(Panel.FingerprintTone(), Case.Tone) << Case.Name;
        EXPECT_EQ(ZvkProfileKeyStatusText(Panel.GetState()), Case.Status) << Case.Name;
        // For both failing states the panel passes on the identity's own error text; the other two
        // have descriptions that this test leaves alone.
        if (Case.State >= 2)
        {
            EXPECT_EQ(Panel.DescriptionText(), Identity.GetErrorText()) << Case.Name;
        }
        // Nothing to copy unless ready: the clipboard is not touched.
        Panel.CopyRecoveryCode();
        EXPECT_EQ(Seen.Copied.size(), Case.State == 1 ? 1u : 0u) << Case.Name;
    }
}

TEST(FZvkIdentityPanelTest, TheDescriptionNamesTheDayTheIdentityWasMadeOnlyWhenTheDateReads)
{
    struct FCase
    {
        const char* Created;
        const char* Expected;
    };
    // The day shows with or without fractions of a second. A word that is no date, or 30 February,
    // which has the right shape but is no real day, drops only the "made" part; the rest of the
    // sentence stays.
    const FCase Cases[] = {
        {"2026-03-04T05:06:07.000Z", "Your fingerprint. Servers that keep identities know you by it  \xC2\xB7  made 2026-03-04."},
        {"2026-12-31T23:59:59Z", "Your fingerprint. Servers that keep identities know you by it  \xC2\xB7  made 2026-12-31."},
        {"yesterday", "Your fingerprint. Servers that keep identities know you by it."},
        {"2026-02-30T00:00:00Z", "Your fingerprint. Servers that keep identities know you by it."},
    };
    for (const FCase& Case : Cases)
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "identity.json",
                         "{\"version\": 1, \"created\": \"" + std::string(Case.Created) + "\", \"privateKey\": \"" + SeedHex + "\"}");
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        FRecorded Seen;
        FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
        EXPECT_EQ(Panel.DescriptionText(), Case.Expected) << Case.Created;
    }
}

TEST(FZvkIdentityPanelTest, SaveRecoveryCodeMakesTheFirstIdentityAndShowsItsCodeUntilHidden)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    FRecorded Seen;
    FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
    // Before anything is saved there is no identity and no code to show.
    EXPECT_EQ(Panel.CodeText(), "");

    // The folder is empty, so this one call has to create the identity, write its file, switch to
    // showing the code and ask for the code to be scrolled into view. The checks below cover each
    // of these effects.
    Panel.SaveRecoveryCode();
    ASSERT_EQ(Identity.GetState(), EZvkIdentityState::Ready);
    EXPECT_TRUE(fs::exists(Folder / "identity.json"));
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ShowingCode);
    EXPECT_EQ(Panel.GetNotice(), "This PC's identity is now " + Identity.GetFingerprint() + ".");
    EXPECT_FALSE(Panel.IsNoticeError());
    EXPECT_EQ(Panel.CodeText(), ZvkFormatRecoveryCodeForDisplay(Identity.GetRecoveryCode()));
    EXPECT_EQ(Seen.Scrolled, std::vector<std::string>{"code"});

    // Copy puts the plain code on the clipboard.
    Panel.CopyRecoveryCode();
    ASSERT_EQ(Seen.Copied.size(), 1u);
    // The clipboard gets the code on a single line, not the two-line form shown in the panel.
    EXPECT_EQ(Seen.Copied[0], Identity.GetRecoveryCode());
    EXPECT_EQ(Panel.GetNotice(), "Copied. Paste it somewhere only you can open. Halvorinth takes it off the clipboard in 60 seconds if it is still "
                                 "there; a clipboard manager of your own may still keep a copy.");
    // From here the hook still records the call but reports failure, which turns the notice into
    // an error.
    Seen.bCopyWorks = false;
    Panel.CopyRecoveryCode();
    EXPECT_EQ(Panel.GetNotice(), "The clipboard is busy (another program has it open). Try Copy again, or write the code down.");
    EXPECT_TRUE(Panel.IsNoticeError());

    // Hiding must clear the notice as well as the code, or the clipboard error would linger in the
    // idle panel.
    Panel.HideCode();
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::Idle);
    EXPECT_EQ(Panel.GetNotice(), "");
    EXPECT_EQ(Panel.CodeText(), "") << "the code is gone from the panel once hidden";

    // A second save keeps the same identity and says nothing.
    const std::string Before = Identity.GetFingerprint();
    // The identity exists by now, so saving only shows its code again. An equal fingerprint proves
    // that no new key was made, and the empty notice that none was announced.
    Panel.SaveRecoveryCode();
    EXPECT_EQ(Identity.GetFingerprint(), Before);
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ShowingCode);
    EXPECT_EQ(Panel.GetNotice(), "");
}

TEST(FZvkIdentityPanelTest, AWrongPastedCodeIsRefusedWithTheParsersSentenceAndTheIdentityIsUntouched)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    std::string Error;
    // An identity has to exist before the wrong codes are tried, otherwise there would be nothing
    // that could be left untouched.
    ASSERT_TRUE(Identity.Create(Error)) << Error;
    const std::string FileBefore = ZvkTestReadFile(Folder / "identity.json");
    const std::string Fingerprint = Identity.GetFingerprint();
    // Index 10 is the second symbol of the second group: "HV1-" takes 0 to 3, the first group 4 to
    // 7 and its dash 8. Choosing between two letters guarantees a real change even if the symbol
    // was already "A".
    std::string Typo = SeedCode();
    // One symbol changed: the check bytes no longer match.
    Typo[10] = Typo[10] == 'A' ? 'B' : 'A';

    struct FCase
    {
        std::string Typed;
        // Set where the exact wording is left to the parser: the test then asks only that some
        // sentence is shown.
        bool bAnySentence;
        const char* Sentence;
    };
    const FCase Cases[] = {
        {"", false, "Paste or type your recovery code first."},
        {"HV1-ABCD", false, "A recovery code is HV1 followed by 56 letters and digits. Check you copied all of it."},
        {Typo, true, ""},
    };
    for (const FCase& Case : Cases)
    {
        FRecorded Seen;
        FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
        Panel.UseRecoveryCode();
        EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::EnteringCode);
        // Passing true has the text checked at once, with no separate call to ReviewTypedCode.
        Panel.CommitTypedCode(Case.Typed, true);
        EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::EnteringCode) << Case.Typed;
        EXPECT_TRUE(Panel.IsNoticeError()) << Case.Typed;
        if (Case.bAnySentence)
        {
            EXPECT_FALSE(Panel.GetNotice().empty());
        }
        else
        {
            EXPECT_EQ(Panel.GetNotice(), Case.Sentence);
        }
        EXPECT_EQ(Panel.GetTypedCode(), Case.Typed) << "the typed text stays to be corrected";
        // Confirming is not possible from here.
        Panel.ConfirmReplace();
        // ConfirmReplace was called while still entering a code, so nothing was staged and it must
        // do nothing. Comparing the whole file as well catches a rewrite that happens to keep the
        // same fingerprint.
        EXPECT_EQ(Identity.GetFingerprint(), Fingerprint);
        EXPECT_EQ(ZvkTestReadFile(Folder / "identity.json"), FileBefore);
    }
}

TEST(FZvkIdentityPanelTest, TheTypedCodeKeepsItsFirst200CharactersAndIsFrozenWhileConfirming)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    FRecorded Seen;
    FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
    Panel.UseRecoveryCode();
    // 300 characters are cut to the first 200. A full code needs 73, so the limit leaves room for
    // stray text around it.
    Panel.SetTypedCode(std::string(300, 'x'));
    EXPECT_EQ(Panel.GetTypedCode(), std::string(200, 'x'));

    const std::string Code = SeedCode();
    // Setting the text replaces what was there; if it were appended, the 200 characters from
    // before would spoil the code.
    Panel.SetTypedCode(Code);
    Panel.ReviewTypedCode();
    ASSERT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ConfirmReplace) << Panel.GetNotice();
    // Enter in the box, or a change, while confirming does nothing.
    Panel.CommitTypedCode("HV1-other", true);
    // While the question is open, the text must remain the code that was reviewed. If it could
    // change, the box would show one code while confirming put another in force.
    EXPECT_EQ(Panel.GetTypedCode(), Code);
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ConfirmReplace);
}

TEST(FZvkIdentityPanelTest, ReplacingKeepsTheOldIdentityAsABackupAndTheSameCodeChangesNothing)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    std::string Error;
    ASSERT_TRUE(Identity.Create(Error)) << Error;
    const std::string Old = Identity.GetFingerprint();
    // Identity, file and code are all noted before anything is replaced, because the later checks
    // compare the backup and the revealed code with them.
    const std::string OldFile = ZvkTestReadFile(Folder / "identity.json");
    const std::string OldCode = Identity.GetRecoveryCode();

    FRecorded Seen;
    FZvkIdentityPanel Panel(Identity, HooksInto(Seen));

    // This PC's own code, in lower case: already this identity.
    std::string Lower = OldCode;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& Each : Lower)
        Each = static_cast<char>(std::tolower(static_cast<unsigned char>(Each)));
    Panel.UseRecoveryCode();
    // Lower case is accepted, and a code for the identity already in force ends in Idle with the
    // box emptied, without asking for confirmation.
    Panel.CommitTypedCode(Lower, true);
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::Idle) << Panel.GetNotice();
    EXPECT_EQ(Panel.GetNotice(), "That code is already this PC's identity, " + Old + ".");
    EXPECT_EQ(Panel.GetTypedCode(), "");

    // Another PC's code: the confirmation names both, then Cancel goes back to entry.
    Panel.UseRecoveryCode();
    Panel.SetTypedCode(SeedCode());
    Panel.ReviewTypedCode();
    ASSERT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ConfirmReplace);
    // The other identity is only staged here. The one in force stays the old one until
    // ConfirmReplace, as the check after the cancel shows.
    EXPECT_EQ(Panel.GetStagedFingerprint(), SeedFingerprint);
    EXPECT_EQ(Panel.ConfirmText(), "Replace " + Old + " with " + SeedFingerprint + " on this PC? " + Old + " is kept in a backup file in " + Folder.Path +
                                       ", and its names and times stay with it.");
    EXPECT_EQ(Panel.ConfirmSaveFirstText(), "Save " + Old + "'s recovery code first: it is the only way back to " + Old + " and the names and times it holds.");
    // The old identity's code stays hidden in the question until it is asked for, and cancelling
    // hides it again.
    EXPECT_EQ(Panel.ConfirmCodeText(), "");
    Panel.ToggleConfirmCode();
    EXPECT_EQ(Panel.ConfirmCodeText(), ZvkFormatRecoveryCodeForDisplay(OldCode));
    Panel.CancelConfirm();
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::EnteringCode);
    EXPECT_EQ(Panel.GetStagedFingerprint(), "");
    EXPECT_EQ(Panel.ConfirmCodeText(), "");
    EXPECT_EQ(Identity.GetFingerprint(), Old);

    // Confirmed: the seed identity is in force, the old file kept beside it.
    Seen.bRejoins = true;
    // The code is not typed again: cancelling drops the staged identity but keeps the text in the
    // box, so it can be reviewed a second time.
    Panel.ReviewTypedCode();
    ASSERT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ConfirmReplace);
    Panel.ConfirmReplace();
    EXPECT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::Idle);
    EXPECT_EQ(Identity.GetFingerprint(), SeedFingerprint);
    // The backup's name is asked of the identity and not assumed, then its content is compared
    // with the file as it was before the replacement.
    const std::string Kept = fs::path(Identity.GetKeptFilePath()).filename().string();
    ASSERT_FALSE(Kept.empty());
    EXPECT_EQ(ZvkTestReadFile(Folder / Kept), OldFile);
    // The last sentence of the notice appears because the rejoin hook now answers true.
    EXPECT_EQ(Panel.GetNotice(), "This PC is now " + SeedFingerprint + ". The previous identity is kept as " + Kept +
                                     " (Open profile folder shows it). Rejoining as " + SeedFingerprint + ".");
    EXPECT_EQ(Panel.GetTypedCode(), "");
    EXPECT_EQ(Panel.GetStagedFingerprint(), "");
}

TEST(FZvkIdentityPanelTest, WithoutAnIdentityTheConfirmationAsksToMakeTheStagedOne)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    Identity.Load();
    FRecorded Seen;
    FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
    Panel.UseRecoveryCode();
    Panel.CommitTypedCode(SeedCode(), true);
    ASSERT_EQ(Panel.GetMode(), EZvkIdentityPanelMode::ConfirmReplace);
    // With no identity in force there is nothing to replace or back up, so the question names only
    // the staged fingerprint.
    EXPECT_EQ(Panel.ConfirmText(), "Make " + SeedFingerprint + " this PC's identity?");
    Panel.ConfirmReplace();
    EXPECT_EQ(Identity.GetFingerprint(), SeedFingerprint);
    // The rejoin hook answers false by default and no old file existed, so both extra sentences of
    // the notice are missing.
    EXPECT_EQ(Panel.GetNotice(), "This PC is now " + SeedFingerprint + ".") << "no file was there to keep, and offline nothing rejoins";
}

TEST(FZvkIdentityPanelTest, DamagedAndUnreadableIdentitiesAreRepairedOrReadAgain)
{
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "identity.json", "not json");
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        FRecorded Seen;
        FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
        // Saving creates an identity only where there is none. Over a damaged file it reports an
        // error and the state stays 3; it takes an explicit CreateIdentity to make a new one.
        Panel.SaveRecoveryCode();
        EXPECT_TRUE(Panel.IsNoticeError()) << "a damaged identity is never silently replaced";
        EXPECT_EQ(Panel.GetState(), 3);
        Panel.CreateIdentity();
        ASSERT_EQ(Panel.GetState(), 1) << Panel.GetNotice();
        EXPECT_EQ(Panel.GetNotice(), "This PC's identity is now " + Identity.GetFingerprint() + ". Save its recovery code.");
        // The identity is ready now, so the same call that repaired it is refused.
        Panel.CreateIdentity();
        EXPECT_TRUE(Panel.IsNoticeError()) << "a second identity is refused";
    }
    {
        FZvkTestFolder Folder;
        const std::string Newer = "{\"version\": 2, \"privateKey\": \"zz\"}";
        ZvkTestWriteFile(Folder / "identity.json", Newer);
        FZvkPlayerIdentity Identity(Folder.Path);
        Identity.Load();
        FRecorded Seen;
        FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
        // Reading again without a change on disk leaves the state at 2, says nothing and must not
        // alter the file, which may still hold a usable key.
        Panel.RetryIdentity();
        EXPECT_EQ(Panel.GetState(), 2);
        EXPECT_EQ(Panel.GetNotice(), "");
        EXPECT_EQ(ZvkTestReadFile(Folder / "identity.json"), Newer);
        // The file is exchanged underneath the same identity object, so the second retry succeeds
        // only if it really goes back to the disk.
        WriteSeedIdentity(Folder);
        Panel.RetryIdentity();
        EXPECT_EQ(Panel.GetNotice(), "Read it: this PC is " + SeedFingerprint + ".");
    }
}

TEST(FZvkIdentityPanelTest, OpenProfileFolderMakesTheFoldersAndNamesThem)
{
    FZvkTestFolder Root;
    // Only the root exists at first, so the panel has to create "profile" itself before handing it
    // to the hook.
    const std::string Folder = Root / "profile";
    FZvkPlayerIdentity Identity(Folder);
    Identity.Load();
    FRecorded Seen;
    FZvkIdentityPanel Panel(Identity, HooksInto(Seen));
    Panel.OpenProfileFolder();
    EXPECT_TRUE(fs::is_directory(Folder));
    EXPECT_EQ(Seen.Opened, std::vector<std::string>{Folder});
    EXPECT_EQ(Panel.GetNotice(), "Your profile folder: " + Folder);

    // Only OpenFolder is set, since this panel is asked to do nothing else. The hook fills in the
    // error text, and that text becomes the notice unchanged.
    FZvkIdentityPanelHooks Failing;
    Failing.OpenFolder = [](const std::string&, std::string& OutError) {
        OutError = "No file manager could be opened.";
        return false;
    };
    FZvkIdentityPanel Refused(Identity, std::move(Failing));
    Refused.OpenProfileFolder();
    EXPECT_EQ(Refused.GetNotice(), "No file manager could be opened.");
    EXPECT_TRUE(Refused.IsNoticeError());
}
