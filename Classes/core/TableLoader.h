#pragma once
// The table files in the order they are read: each step reads the scrambled file
// "dt/" + name from the writable directory and hands it to its reader. The order
// is also the order of the links between tables (areas to islands, dungeons to
// areas, quests to scripts).
#include <cstddef>

#include <json/value.h>

struct TableLoadStep {
  const char* file;        // null for the last step, which reads no file
  const char* readerName;  // as logged: "read failed " + readerName
  bool (*read)(Json::Value* document);
  bool isTextTable;  // replaces a text table that the main thread reads
};

class TableLoader {
 public:
  static const TableLoadStep* steps();
  static size_t stepCount();

  // Reads one step's file and runs its reader; logs "read failed <reader>" on false.
  static bool runStep(const TableLoadStep& step);
  // Every step in order, stopping at the first that fails.
  static bool loadAll();
};
