// Scrambles a plain JSON table into a "DT_" file as the content server ships it:
//   scramble_table <plain.json> <output DT_ file>
// The key is the build's, or TROVASK_SCRAMBLE_KEY from the environment. The
// input must be a JSON document, so a broken table is never shipped.
#include <cstdio>
#include <string>

#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/ScrambleKey.h"
#include "engine/storage/FileUtils.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <plain.json> <output DT_ file>\n", argv[0]);
    return 2;
  }
  auto* files = engine::FileUtils::getInstance();
  std::string text;
  if (!files->readFile(argv[1], text)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  Json::Value document;
  if (!JsonParser::parse(text.data(), text.size(), document)) {
    std::fprintf(stderr, "%s is not a JSON document\n", argv[1]);
    return 1;
  }
  GameUtil::xorEncryption(&text[0], static_cast<int>(text.size()), ScrambleKey::get().c_str());
  if (!files->writeFileAtomically(argv[2], text)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
