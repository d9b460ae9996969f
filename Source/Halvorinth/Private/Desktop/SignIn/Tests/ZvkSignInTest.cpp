/*
 * Drives the sign-in body inside a widget tree and checks it from outside: by clicks on tagged
 * widgets, direct calls, shown text and the ui.json it leaves behind. Each test builds a stage,
 * which writes the settings file first and the body second, because the body reads its settings
 * while it is being constructed. Callbacks only count, so a test can tell a refused or repeated
 * sign-in from one that ran. Several tests keep using one body after an earlier step, so the order
 * of their lines matters.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A sign-in body in a window-sized box over a profile folder.
struct FSignInStage
{
    // Declared ahead of Body so that the folder outlives the widget that reads and writes in it.
    FZvkTestFolder Profile;
    hv::UiDriver Driver;
    int32_t SignIns = 0;
    int32_t IdentityPages = 0;
    std::shared_ptr<SZvkSignIn> Body;

    // With an empty UiJson no settings file is written, and with bBindSignIn false the sign-in
    // callback stays unbound.
    explicit FSignInStage(const std::string& UiJson = {}, bool bBindSignIn = true)
    {
        if (!UiJson.empty())
            ZvkTestWriteFile(Profile / "ui.json", UiJson);
        SZvkSignIn::FArguments Arguments;
        // The name carries colour marks on purpose: ^4 and ^7 must vanish from the shown text,
        // leaving "Marrow".
        Arguments.PlayerName = std::string("^4Mar^7row");
        Arguments.ProfileKeyLabel = ZvkSignInProfileKeyLabel(0, "");
        if (bBindSignIn)
            Arguments.OnSignIn = [this] {
                ++SignIns;
                return true;
            };
        Arguments.OnOpenIdentity = [this] { ++IdentityPages; };
        Arguments.ProfileFolder = Profile.Path;
        Body = SZvkSignIn::Make(std::move(Arguments));
        auto Window = hv::MakeWidget<hv::SizeBox>(Body);
        Window->WidthOverride = 640.0f;
        Window->HeightOverride = 400.0f;
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Window).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({640.0f, 290.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    // Reads the file again instead of asking the body, so it proves what was saved and not only
    // what is in memory.
    hv::FZvkJson Stored() const
    {
        hv::FZvkJson Json;
        EXPECT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Profile / "ui.json"), Json));
        return Json;
    }
};
}

TEST(SignIn, AutomaticSignInHappensOnceAndOnlyWhenAsked)
{
    FSignInStage On(R"({"autoSignIn": true})");
    On.Body->TryAutoSignIn();
    EXPECT_EQ(On.SignIns, 1);
    // The first call used up the single try, so this one returns before it looks at the setting.
    On.Body->TryAutoSignIn();
    EXPECT_EQ(On.SignIns, 1) << "opening the window again later does not close it again";
    EXPECT_TRUE(On.Driver.Click("SignIn.Enter"));
    EXPECT_EQ(On.SignIns, 2) << "the button still signs in";

    FSignInStage Off(R"({"autoSignIn": false})");
    // The try is spent here even though the setting is off, which is why the later call changes
    // nothing.
    Off.Body->TryAutoSignIn();
    EXPECT_EQ(Off.SignIns, 0);
    ASSERT_TRUE(Off.Driver.Click("SignIn.Auto"));
    EXPECT_TRUE(Off.Body->GetSettings().bAutoSignIn);
    Off.Body->TryAutoSignIn();
    EXPECT_EQ(Off.SignIns, 0) << "ticking the box while the window is open does not sign in";
    EXPECT_EQ(Off.Stored().at("autoSignIn"), true);

    FSignInStage Clicked(R"({"autoSignIn": true})");
    // SignIn marks the automatic try as used, so the count stays at 1 after the next call.
    Clicked.Driver.Click("SignIn.Enter");
    Clicked.Body->TryAutoSignIn();
    EXPECT_EQ(Clicked.SignIns, 1) << "a sign-in by hand uses up the automatic one";
}

TEST(SignIn, TheSettingKeepsTheServerAndTheOtherKeys)
{
    FSignInStage Stage(R"({"signInServer": "race.example:27960", "nameTone": "graphite"})");
    std::string Error;
    EXPECT_TRUE(Stage.Body->SetAutoSignIn(true, Error)) << Error;
    // The call above stored true, so this click flips the box to false and writes a second time.
    EXPECT_TRUE(Stage.Driver.Click("SignIn.Auto"));
    const hv::FZvkJson Stored = Stage.Stored();
    EXPECT_EQ(Stored.at("autoSignIn"), false);
    EXPECT_EQ(Stored.at("signInServer"), "race.example:27960");
    EXPECT_EQ(Stored.at("nameTone"), "graphite");
    // Both writes succeeded, so there is no error text and the window keeps its plain height.
    EXPECT_EQ(Stage.Body->GetLiveSize().Y, 428.0f);
}

TEST(SignIn, SettingsTroubleShowsUnderTheHintAndGrowsTheWindow)
{
    // The value is cut short and the closing brace is missing, so parsing fails and the setting
    // stays off.
    const std::string Broken = R"({"autoSignIn": tru)";
    FSignInStage Damaged(Broken);
    EXPECT_FALSE(Damaged.Body->GetSettings().bAutoSignIn);
    EXPECT_EQ(Damaged.Driver.TextOf("SignIn.Hint"),
              "Choose Local race or Online from your desktop.\nUI settings are damaged; the file was left unchanged.");
    EXPECT_EQ(Damaged.Body->GetLiveSize().X, 640.0f);
    EXPECT_EQ(Damaged.Body->GetLiveSize().Y, 485.0f);
    Damaged.Body->TryAutoSignIn();
    EXPECT_EQ(Damaged.SignIns, 0);
    // Neither reading the damaged file nor the automatic try may rewrite it.
    EXPECT_EQ(ZvkTestReadFile(Damaged.Profile / "ui.json"), Broken);

    // This file is valid JSON; it is the write that refuses the 300-character address.
    FSignInStage TooLong("{\"signInServer\": \"" + std::string(300, 'x') + "\"}");
    std::string Error;
    EXPECT_FALSE(TooLong.Body->SetAutoSignIn(true, Error));
    EXPECT_EQ(Error, "Server address is too long.");
    EXPECT_TRUE(TooLong.Body->GetSettings().bAutoSignIn) << "the box keeps the new value for this run";
    TooLong.Driver.Frame();
    EXPECT_EQ(TooLong.Driver.TextOf("SignIn.Hint"), "Choose Local race or Online from your desktop.\nServer address is too long.");
    EXPECT_EQ(TooLong.Body->GetLiveSize().Y, 485.0f);
    EXPECT_FALSE(TooLong.Stored().contains("autoSignIn")) << "the refused write changed nothing";
}

TEST(SignIn, GreetingAndProfileKeyLine)
{
    FSignInStage Stage;
    EXPECT_EQ(Stage.Driver.TextOf("SignIn.Name"), "Marrow");
    // The two escaped bytes are the UTF-8 form of a middle dot.
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "SignIn.Profile"), "Profile Key \xC2\xB7 created when you first play online");
    EXPECT_EQ(Stage.Driver.TextOf("SignIn.Hint"), "Choose Local race or Online from your desktop.");
    EXPECT_TRUE(Stage.Driver.Click("SignIn.Profile"));
    EXPECT_EQ(Stage.IdentityPages, 1);
    EXPECT_EQ(Stage.SignIns, 0);

    EXPECT_EQ(ZvkSignInProfileKeyLabel(1, "hv1:ab12"), "Profile Key \xC2\xB7 hv1:ab12");
    EXPECT_EQ(ZvkSignInProfileKeyLabel(2, "hv1:ab12"), "Profile Key needs attention");
    // States other than 0 and 1 share one label, so an unexpected 7 reads the same as 2.
    EXPECT_EQ(ZvkSignInProfileKeyLabel(7, ""), "Profile Key needs attention");
}

TEST(SignIn, WithNothingToRunSignInDoesNothing)
{
    FSignInStage Stage(R"({"autoSignIn": true})", false);
    // Without a callback SignIn returns false early and leaves the automatic try unused.
    EXPECT_FALSE(Stage.Body->SignIn());
    EXPECT_TRUE(Stage.Driver.Click("SignIn.Enter")) << "the click is still taken";
    Stage.Body->TryAutoSignIn();
    EXPECT_EQ(Stage.SignIns, 0);
}
