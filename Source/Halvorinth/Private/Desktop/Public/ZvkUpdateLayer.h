#pragma once

#include "Game/Desktop/Public/Slots/ZvkUpdateSource.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <string>

// A version as the notices show it: it came from a channel or a file, so
// it is cut to a version's 40 characters, without control or direction
// characters.
std::string ZvkShownVersion(const std::string& Version);
// The notice's second line: the installed version and the download size.
std::string ZvkUpdateSizeLine(const std::string& InstalledVersion, int64_t DownloadBytes);
// The "Update required" window's sentence.
std::string ZvkFormatUpdateRequiredNote(const std::string& ServerName, const std::string& RequiredVersion, const std::string& InstalledVersion,
                                        const std::string& RestartText);

// A see-through layer over the main menu with the two update windows: the
// notice of a newer release at the bottom right and the "Update required"
// window over a dimmed screen. Both show and hide by the update state.
class SZvkUpdateLayer : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        // Null: the game's own update check.
        IZvkUpdateSource* Source = nullptr;
        std::function<void()> OnQuit;
        // The server chosen on the menu's list; empty when none.
        std::function<std::string()> GetServerName;
        // False while something else owns the menu; unset is true.
        std::function<bool()> CanShow;
    };
    static std::shared_ptr<SZvkUpdateLayer> Make(FArguments Arguments);
    explicit SZvkUpdateLayer(FArguments InArguments);

    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    hv::Reply OnKeyDown(const hv::UiGeometry& Geometry, const hv::KeyEvent& Event) override;
    bool SupportsKeyboardFocus() const override { return true; }

    // Both "Restart & update" buttons.
    void RestartAndUpdate();
    const std::string& GetErrorText() const { return ErrorText; }
    bool ShowsNotice() const;
    bool ShowsRequired() const;

private:
    void Build();
    std::shared_ptr<hv::Widget> MakeNotice();
    std::shared_ptr<hv::Widget> MakeRequired();
    bool Allowed() const;
    bool CanRestart() const;
    std::string RestartText() const;
    std::string RequiredNote() const;
    void CloseRequired();

    IZvkUpdateSource* Source = nullptr;
    std::function<void()> OnQuit;
    std::function<std::string()> GetServerName;
    std::function<bool()> CanShow;
    std::string ErrorText;
    bool bFocusGiven = false;
};
