// The front end built on a headless widget host passes the pawn's chat
// questions of its input windows on to the chat window, which answers them.
#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

namespace
{
class ChatFrontEnd : public FZvkGameTest
{
protected:
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};
}

TEST_F(ChatFrontEnd, TheChatWindowAnswersThePawnsChatQuestions)
{
    std::string Error;
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    Game->Step(1, 0.016f);
    // Quietly, as the pawn puts a temporary channel back: through the
    // desktop's input windows to the chat window, which sets the choice.
    Pawn->InputWindows->ApplyOverlayChatChannel(FZvkChatChannels::Map);
    EXPECT_TRUE(Pawn->Chat().Channels().bMap);
    EXPECT_FALSE(Pawn->Chat().Channels().bGlobal);
    Pawn->InputWindows->ApplyOverlayChatChannel(FZvkChatChannels::Global);
    EXPECT_TRUE(Pawn->Chat().Channels().bGlobal);
    EXPECT_FALSE(Pawn->InputWindows->IsTextInputBusy());

    const std::shared_ptr<IZvkChatWindow> Chat = ZvkMakeChatWindow(*Pawn);
    auto Body = std::static_pointer_cast<SZvkChatWindow>(Chat->GetBody());
    ASSERT_NE(Chat->GetQuickChat(), nullptr);
    // Lines the pawn logs mark the rows for the next rebuild.
    Body->RebuildNow();
    EXPECT_FALSE(Body->GetState().bRowsDirty);
    Pawn->PostNotice("SYSTEM", "a line");
    FZvkChatLine Hello;
    Hello.Name = "Ana";
    Hello.Text = "hello";
    Pawn->AppendChatLine(Hello);
    EXPECT_TRUE(Body->GetState().bRowsDirty);
    Body->RebuildNow();
    ASSERT_FALSE(Body->GetState().GetRows().empty());
    Body->GetState().SelectAll();
    EXPECT_GT(Body->GetState().GetSelectedCount(), 0);
    Chat->CloseOverlayChat();
    EXPECT_EQ(Body->GetState().GetSelectedCount(), 0) << "the selection ends with the chat";
    EXPECT_FALSE(Chat->IsTextInputBusy());
}
