/*
 * Checks what the curl transport does when libcurl cannot be opened: a started request is only
 * queued, and the next Pump hands its callback an error response. The one test follows three
 * requests: one that fails, one cancelled before any Pump, and one started from inside the first
 * one's callback.
 */
#include "Platform/Net/ZvkCurlOnUse.h"
#include "Platform/Net/ZvkHttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
// Runs for real under zvk_http_without_libcurl, where an empty libcurl.so.4
// stands first on the library path.
TEST(HttpWithoutLibcurl, RequestsFailAtThePumpWithTheLibrarysSentenceAndCancelsHold)
{
    if (hv::ZvkCurlLibrary().Load())
        GTEST_SKIP() << "libcurl loads here; zvk_http_without_libcurl runs this where it cannot";
    const auto Transport = hv::MakeCurlHttpTransport();
    hv::HttpRequest Request;
    Request.Url = "http://127.0.0.1:9/never";
    std::optional<hv::HttpResponse> Answer;
    int CancelledCalls = 0;
    Transport->Start(Request, {}, [&](hv::HttpResponse Response) {
        Answer = std::move(Response);
        // A request made inside a callback waits for the next Pump.
        Transport->Start(Request, {}, [&](hv::HttpResponse) { ++CancelledCalls; });
    });
    const hv::HttpRequestId Cancelled = Transport->Start(Request, {}, [&](hv::HttpResponse) { ++CancelledCalls; });
    EXPECT_FALSE(Answer.has_value()) << "callbacks run inside Pump, never inside Start";
    EXPECT_EQ(Transport->ActiveCount(), 2);
    Transport->Cancel(Cancelled);
    EXPECT_EQ(Transport->ActiveCount(), 1);

    Transport->Pump();
    ASSERT_TRUE(Answer.has_value());
    EXPECT_FALSE(Answer->bCompleted);
    EXPECT_EQ(Answer->Error.rfind("The HTTP library libcurl.so.4 could not be loaded: ", 0), 0u) << Answer->Error;
    // Still zero: the cancelled request left the queue, and the nested one got id 3, which is not
    // below the limit of 3 that Pump took before running callbacks.
    EXPECT_EQ(CancelledCalls, 0);
    EXPECT_EQ(Transport->ActiveCount(), 1);
    Transport->Pump();
    EXPECT_EQ(CancelledCalls, 1);
    EXPECT_EQ(Transport->ActiveCount(), 0);
}
}
