/*
 * Keeps the player's ed25519 key pair in one JSON file and tracks whether that file is missing,
 * good, unreadable or damaged. Load reads the file, settles State and then publishes the
 * fingerprint; EnsureIdentity, Create and ImportRecoveryCode load first if nothing has been
 * loaded. New pairs go through WriteIdentityFile, which writes a temporary file and renames it
 * into place without replacing anything, and changes the members only after that. Of the members,
 * the fingerprint copy is the one kept under a lock for other threads.
 */
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"

#include "Game/Lobby/Client/ZvkRecoveryCode.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileMove.h"
#include "Platform/Public/Services/ZvkGuid.h"

#include <algorithm>
#include <openssl/rand.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Checked before reading, so an oversized file is not pulled into memory. A file of exactly 65536
// bytes still passes.
constexpr uintmax_t MostIdentityBytes = 65536;
// FindKeptDamagedFile and the temporary name in WriteIdentityFile spell this name out again, so a
// change here has to be made there too.
constexpr const char* IdentityFileName = "identity.json";
constexpr const char* IdentityNote =
    "This file is your Halvorinth identity. Anyone who has it can post times and use your names as you: never share it. "
    "Settings > Character & profile > Profile Key gives a recovery code to keep it safe.";

bool ReadWholeFile(const std::string& Path, std::string& OutBytes)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File)
        return false;
    OutBytes.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    return !File.bad();
}

// Writes the bytes to a new file that only the owner may read or write;
// false when the file exists already or the bytes did not all reach the disk.
bool WriteNewOwnerOnlyFile(const std::string& Path, const std::string& Bytes)
{
    // O_EXCL makes the call fail if the name is taken, even by a symbolic link. The mode is given
    // at creation, so there is no moment when others could open the file.
    const int Handle = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (Handle < 0)
        return false;
    size_t Written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
    // ends it early, and the size check below then reports failure.
    while (Written < Bytes.size())
    {
        const ssize_t Step = write(Handle, Bytes.data() + Written, Bytes.size() - Written);
        if (Step <= 0)
            break;
        Written += static_cast<size_t>(Step);
    }
    const bool bComplete = Written == Bytes.size() && fsync(Handle) == 0;
    // close stands first in the test so that the handle is closed even when the write fell short.
    // The fsync above comes before the caller's rename, so the final name is not given to data
    // still waiting to be written.
    return close(Handle) == 0 && bComplete;
}

std::string StringMember(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    // A member of another type counts as missing, which keeps get from throwing on a hand-edited
    // file.
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}
}

std::string ZvkIdentityFileStamp()
{
    // The fixed-width UTC time makes names sort by age, which FindKeptDamagedFile relies on. The
    // GUID digits tell apart two files made in the same second.
    return hv::FZvkDateTime::UtcNow().Format("%Y%m%d-%H%M%S") + "-" + hv::FZvkGuid::NewGuid().ToDigits().substr(0, 8);
}

FZvkPlayerIdentity::FZvkPlayerIdentity(std::string InProfileDir) : ProfileDir(std::move(InProfileDir)) {}

FZvkPlayerIdentity& FZvkPlayerIdentity::Get()
{
    static FZvkPlayerIdentity Identity(FZvkLocalProfile::GetProfileDir());
    if (!Identity.bLoaded)
        Identity.Load();
    return Identity;
}

std::string FZvkPlayerIdentity::IdentityFilePath() const { return (fs::path(ProfileDir) / IdentityFileName).string(); }

std::string FZvkPlayerIdentity::FindKeptDamagedFile() const
{
    std::vector<std::string> Names;
    std::error_code Error;
    // With the error code passed in, a missing profile folder gives an empty range instead of an
    // exception, and the result is an empty path.
    for (const auto& Entry : fs::directory_iterator(ProfileDir, Error))
    {
        const std::string Name = Entry.path().filename().string();
        if (Name.starts_with("identity.json.corrupt-") && Name.ends_with(".bak"))
            Names.push_back(Name);
    }
    if (Names.empty())
        return {};
    // The last name has the latest stamp, so the newest damaged file is the one reported.
    std::sort(Names.begin(), Names.end());
    return (fs::path(ProfileDir) / Names.back()).string();
}

void FZvkPlayerIdentity::SetUnreadable(const std::string& Reason)
{
    State = EZvkIdentityState::Unreadable;
    ErrorText = "Halvorinth can't read your identity file (" + IdentityFilePath() + "): " + Reason +
                ". It has been left exactly as it is. Close other copies of the game or fix the file's access, then try again.";
}

void FZvkPlayerIdentity::SetDamaged(const std::string& KeptPath)
{
    State = EZvkIdentityState::Damaged;
    KeptFilePath = KeptPath;
    ErrorText = "Your identity file was damaged. It has been kept, as " + fs::path(KeptPath).filename().string() +
                " in your profile folder (" + ProfileDir +
                "). Use your recovery code to bring your identity back, or start a new identity (names and times stay with "
                "the old one).";
}

void FZvkPlayerIdentity::Load()
{
    ReadIdentityFile();
    PublishFingerprint();
}

void FZvkPlayerIdentity::PublishFingerprint()
{
    // Worked out before the lock is taken, so readers on other threads wait only for a move.
    std::string Current = State == EZvkIdentityState::Ready ? ZvkFingerprintOf(Keys.PublicKey) : std::string();
    {
        std::lock_guard Lock(FingerprintLock);
        Fingerprint = std::move(Current);
    }
    // Raised after the copy is replaced. The release pairs with the acquire in
    // GetFingerprintChangeCount, so a thread that sees the new count also gets this fingerprint or
    // a later one. It rises on every publish, even if the text is the same.
    FingerprintChangeCount.fetch_add(1, std::memory_order_release);
}

void FZvkPlayerIdentity::ReadIdentityFile()
{
    bLoaded = true;
    // Everything is cleared first, so a failed read cannot leave the previous key in use.
    Keys.Reset();
    Created.clear();
    ErrorText.clear();
    KeptFilePath.clear();
    State = EZvkIdentityState::None;
    const std::string Path = IdentityFilePath();
    std::error_code Error;
    if (!fs::exists(Path, Error))
    {
        // A kept damaged file makes the state Damaged instead of None. Without this, the next
        // start after damage would find no file, and EnsureIdentity would quietly create a new
        // identity.
        const std::string Kept = FindKeptDamagedFile();
        if (!Kept.empty())
            SetDamaged(Kept);
        return;
    }
    const uintmax_t Size = fs::file_size(Path, Error);
    if (!Error && Size > MostIdentityBytes)
    {
        SetUnreadable("it is larger than an identity file can be");
        return;
    }
    std::string Bytes;
    if (Error || !ReadWholeFile(Path, Bytes))
    {
        ZvkWipe(Bytes);
        SetUnreadable("it could not be opened; another program may be using it");
        return;
    }
    // Skips the three-byte UTF-8 mark some text editors put at the start. Text is a view into
    // Bytes, so parsing has to finish before Bytes is wiped.
    const std::string_view Text = std::string_view(Bytes).starts_with("\xEF\xBB\xBF") ? std::string_view(Bytes).substr(3) : Bytes;
    hv::FZvkJson Document;
    const bool bParsed = hv::ZvkParseJson(Text, Document) && Document.is_object();
    ZvkWipe(Bytes);
    FZvkIdentityKeyPair Derived;
    bool bGood = false;
    if (bParsed)
    {
        std::string KeyText = StringMember(Document, "privateKey");
        std::vector<uint8_t> Seed;
        // Text that is not hex ends up as damaged and is moved aside, but hex of another length
        // leaves the file alone: 64 digits give the 32 bytes needed, 128 digits give 64 and count
        // as unreadable.
        const bool bHex = !KeyText.empty() && ZvkHexToBytes(KeyText, Seed);
        ZvkWipe(KeyText);
        if (bHex && Seed.size() != 32)
        {
            // Seeds are stored as they are on this system; a protected seed
            // from another system cannot be read here.
            ZvkWipe(Seed);
            SetUnreadable("its key is protected for another user account or PC");
            return;
        }
        if (bHex && ZvkDeriveKeyPair(Seed, Derived))
        {
            const auto PublicKey = Document.find("publicKey");
            std::vector<uint8_t> Stored;
            // The public key may be absent, but if present it must match the one derived from the
            // seed. A mismatch counts as damage.
            bGood = PublicKey == Document.end() ||
                    (PublicKey->is_string() && ZvkHexToBytes(PublicKey->get<std::string>(), Stored) && Stored == Derived.PublicKey);
        }
        ZvkWipe(Seed);
    }
    if (bGood)
    {
        Keys = Derived;
        Created = StringMember(Document, "created").substr(0, 40);
        State = EZvkIdentityState::Ready;
        return;
    }
    const auto Version = bParsed ? Document.find("version") : Document.end();
    // Looked at only when no good key was found, so a file with a higher version and a usable key
    // still loads. Otherwise a version above 1 keeps the file from being renamed as damaged.
    if (bParsed && Version != Document.end() && Version->is_number() && Version->get<double>() > 1.0)
    {
        SetUnreadable("it was written by a newer version of Halvorinth");
        return;
    }
    const std::string KeptPath = Path + ".corrupt-" + ZvkIdentityFileStamp() + ".bak";
    // If the rename fails the state is Unreadable, not Damaged, because Create refuses to run in
    // that state while the file is still in place.
    if (hv::ZvkRenameNoReplace(Path, KeptPath))
        SetDamaged(KeptPath);
    else
        SetUnreadable("it is damaged, and could not be moved aside to keep it");
}

bool FZvkPlayerIdentity::EnsureIdentity(std::string& OutError)
{
    OutError.clear();
    if (!bLoaded)
        Load();
    // The cause may have passed, such as another program holding the file, so the read is tried
    // again on each call.
    if (State == EZvkIdentityState::Unreadable)
        Load();
    if (State == EZvkIdentityState::Ready)
        return true;
    if (State == EZvkIdentityState::None)
        return Create(OutError);
    // Damaged stops here: the player has to choose between a recovery code and a new identity.
    // Create accepts that state when called directly.
    OutError = ErrorText;
    return false;
}

bool FZvkPlayerIdentity::Create(std::string& OutError)
{
    OutError.clear();
    if (!bLoaded)
        Load();
    if (State == EZvkIdentityState::Ready)
    {
        OutError = "This PC already has an identity.";
        return false;
    }
    if (State == EZvkIdentityState::Unreadable)
    {
        OutError = ErrorText;
        return false;
    }
    std::vector<uint8_t> Random(32);
    const bool bRandom = RAND_bytes(Random.data(), static_cast<int>(Random.size())) == 1;
    FZvkIdentityKeyPair Pair;
    const bool bDerived = bRandom && ZvkDeriveKeyPair(Random, Pair);
    // Wiped whether or not the derivation worked; the pair carries its own seed for the file.
    ZvkWipe(Random);
    if (!bDerived)
    {
        OutError = "Could not make an identity: the system gave no secure random numbers.";
        return false;
    }
    std::string WriteError;
    if (WriteIdentityFile(Pair, WriteError))
        return true;
    // Another copy of the game may have won the race: adopt its file.
    Load();
    if (State == EZvkIdentityState::Ready)
        return true;
    OutError = WriteError;
    return false;
}

bool FZvkPlayerIdentity::WriteIdentityFile(const FZvkIdentityKeyPair& Pair, std::string& OutError)
{
    const std::string Now = hv::FZvkDateTime::UtcNow().ToIso8601();
    hv::FZvkJson Document = hv::FZvkJson::object();
    Document["version"] = 1;
    Document["type"] = "ed25519";
    Document["privateKey"] = ZvkBytesToHex(Pair.Seed);
    Document["publicKey"] = ZvkBytesToHex(Pair.PublicKey);
    Document["created"] = Now;
    Document["note"] = IdentityNote;
    std::string Text;
    const bool bEncoded = hv::ZvkSerializeJson(Document, Text);
    // get_ref reaches the string inside the document, where get would wipe a copy. It runs before
    // the result is checked, so a failed encoding clears it too.
    ZvkWipe(Document["privateKey"].get_ref<std::string&>());
    if (!bEncoded)
    {
        OutError = "Could not encode the identity file.";
        return false;
    }
    std::error_code Error;
    fs::create_directories(ProfileDir, Error);
    // The folder check decides, not the error from creating it, so a folder that already exists is
    // fine.
    if (!fs::is_directory(ProfileDir, Error))
    {
        ZvkWipe(Text);
        OutError = "Could not create the profile folder " + ProfileDir + ".";
        return false;
    }
    // Placed in the same folder so that the rename stays within one file system; the GUID keeps
    // two running copies from sharing a name.
    const std::string TempPath = (fs::path(ProfileDir) / ("identity.json.tmp-" + hv::FZvkGuid::NewGuid().ToDigits())).string();
    const bool bWritten = WriteNewOwnerOnlyFile(TempPath, Text);
    ZvkWipe(Text);
    if (!bWritten)
    {
        fs::remove(TempPath, Error);
        OutError = "Could not write your identity file in " + ProfileDir + ". Check the folder's access.";
        return false;
    }
    // When two copies of the game race, the later rename fails instead of replacing the first
    // one's key, and Create then loads the winner's file.
    if (!hv::ZvkRenameNoReplace(TempPath, IdentityFilePath()))
    {
        fs::remove(TempPath, Error);
        OutError = "Could not put your identity file in place at " + IdentityFilePath() + "; nothing was overwritten.";
        return false;
    }
    Created = Now;
    Keys = Pair;
    State = EZvkIdentityState::Ready;
    ErrorText.clear();
    PublishFingerprint();
    return true;
}

bool FZvkPlayerIdentity::ImportRecoveryCode(const std::string& Code, std::string& OutError)
{
    OutError.clear();
    if (!bLoaded)
        Load();
    std::vector<uint8_t> Seed;
    if (!ZvkParseRecoveryCode(Code, Seed, OutError))
        return false;
    // The code is parsed and its key derived before a file is touched, so a mistyped code changes
    // nothing on disk.
    FZvkIdentityKeyPair Pair;
    const bool bDerived = ZvkDeriveKeyPair(Seed, Pair);
    ZvkWipe(Seed);
    if (!bDerived)
    {
        OutError = "That code does not hold a usable key.";
        return false;
    }
    // The same key is already in use, so the file is left as it is and no backup is made.
    if (State == EZvkIdentityState::Ready && Pair.PublicKey == Keys.PublicKey)
        return true;
    const std::string Path = IdentityFilePath();
    std::string ReplacedPath;
    std::error_code Error;
    // Unlike Create, this goes ahead in any state. The old file must be moved first because
    // WriteIdentityFile will not replace it. FindKeptDamagedFile does not match ".replaced-"
    // names, so this backup is not later taken for a damaged file.
    if (fs::exists(Path, Error))
    {
        ReplacedPath = Path + ".replaced-" + ZvkIdentityFileStamp() + ".bak";
        if (!hv::ZvkRenameNoReplace(Path, ReplacedPath))
        {
            OutError = "Your current identity file could not be moved aside to keep it, so nothing was replaced. Close other "
                       "copies of the game and check the profile folder's access.";
            return false;
        }
    }
    std::string WriteError;
    if (WriteIdentityFile(Pair, WriteError))
    {
        KeptFilePath = ReplacedPath;
        return true;
    }
    // Tries to put the old file back under its name; Load then sets the members from what is
    // really on disk.
    if (!ReplacedPath.empty())
        hv::ZvkRenameNoReplace(ReplacedPath, Path);
    Load();
    OutError = WriteError;
    return false;
}

std::string FZvkPlayerIdentity::GetFingerprint() const
{
    std::lock_guard Lock(FingerprintLock);
    return Fingerprint;
}

std::string FZvkPlayerIdentity::GetRecoveryCode() const
{
    // The code is made from the seed itself, so whoever holds it can restore this identity; treat
    // it like the private key.
    return State == EZvkIdentityState::Ready ? ZvkMakeRecoveryCode(Keys.Seed) : std::string();
}
