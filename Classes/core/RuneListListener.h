#pragma once
// What the shared rune list is told when a rune arrives or changes. The list
// registers itself with GameData::setRuneListListener while it exists.
struct UserRune;

class RuneListListener {
 public:
  virtual ~RuneListListener() = default;
  virtual void addRune(const UserRune* rune) = 0;
};
