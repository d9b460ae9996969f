/*
 * Numbers and trims the chat lines, and finds the clip notice again by its number, which stays
 * right when older lines are erased.
 */
#include "Game/Pawn/ChatState/ZvkPawnChat.h"

#include <utility>

const FZvkChatLine& FZvkPawnChat::Append(FZvkChatLine Line)
{
    Line.Sequence = ++LineCounter;
    Lines.push_back(std::move(Line));
    if (Lines.size() > MostLines)
        Lines.erase(Lines.begin(), Lines.end() - MostLines);
    return Lines.back();
}

void FZvkPawnChat::DropClipNotice(double Now, double Lifetime)
{
    // Numbers start at 1, so a mark of 0 matches no line.
    std::erase_if(Lines, [this, Now, Lifetime](const FZvkChatLine& Line)
                  { return Line.Sequence == ClipNoticeSequence && Now - Line.Time < Lifetime; });
}

bool FZvkPawnChat::TakeStartupChime()
{
    if (bStartupChimeTaken)
        return false;
    bStartupChimeTaken = true;
    return true;
}
