// The Graphics page's rows that reach past the pending copy: the weapon
// skins offered by the catalogue, the Quake III folder's Browse... button
// and the desktop's Reset window positions.
#include "Game/Desktop/Public/ZvkFolderBrowser.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Game/Settings/Public/ZvkQ3FolderBrowse.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
// Opening and closing must use the same id, or Finish would not close the folder window.
constexpr const char* FolderBrowserWindowId = "Win.Q3Folder";

// Adds each skin author once after the fixed text. Credits A, a, an empty one and B give "by A,
// B": the first spelling wins and empty credits are skipped. With no credits the fixed text stands
// alone.
std::string SkinRowHint(const std::vector<FZvkQ3Skin>& Skins)
{
    std::string Hint = "The gun with the Quake III look; its effects with both";
    std::vector<std::string> Credits;
    for (const FZvkQ3Skin& Skin : Skins)
    {
        if (Skin.Credit.empty())
            continue;
        bool bSeen = false;
        for (const std::string& Credit : Credits)
            bSeen = bSeen || hv::ZvkEqualsIgnoreCase(Credit, Skin.Credit);
        if (!bSeen)
            Credits.push_back(Skin.Credit);
    }
    for (size_t Index = 0; Index < Credits.size(); ++Index)
        Hint += (Index == 0 ? " \xC2\xB7 by " : ", ") + Credits[Index];
    return Hint;
}
}

// Returns null when there are no skins of this kind. Otherwise entry 0 is the plain Quake III look
// and entry N is skin N - 1, a shift that Shown and Choose must both keep.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildQ3SkinRow(const std::string& RowTag, const std::string& ComboTag, const std::string& Title,
                                                               EZvkQ3SkinKind Kind, FZvkTextField Field, const std::string& Keywords)
{
    // SkinsOfKind, when set, replaces the catalogue. Both closures share this one list, so
    // positions keep their meaning while the row exists.
    auto Skins = std::make_shared<const std::vector<FZvkQ3Skin>>(SkinsOfKind ? SkinsOfKind(Kind) : ZvkListSkinsOfKind(ZvkSkinCatalog(), Kind));
    if (Skins->empty())
        return nullptr;
    auto Entries = std::make_shared<std::vector<std::string>>();
    Entries->push_back("Quake III");
    for (const FZvkQ3Skin& Skin : *Skins)
        Entries->push_back(Skin.Name);

    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    // Turns the stored id into an entry: the id of skin 2 gives entry 3. An id that matches no
    // skin shows entry 0 but is left as stored.
    auto Shown = [Weak, Skins, Field]() -> int32_t {
        const auto Window = Weak.lock();
        if (!Window)
            return 0;
        const std::string& Chosen = Window->Pending().*Field;
        for (size_t Index = 0; Index < Skins->size(); ++Index)
            if (hv::ZvkEqualsIgnoreCase((*Skins)[Index].Id, Chosen))
                return static_cast<int32_t>(Index) + 1;
        return 0;
    };
    auto Choose = [Weak, Skins, Field](int32_t Entry) {
        const auto Window = Weak.lock();
        if (!Window)
            return;
        // The way back: entry 3 gives skin 2. Zero, negative and too large entries give an empty
        // id.
        const std::string Skin = Entry >= 1 && Entry <= static_cast<int32_t>(Skins->size()) ? (*Skins)[Entry - 1].Id : std::string();
        std::string& Chosen = Window->Pending().*Field;
        if (hv::ZvkEqualsIgnoreCase(Chosen, Skin))
            return;
        Chosen = Skin;
        Window->MarkDirty();
    };
    auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(ZvkMakeComboBox(ComboTag, Entries, ZvkBound(Shown), Choose)), 333.33f);
    Box->Tag = "RowCombo";
    auto Right = hv::MakeWidget<hv::HorizontalBox>();
    // An empty box takes the free width and pushes the combo box to the right.
    Right->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill();
    Right->AddSlot(Box).Align(hv::HAlign::Right, hv::VAlign::Center);
    FZvkSettingRowArgs Args;
    Args.Keywords = Keywords;
    auto Row = hv::MakeWidget<hv::SizeBox>(BuildSettingRow(Title, SkinRowHint(*Skins), Right, std::move(Args)));
    Row->Tag = RowTag;
    return Row;
}

void FZvkSettingsWindow::BrowseQ3Folder()
{
    if (!Q3Browse)
    {
        // The window owns Q3Browse, so a strong pointer in its callback would keep the window
        // alive for good.
        std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
        Q3Browse = std::make_unique<FZvkQ3FolderBrowse>(
            Menu.GetPending(), [Weak](const std::string& Title, const std::string& Start, FZvkQ3FolderBrowse::FDone Done) {
                const auto Window = Weak.lock();
                const auto Host = Window ? Window->Menu.GetHost().lock() : nullptr;
                const auto Manager = Host ? Host->GetWindowManager() : nullptr;
                if (!Manager)
                {
                    // Done is answered even when no window can open, so the request does not stay
                    // unanswered.
                    Done(std::nullopt);
                    return;
                }
                // One answer only: the window's buttons and its close both end the choice.
                auto Answer = std::make_shared<FZvkQ3FolderBrowse::FDone>(std::move(Done));
                const std::weak_ptr<FZvkWindowManager> WeakManager = Manager;
                // The copies of Finish share one Answer, so whichever runs first uses it up for
                // the others.
                auto Finish = [Answer, WeakManager](std::optional<std::string> Folder) {
                    if (!*Answer)
                        return;
                    // Emptied before CloseWindow, because a close that asks CanClose would come
                    // back into Finish. A move alone need not leave it empty, hence the reset.
                    const FZvkQ3FolderBrowse::FDone Once = std::move(*Answer);
                    *Answer = nullptr;
                    if (const auto Still = WeakManager.lock())
                        Still->CloseWindow(FolderBrowserWindowId, true, false);
                    // Once and Folder are locals, so they last even if closing the window frees
                    // this closure.
                    Once(std::move(Folder));
                };
                SZvkFolderBrowserBox::FArguments Arguments;
                Arguments.Title = Title;
                Arguments.StartFolder = Start;
                Arguments.OnChosen = [Finish](const std::string& Folder) { Finish(Folder); };
                Arguments.OnCancelled = [Finish] { Finish(std::nullopt); };
                FZvkWindowSpec Spec;
                Spec.Id = FolderBrowserWindowId;
                Spec.Title = Title;
                Spec.Icon = "sdb_fold";
                Spec.Position = {560.0, 220.0};
                Spec.Size = {640.0, 520.0};
                Spec.Content = SZvkFolderBrowserBox::Make(std::move(Arguments));
                Spec.ShowMinimize = false;
                // Closing the window any other way counts as cancelling. After a choice Finish
                // finds no answer left and does nothing.
                Spec.CanClose = [Finish] {
                    Finish(std::nullopt);
                    return true;
                };
                Manager->OpenWindow(Spec, EZvkWindowState::Open);
            });
    }
    Q3Browse->Begin();
    // Ticks at once so the request need not wait for the next TickPageWork.
    Q3Browse->Tick();
}

void FZvkSettingsWindow::TickPageWork()
{
    TickDisplayCountdown();
    // Null until Browse... is first pressed.
    if (Q3Browse)
        Q3Browse->Tick();
}

void FZvkSettingsWindow::ResetWindowPositions()
{
    const auto Host = Menu.GetHost().lock();
    const auto Manager = Host ? Host->GetWindowManager() : nullptr;
    if (!Manager)
        return;
    std::string Error;
    FZvkMenuPending& Edits = Menu.GetPending();
    // False is treated as a failed save, not a failed reset, so the message says the positions
    // hold for now.
    if (Manager->ResetWindowPositions(&Error))
    {
        Edits.SettingsStatusText = "Window positions reset.";
        Edits.bSettingsStatusIsError = false;
        return;
    }
    Edits.SettingsStatusText = "Window positions reset for now, but ui.json could not be saved, so they come back next time: " + Error;
    Edits.bSettingsStatusIsError = true;
}
