#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FZvkPlayerIdentity;

enum class EZvkIdentityPanelMode : uint8_t
{
    Idle = 0,
    ShowingCode = 1,
    EnteringCode = 2,
    ConfirmReplace = 3,
};

// Which of the panel's colours a readout takes.
enum class EZvkIdentityTone : uint8_t
{
    Accent,
    Muted,
    Error,
};

// What the panel asks of the world around it; each may be empty.
struct FZvkIdentityPanelHooks
{
    // Puts the code on the clipboard for a minute; false with the reason.
    std::function<bool(const std::string& Code, std::string& OutError)> CopyPrivately;
    // Shows the folder in the file manager; false with the reason.
    std::function<bool(const std::string& Folder, std::string& OutError)> OpenFolder;
    // The pawn asked to join again under the identity now in force.
    std::function<bool()> RejoinWithIdentity;
    // Online on a connection that signed in without an identity.
    std::function<bool()> IsOnlineWithoutIdentity;
    // "code" for the code panel, "entry" for the entry and confirmation box.
    std::function<void(const std::string& Part)> ScrollIntoView;
};

// The Profile Key panel: the identity's state shown, its recovery code
// revealed and copied, replaced by a saved one after a confirmation. It
// acts on the identity at once; nothing goes through the pending copy.
class FZvkIdentityPanel
{
public:
    static constexpr size_t MaxTypedLength = 200;

    FZvkIdentityPanel(FZvkPlayerIdentity& InIdentity, FZvkIdentityPanelHooks InHooks);
    ~FZvkIdentityPanel();

    // Mode Idle, the typed code, the staged fingerprint and the notice emptied.
    void Reset();

    void SaveRecoveryCode();
    void UseRecoveryCode();
    void HideCode();
    void CancelEntry();
    void CancelConfirm();
    void SetTypedCode(const std::string& Text);
    void CommitTypedCode(const std::string& Text, bool bByEnter);
    void ReviewTypedCode();
    void ConfirmReplace();
    void CreateIdentity();
    void RetryIdentity();
    void OpenProfileFolder();
    void CopyRecoveryCode();
    void ToggleConfirmCode();

    EZvkIdentityPanelMode GetMode() const { return Mode; }
    const std::string& GetTypedCode() const { return TypedCode; }
    const std::string& GetStagedFingerprint() const { return StagedFingerprint; }
    const std::string& GetNotice() const { return Notice; }
    bool IsNoticeError() const { return bNoticeIsError; }
    bool IsShowingCurrentCode() const { return bShowCurrentCode; }

    // Readouts, read from the identity afresh.
    uint8_t GetState() const;
    std::string FingerprintText() const;
    EZvkIdentityTone FingerprintTone() const;
    std::string DescriptionText() const;
    std::string CodeText() const;
    std::string ConfirmText() const;
    std::string ConfirmSaveFirstText() const;
    std::string ConfirmCodeText() const;
    std::string ProfileFolder() const;

private:
    void SetNotice(std::string Text, bool bError);
    void AppendRejoinNote();
    void NoteRejoinIfWaiting();
    void Scroll(const char* Part);

    FZvkPlayerIdentity& Identity;
    FZvkIdentityPanelHooks Hooks;
    EZvkIdentityPanelMode Mode = EZvkIdentityPanelMode::Idle;
    std::string TypedCode;
    std::string StagedFingerprint;
    std::string Notice;
    bool bNoticeIsError = false;
    bool bShowCurrentCode = false;
};

// "HV1" and seven groups on the first line, the rest on the second.
std::string ZvkFormatRecoveryCodeForDisplay(const std::string& Code);
// The short status beside the Profile Key row.
std::string ZvkProfileKeyStatusText(uint8_t State);
// "YYYY-MM-DD" of an ISO 8601 date-time in UTC;
// empty when the text is none.
std::string ZvkIsoDateOf(const std::string& DateTime);
// "Rejoining as %s." after a single space, or the whole notice when empty.
void ZvkAppendRejoinNote(std::string& Notice, const std::string& Fingerprint);
