/*
 * Lets the player pick a folder through the desktop portal's file chooser without blocking while
 * the dialog is open. Start opens a session bus connection of its own, listens for the request's
 * Response signal and then sends the OpenFile call. The caller afterwards calls Poll repeatedly
 * until the state is no longer Waiting; by then either Folder or Error is filled, or the player
 * has cancelled. The chosen place arrives as a file URI, which ZvkPathOfFileUri turns into a local
 * path.
 */
#include "Platform/Public/Services/ZvkFolderPicker.h"

#include "Libraries/ZvkDbusOnUse.h"

#include <dbus/dbus.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace hv
{
namespace
{
const char* const PortalName = "org.freedesktop.portal.Desktop";
const char* const PortalPath = "/org/freedesktop/portal/desktop";
const char* const ChooserInterface = "org.freedesktop.portal.FileChooser";
const char* const RequestInterface = "org.freedesktop.portal.Request";
// A portal that is started on demand may take a moment to answer the call
// itself; the choosing afterwards takes as long as the player likes.
const int CallTimeoutMs = 5000;

void AddStringEntry(DBusMessageIter& Dict, const char* Key, const char* Value)
{
    DBusMessageIter Entry;
    DBusMessageIter Variant;
    // Each option is a dictionary entry of a key and a variant. The containers must be closed from
    // the inside out, or the message becomes malformed.
    dbus_message_iter_open_container(&Dict, DBUS_TYPE_DICT_ENTRY, nullptr, &Entry);
    dbus_message_iter_append_basic(&Entry, DBUS_TYPE_STRING, &Key);
    dbus_message_iter_open_container(&Entry, DBUS_TYPE_VARIANT, "s", &Variant);
    // append_basic takes the address of the value, which for a string is the address of the
    // pointer and not the text itself.
    dbus_message_iter_append_basic(&Variant, DBUS_TYPE_STRING, &Value);
    dbus_message_iter_close_container(&Entry, &Variant);
    dbus_message_iter_close_container(&Dict, &Entry);
}

void AddBoolEntry(DBusMessageIter& Dict, const char* Key, bool bValue)
{
    DBusMessageIter Entry;
    DBusMessageIter Variant;
    // D-Bus booleans are 32 bits wide, so the address of a C++ bool must not be passed.
    const dbus_bool_t Value = bValue ? TRUE : FALSE;
    dbus_message_iter_open_container(&Dict, DBUS_TYPE_DICT_ENTRY, nullptr, &Entry);
    dbus_message_iter_append_basic(&Entry, DBUS_TYPE_STRING, &Key);
    dbus_message_iter_open_container(&Entry, DBUS_TYPE_VARIANT, "b", &Variant);
    dbus_message_iter_append_basic(&Variant, DBUS_TYPE_BOOLEAN, &Value);
    dbus_message_iter_close_container(&Entry, &Variant);
    dbus_message_iter_close_container(&Dict, &Entry);
}

// The portal wants the folder as bytes ending in a zero.
void AddBytesEntry(DBusMessageIter& Dict, const char* Key, const std::string& Bytes)
{
    DBusMessageIter Entry;
    DBusMessageIter Variant;
    DBusMessageIter Array;
    dbus_message_iter_open_container(&Dict, DBUS_TYPE_DICT_ENTRY, nullptr, &Entry);
    dbus_message_iter_append_basic(&Entry, DBUS_TYPE_STRING, &Key);
    dbus_message_iter_open_container(&Entry, DBUS_TYPE_VARIANT, "ay", &Variant);
    dbus_message_iter_open_container(&Variant, DBUS_TYPE_ARRAY, "y", &Array);
    const char* Data = Bytes.c_str();
    // The count includes the ending zero that c_str supplies: "/tmp" is sent as 5 bytes.
    dbus_message_iter_append_fixed_array(&Array, DBUS_TYPE_BYTE, &Data, static_cast<int>(Bytes.size() + 1));
    dbus_message_iter_close_container(&Variant, &Array);
    dbus_message_iter_close_container(&Entry, &Variant);
    dbus_message_iter_close_container(&Dict, &Entry);
}

// The first text of the "uris" entry of the portal's results.
std::string FirstUri(DBusMessageIter& Results)
{
    // Results must already stand on the dictionary, the second argument of the signal. Anything of
    // an unexpected type gives an empty text.
    if (dbus_message_iter_get_arg_type(&Results) != DBUS_TYPE_ARRAY)
        return {};
    DBusMessageIter Dict;
    for (dbus_message_iter_recurse(&Results, &Dict); dbus_message_iter_get_arg_type(&Dict) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&Dict))
    {
        DBusMessageIter Entry;
        dbus_message_iter_recurse(&Dict, &Entry);
        if (dbus_message_iter_get_arg_type(&Entry) != DBUS_TYPE_STRING)
            continue;
        const char* Key = nullptr;
        dbus_message_iter_get_basic(&Entry, &Key);
        // The checks depend on their order: the key is compared first, then dbus_message_iter_next
        // moves from the key to its value, and only then is the value's type looked at.
        if (std::string(Key) != "uris" || !dbus_message_iter_next(&Entry) || dbus_message_iter_get_arg_type(&Entry) != DBUS_TYPE_VARIANT)
            continue;
        DBusMessageIter Variant;
        dbus_message_iter_recurse(&Entry, &Variant);
        if (dbus_message_iter_get_arg_type(&Variant) != DBUS_TYPE_ARRAY)
            return {};
        DBusMessageIter Uris;
        dbus_message_iter_recurse(&Variant, &Uris);
        if (dbus_message_iter_get_arg_type(&Uris) != DBUS_TYPE_STRING)
            return {};
        const char* Uri = nullptr;
        dbus_message_iter_get_basic(&Uris, &Uri);
        // Uri points into the message; returning a std::string copies it before the message is
        // released.
        return Uri;
    }
    return {};
}

int HexValue(char Letter)
{
    if (Letter >= '0' && Letter <= '9')
        return Letter - '0';
    if (Letter >= 'a' && Letter <= 'f')
        return Letter - 'a' + 10;
    if (Letter >= 'A' && Letter <= 'F')
        return Letter - 'A' + 10;
    // A negative result marks a character that is no hex digit.
    return -1;
}

std::string MatchRule(const std::string& Path)
{
    // Adding and removing a match must use the same text, so both build it here from the same
    // path.
    return "type='signal',interface='" + std::string(RequestInterface) + "',member='Response',path='" + Path + "'";
}
}

struct FolderPickRequest::Bus
{
    // May stay null when connecting failed; the destructor then does nothing. Otherwise this
    // object owns the private connection, which must be closed before it is released.
    DBusConnection* Connection = nullptr;
    ~Bus()
    {
        if (Connection)
        {
            dbus_connection_close(Connection);
            dbus_connection_unref(Connection);
        }
    }
};

std::string ZvkPathOfFileUri(const std::string& Uri)
{
    const std::string Scheme = "file://";
    if (Uri.compare(0, Scheme.size(), Scheme) != 0 || Uri.size() == Scheme.size() || Uri[Scheme.size()] != '/')
        return {};
    std::string Path;
    for (size_t At = Scheme.size(); At < Uri.size(); ++At)
    {
        if (Uri[At] != '%')
        {
            Path += Uri[At];
            continue;
        }
        // Both digits must lie within the text, so a cut-off "%4" at the end is refused. %00 is
        // refused too, since a zero byte would end the path early in C calls.
        const int High = At + 2 < Uri.size() ? HexValue(Uri[At + 1]) : -1;
        const int Low = At + 2 < Uri.size() ? HexValue(Uri[At + 2]) : -1;
        if (High < 0 || Low < 0 || (High == 0 && Low == 0))
            return {};
        // For %C3 this is 12 * 16 + 3 = 195, one byte of a UTF-8 character.
        Path += static_cast<char>(High * 16 + Low);
        // Together with the loop's own step this moves past all three characters of the escape.
        At += 2;
    }
    return Path;
}

// Defined here because the unique_ptr member can delete a Bus only where that type is complete.
FolderPickRequest::~FolderPickRequest() = default;

std::unique_ptr<FolderPickRequest> FolderPickRequest::Start(const std::string& Title, const std::string& StartFolder, std::string& OutError)
{
    // Returns null with OutError set on failure. Early returns also close the connection, since
    // Request owns it.
    if (!ZvkDbusLibrary().Load())
    {
        OutError = ZvkDbusLibrary().Error();
        return nullptr;
    }
    DBusError Failure;
    dbus_error_init(&Failure);
    std::unique_ptr<FolderPickRequest> Request(new FolderPickRequest());
    Request->Connection = std::make_unique<Bus>();
    // The address is read on every request: libdbus keeps the first one it
    // saw for good, and the session may have moved since.
    const char* Address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (Address && *Address)
    {
        Request->Connection->Connection = dbus_connection_open_private(Address, &Failure);
        // A connection opened by address is not yet known to the bus; registering gives it the
        // unique name needed below. If that fails, a fresh Bus replaces the old one, which closes
        // the connection and leaves null for the check that follows.
        if (Request->Connection->Connection && !dbus_bus_register(Request->Connection->Connection, &Failure))
            Request->Connection.reset(new Bus());
    }
    else
        Request->Connection->Connection = dbus_bus_get_private(DBUS_BUS_SESSION, &Failure);
    DBusConnection* Connection = Request->Connection->Connection;
    if (!Connection)
    {
        OutError = std::string("no session bus (") + (Failure.message ? Failure.message : "unknown") + ")";
        dbus_error_free(&Failure);
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(Connection, FALSE);

    // The portal names the request after our bus name and a token of ours;
    // listening before the call keeps a quick answer from being missed.
    static std::atomic<unsigned> Counter{0};
    const std::string Token = "halvorinth" + std::to_string(getpid()) + "_" + std::to_string(++Counter);
    std::string Sender = dbus_bus_get_unique_name(Connection);
    if (!Sender.empty() && Sender[0] == ':')
        Sender.erase(0, 1);
    // A bus name of :1.42 becomes 1_42, giving a path that ends in /request/1_42/ and the token.
    for (char& Letter : Sender)
        if (Letter == '.')
            Letter = '_';
    Request->RequestPath = std::string(PortalPath) + "/request/" + Sender + "/" + Token;
    // With no error argument this does not wait for the bus. It still takes effect in time,
    // because messages on one connection keep their order and the call is sent later.
    dbus_bus_add_match(Connection, MatchRule(Request->RequestPath).c_str(), nullptr);

    DBusMessage* Call = dbus_message_new_method_call(PortalName, PortalPath, ChooserInterface, "OpenFile");
    const char* Parent = "";
    const char* TitleText = Title.c_str();
    DBusMessageIter Arguments;
    DBusMessageIter Options;
    dbus_message_iter_init_append(Call, &Arguments);
    dbus_message_iter_append_basic(&Arguments, DBUS_TYPE_STRING, &Parent);
    dbus_message_iter_append_basic(&Arguments, DBUS_TYPE_STRING, &TitleText);
    dbus_message_iter_open_container(&Arguments, DBUS_TYPE_ARRAY, "{sv}", &Options);
    // Must be the same token as in RequestPath, or the Response would come from a path nobody
    // listens to.
    AddStringEntry(Options, "handle_token", Token.c_str());
    AddBoolEntry(Options, "directory", true);
    AddBoolEntry(Options, "modal", true);
    // An empty start folder is left out, so the portal chooses where to begin.
    if (!StartFolder.empty())
        AddBytesEntry(Options, "current_folder", StartFolder);
    dbus_message_iter_close_container(&Arguments, &Options);

    // Waits only for the handle of the request, not for the player's choice. Signals that arrive
    // meanwhile are queued and read by Poll.
    DBusMessage* Reply = dbus_connection_send_with_reply_and_block(Connection, Call, CallTimeoutMs, &Failure);
    dbus_message_unref(Call);
    if (!Reply)
    {
        OutError = std::string("the desktop's folder chooser did not answer (") + (Failure.message ? Failure.message : "unknown") + ")";
        dbus_error_free(&Failure);
        return nullptr;
    }
    // Handle will point into Reply, so it must be used before Reply is released.
    const char* Handle = nullptr;
    if (!dbus_message_get_args(Reply, &Failure, DBUS_TYPE_OBJECT_PATH, &Handle, DBUS_TYPE_INVALID))
    {
        OutError = std::string("the desktop's folder chooser gave an answer that could not be read (") +
                   (Failure.message ? Failure.message : "unknown") + ")";
        dbus_error_free(&Failure);
        dbus_message_unref(Reply);
        return nullptr;
    }
    // An older portal names the request itself.
    if (Request->RequestPath != Handle)
    {
        // The old rule is removed while RequestPath still holds the old path; afterwards its text
        // could no longer be rebuilt.
        dbus_bus_remove_match(Connection, MatchRule(Request->RequestPath).c_str(), nullptr);
        Request->RequestPath = Handle;
        dbus_bus_add_match(Connection, MatchRule(Request->RequestPath).c_str(), nullptr);
    }
    dbus_message_unref(Reply);
    return Request;
}

FolderPickRequest::State FolderPickRequest::Poll()
{
    // A final state stays, so further calls return it without touching the bus.
    if (Current != State::Waiting)
        return Current;
    DBusConnection* Connection = this->Connection->Connection;
    // A timeout of zero moves only what is ready now, so Poll can be called every frame.
    dbus_connection_read_write(Connection, 0);
    while (DBusMessage* Message = dbus_connection_pop_message(Connection))
    {
        // The queue also holds other messages, such as the bus's own signals, so interface, member
        // and path are all checked.
        const bool bOurs = dbus_message_is_signal(Message, RequestInterface, "Response") && dbus_message_get_path(Message) &&
                           RequestPath == dbus_message_get_path(Message);
        if (bOurs && Current == State::Waiting)
        {
            DBusMessageIter Arguments;
            // Starts as a failure code, so an answer without a readable number is not taken as a
            // choice. 0 means chosen, 1 cancelled, and any other value ended some other way.
            dbus_uint32_t Response = 2;
            if (dbus_message_iter_init(Message, &Arguments) && dbus_message_iter_get_arg_type(&Arguments) == DBUS_TYPE_UINT32)
            {
                dbus_message_iter_get_basic(&Arguments, &Response);
                // Moves on to the results, where FirstUri expects to begin.
                dbus_message_iter_next(&Arguments);
            }
            if (Response == 1)
                Current = State::Cancelled;
            else if (Response != 0)
            {
                Current = State::Failed;
                Error = "the desktop's folder chooser ended without a choice";
            }
            else
            {
                const std::string Uri = FirstUri(Arguments);
                Folder = ZvkPathOfFileUri(Uri);
                if (Folder.empty())
                {
                    Current = State::Failed;
                    Error = Uri.empty() ? "the desktop's folder chooser named no folder"
                                        : "the desktop's folder chooser named a place that is not a local folder: " + Uri;
                }
                else
                    Current = State::Chosen;
            }
        }
        // Every popped message is released here, including those that were not ours.
        dbus_message_unref(Message);
    }
    // Checked after the queue is drained, so an answer that came in before the connection broke
    // still counts.
    if (Current == State::Waiting && !dbus_connection_get_is_connected(Connection))
    {
        Current = State::Failed;
        Error = "the session bus went away before a folder was chosen";
    }
    return Current;
}
}
