// Arbitrary bytes as a stored settings file (the first byte picks the stored
// defaults or the protected store): reading it, every key the game reads, and
// writing it back never fail.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool protectedStore = data[0] % 2 == 1;
  engine::KeyValueFile* store =
      protectedStore ? static_cast<engine::KeyValueFile*>(engine::ProtectedStore::getInstance())
                     : engine::UserDefault::getInstance();
  fuzzsupport::writeFile(fuzzsupport::temporaryWritablePath() +
                             (protectedStore ? "ProtectedStore.json" : "UserDefault.json"),
                         reinterpret_cast<const char*>(data + 1), size - 1);
  store->reload();
  for (int key = 0; key < UserDefaultKey_Count; ++key) {
    const std::string name = GameData::getDataKey(key);
    store->getIntegerForKey(name, -1);
    store->getBoolForKey(name, false);
    store->getFloatForKey(name, 0.0f);
    store->getStringForKey(name, "");
  }
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), 1);
  store->flush();
  return 0;
}
