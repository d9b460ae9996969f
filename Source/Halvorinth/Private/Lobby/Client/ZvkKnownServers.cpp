/*
 * Keeps the addresses that go with each server id in known_servers.json in the profile directory,
 * and objects when a known id turns up at a new address. CheckKnownServer reads the file and
 * compares; RememberServer reads, changes and rewrites it. The file is read afresh for each of
 * these calls, and only the last refused attempt is held in the object. A missing, oversized or
 * unparsable file counts as empty, which makes servers unknown rather than refused.
 */
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

constexpr uintmax_t MostKnownServersBytes = 1'048'576;
constexpr size_t MostAddresses = 8;
constexpr size_t MostServers = 512;

std::vector<std::string> ReadServerAddresses(const hv::FZvkJson& Entry)
{
    std::vector<std::string> Addresses;
    const auto Add = [&](const std::string& Address) {
        // Cut before comparing, so two addresses that share their first 64 characters count as
        // one.
        const std::string Cut = Address.substr(0, 64);
        for (const std::string& Known : Addresses)
            if (hv::ZvkEqualsIgnoreCase(Known, Cut))
                return;
        if (Addresses.size() < MostAddresses)
            Addresses.push_back(Cut);
    };
    const auto List = Entry.find("addresses");
    if (List != Entry.end() && List->is_array())
        for (const hv::FZvkJson& Element : *List)
            if (Element.is_string())
                Add(Element.get<std::string>());
    const auto Single = Entry.find("address");
    // The single "address" member is only a fallback for when the list gave nothing.
    if (Addresses.empty() && Single != Entry.end() && Single->is_string())
        Add(Single->get<std::string>());
    return Addresses;
}

bool ContainsIgnoreCase(const std::vector<std::string>& List, const std::string& Text)
{
    for (const std::string& Element : List)
        if (hv::ZvkEqualsIgnoreCase(Element, Text))
            return true;
    return false;
}

std::string FirstText(const hv::FZvkJson& Entry)
{
    const auto First = Entry.is_object() ? Entry.find("first") : Entry.end();
    return Entry.is_object() && First != Entry.end() && First->is_string() ? First->get<std::string>() : std::string();
}
}

hv::FZvkJson FZvkPlayerIdentity::ReadKnownServers() const
{
    const std::string Path = (fs::path(ProfileDir) / "known_servers.json").string();
    std::error_code Error;
    const uintmax_t Size = fs::file_size(Path, Error);
    // Checked before loading, so a huge file is not read into memory; exactly 1,048,576 bytes
    // still passes.
    if (Error || Size > MostKnownServersBytes)
        return hv::FZvkJson::object();
    std::ifstream File(Path, std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    hv::FZvkJson Document;
    if (!hv::ZvkParseJson(Text, Document) || !Document.is_object())
        return hv::FZvkJson::object();
    return Document;
}

void FZvkPlayerIdentity::WriteKnownServers(const hv::FZvkJson& Document) const
{
    std::string Text;
    if (!hv::ZvkSerializeJson(Document, Text))
        return;
    std::error_code Error;
    fs::create_directories(ProfileDir, Error);
    const fs::path Target = fs::path(ProfileDir) / "known_servers.json";
    // Written beside the target and then renamed over it, so a failed write leaves the previous
    // file as it was. The GUID keeps two writers from sharing a temporary file.
    const fs::path Temp = fs::path(ProfileDir) / ("known_servers.json.tmp-" + hv::FZvkGuid::NewGuid().ToDigits());
    {
        std::ofstream File(Temp, std::ios::binary);
        File << Text;
        File.flush();
        if (!File)
        {
            // Closed first because Windows does not normally delete a file that is still open.
            File.close();
            fs::remove(Temp, Error);
            return;
        }
    }
    fs::rename(Temp, Target, Error);
    if (Error)
        fs::remove(Temp, Error);
}

// True means the address raises no objection: the id has no stored address, the address is listed,
// either side is local, or this repeats the last refused attempt in time. A first mismatch returns
// false with the first stored address; the same id and address tried again within
// KnownServerRetrySeconds returns true. Accepting does not store the address, which is left to
// RememberServer.
bool FZvkPlayerIdentity::CheckKnownServer(const std::string& ServerId, const std::string& Address, std::string& OutFirstAddress)
{
    OutFirstAddress.clear();
    if (ServerId.empty() || Address.empty())
        return true;
    const hv::FZvkJson Document = ReadKnownServers();
    const auto Servers = Document.find("servers");
    if (Servers == Document.end() || !Servers->is_object() || !Servers->contains(ServerId) || !(*Servers)[ServerId].is_object())
        return true;
    const std::vector<std::string> Addresses = ReadServerAddresses((*Servers)[ServerId]);
    if (Addresses.empty() || ContainsIgnoreCase(Addresses, Address))
        return true;
    bool bAnyLocal = ZvkIsLocalServerAddress(Address);
    for (const std::string& Known : Addresses)
        bAnyLocal = bAnyLocal || ZvkIsLocalServerAddress(Known);
    if (bAnyLocal)
        return true;
    const double Now = hv::MonotonicSeconds();
    if (PendingServerId == ServerId && hv::ZvkEqualsIgnoreCase(PendingAddress, Address) && Now - PendingSince <= KnownServerRetrySeconds)
    {
        PendingServerId.clear();
        PendingAddress.clear();
        return true;
    }
    // One attempt is held at a time, so a different id or address replaces it and starts the wait
    // again.
    PendingServerId = ServerId;
    PendingAddress = Address;
    PendingSince = Now;
    OutFirstAddress = Addresses.front();
    return false;
}

void FZvkPlayerIdentity::RememberServer(const std::string& ServerId, const std::string& Address)
{
    if (ServerId.empty() || !ZvkIsValidServerAddress(Address))
        return;
    hv::FZvkJson Document = ReadKnownServers();
    hv::FZvkJson Servers = Document.contains("servers") && Document["servers"].is_object() ? Document["servers"] : hv::FZvkJson::object();
    hv::FZvkJson Entry = Servers.contains(ServerId) && Servers[ServerId].is_object() ? Servers[ServerId] : hv::FZvkJson::object();
    std::vector<std::string> Addresses = ReadServerAddresses(Entry);
    // A known address ends here without a write, unless the entry lacks "addresses" and has to be
    // rewritten in list form.
    if (ContainsIgnoreCase(Addresses, Address) && Entry.contains("addresses"))
        return;
    std::erase_if(Addresses, [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Address); });
    Addresses.push_back(Address);
    // The new address is last, so the drop falls on the front of the list: with 8 stored, adding a
    // ninth removes the first.
    while (Addresses.size() > MostAddresses)
        Addresses.erase(Addresses.begin());
    Entry.erase("address");
    Entry["addresses"] = Addresses;
    if (FirstText(Entry).empty() && !(Entry.contains("first") && Entry["first"].is_string()))
        Entry["first"] = hv::FZvkDateTime::UtcNow().ToIso8601();
    Servers[ServerId] = Entry;
    // Above 512 servers, the entry with the smallest "first" text goes. ISO 8601 times in one
    // format sort by age as text, and a missing time reads as empty, so it goes before dated ones.
    while (Servers.size() > MostServers)
    {
        auto Oldest = Servers.begin();
        for (auto Member = Servers.begin(); Member != Servers.end(); ++Member)
            if (hv::ZvkCompareIgnoreCase(FirstText(*Member), FirstText(*Oldest)) < 0)
                Oldest = Member;
        Servers.erase(Oldest);
    }
    Document["version"] = 1;
    Document["servers"] = std::move(Servers);
    WriteKnownServers(Document);
}

bool ZvkCheckKnownServerAddress(FZvkPlayerIdentity& Identity, const std::string& ServerId, const std::string& Address,
                                std::string& OutMessage)
{
    std::string First;
    if (Identity.CheckKnownServer(ServerId, Address, First))
        return true;
    OutMessage = "Identity not sent: this server moved address. Join again within 10 min to trust it";
    return false;
}
