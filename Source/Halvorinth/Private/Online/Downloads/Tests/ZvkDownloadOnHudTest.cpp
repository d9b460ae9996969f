// What the HUD draws of a running course download through the pawn: the
// download panel over the race while the course comes in, nothing once it
// failed.
#include "Game/Lobby/Public/Tests/ZvkCourseTestBytes.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

namespace
{
class DownloadPanelOnHud : public FZvkPawnLobbyTest
{
protected:
    std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();

    void Say(const hv::FZvkJson& Message) { Peer->Say(Message.dump() + "\n"); }

    // Copies the items of one kind out of the renderer's last canvas, in its order, so a later
    // frame cannot change a list already taken.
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
    hv::FZvkJson Welcome = ZvkTestWelcome(hv::FZvkJson::array({"maps"}), "hv_long");
    Welcome["maps"] = hv::FZvkJson::array({hv::FZvkJson{{"id", "hv_long"}, {"title", "Harbour Steps"}, {"size", Bytes.size()},
                                                {"map_hash", ZvkTestFnv1aBytes(Bytes)},
                                                {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}}});
    Say(Welcome);
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"map_get\""); }));
    // The piece carries the first 8192 bytes while its size names the whole course, so the
    // download stays running at a known fraction.
    Say({{"type", "map_chunk"}, {"course", "hv_long"}, {"offset", 0}, {"size", Bytes.size()},
         {"data", ZvkTestOpenSslBase64(Bytes.data(), 8192)}});
    // Waiting for progress above 0, not 0 itself, keeps the drawing checks from running before the
    // piece has arrived.
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetDownloadProgress() > 0.0; }));
    ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "a missing room course closes the menus";
    Frame(0.008f);

    bool bTitle = false;
    bool bLine = false;
    for (const hv::CanvasItem& Text : Items(hv::CanvasItem::Kind::Text))
    {
        bTitle = bTitle || Text.Text == "DOWNLOADING";
        // rfind from position 0 is a prefix test, so whatever the line says after the percentage
        // is left open. 8192 / 12077 is 0.678, so 67% shows that the share is cut down, not
        // rounded.
        bLine = bLine || Text.Text.rfind("Harbour Steps  67%", 0) == 0;
    }
    EXPECT_TRUE(bTitle);
    EXPECT_TRUE(bLine);
    // The panel is 560 x 0.8 = 448 wide, so on 1280 it starts at (1280 - 448) / 2 = 416; the bar
    // begins 16 design units in, at 428.8.
    const double BarLeft = 416.0 + 16.0 * 0.8;
    const double BarWidth = 528.0 * 0.8;
    bool bTrack = false;
    bool bFill = false;
    for (const hv::CanvasItem& Rect : Items(hv::CanvasItem::Kind::Rect))
    {
        // Left edge and height (3.2) pick the bar's rectangles out of the rest; the width then
        // tells the track, 422.4, from the fill, about 286.5.
        if (std::abs(Rect.X - BarLeft) > 1e-6 || std::abs(Rect.H - 4.0 * 0.8) > 1e-6)
            continue;
        bTrack = bTrack || std::abs(Rect.W - BarWidth) < 1e-6;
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
    // A negative progress stands for no running download, which is how the refusal shows on the
    // pawn.
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetDownloadProgress() < 0.0; }));
    Frame(0.008f);
    for (const hv::CanvasItem& Text : Items(hv::CanvasItem::Kind::Text))
        EXPECT_NE(Text.Text, "DOWNLOADING");
}
