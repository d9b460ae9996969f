/*
 * Runs HTTP requests side by side on one curl multi handle, moved along by calls to Pump. Start
 * sets up a transfer and files it under an id; Pump lets curl work, takes out what has finished,
 * and then runs the progress and done callbacks. While libcurl cannot be loaded, Start queues the
 * done callback instead and Pump fails it with the library's error. The maps have no lock, so
 * calls must not overlap between threads.
 */
#include "Platform/Net/ZvkHttpClient.h"

#include "Platform/Net/ZvkCurlOnUse.h"

#include <curl/curl.h>

#include <cmath>
#include <map>
#include <mutex>

namespace hv
{
namespace
{
void InitCurlOnce()
{
    // curl's global setup runs once for the process, however many transports are made.
    static std::once_flag Once;
    std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlTransfer
{
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    HttpTransport::ProgressCallback OnProgress;
    HttpTransport::DoneCallback OnDone;
    std::vector<uint8_t> Body;
    int64_t MaxBodyBytes = 0;
    int64_t ReportedBytes = 0;
    bool bTooLarge = false;

    // The easy handle goes first, because curl uses the header list without copying it. Whoever
    // destroys a transfer must have removed its handle from the multi handle before.
    ~CurlTransfer()
    {
        curl_easy_cleanup(Easy);
        curl_slist_free_all(HeaderList);
    }
};

size_t ReceiveBody(char* Data, size_t Size, size_t Count, void* User)
{
    CurlTransfer& Transfer = *static_cast<CurlTransfer*>(User);
    const size_t Length = Size * Count;
    // A body of exactly MaxBodyBytes passes. With a limit of 10 and 8 bytes held, a chunk of 3
    // makes 11 and is refused whole. Returning 0 for it makes curl end the transfer with an error,
    // and the flag lets MakeResponse name the real reason.
    if (static_cast<int64_t>(Transfer.Body.size() + Length) > Transfer.MaxBodyBytes)
    {
        Transfer.bTooLarge = true;
        return 0;
    }
    Transfer.Body.insert(Transfer.Body.end(), Data, Data + Length);
    return Length;
}

class CurlHttpTransport final : public HttpTransport
{
public:
    CurlHttpTransport()
    {
        InitCurlOnce();
        Multi = curl_multi_init();
    }
    ~CurlHttpTransport() override
    {
        // Handles leave the multi handle before they are freed, and the multi handle is cleaned up
        // last. Requests still running end here without a done callback.
        for (auto& [Id, Transfer] : Transfers)
            curl_multi_remove_handle(Multi, Transfer->Easy);
        Transfers.clear();
        curl_multi_cleanup(Multi);
    }

    HttpRequestId Start(const HttpRequest& Request, ProgressCallback OnProgress, DoneCallback OnDone) override
    {
        if (!ZvkCurlLibrary().Load())
        {
            const HttpRequestId Id = NextId++;
            // Only the done callback is kept, since a refused request has no progress to tell.
            Refused.emplace(Id, std::move(OnDone));
            return Id;
        }
        auto Transfer = std::make_unique<CurlTransfer>();
        Transfer->Easy = curl_easy_init();
        Transfer->OnProgress = std::move(OnProgress);
        Transfer->OnDone = std::move(OnDone);
        Transfer->MaxBodyBytes = Request.MaxBodyBytes;
        CURL* Easy = Transfer->Easy;
        // curl copies string options, so the request need not outlive this call.
        curl_easy_setopt(Easy, CURLOPT_URL, Request.Url.c_str());
        curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Request.Verb.c_str());
        curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed; it reaches the caller as a completed answer with its 3xx
        // status.
        curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Bodies arrive as sent: a compressed file must reach its checks
        // byte for byte.
        curl_easy_setopt(Easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        if (!Request.TrustedCertificateFile.empty())
        {
            curl_easy_setopt(Easy, CURLOPT_CAINFO, Request.TrustedCertificateFile.c_str());
            // Clears the default certificate directory, so that it does not add trusted roots
            // beside the given file.
            curl_easy_setopt(Easy, CURLOPT_CAPATH, nullptr);
        }
        if (Request.ActivityTimeoutSeconds > 0.0)
        {
            // curl takes whole seconds here, so 0.2 becomes 1 and 2.5 becomes 3. The limit covers
            // connecting and any stretch slower than one byte a second; a long download that keeps
            // moving is not cut off.
            const long Seconds = std::max(1L, static_cast<long>(std::ceil(Request.ActivityTimeoutSeconds)));
            curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT, Seconds);
            curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_TIME, Seconds);
        }
        for (const auto& [Name, Value] : Request.Headers)
            Transfer->HeaderList = curl_slist_append(Transfer->HeaderList, (Name + ": " + Value).c_str());
        curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Transfer->HeaderList);
        curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &ReceiveBody);
        // The address stays good when the pointer is moved into the map below, as the transfer
        // itself does not move.
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, Transfer.get());
        const HttpRequestId Id = NextId++;
        // The id travels with the handle, so that Pump can find the map entry for a finished
        // transfer.
        curl_easy_setopt(Easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(Id)));
        curl_multi_add_handle(Multi, Easy);
        Transfers.emplace(Id, std::move(Transfer));
        return Id;
    }

    // An id found in neither map is ignored. A running transfer is detached from the multi handle
    // before erasing it frees its handle.
    void Cancel(HttpRequestId Id) override
    {
        Refused.erase(Id);
        const auto Found = Transfers.find(Id);
        if (Found == Transfers.end())
            return;
        curl_multi_remove_handle(Multi, Found->second->Easy);
        Transfers.erase(Found);
    }

    void Pump() override
    {
        int Running = 0;
        curl_multi_perform(Multi, &Running);
        std::vector<std::pair<std::unique_ptr<CurlTransfer>, CURLcode>> Finished;
        int Left = 0;
        while (CURLMsg* Message = curl_multi_info_read(Multi, &Left))
        {
            if (Message->msg != CURLMSG_DONE)
                continue;
            void* Private = nullptr;
            curl_easy_getinfo(Message->easy_handle, CURLINFO_PRIVATE, &Private);
            const auto Found = Transfers.find(static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(Private)));
            if (Found == Transfers.end())
                continue;
            curl_multi_remove_handle(Multi, Found->second->Easy);
            Finished.emplace_back(std::move(Found->second), Message->data.result);
            Transfers.erase(Found);
        }
        ReportProgress();
        // One at a time, so that a callback may still cancel the others;
        // requests refused inside a callback wait for the next Pump.
        const HttpRequestId RefusedBefore = NextId;
        while (!Refused.empty() && Refused.begin()->first < RefusedBefore)
        {
            // The entry leaves the map before its callback runs, so the callback may start or
            // cancel requests freely. The map is sorted by id, so the oldest request fails first.
            DoneCallback OnDone = std::move(Refused.extract(Refused.begin()).mapped());
            HttpResponse Response;
            Response.Error = ZvkCurlLibrary().Error();
            OnDone(std::move(Response));
        }
        // Callbacks may start or cancel requests, so they run once the
        // transfer list is settled.
        for (auto& [Transfer, Code] : Finished)
        {
            // A transfer can finish in the same Pump that brought its last bytes, so the final
            // size is reported here, just before the done callback.
            if (Transfer->OnProgress && static_cast<int64_t>(Transfer->Body.size()) != Transfer->ReportedBytes)
                Transfer->OnProgress(static_cast<int64_t>(Transfer->Body.size()));
            Transfer->OnDone(MakeResponse(*Transfer, Code));
        }
    }

    // A finished transfer has already left the count when its done callback runs.
    int32_t ActiveCount() const override { return static_cast<int32_t>(Transfers.size() + Refused.size()); }

private:
    // Works in two passes because a callback may cancel any transfer: sizes are collected first,
    // then each id is looked up again before its call. The number passed on is the total so far,
    // not the increase.
    void ReportProgress()
    {
        std::vector<std::pair<HttpRequestId, int64_t>> Due;
        for (auto& [Id, Transfer] : Transfers)
            if (static_cast<int64_t>(Transfer->Body.size()) != Transfer->ReportedBytes && Transfer->OnProgress)
            {
                Transfer->ReportedBytes = static_cast<int64_t>(Transfer->Body.size());
                Due.emplace_back(Id, Transfer->ReportedBytes);
            }
        for (const auto& [Id, Bytes] : Due)
        {
            const auto Found = Transfers.find(Id);
            if (Found != Transfers.end())
                Found->second->OnProgress(Bytes);
        }
    }

    // bCompleted says that a whole answer came, whatever its status, so a 404 counts as completed.
    // On failure the partial body is left out. The body is moved, so its size has to be read
    // before this call.
    static HttpResponse MakeResponse(CurlTransfer& Transfer, CURLcode Code)
    {
        HttpResponse Response;
        if (Code != CURLE_OK)
        {
            Response.Error = Transfer.bTooLarge ? "The answer was larger than allowed."
                                                : std::string("The request failed: ") + curl_easy_strerror(Code) + ".";
            return Response;
        }
        long Status = 0;
        curl_easy_getinfo(Transfer.Easy, CURLINFO_RESPONSE_CODE, &Status);
        Response.bCompleted = true;
        Response.Status = static_cast<int32_t>(Status);
        Response.Body = std::move(Transfer.Body);
        return Response;
    }

    CURLM* Multi = nullptr;
    std::map<HttpRequestId, std::unique_ptr<CurlTransfer>> Transfers;
    // Requests made while libcurl cannot be opened, failed at the next Pump.
    std::map<HttpRequestId, DoneCallback> Refused;
    // Shared by both maps, so an id names one request whichever map holds it.
    HttpRequestId NextId = 1;
};
}

std::shared_ptr<HttpTransport> MakeCurlHttpTransport() { return std::make_shared<CurlHttpTransport>(); }
}
