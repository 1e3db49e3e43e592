/*
 * Reads single members of a reply object without failing. Numbers and texts go through a new
 * TableRow for each call, so its verdict on the row is dropped, while flags are converted here
 * from the member itself.
 */
#include "core/ReplyObject.h"

#include <string>

#include "core/TableRow.h"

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

// A reply member converts as a table field does; a reply just never refuses the row.
int ReplyObject::integer(const char* key) const { return TableRow(value_).integer(key); }

bool ReplyObject::flag(const char* key) const {
  const Json::Value& value = member(key);
  if (value.isBool()) return value.asBool();
  // Any number but zero is true, 0.5 included; a text such as "1" is false.
  if (value.isNumeric()) return value.asDouble() != 0.0;
  return false;
}

double ReplyObject::real(const char* key) const { return TableRow(value_).real(key); }

std::string ReplyObject::text(const char* key) const { return TableRow(value_).text(key); }
