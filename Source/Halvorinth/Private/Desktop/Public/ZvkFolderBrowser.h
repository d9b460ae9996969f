#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
class VerticalBox;
}

// A folder picked by walking the folders on this PC, for desktops whose own
// chooser does not answer.
class FZvkFolderWalk
{
public:
    // A start that is not a folder gives the home folder, else "/".
    explicit FZvkFolderWalk(const std::string& StartFolder);

    const std::string& GetFolder() const { return Folder; }
    // The folders inside, hidden ones left out, sorted ignoring letter case.
    const std::vector<std::string>& GetSubfolders() const { return Subfolders; }
    // Why the folder could not be listed, or the last refused move; empty when fine.
    const std::string& GetError() const { return Error; }

    bool Enter(const std::string& Name);
    // False at "/".
    bool GoUp();
    // A typed full path; anything else stays where it was and says why.
    bool GoTo(const std::string& Path);

private:
    void Read();

    std::string Folder;
    std::vector<std::string> Subfolders;
    std::string Error;
};

// The window's body: the folder's path, its folders to open, Up, Choose
// and Cancel.
class SZvkFolderBrowserBox : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::string Title;
        std::string StartFolder;
        hv::Delegate<void(const std::string&)> OnChosen;
        hv::Delegate<void()> OnCancelled;
    };
    static std::shared_ptr<SZvkFolderBrowserBox> Make(FArguments Arguments);
    explicit SZvkFolderBrowserBox(FArguments InArguments);

    const FZvkFolderWalk& GetWalk() const { return Walk; }

private:
    void Build();
    void RefreshList();
    void Enter(const std::string& Name);
    void GoUp();

    FArguments Arguments;
    FZvkFolderWalk Walk;
    std::shared_ptr<hv::VerticalBox> List;
};
