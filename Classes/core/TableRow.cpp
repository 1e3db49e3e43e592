/*
 * Converts JSON members to plain values and remembers failure in ok_. The readers go through
 * member(), where absent and null look the same, and a kind they cannot convert clears ok_.
 * Nothing sets ok_ back, so a caller can read all fields and ask ok() once at the end.
 */
#include "core/TableRow.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

const char* const kRewardTypeKeys[2] = {"reward_1_type", "reward_2_type"};
const char* const kRewardItemKeys[2] = {"reward_1_item", "reward_2_item"};
const char* const kRewardValueKeys[2] = {"reward_1_value", "reward_2_value"};

}  // namespace

// The row is kept by reference and must outlive this object.
TableRow::TableRow(const Json::Value& row) : row_(row), isObject_(row.isObject()), ok_(isObject_) {}

const Json::Value* TableRow::member(const char* key) const {
  // One unreadable member does not hide the others: reply rows are read whole.
  if (!isObject_) return nullptr;
  const Json::Value* value = row_.find(key, key + std::strlen(key));
  return value && !value->isNull() ? value : nullptr;
}

int TableRow::integer(const char* key) {
  const Json::Value* value = member(key);
  if (!value) return 0;
  if (value->isInt()) return value->asInt();
  if (value->isBool()) return value->asBool() ? 1 : 0;
  if (value->isDouble()) {
    double number = value->asDouble();
    // The bounds are one beyond the int range because the cast drops the fraction: 2147483647.5
    // becomes 2147483647, while 2147483648.0 is refused. The test must come first, as casting an
    // out-of-range double is undefined.
    if (std::isfinite(number) && number > INT_MIN - 1.0 && number < INT_MAX + 1.0) {
      return static_cast<int>(number);
    }
  }
  ok_ = false;
  return 0;
}

bool TableRow::flag(const char* key) { return integer(key) != 0; }

double TableRow::real(const char* key) {
  const Json::Value* value = member(key);
  if (!value) return 0.0;
  if (value->isNumeric() || value->isBool()) return value->asDouble();
  ok_ = false;
  return 0.0;
}

std::string TableRow::text(const char* key) {
  const Json::Value* value = member(key);
  if (!value) return {};
  if (value->isString() || value->isNumeric() || value->isBool()) return value->asString();
  ok_ = false;
  return {};
}

void TableRow::rewards(int (&type)[2], int (&item)[2], int (&value)[2]) {
  for (int i = 0; i < 2; ++i) {
    type[i] = integer(kRewardTypeKeys[i]);
    item[i] = integer(kRewardItemKeys[i]);
    value[i] = integer(kRewardValueKeys[i]);
  }
}
