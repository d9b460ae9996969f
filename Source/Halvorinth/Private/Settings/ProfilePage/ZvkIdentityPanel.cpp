/*
 * Drives the Profile Key panel as a small state machine over a borrowed identity, with no widgets
 * of its own. Button actions change the mode, the typed code, the staged fingerprint and the
 * notice; the readouts then turn those and the identity's current state into text. Replacing an
 * identity takes a fixed path: UseRecoveryCode opens the entry, SetTypedCode collects the text,
 * ReviewTypedCode checks it and stages its fingerprint, and ConfirmReplace imports it. Clipboard,
 * folder, rejoin and scrolling go through optional hooks, so each is tested before it is called.
 */
#include "Game/Settings/ProfilePage/ZvkIdentityPanel.h"

#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// The clipboard here has no history to keep the code out of, so the
// sentence names none.
constexpr const char* CopiedNotice = "Copied. Paste it somewhere only you can open. Halvorinth takes it off the clipboard in 60 seconds if it is "
                                     "still there; a clipboard manager of your own may still keep a copy.";
}

// Splits at the dashes and joins the pieces again, with a line break in place of the dash before
// piece 8, counting from 0. "HV1" is piece 0, so pieces 1 to 7 stay beside it and piece 8 starts
// the second line. Text without a dash comes back unchanged.
std::string ZvkFormatRecoveryCodeForDisplay(const std::string& Code)
{
    std::string Shown;
    size_t Part = 0;
    size_t Start = 0;
    while (true)
    {
        const size_t Dash = Code.find('-', Start);
        if (Part > 0)
            Shown += Part == 8 ? '\n' : '-';
        Shown.append(Code, Start, Dash == std::string::npos ? std::string::npos : Dash - Start);
        ++Part;
        if (Dash == std::string::npos)
            break;
        Start = Dash + 1;
    }
    return Shown;
}

// State is the number of an EZvkIdentityState. Zero and unknown numbers both read as not made yet.
std::string ZvkProfileKeyStatusText(uint8_t State)
{
    switch (State)
    {
    case 1:
        return "Ready \xC2\xB7 linked to this PC";
    case 2:
        return "Can't be read \xC2\xB7 open it";
    case 3:
        return "Damaged \xC2\xB7 open it to repair";
    default:
        return "Not made yet";
    }
}

std::string ZvkIsoDateOf(const std::string& DateTime)
{
    hv::FZvkDateTime Parsed;
    if (DateTime.empty() || !hv::FZvkDateTime::ParseIso8601(DateTime, Parsed))
        return {};
    return Parsed.Format("%Y-%m-%d");
}

void ZvkAppendRejoinNote(std::string& Notice, const std::string& Fingerprint)
{
    const std::string Note = "Rejoining as " + Fingerprint + ".";
    Notice = Notice.empty() ? Note : Notice + " " + Note;
}

FZvkIdentityPanel::FZvkIdentityPanel(FZvkPlayerIdentity& InIdentity, FZvkIdentityPanelHooks InHooks)
    : Identity(InIdentity), Hooks(std::move(InHooks))
{
}

// The typed code is a secret, so its characters are overwritten before the string gives up its
// memory.
FZvkIdentityPanel::~FZvkIdentityPanel() { ZvkWipe(TypedCode); }

void FZvkIdentityPanel::Reset()
{
    Mode = EZvkIdentityPanelMode::Idle;
    // The wipe comes before clear, because clear alone resets the length and can leave the
    // characters in the buffer.
    ZvkWipe(TypedCode);
    TypedCode.clear();
    StagedFingerprint.clear();
    Notice.clear();
    bNoticeIsError = false;
    bShowCurrentCode = false;
}

// Replaces the whole notice, so anything to be appended, such as the rejoin note, must come after
// this call.
void FZvkIdentityPanel::SetNotice(std::string Text, bool bError)
{
    Notice = std::move(Text);
    bNoticeIsError = bError;
}

void FZvkIdentityPanel::Scroll(const char* Part)
{
    if (Hooks.ScrollIntoView)
        Hooks.ScrollIntoView(Part);
}

// More than a text change: calling the hook asks the pawn to rejoin. The note is added only when
// that returns true.
void FZvkIdentityPanel::AppendRejoinNote()
{
    if (Hooks.RejoinWithIdentity && Hooks.RejoinWithIdentity())
        ZvkAppendRejoinNote(Notice, Identity.GetFingerprint());
}

// State 1 is tested afresh, so a retry that still can't read the identity neither rejoins nor adds
// a note.
void FZvkIdentityPanel::NoteRejoinIfWaiting()
{
    if (Hooks.IsOnlineWithoutIdentity && Hooks.IsOnlineWithoutIdentity() && GetState() == 1)
        AppendRejoinNote();
}

uint8_t FZvkIdentityPanel::GetState() const { return static_cast<uint8_t>(Identity.GetState()); }

void FZvkIdentityPanel::SaveRecoveryCode()
{
    // Taken before EnsureIdentity, which may create the identity; afterwards a new one could not
    // be told from an old one.
    const uint8_t Before = GetState();
    std::string Error;
    if (!Identity.EnsureIdentity(Error))
    {
        SetNotice(Error, true);
        return;
    }
    Mode = EZvkIdentityPanelMode::ShowingCode;
    ZvkWipe(TypedCode);
    TypedCode.clear();
    if (Before == 0)
    {
        SetNotice("This PC's identity is now " + Identity.GetFingerprint() + ".", false);
        Scroll("code");
        NoteRejoinIfWaiting();
    }
    else
    {
        SetNotice({}, false);
        Scroll("code");
    }
}

void FZvkIdentityPanel::UseRecoveryCode()
{
    Mode = EZvkIdentityPanelMode::EnteringCode;
    ZvkWipe(TypedCode);
    TypedCode.clear();
    StagedFingerprint.clear();
    Notice.clear();
    Scroll("entry");
}

void FZvkIdentityPanel::HideCode()
{
    Mode = EZvkIdentityPanelMode::Idle;
    Notice.clear();
}

void FZvkIdentityPanel::CancelEntry()
{
    Mode = EZvkIdentityPanelMode::Idle;
    ZvkWipe(TypedCode);
    TypedCode.clear();
    Notice.clear();
}

// The typed code is kept, so the user returns to an editable box that still holds it.
void FZvkIdentityPanel::CancelConfirm()
{
    Mode = EZvkIdentityPanelMode::EnteringCode;
    StagedFingerprint.clear();
}

void FZvkIdentityPanel::SetTypedCode(const std::string& Text)
{
    // While the confirmation shows, the code it names is the one imported.
    if (Mode != EZvkIdentityPanelMode::EnteringCode)
        return;
    ZvkWipe(TypedCode);
    TypedCode = Text.substr(0, MaxTypedLength);
}

// Losing focus only stores the text; Enter stores it and goes straight on to the review.
void FZvkIdentityPanel::CommitTypedCode(const std::string& Text, bool bByEnter)
{
    if (Mode != EZvkIdentityPanelMode::EnteringCode)
        return;
    SetTypedCode(Text);
    if (bByEnter)
        ReviewTypedCode();
}

// Works out the fingerprint without touching the identity in force. There are three ends: an error
// that stays in entry, the PC's own code, which closes the entry, or a staged fingerprint waiting
// for confirmation.
void FZvkIdentityPanel::ReviewTypedCode()
{
    if (Mode != EZvkIdentityPanelMode::EnteringCode)
        return;
    std::vector<uint8_t> Seed;
    std::string Error;
    FZvkIdentityKeyPair Pair;
    const bool bParsed = ZvkParseRecoveryCode(TypedCode, Seed, Error);
    const bool bDerived = bParsed && ZvkDeriveKeyPair(Seed, Pair);
    // The seed and the pair are secrets needed only for the fingerprint, so both are dropped on
    // the failing path as well.
    ZvkWipe(Seed);
    if (!bDerived)
    {
        // The general sentence covers a code that parsed but gave no key pair, where Error is
        // still empty.
        SetNotice(!Error.empty() ? Error : "That code does not hold a usable key.", true);
        Pair.Reset();
        return;
    }
    const std::string Fingerprint = ZvkFingerprintOf(Pair.PublicKey);
    Pair.Reset();
    const std::string Current = Identity.GetFingerprint();
    if (!Current.empty() && hv::ZvkEqualsIgnoreCase(Fingerprint, Current))
    {
        Mode = EZvkIdentityPanelMode::Idle;
        ZvkWipe(TypedCode);
        TypedCode.clear();
        SetNotice("That code is already this PC's identity, " + Fingerprint + ".", false);
        return;
    }
    StagedFingerprint = Fingerprint;
    Mode = EZvkIdentityPanelMode::ConfirmReplace;
    // Each confirmation starts with the current code hidden, even if an earlier one had revealed
    // it.
    bShowCurrentCode = false;
    Notice.clear();
    Scroll("entry");
}

// The mode check keeps an unreviewed code from being imported. TypedCode can't have changed since
// the review, as SetTypedCode ignores text outside entry.
void FZvkIdentityPanel::ConfirmReplace()
{
    if (Mode != EZvkIdentityPanelMode::ConfirmReplace)
        return;
    std::string Error;
    if (!Identity.ImportRecoveryCode(TypedCode, Error))
    {
        // A failed import returns to entry with the code kept, so it can be tried again.
        Mode = EZvkIdentityPanelMode::EnteringCode;
        SetNotice(Error, true);
        return;
    }
    Mode = EZvkIdentityPanelMode::Idle;
    ZvkWipe(TypedCode);
    TypedCode.clear();
    StagedFingerprint.clear();
    bShowCurrentCode = false;
    // Empty when there was no earlier file to keep; the notice then leaves out the backup.
    const std::string Kept = Identity.GetKeptFilePath();
    if (!Kept.empty())
        SetNotice("This PC is now " + Identity.GetFingerprint() + ". The previous identity is kept as " + fs::path(Kept).filename().string() +
                      " (Open profile folder shows it).",
                  false);
    else
        SetNotice("This PC is now " + Identity.GetFingerprint() + ".", false);
    AppendRejoinNote();
}

void FZvkIdentityPanel::CreateIdentity()
{
    std::string Error;
    if (!Identity.Create(Error))
    {
        SetNotice(Error, true);
        return;
    }
    Mode = EZvkIdentityPanelMode::Idle;
    SetNotice("This PC's identity is now " + Identity.GetFingerprint() + ". Save its recovery code.", false);
    AppendRejoinNote();
}

void FZvkIdentityPanel::RetryIdentity()
{
    Identity.Load();
    if (GetState() == 1)
        SetNotice("Read it: this PC is " + Identity.GetFingerprint() + ".", false);
    else
        Notice.clear();
    NoteRejoinIfWaiting();
}

std::string FZvkIdentityPanel::ProfileFolder() const { return fs::path(Identity.IdentityFilePath()).parent_path().string(); }

void FZvkIdentityPanel::OpenProfileFolder()
{
    const std::string Folder = ProfileFolder();
    std::error_code Ignored;
    // Creation errors are dropped here; it is left to the opener to report a folder that can't be
    // shown. Without an opener the notice still gives the path.
    fs::create_directories(Folder, Ignored);
    fs::create_directories(ZvkGetCfgDir(Folder), Ignored);
    std::string Error;
    if (Hooks.OpenFolder && !Hooks.OpenFolder(Folder, Error))
    {
        SetNotice(Error, true);
        return;
    }
    SetNotice("Your profile folder: " + Folder, false);
}

void FZvkIdentityPanel::CopyRecoveryCode()
{
    // A local copy of the secret, wiped as soon as the hook returns and before either notice is
    // set.
    std::string Code = Identity.GetRecoveryCode();
    if (Code.empty())
        return;
    std::string Error;
    const bool bCopied = Hooks.CopyPrivately && Hooks.CopyPrivately(Code, Error);
    ZvkWipe(Code);
    if (bCopied)
        SetNotice(CopiedNotice, false);
    else
        SetNotice("The clipboard is busy (another program has it open). Try Copy again, or write the code down.", true);
}

void FZvkIdentityPanel::ToggleConfirmCode()
{
    bShowCurrentCode = !bShowCurrentCode;
    Scroll("entry");
}

std::string FZvkIdentityPanel::FingerprintText() const
{
    switch (GetState())
    {
    case 1:
        return Identity.GetFingerprint();
    case 2:
        return "CAN'T BE READ";
    case 3:
        return "DAMAGED";
    default:
        return "NOT MADE YET";
    }
}

EZvkIdentityTone FZvkIdentityPanel::FingerprintTone() const
{
    const uint8_t State = GetState();
    return State == 1 ? EZvkIdentityTone::Accent : State == 0 ? EZvkIdentityTone::Muted : EZvkIdentityTone::Error;
}

std::string FZvkIdentityPanel::DescriptionText() const
{
    switch (GetState())
    {
    case 0:
        return "One is made the first time you join a server, or now with Save recovery code.";
    case 1:
    {
        std::string Text = "Your fingerprint. Servers that keep identities know you by it";
        const std::string Made = ZvkIsoDateOf(Identity.GetCreated());
        if (!Made.empty())
            Text += "  \xC2\xB7  made " + Made;
        return Text + ".";
    }
    default:
        return Identity.GetErrorText();
    }
}

// Gives text only while the code is meant to be seen, so a hidden label holds no code. The
// unformatted copy is wiped; the caller receives the formatted one.
std::string FZvkIdentityPanel::CodeText() const
{
    if (Mode != EZvkIdentityPanelMode::ShowingCode)
        return {};
    std::string Code = Identity.GetRecoveryCode();
    std::string Shown = ZvkFormatRecoveryCodeForDisplay(Code);
    ZvkWipe(Code);
    return Shown;
}

std::string FZvkIdentityPanel::ConfirmText() const
{
    const std::string Current = Identity.GetFingerprint();
    if (!Current.empty())
        return "Replace " + Current + " with " + StagedFingerprint + " on this PC? " + Current + " is kept in a backup file in " + ProfileFolder() +
               ", and its names and times stay with it.";
    return "Make " + StagedFingerprint + " this PC's identity?";
}

std::string FZvkIdentityPanel::ConfirmSaveFirstText() const
{
    const std::string Current = Identity.GetFingerprint();
    return "Save " + Current + "'s recovery code first: it is the only way back to " + Current + " and the names and times it holds.";
}

// Needs both the flag and the confirmation mode, since CancelConfirm leaves the flag as it was.
std::string FZvkIdentityPanel::ConfirmCodeText() const
{
    if (!bShowCurrentCode || Mode != EZvkIdentityPanelMode::ConfirmReplace)
        return {};
    std::string Code = Identity.GetRecoveryCode();
    std::string Shown = ZvkFormatRecoveryCodeForDisplay(Code);
    ZvkWipe(Code);
    return Shown;
}
