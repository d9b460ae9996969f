#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hv
{
struct HttpRequest
{
    std::string Verb = "GET";
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    // The request fails when nothing arrives for this long; 0 waits forever.
    double ActivityTimeoutSeconds = 0.0;
    // A body past this many bytes ends the transfer as failed.
    int64_t MaxBodyBytes = 67'108'864;
    // Empty: the system's certificate store. Otherwise the only trusted
    // authority (a PEM file), for peers of our own.
    std::string TrustedCertificateFile;
};

struct HttpResponse
{
    // The whole answer arrived: status line, headers and the body its
    // headers announced. Redirects are never followed.
    bool bCompleted = false;
    int32_t Status = 0;
    std::vector<uint8_t> Body;
    // A sentence when not completed.
    std::string Error;
};

using HttpRequestId = uint64_t;

// Requests run side by side and report on the thread that pumps them.
class HttpTransport
{
public:
    using ProgressCallback = std::function<void(int64_t BytesSoFar)>;
    using DoneCallback = std::function<void(HttpResponse)>;

    virtual ~HttpTransport() = default;
    // Callbacks run inside Pump, never inside Start.
    virtual HttpRequestId Start(const HttpRequest& Request, ProgressCallback OnProgress, DoneCallback OnDone) = 0;
    // Drops the request; its callbacks never run.
    virtual void Cancel(HttpRequestId Id) = 0;
    // Never waits: moves every transfer on and runs the callbacks due.
    virtual void Pump() = 0;
    virtual int32_t ActiveCount() const = 0;
};

// http and https only, through libcurl's multi interface.
std::shared_ptr<HttpTransport> MakeCurlHttpTransport();
}
