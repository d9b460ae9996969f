/*
 * Turns the record ghost's playback into a name label and merges it with the racers' labels,
 * nearest first. Without a visible marker or a shown figure there is no ghost label, and the merge
 * then just sorts the racers' own.
 */
#include "Game/Figures/Public/ZvkRecordGhostLabel.h"

#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"

#include <algorithm>

namespace
{
constexpr float GhostLabelOpacity = 0.95f;
}

std::optional<FZvkFigureLabel> ZvkRecordGhostLabel(const FZvkRecordGhostPlayback& Playback, bool bFigureShown, const std::string& Holder)
{
    if (!Playback.bMarkerVisible || !bFigureShown)
        return std::nullopt;
    FZvkFigureLabel Label;
    Label.Anchor = Playback.MarkerPosition;
    Label.Name = Holder;
    Label.Opacity = GhostLabelOpacity;
    Label.Distance = Playback.MarkerDistance;
    return Label;
}

std::vector<FZvkFigureLabel> ZvkLabelsWithGhost(const std::optional<FZvkFigureLabel>& Ghost, const std::vector<FZvkFigureLabel>& Racers)
{
    std::vector<FZvkFigureLabel> Labels;
    Labels.reserve(Racers.size() + 1);
    if (Ghost)
        Labels.push_back(*Ghost);
    Labels.insert(Labels.end(), Racers.begin(), Racers.end());
    // The ghost goes in first and the sort is stable, so at equal distances it stays ahead of the
    // racers.
    std::stable_sort(Labels.begin(), Labels.end(), [](const FZvkFigureLabel& A, const FZvkFigureLabel& B) { return A.Distance < B.Distance; });
    return Labels;
}
