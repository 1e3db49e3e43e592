/*
 * Reads one price row, handing the price code to the caller instead of storing it.
 */
#include "core/PriceData.h"

#include "core/TableRow.h"

bool PriceData::set(const Json::Value& row, std::string& priceCode) {
  TableRow fields(row);
  priceCode = fields.text("price_cd");
  price_level = fields.integer("price_level");
  price = fields.integer("price");
  return fields.ok();
}
