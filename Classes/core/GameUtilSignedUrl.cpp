// Signed content-delivery URLs: a canned policy naming the URL and its expiry,
// signed with RSA over SHA-1, as the content-delivery network checks them.
#include <json/writer.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/pk.h>
#include <mbedtls/sha1.h>

#include <cstdlib>
#include <string>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

constexpr long long kValiditySeconds = 60000;
const char* const kKeyFileVariable = "TROVASK_CDN_KEY_FILE";

std::string& signingKeyFile() {
  static std::string path = [] {
    const char* fromEnvironment = std::getenv(kKeyFileVariable);
    return std::string(fromEnvironment ? fromEnvironment : "");
  }();
  return path;
}

}  // namespace

void GameUtil::setSigningKeyFile(const std::string& path) { signingKeyFile() = path; }

const std::string& GameUtil::getSigningKeyFile() { return signingKeyFile(); }

bool GameUtil::loadSigningKey(mbedtls_pk_context* key) {
  const std::string& path = signingKeyFile();
  if (path.empty()) {
    engine::logError("no content-delivery signing key: %s is not set", kKeyFileVariable);
    return false;
  }
  int result = mbedtls_pk_parse_keyfile(key, path.c_str(), nullptr);
  if (result != 0 || !mbedtls_pk_can_do(key, MBEDTLS_PK_RSA)) {
    engine::logError("the content-delivery signing key %s cannot be read: -0x%04x", path.c_str(),
                     static_cast<unsigned>(-result));
    return false;
  }
  return true;
}

std::string GameUtil::getSignedURLPolicy(const std::string& resourceUrl, long long expiry) {
  return "{\"Statement\":[{\"Resource\":" + Json::valueToQuotedString(resourceUrl.c_str()) +
         ",\"Condition\":{\"DateLessThan\":{\"AWS:EpochTime\":" + std::to_string(expiry) +
         "}}}]}";
}

std::string GameUtil::urlSafeBase64(std::string base64) {
  for (char& c : base64) {
    if (c == '+') c = '-';
    else if (c == '=') c = '_';
    else if (c == '/') c = '~';
  }
  return base64;
}

std::string GameUtil::getSignedURL(const char* path, mbedtls_pk_context* key,
                                   mbedtls_ctr_drbg_context* random) {
  if (!path || !key || !random) return "";
  const VersionInfo& version = GameData::sharedDirector()->versionInfo;
  std::string resourceUrl = version.aws_cf_url + "/" + path;
  long long expiry = static_cast<long long>(engine::Clock::getInstance()->nowSeconds()) +
                     kValiditySeconds;
  std::string policy = getSignedURLPolicy(resourceUrl, expiry);

  unsigned char digest[20];
  if (mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(policy.data()), policy.size(),
                       digest) != 0) {
    return "";
  }
  unsigned char signature[MBEDTLS_PK_SIGNATURE_MAX_SIZE];
  size_t signatureLength = 0;
  int result = mbedtls_pk_sign(key, MBEDTLS_MD_SHA1, digest, sizeof(digest), signature,
                               &signatureLength, mbedtls_ctr_drbg_random, random);
  if (result != 0) {
    engine::logError(" failed\n  ! pk_sign returned -0x%04x\n", static_cast<unsigned>(-result));
    return "";
  }
  std::string encoded =
      urlSafeBase64(base64_encode(signature, static_cast<unsigned int>(signatureLength)));
  return resourceUrl + "?Expires=" + std::to_string(expiry) + "&Signature=" + encoded +
         "&Key-Pair-Id=" + version.aws_cf_keypair;
}
