/*
 * Checks the numbers and texts the board model works out for the widgets, with a fake host in
 * place of the game and no widgets at all. A test sets fields on the host or the model, then calls
 * the model's getters and compares plain values. The cases mostly run as tables, and where they
 * need a model they get a fresh rig per case, so no state carries over. Two helpers that need no
 * model, the identity match and the rank row tip, are called directly.
 */
#include "Game/Lobby/Public/ZvkIdentityMatch.h"
#include "Game/RaceOverlay/Board/ZvkBoardModel.h"
#include "Game/RaceOverlay/Public/Tests/ZvkBoardFakeHost.h"
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The board's smaller readings: the course's stars, the speed records of
// the shown board, the roster's tooltips and speed cells, the rank rows' tips.
namespace
{
// The UTF-8 bytes of U+2605. One star is three bytes, so the tests compare whole repeated strings
// and never string lengths.
const std::string Star = "\xE2\x98\x85";

// A count of zero gives an empty text, which is what a rating of 5 expects for its empty stars:
// Stars(5 - 5).
std::string Stars(int Count)
{
    std::string Text;
    for (int Index = 0; Index < Count; ++Index)
        Text += Star;
    return Text;
}

// Host has to stay declared before Model: members are built in declaration order, and the model is
// handed a reference to the host.
struct FRig
{
    FZvkBoardFakeHost Host;
    FZvkBoardModel Model{Host};

    // Makes the rig count as online and adds the named server features to those already offered.
    // An empty list is a valid call: online, with no optional feature.
    void GoOnline(std::initializer_list<const char*> Features)
    {
        Host.bRoster = true;
        for (const char* Each : Features)
            Host.Offered.insert(Each);
    }
};

// Builds a raced board row whose style is fixed to CPM, so a style mismatch has to be made on the
// racer's side. Without an identity argument the key stays empty, which leaves the name as the one
// thing to match by.
FZvkRunRecord BoardRow(const std::string& Player, double Seconds, double Start, double Top, const std::string& Identity = "")
{
    FZvkRunRecord Row;
    Row.player = Player;
    Row.seconds = Seconds;
    Row.mode = "CPM";
    Row.IdentityKey = Identity;
    Row.SpeedStats.StartSpeed = Start;
    Row.SpeedStats.MaxSpeed = Top;
    return Row;
}
}

TEST(BoardReadings, MapStarsRoundHalfStarsToEvenAndHideWithoutARating)
{
    struct FCase
    {
        const char* Why;
        double Average;
        int32_t Votes;
        // The stars expected to be filled, or -1 when there is no rating to show. Zero is a real
        // rating: an average of 0 with 9 votes shows no filled star and five empty ones, while 0
        // votes shows nothing.
        int32_t Stars;
    };
    // Stars = round-half-even(average x 2 + 0.5) shifted right by one.
    const FCase Cases[] = {
        {"3.7 -> 7.9 -> 8", 3.7, 12, 4},
        {"3.24 -> 6.98 -> 7", 3.24, 3, 3},
        {"3.5 -> 7.5 -> 8 (even)", 3.5, 1, 4},
        {"2.25 -> 5", 2.25, 2, 2},
        {"2.75 -> 6", 2.75, 2, 3},
        {"0.25 -> 1", 0.25, 4, 0},
        {"0.75 -> 2", 0.75, 4, 1},
        {"5 -> 10.5 -> 10 (even)", 5.0, 9, 5},
        {"0 -> 0.5 -> 0 (even)", 0.0, 9, 0},
        {"no votes", 4.0, 0, -1},
        {"no rating at all", 4.0, -1, -1},
    };
    for (const FCase& Case : Cases)
    {
        FRig Rig;
        Rig.GoOnline({});
        Rig.Host.RatingAverage = Case.Average;
        Rig.Host.RatingVotes = Case.Votes;
        EXPECT_EQ(Rig.Model.GetMapStars(), Case.Stars) << Case.Why;
        // Without a rating both texts are empty. Five hollow stars would read as a rating of zero.
        if (Case.Stars < 0)
        {
            EXPECT_EQ(Rig.Model.GetFilledStarsText(), "") << Case.Why;
            EXPECT_EQ(Rig.Model.GetEmptyStarsText(), "") << Case.Why;
            continue;
        }
        EXPECT_EQ(Rig.Model.GetFilledStarsText(), Stars(Case.Stars)) << Case.Why;
        EXPECT_EQ(Rig.Model.GetEmptyStarsText(), Stars(5 - Case.Stars)) << Case.Why;
    }
    // Offline a rating the host might still hold is not shown.
    FRig Offline;
    // GoOnline is left out on purpose here: the rating and votes are good, so the -1 can come from
    // nothing but the missing connection.
    Offline.Host.RatingAverage = 4.0;
    Offline.Host.RatingVotes = 3;
    EXPECT_EQ(Offline.Model.GetMapStars(), -1);
}

TEST(BoardReadings, TheSpeedPanelShowsTheAllTimeRecordOfANormalBoardOnly)
{
    struct FCase
    {
        const char* Why;
        bool bSpeedRecords;
        bool bWelcomed;
        bool bTakesLoadout;
        bool bSegmented;
        // Zero counts as a record; a negative number or NaN means none is known.
        double AllTime;
        bool bShown;
        const char* Value;
    };
    // The last four rows hold a showable record of 900 and switch one condition each, so a failure
    // points at the condition that was ignored.
    const FCase Cases[] = {
        {"a record rounds half up", true, true, true, false, 1283.5, true, "1284 ups"},
        {"a record of 0 still shows", true, true, true, false, 0.0, true, "0 ups"},
        {"an unknown record hides the panel", true, true, true, false, -1.0, false, ""},
        {"a NaN is no record", true, true, true, false, std::numeric_limits<double>::quiet_NaN(), false, ""},
        {"the TAS board has none", true, true, true, true, 900.0, false, ""},
        {"a server without speed records", false, true, true, false, 900.0, false, ""},
        {"before the welcome", true, false, true, false, 900.0, false, ""},
        {"a server that keeps no loadout boards", true, true, false, false, 900.0, false, ""},
    };
    for (const FCase& Case : Cases)
    {
        FRig Rig;
        Rig.GoOnline({});
        if (Case.bSpeedRecords)
            Rig.Host.Offered.insert("speed_records");
        Rig.Host.bWelcomed = Case.bWelcomed;
        Rig.Host.bTakesLoadout = Case.bTakesLoadout;
        Rig.Host.Raced.bSegmented = Case.bSegmented;
        // The host reports speeds in every case, so a hidden panel is the work of the conditions
        // or of the value, not of absent data.
        Rig.Host.bRacedSpeeds = true;
        // The first pair differs from the all-time pair in both speed and name. A model that read
        // the wrong pair would show 1500 or "^1Award".
        Rig.Host.RacedSpeeds = {1500.0, "^1Award", Case.AllTime, "^2Holder"};
        EXPECT_EQ(Rig.Model.HasBoardSpeedAward(), Case.bShown) << Case.Why;
        EXPECT_EQ(Rig.Model.GetSpeedLineValue(), Case.Value) << Case.Why;
        // The holder keeps its colour code: the getter returns the raw name and leaves the
        // colouring to whoever draws it.
        EXPECT_EQ(Rig.Model.GetSpeedAwardHolder(), Case.bShown ? "^2Holder" : "") << Case.Why;
    }
}

TEST(BoardReadings, ABrowsedBoardShowsItsOwnSpeedRecordsAndTheRowsMakeRoomForThePanel)
{
    // A link that refuses to send, so the lookup can never get an answer and the browsed board
    // stays unknown for the whole test.
    struct FNoLink final : IZvkRecordsLink
    {
        bool SendFeatureRequest(const hv::FZvkJson&) override { return false; }
        std::shared_ptr<hv::FZvkJson> CompileQuery(std::string_view) override { return nullptr; }
        bool IsSelf(std::string_view, std::string_view) const override { return false; }
        void OnBoardRecordsChanged(std::string_view) override {}
        void OnBrowseLeft() override {}
    } Link;
    // Link and Lookup are declared before the rig, so they are destroyed after the model that was
    // given the lookup's address.
    FZvkRecordsLookup Lookup(Link);
    FRig Rig;
    Rig.Model.SetRecordsLookup(&Lookup);
    // Set by hand so the row count can be worked out. With the panel 34 + 201 + 41 + 46 = 322
    // units are taken, without it 282.
    Rig.Model.FrameHeight = 932.0f;
    Rig.GoOnline({"speed_records"});
    // The raced board's record is not the browsed board's.
    Rig.Host.bRacedSpeeds = true;
    Rig.Host.RacedSpeeds = {-1.0, "", 1000.0, "Raced"};
    EXPECT_EQ(Rig.Model.GetSpeedLineValue(), "1000 ups");
    // Nobody racing: 34 + 201 units of roster, 41 of spectators, then 6
    // (or 46 with the panel); (932 - 322 - 54) / 13 - 6 / 13 rounds to 42 lines.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 21);
    // The raced record of 1000 stays in the host while the model browses, so a getter that still
    // read the raced board would fail below. The hidden panel gives back 40 units: 45 lines halve
    // to 22 rows, the odd line being dropped.
    Rig.Model.bBrowsing = true;
    Rig.Model.Browsed = {"SLICK", "", 0, false};
    EXPECT_FALSE(Rig.Model.HasBoardSpeedAward()) << "the browsed board is not looked up yet";
    EXPECT_EQ(Rig.Model.GetSpeedAwardHolder(), "");
    // Without the panel: (932 - 282 - 54) / 13 - 6 / 13 rounds to 45 lines.
    EXPECT_EQ(Rig.Model.ComputeRowsPerColumn(), 22);
}

TEST(BoardReadings, TheRosterTooltipNamesTheIdentityAndTheTimeOnTheServer)
{
    FRig Rig;
    Rig.GoOnline({});
    // A fixed clock, from which the connection times below are counted back.
    Rig.Host.NowSeconds = 10000.0;
    // Each returned reference is filled in before the next AddRacer call, so it doesn't matter
    // whether the roster's storage moves as it grows.
    FZvkLobbyPlayer& Ada = Rig.Host.AddRacer("ada", "Ada");
    Ada.Fingerprint = "0A1B-2C3D-4E5F-6071";
    Ada.bHasConnected = true;
    Ada.ConnectedSince = 10000.0 - 90.0 * 60.0;
    FZvkLobbyPlayer& Ben = Rig.Host.AddRacer("ben", "Ben");
    Ben.bHasConnected = true;
    // 40 seconds on the server: the time is cut to whole minutes and still shown, as "0m".
    Ben.ConnectedSince = 10000.0 - 40.0;
    FZvkLobbyPlayer& Cy = Rig.Host.AddRacer("cy", "Cy");
    // A fingerprint without a connection time: the time and the dot before it are both left out.
    Cy.Fingerprint = "FFFF-0000-FFFF-0000";
    Rig.Host.AddRacer("dee", "Dee");

    struct FCase
    {
        const char* Id;
        const char* Line;
    };
    // Ids are found whatever their case. An unknown id gives the same empty line as a racer about
    // whom nothing is known.
    const FCase Cases[] = {
        {"ada", "Identity 0A1B-2C3D-4E5F-6071 \xC2\xB7 1h 30m on the server"},
        {"ADA", "Identity 0A1B-2C3D-4E5F-6071 \xC2\xB7 1h 30m on the server"},
        {"ben", "0m on the server"},
        {"cy", "Identity FFFF-0000-FFFF-0000"},
        {"dee", ""},
        {"nobody", ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Rig.Model.GetRacerIdentityLine(Case.Id), Case.Line) << Case.Id;
    // Ada is still in the host's roster, but with the roster flag down the line goes empty.
    Rig.Host.bRoster = false;
    EXPECT_EQ(Rig.Model.GetRacerIdentityLine("ada"), "");
}

TEST(BoardReadings, IdentitiesMatchByFingerprintOrByTheKeyItComesFrom)
{
    // The key 00 01 ... 1f; its SHA-256 begins 630dcd2966c43366 (worked out
    // with another tool).
    const std::string Key = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    struct FCase
    {
        // What a board row may carry: a fingerprint, with or without dashes and in either case, or
        // the full key of 64 hex digits, whose hash gives the fingerprint. At 62 digits it is no
        // longer a key and matches nothing. An empty side never matches, not even another empty
        // one.
        std::string Row;
        std::string Fingerprint;
        bool bMatch;
    };
    const FCase Cases[] = {
        {"630D-CD29-66C4-3366", "630D-CD29-66C4-3366", true},
        {"630dcd2966c43366", "630D-CD29-66C4-3366", true},
        {Key, "630D-CD29-66C4-3366", true},
        {Key, "630dcd29-66c43366", true},
        {Key, "630D-CD29-66C4-3367", false},
        {Key.substr(0, 62), "630D-CD29-66C4-3366", false},
        {"", "630D-CD29-66C4-3366", false},
        {"630D-CD29-66C4-3366", "", false},
        {"", "", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIdentityMatches(Case.Row, Case.Fingerprint), Case.bMatch) << Case.Row << " / " << Case.Fingerprint;
}

TEST(BoardReadings, SpeedCellsComeFromTheRacersOwnBestRowOfTheRacedBoard)
{
    struct FCase
    {
        const char* Why;
        // Changes one thing about a racer and board that match, just before the speeds are read.
        std::function<void(FZvkLobbyPlayer&, FRig&)> Set;
        const char* Start;
        const char* Top;
    };
    // The two times around half a millisecond pin the tolerance: 20.0004 against the row's 20.0 is
    // the same run, 20.0006 is another one.
    const FCase Cases[] = {
        {"the same best by fingerprint", [](FZvkLobbyPlayer&, FRig&) {}, "412 ups", "1190 ups"},
        {"half a millisecond less apart", [](FZvkLobbyPlayer& P, FRig&) { P.BestSeconds = 20.0004; }, "412 ups", "1190 ups"},
        {"0.6 ms apart", [](FZvkLobbyPlayer& P, FRig&) { P.BestSeconds = 20.0006; }, "", ""},
        {"no best", [](FZvkLobbyPlayer& P, FRig&) { P.BestSeconds = 0.0; }, "", ""},
        {"another style", [](FZvkLobbyPlayer& P, FRig&) { P.Mode = "SLICK"; }, "", ""},
        {"another loadout", [](FZvkLobbyPlayer& P, FRig&) { P.Loadout = "RL"; }, "", ""},
        {"another course", [](FZvkLobbyPlayer& P, FRig&) { P.Course = "hv_zz_other"; }, "", ""},
        {"a presenter", [](FZvkLobbyPlayer& P, FRig& R) { R.Host.Presenters.insert(P.Id); }, "", ""},
        {"no fingerprint, a name of its own, a row without identity",
         [](FZvkLobbyPlayer& P, FRig& R) {
             // With identity gone from both sides the name decides, and "^3Ada" still equals the
             // row's "Ada" because the colour code is ignored. The case after this clears the
             // racer's side alone, and then the name is not enough.
             P.Fingerprint.clear();
             R.Model.RacedRows[1].IdentityKey.clear();
         },
         "412 ups", "1190 ups"},
        {"no fingerprint and the row has an identity", [](FZvkLobbyPlayer& P, FRig&) { P.Fingerprint.clear(); }, "", ""},
    };
    for (const FCase& Case : Cases)
    {
        FRig Rig;
        Rig.GoOnline({});
        // Zed's row comes first with other speeds, so taking the first row instead of the matching
        // one would show 300 and 1000.
        Rig.Model.RacedRows = {BoardRow("Zed", 18.0, 300.0, 1000.0, "9999"), BoardRow("Ada", 20.0, 411.6, 1189.5, "0A1B-2C3D")};
        FZvkLobbyPlayer& Ada = Rig.Host.AddRacer("ada", "^3Ada");
        Ada.Fingerprint = "0a1b2c3d";
        Ada.BestSeconds = 20.0;
        Case.Set(Ada, Rig);
        std::string Start;
        std::string Top;
        // The number says how many racers bear this name; 1 lets the name serve as a fallback.
        // 411.6 and 1189.5 round to 412 and 1190.
        Rig.Model.GetRacerSpeeds(Ada, 1, Start, Top);
        EXPECT_EQ(Start, Case.Start) << Case.Why;
        EXPECT_EQ(Top, Case.Top) << Case.Why;
    }

    // A shared name never matches by name; the own racer takes the own row.
    FRig Rig;
    Rig.GoOnline({});
    Rig.Model.RacedRows = {BoardRow("Ada", 20.0, 411.6, 1189.5), BoardRow("Me", 22.0, 100.0, 800.0)};
    // Index 1 is the row of "Me". It is taken for the own racer by this index, which is why the
    // different roster name below does no harm.
    Rig.Model.OwnRacedRow = 1;
    Rig.Host.OwnId = "me";
    FZvkLobbyPlayer& Ada = Rig.Host.AddRacer("ada", "Ada");
    Ada.BestSeconds = 20.0;
    std::string Start;
    std::string Top;
    // Name and time both fit row 0, but 2 says that another racer shares the name, so the row
    // could be either's.
    Rig.Model.GetRacerSpeeds(Ada, 2, Start, Top);
    EXPECT_EQ(Top, "");
    FZvkLobbyPlayer& Me = Rig.Host.AddRacer("me", "Someone else entirely");
    Me.BestSeconds = 22.0;
    Rig.Model.GetRacerSpeeds(Me, 1, Start, Top);
    EXPECT_EQ(Start, "100 ups");
    EXPECT_EQ(Top, "800 ups");
}

TEST(BoardReadings, ARankRowTipGivesTheDateStyleAndSpeeds)
{
    FZvkShownBoardRow Row;
    Row.RecordedAt = "2026-03-05T10:00:00.000Z";
    Row.Mode = "LEGACY";
    Row.StartSpeed = 320.4;
    // Pins half-up rounding: 1234.5 reads 1,235, where rounding half to even would give 1,234.
    Row.MaxSpeed = 1234.5;
    Row.AvgSpeed = 876.0;
    Row.Distance = 15230.2;
    // The row's own style wins over the one passed in, and LEGACY is written by its display name,
    // VQ3.
    EXPECT_EQ(ZvkRankRowTip(Row, "CPM"), "Mar 5, 2026 \xC2\xB7 VQ3\nStart 320 ups \xC2\xB7 Max 1,235 ups \xC2\xB7 Avg 876 ups \xC2\xB7 Distance 15,230 u");
    // No style of its own: the raced style; unknown figures read as a dash.
    Row.Mode.clear();
    // An unreadable date turns into a dash, as do a negative speed and an infinite distance. The
    // units stay, so the tip keeps its shape.
    Row.RecordedAt = "not a date";
    Row.StartSpeed = -1.0;
    Row.Distance = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ZvkRankRowTip(Row, "FLUX"),
              "\xE2\x80\x94 \xC2\xB7 HALV\nStart \xE2\x80\x94 ups \xC2\xB7 Max 1,235 ups \xC2\xB7 Avg 876 ups \xC2\xB7 Distance \xE2\x80\x94 u");
}

TEST(BoardReadings, TheBHintShowsWhileBIsFreeOrTheBoardHoldsTheMouse)
{
    struct FCase
    {
        bool bOnline;
        bool bBound;
        bool bMouse;
        bool bShown;
    };
    // Of these combinations a single one hides the hint: online, with B bound to something else
    // and the mouse not held by the board.
    const FCase Cases[] = {
        {false, false, false, true}, {true, false, false, true}, {true, true, false, false}, {true, true, true, true}, {false, true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        FRig Rig;
        if (Case.bOnline)
            Rig.GoOnline({});
        if (Case.bBound)
            Rig.Host.BoundKeys.insert("B");
        Rig.Model.bMouseMode = Case.bMouse;
        EXPECT_EQ(Rig.Model.IsCategoryHintVisible(), Case.bShown) << Case.bOnline << Case.bBound << Case.bMouse;
    }
    // The hint names what B leads to.
    FRig Rig;
    EXPECT_EQ(Rig.Model.GetBoardCategoryHint(), " TAS records");
    Rig.Host.Raced.bSegmented = true;
    EXPECT_EQ(Rig.Model.GetBoardCategoryHint(), " normal records");
}
