/*
 * Fills a mastery from its table row through TableRow, whose ok() is asked after the last field
 * has been read. Fields are assigned as they are read, so a false result does not mean that the
 * object kept its former values.
 */
#include "core/MasteryData.h"

#include "core/TableRow.h"
#include "core/TextManager.h"

bool MasteryData::set(const Json::Value& row) {
  TableRow fields(row);
  mastery_id = fields.integer("mastery_id");
  mastery_nm = fields.integer("mastery_nm");
  mastery_icon = fields.text("mastery_icon");
  limit_type = fields.integer("limit_type");
  limit_attribute = fields.integer("limit_attribute");
  mastery_effect_1 = fields.integer("mastery_effect_1");
  mastery_base_value_1 = fields.integer("mastery_base_value_1");
  mastery_lv_up_effect_1 = static_cast<float>(fields.real("mastery_lv_up_effect_1"));
  mastery_effect_2 = fields.integer("mastery_effect_2");
  mastery_base_value_2 = fields.integer("mastery_base_value_2");
  mastery_lv_up_effect_2 = static_cast<float>(fields.real("mastery_lv_up_effect_2"));
  mastery_max_lv = fields.integer("mastery_max_lv");
  lv_up_item = fields.integer("lv_up_item");
  lv_up_need = fields.integer("lv_up_need");
  mastery_desc = fields.integer("mastery_desc");
  perk_desc_kr = fields.integer("perk_desc_kr");
  return fields.ok();
}

std::string MasteryData::getName() const {
  // mastery_nm is a text id, looked up anew at each call, so the object holds no copy of the name.
  return TextManager::sharedDirector()->getText(TextKind_Text, mastery_nm);
}
