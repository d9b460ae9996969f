// Opening a folder in the file manager: with no portal on the bus, a
// stand-in xdg-open of the test's own on PATH must receive the folder as
// one argument, whatever characters it holds; with neither, a sentence.
#include "Platform/Public/Services/ZvkFolderOpener.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Sets an environment variable for the test's length.
class FScopedEnv
{
public:
    FScopedEnv(const char* InName, const std::string& Value) : Name(InName)
    {
        if (const char* Was = std::getenv(Name))
            Before = Was;
        bHad = std::getenv(Name) != nullptr;
        setenv(Name, Value.c_str(), 1);
    }
    ~FScopedEnv()
    {
        if (bHad)
            setenv(Name, Before.c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    const char* Name;
    std::string Before;
    bool bHad = false;
};

std::string ReadWhole(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

// Waits a bounded time for the stand-in to write its file.
std::string WaitForFile(const std::string& Path)
{
    for (int Try = 0; Try < 200; ++Try)
    {
        const std::string Text = ReadWhole(Path);
        if (!Text.empty() && Text.back() == '\n')
            return Text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadWhole(Path);
}
}

TEST(FZvkFolderOpenerTest, FileUrisEscapeEverythingButUnreservedBytesAndSlashes)
{
    struct FCase
    {
        const char* Path;
        const char* Uri;
    };
    const FCase Cases[] = {
        {"/home/a/Halvorinth", "file:///home/a/Halvorinth"},
        {"/tmp/my sounds", "file:///tmp/my%20sounds"},
        {"/x/a;b$(c)", "file:///x/a%3Bb%24%28c%29"},
        {"/x/100%", "file:///x/100%25"},
        {"/x/\xC3\xA9", "file:///x/%C3%A9"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(hv::ZvkFileUriOfPath(Case.Path), Case.Uri) << Case.Path;
}

TEST(FZvkFolderOpenerTest, WithoutAPortalXdgOpenGetsTheFolderAsOneArgumentAndNoShellRuns)
{
    FZvkTestFolder Bin;
    FZvkTestFolder Work;
    const std::string Heard = Work / "heard.txt";
    const std::string Trap = Work / "trap";
    // Writes how many arguments it got and each on its own line.
    ZvkTestWriteFile(Bin / "xdg-open", "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" + Heard + ".part'\nmv '" + Heard +
                                           ".part' '" + Heard + "'\n");
    chmod((Bin / "xdg-open").c_str(), 0755);
    FScopedEnv Path("PATH", Bin.Path + ":/bin:/usr/bin");
    FScopedEnv Bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (Work / "no-bus"));

    const std::string Folder = Work.Path + "/my sounds;touch " + Trap + ";$(touch " + Trap + ")";
    std::string Error;
    ASSERT_TRUE(hv::ZvkOpenFolderInFileManager(Folder, Error)) << Error;
    EXPECT_EQ(WaitForFile(Heard), "1\n" + Folder + "\n");
    EXPECT_FALSE(std::filesystem::exists(Trap)) << "the path reached a shell";
}

TEST(FZvkFolderOpenerTest, WithNeitherThePortalNorXdgOpenTheSentenceNamesTheFolder)
{
    FZvkTestFolder Empty;
    FScopedEnv Path("PATH", Empty.Path);
    FScopedEnv Bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (Empty / "no-bus"));
    std::string Error;
    EXPECT_FALSE(hv::ZvkOpenFolderInFileManager("/home/a/Halvorinth", Error));
    EXPECT_EQ(Error, "No file manager could be opened (neither the desktop portal nor xdg-open is there). The folder is /home/a/Halvorinth.");
}
