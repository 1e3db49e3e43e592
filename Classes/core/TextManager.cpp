/*
 * Looks up texts by kind and id and fills their placeholders, returning C strings that the manager
 * owns. The three tables are filled through loadTable, and Clear, which the constructor also runs,
 * puts the built-in texts in the interface table. Filled texts are written to ten result strings
 * used in turn, so pointers from older calls get overwritten.
 */
#include "core/TextManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Language.h"
#include "core/StartupTexts.h"

namespace {

const char* const kMissingText = "null";
constexpr int kPlaceholderCount = 4;
constexpr int kFirstTypeNamingId = 6;        // types 1 to 5
constexpr int kFirstExtraTypeNamingId = 31;  // types 6 to 8

}  // namespace

TextManager* TextManager::sharedDirector() {
  static TextManager* instance = new TextManager();
  return instance;
}

TextManager::TextManager() { Clear(); }

void TextManager::Clear() {
  m_uiMap.clear();
  m_namingMap.clear();
  m_textMap.clear();
  for (size_t i = 0; i < kStartupTextCount; ++i) {
    const StartupText& row = kStartupTexts[i];
    m_uiMap.emplace(row.id, TextInfo{row.id, row.ko, row.en, row.jp, row.ch, row.cz});
  }
}

const char* TextManager::getText(int kind, int id, const char* a1, const char* a2, const char* a3,
                                 const char* a4) {
  const std::map<int, TextInfo>* table = nullptr;
  switch (kind) {
    case TextKind_UI:
      table = &m_uiMap;
      break;
    case TextKind_Naming:
      table = &m_namingMap;
      break;
    case TextKind_Text:
      table = &m_textMap;
      break;
    default:
      return kMissingText;
  }
  auto row = table->find(id);
  if (row == table->end()) return kMissingText;
  const std::string& stored = row->second.text(getLanguage());
  // Returned straight from the table, so no result slot is used up and a "%1" in a naming text
  // stays as it is.
  if (kind == TextKind_Naming) return stored.c_str();
  const char* const args[kPlaceholderCount] = {a1, a2, a3, a4};
  return fillPlaceholders(stored, args);
}

// All places are found in the stored text before anything is put in, so an
// argument that itself holds "%2" is not filled again.
const char* TextManager::fillPlaceholders(const std::string& stored,
                                          const char* const args[kPlaceholderCount]) {
  std::vector<std::pair<size_t, const char*>> places;
  int number = 0;
  for (int i = 0; i < kPlaceholderCount; ++i) {
    if (!args[i]) continue;
    const char placeholder[] = {'%', static_cast<char>('1' + number++), '\0'};
    size_t at = stored.find(placeholder);
    if (at != std::string::npos) places.emplace_back(at, args[i]);
  }
  // The copy below runs left to right, so places must be in text order. For "%2 of %1" with "a"
  // and "b" they are found as 6 and 0, sorted to 0 and 6, and give "b of a".
  std::sort(places.begin(), places.end());

  std::string& result = m_result[m_resultIndex];
  // An argument may itself be an earlier result, but not the one from ten calls back, whose slot
  // is cleared here.
  m_resultIndex = (m_resultIndex + 1) % kResultSlotCount;
  result.clear();
  size_t copied = 0;
  for (const auto& place : places) {
    result.append(stored, copied, place.first - copied);
    result += place.second;
    copied = place.first + 2;
  }
  result.append(stored, copied, std::string::npos);
  return result.c_str();
}

const char* TextManager::getMonsterSpeciesText(int species) {
  if (species < 1 || species > 6) return kMissingText;
  return getText(TextKind_Naming, species - 1);
}

const char* TextManager::getMonsterTypeText(int type) {
  // The naming ids lie in two separate runs: type 5 is at 10, type 6 at 31 and type 8 at 33.
  if (type >= 1 && type <= 5) return getText(TextKind_Naming, kFirstTypeNamingId + type - 1);
  if (type >= 6 && type <= 8) return getText(TextKind_Naming, kFirstExtraTypeNamingId + type - 6);
  return kMissingText;
}

bool TextManager::loadTable(Json::Value* document, std::map<int, TextInfo>& table) {
  if (!document) return false;
  // Cleared before the rows are checked, so a failed DataLoadUI also drops the start-up texts
  // until Clear is called.
  table.clear();
  if (document->size() == 0) return false;
  for (const Json::Value& row : *document) {
    TextInfo info;
    if (!info.set(row)) {
      table.clear();
      return false;
    }
    // The first row with a given index wins; later duplicates are dropped.
    table.try_emplace(info.index, std::move(info));
  }
  return true;
}

bool TextManager::DataLoadUI(Json::Value* document) { return loadTable(document, m_uiMap); }
bool TextManager::DataLoadNaming(Json::Value* document) { return loadTable(document, m_namingMap); }
bool TextManager::DataLoadText(Json::Value* document) { return loadTable(document, m_textMap); }
