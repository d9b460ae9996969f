#pragma once

#include <memory>
#include <string>

namespace hv
{
// The desktop's own folder chooser, asked over the XDG desktop portal on the
// session bus. The chooser runs beside the game: Poll once a frame until the
// request ends.
class FolderPickRequest
{
public:
    enum class State
    {
        Waiting,
        Chosen,
        Cancelled,
        Failed,
    };

    ~FolderPickRequest();
    FolderPickRequest(const FolderPickRequest&) = delete;
    FolderPickRequest& operator=(const FolderPickRequest&) = delete;

    // Null with the reason when no portal answers (no session bus, no portal
    // service, or it refused the request): the caller then offers its own
    // folder browser.
    static std::unique_ptr<FolderPickRequest> Start(const std::string& Title, const std::string& StartFolder, std::string& OutError);

    // Reads what the bus has without waiting.
    State Poll();
    State GetState() const { return Current; }
    // The chosen folder's path once Chosen.
    const std::string& GetFolder() const { return Folder; }
    // Why it Failed.
    const std::string& GetError() const { return Error; }

private:
    FolderPickRequest() = default;
    struct Bus;
    std::unique_ptr<Bus> Connection;
    std::string RequestPath;
    State Current = State::Waiting;
    std::string Folder;
    std::string Error;
};

// The path of a file:// address, its %XX escapes decoded; empty for any
// other address or a broken escape.
std::string ZvkPathOfFileUri(const std::string& Uri);
}
