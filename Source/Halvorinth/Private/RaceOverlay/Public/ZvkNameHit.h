#pragma once

#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a racer's name asks of the screen it stands on: the server's private
// messages, the racers it knows and the player's block list.
class IZvkNameHitHost
{
public:
    virtual ~IZvkNameHitHost() = default;

    // Racer names: a double click opens a conversation, the right button
    // a menu of messaging, info and blocking; only while the server
    // carries private messages.
    virtual bool HasPrivateMessages() const = 0;
    // Empty when no racer of the roster has the name.
    virtual std::string FindRacerFingerprint(std::string_view Name) const = 0;
    // The local player's own fingerprint in the roster; empty when unknown.
    virtual std::string GetOwnFingerprint() const = 0;
    virtual void OpenConversation(const std::string& Fingerprint, const std::string& Name) = 0;
    virtual void ShowRacerInfo(const std::string& Fingerprint) = 0;
    virtual bool IsBlocked(std::string_view Fingerprint) const = 0;
    // False with the reason when the block list refused it.
    virtual bool SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError) = 0;
    virtual void PostNotice(const std::string& Tag, const std::string& Text) = 0;
};

// A racer's name that answers a left double-click and a right-click (its
// menu at the cursor) while Enabled; the left button's single click goes on
// to the row below (selection, joining).
class SZvkNameHit : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;

    hv::Attribute<bool> Enabled{false};
    std::function<void()> OnDoubleClick;
    std::function<std::vector<FZvkMenuItem>()> MenuBuilder;

    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;

    // The menu pushed last; 0 for none.
    uint64_t GetOpenMenu() const { return OpenMenu; }

private:
    uint64_t OpenMenu = 0;
};

// The name menu's items for the racer ("Send message", "Info", "Block" or
// "Unblock"); none for oneself, an unknown name or without private messages.
std::vector<FZvkMenuItem> ZvkNameMenuItems(IZvkNameHitHost& Host, const std::string& Fingerprint, const std::string& Name);

// Content wrapped in a racer's name: Fingerprint names the racer, else Name
// is looked up; both empty for the player's own. HostOf answers null once
// the screen is gone, and the name is dead then.
std::shared_ptr<SZvkNameHit> ZvkMakeNameHit(std::function<IZvkNameHitHost*()> HostOf, const std::string& Fingerprint,
                                            const std::string& Name, std::shared_ptr<hv::Widget> Content);
