#pragma once
// The chat service's message kinds by index: ptype and stype of a chat frame, as
// WebsocketManager::getPtype / getStype give them and ptypeText / stypeText take them.
enum ChatPtype { ChatPtype_Mode = 0, ChatPtype_Data = 1 };

enum ChatStype {
  ChatStype_Welcome = 0,
  ChatStype_Gacha = 1,
  ChatStype_Raid = 2,
  ChatStype_Chat = 3,
  ChatStype_Error = 4,
  ChatStype_MonPiece = 5,
  ChatStype_MonEv = 6,
  ChatStype_Notice = 7,
  ChatStype_Enter = 8,
  ChatStype_Event = 9,
  ChatStype_GuildChat = 10,
  ChatStype_GuildLog = 11,
  ChatStype_GachaFree = 12,
  ChatStype_GachaCoupon = 13,
  ChatStype_TowerClear = 14,
  ChatStype_Ping = 15,
  ChatStype_LetterInvalid = 16,
};
