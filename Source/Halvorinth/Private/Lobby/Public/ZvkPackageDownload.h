#pragma once

#include "Game/Profile/Public/ZvkMapPackage.h"
#include "Game/Profile/Public/ZvkTransferTexts.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// courses/.package-staging/ID-S, S the first 16 digits of the package's
// SHA-256, so every version stages apart.
std::string ZvkPackageStagingDir(const std::string& CoursesDir, const FZvkPackageDescriptor& Package);

// Clears the other staging folders of the same course (ID-<16 hex digits>).
void ZvkRemoveStaleStagingDirs(const std::string& StagingDir, const FZvkPackageDescriptor& Package);

// The receiving side of one map package transfer: decides what to ask for
// next and from which offset, writes pieces straight into the staging
// folder (".part" after the name until a file is complete) and resumes
// whatever an earlier transfer left there. Files the installed version
// holds unchanged are never fetched. Game thread only. Every error is a
// lower-case fragment without a final stop.
class FZvkPackageDownload
{
public:
    static constexpr int32_t LongestPiece = 65536;

    FZvkPackageDownload() = default;
    ~FZvkPackageDownload() { ClosePartFile(); }
    FZvkPackageDownload(const FZvkPackageDownload&) = delete;
    FZvkPackageDownload& operator=(const FZvkPackageDownload&) = delete;

    void Begin(const FZvkPackageDescriptor& Package, const std::string& StagingDir, double Now);
    void Clear();
    // False with an empty error when every file is done.
    bool OpenPartFile(int32_t& OutFirst, int32_t& OutLast, int64_t& OutOffset, std::string& OutError);
    bool AcceptPiece(const std::string& CourseId, int32_t File, int64_t Offset, int64_t FileSize, const std::string& Data,
                     double Now, std::string& OutError);
    bool FinishFile(const std::string& CourseId, int32_t File, int64_t FileSize, const std::string& Sha256,
                    bool& bOutNeedRequest, bool& bOutAllDone, std::string& OutError);
    void DiscardPartFile();
    void ClosePartFile();
    // After the map mirror wrote a file straight to its staging name.
    bool CheckFileProgress(int32_t File, std::string& OutError);
    std::string GetFileName(int32_t File) const;
    int64_t GetFileSize(int32_t File) const;
    bool CheckManifest(std::string& OutError);
    void MarkFilesInPlace();

    bool IsActive() const { return !Package.Id.empty(); }
    bool IsManifestKnown() const { return bManifestKnown; }
    bool IsFileDone(int32_t File) const;
    int32_t GetFileCount() const { return static_cast<int32_t>(Done.size()); }
    const FZvkPackageDescriptor& GetPackage() const { return Package; }
    const FZvkPackageManifest& GetManifest() const { return Manifest; }
    const std::string& GetStagingDir() const { return StagingDir; }
    int32_t GetCurrentFile() const { return CurrentFile; }
    int64_t GetCurrentReceived() const { return CurrentReceived; }
    int64_t GetReceived() const { return Received; }
    double GetLastActivity() const { return LastActivity; }
    void SetLastActivity(double Now) { LastActivity = Now; }
    FZvkDownloadProgress& GetProgress() { return Progress; }
    const FZvkDownloadProgress& GetProgress() const { return Progress; }

private:
    std::string RelativeName(int32_t File) const;
    std::string ExpectedSha256(int32_t File) const;
    bool OpenFresh(int32_t File, std::string& OutError);
    void AdoptManifest();

    FZvkPackageDescriptor Package;
    std::string StagingDir;
    bool bManifestKnown = false;
    FZvkPackageManifest Manifest;
    int32_t CurrentFile = -1;
    int32_t LastFile = -1;
    int64_t CurrentReceived = 0;
    int64_t Received = 0;
    double LastActivity = 0.0;
    FZvkDownloadProgress Progress;
    std::FILE* PartFile = nullptr;
    std::vector<uint8_t> Done;
};
