/*
 * Fills a text row through TableRow and picks the text for a language index, with Korean as the
 * fallback.
 */
#include "core/TextInfo.h"

#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/TableRow.h"

bool TextInfo::set(const Json::Value& row) {
  TableRow fields(row);
  index = fields.integer("index");
  // Both arrays must keep the same order, with kLanguageCount entries each, since one index pairs
  // key and field.
  std::string* texts[] = {&ko, &en, &jp, &ch, &cz};
  const char* const keys[] = {"ko", "en", "jp", "ch", "cz"};
  for (int i = 0; i < kLanguageCount; ++i) {
    *texts[i] = fields.text(keys[i]);
    GameUtil::replaceString(*texts[i], "\\n", "\n");
  }
  return fields.ok();
}

const std::string& TextInfo::text(int language) const {
  switch (language) {
    case Language_English:
      return en;
    case Language_Japanese:
      return jp;
    case Language_SimplifiedChinese:
      return ch;
    case Language_TraditionalChinese:
      return cz;
    default:
      return ko;
  }
}
