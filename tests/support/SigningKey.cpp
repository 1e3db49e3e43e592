#include "support/SigningKey.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/pk.h>
#include <mbedtls/rsa.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/GameUtil.h"

namespace {

// Entropy that is the same on every run: the key must not change between runs.
int fixedEntropy(void*, unsigned char* output, size_t length) {
  for (size_t i = 0; i < length; ++i) output[i] = static_cast<unsigned char>(i * 131 + 7);
  return 0;
}

struct KeyPair {
  std::string privatePem;
  std::string publicPem;
};

KeyPair makeKeyPair() {
  mbedtls_ctr_drbg_context random;
  mbedtls_pk_context key;
  mbedtls_ctr_drbg_init(&random);
  mbedtls_pk_init(&key);
  const char personalisation[] = "test signing key";
  unsigned char buffer[16000];
  KeyPair pair;
  bool made =
      mbedtls_ctr_drbg_seed(&random, fixedEntropy, nullptr,
                            reinterpret_cast<const unsigned char*>(personalisation),
                            std::strlen(personalisation)) == 0 &&
      mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_RSA)) == 0 &&
      mbedtls_rsa_gen_key(mbedtls_pk_rsa(key), mbedtls_ctr_drbg_random, &random, 2048, 65537) ==
          0 &&
      mbedtls_pk_write_key_pem(&key, buffer, sizeof(buffer)) == 0;
  if (made) {
    pair.privatePem = reinterpret_cast<const char*>(buffer);
    made = mbedtls_pk_write_pubkey_pem(&key, buffer, sizeof(buffer)) == 0;
    if (made) pair.publicPem = reinterpret_cast<const char*>(buffer);
  }
  mbedtls_pk_free(&key);
  mbedtls_ctr_drbg_free(&random);
  if (!made) throw std::runtime_error("cannot make the test signing key");
  return pair;
}

const KeyPair& keyPair() {
  static const KeyPair pair = makeKeyPair();
  return pair;
}

}  // namespace

namespace test {

const std::string& SigningKey::privatePem() { return keyPair().privatePem; }

const std::string& SigningKey::publicPem() { return keyPair().publicPem; }

void SigningKey::install(const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << privatePem();
  GameUtil::setSigningKeyFile(path);
}

}  // namespace test
