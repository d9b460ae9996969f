/*
 * Checks the identity notices on hand-built visits, without a pawn or a live server. The tests
 * fill a visit struct, hand it to the notices or to the free functions, and compare the exact text
 * the player would read. The notices object remembers between calls what it has already said, so
 * the tables make a fresh one for each case, and a repeated call on the same object checks the
 * rule of one telling per visit. Where a real identity store is needed, it is given a test folder
 * of its own.
 */
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Identity/ZvkIdentityNotices.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A visit with nothing to report: no moved times, no released names and no name code.
// bMaySubmitTime stays false, so CheckForPosting refuses this visit until a test sets it.
FZvkIdentityVisit Identified()
{
    FZvkIdentityVisit Visit;
    Visit.bOnline = true;
    Visit.bServerIdentifies = true;
    Visit.bIdentified = true;
    Visit.bHasResult = true;
    Visit.bNameOwned = true;
    return Visit;
}

// The notices of a new visit, without an identity store.
FZvkIdentityNotices NewVisit()
{
    // A null store makes PrepareForConnect only reset the object. The identity error stays empty
    // and the identity does not count as new, which decides the wording the later calls choose.
    FZvkIdentityNotices Notices;
    FZvkIdentityKeyPair Keys;
    Notices.PrepareForConnect(nullptr, Keys);
    return Notices;
}

TEST(ZvkIdentityNotices, TheWelcomeTellsWhatTheServerMadeOfTheIdentity)
{
    struct FCase
    {
        const char* Why;
        int32_t Moved;
        bool bNameOwned;
        std::vector<std::string> Released;
        std::vector<std::string> Expected;
    };
    // Expected lists whole lines in order. The released name "^1Cy" comes out as "Cy", because
    // colour codes are stripped before a name goes into a sentence.
    const std::vector<FCase> Cases = {
        {"nothing to tell", 0, true, {}, {}},
        {"one time moved", 1, true, {}, {"Ada's 1 earlier time on this server is yours now, under your identity."}},
        {"two times moved", 2, true, {}, {"Ada's 2 earlier times on this server are yours now, under your identity."}},
        {"a name anyone may use", 0, false, {}, {"Anyone can use the name Ada here; pick your own in Player"}},
        {"released names",
         0,
         true,
         {"Bob", "^1Cy"},
         {"You no longer own Bob here (an identity keeps 3 names)", "You no longer own Cy here (an identity keeps 3 names)"}},
    };
    for (const FCase& Case : Cases)
    {
        // Made inside the loop: the first announcement marks the visit as told, so an object
        // shared between cases would return nothing from the second case on.
        FZvkIdentityNotices Notices = NewVisit();
        FZvkIdentityVisit Visit = Identified();
        Visit.MovedTimes = Case.Moved;
        Visit.bNameOwned = Case.bNameOwned;
        Visit.ReleasedNames = Case.Released;
        EXPECT_EQ(Notices.AnnounceStatus(Visit, "^2Ada", true), Case.Expected) << Case.Why;
        EXPECT_TRUE(Notices.AnnounceStatus(Visit, "^2Ada", true).empty()) << Case.Why << ": once per visit";
    }
}

TEST(ZvkIdentityNotices, AClientTheServerDidNotIdentifyHearsWhy)
{
    FZvkIdentityVisit Visit = Identified();
    Visit.bIdentified = false;
    FZvkIdentityNotices Notices = NewVisit();
    // The error is empty after NewVisit, so the text advises rejoining instead of calling the
    // identity unusable.
    EXPECT_EQ(Notices.AnnounceStatus(Visit, "Ada", false), (std::vector<std::string>{"Not identified here: times not posted this visit. Rejoin to retry"}));
    FZvkIdentityVisit Offline;
    EXPECT_TRUE(Notices.AnnounceStatus(Offline, "Ada", false).empty());
}

TEST(ZvkIdentityNotices, ANewIdentityIsAnnouncedAndAnUnusableOneRefused)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    FZvkIdentityNotices Notices;
    FZvkIdentityKeyPair Keys;
    // The store has no identity yet, so this call makes one. That is what sets IsIdentityNew, and
    // the keys handed out hold a 32-byte Ed25519 public key.
    Notices.PrepareForConnect(&Identity, Keys);
    EXPECT_TRUE(Notices.IsIdentityNew());
    EXPECT_EQ(Keys.PublicKey.size(), 32u);
    EXPECT_EQ(Notices.AnnounceStatus(Identified(), "Ada", true),
              (std::vector<std::string>{"New identity: save its code in Settings > Character & profile > Profile Key"}));
    // The same store again: now the identity is found before EnsureIdentity runs, so it is no
    // longer new. The call also opens a new visit.
    Notices.PrepareForConnect(&Identity, Keys);
    EXPECT_FALSE(Notices.IsIdentityNew()) << "the identity exists from the first connection on";

    FZvkTestFolder Damaged;
    // A file that is there but does not parse must end in an error, not in a fresh identity put in
    // its place.
    ZvkTestWriteFile(Damaged.Path + "/identity.json", "{ not json");
    FZvkPlayerIdentity Broken(Damaged.Path);
    Notices.PrepareForConnect(&Broken, Keys);
    EXPECT_FALSE(Notices.GetIdentityError().empty());
    // Keys still held the first identity's pair before this connect, so an empty key shows that
    // PrepareForConnect clears its output even when it fails.
    EXPECT_TRUE(Keys.PublicKey.empty());
    FZvkIdentityVisit Visit = Identified();
    Visit.bIdentified = false;
    EXPECT_EQ(Notices.AnnounceStatus(Visit, "Ada", false),
              (std::vector<std::string>{"Not posted: identity unusable. Settings > Character & profile > Profile Key"}));
}

TEST(ZvkIdentityNotices, PostingTwiceWithoutTheRightGivesOneNoticeAndTwoRefusals)
{
    struct FCase
    {
        const char* Why;
        bool bIdentified;
        const char* NameCode;
        const char* Message;
        const char* Expected;
    };
    // The rows follow the order of the checks: identification first, then the name code, then the
    // server's message. "DEFAULT_NAME" in capitals shows that the code is compared without regard
    // to case.
    const std::vector<FCase> Cases = {
        {"not identified", false, "", "", "Not posted: identity needed. Settings > Character & profile > Profile Key"},
        {"the default name", true, "DEFAULT_NAME", "", "Not posted: Runner can't post times. Pick a name in Player"},
        {"the server's own words", true, "banned", "Banned until Monday.", "Not posted. Banned until Monday."},
        {"no words", true, "", "", "Not posted. This server keeps no times from you this visit; your runs are still saved on this PC."},
    };
    for (const FCase& Case : Cases)
    {
        FZvkIdentityNotices Notices = NewVisit();
        FZvkIdentityVisit Visit = Identified();
        Visit.bIdentified = Case.bIdentified;
        Visit.NameCode = Case.NameCode;
        Visit.NameMessage = Case.Message;
        std::string Notice;
        EXPECT_TRUE(Notices.CheckForPosting(Visit, Notice)) << Case.Why;
        EXPECT_EQ(Notice, Case.Expected) << Case.Why;
        // The return value and the text part ways here: the time is still refused, but the notice
        // comes back empty because the reason was already given.
        EXPECT_TRUE(Notices.CheckForPosting(Visit, Notice)) << Case.Why;
        EXPECT_EQ(Notice, "") << Case.Why << ": one notice a visit";
        // Permission is read before the remembered refusal, so a visit that gains the right to
        // post is let through at once.
        Visit.bMaySubmitTime = true;
        EXPECT_FALSE(Notices.CheckForPosting(Visit, Notice)) << Case.Why;
    }
}

TEST(ZvkIdentityNotices, OwnRowsGoByFingerprintWhereTheServerIdentifies)
{
    struct FCase
    {
        const char* Why;
        bool bServerIdentifies;
        bool bIdentified;
        const char* RowName;
        const char* RowFingerprint;
        bool bOwnFingerprint;
        bool bExpected;
    };
    // The first row bears the name "Someone" and is still the player's, since an identified player
    // is matched by fingerprint alone. "^3ada" matches "^2Ada" once the colours are stripped and
    // case is ignored. In the last row the foreign fingerprint does not count, as that server
    // identifies nobody.
    const std::vector<FCase> Cases = {
        {"own fingerprint", true, true, "Someone", "ab12", true, true},
        {"own name, another fingerprint", true, true, "Ada", "cd34", false, false},
        {"own name, no fingerprint, identified", true, true, "Ada", "", false, false},
        {"unidentified: a row with a fingerprint", true, false, "Ada", "cd34", false, false},
        {"unidentified: a row without one", true, false, "^3ada", "", false, true},
        {"a server that does not identify", false, false, "Ada", "cd34", false, true},
    };
    for (const FCase& Case : Cases)
    {
        FZvkIdentityVisit Visit = Identified();
        Visit.bServerIdentifies = Case.bServerIdentifies;
        Visit.bIdentified = Case.bIdentified;
        EXPECT_EQ(ZvkIsOwnRow(Visit, Case.RowName, Case.RowFingerprint, Case.bOwnFingerprint, "^2Ada"), Case.bExpected) << Case.Why;
    }
    EXPECT_EQ(ZvkRejoinNotice("ab12"), "Rejoining as ab12.");
}

TEST(ZvkIdentityNotices, AServerThatMovedAddressIsNotTrusted)
{
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    std::string Message;
    // A key with no address on record passes. Once an address is remembered, the same key
    // answering from another one is refused, and Message says why.
    EXPECT_TRUE(ZvkCheckKnownServerAddress(Identity, "key1", "203.0.113.5:7777", Message));
    ZvkRememberServerAddress(Identity, "key1", "203.0.113.5:7777");
    EXPECT_FALSE(ZvkCheckKnownServerAddress(Identity, "key1", "198.51.100.7:7777", Message));
    EXPECT_EQ(Message, "Identity not sent: this server moved address. Join again within 10 min to trust it");
}
}
