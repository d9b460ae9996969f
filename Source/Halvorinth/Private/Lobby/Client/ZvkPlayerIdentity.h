#pragma once

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

enum class EZvkIdentityState : uint8_t
{
    None = 0,
    Ready = 1,
    // identity.json exists but cannot be read; it is left exactly as it is.
    Unreadable = 2,
    // The damaged file was moved aside and kept.
    Damaged = 3,
};

// The player's one identity on this PC, kept in identity.json in the
// profile folder. The file is created owner-only and never replaced: a file
// the game cannot understand is left alone or moved aside first.
class FZvkPlayerIdentity
{
public:
    explicit FZvkPlayerIdentity(std::string InProfileDir);

    // The process-wide identity in the player's profile folder, loaded.
    static FZvkPlayerIdentity& Get();

    void Load();
    bool EnsureIdentity(std::string& OutError);
    bool Create(std::string& OutError);
    bool ImportRecoveryCode(const std::string& Code, std::string& OutError);

    // Any thread may ask: demos filed on the task pool name their owner by
    // it. A copy kept at every change of the key or the state.
    std::string GetFingerprint() const;
    // Moves on at every change of the copy, from any thread.
    uint64_t GetFingerprintChangeCount() const { return FingerprintChangeCount.load(std::memory_order_acquire); }
    std::string GetRecoveryCode() const;
    EZvkIdentityState GetState() const { return State; }
    const FZvkIdentityKeyPair& GetKeyPair() const { return Keys; }
    const std::string& GetCreated() const { return Created; }
    const std::string& GetErrorText() const { return ErrorText; }
    const std::string& GetKeptFilePath() const { return KeptFilePath; }
    std::string IdentityFilePath() const;

    // Trust on first use of a server id at its addresses (known_servers.json).
    bool CheckKnownServer(const std::string& ServerId, const std::string& Address, std::string& OutFirstAddress);
    void RememberServer(const std::string& ServerId, const std::string& Address);
    hv::FZvkJson ReadKnownServers() const;
    void WriteKnownServers(const hv::FZvkJson& Document) const;

    static constexpr double KnownServerRetrySeconds = 600.0;

private:
    void ReadIdentityFile();
    void PublishFingerprint();
    // Writes a new identity.json and, once it is in place, makes the pair this object's.
    bool WriteIdentityFile(const FZvkIdentityKeyPair& Pair, std::string& OutError);
    std::string FindKeptDamagedFile() const;
    void SetUnreadable(const std::string& Reason);
    void SetDamaged(const std::string& KeptPath);

    std::string PendingServerId;
    std::string PendingAddress;
    double PendingSince = 0.0;
    std::string ProfileDir;
    std::string Created;
    std::string ErrorText;
    std::string KeptFilePath;
    FZvkIdentityKeyPair Keys;
    EZvkIdentityState State = EZvkIdentityState::None;
    bool bLoaded = false;
    mutable std::mutex FingerprintLock;
    std::string Fingerprint;
    std::atomic<uint64_t> FingerprintChangeCount{0};
};

// "%Y%m%d-%H%M%S" in UTC, a dash and 8 hex digits of a new GUID.
std::string ZvkIdentityFileStamp();

// The front end's known-server check: the moved-address sentence on refusal.
bool ZvkCheckKnownServerAddress(FZvkPlayerIdentity& Identity, const std::string& ServerId, const std::string& Address,
                                std::string& OutMessage);
