// The About window and the sign-in window the desktop builds for the game:
// what they say of the profile, its key and the build, and the racer beside
// the greeting.
#include "Game/Desktop/Public/ZvkAboutBox.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

#include <cstdio>
#include <filesystem>

namespace
{
// RFC 8032, section 7.1, TEST 1: an Ed25519 seed and its public key; the
// fingerprint is the first eight bytes of the key's SHA-256 (worked out with
// coreutils' sha256sum) in upper-case groups.
constexpr const char* Rfc8032Seed = "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";
constexpr const char* Rfc8032PublicKey = "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
constexpr const char* Rfc8032Fingerprint = "21FE-31DF-A154-A261";

// Searches depth first, a parent before its children, and keeps the first match in child order. A
// null root comes back as null, so the result of one search can go straight into another without a
// check.
std::shared_ptr<hv::Widget> FindTagged(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
{
    if (!Root || Root->Tag == Tag)
        return Root;
    std::shared_ptr<hv::Widget> Found;
    Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        // The visit still runs over the remaining children after a match; this test keeps them
        // from replacing it.
        if (!Found)
            Found = FindTagged(Child, Tag);
    });
    return Found;
}

std::string TextIn(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
{
    const std::shared_ptr<hv::Widget> Found = FindTagged(Root, Tag);
    // A missing widget gives a text such as "(no About.Key)", so a failed comparison names the tag
    // that was not found.
    return Found ? Found->GetReadableText() : "(no " + Tag + ")";
}

// The first text on the widget or inside it: a button's label.
std::string LabelIn(const std::shared_ptr<hv::Widget>& Root)
{
    // A null widget reads "(none)", while a widget with no text anywhere in it gives an empty
    // string, so a failure tells the two apart.
    if (!Root)
        return "(none)";
    std::string Found = Root->GetReadableText();
    Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (Found.empty() && Child)
            Found = LabelIn(Child);
    });
    return Found;
}

class FZvkFrontEndAboutSignInTest : public FZvkGameTest
{
protected:
    // The arguments are left as the fixture sets them, with the boot screen skipped, so Win.SignIn
    // is already registered when this returns.
    void Start()
    {
        std::string Error;
        Host = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Host) << Error;
        StartGame();
        Game->Step(1, 0.016f);
        FrontEnd = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
        ASSERT_TRUE(FrontEnd);
        Windows = FrontEnd->GetDesktopWindows();
        ASSERT_TRUE(Windows);
    }
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        // The identity is one object shared by the whole process and outlives the test. It is
        // loaded again once the file is gone, or the next test could start with this key still in
        // place. Removing a file that was never written is no error.
        std::filesystem::remove(Profile("identity.json"));
        FZvkPlayerIdentity::Get().Load();
        FZvkGameTest::TearDown();
    }
    // Writes the key pair to the profile and has the shared identity read it. Checking for Ready
    // here makes a rejected file fail with the identity's own error text, not later as a wrong
    // label.
    void GiveTheProfileAnIdentity()
    {
        ZvkTestWriteFile(Profile("identity.json"), std::string("{\"version\": 1, \"type\": \"ed25519\", \"privateKey\": \"") + Rfc8032Seed +
                                                       "\", \"publicKey\": \"" + Rfc8032PublicKey + "\"}");
        FZvkPlayerIdentity::Get().Load();
        ASSERT_EQ(FZvkPlayerIdentity::Get().GetState(), EZvkIdentityState::Ready) << FZvkPlayerIdentity::Get().GetErrorText();
    }
    std::shared_ptr<hv::Widget> ContentOf(const std::string& Id) const
    {
        // An id the manager does not know gives null content, which the callers assert on before
        // they use it.
        const FZvkWindowRecord* Record = Windows->FindWindowRecord(Id);
        return Record ? Record->Spec.Content : nullptr;
    }
    std::string RulesHash() const
    {
        // Eight hex digits and the closing zero. The format pads with zeros on the left, so a hash
        // of 0x1a2b reads "00001a2b".
        char Hash[9];
        std::snprintf(Hash, sizeof Hash, "%08x", static_cast<unsigned>(Pawn->Run().GetRulesHash()));
        return Hash;
    }

    std::unique_ptr<hv::UiViewportHost> Host;
    FZvkDesktopFrontEnd* FrontEnd = nullptr;
    std::shared_ptr<FZvkWindowManager> Windows;
};
}

TEST_F(FZvkFrontEndAboutSignInTest, TheAboutBoxNamesTheProfileKeyOnceTheIdentityIsReady)
{
    Start();
    // This test has written no identity file yet, so the load leaves the profile without a key and
    // the About line at its first wording.
    FZvkPlayerIdentity::Get().Load();
    FrontEnd->OpenAboutBox();
    const std::shared_ptr<hv::Widget> About = ContentOf("Win.About");
    ASSERT_TRUE(std::dynamic_pointer_cast<SZvkAboutBox>(About));
    EXPECT_EQ(TextIn(About, "About.Key"), "Profile Key Not signed in") << "no identity yet";
    // The project folder holds no Config/Game.ini.
    EXPECT_EQ(TextIn(About, "About.Version").rfind("Version unversioned development build \xC2\xB7 ", 0), 0u)
        << TextIn(About, "About.Version");
    EXPECT_EQ(TextIn(About, "About.Core"), "Movement core zvk \xC2\xB7 physics " + RulesHash() + " \xC2\xB7 CPM, VQ3, HALV, SLICK");
    EXPECT_EQ(RulesHash().size(), 8u);

    // The line follows the identity while the window stands.
    GiveTheProfileAnIdentity();
    // About is the widget fetched before the key existed. Nothing was opened again, so its line
    // has to take up the new identity by itself.
    EXPECT_EQ(TextIn(About, "About.Key"), std::string("Profile Key ") + Rfc8032Fingerprint);

    // The window: fixed, closing only, shown in the race as well.
    const FZvkWindowRecord* Record = Windows->FindWindowRecord("Win.About");
    ASSERT_TRUE(Record);
    EXPECT_EQ(Record->Spec.Title.Get(), "About Halvorinth 2001");
    EXPECT_FALSE(Record->Spec.ShowMinimize);
    EXPECT_FALSE(Record->Spec.ShowMaximize);
    EXPECT_FALSE(Record->Spec.ShowSizeGrip);
    EXPECT_TRUE(Record->Spec.VisibleInSession);
}

TEST_F(FZvkFrontEndAboutSignInTest, OkClosesTheAboutBoxAndOpeningItAgainBringsTheSameOneBack)
{
    Start();
    FrontEnd->OpenAboutBox();
    const std::shared_ptr<hv::Widget> About = ContentOf("Win.About");
    ASSERT_TRUE(About);
    const auto Box = std::dynamic_pointer_cast<SZvkAboutBox>(About);
    ASSERT_TRUE(Box);
    // Another "begins with" check: the licence text has to open with the credit of the first font
    // in the list.
    EXPECT_EQ(Box->CurrentLicenceText().rfind(ZvkGetFontCredits().front().Credit, 0), 0u) << "the licences page has the fonts to show";
    EXPECT_EQ(Windows->GetWindowState("Win.About"), EZvkWindowState::Open);
    const auto Ok = std::dynamic_pointer_cast<hv::Button>(FindTagged(About, "About.OK"));
    ASSERT_TRUE(Ok);
    // Runs the button's handler directly, with no pointer event, so the test depends on what OK is
    // bound to and not on where it is laid out.
    Ok->OnClicked.Execute();
    EXPECT_EQ(Windows->GetWindowState("Win.About"), EZvkWindowState::Closed) << "OK closes it";
    FrontEnd->OpenAboutBox();
    EXPECT_EQ(ContentOf("Win.About"), About) << "the same box comes back";
    // A minimized window is a case apart from a closed one: OpenAboutBox has to restore it, again
    // without building a new box.
    Windows->MinimizeWindow("Win.About", true);
    FrontEnd->OpenAboutBox();
    EXPECT_EQ(Windows->GetWindowState("Win.About"), EZvkWindowState::Open) << "brought back at once";
    EXPECT_EQ(ContentOf("Win.About"), About) << "the same box, as it was left";
}

TEST_F(FZvkFrontEndAboutSignInTest, TheSignInWindowHoldsTheProfilesRacerAndTheKeysState)
{
    Start();
    const std::shared_ptr<hv::Widget> SignIn = ContentOf("Win.SignIn");
    ASSERT_TRUE(std::dynamic_pointer_cast<SZvkSignIn>(SignIn));
    const auto Suit = std::dynamic_pointer_cast<SZvkSuitPreview>(FindTagged(SignIn, "SignIn.Suit"));
    ASSERT_TRUE(Suit) << "the racer stands beside the greeting";
    // Searching inside the result of the first search proves the nesting. If the frame were
    // missing, the inner null would make the outer search null too.
    EXPECT_TRUE(FindTagged(FindTagged(SignIn, "SignIn.Picture"), "SignIn.Suit")) << "inside the picture frame";
    EXPECT_EQ(Suit->Character.Get(), "relay") << "the profile's character";

    // The preview follows the profile as it changes.
    FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
    Changed.character = "android";
    Changed.ActiveSurfaceColors.fabric = "102030";
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Changed)) << FZvkLocalProfile::Get().GetLastError();
    // Suit was fetched before the save, so the new values have to come through the attributes of
    // the same preview, not from a rebuilt one.
    EXPECT_EQ(Suit->Character.Get(), "android");
    EXPECT_EQ(Suit->Colors.Get().fabric, "102030");

    // The key's line follows the identity.
    FZvkPlayerIdentity::Get().Load();
    // The tagged widget holds its text in a child, so LabelIn goes down to find it, where the
    // About box's lines are read from the tagged widget itself.
    EXPECT_EQ(LabelIn(FindTagged(SignIn, "SignIn.Profile")), "Profile Key \xC2\xB7 created when you first play online");
    GiveTheProfileAnIdentity();
    EXPECT_EQ(LabelIn(FindTagged(SignIn, "SignIn.Profile")), std::string("Profile Key \xC2\xB7 ") + Rfc8032Fingerprint);
}
