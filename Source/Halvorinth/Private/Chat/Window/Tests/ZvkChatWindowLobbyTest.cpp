// The chat window over a real pawn joined to a scripted peer on
// 127.0.0.1: a line typed in the window reaches the server, and another
// racer's line comes back as a row with its name.
#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"
#include "Game/Chat/Public/Tests/ZvkWidgetText.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class ChatWindowLobby : public FZvkPawnLobbyTest
{
};
}

// The pawn stands between the window and the peer, so every wait below runs frames until the text
// has crossed the socket.
TEST_F(ChatWindowLobby, ATypedLineReachesAnotherRacerAndTheirsComesBack)
{
    StartGame();
    JoinWelcomingPeer(R"("roster")");
    const std::shared_ptr<IZvkChatWindow> Chat = ZvkMakeChatWindow(*Pawn);
    auto Body = std::static_pointer_cast<SZvkChatWindow>(Chat->GetBody());
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    Driver.AddLayer(Body);
    Driver.Frame();
    Body->FocusEntry();
    Driver.Type("hello from the window");
    Driver.PressKey("Enter");
    // The entry empties on Enter itself, before the peer is known to have heard the line.
    EXPECT_EQ(Body->GetEntry()->GetText(), "");
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("hello from the window"); })) << Peer->Received;

    // The newline sits in a second literal because a raw string would keep the backslash and the n
    // as two characters.
    Peer->Say(R"({"type":"chat","id":"b","player":"^2Otto","text":"hi back"})" "\n");
    const auto Back = [&] {
        for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
            if (Line.Text == "hi back")
                return true;
        return false;
    };
    ASSERT_TRUE(FramesUntil(Back));
    // The wait above proves only that the pawn's log has the line; the rows are rebuilt and laid
    // out before the driver looks for them.
    Body->RebuildNow();
    Driver.Frame();
    // Without this flag a log with no matching row would skip the checks in the loop and pass.
    bool bShown = false;
    for (const auto& Row : Body->GetState().GetRows())
        if (Row->Line.Text == "hi back")
        {
            bShown = true;
            EXPECT_EQ(Row->Line.Name, "^2Otto") << "the row keeps the coloured name for its widget";
            const std::string Tag = "ChatLog_" + std::to_string(Row->LogIndex);
            EXPECT_TRUE(Driver.IsShown(Tag));
            EXPECT_NE(ZvkSubtreeText(Driver.Find(Tag)).find("Otto: hi back"), std::string::npos) << ZvkSubtreeText(Driver.Find(Tag));
        }
    EXPECT_TRUE(bShown);
}
