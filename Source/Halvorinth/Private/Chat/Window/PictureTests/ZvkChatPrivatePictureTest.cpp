// The chat window's private channel drawn over a race through OpenGL, its
// conversation held by a private-message client.
// Expected colours, by hand from their texts: the [Private] tab's label
// face #d9b8ff = (217, 184, 255) on the chosen plate #59606d = (89, 96,
// 109); the private panel on the "night" name tone's base #4e5964 = (78,
// 89, 100); the rows' "[Private]" in ^xdbf, each digit d standing for 17 d:
// (221, 187, 255); ^1 is #FF0000.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/Tests/ZvkChatGlRace.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr int32_t Width = 960;
constexpr int32_t Height = 540;
const std::string Ann = "AAAA-0000-1111-2222";

// Counts the pixels whose red, green and blue each lie within Slack of the wanted value, limits
// included; alpha is ignored. Right and bottom edges are excluded. Area has to lie inside the
// picture, as the index is not checked: pixel (30, 70) starts at byte (70 * 960 + 30) * 4 =
// 268920.
int32_t CountNear(const std::vector<uint8_t>& Rgba, hv::UiRect Area, int32_t R, int32_t G, int32_t B, int32_t Slack)
{
    int32_t Found = 0;
    for (int32_t Y = static_cast<int32_t>(Area.Y); Y < static_cast<int32_t>(Area.Y + Area.H); ++Y)
        for (int32_t X = static_cast<int32_t>(Area.X); X < static_cast<int32_t>(Area.X + Area.W); ++X)
        {
            const uint8_t* P = &Rgba[(static_cast<size_t>(Y) * Width + X) * 4];
            Found += std::abs(P[0] - R) <= Slack && std::abs(P[1] - G) <= Slack && std::abs(P[2] - B) <= Slack ? 1 : 0;
        }
    return Found;
}
}

TEST_F(FZvkGameTest, ThePrivateChannelIsDrawnOverTheRace)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    FZvkChatGlRace Race;
    ASSERT_TRUE(Race.Start(*Gl, Width, Height, Error)) << Error;

    FZvkTestFolder Profile;
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    Pawn->bPrivate = true;
    Pawn->Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    FZvkPmConversation* Talk = Pawn->Pm->FindOrAddConversation(Ann, "^1Ann");
    ASSERT_NE(Talk, nullptr);
    Talk->Lines.push_back({"1", "You", "see you at the start", "Accepted for delivery", true});
    // Ann's name carries ^1, which supplies the red pixels counted at the end.
    Talk->Lines.push_back({"2", "^1Ann", "go go go", "", false});
    const std::shared_ptr<SZvkChatWindow> Body = SZvkChatWindow::Make(Pawn);
    auto Place = hv::MakeWidget<hv::Border>(Body);
    // Leaves the body 960 - 20 - 240 = 700 wide and 540 - 20 - 100 = 420 high, with its corner at
    // (20, 20). The areas checked below are in picture coordinates and depend on these margins.
    Place->Padding = hv::UiMargin{20.0f, 20.0f, 240.0f, 100.0f};
    Race.Widgets->GetApp().AddLayer(Place, 200);

    Body->GetState().SetPrivateRecipient(Ann);
    Body->GetState().SetChannel(FZvkChatChannels::Private);
    Body->RebuildNow();
    for (int32_t Frame = 0; Frame < 10; ++Frame)
        Race.Engine.Tick(0.016f);

    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;
    EXPECT_TRUE(Race.Shoot("chat_private.png", Rgba, W, H, Error)) << Error;
    // CountNear steps through rows by the constant Width, so a picture of another size would be
    // read at the wrong places.
    ASSERT_EQ(W, Width);
    ASSERT_EQ(H, Height);
    // The pixels are already copied into Rgba, so the race can be taken down before the checks.
    Race.Widgets->GetApp().RemoveLayer(Place);
    Race.Engine.Stop();

    EXPECT_GT(CountNear(Rgba, {20.0f, 20.0f, 700.0f, 34.0f}, 217, 184, 255, 4), 100) << "the chosen [Private] tab's face";
    EXPECT_GT(CountNear(Rgba, {20.0f, 20.0f, 700.0f, 34.0f}, 89, 96, 109, 3), 300) << "its plate";
    // The area holds 300 * 150 = 45000 pixels, so a little under half must have the panel's
    // colour.
    EXPECT_GT(CountNear(Rgba, {30.0f, 70.0f, 300.0f, 150.0f}, 78, 89, 100, 3), 20000) << "the panel on the name tone, empty above the rows";
    // With a slack of 40 the tab's face (217, 184, 255) would match as well. The area therefore
    // starts at 54, where the tab strip checked above ends.
    EXPECT_GT(CountNear(Rgba, {20.0f, 54.0f, 460.0f, 340.0f}, 221, 187, 255, 40), 30) << "the rows' [Private]";
    EXPECT_GT(CountNear(Rgba, {20.0f, 54.0f, 460.0f, 340.0f}, 255, 0, 0, 40), 15) << "Ann's red name";
}
