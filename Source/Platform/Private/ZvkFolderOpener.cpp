/*
 * Shows a folder in the desktop's file manager, first by asking the desktop portal over D-Bus and,
 * if that fails, by starting xdg-open. ZvkOpenFolderInFileManager chooses between the two ways,
 * each of which can also be called alone. The portal needs the path as a file URI, while xdg-open
 * gets it as a plain argument. Success means that the request was accepted or the program started,
 * not that a window is open.
 */
#include "Platform/Public/Services/ZvkFolderOpener.h"

#include "Libraries/ZvkDbusOnUse.h"

#include <dbus/dbus.h>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace hv
{
namespace
{
const char* const PortalName = "org.freedesktop.portal.Desktop";
const char* const PortalPath = "/org/freedesktop/portal/desktop";
const char* const OpenUriInterface = "org.freedesktop.portal.OpenURI";
const int CallTimeoutMs = 3000;

bool IsUnreserved(unsigned char Byte)
{
    // The slash is kept as it is, so the parts of a path stay separate in the URI.
    return (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || (Byte >= '0' && Byte <= '9') || Byte == '-' || Byte == '.' ||
           Byte == '_' || Byte == '~' || Byte == '/';
}
}

std::string ZvkFileUriOfPath(const std::string& Path)
{
    static const char Hex[] = "0123456789ABCDEF";
    // The path should be absolute; otherwise its first part would stand where a URI has its host.
    std::string Uri = "file://";
    for (const char Each : Path)
    {
        // Escaping works on single bytes, so a space becomes %20 and a UTF-8 é becomes %C3%A9. The
        // unsigned type keeps bytes above 127 from giving a negative index into Hex.
        const auto Byte = static_cast<unsigned char>(Each);
        if (IsUnreserved(Byte))
            Uri += Each;
        else
        {
            Uri += '%';
            Uri += Hex[Byte >> 4];
            Uri += Hex[Byte & 15];
        }
    }
    return Uri;
}

bool ZvkOpenFolderThroughPortal(const std::string& Folder, std::string& OutError)
{
    if (!ZvkDbusLibrary().Load())
    {
        OutError = ZvkDbusLibrary().Error();
        return false;
    }
    DBusError Failure;
    dbus_error_init(&Failure);
    // A private connection can be closed below without affecting other users of the session bus in
    // this process.
    DBusConnection* Connection = dbus_bus_get_private(DBUS_BUS_SESSION, &Failure);
    if (!Connection)
    {
        // The message belongs to Failure and must be copied before dbus_error_free.
        OutError = dbus_error_is_set(&Failure) ? Failure.message : "no session bus";
        dbus_error_free(&Failure);
        return false;
    }
    // Bus connections by default end the process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(Connection, FALSE);
    DBusMessage* Call = dbus_message_new_method_call(PortalName, PortalPath, OpenUriInterface, "OpenURI");
    const std::string Uri = ZvkFileUriOfPath(Folder);
    const char* Parent = "";
    const char* UriText = Uri.c_str();
    DBusMessageIter Args;
    DBusMessageIter Options;
    dbus_message_iter_init_append(Call, &Args);
    dbus_message_iter_append_basic(&Args, DBUS_TYPE_STRING, &Parent);
    dbus_message_iter_append_basic(&Args, DBUS_TYPE_STRING, &UriText);
    // The options stay empty, but the array must be present because it is part of the method's
    // signature.
    dbus_message_iter_open_container(&Args, DBUS_TYPE_ARRAY, "{sv}", &Options);
    dbus_message_iter_close_container(&Args, &Options);
    // Blocks the caller until the answer comes or CallTimeoutMs, three seconds, has passed.
    DBusMessage* Reply = dbus_connection_send_with_reply_and_block(Connection, Call, CallTimeoutMs, &Failure);
    dbus_message_unref(Call);
    bool bOpened = Reply != nullptr;
    if (Reply)
        dbus_message_unref(Reply);
    else
        OutError = dbus_error_is_set(&Failure) ? Failure.message : "the portal did not answer";
    dbus_error_free(&Failure);
    // libdbus requires a private connection to be closed before its last reference is dropped.
    dbus_connection_close(Connection);
    dbus_connection_unref(Connection);
    return bOpened;
}

bool ZvkOpenFolderWithXdgOpen(const std::string& Folder, std::string& OutError)
{
    std::string Program = "xdg-open";
    std::string Path = Folder;
    // A path that starts with "-" would read as an option.
    if (!Path.empty() && Path.front() == '-')
        Path = "./" + Path;
    std::vector<char*> Argv{Program.data(), Path.data(), nullptr};
    pid_t Child = 0;
    const int Result = posix_spawnp(&Child, Program.c_str(), nullptr, nullptr, Argv.data(), environ);
    if (Result != 0)
    {
        OutError = std::string("xdg-open could not start: ") + std::strerror(Result);
        return false;
    }
    // The file manager may outlive xdg-open or not; either way the child is reaped.
    std::thread([Child] {
        int Status = 0;
        // A signal can interrupt the wait, so it is repeated; any other result ends the thread.
        while (waitpid(Child, &Status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return true;
}

bool ZvkOpenFolderInFileManager(const std::string& Folder, std::string& OutError)
{
    std::string PortalError;
    if (ZvkOpenFolderThroughPortal(Folder, PortalError))
        return true;
    std::string SpawnError;
    if (ZvkOpenFolderWithXdgOpen(Folder, SpawnError))
        return true;
    // The two detailed errors are dropped for one text that names the folder, so the player can
    // still find it by hand.
    OutError = "No file manager could be opened (neither the desktop portal nor xdg-open is there). The folder is " + Folder + ".";
    return false;
}
}
