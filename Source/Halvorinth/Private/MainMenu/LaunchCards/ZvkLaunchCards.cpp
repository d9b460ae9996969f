/*
 * Assembles a launch card from the inside out: the course picture with its badge, the title, the
 * blurb and a strip with the readout and action button go into a column, the column into a painted
 * face, and the face into the clickable card. The face needs the card's hover state before the
 * card exists, so both share a small holder that is filled last. After that the picture host alone
 * keeps working, asking for the course id on a timer and rebuilding its picture when the id
 * differs.
 */
#include "Game/MainMenu/Public/ZvkLaunchCards.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr double ArtPeriod = 0.5;
constexpr uint8_t ActionButtonKind = 8;

// Filled once the card's button exists.
struct FCardHolder
{
    // Weak, because the card owns the face and the face's hover binding owns this holder. A shared
    // pointer here would close the circle and the card would never be freed.
    std::weak_ptr<SZvkLaunchCard> Card;
    bool IsHovered() const
    {
        // Until Make has stored the card, and after the card has gone, the lock yields null and
        // the answer is "not hovered".
        const auto Live = Card.lock();
        return Live && Live->IsHovered();
    }
};

// The picture host: rebuilds its picture when the course id changes, on
// a half-second timer that starts with its first frame in an application
// and lasts as long as the host.
class SArtHost : public hv::SingleChildWidget
{
public:
    SArtHost(hv::Attribute<std::string> InCourseId, std::shared_ptr<const FZvkCoursePictures> InPictures)
        : CourseId(std::move(InCourseId)), Pictures(std::move(InPictures))
    {
    }

    // The comparison ignores case like the picture lookup does, so a change from "hv_vector" to
    // "HV_Vector" keeps the present widget.
    void Refresh()
    {
        const std::string Id = CourseId.Get();
        // Two empty ids are equal: nothing shows until there is an id.
        if (hv::ZvkEqualsIgnoreCase(Id, LastId))
            return;
        LastId = Id;
        SetContent(ZvkBuildCourseArt(Pictures, Id));
    }

    void Tick(const hv::UiGeometry&, double, float) override
    {
        hv::UiApp* App = GetApp();
        // The host has no application until it is in a shown tree, so the timer cannot be started
        // in the constructor. The flag keeps later frames from registering a second one.
        if (bTimerStarted || !App)
            return;
        bTimerStarted = true;
        // The callback holds the host weakly, so a registered timer does not keep the host alive.
        const std::weak_ptr<SArtHost> Self = std::static_pointer_cast<SArtHost>(shared_from_this());
        App->RegisterActiveTimer(shared_from_this(), ArtPeriod, [Self](double) {
            if (const auto Live = Self.lock())
                Live->Refresh();
            return true;
        });
    }

private:
    hv::Attribute<std::string> CourseId;
    std::shared_ptr<const FZvkCoursePictures> Pictures;
    std::string LastId;
    bool bTimerStarted = false;
};

// Gives the content a fixed height and centres it vertically, so the rows of a card keep their
// places whatever the font's own line height.
std::shared_ptr<hv::SizeBox> Sized(std::shared_ptr<hv::Widget> Content, float Height)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HeightOverride = Height;
    Box->VerticalAlignment = hv::VAlign::Center;
    return Box;
}

// The colour goes through ZvkUiDisplayColor here, so callers pass it unconverted and must not
// convert it themselves.
std::shared_ptr<hv::TextBlock> Text(hv::Attribute<std::string> Words, float Px, bool bBold, const hv::LinearColor& Color)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Words));
    Block->Font = ZvkUiWidgetFont(Px, bBold);
    Block->ColorAndOpacity = ZvkUiDisplayColor(Color);
    return Block;
}

std::shared_ptr<hv::Widget> MakePicture(const SZvkLaunchCard::FArguments& Arguments, const std::shared_ptr<SArtHost>& Host)
{
    SZvkBevelBox::FArguments Badge;
    Badge.Bevel = uint8_t{20};
    Badge.Fill = FZvkFill(hv::LinearColor{0.0f, 0.0f, 0.0f, 0.72f});
    Badge.Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
    Badge.Content = Sized(Text(Arguments.BadgeText, 13.0f, true, White), 21.0f);
    auto BadgeBox = SZvkBevelBox::Make(std::move(Badge));
    BadgeBox->Tag = Arguments.Tag + "Badge";

    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(Host);
    // Added after the host, so the badge lies on top of the picture, 8 from its top left corner.
    Layers->AddSlot(BadgeBox).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({8.0f, 8.0f, 0.0f, 0.0f});
    return SZvkLaunchPicture::Make(Layers);
}

std::shared_ptr<hv::Widget> MakeTitle(const SZvkLaunchCard::FArguments& Arguments)
{
    auto Title = Text(Arguments.Title, 32.0f, true, White);
    Title->Tag = Arguments.Tag + "Title";
    Title->ShadowOffset = {0.0f, 2.0f};
    Title->ShadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    return Sized(Title, 35.0f);
}

std::shared_ptr<hv::Widget> MakeBlurb(const SZvkLaunchCard::FArguments& Arguments)
{
    auto Blurb = Text(Arguments.BlurbText, 15.0f, false, {0.564712f, 0.610496f, 0.686685f, 1.0f});
    Blurb->Tag = Arguments.Tag + "Blurb";
    // The row has a fixed height of 20, so a text too wide for the card ends in an ellipsis.
    Blurb->bEllipsisOnOverflow = true;
    return Sized(Blurb, 20.0f);
}

// Takes the arguments by non-const reference because it moves OnAction out of them. Nothing may
// read OnAction afterwards.
std::shared_ptr<hv::Widget> MakeStrip(SZvkLaunchCard::FArguments& Arguments)
{
    SZvkBevelBox::FArguments Strip;
    Strip.Bevel = uint8_t{6};
    Strip.Fill = FZvkFill::Palette("Field");
    Strip.Padding = hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f};
    Strip.Content = Arguments.Readout;
    auto Readout = SZvkBevelBox::Make(std::move(Strip));
    Readout->Tag = Arguments.Tag + "Ro";

    FZvkClick OnAction = std::move(Arguments.OnAction);
    auto Action = ZvkMakeTextButton(Arguments.ActionTag, Arguments.ActionLabel, std::move(OnAction), ActionButtonKind);
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // The readout takes the width that the action button leaves.
    Row->AddSlot(Readout).Fill(1.0f).Pad({0.0f, 0.0f, 10.0f, 0.0f});
    Row->AddSlot(Action);
    auto Box = hv::MakeWidget<hv::SizeBox>(Row);
    Box->HeightOverride = 38.0f;
    return Box;
}
}

std::shared_ptr<SZvkLaunchCard> SZvkLaunchCard::Make(FArguments Arguments)
{
    const auto Holder = std::make_shared<FCardHolder>();
    const auto Host = hv::MakeWidget<SArtHost>(Arguments.CourseId, Arguments.Pictures);
    // Builds the first picture at once. Without this call the card would stay without one until
    // the timer first runs, half a second after the host's first frame.
    Host->Refresh();

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    // The picture gets the height that is left over. The other rows take 47, 24 and 58 with their
    // padding and the picture's own top padding 10, so a column 400 high leaves 261 for it.
    Column->AddSlot(MakePicture(Arguments, Host)).Fill(1.0f).Pad({10.0f, 10.0f, 10.0f, 0.0f});
    Column->AddSlot(MakeTitle(Arguments)).Pad({14.0f, 12.0f, 14.0f, 0.0f});
    Column->AddSlot(MakeBlurb(Arguments)).Pad({14.0f, 4.0f, 14.0f, 0.0f});
    Column->AddSlot(MakeStrip(Arguments)).Pad({10.0f, 10.0f, 10.0f, 10.0f});

    SZvkLaunchCardFace::FArguments Face;
    Face.Content = Column;
    // Bound, not read once: the face asks the holder each time it evaluates the attribute, which
    // works although the card is created further down.
    Face.Hovered = hv::Attribute<bool>::Bind([Holder] { return Holder->IsHovered(); });

    auto Card = hv::MakeWidget<SZvkLaunchCard>(SZvkLaunchCardFace::Make(std::move(Face)));
    Card->Tag = Arguments.Tag;
    Card->Style = ZvkStyleSetButtonStyle("HV.Button");
    Card->HorizontalAlignment = hv::HAlign::Fill;
    Card->VerticalAlignment = hv::VAlign::Fill;
    // The kit button asks for the click sound before this runs.
    Card->OnClicked = std::move(Arguments.OnCard);
    // From here on the hover binding finds the card. Without this line the face would never show
    // as hovered.
    Holder->Card = Card;
    return Card;
}
