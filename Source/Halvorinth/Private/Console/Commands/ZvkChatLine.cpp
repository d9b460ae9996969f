/*
 * Picks the fixed tag for a chat line from its kind; notices depend on whether the server sent
 * them, and an unlisted kind gives LOG.
 */
#include "Game/Console/Public/ZvkChatLine.h"

const char* ZvkChatLineLabel(const FZvkChatLine& Line)
{
    switch (Line.Kind)
    {
    case EZvkChatLineKind::Chat:
        return "CHAT";
    case EZvkChatLineKind::Record:
        return "RECORD";
    case EZvkChatLineKind::Room:
        return "ROOM";
    case EZvkChatLineKind::Notice:
        return Line.bFromServer ? "SERVER" : "LOCAL";
    case EZvkChatLineKind::System:
        return "SYSTEM";
    }
    return "LOG";
}
