/*
 * Checks how a message in the middle of the screen appears, fades and goes away, with clock times
 * passed in as plain numbers so that nothing waits. A test posts text with a time and a duration,
 * then asks for the view at a chosen moment; the view carries the text and its alpha. One test
 * walks the fade curve, the other covers replacing, refusing and clearing.
 */
#include "Game/Pawn/Actor/ZvkCenterMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(ZvkCenterMessage, FadesInOverItsFirstTwelfthAndOutOverItsLastHalfSecond)
{
    struct FCase
    {
        double Seconds;
        double Now;
        const char* Text;
        float Alpha;
    };
    // Posted at 10 s. Alpha = min(1, age / 0.12, (seconds - age) / 0.5).
    const std::vector<FCase> Cases = {
        {3.0, 9.9, "", 0.0f},       // before it was posted
        {3.0, 10.0, "GO", 0.0f},    // just posted: still clear
        {3.0, 10.03, "GO", 0.25f},  // 0.03 / 0.12
        {3.0, 10.06, "GO", 0.5f},   // 0.06 / 0.12
        {3.0, 10.12, "GO", 1.0f},   // risen
        {3.0, 11.5, "GO", 1.0f},    // held
        {3.0, 12.5, "GO", 1.0f},    // the fall starts 0.5 s before the end
        {3.0, 12.75, "GO", 0.5f},   // 0.25 / 0.5
        {3.0, 12.9, "GO", 0.2f},    // 0.1 / 0.5
        {3.0, 13.0, "", 0.0f},      // over
        {3.0, 40.0, "", 0.0f},      // long over
        {0.2, 10.1, "GO", 0.2f},    // too short to rise fully: 0.1 / 0.5 is below 0.1 / 0.12
        {0.2, 10.05, "GO", 0.3f},   // 0.15 / 0.5 is below 0.05 / 0.12
    };
    for (const FCase& Case : Cases)
    {
        // Each case gets a message of its own, so its result rests on one post and one query.
        FZvkCenterMessage Message;
        Message.Post("GO", 10.0, Case.Seconds);
        const FZvkCenterMessageView View = Message.At(Case.Now);
        EXPECT_EQ(View.Text, Case.Text) << Case.Seconds << " s at " << Case.Now;
        EXPECT_NEAR(View.Alpha, Case.Alpha, 1e-5) << Case.Seconds << " s at " << Case.Now;
    }
}

TEST(ZvkCenterMessage, ANewMessageReplacesTheOldAndBadPostsTakeItAway)
{
    FZvkCenterMessage Message;
    Message.Post("FIRST", 10.0);
    // At 11.06 this message is 0.06 s old and half risen, 0.06 / 0.12. Counted from the first
    // post, the age would be 1.06 s, long past the rise.
    Message.Post("SECOND", 11.0);
    EXPECT_EQ(Message.At(11.06).Text, "SECOND");
    EXPECT_NEAR(Message.At(11.06).Alpha, 0.5f, 1e-5) << "the new one rises from its own posting";

    struct FCase
    {
        const char* Text;
        double Now;
        double Seconds;
    };
    // One argument is bad in each case: empty text, a duration of zero, below zero, NaN or
    // infinite, or a posting time that is NaN.
    const std::vector<FCase> Refused = {
        {"", 10.0, 3.0}, {"X", 10.0, 0.0}, {"X", 10.0, -1.0}, {"X", 10.0, NAN}, {"X", 10.0, INFINITY}, {"X", NAN, 3.0},
    };
    for (const FCase& Case : Refused)
    {
        FZvkCenterMessage Shown;
        Shown.Post("KEPT", 10.0);
        Shown.Post(Case.Text, Case.Now, Case.Seconds);
        // An empty view here means that the refused post also removed KEPT; it did not merely
        // leave the old message standing.
        const FZvkCenterMessageView View = Shown.At(11.0);
        EXPECT_EQ(View.Text, "") << Case.Text << " " << Case.Seconds;
        EXPECT_EQ(View.Alpha, 0.0f);
    }

    Message.Clear();
    EXPECT_EQ(Message.At(11.5).Text, "");
}
