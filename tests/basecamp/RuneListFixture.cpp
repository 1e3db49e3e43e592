/*
 * Supplies the rune list tests with runes, table rows and pictures. Runes go in through the game
 * data's update call, one row at a time, so a test can add a rune or change one it already holds.
 * The rows and the tables take their options from one shared array, which keeps them in step.
 */
#include "RuneListFixture.h"

#include "core/DataSheet.h"
#include "core/GameData.h"

namespace basecamptest {

namespace {

// Indexed by rune id; entry 0 only fills the gap, as ids start at 1.
constexpr int kOptionOfId[] = {0, 100002, 100001, 100005};

}  // namespace

Json::Value runeRow(const RuneRow& rune) {
  Json::Value row;
  row["seq"] = rune.seq;
  row["rune_id"] = rune.runeId;
  row["rune_grade"] = rune.grade;
  row["rune_tile"] = rune.tile;
  // Guards the array: id 9 gets option 0 and has no table row either.
  const bool known = rune.runeId > 0 && rune.runeId < 4;
  row["opt_1"] = known ? kOptionOfId[rune.runeId] : 0;
  row["opt_1_val"] = 3.5;
  row["opt_3"] = 100001;
  row["opt_3_val"] = 12.0;
  row["equip_yn"] = rune.equip;
  row["del_yn"] = rune.del;
  row["sell_price"] = rune.sellPrice;
  row["unequip_price"] = rune.unequipPrice;
  return row;
}

void holdRune(const RuneRow& rune) {
  Json::Value rows(Json::arrayValue);
  rows.append(runeRow(rune));
  GameData::sharedDirector()->setUpdateRune(rows);
}

void addRuneTables() {
  DataSheet* tables = DataSheet::getInstance();
  for (int id = 1; id < 4; ++id) {
    RuneData row;
    row.rune_id = id;
    row.rune_nm = id;
    // Rune 1 gets option 100002, whose name number is 11.
    row.opt = kOptionOfId[id];
    tables->m_runeDataMap[id] = row;
    RuneOptData option;
    option.rune_op_id = kOptionOfId[id];
    option.rune_opt_nm = 10 + id;
    tables->m_runeOptDataMap[option.rune_op_id] = option;
  }
}

void packageRunePictures(const test::PackagedAssets& assets) {
  for (const char* mini : {"rune_img_mini_1.png", "rune_img_mini_2.png", "rune_img_mini_3.png",
                           "rune_img_mini_4.png", "rune_img_mini_5.png"}) {
    assets.writePicture(mini, static_cast<int>(kRuneIconWidth), static_cast<int>(kRuneIconHeight));
  }
  for (const char* button : {"rune_button_destroy.png", "rune_button_clear.png"}) {
    assets.writePicture(button, 60, 28);
  }
}

}  // namespace basecamptest
