// Arbitrary bytes as the stored block list (scrambled here as the game stores it, so
// the bytes reach the JSON reader): loading it keeps only nicknames, and the next
// addition still writes a list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/ScrambleKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string scrambled(reinterpret_cast<const char*>(data), size);
  GameUtil::xorEncryption(&scrambled[0], static_cast<int>(scrambled.size()),
                          ScrambleKey::get().c_str());
  fuzzsupport::writeFile(fuzzsupport::temporaryWritablePath() + "blockList", scrambled.data(),
                         scrambled.size());
  GameData* game = GameData::sharedDirector();
  game->loadBlockList();
  game->isBlockList("nickname");
  game->addBlockList("nickname");
  if (!game->isBlockList("nickname")) abort();
  return 0;
}
