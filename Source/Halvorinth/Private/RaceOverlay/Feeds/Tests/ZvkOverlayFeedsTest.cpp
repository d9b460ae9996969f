/*
 * Tests the overlay's three fading feeds, finish rows, server notices and chat notice lines,
 * against a fake host whose log, feed and clock the tests set directly. Each test fills the host,
 * calls Update to rebuild the rows, then moves time with Wait, or by changing the clock and
 * running a bare frame, and checks what is shown. Widgets are found by tag: finish rows are
 * numbered by their place in the feed, notices and chat lines by their index in the whole log, so
 * lines that are not shown still use up numbers.
 */
#include "Game/RaceOverlay/Feeds/ZvkOverlayFeeds.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"
#include "Game/RaceOverlay/Public/ZvkPaintBox.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include <gtest/gtest.h>

namespace
{
const std::string Dots = "\xE2\x80\xA6";

// A finish as the server reports it, through the lobby's own feed rule.
void Finish(FZvkOverlayFakeHost& Host, const char* Player, double Seconds, double Previous, int32_t Rank, bool bRecord = false)
{
    FZvkRecordMessage Message;
    Message.Player = Player;
    Message.Mode = "FLUX";
    Message.Seconds = Seconds;
    Message.PreviousSeconds = Previous;
    Message.Rank = Rank;
    Message.bRecord = bRecord;
    Message.Loadout = "RLPG";
    ZvkAddFinishFeedRow(Host.Feed, Message, Host.Time);
}

// A notice fades through the tint of the box's content, not of the box itself. The result is -1
// when there is nothing to read, which cannot be mistaken for a fully faded 0.
float NoticeAlpha(const FZvkOverlayRig& Rig, const std::string& Tag)
{
    const auto Box = std::dynamic_pointer_cast<hv::SizeBox>(Rig.Driver.Find(Tag));
    return Box && Box->Content ? Box->Content->Tint.Get().A : -1.0f;
}

float AlphaOf(const FZvkOverlayRig& Rig, const std::string& Tag)
{
    const std::shared_ptr<hv::Widget> Row = Rig.Driver.Find(Tag);
    return Row ? Row->Tint.Get().A : -1.0f;
}
}

TEST(OverlayFinishFeed, SixFinishesLeaveTheFiveNewestAndPodiumsStayInTheChat)
{
    FZvkOverlayRig Rig;
    // Racer0 to Racer5 finish in 30 to 35 s at ranks 10 to 15; the sixth pushes Racer0 out of the
    // feed.
    for (int32_t Index = 0; Index < 6; ++Index)
        Finish(*Rig.Host, ("Racer" + std::to_string(Index)).c_str(), 30.0 + Index, 0.0, 10 + Index);
    Rig.Update();
    for (int32_t Index = 0; Index < 5; ++Index)
        EXPECT_TRUE(Rig.Driver.IsShown("FinishFeed_" + std::to_string(Index))) << Index;
    EXPECT_EQ(Rig.Driver.Find("FinishFeed_5"), nullptr);
    // The newest (Racer5, 35 s) is the lowest row.
    EXPECT_GT(Rig.Driver.GeometryOf("FinishFeed_4").Y, Rig.Driver.GeometryOf("FinishFeed_0").Y);
    EXPECT_EQ(Rig.TextsUnder("FinishFeed_4"), "Racer5|0:35.000|(HALV [RL\xC2\xB7PG])|#15");

    // A world record and a podium place are told in the chat, not here;
    // the fourth place wears its badge.
    Finish(*Rig.Host, "Second", 29.0, 0.0, 2);
    Finish(*Rig.Host, "Record", 28.0, 0.0, 1, true);
    Finish(*Rig.Host, "Fourth", 31.0, 0.0, 4);
    Rig.Update();
    // The feed now holds Racer4, Racer5, Second, Record, Fourth. Places 2 and 3 are taken but get
    // no row, so Fourth is still numbered 4.
    EXPECT_EQ(Rig.Driver.Find("FinishFeed_2"), nullptr);
    EXPECT_EQ(Rig.Driver.Find("FinishFeed_3"), nullptr);
    EXPECT_EQ(Rig.TextsUnder("FinishFeed_4"), "Fourth|0:31.000|(HALV [RL\xC2\xB7PG])|#4");
}

TEST(OverlayFinishFeed, TheGainIsColouredByHowItComparesToTheMillisecond)
{
    struct FCase
    {
        double Seconds;
        double Previous;
        const char* Gain;
        const char* Color;
    };
    // The middle case is 0.4 ms faster, which rounds to no difference: it has to show the neutral
    // colour and a plus sign, not a gain.
    const FCase Cases[] = {
        {31.0, 31.2, "-0.200", "#5ce884"},
        {31.0, 31.0004, "+0.000", "#97adbb"},
        {31.5, 31.2, "+0.300", "#f19e9d"},
    };
    for (const FCase& Case : Cases)
    {
        FZvkOverlayRig Rig;
        Finish(*Rig.Host, "Racer", Case.Seconds, Case.Previous, 0);
        Rig.Update();
        std::shared_ptr<hv::TextBlock> Gain;
        // Walks the whole row for a text block with exactly this gain. The function captures
        // itself by reference to recurse, so it has to be a named std::function.
        std::function<void(const std::shared_ptr<hv::Widget>&)> Find = [&](const std::shared_ptr<hv::Widget>& Widget) {
            if (auto Block = std::dynamic_pointer_cast<hv::TextBlock>(Widget); Block && Block->Text.Get() == Case.Gain)
                Gain = Block;
            Widget->ForEachChild(Find);
        };
        Find(Rig.Driver.Find("FinishFeed_0"));
        ASSERT_NE(Gain, nullptr) << Case.Gain << " in " << Rig.TextsUnder("FinishFeed_0");
        EXPECT_EQ(Gain->ColorAndOpacity.Get(), ZvkUiDisplayColor(ZvkFixedColor(Case.Color))) << Case.Gain;
        // Unranked: no badge, and the time in the muted colour.
        EXPECT_EQ(Rig.TextsUnder("FinishFeed_0").find('#'), std::string::npos);
    }
}

TEST(OverlayFinishFeed, ARowFadesOverItsLastHalfSecond)
{
    FZvkOverlayRig Rig;
    Finish(*Rig.Host, "Racer", 30.0, 0.0, 0);
    Rig.Update();
    struct FCase
    {
        double Age;
        float Alpha;
        bool bShown;
    };
    double Aged = 0.0;
    // Ages are absolute while Wait takes a step, so the waits are 9.4, 0.35, 0.25 and 20 s. At
    // 9.75 s half of the last half second is gone, hence 0.5; at exactly 10 s the row is already
    // hidden.
    for (const FCase Case : {FCase{9.4, 1.0f, true}, FCase{9.75, 0.5f, true}, FCase{10.0, 0.0f, false}, FCase{30.0, 0.0f, false}})
    {
        Rig.Wait(Case.Age - Aged);
        Aged = Case.Age;
        EXPECT_NEAR(AlphaOf(Rig, "FinishFeed_0"), Case.Alpha, 1e-4f) << Case.Age;
        EXPECT_EQ(Rig.Driver.IsShown("FinishFeed_0"), Case.bShown) << Case.Age;
    }
    // A flood of finishes rebuilds the rows; the five newest stay, fresh.
    for (int32_t Index = 0; Index < 40; ++Index)
        Finish(*Rig.Host, "Flood", 40.0 + Index, 0.0, 0);
    Rig.Update();
    // The feed itself is cut to five, not just the rows drawn from it.
    EXPECT_EQ(Rig.Host->Feed.size(), 5u);
    EXPECT_TRUE(Rig.Driver.IsShown("FinishFeed_4"));
    // The last of the 40 took 40 + 39 = 79 s, shown as 1:19.000.
    EXPECT_EQ(Rig.TextsUnder("FinishFeed_4").substr(0, 15), "Flood|1:19.000|");
}

TEST(OverlayServerNotices, TheThreeNewestYoungNoticesShowOldestOnTop)
{
    FZvkOverlayRig Rig;
    // The third argument is the line's age in seconds. At 9.5 s this one is past the 9 s a notice
    // lives.
    Rig.Host->Say("SYSTEM", "too old", 9.5, EZvkChatLineKind::Notice);
    Rig.Host->Say("SYSTEM", "one", 8.0, EZvkChatLineKind::Notice);
    Rig.Host->Say("SYSTEM", "two", 6.0, EZvkChatLineKind::Notice);
    Rig.Host->Say("Racer", "a chat line", 5.0);
    Rig.Host->Say("SYSTEM", "three", 4.0, EZvkChatLineKind::Notice);
    Rig.Host->Say("SYSTEM", "four", 2.0, EZvkChatLineKind::Notice);
    Rig.Host->Say("", "console only", 1.0, EZvkChatLineKind::Notice);
    Rig.Host->Log.back().bConsoleOnly = 1;
    Rig.Update();
    // "one" is 8 s old and still young enough; it is missing because three newer notices take the
    // places. The chat line and the console-only notice take none.
    EXPECT_EQ(Rig.Driver.Find("ServerNotice_1"), nullptr);
    EXPECT_EQ(Rig.Driver.Find("ServerNotice_6"), nullptr);
    EXPECT_EQ(Rig.TextsUnder("ServerNotifications"), "SYSTEM: two|SYSTEM: three|SYSTEM: four");
    EXPECT_LT(Rig.Driver.GeometryOf("ServerNotice_2").Y, Rig.Driver.GeometryOf("ServerNotice_5").Y);

    // "two" is 6 s old: full at 8.3 s, fading after 8.4 s, gone at 9 s;
    // with nothing new in the log it stays in the box, collapsed.
    Rig.Wait(2.3);
    EXPECT_NEAR(NoticeAlpha(Rig, "ServerNotice_2"), 1.0f, 1e-4f);
    // Now 8.7 s old, halfway through the fade from 8.4 to 9 s. The next wait takes it to 9.01 s,
    // just past the end.
    Rig.Wait(0.4);
    EXPECT_NEAR(NoticeAlpha(Rig, "ServerNotice_2"), 0.5f, 1e-3f);
    EXPECT_TRUE(Rig.Driver.IsShown("ServerNotice_2"));
    Rig.Wait(0.31);
    EXPECT_FALSE(Rig.Driver.IsShown("ServerNotice_2"));
    // Hidden but still present: rows age out by their visibility alone, without a rebuild.
    EXPECT_NE(Rig.Driver.Find("ServerNotice_2"), nullptr);
    EXPECT_TRUE(Rig.Driver.IsShown("ServerNotice_5"));
}

TEST(OverlayServerNotices, LongTextsAreCutAndLineBreaksBecomeSpaces)
{
    const std::string Exact(128, 'x');
    EXPECT_EQ(ZvkServerNoticeText(Exact), Exact);
    // 128 characters is the most that stays whole. One more, and the text is cut to its first 125
    // characters plus the mark.
    EXPECT_EQ(ZvkServerNoticeText(Exact + "y"), std::string(125, 'x') + Dots);
    // Each break character becomes its own space, so "\r\n" leaves two.
    EXPECT_EQ(ZvkServerNoticeText("vote\r\npassed\nnow"), "vote  passed now");
    // Characters, not bytes: 128 two-byte letters stay whole.
    std::string Wide;
    for (int32_t Index = 0; Index < 128; ++Index)
        Wide += "\xC3\xA9";
    EXPECT_EQ(ZvkServerNoticeText(Wide), Wide);
    // 125 letters of two bytes each make 250 bytes; a cut counted in bytes would keep only half as
    // many.
    EXPECT_EQ(ZvkServerNoticeText(Wide + "\xC3\xA9"), Wide.substr(0, 250) + Dots);

    FZvkOverlayRig Rig;
    std::string Words;
    for (int32_t Index = 0; Index < 200; ++Index)
        Words += "word\n";
    Rig.Host->Say("", Words, 0.0, EZvkChatLineKind::Notice);
    Rig.Update();
    // At most 82 canvas units, on a 1920 x 1080 view scaled by 1.2.
    EXPECT_GT(Rig.Driver.GeometryOf("ServerNotice_0").H, 0.0f);
    // The limit is 98.4 view units. The check before it makes sure that a notice without any
    // height does not pass.
    EXPECT_LE(Rig.Driver.GeometryOf("ServerNotice_0").H, 82.0f * 1.2f);
}

TEST(OverlayNoticeLines, TheNewestSixChatLinesStandOnAlternateStripsAndFadeAt12Seconds)
{
    FZvkOverlayRig Rig;
    for (int32_t Index = 0; Index < 10; ++Index)
        Rig.Host->Say("Racer" + std::to_string(Index), "line " + std::to_string(Index), 10.0 - Index * 0.1);
    // Notices and blocked senders are not chat lines.
    Rig.Host->Say("SYSTEM", "a notice", 0.0, EZvkChatLineKind::Notice);
    Rig.Host->Blocked = {"Racer9"};
    Rig.Update();
    EXPECT_EQ(Rig.Driver.Find("ChatNotice_2"), nullptr);
    for (int32_t Index = 3; Index <= 8; ++Index)
        EXPECT_TRUE(Rig.Driver.IsShown("ChatNotice_" + std::to_string(Index))) << Index;
    EXPECT_EQ(Rig.Driver.Find("ChatNotice_9"), nullptr);
    EXPECT_EQ(Rig.Driver.Find("ChatNotice_10"), nullptr);
    EXPECT_GT(Rig.Driver.GeometryOf("ChatNotice_8").Y, Rig.Driver.GeometryOf("ChatNotice_3").Y);

    // Positions 0, 1, 2 ...: base, stripe, base strips with the frame outside.
    const FZvkNameTone& Tone = ZvkGetCurrentNameTone();
    for (int32_t Index = 3; Index <= 5; ++Index)
    {
        std::shared_ptr<SZvkPaintBox> Strip;
        std::function<void(const std::shared_ptr<hv::Widget>&)> Find = [&](const std::shared_ptr<hv::Widget>& Widget) {
            if (auto Box = std::dynamic_pointer_cast<SZvkPaintBox>(Widget))
                Strip = Box;
            Widget->ForEachChild(Find);
        };
        Find(Rig.Driver.Find("ChatNotice_" + std::to_string(Index)));
        ASSERT_NE(Strip, nullptr);
        EXPECT_EQ(Strip->TopColor.Get(), (Index - 3) % 2 == 1 ? Tone.Stripe : Tone.Base) << Index;
        EXPECT_EQ(Strip->Edges.Get().size(), 4u);
    }

    // Racer3 is 9.7 s old: half faded at 11.7 s, gone at 12 s.
    Rig.Wait(2.0);
    // The fade sits on the child in the line's first slot, so the tint is read there and not from
    // the line itself.
    const auto Fader = [&](int32_t Index) {
        const auto Line = std::dynamic_pointer_cast<hv::Overlay>(Rig.Driver.Find("ChatNotice_" + std::to_string(Index)));
        return Line ? Line->GetSlot(0).Child->Tint.Get().A : -1.0f;
    };
    EXPECT_NEAR(Fader(3), 0.5f, 1e-3f);
    // Racer8 was 9.2 s old at the start and is 11.2 s old now, before its fade begins.
    EXPECT_NEAR(Fader(8), 1.0f, 1e-4f);
    Rig.Wait(0.3);
    EXPECT_FALSE(Rig.Driver.IsShown("ChatNotice_3"));
    // Racer4 is 11.9 s old here, a tenth of a second short of its end.
    EXPECT_TRUE(Rig.Driver.IsShown("ChatNotice_4"));

    // The chat window shows the log itself: the notice lines go at once.
    Rig.Host->bChat = true;
    Rig.Update();
    // Some of these lines are still young enough to show, so it is the open window that removes
    // them, not their age.
    EXPECT_EQ(Rig.Driver.Find("ChatNotice_8"), nullptr);
    EXPECT_FALSE(Rig.Driver.IsShown("ChatBox"));
    // The quick field keeps them, above it.
    Rig.Host->bQuick = true;
    Rig.Update();
    EXPECT_TRUE(Rig.Driver.IsShown("ChatNotice_8"));
}

TEST(OverlayNoticeLines, ARecordLineWearsAWhiteBarInsideItsLeftEdge)
{
    FZvkOverlayRig Rig;
    Rig.Host->Say("Racer", " set a personal best!", 0.0, EZvkChatLineKind::Record);
    // The text is a sentence that already includes the name, which is why it begins with a space
    // and must get no colon.
    Rig.Host->Log.back().bNameInText = 1;
    Rig.Host->Log.back().Place = 2;
    Rig.Update();
    ASSERT_TRUE(Rig.Driver.IsShown("ChatRecordEdge"));
    EXPECT_FLOAT_EQ(Rig.Driver.GeometryOf("ChatRecordEdge").W, 3.0f);
    EXPECT_FLOAT_EQ(Rig.Driver.GeometryOf("ChatRecordEdge").X, Rig.Driver.GeometryOf("ChatNotice_0").X);
    EXPECT_EQ(Rig.TextsUnder("ChatNotice_0").find(": "), std::string::npos) << "a sentence has nothing between name and text";
}

TEST(OverlayFeeds, WithTheHostGoneEveryRowHides)
{
    auto Rig = std::make_unique<FZvkOverlayRig>();
    Rig->Host->Say("Racer", "hello", 0.0);
    Rig->Host->Say("SYSTEM", "notice", 0.0, EZvkChatLineKind::Notice);
    Finish(*Rig->Host, "Racer", 30.0, 0.0, 0);
    Rig->Update();
    ASSERT_TRUE(Rig->Driver.IsShown("ChatNotice_0"));
    ASSERT_TRUE(Rig->Driver.IsShown("FinishFeed_0"));
    // The overlay holds its host weakly, so this really ends it. Only a frame follows, so the rows
    // have to hide through their own getters, without a rebuild.
    Rig->Host.reset();
    Rig->Driver.Frame();
    EXPECT_FALSE(Rig->Driver.IsShown("ChatNotice_0"));
    EXPECT_FALSE(Rig->Driver.IsShown("FinishFeed_0"));
    EXPECT_FALSE(Rig->Driver.IsShown("ServerNotice_1"));
    EXPECT_TRUE(Rig->Overlay->IsChatHidden());
}

// Every row of a frame fades by the same moment, read once in the frame; the
// next frame, and a getter asked between frames, read the clock again.
TEST(OverlayFeeds, AFrameReadsTheClockOnceForEveryRowAndEachFrameAnew)
{
    FZvkOverlayRig Rig;
    Rig.Host->Say("Racer", "hello", 0.0);
    Rig.Host->Say("Other", "hi", 0.0);
    Rig.Host->Say("SYSTEM", "one", 0.0, EZvkChatLineKind::Notice);
    Rig.Host->Say("SYSTEM", "two", 0.0, EZvkChatLineKind::Notice);
    Finish(*Rig.Host, "Racer", 30.0, 0.0, 0);
    Rig.Update();
    ASSERT_TRUE(Rig.Driver.IsShown("ChatNotice_0"));
    ASSERT_TRUE(Rig.Driver.IsShown("ServerNotice_3"));
    ASSERT_TRUE(Rig.Driver.IsShown("FinishFeed_0"));

    // Reset after the update and the checks above, so that only the reads of the next frame are
    // counted.
    Rig.Host->ClockReads = 0;
    Rig.Driver.Frame();
    EXPECT_EQ(Rig.Host->ClockReads, 1);

    // Frames alone, no step: the notices (gone at 9 s) and the finish row
    // (half faded at 9.75 s) follow the clock frame by frame.
    Rig.Host->Time += 9.75;
    Rig.Driver.Frame();
    EXPECT_FALSE(Rig.Driver.IsShown("ServerNotice_3"));
    // Chat lines live 12 s, longer than the 9 s of notices, so at 9.75 s they are still up.
    EXPECT_TRUE(Rig.Driver.IsShown("ChatNotice_0"));
    EXPECT_NEAR(AlphaOf(Rig, "FinishFeed_0"), 0.5f, 1e-4f);
    Rig.Host->Time += 0.125;
    // At 9.875 s a quarter of the last half second remains. No frame has run since the clock
    // moved, so a moment kept from the last frame would still give 0.5.
    EXPECT_NEAR(AlphaOf(Rig, "FinishFeed_0"), 0.25f, 1e-4f) << "read between frames";
    Rig.Host->Time += 2.125;
    Rig.Driver.Frame();
    // 9.875 + 2.125 is exactly 12 s, the end of a chat line's life; the end itself already counts
    // as gone.
    EXPECT_FALSE(Rig.Driver.IsShown("ChatNotice_0"));
    EXPECT_FALSE(Rig.Driver.IsShown("FinishFeed_0"));
}
