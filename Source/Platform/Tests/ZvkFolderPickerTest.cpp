// The desktop's folder chooser over the portal, against a bus daemon of the
// test's own with a stand-in portal on it; the real session bus is never
// touched.
#include "Platform/Public/Services/ZvkFolderPicker.h"
#include "ZvkTestSupport.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// How the stand-in answers one OpenFile call.
struct FAnswer
{
    dbus_uint32_t Response = 0;
    std::string Uri;
};

// What the stand-in heard.
struct FHeard
{
    std::string Title;
    bool bDirectory = false;
    std::string CurrentFolder;
};

void ReadOptions(DBusMessageIter& Options, FHeard& Heard, std::string& Token)
{
    DBusMessageIter Dict;
    for (dbus_message_iter_recurse(&Options, &Dict); dbus_message_iter_get_arg_type(&Dict) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&Dict))
    {
        DBusMessageIter Entry;
        DBusMessageIter Variant;
        dbus_message_iter_recurse(&Dict, &Entry);
        const char* Key = nullptr;
        dbus_message_iter_get_basic(&Entry, &Key);
        dbus_message_iter_next(&Entry);
        dbus_message_iter_recurse(&Entry, &Variant);
        const std::string Name = Key;
        if (Name == "handle_token")
        {
            const char* Value = nullptr;
            dbus_message_iter_get_basic(&Variant, &Value);
            Token = Value;
        }
        else if (Name == "directory")
        {
            dbus_bool_t Value = FALSE;
            dbus_message_iter_get_basic(&Variant, &Value);
            Heard.bDirectory = Value;
        }
        else if (Name == "current_folder")
        {
            DBusMessageIter Bytes;
            dbus_message_iter_recurse(&Variant, &Bytes);
            const char* Data = nullptr;
            int Length = 0;
            dbus_message_iter_get_fixed_array(&Bytes, &Data, &Length);
            Heard.CurrentFolder.assign(Data, Length > 0 && Data[Length - 1] == '\0' ? Length - 1 : Length);
        }
    }
}

// Owns the portal's name, answers one OpenFile call and sends the response.
class FStandInPortal
{
public:
    FStandInPortal(const std::string& Address, FAnswer InAnswer) : Answer(std::move(InAnswer))
    {
        DBusError Failure;
        dbus_error_init(&Failure);
        Connection = dbus_connection_open_private(Address.c_str(), &Failure);
        if (Connection && dbus_bus_register(Connection, &Failure))
            bReady = dbus_bus_request_name(Connection, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &Failure) ==
                     DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&Failure);
        if (bReady)
            Worker = std::thread([this] { Serve(); });
    }

    ~FStandInPortal()
    {
        bStop = true;
        if (Worker.joinable())
            Worker.join();
        if (Connection)
        {
            dbus_connection_close(Connection);
            dbus_connection_unref(Connection);
        }
    }

    bool bReady = false;
    FHeard Heard;
    std::atomic<bool> bServed{false};

private:
    void Serve()
    {
        // At most five seconds, then it gives up by itself.
        for (int Round = 0; Round < 100 && !bStop && !bServed; ++Round)
        {
            dbus_connection_read_write(Connection, 50);
            while (DBusMessage* Message = dbus_connection_pop_message(Connection))
            {
                if (dbus_message_is_method_call(Message, "org.freedesktop.portal.FileChooser", "OpenFile"))
                    Answer1(Message);
                dbus_message_unref(Message);
            }
        }
    }

    void Answer1(DBusMessage* Call)
    {
        DBusMessageIter Arguments;
        dbus_message_iter_init(Call, &Arguments);
        dbus_message_iter_next(&Arguments);
        const char* Title = nullptr;
        dbus_message_iter_get_basic(&Arguments, &Title);
        Heard.Title = Title;
        dbus_message_iter_next(&Arguments);
        std::string Token;
        ReadOptions(Arguments, Heard, Token);

        std::string Sender = dbus_message_get_sender(Call) + 1;
        for (char& Letter : Sender)
            if (Letter == '.')
                Letter = '_';
        const std::string Path = "/org/freedesktop/portal/desktop/request/" + Sender + "/" + Token;
        const char* PathText = Path.c_str();
        DBusMessage* Reply = dbus_message_new_method_return(Call);
        dbus_message_append_args(Reply, DBUS_TYPE_OBJECT_PATH, &PathText, DBUS_TYPE_INVALID);
        dbus_connection_send(Connection, Reply, nullptr);
        dbus_message_unref(Reply);

        DBusMessage* Signal = dbus_message_new_signal(Path.c_str(), "org.freedesktop.portal.Request", "Response");
        DBusMessageIter Out;
        DBusMessageIter Results;
        dbus_message_iter_init_append(Signal, &Out);
        dbus_message_iter_append_basic(&Out, DBUS_TYPE_UINT32, &Answer.Response);
        dbus_message_iter_open_container(&Out, DBUS_TYPE_ARRAY, "{sv}", &Results);
        if (!Answer.Uri.empty())
        {
            DBusMessageIter Entry;
            DBusMessageIter Variant;
            DBusMessageIter Uris;
            const char* Key = "uris";
            const char* Uri = Answer.Uri.c_str();
            dbus_message_iter_open_container(&Results, DBUS_TYPE_DICT_ENTRY, nullptr, &Entry);
            dbus_message_iter_append_basic(&Entry, DBUS_TYPE_STRING, &Key);
            dbus_message_iter_open_container(&Entry, DBUS_TYPE_VARIANT, "as", &Variant);
            dbus_message_iter_open_container(&Variant, DBUS_TYPE_ARRAY, "s", &Uris);
            dbus_message_iter_append_basic(&Uris, DBUS_TYPE_STRING, &Uri);
            dbus_message_iter_close_container(&Variant, &Uris);
            dbus_message_iter_close_container(&Entry, &Variant);
            dbus_message_iter_close_container(&Results, &Entry);
        }
        dbus_message_iter_close_container(&Out, &Results);
        dbus_connection_send(Connection, Signal, nullptr);
        dbus_connection_flush(Connection);
        dbus_message_unref(Signal);
        bServed = true;
    }

    FAnswer Answer;
    DBusConnection* Connection = nullptr;
    std::atomic<bool> bStop{false};
    std::thread Worker;
};

class FolderPicker : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* Old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            OldAddress = Old;
        const std::string Config = Folder.Path + "/bus.conf";
        std::ofstream(Config) << "<busconfig><type>session</type><listen>unix:dir=" << Folder.Path
                              << "</listen><policy context=\"default\"><allow send_destination=\"*\"/><allow own=\"*\"/>"
                                 "<allow receive_sender=\"*\"/></policy></busconfig>\n";
        int Pipe[2];
        ASSERT_EQ(pipe(Pipe), 0);
        std::string Program = "dbus-daemon";
        std::string ConfigArgument = "--config-file=" + Config;
        std::string Nofork = "--nofork";
        std::string Print = "--print-address=" + std::to_string(Pipe[1]);
        char* Arguments[] = {Program.data(), ConfigArgument.data(), Nofork.data(), Print.data(), nullptr};
        const int Spawned = posix_spawnp(&Daemon, Program.c_str(), nullptr, nullptr, Arguments, environ);
        close(Pipe[1]);
        if (Spawned != 0)
        {
            close(Pipe[0]);
            Daemon = 0;
            GTEST_SKIP() << "dbus-daemon could not be started";
        }
        char Buffer[512];
        const ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer - 1);
        close(Pipe[0]);
        ASSERT_GT(Got, 0);
        Address.assign(Buffer, static_cast<size_t>(Got));
        while (!Address.empty() && (Address.back() == '\n' || Address.back() == '\r'))
            Address.pop_back();
        setenv("DBUS_SESSION_BUS_ADDRESS", Address.c_str(), 1);
    }

    void TearDown() override
    {
        if (OldAddress.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", OldAddress.c_str(), 1);
        if (Daemon > 0)
        {
            kill(Daemon, SIGTERM);
            waitpid(Daemon, nullptr, 0);
        }
    }

    // Polls a bounded number of times until the request ends.
    static hv::FolderPickRequest::State Finish(hv::FolderPickRequest& Request)
    {
        for (int Round = 0; Round < 200 && Request.Poll() == hv::FolderPickRequest::State::Waiting; ++Round)
            usleep(10000);
        return Request.GetState();
    }

    FZvkTestFolder Folder;
    pid_t Daemon = 0;
    std::string Address;
    std::string OldAddress;
};
}

TEST_F(FolderPicker, ThePortalsAnswerBecomesAFolderACancelOrAFailure)
{
    using State = hv::FolderPickRequest::State;
    struct FCase
    {
        FAnswer Answer;
        State Ends;
        std::string Folder;
        std::string Error;
    };
    const FCase Cases[] = {
        {{0, "file:///home/you/Quake%20III"}, State::Chosen, "/home/you/Quake III", ""},
        {{0, "file:///games/q3"}, State::Chosen, "/games/q3", ""},
        {{1, ""}, State::Cancelled, "", ""},
        {{2, ""}, State::Failed, "", "the desktop's folder chooser ended without a choice"},
        {{0, ""}, State::Failed, "", "the desktop's folder chooser named no folder"},
        {{0, "sftp://host/q3"}, State::Failed, "", "the desktop's folder chooser named a place that is not a local folder: sftp://host/q3"},
    };
    for (const FCase& Case : Cases)
    {
        FStandInPortal Portal(Address, Case.Answer);
        ASSERT_TRUE(Portal.bReady);
        std::string Error;
        std::unique_ptr<hv::FolderPickRequest> Request = hv::FolderPickRequest::Start("Pick it", "/games", Error);
        ASSERT_TRUE(Request) << Error;
        EXPECT_EQ(Finish(*Request), Case.Ends) << Case.Answer.Uri;
        EXPECT_EQ(Request->GetFolder(), Case.Folder);
        EXPECT_EQ(Request->GetError(), Case.Error);
        EXPECT_EQ(Portal.Heard.Title, "Pick it");
        EXPECT_TRUE(Portal.Heard.bDirectory);
        EXPECT_EQ(Portal.Heard.CurrentFolder, "/games");
    }
}

TEST_F(FolderPicker, NoPortalOnTheBusOrNoBusSaysSo)
{
    std::string Error;
    EXPECT_FALSE(hv::FolderPickRequest::Start("Pick it", "", Error));
    EXPECT_EQ(Error.rfind("the desktop's folder chooser did not answer (", 0), 0u) << Error;

    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Folder.Path + "/nobody").c_str(), 1);
    EXPECT_FALSE(hv::FolderPickRequest::Start("Pick it", "", Error));
    EXPECT_EQ(Error.rfind("no session bus (", 0), 0u) << Error;
}

TEST(FileUris, PathsOfLocalAddressesOnly)
{
    struct FCase
    {
        const char* Uri;
        const char* Path;
    };
    const FCase Cases[] = {
        {"file:///a/b", "/a/b"},
        {"file:///a%2Fb%20c", "/a/b c"},
        {"file:///caf%C3%A9", "/caf\xC3\xA9"},
        {"file:///bad%2", ""},
        {"file:///bad%zz", ""},
        {"file:///nul%00", ""},
        {"file://host/a", ""},
        {"file://", ""},
        {"http:///a", ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(hv::ZvkPathOfFileUri(Case.Uri), Case.Path) << Case.Uri;
}
