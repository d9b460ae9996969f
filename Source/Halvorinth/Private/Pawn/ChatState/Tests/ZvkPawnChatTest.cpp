// The pawn's chat log on its own: the numbering past the log's length, the
// clip-brush notice a newer one replaces only while it is young, and the
// startup chime's one turn.
#include "Game/Pawn/ChatState/ZvkPawnChat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
FZvkChatLine Line(const std::string& Text, double Time)
{
    FZvkChatLine Made;
    Made.Name = "CLIP";
    Made.Text = Text;
    Made.Time = Time;
    Made.Sequence = 77; // the log numbers its lines itself
    return Made;
}

std::vector<std::string> Texts(const FZvkPawnChat& Log)
{
    std::vector<std::string> Out;
    for (const FZvkChatLine& Each : Log.GetChatLog())
        Out.push_back(Each.Text);
    return Out;
}
}

TEST(ZvkPawnChat, NumbersFromOneAndKeepsCountingPastTheLength)
{
    FZvkPawnChat Log;
    EXPECT_EQ(Log.Newest(), nullptr);
    EXPECT_EQ(Log.Append(Line("a", 0.0)).Sequence, 1u);
    for (size_t Index = 0; Index < FZvkPawnChat::MostLines + 9; ++Index)
        Log.Append(Line("b", 0.0));
    // 1 + 521 lines appended: the newest 512 stay, numbered 11 to 522.
    ASSERT_EQ(Log.GetChatLog().size(), 512u);
    EXPECT_EQ(Log.GetChatLog().front().Sequence, 11u);
    ASSERT_NE(Log.Newest(), nullptr);
    EXPECT_EQ(Log.Newest()->Sequence, 522u);
}

TEST(ZvkPawnChat, AClipNoticeGoesOnlyWhileItIsYoung)
{
    struct FCase
    {
        const char* Name;
        bool bMark;
        double Now;
        std::vector<std::string> Left;
    };
    // The marked notice is posted at 10 s; the lifetime is 9 s.
    const FCase Cases[] = {
        {"young and marked", true, 18.9, {"before", "after"}},
        {"as old as the lifetime", true, 19.0, {"before", "shown", "after"}},
        {"never marked", false, 11.0, {"before", "shown", "after"}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPawnChat Log;
        Log.Append(Line("before", 10.0));
        Log.Append(Line("shown", 10.0));
        if (Case.bMark)
            Log.MarkClipNotice();
        Log.Append(Line("after", 10.0));
        Log.DropClipNotice(Case.Now, 9.0);
        EXPECT_EQ(Texts(Log), Case.Left) << Case.Name;
    }
}

TEST(ZvkPawnChat, TheStartupChimeIsTakenOnce)
{
    FZvkPawnChat Log;
    EXPECT_TRUE(Log.TakeStartupChime());
    EXPECT_FALSE(Log.TakeStartupChime());
}
