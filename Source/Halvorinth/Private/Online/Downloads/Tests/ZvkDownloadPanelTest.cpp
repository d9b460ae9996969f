// The download panel over the race: where it sits on the scaled design
// canvas, how a long line is cut, and what the HUD draws of a running
// download through the pawn.
#include "Game/Lobby/Public/Tests/ZvkCourseTestBytes.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Online/Public/ZvkDownloadPanel.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

namespace
{
// One view size with the scale and the panel corner worked out by hand; the remaining box measures
// are derived from these three in the test.
struct FBoxCase
{
    const char* Name;
    double Width;
    double Height;
    double Scale;
    double Left;
    double Top;
};

// Ten design units a character, counting UTF-8 characters.
double TenACharacter(const std::string& Text)
{
    double Width = 0.0;
    // A UTF-8 continuation byte has 10 as its top bits, so masking with 0xC0 gives 0x80 and it
    // adds nothing: the two bytes C3 A9 measure 10, not 20. The cast keeps the test on an unsigned
    // value where char is signed.
    for (const char Byte : Text)
        Width += (static_cast<unsigned char>(Byte) & 0xC0u) != 0x80u ? 10.0 : 0.0;
    return Width;
}
}

// The 1600 x 900 canvas scales by the smaller ratio and is centred; the
// 560 wide panel sits in its middle, 150 below its top.
TEST(ZvkDownloadPanel, TheBoxSitsOnTheScaledDesignCanvas)
{
    // The scale is the smaller of width / 1600 and height / 900. At 1 the panel's left is (1600 -
    // 560) / 2 = 520, which the 1280 x 720 view scales to 416, and its top from 150 to 120.
    const FBoxCase Cases[] = {
        {"1600 x 900", 1600.0, 900.0, 1.0, 520.0, 150.0},
        {"1280 x 720", 1280.0, 720.0, 0.8, 416.0, 120.0},
        // Taller than 16:9: 1 wide, centred down by (1200 - 900) / 2.
        {"1600 x 1200", 1600.0, 1200.0, 1.0, 520.0, 300.0},
        // Wider: 0.5 high, centred across by (1600 - 800) / 2.
        {"1600 x 450", 1600.0, 450.0, 0.5, 400.0 + 260.0, 75.0},
    };
    for (const FBoxCase& Case : Cases)
    {
        // The 20 passed in is the height of the text line in design units; it is the 20 in the
        // height sum below and part of the bar's top.
        const FZvkDownloadPanelBox Box = ZvkDownloadPanelBoxOf(Case.Width, Case.Height, 20.0);
        EXPECT_DOUBLE_EQ(Box.Scale, Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.Left, Case.Left) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.Top, Case.Top) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.Width, 560.0 * Case.Scale) << Case.Name;
        // 9 + 20 + 7 + 4 + 9.
        EXPECT_DOUBLE_EQ(Box.Height, 49.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarLeft, Case.Left + 16.0 * Case.Scale) << Case.Name;
        // 36 is what lies above the bar, 9 + 20 + 7, and the bar's width of 528 is 560 less 16 on
        // both sides.
        EXPECT_DOUBLE_EQ(Box.BarTop, Case.Top + 36.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarWidth, 528.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarHeight, 4.0 * Case.Scale) << Case.Name;
    }
}

TEST(ZvkDownloadPanel, ALongLineIsCutWithAnEllipsis)
{
    struct FCase
    {
        const char* Name;
        std::string Text;
        double Room;
        std::string Shown;
    };
    // The dots cost 30 of the room. With 60 that leaves three of seven letters; with 50 it leaves
    // two characters of two bytes, not half of one; with 20 the dots themselves do not fit and
    // nothing is shown. A text exactly as wide as its room is left whole.
    const FCase Cases[] = {
        {"fits", "abcdef", 60.0, "abcdef"},
        {"one too many", "abcdefg", 60.0, "abc..."},
        {"whole characters only", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 50.0, "\xC3\xA9\xC3\xA9..."},
        {"no room even for the dots", "abcdef", 20.0, ""},
        {"empty", "", 0.0, ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFitTextWithEllipsis(Case.Text, Case.Room, TenACharacter), Case.Shown) << Case.Name;
}

namespace
{
class DownloadPanelOnHud : public FZvkPawnLobbyTest
{
protected:
    std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();

    void Say(const FZvkJson& Message) { Peer->Say(Message.dump() + "\n"); }

    std::vector<hv::CanvasItem> Items(hv::CanvasItem::Kind Kind) const
    {
        std::vector<hv::CanvasItem> Found;
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == Kind)
                Found.push_back(Item);
        return Found;
    }
};
}

// Two thirds of the room's course received on the 1280 x 720 view (scale
// 0.8): the title, the pawn's line, the track across 528 x 0.8 and the
// fill over 8192 / 12077 of it in the accent colour #8ce9ee; nothing once
// the download failed.
TEST_F(DownloadPanelOnHud, ARunningDownloadIsDrawnOverTheRace)
{
    StartGame();
    Peer = std::make_unique<FZvkScriptedPeer>();
    ASSERT_TRUE(Peer->IsListening());
    Pawn->ConnectLobby("127.0.0.1", Peer->Port());
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
    FZvkJson Welcome = ZvkTestWelcome(FZvkJson::array({"maps"}), "hv_long");
    // The listing must describe the same bytes the piece is cut from. The room races this course,
    // which is why the client asks for it without a call from the test.
    Welcome["maps"] = FZvkJson::array({FZvkJson{{"id", "hv_long"}, {"title", "Harbour Steps"}, {"size", Bytes.size()},
                                                {"map_hash", ZvkTestFnv1aBytes(Bytes)},
                                                {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}}});
    Say(Welcome);
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"map_get\""); }));
    Say({{"type", "map_chunk"}, {"course", "hv_long"}, {"offset", 0}, {"size", Bytes.size()},
         {"data", ZvkTestOpenSslBase64(Bytes.data(), 8192)}});
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetDownloadProgress() > 0.0; }));
    ASSERT_FALSE(Pawn->bFrontEndOpen) << "a missing room course closes the menus";
    Frame(0.008f);

    bool bTitle = false;
    bool bLine = false;
    for (const hv::CanvasItem& Text : Items(hv::CanvasItem::Kind::Text))
    {
        bTitle = bTitle || Text.Text == "DOWNLOADING";
        bLine = bLine || Text.Text.rfind("Harbour Steps  67%", 0) == 0;
    }
    EXPECT_TRUE(bTitle);
    EXPECT_TRUE(bLine);
    const double BarLeft = 416.0 + 16.0 * 0.8;
    const double BarWidth = 528.0 * 0.8;
    bool bTrack = false;
    bool bFill = false;
    for (const hv::CanvasItem& Rect : Items(hv::CanvasItem::Kind::Rect))
    {
        if (std::abs(Rect.X - BarLeft) > 1e-6 || std::abs(Rect.H - 4.0 * 0.8) > 1e-6)
            continue;
        bTrack = bTrack || std::abs(Rect.W - BarWidth) < 1e-6;
        // The width is matched apart from the colour, so a fill of the right size in the wrong
        // colour still sets bFill and fails on the colour instead.
        if (std::abs(Rect.W - BarWidth * 8192.0 / 12077.0) < 1e-6)
        {
            bFill = true;
            EXPECT_NEAR(Rect.Color.R, 0x8c / 255.0, 0.01);
            EXPECT_NEAR(Rect.Color.G, 0xe9 / 255.0, 0.01);
            EXPECT_NEAR(Rect.Color.B, 0xee / 255.0, 0.01);
        }
    }
    EXPECT_TRUE(bTrack) << "the bar's track";
    EXPECT_TRUE(bFill) << "the bar's fill";

    Say({{"type", "map_error"}, {"course", "hv_long"}, {"message", "busy"}});
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetDownloadProgress() < 0.0; }));
    // The renderer keeps the last frame's items, so a new frame must be drawn before the panel can
    // be seen to be gone.
    Frame(0.008f);
    for (const hv::CanvasItem& Text : Items(hv::CanvasItem::Kind::Text))
        EXPECT_NE(Text.Text, "DOWNLOADING");
}
