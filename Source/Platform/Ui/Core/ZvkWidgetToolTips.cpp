#include "Platform/Ui/Core/ZvkWidgetToolTips.h"

#include "Platform/Ui/Core/ZvkWidget.h"

#include <algorithm>
#include <unordered_map>

namespace hv
{
namespace
{
struct OwnMaker
{
    std::weak_ptr<Widget> Owner;
    ToolTipMakerFunction Maker;
};

// By serial: a serial is never reused, so a gone widget's entry cannot be
// taken for a new one's.
struct OwnMakers
{
    std::unordered_map<uint64_t, OwnMaker> BySerial;
    // Gone widgets' entries are dropped whenever the table has doubled.
    size_t PrunedAt = 64;
};

OwnMakers& Makers()
{
    static OwnMakers Table;
    return Table;
}
}

void SetWidgetToolTipMaker(const std::shared_ptr<Widget>& Of, ToolTipMakerFunction Maker)
{
    if (!Of)
        return;
    OwnMakers& Table = Makers();
    if (!Maker)
    {
        Table.BySerial.erase(Of->GetSerial());
        return;
    }
    Table.BySerial[Of->GetSerial()] = {Of, std::move(Maker)};
    if (Table.BySerial.size() < 2 * Table.PrunedAt)
        return;
    std::erase_if(Table.BySerial, [](const auto& Entry) { return Entry.second.Owner.expired(); });
    Table.PrunedAt = std::max<size_t>(64, Table.BySerial.size());
}

const ToolTipMakerFunction* FindWidgetToolTipMaker(const Widget& Of)
{
    OwnMakers& Table = Makers();
    const auto Found = Table.BySerial.find(Of.GetSerial());
    return Found == Table.BySerial.end() ? nullptr : &Found->second.Maker;
}
}
