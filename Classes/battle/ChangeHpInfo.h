#pragma once
// One change of a fighter's hit points, as a skill hands it to the fighter.

struct ChangeHpInfo {
  // type: how the change came about.
  enum Type { Even = 0, Strong = 1, Weak = 2, Heal = 3, Plain = 4 };
  // etc: how the damage value is read.
  enum Etc { Normal = 0, InstantKill = 1, PercentOfHp = 2 };

  int value = 0;  // damage, heal or percent, by etc
  int type = Even;
  int etc = Normal;

  ChangeHpInfo() = default;
  ChangeHpInfo(int valueIn, int typeIn, int etcIn) { init(valueIn, typeIn, etcIn); }

  void init(int valueIn, int typeIn, int etcIn) {
    value = valueIn;
    type = typeIn;
    etc = etcIn;
  }
  float getValue() const { return static_cast<float>(value); }
  int getType() const { return type; }
  int getEtc() const { return etc; }
};
