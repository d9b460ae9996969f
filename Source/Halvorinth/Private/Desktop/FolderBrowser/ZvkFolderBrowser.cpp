/*
 * Lets the user pick a folder on disk. A walk object holds the current folder, its sorted visible
 * subfolders and the last error, and a widget shows these with buttons. Button presses move the
 * walk first, and the rows are rebuilt only when the move succeeded; the path and error texts are
 * bound to the walk, so they need no rebuild. Choosing and cancelling only call the caller's
 * callbacks and leave the widget as it is.
 */
#include "Game/Desktop/Public/ZvkFolderBrowser.h"

#include "Game/Desktop/Brand/ZvkBodyParts.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// The error_code overload reports a failed lookup as false instead of throwing, so a path that may
// not be examined counts as no folder.
bool IsFolder(const std::string& Path)
{
    std::error_code Ignored;
    return !Path.empty() && fs::is_directory(Path, Ignored);
}

// Changes ASCII letters only; other bytes pass through, so UTF-8 names stay intact.
std::string Lowered(const std::string& Text)
{
    std::string Out = Text;
    for (char& Letter : Out)
        if (Letter >= 'A' && Letter <= 'Z')
            Letter = static_cast<char>(Letter - 'A' + 'a');
    return Out;
}

// Works on the text alone and resolves no links: "/home/you/../me/" becomes "/home/me/", then
// loses its last slash. The size test keeps the root as "/".
std::string Normal(const std::string& Path)
{
    std::string Made = fs::path(Path).lexically_normal().string();
    while (Made.size() > 1 && Made.back() == '/')
        Made.pop_back();
    return Made;
}
}

// A relative, empty or missing start folder falls back to HOME, and then to the root.
FZvkFolderWalk::FZvkFolderWalk(const std::string& StartFolder)
{
    const char* Home = std::getenv("HOME");
    if (!StartFolder.empty() && StartFolder.front() == '/' && IsFolder(StartFolder))
        Folder = Normal(StartFolder);
    else if (Home && IsFolder(Home))
        Folder = Normal(Home);
    else
        Folder = "/";
    Read();
}

void FZvkFolderWalk::Read()
{
    Subfolders.clear();
    Error.clear();
    std::error_code Failure;
    fs::directory_iterator Entries(Folder, Failure);
    // Folder has already moved when this fails. The list stays empty and the message shows, and
    // GoUp still leads out.
    if (Failure)
    {
        Error = "This folder cannot be read: " + Failure.message() + ".";
        return;
    }
    for (const fs::directory_entry& Entry : Entries)
    {
        std::error_code Ignored;
        const std::string Name = Entry.path().filename().string();
        // is_directory follows links, so a link to a folder is listed too.
        if (!Name.empty() && Name.front() != '.' && Entry.is_directory(Ignored))
            Subfolders.push_back(Name);
    }
    std::sort(Subfolders.begin(), Subfolders.end(), [](const std::string& A, const std::string& B) {
        const std::string LowA = Lowered(A);
        const std::string LowB = Lowered(B);
        // Case decides only between names that are otherwise equal: "Maps" and "maps" both lower
        // to "maps", and the byte order then puts "Maps" first. Without this the order of the two
        // could vary.
        return LowA != LowB ? LowA < LowB : A < B;
    });
}

bool FZvkFolderWalk::Enter(const std::string& Name)
{
    // Only a name from the last reading is accepted, so ".." cannot be entered this way. A refusal
    // here leaves Error unchanged.
    if (std::find(Subfolders.begin(), Subfolders.end(), Name) == Subfolders.end())
        return false;
    return GoTo(Folder == "/" ? "/" + Name : Folder + "/" + Name);
}

bool FZvkFolderWalk::GoUp()
{
    if (Folder == "/")
        return false;
    const std::string Parent = fs::path(Folder).parent_path().string();
    // "/home/you" gives "/home", and "/home" gives "/".
    Folder = Parent.empty() ? "/" : Parent;
    Read();
    return true;
}

// A refused path changes Error alone; Folder and Subfolders keep describing the last folder. An
// existing folder that cannot be read still returns true, with Error set by Read.
bool FZvkFolderWalk::GoTo(const std::string& Path)
{
    if (Path.empty() || Path.front() != '/')
    {
        Error = "Give the folder as a full path, such as /home/you/quake3.";
        return false;
    }
    if (!IsFolder(Path))
    {
        Error = "There is no folder at " + Path + ".";
        return false;
    }
    Folder = Normal(Path);
    Read();
    return true;
}

std::shared_ptr<SZvkFolderBrowserBox> SZvkFolderBrowserBox::Make(FArguments Arguments)
{
    // Build calls shared_from_this, which needs an owning shared pointer, so it cannot run inside
    // the constructor.
    auto Made = hv::MakeWidget<SZvkFolderBrowserBox>(std::move(Arguments));
    Made->Build();
    return Made;
}

// Walk reads the member Arguments, as InArguments has been moved from by then. Arguments must
// therefore be declared before Walk in the class.
SZvkFolderBrowserBox::SZvkFolderBrowserBox(FArguments InArguments) : Arguments(std::move(InArguments)), Walk(Arguments.StartFolder)
{
    Tag = "Folders.Box";
}

void SZvkFolderBrowserBox::Build()
{
    // The box owns its buttons and they own these lambdas; a strong pointer here would form a
    // cycle and keep the box alive.
    const std::weak_ptr<SZvkFolderBrowserBox> Self = std::static_pointer_cast<SZvkFolderBrowserBox>(shared_from_this());
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    auto Title = ZvkMakeText(Arguments.Title, 15.0f, true, "Ink");
    Title->Tag = "Folders.Title";
    Page->AddSlot(Title).Pad({0.0f, 0.0f, 0.0f, 6.0f});

    auto PathLine = hv::MakeWidget<hv::HorizontalBox>();
    PathLine->AddSlot(ZvkMakeTextButton("Folders.Up", std::string("Up"), [Self] {
        if (const auto Box = Self.lock())
            Box->GoUp();
    }));
    auto Path = ZvkMakeText(ZvkBindWeak(Self, std::string(), [](const SZvkFolderBrowserBox& Box) { return Box.Walk.GetFolder(); }), 14.0f, false, "Ink");
    Path->Tag = "Folders.Path";
    PathLine->AddSlot(Path).Fill(1.0f).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    Page->AddSlot(PathLine);

    auto Problem = ZvkMakeText(ZvkBindWeak(Self, std::string(), [](const SZvkFolderBrowserBox& Box) { return Box.Walk.GetError(); }), 13.0f, false, "Ink");
    Problem->Tag = "Folders.Error";
    Page->AddSlot(Problem).Pad({0.0f, 4.0f, 0.0f, 4.0f});

    List = hv::MakeWidget<hv::VerticalBox>();
    List->Tag = "Folders.List";
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->AddSlot(List);
    Page->AddSlot(Scroll).Fill(1.0f);

    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // The empty box takes the spare width and pushes both buttons to the right.
    Buttons->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    Buttons->AddSlot(ZvkMakeTextButton("Folders.Choose", std::string("Choose this folder"), [Self] {
        if (const auto Box = Self.lock())
            Box->Arguments.OnChosen.Execute(Box->Walk.GetFolder());
    }, 1));
    Buttons->AddSlot(ZvkMakeTextButton("Folders.Cancel", std::string("Cancel"), [Self] {
        if (const auto Box = Self.lock())
            Box->Arguments.OnCancelled.Execute();
    })).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    Page->AddSlot(Buttons).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    SetContent(Page);
    RefreshList();
}

void SZvkFolderBrowserBox::RefreshList()
{
    const std::weak_ptr<SZvkFolderBrowserBox> Self = std::static_pointer_cast<SZvkFolderBrowserBox>(shared_from_this());
    List->ClearChildren();
    const std::vector<std::string>& Names = Walk.GetSubfolders();
    for (size_t Index = 0; Index < Names.size(); ++Index)
    {
        // Copied because entering a folder refills the walk's names, which would leave a captured
        // reference dangling.
        const std::string Name = Names[Index];
        List->AddSlot(ZvkMakeTextButton("Folders.Item_" + std::to_string(Index), Name, [Self, Name] {
            if (const auto Box = Self.lock())
                Box->Enter(Name);
        })).Align(hv::HAlign::Left, hv::VAlign::Center);
    }
}

void SZvkFolderBrowserBox::Enter(const std::string& Name)
{
    if (Walk.Enter(Name))
        RefreshList();
}

void SZvkFolderBrowserBox::GoUp()
{
    if (Walk.GoUp())
        RefreshList();
}
