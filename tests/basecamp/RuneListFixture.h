#pragma once
// Runes held as a reply brings them, and the rune list's pictures at sizes that lay it
// out as on a device (mini icons 56 by 58 points, not the 50 of a plain row).
#include <json/value.h>

#include "support/PackagedAssets.h"

namespace basecamptest {

constexpr float kRuneIconWidth = 56.0f;
constexpr float kRuneIconHeight = 58.0f;

struct RuneRow {
  int seq;
  int runeId;
  int grade;
  int tile;
  int equip = 0;
  int del = 0;
  int sellPrice = 0;
  int unequipPrice = 0;
};

// The reply row of a rune; its first option is the rune table's option of its id.
Json::Value runeRow(const RuneRow& rune);
// Handed to the game state as "INSERT_RUNE" would (the rune list hears of it).
void holdRune(const RuneRow& rune);
// Rune table rows 1 (option 100002), 2 (100001), 3 (100005) and their option rows.
void addRuneTables();
void packageRunePictures(const test::PackagedAssets& assets);

}  // namespace basecamptest
