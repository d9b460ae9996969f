/*
 * Presses keys on a running pawn and checks what comes of them in the modes that compete for a
 * key: racing, spectating, the editor, noclip and a pose. Recorders for the weapon and chat
 * actions, the spectating side and the course editor write into one shared list, so calls to
 * different parts can be compared as one sequence. What they cannot hear, such as held keys, the
 * editor's placement and the camera, is read from the pawn and its view. The mode tables reuse one
 * pawn, so each row sets its modes, empties the list, presses, steps a frame, reads, then
 * releases.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Pawn/Public/ZvkChaseView.h"

namespace
{
// Every key action the pawn handed on, as a line.
class FZvkHeardKeyActions final : public IZvkPawnKeyActions
{
public:
    void SelectWeapon(const std::string& Action) override { Heard.push_back("weapon " + Action); }
    void CycleWeapon(int32_t Direction) override { Heard.push_back("cycle " + std::to_string(Direction)); }
    void RequestReload() override { Heard.push_back("reload"); }
    void PullTrigger() override { Heard.push_back("trigger"); }
    void SetScoreboardKey(bool bDown) override { Heard.push_back(bDown ? "scoreboard down" : "scoreboard up"); }
    void OpenQuickChat() override { Heard.push_back("quick chat"); }
    void OpenChatWindow() override { Heard.push_back("chat"); }
    void Vote(bool bYes) override { Heard.push_back(bYes ? "vote yes" : "vote no"); }

    std::vector<std::string> Heard;
};

// The follow camera's and the editor's side, heard into the same lines.
class FZvkHeardSpectating final : public IZvkSpectating
{
public:
    // Keeps a reference to the caller's list and not a copy, so its lines fall among the key
    // actions' in the order they happen. The list must live for as long as this object is called.
    explicit FZvkHeardSpectating(std::vector<std::string>& InHeard) : Heard(InHeard) {}
    void StartSpectating() override { Heard.push_back("start spectating"); }
    void StopSpectating() override { Heard.push_back("stop spectating"); }
    bool IsFollowingRacer() const override { return bFollowing; }
    void FollowNextRacer() override { Heard.push_back("follow next"); }
    // Always reports success and leaves the second string untouched.
    bool FollowRacerByName(const std::string& Name, std::string&) override
    {
        Heard.push_back("follow " + Name);
        return true;
    }
    void StopFollowing() override { Heard.push_back("stop following"); }
    void ToggleChaseCamera() override { Heard.push_back("chase camera"); }

    std::vector<std::string>& Heard;
    // Set by the tests alone. StopFollowing only records its line, so the state a row chose stays
    // the same throughout its key press.
    bool bFollowing = false;
};

class FZvkHeardCourseEditor final : public IZvkCourseEditor
{
public:
    explicit FZvkHeardCourseEditor(std::vector<std::string>& InHeard) : Heard(InHeard) {}
    int32_t GetFamilyCount() const override { return 0; }
    // The one call of the editor that leaves a line. Hiding the preview stays silent, so a hide on
    // leaving the editor cannot disturb a row's list.
    void RebuildPreview() override { Heard.push_back("editor preview"); }
    void HidePreview() override {}
    int32_t UndoPieces(int32_t) override { return 0; }
    bool SaveAndReload() override { return false; }

    std::vector<std::string>& Heard;
};

class FZvkPawnKeyBindingsTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        Actions = std::make_shared<FZvkHeardKeyActions>();
        Pawn->KeyActions.Set(Actions);
        // The test keeps its own pointer to the view it gives the pawn, so it can read the
        // third-person state and the zoom directly.
        ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
        Pawn->ViewHelpers.Set(ChaseView);
        // Actions without a stored key of their own, on keys of the test's choosing.
        hv::PlayerInput& Input = Game->GetPlayer()->GetPlayerInput();
        // Mapped on the player input directly, with no bind typed, so the default binds that the
        // key table relies on stay as they are.
        for (const auto& [Action, Key] : std::vector<std::pair<std::string, std::string>>{
                 {"Q3Gauntlet", "G"}, {"WeaponNext", "RightBracket"}, {"WeaponPrev", "LeftBracket"}, {"VarNext", "Period"}, {"LiftUp", "PageUp"}})
            Input.AddActionMapping({Action, Key});
    }

    // TapKey covers both the press and the release, which is why Tab yields two lines from one
    // call. The list is emptied first and returned as a copy.
    std::vector<std::string> Tap(const std::string& Key)
    {
        Actions->Heard.clear();
        EXPECT_TRUE(Game->TapKey(Key)) << Key;
        Game->Step(1, 0.008f);
        return Actions->Heard;
    }

    std::shared_ptr<FZvkHeardKeyActions> Actions;
    std::shared_ptr<FZvkChaseView> ChaseView;
};
}

TEST_F(FZvkPawnKeyBindingsTest, KeysReachTheirActions)
{
    using FLines = std::vector<std::string>;
    struct FCase
    {
        const char* Key;
        FLines Heard;
    };
    // The default binds of this build, whose arsenal is Quake III's only:
    // the Quake III weapons on 1, 2, 4, 5, 8 and 9, and neither the game's
    // own weapon keys nor Reload; the chat keys Y and Enter; Tab the
    // scoreboard, pressed and let go.
    const FCase Cases[] = {
        {"One", {"weapon Q3Gauntlet"}},
        {"Two", {"weapon Q3Machinegun"}},
        {"Three", {}},
        {"Four", {"weapon Grenade"}},
        {"Five", {"weapon Rocket"}},
        {"Eight", {"weapon Plasma"}},
        {"Nine", {"weapon Q3Bfg"}},
        {"G", {"weapon Q3Gauntlet"}},
        {"R", {}},
        {"RightBracket", {"cycle 1"}},
        {"LeftBracket", {"cycle -1"}},
        {"Y", {"quick chat"}},
        {"Enter", {"chat"}},
        {"Tab", {"scoreboard down", "scoreboard up"}},
        // The wheel jumps by default: the jump action's, no key action's.
        {"MouseScrollUp", {}},
        {"MouseScrollDown", {}},
        {"Period", {}},
        {"F1", {}},
    };
    // An empty row is a check too: the key must reach none of the recorded actions.
    for (const FCase& Each : Cases)
        EXPECT_EQ(Tap(Each.Key), Each.Heard) << Each.Key << " (the course editor's keys act in the editor only; votes need a server)";
}

TEST_F(FZvkPawnKeyBindingsTest, TheEditorKeysActInTheEditorWhereTheWeaponsDoNotCycle)
{
    // The course editor takes its keys itself: the next variant of "rail"
    // (family 5) and the cursor 64 higher.
    Pawn->EnterMode(EZvkPawnMode::Editor);
    Pawn->EditorPlacement().EditFamily = 5;
    EXPECT_TRUE(Tap("Period").empty());
    EXPECT_EQ(Pawn->EditorPlacement().EditVariant, 1);
    EXPECT_TRUE(Tap("PageUp").empty());
    EXPECT_FLOAT_EQ(Pawn->EditorPlacement().EditLift, 64.0f);
    // The same key gives "cycle 1" outside the editor, so the empty list shows that the mode holds
    // it back.
    EXPECT_TRUE(Tap("RightBracket").empty());
}

// While spectating, Fire (left mouse) follows the next racer, Jump
// (space) stops following and Camera (P) swaps the chase camera and the
// racer's eyes; neither reaches the movement. Restart (Z) in the
// editor turns the placement and leaves the run alone.
TEST_F(FZvkPawnKeyBindingsTest, SpectatingAndTheEditorTakeFireJumpAndRestart)
{
    struct FCase
    {
        const char* What;
        bool bSpectating;
        bool bFollowing;
        bool bEditor;
        const char* Key;
        std::vector<std::string> Heard;
    };
    const FCase Cases[] = {
        {"fire while spectating", true, false, false, "LeftMouseButton", {"follow next"}},
        {"fire while following", true, true, false, "LeftMouseButton", {"follow next"}},
        {"jump while following", true, true, false, "SpaceBar", {"stop following"}},
        {"jump on the free camera", true, false, false, "SpaceBar", {}},
        {"camera while following", true, true, false, "P", {"chase camera"}},
        {"fire while racing", false, false, false, "LeftMouseButton", {"trigger"}},
        {"restart in the editor", false, false, true, "Z", {"editor preview"}},
        {"restart while spectating", true, false, false, "Z", {}},
    };
    const auto Spectating = std::make_shared<FZvkHeardSpectating>(Actions->Heard);
    Pawn->Spectating.Set(Spectating);
    Pawn->CourseEditor.Set(std::make_shared<FZvkHeardCourseEditor>(Actions->Heard));
    for (const FCase& Each : Cases)
    {
        // Both modes are set on or off for each row, so one left on by the row before cannot
        // decide this one.
        Each.bSpectating ? Pawn->EnterMode(EZvkPawnMode::Spectate) : Pawn->LeaveMode(EZvkPawnMode::Spectate);
        Each.bEditor ? Pawn->EnterMode(EZvkPawnMode::Editor) : Pawn->LeaveMode(EZvkPawnMode::Editor);
        Spectating->bFollowing = Each.bFollowing;
        // Read anew for each row, because a turn made in the editor stays for the rows after it.
        const int32_t Rotation = Pawn->EditorPlacement().EditRotation;
        Actions->Heard.clear();
        ASSERT_TRUE(Game->PressKey(Each.Key)) << Each.What;
        Game->Step(1, 0.008f);
        // Held keys and heard lines are taken while the key is still down; after the release the
        // held state would be gone and lines caused by letting go could join the list.
        const bool bFire = Pawn->Input().IsHeld(EZvkHeldKey::Fire);
        const bool bJump = Pawn->Input().IsHeld(EZvkHeldKey::Jump);
        const std::vector<std::string> Heard = Actions->Heard;
        ASSERT_TRUE(Game->ReleaseKey(Each.Key)) << Each.What;
        Game->Step(1, 0.008f);
        EXPECT_EQ(Heard, Each.Heard) << Each.What;
        EXPECT_EQ(bFire, !Each.bSpectating && std::string(Each.Key) == "LeftMouseButton") << Each.What;
        // It is following that takes the jump, not spectating: on the free camera the space bar is
        // heard by no recorder but still counts as held.
        EXPECT_EQ(bJump, !Each.bFollowing && std::string(Each.Key) == "SpaceBar") << Each.What;
        // One press is one step of four, and the count wraps: from 3 the expected value is (3 + 1)
        // % 4 = 0.
        EXPECT_EQ(Pawn->EditorPlacement().EditRotation, Each.bEditor ? (Rotation + 1) % 4 : Rotation) << Each.What;
    }
}

// The mode that leads takes the keys, and what it stands over still
// counts: the editor kept open under spectating keeps its own keys, and a
// pose holds the view over whatever mode it was taken in.
TEST_F(FZvkPawnKeyBindingsTest, ALeadingModeKeepsWhatTheModeBeneathItHolds)
{
    using EMode = EZvkPawnMode;
    struct FCase
    {
        const char* What;
        // Entered from left to right, so the last one leads and those before it lie beneath. An
        // empty list is plain racing.
        std::vector<EMode> Modes;
        bool bFollowing;
        const char* Key;
        // Filled in a fixed order: recorded lines, held keys, forward movement, then lasting
        // changes. A pose with fire pressed therefore reads "trigger", "fire": the pull was heard
        // and the key is held, while over noclip only "fire" is left.
        std::vector<std::string> Seen;
    };
    const FCase Cases[] = {
        {"spectating over the editor: fire follows the next racer", {EMode::Editor, EMode::Spectate}, false, "LeftMouseButton",
         {"follow next"}},
        {"spectating over the editor: restart leaves the piece", {EMode::Editor, EMode::Spectate}, false, "Z", {}},
        {"spectating over the editor: the wheel steps the editor's family", {EMode::Editor, EMode::Spectate}, false, "MouseScrollUp",
         {"family"}},
        {"spectating: the wheel jumps", {EMode::Spectate}, false, "MouseScrollUp", {"jump"}},
        {"spectating over the editor: the editor's keys act", {EMode::Editor, EMode::Spectate}, false, "Period", {"variant"}},
        {"spectating over the editor: the weapons stay put", {EMode::Editor, EMode::Spectate}, false, "RightBracket", {}},
        {"spectating: the weapons cycle", {EMode::Spectate}, false, "RightBracket", {"cycle 1"}},
        {"spectating over the editor: the camera key leaves the view", {EMode::Editor, EMode::Spectate}, true, "P", {}},
        {"a pose over spectating holds the view", {EMode::Spectate, EMode::Posed}, false, "W", {}},
        {"a pose over spectating keeps the camera", {EMode::Spectate, EMode::Posed}, true, "P", {}},
        {"spectating moves the free camera", {EMode::Spectate}, false, "W", {"forward"}},
        {"a pose over the editor holds the view", {EMode::Editor, EMode::Posed}, false, "W", {}},
        {"a pose over the editor: restart still turns the piece", {EMode::Editor, EMode::Posed}, false, "Z", {"turned"}},
        {"a pose over noclip: fire is held without a pull", {EMode::Noclip, EMode::Posed}, false, "LeftMouseButton", {"fire"}},
        {"a pose over noclip keeps the camera", {EMode::Noclip, EMode::Posed}, false, "P", {}},
        {"noclip switches the camera", {EMode::Noclip}, false, "P", {"third person"}},
        {"noclip flies", {EMode::Noclip}, false, "W", {"forward"}},
        {"a pose: fire is held and pulls the trigger", {EMode::Posed}, false, "LeftMouseButton", {"trigger", "fire"}},
        {"a pose keeps the hook in", {EMode::Posed}, false, "Insert", {}},
        {"racing: the hook goes out", {}, false, "Insert", {"hook"}},
    };
    const auto Spectating = std::make_shared<FZvkHeardSpectating>(Actions->Heard);
    Pawn->Spectating.Set(Spectating);
    Game->GetPlayer()->GetPlayerInput().AddActionMapping({"Hook", "Insert"});
    for (const FCase& Each : Cases)
    {
        // Goes back to racing first, so the modes of the row before do not stay beneath this
        // row's.
        Pawn->EnterMode(EMode::Race);
        for (EMode Mode : Each.Modes)
            Pawn->EnterMode(Mode);
        Spectating->bFollowing = Each.bFollowing;
        // Set again for each row, since the wheel row moves the family on and the variant row
        // needs one that has variants.
        Pawn->EditorPlacement().EditFamily = 5;
        const int32_t Rotation = Pawn->EditorPlacement().EditRotation;
        const int32_t Family = Pawn->EditorPlacement().EditFamily;
        const int32_t Variant = Pawn->EditorPlacement().EditVariant;
        // The camera is compared with how this row found it, not with a fixed view, because the
        // noclip row leaves it switched.
        const bool bThird = ChaseView->IsThirdPersonActive();
        Actions->Heard.clear();
        ASSERT_TRUE(Game->PressKey(Each.Key)) << Each.What;
        Game->Step(1, 0.008f);
        std::vector<std::string> Seen = Actions->Heard;
        const FZvkPawnInput& Keys = Pawn->Input();
        // Read before the release, as held keys and the forward axis last only while the key is
        // down.
        for (const auto& [Key, Word] : {std::pair{EZvkHeldKey::Fire, "fire"}, {EZvkHeldKey::Jump, "jump"}, {EZvkHeldKey::Hook, "hook"}})
            if (Keys.IsHeld(Key))
                Seen.push_back(Word);
        if (Keys.GetForwardAxis() != 0.0f)
            Seen.push_back("forward");
        ASSERT_TRUE(Game->ReleaseKey(Each.Key)) << Each.What;
        Game->Step(1, 0.008f);
        // These outlast the key, so they can be compared after the release. Each is measured
        // against the value saved at the start of the row, which lets earlier rows leave their
        // changes behind.
        const std::pair<bool, const char*> Changes[] = {{Pawn->EditorPlacement().EditRotation != Rotation, "turned"},
                                                        {Pawn->EditorPlacement().EditFamily != Family, "family"},
                                                        {Pawn->EditorPlacement().EditVariant != Variant, "variant"},
                                                        {ChaseView->IsThirdPersonActive() != bThird, "third person"}};
        for (const auto& [bChanged, Word] : Changes)
            if (bChanged)
                Seen.push_back(Word);
        EXPECT_EQ(Seen, Each.Seen) << Each.What;
    }
}

TEST_F(FZvkPawnKeyBindingsTest, TheCameraKeySwitchesTheViewAndTheZoomKeyIsHeld)
{
    ASSERT_FALSE(ChaseView->IsThirdPersonActive());
    Tap("P");
    EXPECT_TRUE(ChaseView->IsThirdPersonActive());
    // The stored value is 1 for third person and 0 for the other view, so it has to follow both
    // presses.
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().camera, 1) << "the choice is kept";
    Tap("P");
    EXPECT_FALSE(ChaseView->IsThirdPersonActive());
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().camera, 0);

    // Unlike the camera key, which switches on each press, zoom follows the key down and up, with
    // a step after each for the input to arrive.
    ASSERT_TRUE(Game->PressKey("MiddleMouseButton"));
    Game->Step(1, 0.008f);
    EXPECT_TRUE(ChaseView->bZoomHeld);
    ASSERT_TRUE(Game->ReleaseKey("MiddleMouseButton"));
    Game->Step(1, 0.008f);
    EXPECT_FALSE(ChaseView->bZoomHeld);
}

TEST_F(FZvkPawnKeyBindingsTest, KeysDoNothingWhileTheConsoleTakesTyping)
{
    Pawn->OpenOverlay(EZvkPawnOverlay::Console);
    // One and Y are heard by the recorder when the console is closed, so their empty lists show
    // that the overlay stops them. P leaves no line in any case, which is why the view itself is
    // checked after the loop.
    for (const char* Key : {"One", "R", "Y", "P"})
        EXPECT_TRUE(Tap(Key).empty()) << Key;
    EXPECT_FALSE(ChaseView->IsThirdPersonActive());
}

TEST_F(FZvkPawnKeyBindingsTest, TheThirdPersonCommandSetsOrSwitchesTheView)
{
    struct FCase
    {
        const char* Argument;
        bool bThird;
    };
    // -1 twice returns to where it started.
    const FCase Cases[] = {{"1", true}, {"-1", false}, {"-1", true}, {"0", false}};
    for (const FCase& Each : Cases)
    {
        Pawn->Commands().RunExec("thirdperson", Each.Argument);
        EXPECT_EQ(ChaseView->IsThirdPersonActive(), Each.bThird) << Each.Argument;
        // The command must store the view just as the key does, also when -1 switches it and the
        // new value is not in the argument.
        EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().camera, Each.bThird ? 1 : 0) << Each.Argument;
    }
}
