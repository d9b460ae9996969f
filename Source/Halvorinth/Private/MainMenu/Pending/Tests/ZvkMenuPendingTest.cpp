// The settings window's pending copy: the dirty flag, the status line,
// the widgets that follow it, Apply and Discard.
#include "Game/MainMenu/Public/ZvkMenuPending.h"

#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Panels/ZvkBorder.h"

#include <algorithm>

namespace
{
// Runs each test against a started game with a real local profile and pawn, and drives the pending
// copy directly as a settings page would: write a field of PendingPreferences, then call
// MarkPendingEdited. The members below are what the hooks read, so a test changes the menu's
// surroundings by setting them.
class FZvkMenuPendingTest : public FZvkPawnLobbyTest
{
protected:
    void SetUp() override
    {
        // The order matters: the menu's constructor copies the stored preferences, so the base
        // fixture and the game have to be up before it is built. Built earlier, the copy could
        // differ from the profile and start a test dirty.
        FZvkPawnLobbyTest::SetUp();
        StartGame();
        // The hooks capture this and read the members when they are called, not now. That lets a
        // test take the pawn away or enter a race after the menu exists. The window always counts
        // as open here, so each rebuild the menu asks for shows up in Rebuilds.
        Menu = std::make_unique<FZvkMenuPending>(FZvkMenuPendingHooks{
            .GetPawn = [this] { return bHasPawn ? Pawn : nullptr; },
            .IsInRace = [this] { return bInRace; },
            .IsSettingsWindowOpen = [] { return true; },
            .RebuildSettingsPage = [this] { ++Rebuilds; },
        });
    }

    // Reads the live profile at each call. To edit the stored values a test must copy them into
    // its own FZvkPreferences and Save that.
    const FZvkPreferences& Stored() const { return FZvkLocalProfile::Get().GetPreferences(); }

    std::unique_ptr<FZvkMenuPending> Menu;
    bool bHasPawn = true;
    bool bInRace = false;
    int32_t Rebuilds = 0;
};
}

TEST_F(FZvkMenuPendingTest, AnEditBackToTheStoredValueLeavesTheWindowClean)
{
    EXPECT_FALSE(Menu->bSettingsDirty);
    EXPECT_EQ(Menu->GetStatusText(), "No unsaved changes");
    struct FStep
    {
        float Sensitivity;
        bool bDirty;
        const char* Status;
    };
    // The steps run in order on one menu, and each is judged against the stored 2.0, not against
    // the step before. 2.0001 still counts as equal and 2.0002 does not, which pins the tolerance
    // of the preferences comparison between those two.
    const FStep Steps[] = {
        {3.0f, true, "1 unsaved change"},
        {2.0f, false, "No unsaved changes"},
        {2.0001f, false, "No unsaved changes"},
        {2.0002f, true, "1 unsaved change"},
    };
    for (const FStep& Step : Steps)
    {
        Menu->PendingPreferences.sensitivity = Step.Sensitivity;
        Menu->MarkPendingEdited();
        EXPECT_EQ(Menu->bSettingsDirty, Step.bDirty) << Step.Sensitivity;
        EXPECT_EQ(Menu->GetStatusText(), Step.Status) << Step.Sensitivity;
    }
    // The last step leaves 2.0002 pending. The copies differ, but both values print as 2, so no
    // sensitivity line can show it and the catch-all line keeps the list from being empty while
    // the flag is set.
    EXPECT_EQ(Menu->BuildReviewList(), (std::vector<FZvkReviewLine>{{"Other settings", "saved", "changed"}}))
        << "the row prints the sensitivity with three decimals: 2 and 2";
    Menu->PendingPreferences.sensitivity = 3.0f;
    Menu->PendingPreferences.grenadeFuseBar = true;
    Menu->PendingPreferences.q3Look = true;
    // One call covers several edits, since the whole copy is compared at once. The count is of
    // review lines: sensitivity 2 to 3, the fuse bar and the weapon look make 3.
    Menu->MarkPendingEdited();
    EXPECT_EQ(Menu->GetStatusText(), "3 unsaved changes");
}

TEST_F(FZvkMenuPendingTest, TheStatusCountsWhatTheReviewNamesAndSaysSoWhenItNamesNothing)
{
    Menu->PendingPreferences.player = "RUNNER";
    Menu->MarkPendingEdited();
    EXPECT_TRUE(Menu->bSettingsDirty) << "the name compares with case";
    EXPECT_EQ(Menu->GetStatusText(), "1 unsaved change");
    // The console stores the same value meanwhile: the flag waits for the next edit.
    FZvkPreferences Same = Stored();
    // Saving behind the menu's back makes both copies equal while bSettingsDirty is still true.
    // The review list is computed fresh and is now empty, so the status has no number to give and
    // falls back to the plain wording.
    Same.player = "RUNNER";
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Same));
    EXPECT_EQ(Menu->GetStatusText(), "Unsaved changes");
    Menu->MarkPendingEdited();
    EXPECT_EQ(Menu->GetStatusText(), "No unsaved changes");
}

TEST_F(FZvkMenuPendingTest, RegisteredWidgetsFollowTheDirtyFlag)
{
    auto Apply = std::make_shared<hv::Button>();
    auto Note = std::make_shared<hv::Border>();
    auto Discard = std::make_shared<hv::Button>();
    // The second argument picks what follows the flag: false drives visibility, true drives only
    // the enabled state. Registering also brings the widget to the current state at once, which
    // the checks below rely on, as nothing has been edited yet.
    Menu->RegisterApplyButton(Apply, false);
    Menu->RegisterApplyButton(Note, false);
    Menu->RegisterApplyButton(Discard, true);
    {
        // The menu holds widgets weakly, so this one dies at the end of the block. Its entry stays
        // in the list, and the refresh after the next edit must step over it.
        auto Gone = std::make_shared<hv::Button>();
        Menu->RegisterApplyButton(Gone, true);
    }
    EXPECT_EQ(Apply->GetVisibility(), hv::Visibility::Hidden) << "a button keeps its place";
    EXPECT_EQ(Note->GetVisibility(), hv::Visibility::Collapsed);
    EXPECT_FALSE(Discard->IsEnabled());

    Menu->PendingPreferences.fov = 110.0f;
    Menu->MarkPendingEdited();
    EXPECT_EQ(Apply->GetVisibility(), hv::Visibility::Visible);
    EXPECT_EQ(Note->GetVisibility(), hv::Visibility::Visible);
    EXPECT_TRUE(Discard->IsEnabled());

    Note.reset();
    // Four entries exist before this call. Gone and Note have expired and are erased, leaving
    // Apply and Discard, and the new border makes 3. The border itself dies right after the
    // statement, but its entry still counts until another registration.
    Menu->RegisterApplyButton(std::make_shared<hv::Border>(), false);
    EXPECT_EQ(Menu->ApplyButtonRegistrations.size(), 3u) << "the gone widgets are dropped at the next registration";
}

TEST_F(FZvkMenuPendingTest, ApplyStoresTheCopyAndSaysWhatItChanged)
{
    Menu->SelectedCourseId = "hv_first_steps";
    // The name carries a colour code and a control character. Cleaning keeps the code and drops
    // the control character, so the stored name and the copy taken back from the profile both read
    // ^1Ada.
    Menu->PendingPreferences.player = "^1Ada\x07";
    Menu->PendingPreferences.sensitivity = 3.5f;
    Menu->MarkPendingEdited();
    Menu->Apply();
    EXPECT_EQ(Menu->SettingsStatusText, "Settings applied.");
    EXPECT_FALSE(Menu->bSettingsStatusIsError);
    EXPECT_FALSE(Menu->bSettingsDirty);
    EXPECT_EQ(Stored().player, "^1Ada") << "the name cleaned before it is stored";
    EXPECT_EQ(Stored().lastCourse, "hv_first_steps") << "offline the Local page's course";
    EXPECT_FLOAT_EQ(Stored().sensitivity, 3.5f);
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 3.5f) << "and applied to the pawn";
    EXPECT_EQ(Menu->PendingPreferences.player, "^1Ada");
    EXPECT_EQ(Menu->GetStatusText(), "Settings applied.");
    // Nothing differs here, yet the call still clears the applied message. An explicit status text
    // wins over the computed one until an edit is marked.
    Menu->MarkPendingEdited();
    EXPECT_EQ(Menu->GetStatusText(), "No unsaved changes") << "until the next edit";
}

TEST_F(FZvkMenuPendingTest, ApplyingAnotherStyleNamesTheBoardItCountsOn)
{
    struct FCase
    {
        const char* What;
        bool bInRace;
        const char* Style;
        const char* Status;
        std::vector<std::string> Notices;
    };
    // The cases build on each other: the first leaves LEGACY stored, so going back to CPM in the
    // second is again a change of rules. Run alone, the second would change nothing and give the
    // short status. The status shows LEGACY under its display name, VQ3.
    const FCase Cases[] = {
        {"on the desk", false, "LEGACY", "Settings applied. Your runs count on VQ3.", {}},
        {"over a race", true, "CPM", "Settings applied. Your run restarted at the spawn: it counts on CPM.", {"CPM \xC2\xB7 restarted at spawn"}},
    };
    for (const FCase& Case : Cases)
    {
        bInRace = Case.bInRace;
        // Notices pile up over the whole test, so the count before Apply marks where this case's
        // own notices begin. On the desk none is expected, because the status line alone tells the
        // player there.
        const size_t NoticesBefore = NoticesTagged("LOADOUT").size();
        Menu->PendingPreferences.movement = Case.Style;
        Menu->MarkPendingEdited();
        Menu->Apply();
        EXPECT_EQ(Menu->SettingsStatusText, Case.Status) << Case.What;
        const std::vector<std::string> Loadout = NoticesTagged("LOADOUT");
        EXPECT_EQ(std::vector<std::string>(Loadout.begin() + static_cast<std::ptrdiff_t>(NoticesBefore), Loadout.end()), Case.Notices)
            << Case.What;
    }
}

TEST_F(FZvkMenuPendingTest, ApplyingAnotherGunNamesItUnlessOnlyTheQuakeArsenalIsCarried)
{
    // The gun is no part of the rules, so the status has no board sentence. With only the Quake
    // arsenal carried there is no primary weapon to name and that sentence is left out too.
    Menu->PendingPreferences.gun = "none";
    Menu->MarkPendingEdited();
    Menu->Apply();
    EXPECT_EQ(Menu->SettingsStatusText, ZvkQuakeArsenalOnly() ? "Settings applied." : "Settings applied. Primary weapon: No Weapon.");
}

TEST_F(FZvkMenuPendingTest, AFailedSaveKeepsTheCopyAndSaysWhy)
{
    // Holding the lock file the profile needs for saving makes Save fail without touching the
    // disk's permissions. It must be held before Apply and released before the retry.
    hv::FZvkFileLock OtherInstance;
    ASSERT_TRUE(OtherInstance.TryAcquire(Profile("preferences.json.lock")));
    Menu->PendingPreferences.sensitivity = 4.0f;
    Menu->MarkPendingEdited();
    Menu->bUnappliedPromptOpen = true;
    Menu->Apply();
    const std::string Why = "The profile is being saved by another process, or " + ProfileDir + " is not writable. Try again.";
    // The status, the error flag and the SYSTEM notice all come from one failed save. Apply
    // returns before it takes the profile's values back, which is why the copy, the dirty flag and
    // the open prompt survive.
    EXPECT_EQ(Menu->SettingsStatusText, Why);
    EXPECT_TRUE(Menu->bSettingsStatusIsError);
    EXPECT_TRUE(Menu->bSettingsDirty);
    EXPECT_TRUE(Menu->bUnappliedPromptOpen) << "the prompt stays for a retry";
    EXPECT_FLOAT_EQ(Menu->PendingPreferences.sensitivity, 4.0f);
    EXPECT_FLOAT_EQ(Stored().sensitivity, 2.0f);
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 2.0f) << "nothing applied";
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), Why);

    OtherInstance.Release();
    // The retry needs no new edit: the copy still holds 4.0, and Apply does not look at the dirty
    // flag.
    Menu->Apply();
    EXPECT_EQ(Menu->SettingsStatusText, "Settings applied.");
    EXPECT_FALSE(Menu->bUnappliedPromptOpen);
    EXPECT_FLOAT_EQ(Stored().sensitivity, 4.0f);
}

TEST_F(FZvkMenuPendingTest, DiscardTakesTheStoredValueBack)
{
    Menu->PendingPreferences.fov = 120.0f;
    Menu->MarkPendingEdited();
    Menu->bUnappliedPromptOpen = true;
    // Discard copies the profile back, closes the prompt and asks for one rebuild, without which
    // an open page would go on showing 120.
    Menu->Discard();
    EXPECT_FLOAT_EQ(Menu->PendingPreferences.fov, Stored().fov);
    EXPECT_FALSE(Menu->bSettingsDirty);
    EXPECT_FALSE(Menu->bUnappliedPromptOpen);
    EXPECT_EQ(Menu->GetStatusText(), "Changes discarded.");
    EXPECT_EQ(Rebuilds, 1) << "the open page shows the stored values";
}

TEST_F(FZvkMenuPendingTest, WithoutAPawnApplyDoesNothing)
{
    bHasPawn = false;
    Menu->PendingPreferences.fov = 120.0f;
    Menu->MarkPendingEdited();
    // With no pawn Apply returns before it changes anything: no cleaning of the name, no save, and
    // no status text. The edit stays pending and the stored field of view stays at 100.
    Menu->Apply();
    EXPECT_TRUE(Menu->bSettingsDirty);
    EXPECT_EQ(Menu->SettingsStatusText, "");
    EXPECT_FLOAT_EQ(Stored().fov, 100.0f);
}

TEST_F(FZvkMenuPendingTest, AConsoleChangeReachesTheCopyOnlyWhileNothingIsPending)
{
    FZvkPreferences Console = Stored();
    Console.sensitivity = 5.0f;
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Console));
    // With a clean copy the sync takes the stored 5.0 and rebuilds the open page once.
    Menu->SyncFromPreferences();
    EXPECT_FLOAT_EQ(Menu->PendingPreferences.sensitivity, 5.0f);
    EXPECT_EQ(Rebuilds, 1);

    Menu->PendingPreferences.fov = 120.0f;
    Menu->MarkPendingEdited();
    Console.sensitivity = 6.0f;
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Console));
    // Now a field of view edit is pending, so the sync returns at once. The whole copy is left
    // alone, even the sensitivity the player never touched: it stays 5.0 while the profile holds
    // 6.0, and Rebuilds stays 1.
    Menu->SyncFromPreferences();
    EXPECT_FLOAT_EQ(Menu->PendingPreferences.sensitivity, 5.0f) << "the player's edits win";
    EXPECT_EQ(Rebuilds, 1);
}

TEST_F(FZvkMenuPendingTest, BoardQuestionsCompareStylesAsBoardsDo)
{
    EXPECT_FALSE(Menu->PendingChangesBoard());
    // The stored style is CPM. Styles are compared without case and an empty one is read as CPM,
    // so neither this nor the empty string moves runs to another board. A changed modifier set
    // does.
    Menu->PendingPreferences.movement = "cpm";
    EXPECT_FALSE(Menu->PendingChangesBoard()) << "case only";
    Menu->PendingPreferences.movement = "";
    EXPECT_FALSE(Menu->PendingChangesBoard()) << "an empty style is CPM";
    Menu->PendingPreferences.movementWeapons = "HS";
    EXPECT_TRUE(Menu->PendingChangesBoard());
    EXPECT_EQ(Menu->BoardModifiersToShow(), 0u) << "the saved set, not the pending one";
}

TEST(MenuModifiers, BitsAndNames)
{
    struct FCase
    {
        const char* Set;
        uint32_t Bits;
        const char* Names;
    };
    // The rows fix the bit values: RL 1, PG 2, FJ 4 and HS 8, so PGHS is 2 + 8 = 10. Names come in
    // a fixed order rather than the order of the text, so that set reads Haste first. Text that
    // does not parse counts as no modifiers.
    const FCase Cases[] = {
        {"", 0, "Plain"}, {"RLPG", 3, "Rocket + Plasma"}, {"FJ", 4, "Force Jump"}, {"PGHS", 10, "Haste + Plasma"}, {"nonsense", 0, "Plain"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkModifierBitsOf(Case.Set), Case.Bits) << Case.Set;
        EXPECT_EQ(ZvkModifierNames(Case.Bits), Case.Names) << Case.Set;
    }
}

TEST_F(FZvkMenuPendingTest, TheReviewPanelSaysWhenThereIsNothingToApply)
{
    EXPECT_EQ(Menu->ReviewPanelLines(), std::vector<std::string>{"Nothing to apply."});
    // MarkPendingEdited is not called, on purpose for this check: the panel compares the two
    // copies itself and does not depend on the dirty flag.
    Menu->PendingPreferences.raceTriggerMarkers = false;
    EXPECT_EQ(Menu->ReviewPanelLines(), std::vector<std::string>{"Race trigger markers  On \xE2\x86\x92 Off"});
}

TEST_F(FZvkMenuPendingTest, TheSuitColourStoresItsReadableFormOrAuto)
{
    ASSERT_EQ(Stored().suitColor, "auto");
    Menu->SetPendingSuitColor("AUTO", false);
    EXPECT_FALSE(Menu->bSettingsDirty) << "already auto: no edit";

    Menu->SetPendingSuitColor("F80", true);
    // The expected value is computed with the same function the menu uses, so the test does not
    // fix the exact readable shade. The normalized colour is kept apart from it, in the editor.
    const std::string Readable = ZvkReadableNameColor("f80");
    ASSERT_FALSE(Readable.empty());
    EXPECT_EQ(Menu->PendingPreferences.suitColor, Readable);
    EXPECT_EQ(Menu->SuitColorEditor.NormalizedColor, "f80");
    EXPECT_TRUE(Menu->SuitColorEditor.bCustom) << "typed";
    EXPECT_EQ(Menu->SuitColorEditor.FieldText, Readable);
    EXPECT_TRUE(Menu->bSettingsDirty);

    // Neither text yields a readable colour, so both end as auto. The first pass replaces the
    // pending colour and clears the flag; the second finds auto already there and makes no edit.
    for (const char* NotAColour : {"000", "orange"})
    {
        Menu->SetPendingSuitColor(NotAColour, true);
        EXPECT_EQ(Menu->PendingPreferences.suitColor, "auto") << NotAColour;
        EXPECT_FALSE(Menu->SuitColorEditor.bCustom) << NotAColour << ": auto is never custom";
        EXPECT_FALSE(Menu->bSettingsDirty) << NotAColour << ": back at the stored value";
    }
}

TEST_F(FZvkMenuPendingTest, AnAppliedNewNameReachesTheServerThroughOneNewConnection)
{
    // Counts the connection attempts announced so far, so the expected numbers below are running
    // totals.
    const auto Connections = [this] {
        const std::vector<std::string> Lines = NoticesTagged("SERVER");
        return std::count(Lines.begin(), Lines.end(), "Connecting\xE2\x80\xA6");
    };
    Menu->PendingPreferences.player = "Offline Ada";
    Menu->Apply();
    EXPECT_EQ(Connections(), 0) << "offline a new name needs no connection";

    JoinStandIn(RacerOptions({}));
    ASSERT_EQ(Connections(), 1);
    Menu->PendingPreferences.fov = 105.0f;
    Menu->Apply();
    EXPECT_EQ(Connections(), 1) << "the same name keeps the connection";
    Menu->PendingPreferences.player = "Online Ada";
    Menu->Apply();
    ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
    // About 0.16 seconds of further frames after the welcome, so that a second, unwanted reconnect
    // would have time to be announced. The this-> is needed because the loop variable hides the
    // method of the same name.
    for (int Frame = 0; Frame < 20; ++Frame)
        this->Frame(0.008f);
    EXPECT_EQ(Connections(), 2);
}

TEST_F(FZvkMenuPendingTest, AnAppliedLookGoesToTheServerOncePerChange)
{
    Peer = std::make_unique<FZvkScriptedPeer>();
    ASSERT_TRUE(Peer->IsListening());
    Pawn->ConnectLobby("127.0.0.1", Peer->Port());
    Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["appearance","characters"]})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
    // Counts each mention of the quoted word in everything the peer has received since it started.
    // The welcome does not count, as the peer sent that itself.
    const auto LooksHeard = [this] {
        size_t Count = 0;
        for (size_t At = Peer->Received.find("\"appearance\""); At != std::string::npos; At = Peer->Received.find("\"appearance\"", At + 1))
            ++Count;
        return Count;
    };
    // Used where nothing is expected to arrive: there is no event to wait for, so 20 frames of 8
    // ms must pass before the count means anything.
    const auto Settle = [this] {
        for (int Frame = 0; Frame < 20; ++Frame)
            this->Frame(0.008f);
    };
    // Apply hands every part over: the first one tells the server the look.
    Menu->PendingPreferences.fov = 105.0f;
    Menu->Apply();
    ASSERT_TRUE(FramesUntil([&] { return LooksHeard() == 1; }));
    const size_t Before = LooksHeard();
    Client()->AppearanceAllowedAt = 0.0;
    Menu->PendingPreferences.fov = 110.0f;
    Menu->Apply();
    Settle();
    EXPECT_EQ(LooksHeard(), Before) << "the same look is not sent again";
    Client()->AppearanceAllowedAt = 0.0;
    Menu->PendingPreferences.character = "android";
    Menu->Apply();
    // Waits for the count to grow past the earlier total, then checks that the new character is
    // really in a line the peer heard.
    ASSERT_TRUE(FramesUntil([&] { return LooksHeard() > Before; }));
    EXPECT_TRUE(Peer->HeardLineWith(R"("character":"android")"));
}
