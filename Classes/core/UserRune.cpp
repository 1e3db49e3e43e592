/*
 * Copies one reply row into the rune, field by field through TableRow. A second call overwrites
 * the whole record and merges nothing from the earlier one.
 */
#include "core/UserRune.h"

#include "core/TableRow.h"

namespace {

// Both key arrays run parallel to opt and optVal: index 2 reads "opt_3" and "opt_3_val".
const char* const kOptionKeys[UserRune::kOptionCount] = {"opt_1", "opt_2", "opt_3", "opt_4"};
const char* const kOptionValueKeys[UserRune::kOptionCount] = {"opt_1_val", "opt_2_val", "opt_3_val",
                                                              "opt_4_val"};

}  // namespace

void UserRune::set(const Json::Value& row) {
  TableRow fields(row);
  seq = fields.integer("seq");
  rune_id = fields.integer("rune_id");
  rune_grade = fields.integer("rune_grade");
  rune_tile = fields.integer("rune_tile");
  for (int i = 0; i < kOptionCount; ++i) {
    opt[i] = fields.integer(kOptionKeys[i]);
    optVal[i] = fields.real(kOptionValueKeys[i]);
  }
  equip_yn = fields.integer("equip_yn");
  del_yn = fields.integer("del_yn");
  sell_price = fields.integer("sell_price");
  unequip_price = fields.integer("unequip_price");
}
