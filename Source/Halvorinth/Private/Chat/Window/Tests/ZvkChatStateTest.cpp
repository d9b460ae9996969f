// The chat window's state over a stand-in pawn: channels and TAB, rows
// kept by sequence number, selection and copy text, the people column's
// rooms, the status and hint lines, and what typed text becomes.
#include "Game/Chat/Public/ZvkChatState.h"
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Each test gets a new pawn and a state over it. The tests write the pawn's fields directly and
// read the result back through the state, so whatever the state answers must come from the pawn as
// it stands at the call, or at the last RebuildRows for the rows.
class ChatState : public testing::Test
{
protected:
    // Declared before State because members are built in this order and State's initialiser reads
    // the pointer; the other way round it would read a pointer not yet constructed.
    std::shared_ptr<FZvkChatFakePawn> Pawn = std::make_shared<FZvkChatFakePawn>();
    // The state must not keep the pawn alive: two tests drop the fixture's pointer with
    // Pawn.reset() and expect the answers of a gone pawn.
    FZvkChatState State{Pawn};

    // Selection works on sequence numbers, not positions. The index here counts every line of the
    // log, blocked and system lines included, and is not range checked.
    uint64_t KeyOfNth(size_t Index) const { return Pawn->Log[Index].Sequence; }
};

constexpr int32_t G = FZvkChatChannels::Global;
constexpr int32_t S = FZvkChatChannels::Server;
constexpr int32_t M = FZvkChatChannels::Map;
constexpr int32_t P = FZvkChatChannels::Private;
}

TEST_F(ChatState, TabWalksTheOfferedChannelsInOrderAndWraps)
{
    const struct
    {
        bool bNetwork, bMap, bPrivate;
        // The first entry is the channel before any TAB, so a walk of five entries takes four
        // presses.
        std::vector<int32_t> Walk;
    } Cases[] = {
        // Only Server: TAB changes nothing.
        {false, false, false, {S, S, S}},
        {true, true, false, {G, S, M, G}},
        {true, false, true, {G, S, P, G}},
        {true, true, true, {G, S, M, P, G}},
        // A fresh pawn chose Global; a server without the network reads it
        // as Server, and the first TAB only clears that choice.
        {false, true, false, {S, S, M, S}},
    };
    for (const auto& Case : Cases)
    {
        // The channel choice is stored on the pawn, so a pawn shared between cases would start the
        // next walk where the last one ended. The fixture's State still belongs to the replaced
        // pawn, hence a state of its own for each case.
        Pawn = std::make_shared<FZvkChatFakePawn>();
        Pawn->bNetworkChat = Case.bNetwork;
        Pawn->bMapChat = Case.bMap;
        Pawn->bPrivate = Case.bPrivate;
        FZvkChatState Fresh(Pawn);
        std::vector<int32_t> Walk{Fresh.GetChannel()};
        while (Walk.size() < Case.Walk.size())
        {
            Fresh.CycleChannel();
            Walk.push_back(Fresh.GetChannel());
        }
        EXPECT_EQ(Walk, Case.Walk) << Case.bNetwork << Case.bMap << Case.bPrivate;
    }
}

TEST_F(ChatState, ChannelsNotOfferedReadAsServerAndKeepTheChoice)
{
    State.SetChannel(P);
    EXPECT_EQ(State.GetChannel(), S) << "private without private messages falls to the public choice";
    // The choice is written to the pawn even when the channel is not offered: choosing private has
    // already cleared the Global choice a fresh pawn starts with.
    EXPECT_FALSE(Pawn->Choice.bGlobal);
    State.SetChannel(M);
    EXPECT_EQ(State.GetChannel(), S);
    EXPECT_TRUE(Pawn->Choice.bMap) << "the choice waits for a server that offers it";
    // Only the offer changes here, with no second SetChannel. GetChannel therefore has to weigh
    // the choice against the offer on each read instead of storing a resolved channel.
    Pawn->bMapChat = true;
    EXPECT_EQ(State.GetChannel(), M);

    const struct
    {
        int32_t Channel;
        const char* Label;
        const char* Placeholder;
    } Texts[] = {
        {G, "[Global]", "Message all servers\xE2\x80\xA6"},
        {S, "[Server]", "Message this server\xE2\x80\xA6"},
        {M, "[Nearby]", "Message players on this map\xE2\x80\xA6"},
        {P, "[Private]", "Choose who to message, or /msg name message\xE2\x80\xA6"},
    };
    // The Map channel is still offered from the step above, so now all four channels read as
    // themselves.
    Pawn->bNetworkChat = Pawn->bPrivate = true;
    // Private stands last in the table on purpose of order: the colour check after the loop reads
    // whichever channel the loop leaves chosen.
    for (const auto& Case : Texts)
    {
        State.SetChannel(Case.Channel);
        EXPECT_EQ(State.GetChannelLabel(), Case.Label);
        EXPECT_EQ(State.GetEntryPlaceholder(), Case.Placeholder);
    }
    // #d9b8ff: 0xd9 = 217, sRGB 217/255 to linear is about 0.693.
    EXPECT_NEAR(State.GetChannelColor().R, 0.693f, 0.002f);
    // This drops the owning pointer, so the state finds no pawn. Reads must then give fixed
    // answers instead of following the pointer: Server, an empty label and a count of 0.
    Pawn.reset();
    EXPECT_EQ(State.GetChannel(), S) << "a gone pawn reads as the Server channel";
    EXPECT_EQ(State.GetChannelLabel(), "");
    EXPECT_EQ(State.GetStatusText(), "#server [0]: Offline");
}

TEST_F(ChatState, ThePrivateRecipientIsAFingerprintOfARacerHere)
{
    Pawn->bPrivate = true;
    Pawn->Players = {{"me", "Me", "", "", "", "AAAA-0000-0000-0001"},
                     {"b", "^1Ben", "", "", "", "BBBB-0000-0000-0002"},
                     {"b2", "Ben", "", "", "", "BBBB-0000-0000-0002"},
                     {"c", "Cy", "", "", "", "CCCC-0000-0000-0003"}};
    Pawn->Blocked = {"CCCC-0000-0000-0003"};
    const std::vector<FZvkChatPerson> Candidates = State.GetPrivateCandidates();
    ASSERT_EQ(Candidates.size(), 1u) << "not the player, one entry a fingerprint, not the blocked";
    // Of the two entries sharing a fingerprint the first gives the name, so it is "^1Ben" and not
    // "Ben". The colour code stays in for the menu to draw, while the placeholder and the status
    // line further down show the plain name.
    EXPECT_EQ(Candidates[0].Name, "^1Ben");

    // A fingerprint has one exact form, upper case with a dash after each group of four. The first
    // value breaks the case, the second lacks two dashes and the third is empty; none of them
    // becomes the recipient.
    for (const char* Refused : {"bbbb-0000-0000-0002", "BBBB00000000-0002", ""})
    {
        State.SetPrivateRecipient(Refused);
        EXPECT_EQ(State.GetPrivateRecipient(), "") << Refused;
    }
    State.SetChannel(P);
    // The second argument changes only the advice in the notice: true tells the player to open the
    // chat window, false points at the button beside the entry. Either way the line is refused and
    // false comes back.
    EXPECT_FALSE(State.SubmitText("hello there", true));
    EXPECT_EQ(Pawn->Notices.back(), "SYSTEM: Choose who to message in the chat window (Enter), or type /msg name message.");
    EXPECT_FALSE(State.SubmitText("hello there", false));
    EXPECT_EQ(Pawn->Notices.back(), "SYSTEM: Choose who to message (\"to\" beside the entry), or type /msg name message.");

    State.SetPrivateRecipient("BBBB-0000-0000-0002");
    EXPECT_EQ(State.GetEntryPlaceholder(), "Message Ben privately\xE2\x80\xA6");
    EXPECT_EQ(State.GetStatusText(), "#private: Private message to Ben");
    EXPECT_EQ(State.GetStatus(), "#private");
    // Private text is trimmed before it is sent, and it is addressed by fingerprint, so a change
    // of name or two racers of one name cannot misdirect it.
    EXPECT_TRUE(State.SubmitText("  psst  ", false));
    ASSERT_EQ(Pawn->PrivateSent.size(), 1u);
    EXPECT_EQ(Pawn->PrivateSent[0], std::make_pair(std::string("BBBB-0000-0000-0002"), std::string("psst")));
    Pawn->PrivateError = "";
    // Slash lines and blank lines go to the pawn, which routes or drops them.
    EXPECT_TRUE(State.SubmitText("/msg Cy hi", false));
    EXPECT_TRUE(State.SubmitText("   ", false));
    // These lines arrive as typed, with the three blanks intact, unlike the trimmed private text
    // above. The private channel and its recipient are still set, so it is the content of the line
    // that decides the route.
    EXPECT_EQ(Pawn->Sent, (std::vector<std::string>{"/msg Cy hi", "   "}));
    // With an error text set the pawn's private send fails. The state passes that text on as a
    // system notice and returns false, so the caller can tell that the line did not go out.
    Pawn->PrivateError = "Refused.";
    EXPECT_FALSE(State.SubmitText("again", false));
    EXPECT_EQ(Pawn->Notices.back(), "SYSTEM: Refused.");
}

TEST_F(ChatState, RowsAreReusedBySequenceAndFollowTheirLines)
{
    for (int Index = 0; Index < 20; ++Index)
        Pawn->Say("Ana", "line " + std::to_string(Index));
    State.RebuildRows();
    // A copy of the pointers, not a reference: it keeps the old rows alive, so a new row cannot
    // land on a freed address and pass for the old one in the comparisons below.
    const std::vector<std::shared_ptr<FZvkChatRow>> Before = State.GetRows();
    Pawn->Say("Ben", "one more");
    State.RebuildRows();
    const auto& After = State.GetRows();
    ASSERT_EQ(After.size(), 21u);
    for (size_t Index = 0; Index < 20; ++Index)
        EXPECT_EQ(After[Index], Before[Index]) << "row " << Index << " is the same object";
    EXPECT_EQ(After.back()->Line.Text, "one more");

    // Letter case alone does not make another line; another arrival time does.
    Pawn->Log[0].Text = "LINE 0";
    // Both changed lines keep their sequence number, so the number alone does not decide reuse.
    // The arrival time must match too, and the text must match apart from letter case.
    Pawn->Log[1].Time += 1.0;
    State.RebuildRows();
    EXPECT_EQ(State.GetRows()[0], Before[0]);
    EXPECT_NE(State.GetRows()[1], Before[1]);

    // At 512 the oldest goes: the survivors keep their rows, one index lower.
    while (Pawn->Log.size() < 512)
        Pawn->Say("Cy", "filler");
    State.RebuildRows();
    // The log is full here, so the next line pushes out the oldest and moves this row from index 2
    // to 1. The rebuild has to correct LogIndex inside the reused row; a stale index would point
    // at the neighbouring line.
    const std::shared_ptr<FZvkChatRow> Third = State.GetRows()[2];
    EXPECT_EQ(Third->LogIndex, 2);
    Pawn->Say("Dee", "the 513th");
    State.RebuildRows();
    EXPECT_EQ(State.GetRows()[1], Third);
    EXPECT_EQ(Third->LogIndex, 1);
}

TEST_F(ChatState, ScrollingBackHidesTheNewestLines)
{
    for (int Index = 1; Index <= 30; ++Index)
        Pawn->Say("Ana", std::to_string(Index));
    // Scrolling back by 5 takes the five newest of 30 lines off the end, which leaves 25 rows
    // ending in "25". The shown count still covers all 30, as it counts the lines that pass the
    // filter and not the rows in view.
    State.ScrollLog(5);
    State.RebuildRows();
    ASSERT_EQ(State.GetRows().size(), 25u);
    EXPECT_EQ(State.GetRows().back()->Line.Text, "25");
    EXPECT_EQ(State.GetShownCount(), 30);
    EXPECT_EQ(State.GetHintText(), "5 newer \xC2\xB7 END latest \xC2\xB7 wheel / PGUP / PGDN browse");
    // The sum would be 1005, but the scroll stops at 29, one less than the 30 lines, so the list
    // cannot become empty by scrolling.
    State.ScrollLog(1000);
    EXPECT_EQ(State.GetScrollBack(), 29) << "the oldest line stays in view";
    // The hint follows the scroll position at once; only the rows wait for RebuildRows.
    State.ScrollToNewest();
    EXPECT_EQ(State.GetHintText(), "ENTER send \xC2\xB7 ESC close \xC2\xB7 TAB channel \xC2\xB7 wheel / PGUP history \xC2\xB7 ~ console");
}

TEST_F(ChatState, BlockedSendersNoticesAndConsoleLinesAreNotShown)
{
    Pawn->Say("Ana", "kept");
    // Say returns the line it has just added, so the tests fill in the sender's fingerprint or
    // server afterwards, in the log itself.
    Pawn->Say("Troll", "hidden").Fingerprint = "dead";
    Pawn->Say("Troll", " left the server.", EZvkChatLineKind::Room).Fingerprint = "dead";
    Pawn->Say("CONSOLE", "a notice", EZvkChatLineKind::Notice);
    Pawn->Say("SYSTEM", "a system line", EZvkChatLineKind::System);
    Pawn->Say("Ben", "a record", EZvkChatLineKind::Record);
    // Blocking comes after the lines were received and still hides them: the filter runs when
    // lines are gathered, not when they arrive.
    Pawn->Blocked = {"dead"};
    // The result holds positions in the log. Position 1 is the blocked sender's chat, 3 and 4 are
    // the notice and the system line; what remains is 0, 2 and 5.
    EXPECT_EQ(State.GatherShownLines(), (std::vector<size_t>{0, 2, 5})) << "a blocked racer's presence line still shows";
}

TEST_F(ChatState, ShiftClickSelectsFromTheAnchorAndCopyIsPlainText)
{
    for (int Index = 1; Index <= 8; ++Index)
        Pawn->Say("Ana", std::to_string(Index));
    // Both ends belong to the selection: positions 2 to 6 make five lines.
    State.SetSelection(KeyOfNth(2), KeyOfNth(6));
    EXPECT_EQ(State.GetSelectedCount(), 5);
    // The first argument stays the anchor, so the same selection now runs backwards from position
    // 2 to 0, three lines. The ends may come in either order.
    State.SetSelection(State.GetSelectionAnchor(), KeyOfNth(0));
    EXPECT_EQ(State.GetSelectedCount(), 3);
    EXPECT_TRUE(State.IsSelected(KeyOfNth(0)) && State.IsSelected(KeyOfNth(2)) && !State.IsSelected(KeyOfNth(3)));
    // An unknown end drops the whole selection, the anchor with it, and an anchor of 0 means there
    // is none.
    State.SetSelection(KeyOfNth(1), 999);
    EXPECT_EQ(State.GetSelectedCount(), 0) << "a key not shown selects nothing";
    EXPECT_EQ(State.GetSelectionAnchor(), 0u);

    Pawn->Log.clear();
    Pawn->Say("^1B^7en", "hi ^2there");
    FZvkChatLine& Left = Pawn->Say("^3Ana", " left the server.", EZvkChatLineKind::Room);
    Left.bNameInText = 1;
    Left.Text = " left ^1the server.";
    // An ordinary chat line is copied as name, colon and text, with colour codes removed from
    // both. The Room line, whose text follows on from the name, has no colon and loses only the
    // codes of the name. Lines are joined by CR LF, with none after the last.
    State.SelectAll();
    // Both arrived now, 14:05:20 of the local clock.
    EXPECT_EQ(State.GetSelectionText(), "[14:05] Ben: hi there\r\n[14:05] Ana left ^1the server.");
    Pawn.reset();
    EXPECT_EQ(State.GetSelectionText(), "");
}

TEST(ChatClock, LocalTimeOfArrivalFromTheMonotonicAge)
{
    // Times count 10,000,000 units a second, so one unit is 100 nanoseconds. A day is
    // 864,000,000,000 units, far beyond 32 bits, which is why the product starts from an int64_t.
    constexpr int64_t Day = int64_t{86'400} * 10'000'000;
    constexpr int64_t Second = 10'000'000;
    const struct
    {
        int64_t LocalNow;
        // Seconds since the line arrived; a negative age is an arrival later than now.
        double Age;
        const char* Clock;
    } Cases[] = {
        // 00:00:30 today, 50 s old: 23:59:40 yesterday.
        {739617 * Day + 30 * Second, 50.0, "[23:59]"},
        {739617 * Day + (13 * 3600 + 7 * 60) * Second, 0.0, "[13:07]"},
        // A line from the future reads as now.
        {739617 * Day + 9 * 3600 * Second, -20.0, "[09:00]"},
    };
    // The monotonic clock stands at 500, and the arrival is 500 less the age. An age of 50 gives
    // 450, and the 50 seconds between are taken off the local time; an age of -20 gives 520, and
    // the difference is held at zero.
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkFormatChatClock(Case.LocalNow, 500.0, 500.0 - Case.Age), Case.Clock);
}

TEST(ChatText, TypedTextIsCutAndCleaned)
{
    const std::string Euro = "\xE2\x82\xAC";
    std::string Euros;
    for (int Index = 0; Index < 300; ++Index)
        Euros += Euro;
    // An ordinary line keeps 240 characters, a line whose first word is /admin keeps 320. "/admin
    // " takes 7 of those, so 313 of the 400 z's remain. "/administer" is a different word and is
    // cut at 240.
    const struct
    {
        // Some literals in the table are split in two because a hex escape takes every hex digit
        // that follows: \x01b in one piece would be the single character 0x1B, not 0x01 and a b.
        std::string Typed;
        std::string Kept;
    } Cases[] = {
        {std::string(300, 'x'), std::string(240, 'x')},
        {std::string(10'000, 'y'), std::string(240, 'y')},
        {"/admin " + std::string(400, 'z'), "/admin " + std::string(313, 'z')},
        {"  /ADMIN", "  /ADMIN"},
        {"/administer " + std::string(300, 'q'), ("/administer " + std::string(300, 'q')).substr(0, 240)},
        // Characters, not bytes: 240 euro signs of three bytes each.
        {Euros, Euros.substr(0, 240 * 3)},
        // Control characters and direction overrides become blanks.
        {"a\x01" "b\x1b[2Jc", "a b [2Jc"},
        {"abc\xE2\x80\xAE" "def", "abc def"},
        // A combining accent at the cut goes with its letter.
        {std::string(239, 'e') + "e\xCC\x81", std::string(239, 'e')},
    };
    // In the last case the plain e is character 240 and its accent 241. A cut at exactly 240 would
    // leave the e without its accent, so the pair goes and 239 remain.
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkCleanEntryText(Case.Typed), Case.Kept) << Case.Typed.substr(0, 40);
    // Broken bytes never pass through as they came.
    const std::string Broken = ZvkCleanEntryText("ok\xFF\xC3");
    // 0xFF cannot occur in UTF-8, and 0xC3 opens a two-byte character that never ends. The checks
    // ask only that the 0xFF is gone and the readable start survives, not what stands in place of
    // the broken bytes.
    EXPECT_EQ(Broken.find('\xFF'), std::string::npos);
    EXPECT_TRUE(Broken.starts_with("ok"));
    // Blanks and tabs before the command do not count against it, but the word must end after
    // "admin".
    EXPECT_EQ(ZvkChatTextLimit(" \t/admin"), 320);
    EXPECT_EQ(ZvkChatTextLimit("/admins"), 240);
}

TEST_F(ChatState, StatusLinesNameTheAudience)
{
    Pawn->Players = {{"me", "Me", "", "", "", ""}, {"b", "Ben", "", "", "", ""}};
    EXPECT_EQ(State.GetStatusText(), "#server [2]: Harbour");
    EXPECT_EQ(State.GetStatus(), "#server [2]");

    // Global: two senders of another room heard in the last half hour join
    // the count; the line from 1801 s ago and own-room lines do not.
    Pawn->bNetworkChat = true;
    // Say stamps a line with the pawn's clock, so the clock is set before each group of lines to
    // give them their age.
    Pawn->Clock = 0.0;
    Pawn->Say("Old", "gone").Server = "Attic";
    Pawn->Clock = 1.0;
    Pawn->Say("Ana", "far").Server = "Lighthouse";
    Pawn->Say("^2Ana", "again").Server = "LIGHTHOUSE";
    Pawn->Say("Cy", "here").Server = "harbour";
    Pawn->Say("Dee", "far too").Server = "Lighthouse";
    // "Old" is now 1801 seconds old and drops out, while the lines of second 1 are exactly 1800
    // old and still count. Two players here plus Ana and Dee make 4: Ana's second line differs
    // only in colour code and the letter case of the room, and Cy's "harbour" is this room.
    Pawn->Clock = 1801.0;
    EXPECT_EQ(State.GetStatusText(), "#global [4]: Harbour + Lighthouse");
    EXPECT_EQ(State.GetStatus(), "#global [4]");
    // Being offline overrides the Global choice and the players still listed.
    Pawn->bOnline = false;
    EXPECT_EQ(State.GetStatusText(), "#server [0]: Offline");
}

TEST_F(ChatState, ThePeopleColumnListsTheRooms)
{
    // Offline there is one room with the player alone, built from the pawn's own name and loadout
    // since the player list is empty. Its count is -1, not 1, although it holds a row.
    Pawn->bOnline = false;
    std::vector<FZvkNickRoom> Rooms = ZvkBuildNickRooms(*Pawn, S);
    ASSERT_EQ(Rooms.size(), 1u);
    EXPECT_EQ(Rooms[0].Title, "Offline");
    EXPECT_EQ(Rooms[0].Count, -1);
    ASSERT_EQ(Rooms[0].Rows.size(), 1u);
    EXPECT_TRUE(Rooms[0].Rows[0].bSelf);
    EXPECT_EQ(Rooms[0].Rows[0].Name, "^4Solo");
    EXPECT_EQ(Rooms[0].Rows[0].Loadout, "rg");

    Pawn->bOnline = true;
    // Nothing is left of this name once the network's prefix is taken off, so the title falls back
    // to "This server".
    Pawn->ServerName = "Halvorinth ";
    FZvkChatPerson Loading{"l", "Lou", "hv_first_steps", "vq3", "", ""};
    // With both flags set, loading decides the icon and spectating decides the sub text.
    Loading.bLoading = Loading.bSpectating = true;
    Pawn->Players = {{"me", "Me", "hv_first_steps", "cpm", "rg", ""}, {"b", "^1Ben", "hv_other", "", "", ""}, {"b2", " ben\xEF\xB8\x8F ", "hv_first_steps", "", "", ""}, Loading};
    Rooms = ZvkBuildNickRooms(*Pawn, M);
    ASSERT_EQ(Rooms.size(), 1u);
    EXPECT_EQ(Rooms[0].Title, "This server");
    EXPECT_EQ(Rooms[0].Count, 3) << "the Map channel leaves out the other course";
    ASSERT_EQ(Rooms[0].Rows.size(), 3u);
    EXPECT_TRUE(Rooms[0].Rows[0].bSelf);
    // The name key ignores colour codes, letter case, surrounding blanks and the invisible
    // variation selector, so "^1Ben" and " ben\xEF\xB8\x8F " share one key. Numbering runs over
    // all players before the Map filter, which keeps a racer's number the same on every channel.
    EXPECT_EQ(Rooms[0].Rows[1].Duplicate, 1) << "the second Ben by name key, though the first is not listed";
    EXPECT_EQ(Rooms[0].Rows[2].Icon, "refresh");
    EXPECT_EQ(Rooms[0].Rows[2].SubText, "spec");
    EXPECT_EQ(Rooms[0].Rows[2].Loadout, "");

    // Other rooms only on Global.
    Pawn->Say("Ana", "far").Server = std::string(40, 'R');
    EXPECT_EQ(ZvkBuildNickRooms(*Pawn, S).size(), 1u);
    Rooms = ZvkBuildNickRooms(*Pawn, G);
    ASSERT_EQ(Rooms.size(), 2u);
    EXPECT_EQ(Rooms[1].Title, std::string(40, 'R'));
    // The tag takes only the first 32 characters of the room's name; the title keeps all 40.
    EXPECT_EQ(Rooms[1].Tag, "ChatNickRoom_" + std::string(32, 'R'));
    EXPECT_EQ(Rooms[1].Count, 1);
}

namespace
{
// The default arguments describe a racer under way, so a case names a status or mode only where
// that is what it tests.
FZvkRosterPlayer Networked(const char* Fingerprint, const char* Name, const char* Room, const char* Status = "racing",
                           const char* Mode = "cpm")
{
    FZvkRosterPlayer Player;
    Player.Fingerprint = Fingerprint;
    Player.Name = Name;
    Player.Room = Room;
    Player.Status = Status;
    Player.Mode = Mode;
    return Player;
}
}

// With the network's roster the Global channel counts and lists the other
// rooms' racers: a room that is this server's by its raw or cleaned name is
// not listed again, rooms are grouped by their cleaned names in order of
// first appearance, names are numbered across every room, and the rooms
// heard in the chat no longer stand in once the roster came.
TEST_F(ChatState, TheNetworkRosterNamesTheOtherRooms)
{
    FZvkTestFolder Profile;
    // Without a client nothing arrives from a server, so the test fills in the roster and its
    // flags by hand.
    Pawn->Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    Pawn->bPrivate = true;
    Pawn->bNetworkChat = true;
    Pawn->ServerName = "Halvorinth Harbour";
    Pawn->Players = {{"me", "Me", "", "cpm", "", ""}, {"b", "Ben", "", "vq3", "", ""}};
    Pawn->Clock = 10.0;
    Pawn->Say("Heard", "from afar").Server = "Attic";
    Pawn->Pm->Roster = {Networked("AAAA", "Ana", "Halvorinth Delta"),   Networked("HHHH", "Hal", "harbour"),
                        Networked("IIII", "Ivo", "Halvorinth Harbour"), Networked("BBBB", "^2ben", "Lighthouse", "spectating"),
                        Networked("CCCC", "Cy", "DELTA", "racing", ""), Networked("DDDD", "Dee", "Halvorinth ")};

    // Its rooms stand in place of the heard ones, marked known or not yet.
    EXPECT_EQ(State.GetStatusText(), "#global [5]: Harbour + Delta + Lighthouse");
    Pawn->Pm->bRosterKnown = true;
    Pawn->bNetworkRoster = true;
    EXPECT_EQ(State.GetStatusText(), "#global [5]: Harbour + Delta + Lighthouse");
    EXPECT_EQ(State.GetStatus(), "#global [5]");

    const std::vector<FZvkNickRoom> Rooms = ZvkBuildNickRooms(*Pawn, G);
    ASSERT_EQ(Rooms.size(), 3u);
    EXPECT_EQ(Rooms[0].Title, "Harbour");
    // This room's list comes from the pawn's players alone; Hal and Ivo are not added to it from
    // the roster.
    EXPECT_EQ(Rooms[0].Count, 2);
    EXPECT_EQ(Rooms[1].Title, "Delta");
    EXPECT_EQ(Rooms[1].Tag, "ChatNickRoom_Delta");
    ASSERT_EQ(Rooms[1].Count, 2) << "Delta and DELTA are one room";
    EXPECT_EQ(Rooms[1].Rows[0].Name, "Ana");
    EXPECT_EQ(Rooms[1].Rows[0].Icon, "flag");
    EXPECT_EQ(Rooms[1].Rows[0].Key, "AAAA");
    EXPECT_EQ(Rooms[1].Rows[0].Fingerprint, "AAAA");
    EXPECT_FALSE(Rooms[1].Rows[0].bSelf);
    EXPECT_EQ(Rooms[1].Rows[1].SubText, "") << "no mode, no sub text";
    EXPECT_EQ(Rooms[2].Title, "Lighthouse");
    ASSERT_EQ(Rooms[2].Rows.size(), 1u);
    EXPECT_EQ(Rooms[2].Rows[0].Icon, "eye");
    EXPECT_EQ(Rooms[2].Rows[0].SubText, "spec");
    EXPECT_EQ(Rooms[2].Rows[0].Loadout, "");
    EXPECT_EQ(Rooms[2].Rows[0].Duplicate, 1) << "the second Ben of the network";
    EXPECT_EQ(Rooms[0].Rows[1].Duplicate, 0) << "this room's Ben is the first";
    for (const FZvkNickRoom& Room : Rooms)
        EXPECT_NE(Room.Title, "Attic") << "the roster stands for the network's rooms";

    // Other rooms never show on the Server channel, and a roster of this
    // room only leaves the heard rooms out once it is known.
    EXPECT_EQ(ZvkBuildNickRooms(*Pawn, S).size(), 1u);
    // No other room remains in this roster. Because it is marked known, that counts as an answer,
    // and the heard "Attic" must not come back in its place.
    Pawn->Pm->Roster = {Networked("IIII", "Ivo", "Halvorinth Harbour")};
    EXPECT_EQ(ZvkBuildNickRooms(*Pawn, G).size(), 1u);
    EXPECT_EQ(State.GetStatusText(), "#global [2]: Harbour");
    Pawn->bNetworkRoster = false;
    EXPECT_EQ(State.GetStatusText(), "#global [3]: Harbour + Attic") << "without the roster feature the heard rooms stand in";
}

TEST(ChatRoomFlags, OtherRoomsTakeTheirFlagFromTheirNames)
{
    struct FCase
    {
        const char* Room;
        const char* Country;
    };
    // A city or a region is enough by itself, in any letter case and with other words around it. A
    // name without a known place gives an empty country, which means no flag.
    const FCase Cases[] = {
        {"North America \xC2\xB7 Chicago", "US"},
        {"chicago #2", "US"},
        {"NORTH AMERICA", "US"},
        {"Europe \xC2\xB7 Frankfurt", "DE"},
        {"frankfurt sprint", "DE"},
        {"Germany", "DE"},
        {"Harbour", ""},
        {"Asia #1", ""},
        {"", ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkRoomFlagCountry(Case.Room), Case.Country) << Case.Room;
}

// The own room's flag is the server list's word for it, never its name;
// the other rooms', from the roster or heard in the chat, come from their names.
TEST_F(ChatState, EveryRoomHeaderCarriesItsFlag)
{
    Pawn->bNetworkChat = true;
    Pawn->ServerName = "Halvorinth Europe \xC2\xB7 Frankfurt";
    Pawn->Players = {{"me", "Me", "", "cpm", "", ""}};
    Pawn->Clock = 10.0;
    Pawn->Say("Ana", "hi").Server = "Halvorinth North America \xC2\xB7 Chicago";
    Pawn->Say("Bo", "yo").Server = "Lighthouse";
    struct FCase
    {
        const char* ListedCountry;
        const char* OwnFlag;
    };
    // The server's name contains Frankfurt, which would give DE by the rule for other rooms.
    // Expecting an empty flag, then US, shows that the name is not consulted for the own room.
    for (const FCase Case : {FCase{"", ""}, FCase{"US", "US"}})
    {
        Pawn->ServerCountry = Case.ListedCountry;
        const std::vector<FZvkNickRoom> Rooms = ZvkBuildNickRooms(*Pawn, G);
        ASSERT_EQ(Rooms.size(), 3u);
        EXPECT_EQ(Rooms[0].Country, Case.OwnFlag) << "the own room, listed as " << Case.ListedCountry;
        EXPECT_EQ(Rooms[1].Title, "Lighthouse") << "newest first";
        EXPECT_EQ(Rooms[1].Country, "");
        EXPECT_EQ(Rooms[2].Country, "US");
    }

    FZvkTestFolder Profile;
    Pawn->Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    Pawn->bPrivate = true;
    // These two replace the rooms heard in the chat, so the total is three again, now in roster
    // order. "Harbour" is another room here, as this server has a different name.
    Pawn->Pm->Roster = {Networked("AAAA", "Ana", "Halvorinth Germany"), Networked("BBBB", "Bo", "Harbour")};
    const std::vector<FZvkNickRoom> Rooms = ZvkBuildNickRooms(*Pawn, G);
    ASSERT_EQ(Rooms.size(), 3u);
    EXPECT_EQ(Rooms[1].Title, "Germany");
    EXPECT_EQ(Rooms[1].Country, "DE");
    EXPECT_EQ(Rooms[2].Country, "");
    // The listed country is still US from the last pass of the loop, so it is being offline that
    // removes the flag.
    Pawn->bOnline = false;
    EXPECT_EQ(ZvkBuildNickRooms(*Pawn, G)[0].Country, "") << "offline: no flag";
}
