/*
 * Feeds typed admin command text to ZvkHandleAdminCommand and checks the answer shown to the
 * player against what reaches the lobby. A recording lobby stands in for the real one and turns
 * each request into a line of text, so a case is just a typed text, a reply and a sent line. The
 * context passed along says what the server offers; one test keeps it fixed and varies the text,
 * another varies the context. A last test checks how long a chat line may be.
 */
#include "Game/Lobby/Public/Slots/ZvkAdminCommand.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Writes down each request as one line.
class FRecordingAdmin final : public IZvkLobbyAdmin
{
public:
    std::vector<std::string> Sent;
    bool AdminLogin(const std::string& Password) override
    {
        // The refused password leaves no line in Sent, so the case with 257 characters can expect
        // a reply and nothing sent.
        if (Password.size() > 256)
            return false;
        Sent.push_back("login " + Password);
        return true;
    }
    void AdminLogout() override { Sent.push_back("logout"); }
    void AdminMap(const std::string& Course) override { Sent.push_back("map " + Course); }
    void AdminTime(int32_t Minutes) override { Sent.push_back("time " + std::to_string(Minutes)); }
    void AdminCancelVote() override { Sent.push_back("cancelvote"); }
    void AdminKick(const std::string& Name) override { Sent.push_back("kick " + Name); }
    void AdminStopPresentation(const std::string& ShowId) override { Sent.push_back("present_stop " + ShowId); }
    bool AdminClaim(const std::string& Name, const std::string& Player, bool bAll) override
    {
        // Brackets mark where the name ends and the player begins. Without them a name with spaces
        // split at the wrong place could still give the same line.
        Sent.push_back("claim [" + Name + "] [" + Player + "]" + (bAll ? " all" : ""));
        return true;
    }
    void AdminRelease(const std::string& Name) override { Sent.push_back("release " + Name); }
    void AdminHide(const std::string& Name, bool bHide) override { Sent.push_back((bHide ? "hide " : "unhide ") + Name); }
    void AdminBan(const std::string& Name, bool bBan) override { Sent.push_back((bBan ? "ban " : "unban ") + Name); }
};

// Knows a single course and answers anything else with an empty string. The hv_unknown case relies
// on that: an unresolved course is sent on as it was typed.
std::string ResolveFirstSteps(std::string_view Typed) { return Typed == "First Steps" ? "hv_first_steps" : std::string(); }

FZvkAdminContext OnAdminServer()
{
    // Presenting is not switched on here, which is why present_stop with a well-formed id still
    // gets the usage reply in the first test.
    FZvkAdminContext Context;
    Context.bOnline = Context.bOffersAdmin = Context.bOffersIdentity = true;
    Context.ResolveCourseId = ResolveFirstSteps;
    return Context;
}

const char* const TimeUsage = "Use /admin time <minutes>, 1 to 180.";
const char* const ClaimUsage = "Use /admin claim <name> <player>, and all after them to move the previous owner's own times too. "
                               "A name with spaces goes in quotes: /admin claim \"old name\" zr4k.";
}

TEST(AdminCommand, SendsWhatParsesAndAnswersEverythingElseWithItsUsage)
{
    // An empty Reply means the command was accepted, an empty Sent that nothing reached the lobby.
    // Text is a std::string because the long password is put together at run time.
    struct FCase
    {
        std::string Text;
        const char* Reply;
        const char* Sent;
    };
    // "LOGIN  open sesame " shows three rules at once: the command word ignores case, spaces
    // around the password are dropped and the one inside it stays. In the claim cases a last word
    // "all" becomes the flag and "zr4k #12" stays together as the player, while a plain third
    // word, an unclosed quote or an empty name gets the usage.
    const FCase Cases[] = {
        {"", "Use /admin login <password>, /admin map <course>, /admin kick <name>, /admin claim <name> <player>, "
             "/admin release|hide|unhide|ban|unban <name> or /admin logout.",
         ""},
        {"LOGIN  open sesame ", "", "login open sesame"},
        {"login", "Use /admin login <password>.", ""},
        {"login " + std::string(257, 'p'), "That password is too long.", ""},
        {"logout now", "Use /admin logout.", ""},
        {"logout", "", "logout"},
        {"map First Steps", "", "map hv_first_steps"},
        {"map hv_unknown", "", "map hv_unknown"},
        {"map", "Use /admin map <course>, by its name or id.", ""},
        {"time 0", TimeUsage, ""},
        {"time 181", TimeUsage, ""},
        {"time 1000", TimeUsage, ""},
        {"time 5m", TimeUsage, ""},
        {"time 5 6", TimeUsage, ""},
        {"time 180", "", "time 180"},
        {"cancelvote", "", "cancelvote"},
        {"kick  Zed ", "", "kick Zed"},
        {"present_stop 0123456789abcdef0123456789abcdef", "Use /admin present_stop <show id> on an updated server; demo_watch lists IDs.", ""},
        {R"(claim "old name" zr4k #12 all)", "", "claim [old name] [zr4k #12] all"},
        {"claim one two three", ClaimUsage, ""},
        {R"(claim "old name zr4k)", ClaimUsage, ""},
        {R"(claim "" zr4k)", ClaimUsage, ""},
        {R"(hide "two words")", "", "hide two words"},
        {"unhide Zed", "", "unhide Zed"},
        {"ban", "Use /admin ban <name>.", ""},
        {"unban Zed", "", "unban Zed"},
        {"release Zed", "", "release Zed"},
    };
    for (const FCase& Case : Cases)
    {
        // A new recorder for each case keeps Sent[0] from being a line of an earlier one.
        FRecordingAdmin Lobby;
        EXPECT_EQ(ZvkHandleAdminCommand(Case.Text, OnAdminServer(), Lobby), Case.Reply) << Case.Text;
        EXPECT_EQ(Lobby.Sent.empty() ? std::string() : Lobby.Sent[0], Case.Sent) << Case.Text;
        // The check above reads just the first line, so this one catches a command that sends a
        // second request.
        EXPECT_LE(Lobby.Sent.size(), 1u) << Case.Text;
    }
}

TEST(AdminCommand, RefusesWhereTheServerCannotDoIt)
{
    struct FCase
    {
        FZvkAdminContext Context;
        const char* Text;
        const char* Reply;
    };
    // Offline, NoAdmin and NoIdentity each turn off one switch of the full server, so the reply
    // can be traced to that switch.
    FZvkAdminContext Offline = OnAdminServer();
    Offline.bOnline = false;
    FZvkAdminContext NoAdmin = OnAdminServer();
    NoAdmin.bOffersAdmin = false;
    FZvkAdminContext NoIdentity = OnAdminServer();
    NoIdentity.bOffersIdentity = false;
    FZvkAdminContext Presenting = OnAdminServer();
    Presenting.bOffersPresenting = Presenting.bIdentified = true;
    // Kicking still works without identities while banning does not. The two present_stop cases
    // differ only in letter case: the id with capitals is refused, the lower-case one goes out.
    const FCase Cases[] = {
        {Offline, "kick Zed", "Admin commands work on a server: join one first."},
        {NoAdmin, "kick Zed", "This server has no admin controls."},
        {NoIdentity, "ban Zed", "This server keeps no player identities, so it has no name claims, hides or bans."},
        {NoIdentity, "kick Zed", ""},
        {Presenting, "present_stop 0123456789ABCDEF0123456789abcdef",
         "Use /admin present_stop <show id> on an updated server; demo_watch lists IDs."},
        {Presenting, "present_stop 0123456789abcdef0123456789abcdef", ""},
    };
    for (const FCase& Case : Cases)
    {
        FRecordingAdmin Lobby;
        EXPECT_EQ(ZvkHandleAdminCommand(Case.Text, Case.Context, Lobby), Case.Reply) << Case.Text;
        // An accepted command is silent and sends exactly one request; one that is answered sends
        // none.
        EXPECT_EQ(Lobby.Sent.size(), *Case.Reply == '\0' ? 1u : 0u) << Case.Text;
    }
}

TEST(AdminCommand, ChatEntryAllowsLongerAdminLines)
{
    EXPECT_EQ(ZvkChatInputLimit("/admin kick x"), 320);
    EXPECT_EQ(ZvkChatInputLimit("/ADMIN"), 320);
    // The longer limit needs the whole word /admin, in any case, so a word that merely begins with
    // it keeps the ordinary 240.
    EXPECT_EQ(ZvkChatInputLimit("/administrator"), 240);
    EXPECT_EQ(ZvkChatInputLimit("hello"), 240);
}
