#pragma once

#include "Game/Pawn/Practice/ZvkSavePoint.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>

// A point in the practice file as read: position and view.
struct FZvkPracticePoint
{
    float Origin[3] = {0.0f, 0.0f, 0.0f};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
};

// The board a save point belongs to, as the practice file keys it:
// "course|mode|maphash|ruleshash|loadout", the hashes as 8 hex digits.
std::string ZvkPracticeBoardKey(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                const std::string& Loadout);

// A point object {"origin": [x, y, z], "pitch": p, "yaw": y} with finite
// numbers inside the course's range; false for anything else, null too.
bool ZvkReadPracticePoint(const hv::FZvkJson& Value, FZvkPracticePoint& OutPoint);
hv::FZvkJson ZvkPracticePointJson(const FZvkPracticePoint& Point);

// "practice-<fingerprint>.json", or "practice-local.json" without an
// identity. A fingerprint is a file name only when it is 1 to 64 hex digits
// and dashes; any other text names the local file, never a path.
std::string ZvkPracticeFileName(const std::string& Fingerprint);
bool ZvkIsLocalPracticeFile(const std::string& Path);

// The practice file practice-<fingerprint>.json (practice-local.json
// without an identity): one entry per board with its save point. A file
// that cannot be read is left untouched and never written over.
class FZvkPracticeStore
{
public:
    // Reads the file when it exists; false (and the store no longer writes)
    // when it exists but is not a practice file of at most 1 MiB.
    bool Open(const std::string& InPath);
    // The file was there when the store opened.
    bool Existed() const { return bExisted; }
    // The whole content, as a first identity takes the local file's points.
    void ReplaceRoot(const hv::FZvkJson& Content) { Root = Content; }

    // The entry of a board, a new one ({"revision": 0, "dirty": false,
    // "point": null}) when it has none.
    hv::FZvkJson& FindOrAddBoard(const std::string& Key);
    // The board's point becomes this one (null when none) and is marked for
    // the server.
    void SetPoint(const std::string& Key, const FZvkPracticePoint* Point);
    bool FindPoint(const std::string& Key, FZvkPracticePoint& OutPoint);

    // Whole and at once: a temporary file beside it renamed over it.
    bool Write(std::string& OutError);

    const std::string& GetPath() const { return Path; }
    bool IsWritable() const { return bWritable; }
    const hv::FZvkJson& GetRoot() const { return Root; }

private:
    std::string Path;
    std::string Digest = "missing";
    hv::FZvkJson Root = hv::FZvkJson::object();
    bool bWritable = true;
    bool bExisted = false;
};
