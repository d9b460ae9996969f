#pragma once

#include "Game/Online/Mirror/ZvkMpscQueue.h"
#include "Platform/Net/ZvkHttpClient.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hv { class FZvkTaskPool; }

// One file of a map package to fetch from the mirror.
struct FZvkMirrorJob
{
    // The caller's number: package.json is 0, listed files 1 to n.
    int32_t Index = 0;
    std::string Url;
    bool bGzip = false;
    // Exact size once unpacked.
    int64_t Size = 0;
    std::string Sha256;
    std::string TargetPath;
    // Must still exist when the file is kept, else the job reports "stopped".
    std::string RootFolder;
};

struct FZvkMirrorResult
{
    int32_t Index = 0;
    bool bOk = false;
    // A short lower-case phrase; empty when ok.
    std::string Error;
    // The job's size for fetched files, 0 when the request itself failed.
    int64_t Size = 0;
};

// One batch of mirror fetches. Requests run on the game thread (at most 4
// at once); each answer is unpacked, verified and written on the task pool
// (at most 6 files fetched or unpacking at once). Workers share only the
// atomics and the results queue with the game thread.
class FZvkMapMirror : public std::enable_shared_from_this<FZvkMapMirror>
{
public:
    static constexpr double ActivityTimeoutSeconds = 20.0;

    static std::shared_ptr<FZvkMapMirror> Make(std::shared_ptr<hv::HttpTransport> Transport, hv::FZvkTaskPool& Pool);

    // Replaces the pending jobs and starts the largest first.
    void StartJobs(std::vector<FZvkMirrorJob> Jobs);
    // Moves the transfers on, then hands over every queued result in queue
    // order and starts further requests. Nothing after Cancel.
    void CollectFinished(std::vector<FZvkMirrorResult>& OutResults);
    // Never waits for workers: they see the stop flag and clean up.
    void Cancel();

    int32_t GetPendingCount() const { return static_cast<int32_t>(Pending.size()); }
    int32_t GetRunning() const { return Running; }
    int32_t GetUnpacking() const { return Unpacking.load(); }
    int64_t GetBytesReceived() const { return BytesReceived.load(); }
    // Body bytes of every request so far, counted as they arrive, also of
    // answers not yet whole. Game thread.
    int64_t GetBytesArrived() const { return BytesArrived; }
    // Monotonic seconds of the last start, progress or answer.
    double GetLastActivity() const { return LastActivity.load(); }
    bool IsFinished() const { return Pending.empty() && Running == 0 && Unpacking.load() == 0 && Results.IsEmpty(); }

    // For peers of our own: the only trusted certificate, and a shorter wait.
    void SetTrustedCertificateFile(std::string Path) { TrustedCertificateFile = std::move(Path); }
    void SetActivityTimeout(double Seconds) { ActivityTimeout = Seconds; }

private:
    FZvkMapMirror(std::shared_ptr<hv::HttpTransport> InTransport, hv::FZvkTaskPool& InPool);
    void StartRequests();
    void OnAnswer(hv::HttpRequestId Id, const FZvkMirrorJob& Job, hv::HttpResponse Response);
    void KeepFile(const FZvkMirrorJob& Job, const std::vector<uint8_t>& Body, int32_t Serial);
    void Touch();

    std::shared_ptr<hv::HttpTransport> Transport;
    hv::FZvkTaskPool& Pool;
    std::vector<FZvkMirrorJob> Pending;
    std::vector<hv::HttpRequestId> Active;
    int32_t Running = 0;
    int64_t BytesArrived = 0;
    bool bCancelled = false;
    std::string TrustedCertificateFile;
    double ActivityTimeout = ActivityTimeoutSeconds;
    std::atomic<bool> bStop{false};
    std::atomic<int32_t> Unpacking{0};
    std::atomic<int32_t> Serial{0};
    std::atomic<int64_t> BytesReceived{0};
    std::atomic<double> LastActivity{0.0};
    TZvkMpscQueue<FZvkMirrorResult> Results;
};
