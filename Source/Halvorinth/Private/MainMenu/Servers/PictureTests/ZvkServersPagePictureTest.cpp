#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkCountryFlag.h"
#include "Game/MainMenu/Servers/Tests/ZvkServersStandIn.h"
#include "Game/MainMenu/Servers/ZvkServersPage.h"

#include <gtest/gtest.h>

// The Servers page with a list of two answered stand-in servers, read back
// through OpenGL. The expected colours are the palette's CSS texts and the
// German flag's official colours (black #0A0A0A as its linear 0.003
// encodes, red #DD0000, gold #FFCE00); places come from the widgets'
// painted rectangles.
namespace
{
constexpr FZvkRgb Field{0x10, 0x13, 0x18};
constexpr FZvkRgb Pane{0x14, 0x17, 0x1D};
constexpr FZvkRgb Black{10, 10, 10};
constexpr FZvkRgb Red{0xDD, 0x00, 0x00};
constexpr FZvkRgb Gold{0xFF, 0xCE, 0x00};

class ServersPagePicture : public FZvkDesktopPicture
{
protected:
    void SetUp() override
    {
        DesktopContent.emplace();
        ASSERT_EQ(DesktopContent->Error, "");
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(1400, 700);
        if (IsSkipped() || HasFatalFailure())
            return;
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
        Fleet = std::make_unique<FZvkServersFleet>(
            std::vector<hv::FZvkJson>{ZvkStandInStatus("Harbour", 3, 8, "de"), ZvkStandInStatus("Lighthouse", 1, 8, "us")});
        Host = std::make_shared<FZvkServersTestHost>();
        Host->Browser = std::make_shared<FZvkServerBrowser>(Fleet->MasterAddress(), FZvkLineRequest::FClock{});
        SZvkServersPage::FArguments Arguments;
        Arguments.Host = Host;
        Arguments.WindowWidth = [] { return 1300.0f; };
        Page = Place(SZvkServersPage::Make(std::move(Arguments)), 0.0f, 0.0f, 1400.0f, 700.0f);
        ASSERT_TRUE(ZvkPumpFleetUntil(*Fleet, *Host->Browser, [this] { return !Host->Browser->IsRefreshing(); }));
        // Most players first, so Harbour leads whatever the pings.
        Page->ClickSortHeader(EZvkServerSortColumn::Players);
        Page->Poll();
    }
    void TearDown() override
    {
        Page.reset();
        Host.reset();
        Fleet.reset();
    }
    std::unique_ptr<FZvkServersFleet> Fleet;
    std::shared_ptr<FZvkServersTestHost> Host;
    std::shared_ptr<SZvkServersPage> Page;
};
}

TEST_F(ServersPagePicture, TheListShowsItsRowsFlagsAndTheAnsweredReadout)
{
    Draw("servers_page", 3);
    ASSERT_EQ(Page->GetList().Rows.size(), 2u);

    // The small flag of the first row: three bands of 20 / 3 rows each.
    const auto Row = Find(Page, "ServerRow_0");
    ASSERT_NE(Row, nullptr);
    const auto Flag = ZvkFirstWidgetOf<SZvkCountryFlag>(Row);
    ASSERT_NE(Flag, nullptr);
    const hv::UiRect Small = Where(Flag);
    EXPECT_NEAR(Small.W, 32.0f, 0.5f);
    EXPECT_NEAR(Small.H, 20.0f, 0.5f);
    const int32_t FlagX = static_cast<int32_t>(Small.X) + 16;
    Expect(FlagX, static_cast<int32_t>(Small.Y) + 3, Black, "the flag's black band");
    Expect(FlagX, static_cast<int32_t>(Small.Y) + 10, Red, "the flag's red band");
    Expect(FlagX, static_cast<int32_t>(Small.Y) + 16, Gold, "the flag's gold band");

    // The second row lets the list pane show through between its cells.
    const hv::UiRect Second = Where(Find(Page, "ServerRow_1"));
    ASSERT_GT(Second.W, 400.0f);
    Expect(static_cast<int32_t>(Second.X + Second.W * 0.5f), static_cast<int32_t>(Second.Y) + 5, Pane, "the list pane behind a row");

    // The details pane's flag is the same at 1.875 times: 60 x 37.5.
    const auto Details = Find(Page, "ServerDetails");
    const auto Large = ZvkFirstWidgetOf<SZvkCountryFlag>(Details);
    ASSERT_NE(Large, nullptr);
    const hv::UiRect Big = Where(Large);
    const int32_t BigX = static_cast<int32_t>(Big.X) + 30;
    Expect(BigX, static_cast<int32_t>(Big.Y + 37.5f * 0.5f), Red, "the large flag's red band");
    Expect(BigX, static_cast<int32_t>(Big.Y + 37.5f * 5.0f / 6.0f), Gold, "the large flag's gold band");

    // The readout's field, right of its text.
    const hv::UiRect Readout = Where(Find(Page, "ServerAnsweredRo"));
    ASSERT_GT(Readout.W, 20.0f);
    Expect(static_cast<int32_t>(Readout.X + Readout.W) - 6, static_cast<int32_t>(Readout.Y + Readout.H * 0.5f), Field, "the readout's field");
}
