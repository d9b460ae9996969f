/*
 * Checks the name label of a record ghost and its place among the racers' labels.
 * ZvkRecordGhostLabel turns a playback's marker into an optional label, and ZvkLabelsWithGhost
 * inserts that label into a list already sorted by distance; an empty optional leaves the list as
 * it was.
 */
#include "Game/Figures/Public/ZvkRecordGhostLabel.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Figures/Remote/Tests/ZvkFigureLabelNames.h"

#include <gtest/gtest.h>

namespace
{
FZvkFigureLabel RacerAt(const char* Name, float Distance)
{
    FZvkFigureLabel Label;
    Label.Name = Name;
    Label.Distance = Distance;
    Label.Stance = 1;
    return Label;
}
}

// The ghost's name shows over its marker only while the marker is in sight
// and the figure shows; it is never typing.
TEST(RecordGhostLabel, ShowsOverTheMarkerWhileTheGhostIsSeen)
{
    FZvkRecordGhostPlayback Playback;
    Playback.bMarkerValid = true;
    Playback.bMarkerVisible = true;
    Playback.MarkerPosition = {10.0, -20.0, 62.0};
    Playback.MarkerDistance = 840.0f;

    // The name goes through with its colour code intact, and the anchor is the marker position
    // unchanged, so Y stays -20.
    const std::optional<FZvkFigureLabel> Label = ZvkRecordGhostLabel(Playback, true, "^1Ada");
    ASSERT_TRUE(Label.has_value());
    EXPECT_EQ(Label->Name, "^1Ada");
    EXPECT_EQ(Label->Anchor.Y, -20.0);
    EXPECT_EQ(Label->Anchor.Z, 62.0);
    EXPECT_FLOAT_EQ(Label->Opacity, 0.95f);
    EXPECT_FLOAT_EQ(Label->Distance, 840.0f);
    EXPECT_EQ(Label->Stance, 0);

    // One condition is switched off at a time, so each refusal has a single cause.
    EXPECT_FALSE(ZvkRecordGhostLabel(Playback, false, "^1Ada").has_value()) << "the figure is hidden";
    Playback.bMarkerVisible = false;
    EXPECT_FALSE(ZvkRecordGhostLabel(Playback, true, "^1Ada").has_value()) << "the marker is out of sight";
}

// Among the racers the ghost takes its place by distance; a racer at the
// same distance comes after it.
TEST(RecordGhostLabel, TakesItsPlaceAmongTheRacersByDistance)
{
    const std::vector<FZvkFigureLabel> Racers = {RacerAt("near", 100.0f), RacerAt("level", 300.0f), RacerAt("far", 900.0f)};
    const struct
    {
        float GhostDistance;
        std::vector<std::string> Order;
    } Cases[] = {
        {50.0f, {"ghost", "near", "level", "far"}},
        {300.0f, {"near", "ghost", "level", "far"}},
        {2000.0f, {"near", "level", "far", "ghost"}},
    };
    // A distance of 2000 is past the last racer, so the insert falls at the end of the list.
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkLabelNames(ZvkLabelsWithGhost(RacerAt("ghost", Case.GhostDistance), Racers)), Case.Order) << Case.GhostDistance;
    // Either side can be empty: no ghost gives the racers alone, no racers gives the ghost alone.
    EXPECT_EQ(ZvkLabelNames(ZvkLabelsWithGhost(std::nullopt, Racers)), (std::vector<std::string>{"near", "level", "far"}));
    EXPECT_EQ(ZvkLabelNames(ZvkLabelsWithGhost(RacerAt("ghost", 10.0f), {})), (std::vector<std::string>{"ghost"})) << "no lobby, no racers";
}
