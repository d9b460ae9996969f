/*
 * Keeps one seat per peer that took part in the roster, plus seats for racers without a
 * connection, and answers seat changes with a fresh roster to every seated peer. A seat begins in
 * SendWelcome and ends when Step drops the peer; in between, HandleLine passes on the lines it has
 * no other handler for. State lines change no seat and are relayed to the other seated peers.
 * Everything sent here is only queued on the peer, and Pump writes it out.
 */
#include "ZvkStandInServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using FJson = nlohmann::ordered_json;

// A missing "on" or one that is not a boolean counts as off, so {"on":1} gives false. The type is
// tested first because get<bool> throws on other types.
bool OnField(const FJson& Message)
{
    const auto Found = Message.find("on");
    return Found != Message.end() && Found->is_boolean() && Found->get<bool>();
}
}

void FZvkStandInServer::TakeSeat(FPeer& Peer, const std::string& Id, const std::string& Name)
{
    // Clients refuse rosters from a server that did not offer them.
    if (std::find(Options.Features.begin(), Options.Features.end(), "roster") == Options.Features.end())
        return;
    FRacerSeat Seat;
    Seat.Id = Id;
    Seat.Name = Name.empty() ? "Runner" : Name;
    Seat.Sid = NextSid++;
    Seats[&Peer] = Seat;
    SendRosters();
}

void FZvkStandInServer::SeatRacer(const std::string& Id, const std::string& Name)
{
    FRacerSeat Seat;
    Seat.Id = Id;
    Seat.Name = Name;
    Seat.Sid = NextSid++;
    SeatedRacers.push_back(Seat);
    SendRosters();
}

void FZvkStandInServer::LeaveSeat(FPeer& Peer)
{
    // The seat goes before the roster is built: the leaving peer is still in Peers, and without a
    // seat it is neither listed nor written to.
    if (Seats.erase(&Peer) > 0)
        SendRosters();
}

void FZvkStandInServer::SendRosters()
{
    FJson Players = FJson::array();
    const auto AddEntry = [&](const FRacerSeat& Seat) {
        FJson Entry = {{"id", Seat.Id},          {"name", Seat.Name},       {"sid", Seat.Sid},
                       {"course", Options.Course}, {"spectating", Seat.bSpectating}, {"racers", Seat.bRacers}};
        if (Seat.bSpectating && !Seat.Watching.empty())
            Entry["watching"] = Seat.Watching;
        Players.push_back(std::move(Entry));
    };
    // Walks Peers, not Seats, so the roster follows the order of connecting; Seats is ordered by
    // pointer.
    for (const auto& Peer : Peers)
        if (const auto Found = Seats.find(Peer.get()); Found != Seats.end())
            AddEntry(Found->second);
    for (const FRacerSeat& Seat : SeatedRacers)
        AddEntry(Seat);
    for (const auto& Peer : Peers)
    {
        const auto Found = Seats.find(Peer.get());
        if (Found == Seats.end())
            continue;
        // Built anew for each receiver, because "you" carries that receiver's own id.
        Send(*Peer, FJson{{"type", "roster"}, {"players", Players}, {"you", Found->second.Id}, {"server", "Stand-in"}, {"max_players", 64}}
                        .dump());
    }
}

void FZvkStandInServer::HandleRacerLine(FPeer& Peer, const std::string& Type, const std::string& Line)
{
    const auto Found = Seats.find(&Peer);
    if (Found == Seats.end())
        return;
    FRacerSeat& Seat = Found->second;
    if (Type == "state")
    {
        // Handed over unparsed, as RelayState parses the line itself.
        RelayState(Peer, Line);
        return;
    }
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (!Message.is_object())
        return;
    if (Type == "roster")
        SendRosters();
    else if (Type == "spectate")
    {
        Seat.bSpectating = OnField(Message);
        const auto Watch = Message.find("watch");
        // Turning spectating off also forgets the watched id. While spectating, an empty id means
        // watching everyone.
        Seat.Watching = Seat.bSpectating && Watch != Message.end() && Watch->is_string() ? Watch->get<std::string>() : std::string();
        SendRosters();
    }
    else if (Type == "racers")
    {
        Seat.bRacers = OnField(Message);
        SendRosters();
    }
}

// Spectators get the whole line with the sender's id; racers who show
// others get it batched under the sender's short session number.
void FZvkStandInServer::RelayState(FPeer& From, const std::string& Line)
{
    FJson State = FJson::parse(Line, nullptr, false);
    if (!State.is_object())
        return;
    // The sender must have a seat, which HandleRacerLine has checked; operator[] would otherwise
    // create an empty one.
    const FRacerSeat& Sender = Seats[&From];
    if (Sender.bSpectating)
        return;
    // Overwrites any id the client wrote itself. The single form must be dumped before the fields
    // are erased: {"type":"state","x":1} from p3 with number 3 becomes
    // {"type":"state","x":1,"id":"p3"}, and batched {"type":"states","s":[{"x":1,"i":3}]}.
    State["id"] = Sender.Id;
    const std::string Single = State.dump();
    State.erase("type");
    State.erase("id");
    State["i"] = Sender.Sid;
    const std::string Batched = FJson{{"type", "states"}, {"s", FJson::array({State})}}.dump();
    for (const auto& Peer : Peers)
    {
        const auto Found = Seats.find(Peer.get());
        if (Peer.get() == &From || Found == Seats.end())
            continue;
        const FRacerSeat& Seat = Found->second;
        if (Seat.bSpectating && (Seat.Watching.empty() || Seat.Watching == Sender.Id))
            Send(*Peer, Single);
        else if (!Seat.bSpectating && Seat.bRacers)
            Send(*Peer, Batched);
    }
}
