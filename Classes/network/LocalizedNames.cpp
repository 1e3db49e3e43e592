/*
 * Reads the five language names of a record into an array, the key's position giving the index, so
 * names[2] comes from "name_jp".
 */
#include "network/LocalizedNames.h"

#include "core/ReplyObject.h"

namespace {

const char* const kNameKeys[kLocalizedNameCount] = {"name_ko", "name_en", "name_jp", "name_ch",
                                                    "name_cz"};

}  // namespace

void readLocalizedNames(const ReplyObject& in, std::string (&names)[kLocalizedNameCount]) {
  for (int language = 0; language < kLocalizedNameCount; ++language) {
    names[language] = in.text(kNameKeys[language]);
  }
}
