#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/Settings/ProfilePage/ZvkProfilePage.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "ZvkTestSupport.h"

// The Character & profile page on a 1920 x 1080 screen with the Profile Key
// shown and a fresh identity's code revealed, read back through OpenGL. The
// code panel is the panel fill #1e1a10 inside its 16-unit padding; its
// warning is amber #ffce78, drawn bold so that whole pixels of the colour
// show.
namespace
{
class ProfilePagePicture : public FZvkSettingsMenuPicture
{
protected:
    void SetUp() override
    {
        Identity = std::make_unique<FZvkPlayerIdentity>(Folder.Path);
        Identity->Load();
        ZvkSetProfilePageIdentity(Identity.get());
        FZvkSettingsMenuPicture::SetUp();
    }
    void TearDown() override
    {
        FZvkSettingsMenuPicture::TearDown();
        ZvkSetProfilePageIdentity(nullptr);
    }
    hv::UiRect RectOf(const std::string& Tag)
    {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Menu, Tag);
        EXPECT_TRUE(Found) << Tag;
        return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }
    void Click(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(ZvkFindTagged(Menu, Tag));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
    }

    FZvkTestFolder Folder;
    std::unique_ptr<FZvkPlayerIdentity> Identity;
};
}

TEST_F(ProfilePagePicture, TheRevealedCodeSitsInItsDarkPanelUnderItsAmberWarning)
{
    Menu->SetPage(EZvkMenuPage::Character);
    App->RunFrame(1.0f / 60.0f);
    Click("ProfileKeyToggle");
    Click("IdentitySaveCode");
    ASSERT_EQ(Identity->GetState(), EZvkIdentityState::Ready);
    Draw("settings_profile_page", 3);

    const hv::UiRect Panel = RectOf("IdentityCodePanel");
    ASSERT_GT(Panel.W, 100.0f);
    ASSERT_GT(Panel.H, 40.0f);
    Expect(static_cast<int32_t>(Panel.X) + 6, static_cast<int32_t>(Panel.Y + Panel.H * 0.5f), {0x1e, 0x1a, 0x10}, "the code panel's fill");
    const hv::UiRect Warning = RectOf("IdentityWarning");
    ASSERT_GT(Warning.W, 50.0f);
    EXPECT_GT(CountOf(static_cast<int32_t>(Warning.X), static_cast<int32_t>(Warning.Y), static_cast<int32_t>(Warning.X + Warning.W),
                      static_cast<int32_t>(Warning.Y + Warning.H), {0xff, 0xce, 0x78}),
              20)
        << "the warning is amber";
}

// The suit finish picker on the page, scrolled into view: "Change Color"
// opens the editor, and the relay's Glow, left to its materials, starts the
// editor's swatch at their glow, linear (0.08, 0.8, 1.0): #50e7ff.
TEST_F(ProfilePagePicture, TheSuitFinishEditorStartsAtTheRelaysGlow)
{
    Menu->SetPage(EZvkMenuPage::Character);
    App->RunFrame(1.0f / 60.0f);
    Click("SurfaceFinish_1");
    App->RunFrame(1.0f / 60.0f);
    Click("SurfaceRegion_1");
    App->RunFrame(1.0f / 60.0f);
    const std::shared_ptr<hv::Widget> Row = ZvkFindTagged(Menu, "MaterialColorsRow");
    ASSERT_TRUE(Row);
    std::function<std::shared_ptr<hv::ScrollBox>(const std::shared_ptr<hv::Widget>&)> ScrollOf =
        [&ScrollOf](const std::shared_ptr<hv::Widget>& At) -> std::shared_ptr<hv::ScrollBox> {
        if (auto Scroll = std::dynamic_pointer_cast<hv::ScrollBox>(At))
            return Scroll;
        std::shared_ptr<hv::ScrollBox> Found;
        At->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
            if (!Found)
                Found = ScrollOf(Child);
        });
        return Found;
    };
    const std::shared_ptr<hv::ScrollBox> Scroll = ScrollOf(ZvkFindTagged(Menu, "MenuPlayer"));
    ASSERT_TRUE(Scroll);
    Scroll->ScrollDescendantIntoView(ZvkFindTagged(Menu, "NameColorPreview"));
    Draw("settings_character_finish", 3);

    const hv::UiRect Swatch = RectOf("NameColorPreview");
    ASSERT_GT(Swatch.W, 20.0f);
    ASSERT_GT(Swatch.H, 10.0f);
    ASSERT_LT(Swatch.Y + Swatch.H, 1080.0f) << "scrolled into view";
    Expect(static_cast<int32_t>(Swatch.X + Swatch.W * 0.5f), static_cast<int32_t>(Swatch.Y + Swatch.H * 0.5f), {0x50, 0xe7, 0xff},
           "the glow's start colour");
}
