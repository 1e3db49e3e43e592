#pragma once
// Reads the members of one object of a server reply. Readers never fail: a missing
// key, a null, or a member whose kind cannot stand for the field reads as 0, false
// or the empty text, and a value that is no object reads as an object without
// members. Numbers outside the 32-bit range read as 0; fractions are cut toward
// zero; numbers and booleans read as text give their JSON text.
#include <json/value.h>

#include <string>

class ReplyObject {
 public:
  explicit ReplyObject(const Json::Value& value) : value_(value) {}

  bool has(const char* key) const;
  // Null when missing or when the value is no object.
  const Json::Value& member(const char* key) const;

  int integer(const char* key) const;
  bool flag(const char* key) const;
  double real(const char* key) const;
  std::string text(const char* key) const;

 private:
  const Json::Value& value_;
};

// A fresh record read by its set() from one element of a reply.
template <class Record>
Record readRecord(const Json::Value& element) {
  Record record;
  record.set(element);
  return record;
}
