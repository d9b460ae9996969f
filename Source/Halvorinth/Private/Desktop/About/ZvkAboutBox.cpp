/*
 * Builds the About box: a banner and a stripe on top, two pages sharing one place in the middle,
 * and a row of buttons below. Two fields steer it, bShowLicences for the page and SelectedFont for
 * the licence. Button and combo box handlers only write these fields, and the bound visibilities,
 * labels and texts read them back, so no handler touches another widget. The text functions at the
 * top need no widget and can be called by themselves.
 */
#include "Game/Desktop/Public/ZvkAboutBox.h"

#include "Game/Desktop/Brand/ZvkBodyParts.h"
#include "Game/Desktop/Public/ZvkBrandArtwork.h"
#include "Game/Desktop/Public/ZvkProductTexts.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
// These are compared letter for letter, so a name in another case is not found.
// ZvkBuildConfigurationName has to return one of them for the version line to show it.
const char* const KnownConfigurations[] = {"Debug", "DebugGame", "Development", "Shipping", "Test"};
// A release version has at most 40 characters; more is not a version.
constexpr int ZvkAboutVersionChars = 40;
}

std::string ZvkAboutVersionLine(const std::string& ProjectVersion, const std::string& BuildConfiguration)
{
    // BuildConfiguration is a std::string, so the search compares text and not pointers.
    const bool bKnown = std::find(std::begin(KnownConfigurations), std::end(KnownConfigurations), BuildConfiguration) != std::end(KnownConfigurations);
    // Cleaning comes before the test for empty, so a version of nothing but spaces or line ends
    // also gets the unversioned wording.
    const std::string Version = ZvkCleanFieldText(ProjectVersion, ZvkAboutVersionChars);
    // The escaped bytes are a middle dot in UTF-8. For "0.9" and "DebugGame" the line is "Version
    // 0.9 · DebugGame"; for "0.9" and "Profile" it ends in "Unknown".
    return "Version " + (Version.empty() ? std::string("unversioned development build") : Version) + " \xC2\xB7 " +
           (bKnown ? BuildConfiguration : std::string("Unknown"));
}

// Empty means an identity that has no key. A player who is not signed in arrives here with the
// text "Not signed in" from ZvkAboutProfileKey and takes the other branch.
std::string ZvkAboutProfileKeyLine(const std::string& ProfileKey)
{
    return ProfileKey.empty() ? std::string("No online Profile Key yet") : "Profile Key " + ProfileKey;
}

std::string ZvkAboutMovementCoreLine(const std::string& PhysicsVersion)
{
    return "Movement core zvk \xC2\xB7 physics " + PhysicsVersion + " \xC2\xB7 CPM, VQ3, HALV, SLICK";
}

// VersionLine is worked out from the member Arguments because InArguments has been moved from by
// then. This needs Arguments to be declared before VersionLine in the class, since members are
// initialised in the order of declaration.
SZvkAboutBox::SZvkAboutBox(FArguments InArguments)
    : Arguments(std::move(InArguments)), VersionLine(ZvkAboutVersionLine(Arguments.ProjectVersion, Arguments.BuildConfiguration))
{
    Tag = "About.Box";
}

// Creation takes two steps because Build reaches shared_from_this through the page and button
// makers, and that works only once a shared_ptr owns the box. Calling Build from the constructor
// would throw std::bad_weak_ptr. Boxes should therefore come from here, as one made directly has
// no content.
std::shared_ptr<SZvkAboutBox> SZvkAboutBox::Make(FArguments Arguments)
{
    auto Box = hv::MakeWidget<SZvkAboutBox>(std::move(Arguments));
    Box->Build();
    return Box;
}

std::string SZvkAboutBox::CurrentLicenceText() const
{
    // With ten credits the valid indices are 0 to 9. A negative index, 10 or more, or any index
    // into an empty list gives empty text instead of a read outside the vector.
    if (SelectedFont < 0 || size_t(SelectedFont) >= Arguments.FontCredits.size())
        return {};
    return ZvkFontCreditText(Arguments.FontCredits[size_t(SelectedFont)]);
}

void SZvkAboutBox::Build()
{
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkSizedBox(SZvkBrandLockup::Make(false), -1.0f, 128.0f, "About.Banner")).Pad({0.0f, 2.0f, 0.0f, 0.0f});
    SZvkBevelBox::FArguments Stripe;
    Stripe.Fill = FZvkFill::Palette("Accent");
    Column->AddSlot(ZvkSizedBox(SZvkBevelBox::Make(std::move(Stripe)), -1.0f, 5.0f));
    // Both pages are built once and lie on top of each other. Their visibilities test the same
    // flag in opposite ways, so one is shown while the other is collapsed. A change to one
    // condition has to be made in the other too.
    auto Pages = hv::MakeWidget<hv::Overlay>();
    Pages->AddSlot(MakeAboutPage());
    Pages->AddSlot(MakeLicencesPage());
    // The pages take the height that banner, stripe and buttons leave over.
    Column->AddSlot(Pages).Fill(1.0f).Pad({18.0f, 16.0f, 18.0f, 8.0f});
    Column->AddSlot(MakeButtons()).Pad({4.0f, 0.0f, 4.0f, 4.0f});
    SetContent(Column);
}

std::shared_ptr<hv::Widget> SZvkAboutBox::MakeAboutPage()
{
    // The widgets made here end up inside this box, so a strong pointer in their bindings would
    // form a cycle and the box would never be freed.
    const std::weak_ptr<SZvkAboutBox> Self = std::static_pointer_cast<SZvkAboutBox>(shared_from_this());
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    Page->Tag = "About.Page";
    Page->VisibilityAttr = ZvkBindWeak(Self, hv::Visibility::Collapsed,
                                 [](const SZvkAboutBox& Box) { return Box.bShowLicences ? hv::Visibility::Collapsed : hv::Visibility::Visible; });
    // Sets the tag and hands the block back, so that a text can be made, tagged and added in one
    // expression. The tests find the texts by these tags.
    const auto Tagged = [](std::shared_ptr<hv::TextBlock> Block, std::string Tag) {
        Block->Tag = std::move(Tag);
        return Block;
    };
    Page->AddSlot(Tagged(ZvkMakeText(std::string(ZvkProductEditionLine), 17.0f, true, "Ink"), "About.Edition"));
    // The version is passed as a finished string since it cannot change while the box is open; the
    // core line, the name and the key below are bindings that ask the arguments again.
    Page->AddSlot(Tagged(ZvkMakeText(VersionLine, 15.0f, false, "Ink"), "About.Version")).Pad({0.0f, 6.0f, 0.0f, 6.0f});
    Page->AddSlot(Tagged(ZvkMakeText(ZvkBindWeak(Self, std::string(),
                                           [](const SZvkAboutBox& Box) { return ZvkAboutMovementCoreLine(Box.Arguments.PhysicsVersion.Get()); }),
                                     14.0f, false, "Ink"),
                         "About.Core"));

    auto Profile = hv::MakeWidget<hv::HorizontalBox>();
    Profile->AddSlot(ZvkMakeText(std::string("Profile "), 15.0f, false, "Ink")).Align(hv::HAlign::Left, hv::VAlign::Center);
    FZvkColoredNameArgs Name;
    // The raw name goes in with its colour codes, which the coloured name widget turns into
    // colours.
    Name.Name = ZvkBindWeak(Self, std::string(), [](const SZvkAboutBox& Box) { return Box.Arguments.PlayerName.Get(); });
    Name.Font = ZvkUiWidgetFont(15.0f, false);
    Name.bNoDarkOutline = true;
    auto Named = SZvkColoredName::Make(std::move(Name));
    Named->Tag = "About.Name";
    Profile->AddSlot(Named).Align(hv::HAlign::Left, hv::VAlign::Center);
    Profile
        ->AddSlot(
            Tagged(ZvkMakeText(ZvkBindWeak(Self, std::string(),
                                           [](const SZvkAboutBox& Box) { return ZvkAboutProfileKeyLine(Box.Arguments.ProfileKey.Get()); }),
                               13.0f, false, "Ink"),
                   "About.Key"))
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({8.0f, 0.0f, 8.0f, 0.0f});
    Page->AddSlot(Profile).Pad({0.0f, 10.0f, 0.0f, 10.0f});

    Page->AddSlot(Tagged(ZvkMakeText(std::string(ZvkEmojiCreditLine), 14.0f, false, "Ink"), "About.Emoji"));
    Page->AddSlot(Tagged(ZvkMakeText(std::string(ZvkProductCopyrightLine) + " Font credits and their complete licence texts are included.", 14.0f,
                                     false, "Ink"),
                         "About.Copyright"));
    return Page;
}

std::shared_ptr<hv::Widget> SZvkAboutBox::MakeLicencesPage()
{
    const std::weak_ptr<SZvkAboutBox> Self = std::static_pointer_cast<SZvkAboutBox>(shared_from_this());
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    Page->Tag = "About.LicencesPage";
    Page->VisibilityAttr = ZvkBindWeak(Self, hv::Visibility::Collapsed,
                                 [](const SZvkAboutBox& Box) { return Box.bShowLicences ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    // The names are pushed in the order of the credits, so an index in the combo box is also an
    // index into FontCredits. Sorting or filtering only this list would show the wrong licence.
    auto Families = std::make_shared<std::vector<std::string>>();
    for (const FZvkFontCredit& Credit : Arguments.FontCredits)
        Families->push_back(Credit.Family);
    // Choosing an entry just stores the index. The licence text below is bound to
    // CurrentLicenceText and follows by itself.
    Page->AddSlot(ZvkMakeComboBox("About.Font", Families, ZvkBindWeak(Self, int32_t{0}, [](const SZvkAboutBox& Box) { return Box.SelectedFont; }),
                                  [Self](int32_t Index) {
                                      if (const auto Box = Self.lock())
                                          Box->SelectedFont = Index;
                                  }));
    auto Licence = hv::MakeWidget<hv::TextBlock>(ZvkBindWeak(Self, std::string(), [](const SZvkAboutBox& Box) { return Box.CurrentLicenceText(); }));
    Licence->Font = ZvkUiWidgetFont(14.0f, false);
    Licence->bAutoWrapText = true;
    Licence->Tag = "About.Licence";
    // A complete licence can be far longer than the page, so the wrapped text scrolls inside the
    // height that is left.
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->AddSlot(Licence);
    Page->AddSlot(Scroll).Fill(1.0f).Pad({0.0f, 6.0f, 0.0f, 6.0f});
    return Page;
}

std::shared_ptr<hv::Widget> SZvkAboutBox::MakeButtons()
{
    const std::weak_ptr<SZvkAboutBox> Self = std::static_pointer_cast<SZvkAboutBox>(shared_from_this());
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // The label names the page a click leads to, not the one on show: "About" while the licences
    // are open.
    Row->AddSlot(ZvkMakeTextButton(
        "About.Licenses",
        ZvkBindWeak(Self, std::string(), [](const SZvkAboutBox& Box) { return std::string(Box.bShowLicences ? "About" : "Font credits & licences"); }),
        [Self] {
            if (const auto Box = Self.lock())
                Box->bShowLicences = !Box->bShowLicences;
        },
        0));
    // An empty box that takes all spare width and so pushes OK to the right edge.
    Row->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    auto Ok = hv::MakeWidget<hv::SizeBox>(ZvkMakeTextButton("About.OK", std::string("OK"),
                                                            [Self] {
                                                                // The locked pointer keeps the box alive until OnOk
                                                                // returns, even if the handler closes the window
                                                                // that held it.
                                                                if (const auto Box = Self.lock())
                                                                    Box->Arguments.OnOk.Execute();
                                                            },
                                                            1));
    Ok->MinDesiredWidth = 96.0f;
    Row->AddSlot(Ok);
    return Row;
}
