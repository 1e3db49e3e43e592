/*
 * Makes one RSA key pair on first use from repeatable bytes and hands out its PEM texts; install()
 * also writes the private one to a file for the game.
 */
#include "support/SigningKey.h"

#include <fstream>
#include <stdexcept>

#include "core/Crypto.h"
#include "core/GameUtil.h"

namespace {

// Entropy that is the same on every run: the key must not change between runs.
int fixedEntropy(void*, unsigned char* output, size_t length) {
  // Each call starts over: 7, 138, then 269 cut to 13.
  for (size_t i = 0; i < length; ++i) output[i] = static_cast<unsigned char>(i * 131 + 7);
  return 0;
}

struct KeyPair {
  std::string privatePem;
  std::string publicPem;
};

KeyPair makeKeyPair() {
  KeyPair pair;
  if (!crypto::makeRsaKeyPair("test signing key", pair.privatePem, pair.publicPem, fixedEntropy)) {
    throw std::runtime_error("cannot make the test signing key");
  }
  return pair;
}

const KeyPair& keyPair() {
  // Built once; if making it throws, the next call tries again.
  static const KeyPair pair = makeKeyPair();
  return pair;
}

}  // namespace

namespace test {

const std::string& SigningKey::privatePem() { return keyPair().privatePem; }

const std::string& SigningKey::publicPem() { return keyPair().publicPem; }

void SigningKey::install(const std::string& path) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // setting names it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << privatePem();
  GameUtil::setSigningKeyFile(path);
}

}  // namespace test
