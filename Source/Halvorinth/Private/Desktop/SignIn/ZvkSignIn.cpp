/*
 * Builds the sign-in window's body and keeps the automatic sign-in setting in step with the
 * profile folder. Construction reads the settings, Make then builds the widgets, and from there
 * the widgets reach back through weak pointers. Settings and ErrorText are the shared state: the
 * check box shows one, while the hint and the window height follow the other, so changing them is
 * enough to update the display. The button and the automatic start both end in SignIn.
 */
#include "Game/Desktop/Public/ZvkSignIn.h"

#include "Game/Desktop/Brand/ZvkBodyParts.h"
#include "Game/Desktop/Public/ZvkBrandArtwork.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr const char* HintSentence = "Choose Local race or Online from your desktop.";
}

// The fingerprint is used in state 1 only; the other labels ignore it, so it may be empty there.
std::string ZvkSignInProfileKeyLabel(uint8_t IdentityState, const std::string& Fingerprint)
{
    if (IdentityState == 1)
        return "Profile Key \xC2\xB7 " + Fingerprint;
    if (IdentityState == 0)
        return "Profile Key \xC2\xB7 created when you first play online";
    return "Profile Key needs attention";
}

// A failed read leaves its message in ErrorText, so the trouble shows in the hint from the first
// frame.
SZvkSignIn::SZvkSignIn(FArguments InArguments) : ProfileFolder(InArguments.ProfileFolder), OnSignIn(InArguments.OnSignIn)
{
    Tag = "SignIn.Body";
    ZvkReadSignInSettings(ProfileFolder, Settings, ErrorText);
}

// Building is a second step because it calls shared_from_this, which needs a shared pointer to own
// the object already. The arguments are not moved into the constructor, since Build still reads
// them.
std::shared_ptr<SZvkSignIn> SZvkSignIn::Make(FArguments Arguments)
{
    auto Made = hv::MakeWidget<SZvkSignIn>(Arguments);
    Made->Build(Arguments);
    return Made;
}

void SZvkSignIn::Build(FArguments& Arguments)
{
    // The callbacks below live in child widgets that this body owns. A shared pointer in them
    // would form a cycle and the body would never be freed.
    const std::weak_ptr<SZvkSignIn> Self = std::static_pointer_cast<SZvkSignIn>(shared_from_this());
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkSizedBox(SZvkBrandLockup::Make(true), -1.0f, 118.0f, "SignIn.Banner"));
    SZvkBevelBox::FArguments Rule;
    Rule.Fill = FZvkFill::Palette("Accent");
    Column->AddSlot(ZvkSizedBox(SZvkBevelBox::Make(std::move(Rule)), -1.0f, 5.0f));

    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{6};
    Frame.Padding = hv::UiMargin{4.0f};
    // The fallback icon is 96 wide, which fills the 104 picture box less 4 of padding on each
    // side.
    Frame.Content = Arguments.SidePanel ? Arguments.SidePanel : SZvkIcon::Make("person", 96.0f);
    auto Greeting = hv::MakeWidget<hv::VerticalBox>();
    Greeting->AddSlot(ZvkMakeText(std::string("Welcome"), 16.0f, false, "Ink"));
    FZvkColoredNameArgs Name;
    Name.Name = Arguments.PlayerName;
    Name.Font = ZvkUiWidgetFont(34.0f, true);
    Name.bNoDarkOutline = true;
    auto Named = SZvkColoredName::Make(std::move(Name));
    Named->Tag = "SignIn.Name";
    Greeting->AddSlot(Named).Pad({0.0f, 6.0f, 0.0f, 6.0f});
    Greeting->AddSlot(ZvkMakeTextButton("SignIn.Profile", Arguments.ProfileKeyLabel, Arguments.OnOpenIdentity, 2))
        .Align(hv::HAlign::Left, hv::VAlign::Top);
    auto Top = hv::MakeWidget<hv::HorizontalBox>();
    Top->AddSlot(ZvkSizedBox(SZvkBevelBox::Make(std::move(Frame)), 104.0f, 104.0f, "SignIn.Picture"));
    Top->AddSlot(Greeting).Fill(1.0f).Pad({18.0f, 0.0f, 18.0f, 0.0f});

    auto Main = hv::MakeWidget<hv::VerticalBox>();
    Main->AddSlot(Top);
    // The left padding of 122 is the picture's 104 plus the 18 gap beside it, which lines the box
    // up with the greeting.
    Main->AddSlot(ZvkMakeCheckBox(
                      "SignIn.Auto",
                      hv::Attribute<bool>::Bind([Self] {
                          const auto Held = Self.lock();
                          return Held && Held->Settings.bAutoSignIn;
                      }),
                      [Self](bool bOn) {
                          // The message can be dropped here because SetAutoSignIn also keeps it in
                          // ErrorText, where the hint finds it.
                          std::string Ignored;
                          if (const auto Held = Self.lock())
                              Held->SetAutoSignIn(bOn, Ignored);
                      },
                      std::string("Sign in automatically at startup"), 15.0f, 8.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Top)
        .Pad({122.0f, 16.0f, 0.0f, 0.0f});
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // An empty box takes the spare width and so pushes the button to the right edge.
    Buttons->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    auto Enter = hv::MakeWidget<hv::SizeBox>(ZvkMakeTextButton("SignIn.Enter", std::string("Sign In"),
                                                               [Self] {
                                                                   if (const auto Held = Self.lock())
                                                                       Held->SignIn();
                                                               },
                                                               1));
    Enter->MinDesiredWidth = 136.0f;
    Buttons->AddSlot(Enter);
    Main->AddSlot(Buttons).Pad({0.0f, 20.0f, 0.0f, 0.0f});
    Column->AddSlot(Main).Pad({24.0f, 22.0f, 24.0f, 18.0f});

    // Bound instead of set once, so a new or cleared error shows without anyone touching the text
    // block.
    auto Hint = hv::MakeWidget<hv::TextBlock>(hv::Attribute<std::string>::Bind([Self] {
        const auto Held = Self.lock();
        if (!Held || Held->ErrorText.empty())
            return std::string(HintSentence);
        return std::string(HintSentence) + "\n" + Held->ErrorText;
    }));
    Hint->Font = ZvkUiWidgetFont(14.0f, false);
    Hint->bAutoWrapText = true;
    Hint->Tag = "SignIn.Hint";
    Column->AddSlot(Hint).Fill(1.0f).Pad({8.0f, 4.0f, 8.0f, 4.0f});
    SetContent(Column);
}

// Returns what the callback returns, or false when none is bound.
bool SZvkSignIn::SignIn()
{
    if (!OnSignIn.IsBound())
        return false;
    // Marked before the callback runs, so a TryAutoSignIn made from inside it does nothing.
    bAutoSignInTried = true;
    return OnSignIn.Execute();
}

void SZvkSignIn::TryAutoSignIn()
{
    if (bAutoSignInTried)
        return;
    // Spent whether or not the setting is on: ticking the box afterwards takes effect with the
    // next body, not this one.
    bAutoSignInTried = true;
    if (Settings.bAutoSignIn)
        SignIn();
}

// The new value stays in Settings even when the write fails, so the box keeps it for this run
// while the file does not.
bool SZvkSignIn::SetAutoSignIn(bool bOn, std::string& OutError)
{
    Settings.bAutoSignIn = bOn;
    // Cleared first so that success is judged by this write alone and an older message does not
    // linger.
    ErrorText.clear();
    ZvkWriteSignInSettings(ProfileFolder, Settings, ErrorText);
    OutError = ErrorText;
    return ErrorText.empty();
}

// The answer changes whenever ErrorText does: the tests expect a height of 428 without a message
// and 485 with one.
hv::UiVec SZvkSignIn::GetLiveSize() const
{
    return {ZvkSignInWindowWidth, ErrorText.empty() ? ZvkSignInWindowHeight : ZvkSignInWindowHeightWithError};
}
