/*
 * Builds the chat window's widget tree once, then keeps it in step with State, which holds the
 * channel, rows, selection and scroll position. Many attributes are bound to State and read it
 * when evaluated, while log rows, the nick list and the private panel are rebuilt from dirty flags
 * in Tick, or at once by RebuildNow. Mouse and key handlers change State instead of the widgets.
 * Typed text passes through OnEntryChanged for cleaning and leaves through OnEntryCommitted. Make
 * has to create the window, because Build needs shared_from_this, and callbacks hold the window
 * weakly so that its own children do not keep it alive.
 */
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Window/ZvkChatNameHost.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Game/RaceOverlay/Public/ZvkAdminLoginLine.h"
#include "Game/RaceOverlay/Public/ZvkOverlayChips.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Game/RaceOverlay/Public/ZvkPaintBox.h"

#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Chat/Public/ZvkEmojiButtonFace.h"
#include "Game/Chat/Public/ZvkLogScrollBar.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkCountryFlag.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <cstdio>

namespace
{
// A log area is never taller than this many rows, so older ones get no widget.
constexpr size_t MostRowWidgets = 64;
// Width of the nick column whenever it is visible; Build hides the column in narrow windows
// instead of shrinking it.
constexpr float NickColumnWidth = 230.0f;
// Step of one PageUp or PageDown; a wheel notch moves 3 lines and a drag past the edge moves 1.
constexpr int32_t PageLines = 10;

// Converts a linear colour to its display value before it becomes a brush, so theme colours used
// as backgrounds here should come through this helper.
hv::UiBrush Fill(const hv::LinearColor& Linear) { return hv::UiBrush::Color(ZvkUiDisplayColor(Linear)); }

// A row of the log: a click picks it, Shift extends, the right button keeps
// a selection it lands in.
class SChatRow : public hv::Border
{
public:
    using hv::Border::Border;
    // Called on the press, not the release, so the selection is already settled when the right
    // button's release opens the menu that counts it.
    std::function<void(bool bShift, bool bRight)> OnPicked;
    std::weak_ptr<SZvkChatWindow> Window;

    // Accepts the left and right buttons while the window is alive. The mouse is captured so that
    // a drag leaving the row still reports to it, which is what lets DragSelection run over other
    // rows and past the log's edge.
    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        const bool bRight = Event.Button == "RightMouseButton";
        if ((!bRight && Event.Button != "LeftMouseButton") || Window.expired())
            return hv::Reply::Unhandled();
        if (OnPicked)
            OnPicked(Event.Modifiers.bShift, bRight);
        // Remembered so that a move can tell a left drag from a right press, and so that the
        // release of a different button is ignored.
        PressedButton = Event.Button;
        return hv::Reply::Handled().CaptureMouse(shared_from_this());
    }
    hv::Reply OnMouseMove(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        const auto Owner = Window.lock();
        // A drag counts just while this row holds the capture and the left button began it. Moving
        // with the right button down must not change the selection its menu is about to act on.
        if (!Owner || PressedButton != "LeftMouseButton" || !GetApp() || GetApp()->GetMouseCaptor().get() != this)
            return hv::Reply::Unhandled();
        Owner->DragSelection(Event.ScreenPosition, hv::MonotonicSeconds());
        return hv::Reply::Handled();
    }
    hv::Reply OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        // The empty check rejects a release with no press before it, for example after the capture
        // was lost and PressedButton was cleared.
        if (Event.Button != PressedButton || PressedButton.empty())
            return hv::Reply::Unhandled();
        // Cleared before the menu or focus call, so anything those calls set off finds the press
        // already over.
        PressedButton.clear();
        if (const auto Owner = Window.lock())
        {
            // The right button opens the menu where it was released. The left one returns the
            // keyboard to the entry, and FocusEntry also scrolls the log to its newest line.
            if (Event.Button == "RightMouseButton")
                Owner->OpenLogMenu(Event.ScreenPosition);
            else
                Owner->FocusEntry();
        }
        return hv::Reply::Handled().ReleaseMouseCapture();
    }
    // An interrupted press forgets its button; otherwise a later release could be taken for the
    // end of that press.
    void OnMouseCaptureLost() override { PressedButton.clear(); }

private:
    std::string PressedButton;
};

std::string LowerText(const std::string& Text) { return hv::ZvkLowerAscii(Text); }

// Formats the number that tells equal names apart, so 2 gives "(2)". The buffer fits any 32-bit
// value: "(-2147483648)" takes 13 characters and the terminator.
std::string DuplicateText(int32_t Number)
{
    char Text[24];
    std::snprintf(Text, sizeof(Text), "(%d)", static_cast<int>(Number));
    return Text;
}
}

std::shared_ptr<SZvkChatWindow> SZvkChatWindow::Make(std::weak_ptr<IZvkChatWindowPawn> Pawn)
{
    // The window receives Pawn before the next line moves it into the name host; in the opposite
    // order the window would get an empty pointer.
    auto Window = hv::MakeWidget<SZvkChatWindow>(Pawn);
    Window->NameHost = std::make_shared<FZvkChatNameHost>(std::move(Pawn));
    // Runs after MakeWidget has put the window under shared ownership, since Build and MakeTab
    // call shared_from_this, which cannot work from the constructor.
    Window->Build();
    return Window;
}

// Makes one channel button whose look follows State through bound attributes, so switching channel
// needs no new tab widgets. Nested from the inside out are the label, the coloured face, the
// plate, the height box, the button and an outer box that carries the tag and the visibility.
std::shared_ptr<hv::Widget> SZvkChatWindow::MakeTab(int32_t Channel)
{
    std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    const hv::LinearColor Color = ZvkChatChannelColor(Channel);
    // Shared by the bindings below so that label, face, plate and height agree on which tab is
    // chosen. With the window gone it answers false and the tab looks unchosen.
    const auto IsOn = [Weak, Channel] {
        const auto Self = Weak.lock();
        return Self && Self->State.GetChannel() == Channel;
    };
    auto Label = ZvkMakeText(std::string(ZvkChatChannelLabel(Channel)), 14.0f, true, "Ink");
    // The chosen tab's label stands on its channel's colour, in dark ink.
    ZvkBindTextColor(*Label, [IsOn, Color] { return IsOn() ? hv::LinearColor{0.0056f, 0.0056f, 0.0056f, 1.0f} : Color; });
    auto Face = hv::MakeWidget<hv::Border>(Label);
    Face->Padding = hv::UiMargin{4.0f, 1.0f, 4.0f, 1.0f};
    Face->Background = hv::Attribute<hv::UiBrush>::Bind([IsOn, Color] { return IsOn() ? Fill(Color) : hv::UiBrush::NoDrawing(); });
    auto Swatch = hv::MakeWidget<hv::Border>();
    Swatch->Background = Fill(Color);
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(ZvkSizedBox(Swatch, 11.0f, 11.0f)).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    Row->AddSlot(Face).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({7.0f, 0.0f, 0.0f, 0.0f});
    auto Plate = hv::MakeWidget<hv::Border>(Row);
    Plate->Padding = hv::UiMargin{14.0f, 0.0f, 14.0f, 0.0f};
    Plate->Background = hv::Attribute<hv::UiBrush>::Bind([IsOn] {
        hv::LinearColor Css;
        ZvkParseCssColor(IsOn() ? "#59606d" : "#4d535f", Css);
        return Fill(Css);
    });
    auto Height = hv::MakeWidget<hv::SizeBox>(Plate);
    // The chosen tab is 34 high, the full height of the tab strip made in Build, and the others
    // are 29. With the bottom alignment set on the outer box, the chosen one stands 5 units above
    // its neighbours.
    Height->HeightOverride = hv::Attribute<float>::Bind([IsOn] { return IsOn() ? 34.0f : 29.0f; });
    auto Press = hv::MakeWidget<hv::Button>(Height);
    Press->OnClicked.Bind([Weak, Channel] {
        if (const auto Self = Weak.lock())
        {
            // The channel is set before Refresh, so that the refresh sees the new one; focus then
            // goes to the entry and typing can go on at once.
            Self->State.SetChannel(Channel);
            Self->Refresh();
            Self->FocusEntry();
        }
    });
    Press->Style = hv::ButtonStyle{hv::UiBrush::NoDrawing(), hv::UiBrush::NoDrawing(), hv::UiBrush::NoDrawing(), hv::UiBrush::NoDrawing(), {}, {}};
    auto Box = hv::MakeWidget<hv::SizeBox>(Press);
    Box->Tag = ZvkChatChannelTag(Channel);
    Box->VerticalAlignment = hv::VAlign::Bottom;
    // The server tab is shown without asking State, even if the window is gone, so the strip is
    // not left empty. Other channels appear while State offers them, and a collapsed tab leaves no
    // gap in the row.
    Box->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak, Channel] {
        const auto Self = Weak.lock();
        const bool bShown = Channel == FZvkChatChannels::Server || (Self && Self->State.IsOffered(Channel));
        return bShown ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    return Box;
}

void SZvkChatWindow::Build()
{
    std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    // Turns a getter of the state into a bound string that is read again at each evaluation. The
    // fallback stands in when the window no longer exists.
    const auto Text = [Weak](std::string (FZvkChatState::*Getter)() const, std::string Fallback) {
        return hv::Attribute<std::string>::Bind([Weak, Getter, Fallback] {
            const auto Self = Weak.lock();
            return Self ? (Self->State.*Getter)() : Fallback;
        });
    };

    auto Tabs = hv::MakeWidget<hv::HorizontalBox>();
    Tabs->AddSlot(ZvkMakeText(std::string("Send to"), 13.0f, true, "Ink")).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({4.0f, 0.0f, 8.0f, 0.0f});
    // Relies on the channel constants running without gaps from Global to Private; a channel
    // numbered outside that range gets no tab. The right padding of -1 makes neighbours overlap by
    // one unit, and Private is set apart by 6 on its left.
    for (int32_t Channel = FZvkChatChannels::Global; Channel <= FZvkChatChannels::Private; ++Channel)
        Tabs->AddSlot(MakeTab(Channel)).AutoSize().Pad({Channel == FZvkChatChannels::Private ? 6.0f : 0.0f, 0.0f, -1.0f, 0.0f});
    auto People = ZvkMakeTextButton(
        "ChatPeople", hv::Attribute<std::string>::Bind([Weak] {
            const auto Self = Weak.lock();
            // Uses the row count from the last RebuildNickList, so the label follows the list on
            // show and not the pawn's data directly.
            return Self ? Self->State.GetPeopleLabel(Self->NickRowCount) : std::string("People (0)");
        }),
        FZvkClick([Weak] {
            if (const auto Self = Weak.lock())
                Self->bPeopleShown = !Self->bPeopleShown;
        }),
        2, hv::Attribute<bool>::Bind([Weak] {
            const auto Self = Weak.lock();
            return Self && Self->bPeopleShown;
        }));
    Tabs->AddSlot(People).Fill().Align(hv::HAlign::Right, hv::VAlign::Center);

    LogBox = hv::MakeWidget<hv::VerticalBox>();
    LogBox->Tag = "ChatLog";
    LogList = hv::MakeWidget<hv::SizeBox>(LogBox);
    auto LogHolder = hv::MakeWidget<hv::Border>(LogList);
    LogHolder->Tag = "ChatLogArea";
    // Rows are stacked oldest first and held to the bottom. When they need more height than there
    // is, the clipping cuts the oldest at the top and the newest line stays in view.
    LogHolder->VerticalAlignment = hv::VAlign::Bottom;
    LogHolder->bClipToBounds = true;
    LogHolder->Padding = hv::UiMargin{10.0f, 8.0f, 10.0f, 8.0f};
    // Bound to the current tone, so a change of tone shows without a rebuild. The nick headers and
    // rows further down copy their colours when they are made.
    LogHolder->Background = hv::Attribute<hv::UiBrush>::Bind([] { return Fill(ZvkGetCurrentNameTone().Base); });
    // The private channel's conversation stands in the public log's place.
    const auto OffPrivate = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Self = Weak.lock();
        return Self && Self->State.GetChannel() == FZvkChatChannels::Private ? hv::Visibility::Collapsed : hv::Visibility::Visible;
    });
    LogHolder->VisibilityAttr = OffPrivate;

    NickPanel = hv::MakeWidget<hv::VerticalBox>();
    auto NickColumn = hv::MakeWidget<hv::Border>(NickPanel);
    NickColumn->Tag = "ChatNickList";
    NickColumn->bClipToBounds = true;
    NickColumn->VerticalAlignment = hv::VAlign::Top;
    NickColumn->Background = hv::Attribute<hv::UiBrush>::Bind([] { return Fill(ZvkGetCurrentNameTone().Base); });
    auto NickBox = hv::MakeWidget<hv::SizeBox>(NickColumn);
    NickBox->WidthOverride = NickColumnWidth;
    NickBox->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Self = Weak.lock();
        // A width of 0 means there has been no layout yet and counts as wide. At 700 the column is
        // hidden until People is pressed; from 730 upwards it stays visible and the toggle changes
        // nothing but the button's state.
        const bool bCompact = Self && Self->GetLastGeometry().Size.X > 0.0f && Self->GetLastGeometry().Size.X < 730.0f;
        return !bCompact || (Self && Self->bPeopleShown) ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    // Kept because GetRowsOnScreen compares each row's rectangle with this area.
    LogArea = LogHolder;
    auto Bar = hv::MakeWidget<SZvkLogScrollBar>();
    Bar->Tag = "ChatScrollBar";
    Bar->ScrollState = hv::Attribute<FZvkScrollThumb>::Bind([Weak] {
        const auto Self = Weak.lock();
        // The thumb depends on the rows seen in the last layout as well as on the line count and
        // the scroll position, so it follows a resized window or wrapped lines.
        return Self ? ZvkChatScrollThumb(Self->State.GetShownCount(), Self->GetRowsOnScreen(), Self->State.GetScrollBack()) : FZvkScrollThumb{};
    });
    Bar->VisibilityAttr = OffPrivate;
    auto Middle = hv::MakeWidget<hv::HorizontalBox>();
    Middle->AddSlot(LogHolder).Fill();
    Middle->AddSlot(BuildPrivatePanel()).Fill();
    Middle->AddSlot(Bar).AutoSize().Align(hv::HAlign::Fill, hv::VAlign::Fill);
    Middle->AddSlot(NickBox).AutoSize().Pad({4.0f, 0.0f, 0.0f, 0.0f});

    auto Prefix = ZvkMakeText(Text(&FZvkChatState::GetChannelLabel, std::string()), 15.0f, true, "Ink");
    Prefix->Tag = "ChatPrefix";
    ZvkBindTextColor(*Prefix, [Weak] {
        const auto Self = Weak.lock();
        return Self ? Self->State.GetChannelColor() : hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    });
    Entry = hv::MakeWidget<hv::EditableText>();
    Entry->Tag = "ChatEntry";
    Entry->Font = ZvkChatEntryStyle().Font;
    Entry->HintText = Text(&FZvkChatState::GetEntryPlaceholder, "Message this server\xE2\x80\xA6");
    Entry->OnTextChanged.Bind([Weak](const std::string& Typed) {
        if (const auto Self = Weak.lock())
            Self->OnEntryChanged(Typed);
    });
    Entry->OnTextCommitted.Bind([Weak](const std::string& Typed, hv::TextCommit How) {
        if (const auto Self = Weak.lock())
            Self->OnEntryCommitted(Typed, How);
    });
    // The popup works on the entry itself, so Entry must exist by now. The callback tells it
    // whether the chat is open, and says no once the window or the pawn is gone.
    EmojiPopup = std::make_shared<FZvkChatEmojiPopup>(Entry, [Weak] {
        const auto Self = Weak.lock();
        const std::shared_ptr<IZvkChatWindowPawn> Live = Self ? Self->State.LivePawn() : nullptr;
        return Live && Live->IsChatOpen();
    });
    auto Field = hv::MakeWidget<hv::Border>(Entry);
    Field->Tag = "ChatEntryField";
    Field->Padding = hv::UiMargin{9.0f, 0.0f, 9.0f, 0.0f};
    Field->VerticalAlignment = hv::VAlign::Center;
    Field->Background = Fill(FZvkUiStyle::GetColor("Field"));
    auto Send = ZvkMakeTextButton("ChatSend", std::string("Send"), FZvkClick([Weak] {
                                      if (const auto Self = Weak.lock())
                                      {
                                          // Takes the same path as the Enter key, so the button
                                          // and the key clean, submit and empty the entry alike.
                                          Self->OnEntryCommitted(Self->Entry->GetText(), hv::TextCommit::OnEnter);
                                          // Typing goes on in the entry after Send.
                                          Self->FocusEntry();
                                      }
                                  }));
    auto EntryRow = hv::MakeWidget<hv::HorizontalBox>();
    EntryRow->AddSlot(Prefix).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    EntryRow->AddSlot(BuildPrivateTo()).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    EntryRow->AddSlot(ZvkSizedBox(Field, -1.0f, 30.0f)).Fill();
    EmojiButton = ZvkMakeButton("ChatEmojiButton", ZvkMakeEmojiButtonFace(ZvkToWidgetFont(FZvkUiStyle::UiFont(14.0f, true))), FZvkClick([Weak] {
                                    if (const auto Self = Weak.lock())
                                        Self->EmojiPopup->TogglePicker();
                                }));
    EntryRow->AddSlot(EmojiButton)
        .AutoSize()
        .Pad({6.0f, 0.0f, 0.0f, 0.0f});
    EntryRow->AddSlot(Send).AutoSize().Pad({6.0f, 0.0f, 0.0f, 0.0f});

    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->Tag = "ChatWindowBody";
    Body->AddSlot(ZvkSizedBox(Tabs, -1.0f, 34.0f, "ChatTabs")).AutoSize();
    // The popup floats over the log, just above the entry row, and leaves
    // the log where it is.
    auto LogLayers = hv::MakeWidget<hv::Overlay>();
    LogLayers->Tag = "ChatLogLayers";
    LogLayers->AddSlot(Middle);
    LogLayers->AddSlot(EmojiPopup->GetHost()).Align(hv::HAlign::Left, hv::VAlign::Bottom);
    Body->AddSlot(LogLayers).Fill().Pad({0.0f, 4.0f, 0.0f, 0.0f});
    // The status line and the key hints stand in the desktop window's title
    // and status bar, not in the body.
    Body->AddSlot(EntryRow).AutoSize().Pad({0.0f, 6.0f, 0.0f, 0.0f});
    SetContent(Body);
}

// Builds the widget for one log row. Text, clock, icon and wrap width are fixed here, while the
// background stays bound. RebuildLogWidgets reuses the widget as long as State returns the same
// row object, so a line edited in place would not show its new text.
std::shared_ptr<hv::Widget> SZvkChatWindow::MakeRowWidget(const std::shared_ptr<FZvkChatRow>& Row)
{
    ++RowWidgetsMade;
    std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    const FZvkChatLine& Line = Row->Line;
    const std::shared_ptr<IZvkChatWindowPawn> Live = State.LivePawn();
    // The row's key in the selection. Lines without a sequence number use their log index with the
    // top bit set: index 5 becomes 0x8000000000000005, and index 0 still gives a nonzero key. Zero
    // has to stay free, because it means no row and no anchor. HitTestRow and DragSelection
    // compute the same key, so the three must change together.
    const uint64_t Key = Line.Sequence != 0 ? Line.Sequence : static_cast<uint64_t>(Row->LogIndex) | (uint64_t{1} << 63);
    const bool bRecord = Line.Kind == EZvkChatLineKind::Record;
    // Podium places count just for record lines, and just from 1 to 3. A record in place 4, or a
    // chat line that carries a place, gets 0 and the plain look.
    const int32_t Place = bRecord && Line.Place >= 1 && Line.Place <= 3 ? Line.Place : 0;

    // The time is formatted once, when the row is made. Without a live pawn there is no clock to
    // convert with, so a placeholder is shown.
    auto Clock = ZvkMakeText(Live ? ZvkFormatChatClock(Live->LocalTicksNow(), Live->Now(), Line.Time) : std::string("[--:--]"), 14.0f, false, "Ink");
    FZvkColoredNameArgs Look;
    Look.Prefix = Line.Prefix;
    Look.Name = Line.Name;
    const std::string Shown = ZvkCleanShownText(Line.Text);
    // With a separate name the text needs its own separator, so "hi" becomes ": hi" after the
    // name. A text that already contains the name is shown as it stands.
    Look.Suffix = Line.bNameInText ? Shown : ": " + Shown;
    Look.Trailer = Line.Suffix;
    Look.TrailerColor = Line.SuffixColor;
    Look.bSuffixHasCodes = Line.Kind == EZvkChatLineKind::Chat && !Line.bNameInText;
    Look.Font = ZvkChatEntryStyle().Font;
    Look.NameFont = ZvkToWidgetFont(FZvkUiStyle::UiFont(15.0f, true));
    Look.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Look.bNoDarkOutline = true;
    Look.PodiumPlace = Place;
    Look.bAutoWrapText = true;
    // Wrapping uses fixed widths instead of the slot's actual size. A room line has 22 less than
    // the usual 520, which is the 16 of its door icon plus the 6 of padding that comes with it.
    // Changing the icon's size or padding means changing 498 too.
    Look.WrapTextAt = Place != 0 ? 476.0f : Line.Kind == EZvkChatLineKind::Room ? 498.0f : 520.0f;
    Look.OverflowPolicy = EZvkTextOverflow::Clip;
    auto Message = SZvkColoredName::Make(std::move(Look));
    Message->Tag = "ChatLineText";

    auto Content = hv::MakeWidget<hv::HorizontalBox>();
    Content->AddSlot(ZvkSizedBox(Clock, -1.0f, 21.0f)).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top);
    if (Line.Kind == EZvkChatLineKind::Room)
    {
        // A racer leaving shows the closed door, everything else the open one.
        auto Door = SZvkIcon::Make(LowerText(Line.Text).find("left") != std::string::npos ? "door0" : "door1", 16.0f);
        Door->Tag = "ChatLineIcon";
        auto DoorBox = ZvkSizedBox(Door, -1.0f, 21.0f);
        DoorBox->VerticalAlignment = hv::VAlign::Center;
        Content->AddSlot(DoorBox).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({6.0f, 0.0f, 0.0f, 0.0f});
    }
    auto MessageBox = hv::MakeWidget<hv::SizeBox>(Message);
    // Matches the 21 of the clock's box, so a single line sits level with the time. A wrapped
    // message grows downwards while the clock stays beside its first line.
    MessageBox->MinDesiredHeight = 21.0f;
    MessageBox->VerticalAlignment = hv::VAlign::Center;
    Content->AddSlot(MessageBox).Fill().Align(hv::HAlign::Fill, hv::VAlign::Top).Pad({6.0f, 0.0f, 0.0f, 0.0f});

    // A record line carries a white bar inside its left edge.
    std::shared_ptr<hv::Widget> Inner = Content;
    if (bRecord)
    {
        auto Bar = hv::MakeWidget<hv::Border>();
        Bar->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
        auto WithBar = hv::MakeWidget<hv::HorizontalBox>();
        WithBar->AddSlot(ZvkSizedBox(Bar, 3.0f, -1.0f)).AutoSize();
        WithBar->AddSlot(Content).Fill().Pad({1.0f, 0.0f, 0.0f, 0.0f});
        Inner = WithBar;
    }
    auto Widget = hv::MakeWidget<SChatRow>(Inner);
    char Tag[32];
    std::snprintf(Tag, sizeof(Tag), "ChatLog_%d", static_cast<int>(Row->LogIndex));
    Widget->Tag = Tag;
    // A record row has no left padding because its bar takes 3 and the gap after it 1. Together
    // they equal the 4 of other rows, so the clocks line up.
    Widget->Padding = hv::UiMargin{bRecord ? 0.0f : 4.0f, 1.0f, 4.0f, 1.0f};
    // Bound, so selecting a row recolours it without a rebuild. Selection is tested first and
    // therefore covers the stripe of a record line.
    Widget->Background = hv::Attribute<hv::UiBrush>::Bind([Weak, Key, bRecord] {
        const auto Self = Weak.lock();
        if (Self && Self->State.IsSelected(Key))
            return Fill(ZvkGetCurrentNameTone().Selection);
        return bRecord ? Fill(ZvkGetCurrentNameTone().Stripe) : hv::UiBrush::NoDrawing();
    });
    Widget->Window = Weak;
    // The key is captured by value, so a click needs nothing from the row object.
    Widget->OnPicked = [Weak, Key](bool bShift, bool bRight) {
        if (const auto Self = Weak.lock())
            Self->ClickRow(Key, bShift, bRight);
    };
    return Widget;
}

void SZvkChatWindow::ClickRow(uint64_t Key, bool bShift, bool bRight)
{
    // A right press inside the selection leaves it alone, so the menu can copy several lines; on
    // any other row it selects that row by itself.
    if (bRight)
    {
        if (!State.IsSelected(Key))
            State.SetSelection(Key, Key);
        return;
    }
    // Shift keeps the old anchor and moves the other end. With the anchor at 12, a Shift click on
    // 15 sets 12 to 15. If there is no anchor yet, a Shift click selects one row like a plain
    // click.
    const uint64_t Anchor = bShift && State.GetSelectionAnchor() != 0 ? State.GetSelectionAnchor() : Key;
    State.SetSelection(Anchor, Key);
}

// Returns the key of the row under the point, or 0. On a miss OutSide tells where the point lies:
// for rows spanning 100 to 400 in height, 90 gives -1, 410 gives 1, and 250 beside the rows gives
// 0.
uint64_t SZvkChatWindow::HitTestRow(hv::UiVec Screen, int32_t& OutSide) const
{
    OutSide = 0;
    float Top = 0.0f;
    float Bottom = 0.0f;
    bool bAny = false;
    for (const auto& [Row, Widget] : RowWidgets)
    {
        const hv::UiRect Rect = Widget->GetLastGeometry().ScreenRect();
        // Rows without a size have not been laid out, and their rectangles would spoil the extent
        // worked out below.
        if (Rect.W <= 0.0f || Rect.H <= 0.0f)
            continue;
        if (Widget->GetLastGeometry().ContainsScreenPoint(Screen))
            return Row->Line.Sequence != 0 ? Row->Line.Sequence : static_cast<uint64_t>(Row->LogIndex) | (uint64_t{1} << 63);
        // RowWidgets is an unordered map, so the extent is gathered with min and max; the first or
        // last entry visited need not be the top or bottom row.
        Top = bAny ? std::min(Top, Rect.Y) : Rect.Y;
        Bottom = bAny ? std::max(Bottom, Rect.Y + Rect.H) : Rect.Y + Rect.H;
        bAny = true;
    }
    if (bAny)
        OutSide = Screen.Y < Top ? -1 : Screen.Y > Bottom ? 1 : 0;
    return 0;
}

// Extends the selection from its anchor to the pointer. Over a row it takes that row; above or
// below the rows it scrolls and takes the edge row. Mouse moves drive it, so a pointer held still
// does not go on scrolling.
void SZvkChatWindow::DragSelection(hv::UiVec Screen, double Now)
{
    const uint64_t Anchor = State.GetSelectionAnchor();
    // The anchor is set by the press, so zero means there is nothing to extend, for instance after
    // the selection was cleared.
    if (Anchor == 0)
        return;
    int32_t Side = 0;
    if (const uint64_t Key = HitTestRow(Screen, Side))
        return State.SetSelection(Anchor, Key);
    const std::vector<std::shared_ptr<FZvkChatRow>>& Rows = State.GetRows();
    if (Side == 0 || Rows.empty())
        return;
    // Limits scrolling to one line per 0.05 seconds however often the mouse reports. Between those
    // steps the selection is still extended to the edge row.
    if (Now >= NextAutoScroll)
    {
        NextAutoScroll = Now + 0.05;
        // Positive steps go back to older lines and negative ones towards the newest, as with the
        // wheel and the page keys.
        State.ScrollLog(Side < 0 ? 1 : -1);
        // The rows are rebuilt at once and not left to Tick, because the edge row picked next must
        // come from the scrolled log.
        RebuildLogWidgets();
    }
    // The row at the edge the pointer is past, of those with a widget.
    const size_t First = State.GetRows().size() > MostRowWidgets ? State.GetRows().size() - MostRowWidgets : 0;
    // With 100 rows First is 36, so a pointer above takes row 36, the oldest with a widget, and
    // one below takes row 99. First must follow the same rule as in RebuildLogWidgets.
    const std::shared_ptr<FZvkChatRow>& Edge = Side < 0 ? State.GetRows()[First] : State.GetRows().back();
    State.SetSelection(Anchor, Edge->Line.Sequence != 0 ? Edge->Line.Sequence : static_cast<uint64_t>(Edge->LogIndex) | (uint64_t{1} << 63));
}

// Counts the rows that overlap the log area and were painted. A partly cut row counts: in an area
// from 100 to 300, a row from 90 to 111 is included, while one that ends exactly at 100 is not.
int32_t SZvkChatWindow::GetRowsOnScreen() const
{
    if (!LogArea)
        return 0;
    const hv::UiRect Area = LogArea->GetLastGeometry().ScreenRect();
    int32_t Count = 0;
    for (const auto& [Row, Widget] : RowWidgets)
    {
        const hv::UiRect Rect = Widget->GetLastGeometry().ScreenRect();
        const bool bInside = Rect.H > 0.0f && Rect.Y < Area.Y + Area.H && Rect.Y + Rect.H > Area.Y;
        Count += bInside && Widget->WasPainted() ? 1 : 0;
    }
    return Count;
}

// LogMenu keeps its value after the menu closes, so a nonzero handle proves nothing and the app
// has to be asked.
bool SZvkChatWindow::IsLogMenuOpen() const { return LogMenu != 0 && GetApp() && GetApp()->IsPopupOpen(LogMenu); }

void SZvkChatWindow::OpenLogMenu(hv::UiVec Screen)
{
    hv::UiApp* App = GetApp();
    if (!App)
        return;
    // A second right click replaces the open menu, so one log menu at most is up and LogMenu
    // refers to the newest.
    if (IsLogMenuOpen())
        App->ClosePopup(LogMenu);
    std::weak_ptr<SZvkChatWindow> Weak = std::static_pointer_cast<SZvkChatWindow>(shared_from_this());
    // Counted once for the label and the enabled state; the menu does not follow later changes.
    // One line reads "Copy", three read "Copy 3 lines", and none leaves the item disabled.
    const int32_t Selected = State.GetSelectedCount();
    std::vector<FZvkMenuItem> Items(2);
    Items[0].Tag = "ChatLogMenu.Copy";
    Items[0].Label = Selected < 2 ? std::string("Copy") : "Copy " + std::to_string(Selected) + " lines";
    Items[0].Hint = "Ctrl+C";
    Items[0].IsEnabled = Selected > 0;
    Items[0].OnClicked.Bind([Weak] {
        if (const auto Self = Weak.lock())
        {
            Self->GetApp()->ClosePopup(Self->LogMenu);
            Self->CopySelection();
        }
    });
    Items[1].Tag = "ChatLogMenu.SelectAll";
    Items[1].Label = "Select all lines";
    Items[1].IsEnabled = !State.GetRows().empty();
    Items[1].OnClicked.Bind([Weak] {
        if (const auto Self = Weak.lock())
        {
            Self->GetApp()->ClosePopup(Self->LogMenu);
            Self->State.SelectAll();
        }
    });
    hv::UiApp::PopupOptions Options;
    Options.Owner = Weak;
    LogMenu = App->OpenPopup(ZvkMakeMenuContent(Items, 220.0f), Screen, Options);
}

hv::Reply SZvkChatWindow::OnMouseWheel(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // The private conversation does not use the log's scroll position, so there the wheel is left
    // for others to handle. The same goes for an event without vertical movement or a window
    // without a live pawn.
    if (!State.LivePawn() || Event.WheelDelta == 0.0f || State.GetChannel() == FZvkChatChannels::Private)
        return hv::Reply::Unhandled();
    State.ScrollLog(Event.WheelDelta > 0.0f ? 3 : -3);
    return hv::Reply::Handled();
}

hv::Reply SZvkChatWindow::OnPreviewMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // A press outside the open picker closes it and goes on to what it
    // landed on; the emoji button toggles the picker itself.
    const auto Outside = [&Event](const std::shared_ptr<hv::Widget>& Widget) {
        // A widget that does not exist counts as outside, so it cannot keep the picker open.
        return !Widget || !Widget->GetLastGeometry().ContainsScreenPoint(Event.ScreenPosition);
    };
    // Leaving the emoji button out matters: this would close the picker on the press, and the
    // button's own toggle would then open it again. Suggestions are not affected, since the test
    // is for the picker mode.
    if (EmojiPopup->GetMode() == EZvkEmojiPopupMode::Picker && Outside(EmojiPopup->GetHost()) && Outside(EmojiButton))
        EmojiPopup->Dismiss();
    return hv::Reply::Unhandled();
}

hv::Reply SZvkChatWindow::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // Presses on a row are reported as handled by SChatRow, so a selection just made there is not
    // undone here. A right press keeps the selection.
    if (Event.Button == "LeftMouseButton")
        State.ClearSelection();
    return hv::Reply::Unhandled();
}

// Lays out the newest rows again, reusing widgets by row object and making new ones for rows not
// seen before. With 100 rows, the last 64 get a widget, starting at index 36.
void SZvkChatWindow::RebuildLogWidgets()
{
    // Has to come first, since the loop below reads the list that this brings up to date.
    State.RebuildRows();
    const std::vector<std::shared_ptr<FZvkChatRow>>& Rows = State.GetRows();
    const size_t First = Rows.size() > MostRowWidgets ? Rows.size() - MostRowWidgets : 0;
    std::unordered_map<const FZvkChatRow*, std::shared_ptr<hv::Widget>> Kept;
    // Emptying the box does not destroy the widgets to be reused, because RowWidgets still holds
    // them until the end of this method.
    LogBox->ClearChildren();
    for (size_t At = First; At < Rows.size(); ++At)
    {
        const auto Found = RowWidgets.find(Rows[At].get());
        std::shared_ptr<hv::Widget> Widget = Found != RowWidgets.end() ? Found->second : MakeRowWidget(Rows[At]);
        LogBox->AddSlot(Widget).AutoSize().Pad({0.0f, 0.0f, 0.0f, 1.0f});
        Kept.emplace(Rows[At].get(), std::move(Widget));
    }
    // Replacing the map drops the widgets of rows that are no longer laid out. Doing it earlier
    // would leave the loop nothing to reuse.
    RowWidgets = std::move(Kept);
}

namespace
{
hv::LinearColor Black(float Alpha)
{
    return {0.0f, 0.0f, 0.0f, Alpha};
}

std::shared_ptr<hv::Widget> MakeNickHeader(const FZvkNickRoom& Room)
{
    auto Title = hv::MakeWidget<hv::HorizontalBox>();
    if (!Room.Country.empty())
    {
        auto Flag = hv::MakeWidget<hv::ScaleBox>(SZvkCountryFlag::Make({Room.Country}));
        Title->AddSlot(ZvkSizedBox(Flag, 18.0f, 11.0f, "ChatNickFlag"))
            .AutoSize()
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({0.0f, 0.0f, 6.0f, 0.0f});
    }
    Title->AddSlot(ZvkMakeText(Room.Title, 13.0f, true, "NameInk")).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    // A negative count means the room has no number to show; zero is a real count and is printed.
    if (Room.Count >= 0)
        Title->AddSlot(ZvkMakeText(std::to_string(Room.Count), 13.0f, false, "Ink"))
            .AutoSize()
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({6.0f, 0.0f, 0.0f, 0.0f});
    auto Header = hv::MakeWidget<SZvkPaintBox>(Title);
    Header->Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
    Header->TopColor = ZvkGetCurrentNameTone().Header;
    Header->BottomColor = ZvkGetCurrentNameTone().Header;
    Header->Edges = std::vector<FZvkEdgeBand>{{2, true, 1, Black(0.16f)}};
    return ZvkSizedBox(Header, -1.0f, 22.0f, Room.Tag);
}

// Builds one person's line: icon, name with an optional number, then the sub text and modifier
// chips at the right. The whole row is wrapped in a name hit, which finds its host through a weak
// pointer when asked.
std::shared_ptr<hv::Widget> MakeNickRow(const FZvkNickRow& Person, int32_t Stripe, const std::weak_ptr<IZvkNameHitHost>& Host)
{
    FZvkColoredNameArgs Look;
    Look.Name = Person.Name;
    Look.Font = ZvkToWidgetFont(FZvkUiStyle::UiFont(14.0f, true));
    Look.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Look.bNoDarkOutline = true;
    Look.OverflowPolicy = EZvkTextOverflow::Clip;
    auto Name = hv::MakeWidget<hv::HorizontalBox>();
    Name->AddSlot(SZvkColoredName::Make(std::move(Look))).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    if (Person.Duplicate >= 1)
        Name->AddSlot(ZvkMakeText(DuplicateText(Person.Duplicate), 13.0f, false, "Ink"))
            .AutoSize()
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({4.0f, 0.0f, 0.0f, 0.0f});
    auto Sub = hv::MakeWidget<hv::HorizontalBox>();
    Sub->AddSlot(ZvkMakeText(Person.SubText, 12.0f, false, "Ink")).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    if (const std::vector<std::string> Chips = ZvkModifierChipKeys(Person.Loadout); !Chips.empty())
        Sub->AddSlot(ZvkBuildModifierChips(Chips, false))
            .AutoSize()
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({4.0f, 0.0f, 0.0f, 0.0f});
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    auto Icon = SZvkIcon::Make(Person.Icon, 14.0f);
    Icon->Tag = "ChatNickIcon";
    Line->AddSlot(Icon).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(Name).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({6.0f, 0.0f, 6.0f, 0.0f});
    Line->AddSlot(Sub).AutoSize().Align(hv::HAlign::Right, hv::VAlign::Center);
    auto Plate = hv::MakeWidget<SZvkPaintBox>(Line);
    Plate->Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
    // The first row plain, the next striped, and so on; the player's own marked.
    const FZvkNameTone& Tone = ZvkGetCurrentNameTone();
    // The player's own row takes the selection colour whatever its number. Stripe starts at 1, so
    // odd rows are plain and even ones striped.
    const hv::LinearColor Ground = Person.bSelf ? Tone.Selection : Stripe % 2 == 0 ? Tone.Stripe : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
    Plate->TopColor = Ground;
    Plate->BottomColor = Ground;
    // The own row is framed: a dark line inside, a white one inside that.
    if (Person.bSelf)
        Plate->Edges = std::vector<FZvkEdgeBand>{{0, true, 2, Black(0.6f)},
                                                 {1, true, 2, Black(0.6f)},
                                                 {2, true, 2, Black(0.6f)},
                                                 {3, true, 2, Black(0.6f)},
                                                 {0, true, 1, {1.0f, 1.0f, 1.0f, 1.0f}},
                                                 {1, true, 1, {1.0f, 1.0f, 1.0f, 1.0f}},
                                                 {2, true, 1, {1.0f, 1.0f, 1.0f, 1.0f}},
                                                 {3, true, 1, {1.0f, 1.0f, 1.0f, 1.0f}}};
    // The tag holds at most the first 32 characters of the key; a shorter key is used whole.
    auto Row = ZvkSizedBox(Plate, -1.0f, 21.0f, "ChatNick_" + Person.Key.substr(0, 32));
    // One's own row names nobody; a shared name is told apart by the fingerprint alone.
    const std::string Print = Person.bSelf ? std::string() : Person.Fingerprint;
    const std::string Named = Person.bSelf || Person.bSharedName ? std::string() : Person.Name;
    return ZvkMakeNameHit([Host]() -> IZvkNameHitHost* { return Host.lock().get(); }, Print, Named, Row);
}
}

// Builds the whole list anew for the current channel, with a header for each room and then its
// people. Without a live pawn it returns early, leaving the old list in place and the dirty flag
// set for a later Tick.
void SZvkChatWindow::RebuildNickList()
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = State.LivePawn();
    if (!Live)
        return;
    State.bNickListDirty = false;
    NickPanel->ClearChildren();
    // Restarted here and raised once per person, since the People label shows it as the total. It
    // runs on across rooms: after a first room with 3 people, the next room begins with row 4,
    // which is striped.
    NickRowCount = 0;
    for (const FZvkNickRoom& Room : ZvkBuildNickRooms(*Live, State.GetChannel()))
    {
        NickPanel->AddSlot(MakeNickHeader(Room)).AutoSize();
        for (const FZvkNickRow& Person : Room.Rows)
            NickPanel->AddSlot(MakeNickRow(Person, ++NickRowCount, NameHost)).AutoSize();
    }
}

// Rebuilds the three parts whatever their dirty flags say and even while the chat is closed, for
// callers that cannot wait for the next Tick.
void SZvkChatWindow::RebuildNow()
{
    if (!State.LivePawn())
        return;
    RebuildLogWidgets();
    RebuildNickList();
    RebuildPrivateWidgets();
}

void SZvkChatWindow::Tick(const hv::UiGeometry&, double, float)
{
    // While the chat is closed nothing is rebuilt and the flags stay set, so changes that pile up
    // cost one rebuild when it opens.
    const std::shared_ptr<IZvkChatWindowPawn> Live = State.LivePawn();
    if (!Live || !Live->IsChatOpen())
        return;
    if (State.bRowsDirty)
        RebuildLogWidgets();
    if (State.bNickListDirty)
        RebuildNickList();
    if (State.bPrivateDirty)
        RebuildPrivateWidgets();
}

// Returns whether the text reached the clipboard. An empty selection gives false and leaves the
// clipboard as it was; the error text is not passed on, so callers learn of a failure just from
// the result.
bool SZvkChatWindow::CopySelection()
{
    const std::string Text = State.GetSelectionText();
    if (Text.empty() || !GetApp())
        return false;
    std::string Error;
    return GetApp()->GetClipboard().SetText(Text, Error);
}

void SZvkChatWindow::FocusEntry()
{
    // Giving focus to the entry also leaves any scrolled-back position, so call this when the
    // player is about to type and not merely to move the focus.
    State.ScrollToNewest();
    if (GetApp() && Entry)
        GetApp()->SetKeyboardFocus(Entry);
}

// Decides who gets a key, and the order matters: the emoji popup first, then the window's own
// shortcuts, then log scrolling. Keys left unhandled go on to the focused widget.
hv::Reply SZvkChatWindow::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = State.LivePawn();
    if (!Live || !Live->IsChatOpen())
        return hv::Reply::Unhandled();
    // The popup is asked before Tab and Escape are looked at, so a key it uses neither changes the
    // channel nor closes the chat.
    if (EmojiPopup->HandleKey(Event))
        return hv::Reply::Handled();
    // The open picker pages and moves with the keys the log would take.
    if (EmojiPopup->GetMode() == EZvkEmojiPopupMode::Picker)
        return hv::Reply::Unhandled();
    if (Event.Key == "Tab")
    {
        // Holding Tab down changes the channel once. The repeats are still swallowed, so they do
        // not reach the entry or move the focus.
        if (!Event.bRepeat)
        {
            State.CycleChannel();
            Refresh();
        }
        return hv::Reply::Handled();
    }
    if (Event.Key == "Escape")
    {
        // The selection is dropped before closing, so the chat does not open again with old lines
        // marked.
        State.ClearSelection();
        Live->CloseChat();
        return hv::Reply::Handled();
    }
    // The entry's own selection copies as the entry does.
    if (Event.Key == "C" && Event.Modifiers.bControl && !Event.Modifiers.bAlt && State.GetSelectedCount() > 0 &&
        !(Entry && Entry->GetEditState().HasSelection()))
    {
        // The key is taken even if the clipboard refuses the text, because the result is not
        // looked at.
        CopySelection();
        return hv::Reply::Handled();
    }
    // The private panel shows the whole conversation: nothing to scroll.
    if (State.GetChannel() == FZvkChatChannels::Private)
        return hv::Reply::Unhandled();
    if (Event.Key == "PageUp" || Event.Key == "PageDown")
    {
        // PageUp moves 10 lines back and PageDown 10 towards the newest; keeping the position
        // within the log is left to State.
        State.ScrollLog(Event.Key == "PageUp" ? PageLines : -PageLines);
        return hv::Reply::Handled();
    }
    if (Event.Key == "End")
    {
        State.ScrollToNewest();
        return hv::Reply::Handled();
    }
    return hv::Reply::Unhandled();
}

void SZvkChatWindow::SetEntryText(const std::string& Text)
{
    Entry->SetText(Text);
    // Called directly so that cleaning, font and masking are done before the caret is placed. The
    // text is read back from Entry both times, since cleaning may have changed it; a caret taken
    // from Text's length could lie past the end.
    OnEntryChanged(Entry->GetText());
    Entry->MoveCaretTo(Entry->GetText().size());
}

void SZvkChatWindow::OnEntryChanged(const std::string& Text)
{
    // Set while this class writes to the entry itself. Without it the SetText below could call
    // back into this method while it is still running.
    if (bSettingText)
        return;
    const std::string Clean = ZvkCleanEntryText(Text);
    // The entry is rewritten just when cleaning changed something, so ordinary typing leaves the
    // widget's own text and caret alone.
    if (Clean != Text)
    {
        bSettingText = true;
        Entry->SetText(Clean);
        bSettingText = false;
    }
    // A keycap's digit must come from the emoji face to join its U+20E3.
    const bool bKeycap = ZvkHasKeycap(Entry->GetText());
    // The font is assigned just when the need for it changes, not on each keystroke.
    if (bKeycap != bUsesKeycapFont)
    {
        bUsesKeycapFont = bKeycap;
        Entry->Font = bKeycap ? ZvkChatEntryStyle().KeycapFont : ZvkChatEntryStyle().Font;
    }
    // An administrator's password is never shown as it is typed.
    Entry->bIsPassword = ZvkIsAdminLoginLine(Entry->GetText());
    // Comes last, so the suggestions are worked out from the cleaned text.
    EmojiPopup->UpdateSuggestions();
}

void SZvkChatWindow::OnEntryCommitted(const std::string& Text, hv::TextCommit How)
{
    // Commits for other reasons, such as the entry losing focus, must not send a half-written
    // message.
    if (How != hv::TextCommit::OnEnter)
        return;
    // The entry is emptied and the log scrolled to the newest line just when State accepts the
    // text. A refused message stays in the entry, so the player can change it or try again.
    if (State.SubmitText(ZvkCleanEntryText(Text), false))
    {
        bSettingText = true;
        Entry->SetText(std::string());
        bSettingText = false;
        State.ScrollToNewest();
    }
}
