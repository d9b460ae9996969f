/*
 * Proves the player's identity to a server by signing its challenge, and tells whether a
 * fingerprint is the player's own. The proof is sent at most once, before the welcome and only
 * after a hello that carried a key. It covers the server's id, address and nonce together with the
 * public key.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Must equal the first line that ZvkMakeIdentityProofText writes; change the two together.
constexpr const char* ProofContext = "halvorinth-identity-v1";
}

// An unusable pair clears the earlier one instead of leaving it in use.
void FZvkLobbyClient::SetIdentityKeys(const FZvkIdentityKeyPair& Pair)
{
    if (Pair.IsUsable())
        IdentityKeys = Pair;
    else
        IdentityKeys.Reset();
}

// A malformed or untimely challenge returns false. Where FailConnection has already given the
// player a reason, the result is true, because the line has been dealt with.
bool FZvkLobbyClient::AnswerIdentityChallenge(const hv::FZvkJson& Message)
{
    if (bWelcomed || !bHelloHadKey || bIdentityProofSent || !IdentityKeys.IsUsable())
        return false;
    const auto Server = Message.find("server");
    const auto Nonce = Message.find("nonce");
    if (Server == Message.end() || !Server->is_string() || !ZvkIsLowerHex(Server->get_ref<const std::string&>(), 32) ||
        Nonce == Message.end() || !Nonce->is_string() || !ZvkIsLowerHex(Nonce->get_ref<const std::string&>(), 64))
        return false;
    const auto Context = Message.find("context");
    if (Context != Message.end() && (!Context->is_string() || Context->get_ref<const std::string&>() != ProofContext))
    {
        FailConnection("This server asks for a newer kind of player identity proof. Update Halvorinth to join it.");
        return true;
    }
    if (!ZvkIsValidServerAddress(ServerAddressText))
    {
        FailConnection("Could not prove your player identity to this server.");
        return true;
    }
    const std::string& ServerId = Server->get_ref<const std::string&>();
    if (CheckKnownServerHandler)
    {
        std::string Refusal;
        const uint64_t Started = Generation;
        // Asked before anything is signed, so a refusal means no signature leaves the client.
        const bool bGoAhead = CheckKnownServerHandler(ServerId, ServerAddressText, Refusal);
        if (Generation != Started)
            return true;
        if (!bGoAhead)
        {
            const std::string Clean = ZvkSanitizeText(Refusal, 480);
            FailConnection(Clean.empty() ? "Identity not sent: this server claims to be another one" : Clean);
            return true;
        }
    }
    const std::string Text =
        ZvkMakeIdentityProofText(ServerId, ServerAddressText, Nonce->get_ref<const std::string&>(), ZvkBytesToHex(IdentityKeys.PublicKey));
    std::vector<uint8_t> Signature;
    if (!IdentityKeys.Sign(reinterpret_cast<const uint8_t*>(Text.data()), Text.size(), Signature))
    {
        FailConnection("Could not prove your player identity to this server.");
        return true;
    }
    // ServerId refers into Message, so the id is copied before the send.
    const std::string ProvenId = ServerId;
    const uint64_t Started = Generation;
    SendJson(hv::FZvkJson{{"type", "identity_proof"}, {"address", ServerAddressText}, {"signature", ZvkBytesToHex(Signature)}});
    if (Generation != Started)
        return true;
    // Noted only if the send left Generation alone; otherwise the marks would land on a later
    // state.
    bIdentityProofSent = true;
    ProvenServerId = ProvenId;
    return true;
}

// Accepts the key in hex, the fingerprint with or without dashes ("ab-cd" or "abcd"), or a text
// listed in ServerIdentityTexts, each in any case.
bool FZvkLobbyClient::IsOwnFingerprint(std::string_view Text) const
{
    if (Text.empty() || !IdentityKeys.IsUsable())
        return false;
    const std::string Fingerprint = ZvkFingerprintOf(IdentityKeys.PublicKey);
    std::string Undashed;
    for (const char Letter : Fingerprint)
        if (Letter != '-')
            Undashed += Letter;
    if (hv::ZvkEqualsIgnoreCase(Text, ZvkBytesToHex(IdentityKeys.PublicKey)) || hv::ZvkEqualsIgnoreCase(Text, Fingerprint) ||
        hv::ZvkEqualsIgnoreCase(Text, Undashed))
        return true;
    for (const std::string& Known : ServerIdentityTexts)
        if (hv::ZvkEqualsIgnoreCase(Text, Known))
            return true;
    return false;
}
