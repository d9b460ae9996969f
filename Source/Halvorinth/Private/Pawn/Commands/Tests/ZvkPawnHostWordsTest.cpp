#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "ZvkPawnTestFixture.h"

#include <string>
#include <vector>

namespace
{
using FZvkPawnHostWordsTest = FZvkGameTest;
}

// The pawn binds the host's words by their rows' names: a row that says the
// host answers it and a pawn that no longer knows the word would leave the
// player with "Unknown command".
TEST_F(FZvkPawnHostWordsTest, ThePawnAnswersEveryWordItsRowGivesTheHost)
{
    StartGame();
    std::vector<std::string> Answers;
    Pawn->OnConsolePrinted.Add([&Answers](const std::string&, const std::string& Text) { Answers.push_back(Text); });
    size_t Words = 0;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        if (Row.Runner != EZvkConsoleRunner::Host)
            continue;
        ++Words;
        Answers.clear();
        for (const char* Spelling : {Row.Name, Row.Alias})
            if (Spelling)
                Pawn->SubmitConsoleInput(Spelling);
        for (const std::string& Answer : Answers)
            EXPECT_EQ(Answer.find("Unknown command"), std::string::npos) << Row.Name << ": " << Answer;
    }
    EXPECT_EQ(Words, 23u);
}
