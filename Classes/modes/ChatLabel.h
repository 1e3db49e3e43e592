#pragma once
// One coloured line of a chat list: the text in the colours of its message kind, and
// what a tap on it needs (the line kind, the monster, the speaker).
#include <string>

#include "engine/scene/Layer.h"

class MultiColorLabel2;

class ChatLabel : public engine::Layer {
 public:
  enum LineKind {
    LineKind_Chat = 0,          // a player's words
    LineKind_Announcement = 1,  // about a monster
    LineKind_System = 2,
    LineKind_InvalidLetters = 3,
  };
  static constexpr int kFontSize = 14;

  // Public for createAndInit; build it with create().
  ChatLabel() = default;
  static ChatLabel* create();

  // Builds the label for message kind `stype` (the chat service's kind index) with the
  // first `nameLength` bytes in the name colour; an announcement's highlight follows
  // the rarity of the monster set before. False, and no label, for a kind that shows
  // nothing.
  bool setString(int stype, const std::string& text, int fontSize, int nameLength);

  void setLineKind(int kind) { m_lineKind = kind; }
  int getLineKind() const { return m_lineKind; }
  void setMonsterId(int id) { m_monsterId = id; }
  int getMonsterId() const { return m_monsterId; }
  void setSender(int id, int level, const std::string& nickname);
  int getSenderId() const { return m_senderId; }
  int getSenderLevel() const { return m_senderLevel; }
  const std::string& getSenderNickname() const { return m_senderNickname; }
  MultiColorLabel2* getLabel() const { return m_label; }

 private:
  int m_lineKind = LineKind_System;
  int m_monsterId = 0;
  int m_senderLevel = 0;
  std::string m_senderNickname;
  int m_senderId = 0;
  MultiColorLabel2* m_label = nullptr;
};
