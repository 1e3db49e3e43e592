#pragma once
// One row of the price table (DT_PRICE): the price of a refill or an extension
// at a level; "price_cd" chooses which of the four price maps it belongs to.
#include <string>

#include <json/value.h>

struct PriceData {
  int price_level = 0;
  int price = 0;

  // Reads the row and its price code; false when the row is malformed.
  bool set(const Json::Value& row, std::string& priceCode);
};
