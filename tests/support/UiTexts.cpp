/*
 * Builds a JSON array with one row per text id and loads it into the shared TextManager.
 */
#include "support/UiTexts.h"

#include <json/value.h>

#include "core/TextManager.h"

namespace test {

namespace {
constexpr int kLastTextId = 400;
}  // namespace

void loadUiTexts(const std::function<std::string(int id)>& textFor) {
  Json::Value rows(Json::arrayValue);
  // Ids start at 1 and the bound is inclusive, so textFor runs 400 times.
  for (int id = 1; id <= kLastTextId; ++id) {
    std::string text = textFor(id);
    if (text.empty()) text = "T" + std::to_string(id);
    Json::Value row;
    row["index"] = id;
    for (const char* language : {"ko", "en", "jp", "ch", "cz"}) row[language] = text;
    rows.append(row);
  }
  TextManager::sharedDirector()->DataLoadUI(&rows);
}

}  // namespace test
