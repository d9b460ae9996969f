// The name editor window over a profile of its own in a fresh folder:
// Apply saves the typed name, cleaned and trimmed by the profile, and a
// later load reads it back.
#include "Game/Chat/NameEditor/ZvkNameEditor.h"
#include "Game/Chat/NameEditor/ZvkRichNameField.h"
#include "Game/Chat/Public/Slots/ZvkNameEditorWindow.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
// Members are destroyed in reverse order, so Driver and its widgets go before the Profile they
// refer to. The close callback holds this stage's address, so a stage has to stay where it was
// made.
struct FWindowStage
{
    std::string Folder;
    std::unique_ptr<FZvkLocalProfile> Profile;
    hv::UiDriver Driver;
    int32_t Closes = 0;

    FWindowStage()
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "zvk-name-editor-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in Pattern itself and returns null on
        // failure, which leaves Folder empty.
        Folder = mkdtemp(Pattern.data()) ? Pattern : std::string();
        Profile = std::make_unique<FZvkLocalProfile>(Folder);
        Profile->Load();
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(ZvkMakeNameEditorWindow(*Profile, [this] { ++Closes; })).AutoSize().Pad({20.0f, 20.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    ~FWindowStage()
    {
        // With an error_code, remove_all reports a failed deletion here instead of throwing out of
        // the destructor.
        std::error_code Ignored;
        if (!Folder.empty())
            std::filesystem::remove_all(Folder, Ignored);
    }
    // Clears the field before typing, so Keys replaces the old name instead of joining it. A
    // failed ASSERT leaves this helper but not the calling test.
    void Retype(const std::string& Keys)
    {
        ASSERT_TRUE(Driver.Click("NameFieldHitArea"));
        Driver.PressKey("A", hv::ModifierKeys{false, true, false});
        Driver.PressKey("BackSpace");
        Driver.Type(Keys);
    }
    // Also false when no widget has the button's tag.
    bool ApplyEnabled() const
    {
        const std::shared_ptr<hv::Widget> Apply = Driver.Find("NameEditorApply");
        return Apply && Apply->IsEnabled();
    }
};
}

TEST(NameEditorWindow, ApplySavesTheColouredNameIntoTheProfile)
{
    FWindowStage Stage;
    ASSERT_FALSE(Stage.Folder.empty());
    EXPECT_FALSE(Stage.ApplyEnabled()) << "nothing to apply yet";
    Stage.Retype("^1Zed^x0f0Ace");
    EXPECT_TRUE(Stage.ApplyEnabled());
    EXPECT_EQ(Stage.Profile->GetPreferences().player, "Runner") << "typing alone stores nothing";
    ASSERT_TRUE(Stage.Driver.Click("NameEditorApply"));
    EXPECT_EQ(Stage.Profile->GetPreferences().player, "^1Zed^x0f0Ace");
    EXPECT_FALSE(Stage.ApplyEnabled());

    // A second profile object shares no state with the first, so the name it reports has to come
    // from the folder.
    FZvkLocalProfile Again(Stage.Folder);
    Again.Load();
    EXPECT_EQ(Again.GetPreferences().player, "^1Zed^x0f0Ace") << "the name is on disk";
    ASSERT_TRUE(Stage.Driver.Click("NameEditorClose"));
    EXPECT_EQ(Stage.Closes, 1);
}

TEST(NameEditorWindow, ALongNameIsTrimmedToTwentyFourWhenApplied)
{
    FWindowStage Stage;
    // The code ^4 is not counted: 26 letters and the exclamation mark make 27. Applying keeps the
    // code and the 24 letters A to X.
    Stage.Retype("^4ABCDEFGHIJKLMNOPQRSTUVWXYZ!");
    EXPECT_EQ(Stage.Driver.TextOf("NameCount"), "27 / 24");
    EXPECT_TRUE(Stage.Driver.IsShown("NameLengthWarning"));
    ASSERT_TRUE(Stage.Driver.Click("NameEditorApply"));
    EXPECT_EQ(Stage.Profile->GetPreferences().player, "^4ABCDEFGHIJKLMNOPQRSTUVWX");
    // Apply changes the profile, not the field. The editor takes the trimmed name over in its
    // Tick, so a frame has to pass first.
    Stage.Driver.Frame();
    // The editor shows what was kept.
    const auto Editor = std::static_pointer_cast<SZvkNameEditor>(Stage.Driver.Find("NameCard"));
    ASSERT_TRUE(Editor);
    EXPECT_EQ(Editor->GetField()->GetPlainText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(Stage.Driver.TextOf("NameCount"), "24 / 24");
    EXPECT_FALSE(Stage.Driver.IsShown("NameLengthWarning"));
}

TEST(NameEditorWindow, TheDefaultNameAsksForOneOfYourOwn)
{
    FWindowStage Stage;
    EXPECT_TRUE(Stage.Driver.IsShown("PlayerNameHint"));
    Stage.Retype("^2 runner ");
    EXPECT_TRUE(Stage.Driver.IsShown("PlayerNameHint")) << "codes, case and blanks aside it is still the default";
    Stage.Retype("Kim");
    EXPECT_FALSE(Stage.Driver.IsShown("PlayerNameHint"));
}

TEST(NameEditorWindow, ANameWithNothingVisibleIsKeptAsTheDefault)
{
    FWindowStage Stage;
    // A real name is stored first, so finding Runner at the end shows that the second Apply wrote
    // it.
    Stage.Retype("^1Kim");
    ASSERT_TRUE(Stage.Driver.Click("NameEditorApply"));
    Stage.Retype("^3   ");
    ASSERT_TRUE(Stage.Driver.Click("NameEditorApply"));
    EXPECT_EQ(Stage.Profile->GetPreferences().player, "Runner");
    EXPECT_FALSE(Stage.Driver.IsShown("NameEditorProblem"));
}
