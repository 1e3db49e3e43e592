#pragma once
// Whole JSON documents as files: the scrambled files of the writable directory
// (tables, the blocked-nickname list) and the plain packaged ones.
#include <cstddef>

#include <json/value.h>

class JsonParser {
 public:
  // Reads the scrambled file at the writable directory + `name` into `value`.
  // A missing, empty, unscrambled-to-garbage or truncated file leaves `value`
  // as it was.
  static void createJsonWithFile(const char* name, Json::Value* value);
  // Writes `value` scrambled, in the styled form, replacing the file atomically;
  // false (the old file whole) when `value` is null or the write fails.
  static bool createFileWithJson(const char* name, Json::Value* value);
  // Reads a plain packaged file found through the search paths into `value`;
  // a missing or unparsable file leaves `value` as it was.
  static void createJsonWithFileWithoutXor(const char* name, Json::Value* value);
  // The same with a result: false, with a log line, when the file cannot be read
  // or its document has no members.
  static bool createJsonWithFileForLocal(const char* name, Json::Value* value);

  // Parses outside text: valid UTF-8, nesting bounded, comments kept. `out` is
  // replaced only on success.
  static bool parse(const char* text, size_t length, Json::Value& out);
};
