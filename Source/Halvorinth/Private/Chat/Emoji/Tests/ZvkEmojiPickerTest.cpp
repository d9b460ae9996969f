// The picker's filter, pages, groups and recent emoji over a catalogue of
// forty made here (see ZvkEmojiTestCatalog.h) and a ui.json of its own.
#include "Game/Chat/Emoji/Tests/ZvkEmojiTestCatalog.h"
#include "Game/Chat/Public/ZvkEmojiPicker.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test its own catalogue, settings folder and log of callbacks, so a pick in one test
// can't show up in another's recent list.
class EmojiPicker : public testing::Test
{
protected:
    // The callbacks capture the fixture, so a picker must not outlive its test. Tests hold it in a
    // local variable, which ends before the fixture does.
    std::shared_ptr<SZvkEmojiPicker> Make(bool bCompact)
    {
        FZvkEmojiPickerArgs Args;
        Args.bCompact = bCompact;
        Args.Catalog = &Catalog;
        Args.Settings = &Settings;
        Args.OnEmojiPicked.Bind([this](const FZvkEmojiEntry& Entry) { Picked.push_back(Entry.Shortcode); });
        Args.OnDismiss.Bind([this] { ++Dismissed; });
        return SZvkEmojiPicker::Make(std::move(Args));
    }

    static std::vector<std::string> Codes(const SZvkEmojiPicker& Picker)
    {
        std::vector<std::string> Made;
        for (const FZvkEmojiEntry* Entry : Picker.GetResults())
            Made.push_back(Entry->Shortcode);
        return Made;
    }

    std::vector<std::string> Recent() { return Settings.Current().RecentEmoji; }

    const FZvkEmojiCatalog Catalog = ZvkTestEmojiCatalog();
    // Declared before Settings, which is built from its path; members are destroyed in reverse, so
    // the folder is removed after the settings object is gone.
    FZvkEmojiTestFolder Profile{"emoji-picker"};
    FZvkUiSettings Settings{Profile.Path.string()};
    std::vector<std::string> Picked;
    int Dismissed = 0;
};
}

TEST_F(EmojiPicker, TheWholeCatalogueFillsTwoPages)
{
    auto Picker = Make(false);
    ASSERT_EQ(Picker->GetResults().size(), 40u);
    EXPECT_EQ(Picker->GetSelected(), 0);
    EXPECT_EQ(Picker->GetPageText(), "1 / 2");
    EXPECT_FALSE(Picker->CanPage(-1));
    EXPECT_TRUE(Picker->CanPage(1));
    EXPECT_EQ(Picker->GetPreviewText(), "grinning  :grinning:");

    // Paging selects the first cell of the new page. With 32 cells to a page, page 2 starts at
    // result 32 and holds the last eight, 32 to 39.
    Picker->Page(1);
    EXPECT_EQ(Picker->GetSelected(), 32);
    EXPECT_EQ(Picker->GetPageText(), "2 / 2");
    EXPECT_FALSE(Picker->CanPage(1));
    EXPECT_TRUE(Picker->CanPage(-1));
    Picker->Page(5);
    EXPECT_EQ(Picker->GetSelected(), 32) << "past the last page stays on it";
    Picker->Page(-1);
    EXPECT_EQ(Picker->GetSelected(), 0);

    // Moving: Right from the last cell of page 1 goes on to page 2, and
    // stops at the last result.
    const struct
    {
        int32_t Delta;
        int32_t Selected;
        const char* Page;
    } Moves[] = {{31, 31, "1 / 2"}, {1, 32, "2 / 2"}, {7, 39, "2 / 2"}, {1, 39, "2 / 2"}, {-8, 31, "1 / 2"}, {-100, 0, "1 / 2"}};
    // The rows are one walk, each starting where the one before ended: 0 + 31 = 31, then 32, 39,
    // held at 39, back to 31, and held at 0. A move stopped at an end still returns true.
    for (const auto& Move : Moves)
    {
        EXPECT_TRUE(Picker->MoveSelection(Move.Delta));
        EXPECT_EQ(Picker->GetSelected(), Move.Selected) << Move.Delta;
        EXPECT_EQ(Picker->GetPageText(), Move.Page) << Move.Delta;
    }
}

TEST_F(EmojiPicker, ASearchWithNoMatchLeavesNothingToPickOrPage)
{
    auto Picker = Make(false);
    // SetFilter returns whether anything matched. With no results the selection is -1, and moving
    // and committing report false, so a caller can tell that nothing was done.
    EXPECT_FALSE(Picker->SetFilter("zebra"));
    EXPECT_EQ(Picker->GetSelected(), -1);
    EXPECT_EQ(Picker->GetPageText(), "");
    EXPECT_EQ(Picker->GetPreviewText(), "");
    EXPECT_FALSE(Picker->CanPage(1));
    EXPECT_FALSE(Picker->CanPage(-1));
    EXPECT_FALSE(Picker->MoveSelection(1));
    EXPECT_FALSE(Picker->CommitSelection());
    EXPECT_TRUE(Picked.empty());

    EXPECT_TRUE(Picker->SetFilter("happy"));
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"smile_a", "smile_b"})) << "keywords are searched";
    EXPECT_TRUE(Picker->SetFilter("pet"));
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"cat"}));
}

TEST_F(EmojiPicker, GroupsRunFromTheirAnchorToTheNextAndASearchSpansThemAll)
{
    auto Picker = Make(false);
    // Groups count from 1 in catalogue order, and 0 stands for the whole catalogue. Group 3 starts
    // at skin_tone_2 (entry 5) and ends before monkey_face (entry 7), the anchor of group 4.
    const struct
    {
        int32_t Group;
        std::vector<std::string> Codes;
    } Cases[] = {
        {3, {"skin_tone_2", "skin_tone_3"}},
        {1, {"grinning", "smile_a", "smile_b"}},
        {4, {"monkey_face", "cat"}},
        {9, {"atm"}},
    };
    for (const auto& Case : Cases)
    {
        Picker->SelectCategory(Case.Group);
        EXPECT_EQ(Picker->GetCategory(), Case.Group);
        EXPECT_EQ(Codes(*Picker), Case.Codes) << Case.Group;
    }
    // Group 10 has no next anchor to end it: checkered_flag is entry 14, and 40 - 14 = 26 results.
    Picker->SelectCategory(10);
    EXPECT_EQ(Picker->GetResults().size(), 26u) << "the last group runs to the end";
    EXPECT_EQ(Picker->GetResults().front()->Shortcode, "checkered_flag");

    EXPECT_TRUE(Picker->SetFilter("ca"));
    EXPECT_EQ(Picker->GetCategory(), 0) << "a search switches to all groups";
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"cat", "earth_africa"})) << "a prefix, then a word inside a shortcode";
    // Clearing the search does not bring back group 10, which was chosen before it; the picker
    // stays on the whole catalogue.
    Picker->SetFilter("");
    EXPECT_EQ(Picker->GetCategory(), 0);
    EXPECT_EQ(Picker->GetResults().size(), 40u);
}

TEST_F(EmojiPicker, PicksGoToTheFrontOfTheRecentListOfEight)
{
    auto Picker = Make(false);
    const FZvkEmojiEntry& Cat = Catalog.GetEntries()[8];
    Picker->Pick(Cat);
    EXPECT_EQ(Picked, (std::vector<std::string>{"cat"}));
    EXPECT_EQ(Recent(), (std::vector<std::string>{"cat"}));
    const std::filesystem::path File = Profile.Path / "ui.json";
    ASSERT_TRUE(std::filesystem::exists(File));

    // Already first: nothing is written.
    std::filesystem::remove(File);
    Picker->Pick(Cat);
    EXPECT_FALSE(std::filesystem::exists(File));
    EXPECT_EQ(Picked.size(), 2u) << "the pick is still reported";

    // Entries 0 to 7 are picked after cat. Seven of them fill the list to eight with cat last, and
    // the eighth, monkey_face, pushes it out.
    for (int Index = 0; Index < 8; ++Index)
        Picker->Pick(Catalog.GetEntries()[static_cast<size_t>(Index)]);
    EXPECT_EQ(Recent(), (std::vector<std::string>{"monkey_face", "skin_tone_3", "skin_tone_2", "hand_a", "wave", "smile_b", "smile_a", "grinning"}))
        << "the ninth different pick drops the oldest, cat";
}

TEST_F(EmojiPicker, ARecentShortcodeInOtherCaseIsOneEntryAndUnknownOnesAreSkipped)
{
    FZvkUiSettingsData Data = Settings.Current();
    // Saved as a list from another catalogue might look: one shortcode this catalogue lacks, one
    // in capitals and one plain.
    Data.RecentEmoji = {"gone_emoji", "CAT", "wave"};
    std::string Error;
    ASSERT_TRUE(Settings.Save(Data, Error)) << Error;

    hv::UiDriver Driver{{800.0f, 600.0f}};
    auto Picker = Make(false);
    Driver.AddLayer(Picker);
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("EmojiRecentRow"));
    // Tiles are numbered by what is shown, not by place in the saved list: wave is third in the
    // list but tile 1, since gone_emoji takes no tile.
    EXPECT_TRUE(Driver.Find("EmojiRecent_1")) << "cat and wave are shown";
    EXPECT_FALSE(Driver.Find("EmojiRecent_2")) << "the unknown shortcode is skipped";
    ASSERT_TRUE(Driver.Click("EmojiRecent_1"));
    EXPECT_EQ(Picked, (std::vector<std::string>{"wave"}));
    EXPECT_EQ(Recent(), (std::vector<std::string>{"wave", "gone_emoji", "CAT"})) << "unknown ones stay in ui.json";
    // The pick compares shortcodes without regard to case: CAT is taken out and the catalogue's
    // own spelling, cat, goes to the front, so the list stays at three.
    Picker->Pick(Catalog.GetEntries()[8]);
    EXPECT_EQ(Recent(), (std::vector<std::string>{"cat", "wave", "gone_emoji"}));

    // The block hides while a group is chosen or the search holds text.
    Picker->SelectCategory(2);
    // Visibility is asked after a frame has run, so that the driver's view has caught up with the
    // change of group or filter.
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("EmojiRecentRow"));
    Picker->SelectCategory(0);
    Picker->SetFilter("sm");
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("EmojiRecentRow"));
    Picker->SetFilter("");
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("EmojiRecentRow"));
}

TEST_F(EmojiPicker, KeysMoveBetweenTheSearchAndTheGrid)
{
    hv::UiDriver Driver{{800.0f, 600.0f}};
    auto Picker = Make(false);
    Driver.AddLayer(Picker);
    Driver.Frame();
    Picker->FocusSearch();
    Driver.Type("sym_2");
    Driver.Frame();
    EXPECT_EQ(Picker->GetResults().size(), 11u) << "sym_20 to sym_29, then sym_32 holding both words";
    ASSERT_TRUE(Driver.PressKey("Right"));
    EXPECT_EQ(Picker->GetSelected(), 0) << "Right moves the caret in the field";
    ASSERT_TRUE(Driver.PressKey("Down"));
    EXPECT_TRUE(Picker->HasKeyboardFocus());
    // Down only moved the focus and left the selection at 0. Right then makes it 1, and Down adds
    // a row of eight: 1 + 8 = 9.
    Driver.PressKey("Right");
    Driver.PressKey("Down");
    EXPECT_EQ(Picker->GetSelected(), 9);
    Driver.PressKey("Up");
    EXPECT_EQ(Picker->GetSelected(), 1);
    Driver.PressKey("Up");
    EXPECT_FALSE(Picker->HasKeyboardFocus()) << "Up from the top row goes back to the field";
    // Going back to the field keeps the selection at 1, so Enter there picks the second result,
    // sym_21.
    Driver.PressKey("Enter");
    EXPECT_EQ(Picked, (std::vector<std::string>{"sym_21"}));
    Driver.PressKey("Escape");
    EXPECT_EQ(Dismissed, 1);
    // Choosing a group replaces the search: the results are the group's two emoji although sym_2
    // was typed before.
    ASSERT_TRUE(Driver.Click("EmojiGroup_3"));
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"skin_tone_2", "skin_tone_3"}));
    ASSERT_TRUE(Driver.Click("ChatEmojiTile_1"));
    EXPECT_EQ(Picked.back(), "skin_tone_3");

    Picker->SetFilter("zzz");
    Picker->FocusSearch();
    Driver.PressKey("Down");
    EXPECT_FALSE(Picker->HasKeyboardFocus()) << "no results: Down stays in the field";
}

TEST_F(EmojiPicker, TheCompactListShowsFiveRowsAndWraps)
{
    auto Picker = Make(true);
    EXPECT_TRUE(Picker->GetResults().empty()) << "nothing before the host filters";
    // Six shortcodes match: sym_16 to sym_19 by prefix, then sym_21 and sym_31, which hold both
    // sym and 1. The list stops at five, so sym_31 is left out.
    EXPECT_TRUE(Picker->SetFilter("sym_1"));
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"sym_16", "sym_17", "sym_18", "sym_19", "sym_21"})) << "four by prefix, one by its words";
    EXPECT_TRUE(Picker->SetFilter("s"));
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"smile_a", "smile_b", "skin_tone_2", "skin_tone_3", "sym_16"}));
    EXPECT_TRUE(Picker->SetFilter("SYM_39"));
    EXPECT_EQ(Codes(*Picker), (std::vector<std::string>{"sym_39"})) << "capitals filter as lower case";
    EXPECT_TRUE(Picker->SetFilter("s"));
    const struct
    {
        int32_t Delta;
        int32_t Selected;
    } Moves[] = {{-1, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 0}};
    // Unlike the grid, which stops at its ends, the compact list goes round: -1 from 0 gives 4,
    // and +1 from 4 gives 0. The walk ends on 0, where the next step starts.
    for (const auto& Move : Moves)
    {
        EXPECT_TRUE(Picker->MoveSelection(Move.Delta));
        EXPECT_EQ(Picker->GetSelected(), Move.Selected);
    }
    EXPECT_TRUE(Picker->MoveSelection(2));
    // The filter is compared after lowering its case, so S equals the s already set. The selection
    // stays at 2, and the commit below picks the third result, skin_tone_2.
    EXPECT_TRUE(Picker->SetFilter("S")) << "the same word again";
    EXPECT_EQ(Picker->GetSelected(), 2) << "changes nothing";
    EXPECT_TRUE(Picker->CommitSelection());
    EXPECT_EQ(Picked, (std::vector<std::string>{"skin_tone_2"}));
    EXPECT_EQ(Recent(), (std::vector<std::string>{"skin_tone_2"}));
    EXPECT_FALSE(Picker->SetFilter("zzz"));
    EXPECT_FALSE(Picker->CommitSelection());
}
