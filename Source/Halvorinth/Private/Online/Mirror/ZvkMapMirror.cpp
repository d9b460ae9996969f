/*
 * Downloads a set of files, checks them on pool workers and moves the good ones to their targets.
 * StartJobs fills Pending, StartRequests opens requests, OnAnswer passes a 200 body to KeepFile on
 * the pool, and CollectFinished pumps the transport and hands out results. Workers share Results,
 * Unpacking and bStop with the caller. Pending, Active and Running change without a lock, so
 * StartJobs, CollectFinished, Cancel and the transport's callbacks must stay on one thread.
 */
#include "Game/Online/Public/ZvkMapMirror.h"

#include "Game/Online/Mirror/ZvkMirrorUnpack.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkTaskPool.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr int32_t MostRequestsOpen = 4;
constexpr int32_t MostFilesInFlight = 6;

double NowSeconds() { return static_cast<double>(ZvkMonotonicCounter()) / 1e9; }

// Room for a gzip body of an incompressible file and then some; anything
// longer cannot be an honest answer.
int64_t LongestBody(int64_t Size) { return Size + Size / 64 + 65536; }

// The part of Target below Root, or empty when it does not lie below it.
std::string RelativeBelow(const std::string& Root, const std::string& Target)
{
    // Compares the path text alone: /a/b/c/d below /a/b gives c/d, while /a/x gives ../x and so an
    // empty string.
    const std::filesystem::path Relative =
        std::filesystem::path(Target).lexically_normal().lexically_relative(std::filesystem::path(Root).lexically_normal());
    const std::string Text = Relative.generic_string();
    return Text.empty() || Text.starts_with("..") ? std::string() : Text;
}
}

std::shared_ptr<FZvkMapMirror> FZvkMapMirror::Make(std::shared_ptr<hv::HttpTransport> Transport, hv::FZvkTaskPool& Pool)
{
    // Instances must live in a shared_ptr, because weak_from_this and shared_from_this are used
    // below.
    return std::shared_ptr<FZvkMapMirror>(new FZvkMapMirror(std::move(Transport), Pool));
}

FZvkMapMirror::FZvkMapMirror(std::shared_ptr<hv::HttpTransport> InTransport, hv::FZvkTaskPool& InPool)
    : Transport(std::move(InTransport)), Pool(InPool)
{
}

void FZvkMapMirror::Touch() { LastActivity.store(NowSeconds()); }

void FZvkMapMirror::StartJobs(std::vector<FZvkMirrorJob> Jobs)
{
    bCancelled = false;
    bStop.store(false);
    Pending = std::move(Jobs);
    // Ascending order lets pop_back take the largest file first.
    std::stable_sort(Pending.begin(), Pending.end(),
                     [](const FZvkMirrorJob& A, const FZvkMirrorJob& B) { return A.Size < B.Size; });
    Touch();
    StartRequests();
}

void FZvkMapMirror::StartRequests()
{
    while (!bCancelled && Running < MostRequestsOpen && Running + Unpacking.load() < MostFilesInFlight && !Pending.empty())
    {
        FZvkMirrorJob Job = std::move(Pending.back());
        Pending.pop_back();
        hv::HttpRequest Request;
        Request.Url = Job.Url;
        Request.Headers = {{"User-Agent", "Halvorinth"}};
        Request.ActivityTimeoutSeconds = ActivityTimeout;
        Request.MaxBodyBytes = LongestBody(Job.Size);
        Request.TrustedCertificateFile = TrustedCertificateFile;
        // Weak, so an open request does not keep the mirror alive. The pool task in OnAnswer holds
        // it strongly instead, as KeepFile uses its members until the end.
        const std::weak_ptr<FZvkMapMirror> Weak = weak_from_this();
        // The id is known only after Start returns, so the done callback reads it through this
        // shared holder and must not run earlier.
        const auto Id = std::make_shared<hv::HttpRequestId>(0);
        *Id = Transport->Start(
            Request,
            [Weak, Counted = int64_t(0)](int64_t SoFar) mutable {
                if (const auto Mirror = Weak.lock())
                {
                    // SoFar is a running total: reports of 100 and 250 add 100 and 150, and a
                    // lower one adds nothing.
                    Mirror->BytesArrived += std::max<int64_t>(SoFar - Counted, 0);
                    Counted = std::max(Counted, SoFar);
                    Mirror->Touch();
                }
            },
            [Weak, Id, Job](hv::HttpResponse Response) {
                if (const auto Mirror = Weak.lock())
                    Mirror->OnAnswer(*Id, Job, std::move(Response));
            });
        Active.push_back(*Id);
        ++Running;
    }
}

void FZvkMapMirror::OnAnswer(hv::HttpRequestId Id, const FZvkMirrorJob& Job, hv::HttpResponse Response)
{
    std::erase(Active, Id);
    --Running;
    if (bCancelled)
        return;
    Touch();
    if (Response.bCompleted && Response.Status == 200)
    {
        BytesReceived += static_cast<int64_t>(Response.Body.size());
        // Raised before Launch, so a queued file already counts towards MostFilesInFlight.
        ++Unpacking;
        const int32_t Number = Serial++;
        Pool.Launch([Self = shared_from_this(), Job, Body = std::move(Response.Body), Number] {
            Self->KeepFile(Job, Body, Number);
        });
    }
    else
    {
        const std::string Error = Response.bCompleted ? "HTTP " + std::to_string(Response.Status) : "no answer";
        Results.Push({Job.Index, false, Error, 0});
    }
    StartRequests();
}

void FZvkMapMirror::KeepFile(const FZvkMirrorJob& Job, const std::vector<uint8_t>& Body, int32_t Number)
{
    std::string Error;
    std::vector<uint8_t> Unpacked;
    bool bBodyIsFile = false;
    if (ZvkUnpackMirrorBody(Body, Job.bGzip, Job.Size, Job.Sha256, Unpacked, bBodyIsFile, Error))
    {
        const std::vector<uint8_t>& File = bBodyIsFile ? Body : Unpacked;
        const std::string Temporary =
            Job.TargetPath + ".mirror-" + std::to_string(gettid()) + "-" + std::to_string(Number) + ".tmp";
        const std::string Relative = Job.RootFolder.empty() ? std::string() : RelativeBelow(Job.RootFolder, Job.TargetPath);
        // The root is checked before directories are made, which could otherwise bring a removed
        // folder back. bStop is asked again after the write, since Cancel may come meanwhile.
        if (bStop.load() || (!Job.RootFolder.empty() && !hv::ZvkDirectoryExists(Job.RootFolder)))
            Error = "stopped";
        else if (!Job.RootFolder.empty() && (Relative.empty() || ZvkPathHasReparsePoint(Job.RootFolder, Relative)))
            Error = "could not keep it";
        else if (!hv::ZvkMakeDirectories(std::filesystem::path(Job.TargetPath).parent_path().string()) ||
                 !hv::ZvkWriteFileDurably(Temporary, File.data(), File.size()))
        {
            hv::ZvkDeleteFile(Temporary);
            Error = "could not write it (is the disk full?)";
        }
        else if (bStop.load() || !hv::ZvkReplaceFile(Temporary, Job.TargetPath))
        {
            hv::ZvkDeleteFile(Temporary);
            Error = "could not keep it";
        }
    }
    // Pushed before Unpacking drops, so whoever reads zero finds the result waiting.
    Results.Push({Job.Index, Error.empty(), Error, Job.Size});
    --Unpacking;
}

void FZvkMapMirror::CollectFinished(std::vector<FZvkMirrorResult>& OutResults)
{
    Transport->Pump();
    if (bCancelled)
    {
        std::vector<FZvkMirrorResult> Dropped;
        Results.TakeAll(Dropped);
        return;
    }
    Results.TakeAll(OutResults);
    // Workers free places without starting requests, so those places are filled here.
    StartRequests();
}

void FZvkMapMirror::Cancel()
{
    bCancelled = true;
    // Tells tasks already in the pool to stop; Transport->Cancel reaches only open requests.
    bStop.store(true);
    Pending.clear();
    for (const hv::HttpRequestId Id : Active)
        Transport->Cancel(Id);
    Active.clear();
    Running = 0;
}
