#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <string>

// What the update notices read and change of the update check.
class IZvkUpdateSource
{
public:
    enum : uint8_t
    {
        ReleaseUnknown = 0,
        ReleaseLatest = 1,
        ReleaseOlder = 2,
        ReleaseOther = 3,
    };
    virtual ~IZvkUpdateSource() = default;

    // Starts a check when one is due and allowed.
    virtual void Poll(bool bChecksAllowed) = 0;
    virtual std::string GetLatestVersion() = 0;
    virtual std::string GetInstalledVersion() = 0;
    virtual uint8_t GetReleaseState() = 0;
    virtual std::string GetDismissedVersion() = 0;
    // The notice stays away until the check reports another latest version.
    virtual void DismissNotice() = 0;
    // A game server refused this version.
    virtual bool IsUpdateRequired() = 0;
    virtual void ClearUpdateRequired() = 0;
    // Bytes; 0 or less when unknown.
    virtual int64_t GetDownloadSize() = 0;
    // True with an empty text when the game can restart into its update,
    // else false with the sentence that says how to update.
    virtual bool GetRestartText(std::string& OutText) = 0;
    // Starts the launcher with "--update-now"; false with the message.
    virtual bool RestartToUpdate(std::string& OutError) = 0;
    // Quits through the source's own hook; false when it has none.
    virtual bool QuitForUpdate() = 0;
};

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
