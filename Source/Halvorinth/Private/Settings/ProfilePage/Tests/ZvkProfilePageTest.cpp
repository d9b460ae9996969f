// The Character & profile page in the running game: the name and the
// character wait for Apply, the Profile Key panel acts at once on a
// throw-away identity of the test's own.
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/Settings/ProfilePage/ZvkIdentityPanel.h"
#include "Game/Settings/ProfilePage/ZvkProfilePage.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"

namespace
{
// Fixture that runs the real menu against an identity kept in its own temporary folder. The page
// is lent that identity and a recording folder opener, so a press changes a real
// FZvkPlayerIdentity while no file manager starts.
class FZvkProfilePageTest : public FZvkSettingsGameTest
{
protected:
    void SetUp() override
    {
        // All of this comes before the base SetUp, so that the page finds the lent identity
        // whenever it is built: the panel binds to the identity by reference at build time and
        // does not look again.
        IdentityFolder = std::make_unique<FZvkTestFolder>();
        Identity = std::make_unique<FZvkPlayerIdentity>(IdentityFolder->Path);
        Identity->Load();
        ZvkSetProfilePageIdentity(Identity.get());
        // Records the folder and reports success. The error text stays untouched, as the panel
        // reads it only after a false return.
        ZvkSetProfilePageFolderOpener([this](const std::string& Folder, std::string&) {
            Opened.push_back(Folder);
            return true;
        });
        FZvkSettingsGameTest::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, while the identity and this fixture are still alive, since the
        // page's panel refers to the one and the opener captures the other. Only then are the lent
        // pointers taken back, so a later test does not inherit them.
        FZvkSettingsGameTest::TearDown();
        ZvkSetProfilePageIdentity(nullptr);
        ZvkSetProfilePageFolderOpener(nullptr);
    }
    // Null when the tag is missing or belongs to a widget that is not a text box, so callers
    // assert on it before use.
    std::shared_ptr<hv::EditableText> Box(const std::string& Tag) const { return std::dynamic_pointer_cast<hv::EditableText>(Find(Tag)); }
    // Replaces the whole text in one go, like a paste. The change delegate is run by hand after
    // SetText so that the page's handler is sure to see the text, then one frame lets bound
    // attributes settle.
    void TypeInto(const std::string& Tag, const std::string& Text)
    {
        const auto Field = Box(Tag);
        ASSERT_TRUE(Field) << Tag;
        Field->SetText(Text);
        Field->OnTextChanged.Execute(Text);
        Game->Step(1, 0.016f);
    }
    // Letters typed one by one, as the name card takes them.
    void TypeLetters(const std::string& Tag, const std::string& Letters)
    {
        const auto Field = Box(Tag);
        ASSERT_TRUE(Field) << Tag;
        // Sends one byte per event, so this helper suits plain ASCII only; a multi-byte character
        // would arrive in pieces.
        for (const char Letter : Letters)
            Field->OnKeyChar(hv::UiGeometry{}, hv::CharEvent{std::string(1, Letter), {}});
        Game->Step(1, 0.016f);
    }
    // A missing widget counts as not shown. The test looks at the widget's own visibility, not at
    // that of its parents.
    bool Shown(const std::string& Tag) const
    {
        const auto Found = Find(Tag);
        return Found && Found->GetVisibility() != hv::Visibility::Collapsed;
    }

    // Declared before Identity so that it is destroyed after it: the folder outlasts the object
    // whose files live there.
    std::unique_ptr<FZvkTestFolder> IdentityFolder;
    std::unique_ptr<FZvkPlayerIdentity> Identity;
    std::vector<std::string> Opened;
};
}

TEST(FZvkProfilePageRulesTest, TheNameHintShowsOnlyForTheDefaultName)
{
    struct FCase
    {
        const char* Name;
        bool bDefault;
    };
    // Colour codes, outer blanks and case are ignored, while an inner blank or an extra character
    // makes a different name: "  Runner  " trims to the default, "Run ner" does not.
    const FCase Cases[] = {
        {"Runner", true}, {"^1runner", true}, {"  Runner  ", true}, {"RUNNER", true}, {"Runner1", false}, {"Bob", false}, {"Run ner", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsDefaultPlayerName(Case.Name), Case.bDefault) << Case.Name;
}

TEST(FZvkProfilePageRulesTest, SwitchingCharactersBringsBackEachOnesEditedColours)
{
    FZvkPreferences P = FZvkPreferences::MakeDefault();
    ASSERT_EQ(P.character, "relay");
    // Two different fabrics are set up, one in the active colours of the relay and one parked in
    // the android palette, so that a mix-up of the two shows in the checks below.
    P.ActiveSurfaceColors.fabric = "112233";
    P.androidPalette.Current.fabric = "aabbcc";

    ZvkSetPendingCharacter(P, "android");
    EXPECT_EQ(P.character, "android");
    EXPECT_EQ(P.ActiveSurfaceColors.fabric, "aabbcc");
    EXPECT_EQ(P.circuitPalette.Current.fabric, "112233") << "the relay's edit is parked in its palette";
    P.ActiveSurfaceColors.armor = "445566";

    // Capitals must still find the relay's own palette. The switch also has to park the armor edit
    // made as android, which the second check reads back.
    ZvkSetPendingCharacter(P, "RELAY");
    EXPECT_EQ(P.ActiveSurfaceColors.fabric, "112233");
    EXPECT_EQ(P.androidPalette.Current.armor, "445566");

    // The same character again, in another case, changes nothing.
    const FZvkPreferences Before = P;
    ZvkSetPendingCharacter(P, "relay");
    EXPECT_TRUE(P.SameSettings(Before));
}

TEST_F(FZvkProfilePageTest, TheNameAndTheCharacterReachTheirFilesOnlyThroughApply)
{
    Type("frontendpage character");
    ASSERT_TRUE(Menu());
    ASSERT_TRUE(Find("MenuPlayer"));
    EXPECT_TRUE(Shown("PlayerNameHint")) << "a fresh profile keeps the default name";

    // The name card starts from the pending name: select it whole, then type over it.
    ASSERT_TRUE(Box("PlayerNameInput"));
    // The default name "Runner" is six letters long, so 0 to 6 covers it all and the first typed
    // letter replaces it.
    Box("PlayerNameInput")->Select(0, 6);
    Game->Step(1, 0.016f);
    TypeLetters("PlayerNameInput", "^2Zoe");
    EXPECT_EQ(Pending().player, "^2Zoe");
    EXPECT_FALSE(Shown("PlayerNameHint"));
    // This build ships no android model: its portrait is disabled and even a
    // forced click is refused.
    ASSERT_TRUE(Find("CharacterPicker"));
    EXPECT_FALSE(Find("Character_android")->IsEnabled());
    // The press goes to the disabled portrait on purpose: the pending character must stay as it is
    // even when the widget's disabled state is bypassed.
    Press("Character_android");
    EXPECT_EQ(Pending().character, "relay");
    // A build that has it hands the choice to the page as this does.
    ZvkSetPendingCharacter(Pending(), "android");
    Press("Character_relay");
    EXPECT_EQ(Pending().character, "relay") << "the relay portrait takes it back";
    ZvkSetPendingCharacter(Pending(), "android");
    EXPECT_EQ(Pending().character, "android");
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().player, "Runner") << "nothing stored before Apply";

    Press("ApplyPreferences");
    EXPECT_FALSE(Menu()->IsSettingsDirty());
    // Apply splits the pending copy over two files: the name goes to preferences.json and the
    // character to appearance.json, so both are read back.
    EXPECT_EQ(StoredJson("preferences.json").value("player", ""), "^2Zoe");
    EXPECT_EQ(StoredJson("appearance.json").value("character", ""), "android");
}

TEST_F(FZvkProfilePageTest, TheProfileKeyRowShowsTheIdentityAndOpensItsPanel)
{
    Type("frontendpage character");
    ASSERT_TRUE(Menu());
    EXPECT_EQ(TextOf("ProfileKeyStatus"), "Not made yet");
    EXPECT_EQ(TextOf("ProfileKeyFingerprint"), "");
    EXPECT_FALSE(Shown("ProfileKeyDetails"));

    Press("ProfileKeyToggle");
    ASSERT_TRUE(Shown("ProfileKeyDetails"));
    EXPECT_EQ(TextOf("IdentityFingerprint"), "NOT MADE YET");
    EXPECT_TRUE(Shown("IdentitySaveCode"));
    EXPECT_FALSE(Shown("IdentityCreate"));
    EXPECT_FALSE(Shown("IdentityCodePanel"));

    // Save: an identity is made and its code shows, two lines.
    Press("IdentitySaveCode");
    // The identity started out absent, so this one press both creates it and reveals its code.
    // That is also why the notice below announces a new fingerprint; with an identity already
    // there the notice would be empty.
    ASSERT_EQ(Identity->GetState(), EZvkIdentityState::Ready);
    EXPECT_TRUE(Shown("IdentityCodePanel"));
    EXPECT_EQ(TextOf("IdentityCode"), ZvkFormatRecoveryCodeForDisplay(Identity->GetRecoveryCode()));
    EXPECT_EQ(TextOf("IdentityNotice"), "This PC's identity is now " + Identity->GetFingerprint() + ".");
    EXPECT_EQ(TextOf("ProfileKeyStatus"), "Ready \xC2\xB7 linked to this PC");
    EXPECT_EQ(TextOf("ProfileKeyFingerprint"), "fingerprint " + Identity->GetFingerprint());

    // Copy reaches the application's clipboard (one in memory: no window here).
    Widgets->GetApp().SetClipboard(std::make_shared<hv::MemoryClipboard>());
    Press("IdentityCopy");
    // The clipboard gets the code as the identity gives it, without the line break that the panel
    // adds for display.
    EXPECT_EQ(Widgets->GetApp().GetClipboard().GetText(), Identity->GetRecoveryCode()) << TextOf("IdentityNotice");

    Press("IdentityOpenFolder");
    // Exactly one entry proves that a single press opens the folder once.
    EXPECT_EQ(Opened, std::vector<std::string>{IdentityFolder->Path});
    EXPECT_EQ(TextOf("IdentityNotice"), "Your profile folder: " + IdentityFolder->Path);

    // Hiding the details forgets the panel's state.
    Press("ProfileKeyToggle");
    EXPECT_FALSE(Shown("ProfileKeyDetails"));
    Press("ProfileKeyToggle");
    EXPECT_FALSE(Shown("IdentityCodePanel"));
    EXPECT_FALSE(Shown("IdentityNotice"));
}

TEST_F(FZvkProfilePageTest, APastedCodeIsCheckedThenConfirmedBeforeItReplacesTheIdentity)
{
    std::string Error;
    ASSERT_TRUE(Identity->Create(Error)) << Error;
    const std::string Old = Identity->GetFingerprint();
    // A second identity in its own folder supplies a well-formed code whose fingerprint differs
    // from the current one, which is what it takes to reach the confirmation.
    FZvkTestFolder OtherFolder;
    FZvkPlayerIdentity Other(OtherFolder.Path);
    Other.Load();
    ASSERT_TRUE(Other.Create(Error)) << Error;

    Type("frontendpage character");
    ASSERT_TRUE(Menu());
    Press("ProfileKeyToggle");
    Press("IdentityUseCode");
    ASSERT_TRUE(Shown("IdentityUsePanel"));
    ASSERT_TRUE(Box("IdentityCodeInput"));
    EXPECT_TRUE(Box("IdentityCodeInput")->IsEnabled());

    // A malformed code stops at the review: an error shows, no confirmation opens and the identity
    // keeps its old fingerprint.
    TypeInto("IdentityCodeInput", "HV1-NOPE");
    Press("IdentityReplace");
    EXPECT_EQ(TextOf("IdentityNotice"), "A recovery code is HV1 followed by 56 letters and digits. Check you copied all of it.");
    EXPECT_FALSE(Shown("IdentityConfirmPanel"));
    EXPECT_EQ(Identity->GetFingerprint(), Old);

    TypeInto("IdentityCodeInput", Other.GetRecoveryCode());
    Press("IdentityReplace");
    ASSERT_TRUE(Shown("IdentityConfirmPanel"));
    // Locking the box keeps the text on screen equal to the code that the confirmation names and
    // the import will use.
    EXPECT_FALSE(Box("IdentityCodeInput")->IsEnabled()) << "the reviewed code is the one imported";
    EXPECT_TRUE(Shown("IdentityConfirmSaveFirst"));
    EXPECT_TRUE(Shown("IdentityConfirmShowCode"));
    // Show and Copy take turns: Copy appears only once the current code is visible.
    EXPECT_FALSE(Shown("IdentityConfirmCopy"));
    Press("IdentityConfirmShowCode");
    EXPECT_FALSE(Shown("IdentityConfirmShowCode"));
    EXPECT_TRUE(Shown("IdentityConfirmCopy"));
    EXPECT_EQ(TextOf("IdentityConfirmCode"), ZvkFormatRecoveryCodeForDisplay(Identity->GetRecoveryCode()));

    Press("IdentityConfirm");
    EXPECT_EQ(Identity->GetFingerprint(), Other.GetFingerprint());
    EXPECT_FALSE(Shown("IdentityConfirmPanel"));
    EXPECT_FALSE(Shown("IdentityUsePanel"));
    EXPECT_EQ(TextOf("IdentityFingerprint"), Other.GetFingerprint());
    // Only the beginning is compared, because the kept file's name goes on with a suffix that the
    // test does not fix.
    EXPECT_TRUE(TextOf("IdentityNotice").starts_with("This PC is now " + Other.GetFingerprint() + ". The previous identity is kept as identity.json.replaced-"))
        << TextOf("IdentityNotice");
}

TEST_F(FZvkProfilePageTest, TheSearchFindsThePanelsActionsUnderTheProfileKey)
{
    Type("frontendpage character");
    ASSERT_TRUE(Menu());
    auto& Registry = FZvkSettingsWindow::Of(*Menu())->GetRegistry();
    const FZvkSettingRowInfo* Use = Registry.Find("character", "Use recovery code");
    ASSERT_TRUE(Use);
    // The row is found even while folded; its condition tells the search why it can't be seen and
    // carries the note that leads there.
    const FZvkShownCondition* Failing = ZvkFirstFailingCondition(Use->Conditions);
    ASSERT_TRUE(Failing) << "hidden until the details show";
    EXPECT_EQ(Failing->Note, "Under Profile Key \xE2\x80\xBA Show");
    Press("ProfileKeyToggle");
    // The condition reads the page's live state, so opening the details satisfies it without
    // registering the row again.
    EXPECT_EQ(ZvkFirstFailingCondition(Registry.Find("character", "Use recovery code")->Conditions), nullptr);
}

TEST_F(FZvkProfilePageTest, TheIdentityPageNamesOpenTheCharacterPageAtTheProfileKeyDetails)
{
    // The middle name is in capitals to show that page names match in any case. Each round begins
    // and ends folded, so no name passes because of the one before it.
    for (const char* Name : {"identity", "IDENTITY-CODE", "identity-confirm"})
    {
        SCOPED_TRACE(Name);
        Type("frontendpage profile");
        ASSERT_TRUE(Menu());
        EXPECT_FALSE(Shown("ProfileKeyDetails")) << "the page's other names keep them folded";
        // Asked for while the page is already up, the details open as well.
        Type(std::string("frontendpage ") + Name);
        EXPECT_EQ(Menu()->GetCurrentPage(), EZvkMenuPage::Character);
        EXPECT_TRUE(Shown("ProfileKeyDetails"));
        Type("frontendpage graphics");
        Type("frontendpage character");
        EXPECT_FALSE(Shown("ProfileKeyDetails")) << "leaving the page folds them again";
    }
}

// A new set of colours must land in the active colours and in the android palette alike, and leave
// the other character's palette at its defaults.
TEST(FZvkProfilePageRulesTest, NewSuitColoursGoToThePendingCharactersPaletteToo)
{
    FZvkPreferences P = FZvkPreferences::MakeDefault();
    ZvkSetPendingCharacter(P, "android");
    ZvkSetPendingSurfaceColors(P, {"112233", "default", "445566"});
    EXPECT_EQ(P.ActiveSurfaceColors, (FZvkSurfaceColors{"112233", "default", "445566"}));
    EXPECT_EQ(P.androidPalette.Current, P.ActiveSurfaceColors);
    EXPECT_EQ(P.circuitPalette.Current, FZvkSurfaceColors{}) << "the relay's colours are not touched";
}

TEST_F(FZvkProfilePageTest, APickedSuitColourWaitsInThePendingCopyUntilApply)
{
    Type("frontendpage character");
    ASSERT_TRUE(Menu());
    ASSERT_TRUE(Shown("MaterialColorsRow")) << "the relay has settable surfaces";
    ASSERT_TRUE(FindIn("MaterialColorsRow", "SuitFinishPicker"));

    // The preset slot and the region are chosen before the hex is typed, because the colour goes
    // to the selected region, here the armor.
    Press("SurfaceFinish_1");
    Press("SurfaceRegion_1");
    const auto Hex = Box("NameColorHex");
    ASSERT_TRUE(Hex);
    Hex->SetText("#0A0B0C");
    Hex->OnTextChanged.Execute("#0A0B0C");
    Game->Step(1, 0.016f);
    // The typed "#0A0B0C" is kept without its hash and in lower case.
    EXPECT_EQ(Pending().ActiveSurfaceColors.armor, "0a0b0c") << "the change lands at once";
    EXPECT_EQ(Pending().circuitPalette.Current.armor, "0a0b0c");
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().ActiveSurfaceColors.armor, "default") << "nothing stored before Apply";

    // Saving fills the preset at index 0 of the pending palette, which the stored file lists under
    // the key "1".
    Press("FinishSave");
    ASSERT_TRUE(Pending().circuitPalette.Saved[0]);

    Press("ApplyPreferences");
    EXPECT_FALSE(Menu()->IsSettingsDirty());
    hv::FZvkJson Stored = StoredJson("appearance.json");
    // The shape is asserted level by level first, so a missing block stops the test here instead
    // of surfacing as a wrong colour below.
    ASSERT_TRUE(Stored.is_object());
    ASSERT_TRUE(Stored["surfaceColors"].is_object());
    ASSERT_TRUE(Stored["circuitPalette"]["1"]["surfaceColors"].is_object()) << Stored.dump();
    EXPECT_EQ(Stored["surfaceColors"].value("armor", ""), "0a0b0c");
    EXPECT_EQ(Stored["surfaceColors"].value("fabric", ""), "default");
    EXPECT_EQ(Stored["circuitPalette"]["1"]["surfaceColors"].value("armor", ""), "0a0b0c") << "the preset is stored with it";
}
