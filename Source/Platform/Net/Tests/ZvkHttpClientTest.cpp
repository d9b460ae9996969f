#include "Platform/Net/Tests/ZvkHttpsStandIn.h"
#include "Platform/Net/ZvkHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// The process id in the name keeps test processes running at the same time from overwriting each
// other's certificates.
std::string CertificateFile(const char* Name)
{
    return (std::filesystem::temp_directory_path() / (std::string("zvk_http_") + Name + "_" +
                                                      std::to_string(getpid()) + ".pem"))
        .string();
}

struct FOutcome
{
    std::optional<hv::HttpResponse> Response;
    std::vector<int64_t> Progress;
};

// Pumps until the request has answered or five seconds have passed.
FOutcome Fetch(hv::HttpTransport& Transport, hv::HttpRequest Request)
{
    FOutcome Outcome;
    Transport.Start(Request, [&](int64_t Bytes) { Outcome.Progress.push_back(Bytes); },
                    [&](hv::HttpResponse Response) { Outcome.Response = std::move(Response); });
    const auto Deadline = std::chrono::steady_clock::now() + 5s;
    // The deadline turns a transport that never answers into an empty Response, which the tests
    // assert on, rather than a hang.
    while (!Outcome.Response && std::chrono::steady_clock::now() < Deadline)
    {
        Transport.Pump();
        std::this_thread::sleep_for(1ms);
    }
    return Outcome;
}

hv::HttpRequest TrustedGet(const FZvkHttpsStandIn& Server, const std::string& Certificate, const std::string& Path)
{
    hv::HttpRequest Request;
    Request.Url = Server.BaseUrl() + Path;
    Request.Headers = {{"User-Agent", "Halvorinth"}};
    Request.TrustedCertificateFile = Certificate;
    // One second is well inside the five that Fetch waits, so a silent server ends as a failed
    // response and not as a missing one.
    Request.ActivityTimeoutSeconds = 1.0;
    return Request;
}

TEST(HttpClient, FetchesABodyFromAPeerWhoseCertificateOnlyThisTestTrusts)
{
    const std::string Certificate = CertificateFile("trusted");
    // The last two fields of a reply are the number of body bytes after which it is cut, -1 for
    // none, and whether the server stays silent.
    FZvkHttpsStandIn Server(Certificate, [](const std::string& Path, const std::string&) {
        return FZvkHttpsStandIn::FReply{200, "body of " + Path, {}, -1, false};
    });
    const auto Transport = hv::MakeCurlHttpTransport();
    const FOutcome Outcome = Fetch(*Transport, TrustedGet(Server, Certificate, "maps/abc"));
    ASSERT_TRUE(Outcome.Response.has_value());
    ASSERT_TRUE(Outcome.Response->bCompleted) << Outcome.Response->Error;
    EXPECT_EQ(Outcome.Response->Status, 200);
    EXPECT_EQ(std::string(Outcome.Response->Body.begin(), Outcome.Response->Body.end()), "body of /maps/abc");
    ASSERT_FALSE(Outcome.Progress.empty());
    // The last progress report must equal the whole body: "body of " is 8 bytes and "/maps/abc" is
    // 9, together 17.
    EXPECT_EQ(Outcome.Progress.back(), 17);
    ASSERT_EQ(Server.Heads().size(), 1u);
    EXPECT_NE(Server.Heads()[0].find("User-Agent: Halvorinth\r\n"), std::string::npos);
    EXPECT_EQ(Transport->ActiveCount(), 0);
    std::filesystem::remove(Certificate);
}

TEST(HttpClient, RefusesAPeerWhoseCertificateIsNotTrusted)
{
    const std::string Certificate = CertificateFile("untrusted");
    FZvkHttpsStandIn Server(Certificate, [](const std::string&, const std::string&) {
        return FZvkHttpsStandIn::FReply{200, "secret", {}, -1, false};
    });
    hv::HttpRequest Request = TrustedGet(Server, Certificate, "x");
    // The server and the rest of the request are as in the trusted case, so the missing
    // certificate file alone must make the request fail.
    Request.TrustedCertificateFile.clear();
    const auto Transport = hv::MakeCurlHttpTransport();
    const FOutcome Outcome = Fetch(*Transport, Request);
    ASSERT_TRUE(Outcome.Response.has_value());
    EXPECT_FALSE(Outcome.Response->bCompleted);
    EXPECT_TRUE(Outcome.Response->Body.empty());
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(Outcome.Response->Error.rfind("The request failed: ", 0), 0u) << Outcome.Response->Error;
    std::filesystem::remove(Certificate);
}

// One row of the table: the server's reply, the size limit for the request and the outcome
// expected. A null Error means that some message must be there, whatever its wording, while an
// empty string means there must be none.
struct FBrokenAnswer
{
    const char* Name;
    FZvkHttpsStandIn::FReply Reply;
    int64_t MaxBodyBytes;
    bool bCompleted;
    int Status;
    const char* Error;
};

TEST(HttpClient, ReportsRedirectsTruncationsOversizeAndSilenceAsTheyAre)
{
    // bCompleted tells whether a whole answer came, not whether it was a good one: 302 and 404
    // complete with their status, while a cut, oversized or absent answer reports status 0. The
    // limit is inclusive, so 100 bytes pass a limit of 100 and 101 do not.
    const FBrokenAnswer Cases[] = {
        {"redirect to another host", {302, "", {"Location: https://elsewhere.invalid/x"}, -1, false}, 1000, true, 302, ""},
        {"missing", {404, "no", {}, -1, false}, 1000, true, 404, ""},
        {"cut after 10 of 100 bytes", {200, std::string(100, 'a'), {}, 10, false}, 1000, false, 0, nullptr},
        {"101 bytes past a limit of 100", {200, std::string(101, 'b'), {}, -1, false}, 100, false, 0,
         "The answer was larger than allowed."},
        {"exactly the limit", {200, std::string(100, 'c'), {}, -1, false}, 100, true, 200, ""},
        {"never answers", {200, "", {}, -1, true}, 1000, false, 0, nullptr},
    };
    for (const FBrokenAnswer& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const std::string Certificate = CertificateFile("broken");
        // The handler holds Case by reference, which is sound because the server is destroyed at
        // the end of each round, before the table.
        FZvkHttpsStandIn Server(Certificate, [&](const std::string&, const std::string&) { return Case.Reply; });
        hv::HttpRequest Request = TrustedGet(Server, Certificate, "file");
        Request.MaxBodyBytes = Case.MaxBodyBytes;
        const auto Transport = hv::MakeCurlHttpTransport();
        const FOutcome Outcome = Fetch(*Transport, Request);
        ASSERT_TRUE(Outcome.Response.has_value());
        EXPECT_EQ(Outcome.Response->bCompleted, Case.bCompleted) << Outcome.Response->Error;
        EXPECT_EQ(Outcome.Response->Status, Case.Status);
        if (Case.Error)
        {
            EXPECT_EQ(Outcome.Response->Error, Case.Error);
        }
        else
        {
            EXPECT_FALSE(Outcome.Response->Error.empty());
        }
        // Only the row that stops exactly at the limit gets here; it must deliver all 100 bytes.
        if (Case.bCompleted && Case.Status == 200)
        {
            EXPECT_EQ(Outcome.Response->Body.size(), Case.Reply.Body.size());
        }
        // One path seen means the request was neither repeated nor, for the redirect, sent on to
        // this server again.
        EXPECT_EQ(Server.Paths().size(), 1u) << "a redirect is never followed";
        std::filesystem::remove(Certificate);
    }
}

TEST(HttpClient, ACancelledRequestNeverCallsBack)
{
    const std::string Certificate = CertificateFile("cancel");
    FZvkHttpsStandIn Server(Certificate, [](const std::string&, const std::string&) {
        return FZvkHttpsStandIn::FReply{200, "late", {}, -1, false};
    });
    const auto Transport = hv::MakeCurlHttpTransport();
    bool bCalled = false;
    // Both callbacks set the same flag, so a late progress report would fail the test just as a
    // late response would.
    const hv::HttpRequestId Cancelled = Transport->Start(TrustedGet(Server, Certificate, "a"), [&](int64_t) { bCalled = true; },
                                                         [&](hv::HttpResponse) { bCalled = true; });
    // One pump before the cancel gives the transport a chance to begin work on the request, so
    // more than a merely queued one is cancelled.
    Transport->Pump();
    Transport->Cancel(Cancelled);
    EXPECT_EQ(Transport->ActiveCount(), 0);
    // Fetching a second address keeps the same transport pumping for a while, which gives a
    // leftover callback of the cancelled request time to show itself. It also proves that the
    // transport still works after a cancel.
    const FOutcome Other = Fetch(*Transport, TrustedGet(Server, Certificate, "b"));
    ASSERT_TRUE(Other.Response.has_value());
    EXPECT_TRUE(Other.Response->bCompleted);
    EXPECT_FALSE(bCalled);
    std::filesystem::remove(Certificate);
}
}
