/*
 * Reads members of a JSON value by key and converts them without failing. The typed getters fetch
 * through member, which gives a shared null for a missing key or a value that is no object, and
 * then choose by the kind found, falling back to 0, false or empty text.
 */
#include "network/ReplyObject.h"

#include <limits>

namespace {

const Json::Value& nullValue() {
  // Static, because member returns a reference that must outlive the call.
  static const Json::Value null;
  return null;
}

}  // namespace

bool ReplyObject::has(const char* key) const { return value_.isObject() && value_.isMember(key); }

const Json::Value& ReplyObject::member(const char* key) const {
  if (!value_.isObject()) return nullValue();
  const Json::Value* found = value_.find(key, key + std::char_traits<char>::length(key));
  return found ? *found : nullValue();
}

int ReplyObject::integer(const char* key) const {
  const Json::Value& value = member(key);
  switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
      // An unsigned 3000000000 does not fit an int and gives 0.
      return value.isInt() ? value.asInt() : 0;
    case Json::realValue: {
      const double real = value.asDouble();
      // NaN fails both comparisons.
      if (!(real > std::numeric_limits<int>::min() - 1.0 &&
            real < std::numeric_limits<int>::max() + 1.0)) {
        return 0;
      }
      // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
      return static_cast<int>(real);
    }
    case Json::booleanValue:
      return value.asBool() ? 1 : 0;
    default:
      return 0;
  }
}

bool ReplyObject::flag(const char* key) const {
  const Json::Value& value = member(key);
  if (value.isBool()) return value.asBool();
  if (value.isNumeric()) return value.asDouble() != 0.0;
  return false;
}

double ReplyObject::real(const char* key) const {
  const Json::Value& value = member(key);
  if (value.isNumeric() || value.isBool()) return value.asDouble();
  return 0.0;
}

std::string ReplyObject::text(const char* key) const {
  const Json::Value& value = member(key);
  switch (value.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue:
      // Numbers and booleans become text too, so true reads as "true".
      return value.asString();
    default:
      return {};
  }
}
