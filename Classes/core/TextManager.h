#pragma once
// Every text the player reads: three tables by id in five languages, with the
// start-up interface texts built in until the downloaded interface table arrives.
#include <map>
#include <string>

#include <json/value.h>

#include "core/TextInfo.h"

enum TextKind {
  TextKind_UI = 0,      // "DT_UI", seeded with the start-up texts
  TextKind_Naming = 1,  // "DT_NAMING"
  TextKind_Text = 2,    // "DT_TEXT"
};

class TextManager {
 public:
  static TextManager* sharedDirector();

  // The text of `id` in the current language; "null" for an unknown kind or id.
  // Interface and text texts have "%1" to "%4" filled from the non-null arguments
  // in order (a null argument takes no number), each in its first place of the
  // stored text; the result stays valid for nine more such calls. Naming texts
  // come back as stored, valid until the naming table is read again.
  const char* getText(int kind, int id, const char* a1 = nullptr, const char* a2 = nullptr,
                      const char* a3 = nullptr, const char* a4 = nullptr);
  // Species 1 to 6 and types 1 to 8 by their naming texts; "null" otherwise.
  const char* getMonsterSpeciesText(int species);
  const char* getMonsterTypeText(int type);

  // Each replaces its table: false for a null document (table untouched), for a
  // document without rows and for a malformed row (table empty).
  bool DataLoadUI(Json::Value* document);
  bool DataLoadNaming(Json::Value* document);
  bool DataLoadText(Json::Value* document);

  // Empties the tables and seeds the interface table with the start-up texts.
  void Clear();

 private:
  TextManager();
  static bool loadTable(Json::Value* document, std::map<int, TextInfo>& table);
  const char* fillPlaceholders(const std::string& stored, const char* const args[4]);

  static constexpr int kResultSlotCount = 10;
  std::string m_result[kResultSlotCount];
  int m_resultIndex = 0;
  std::map<int, TextInfo> m_uiMap;
  std::map<int, TextInfo> m_namingMap;
  std::map<int, TextInfo> m_textMap;
};
