// Signed content-delivery URLs: a canned policy naming the URL and its expiry,
// signed with RSA over SHA-1, as the content-delivery network checks them.
#include <json/writer.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/Crypto.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SignedUrlTarget.h"
#include "engine/base/Log.h"

namespace {

// 60000 seconds is 16 hours 40 minutes, counted from the moment the target is made.
constexpr long long kValiditySeconds = 60000;
const char* const kKeyFileVariable = "TROVASK_CDN_KEY_FILE";

// The environment is read once, on the first call from any of the functions below. A path given to
// setSigningKeyFile replaces that value, and later changes to the environment are not noticed.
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

bool GameUtil::loadSigningKey(crypto::RsaSigner& signer, const std::string& path) {
  if (path.empty()) {
    engine::logError("no content-delivery signing key: %s is not set", kKeyFileVariable);
    return false;
  }
  int result = signer.loadPrivateKeyFile(path);
  // A file can load without error and still hold a key that is not RSA, so both are tested. Error
  // codes are negated for the log so that a negative code prints as short hex.
  if (result != 0 || !signer.hasRsaKey()) {
    engine::logError("the content-delivery signing key %s cannot be read: -0x%04x", path.c_str(),
                     static_cast<unsigned>(-result));
    return false;
  }
  return true;
}

// The expiry is fixed here, so all URLs signed with one target run out at the same second.
SignedUrlTarget GameUtil::getSignedURLTarget() {
  const VersionInfo& version = GameData::sharedDirector()->versionInfo;
  SignedUrlTarget target;
  target.baseAddress = version.aws_cf_url;
  target.keyPairId = version.aws_cf_keypair;
  // The network compares the expiry with its own clock: the wall clock.
  target.expiry = static_cast<long long>(std::time(nullptr)) + kValiditySeconds;
  return target;
}

std::string GameUtil::getSignedURLPolicy(const std::string& resourceUrl, long long expiry) {
  // The signature covers these exact bytes, so spacing and member order matter. The policy itself
  // is not put in the URL; the network rebuilds it from the address and the expiry.
  return "{\"Statement\":[{\"Resource\":" + Json::valueToQuotedString(resourceUrl.c_str()) +
         ",\"Condition\":{\"DateLessThan\":{\"AWS:EpochTime\":" + std::to_string(expiry) + "}}}]}";
}

// These three characters have meanings of their own in a URL. Each is swapped for one other, so
// the length stays: "a+/=" becomes "a-~_".
std::string GameUtil::urlSafeBase64(std::string base64) {
  for (char& c : base64) {
    if (c == '+')
      c = '-';
    else if (c == '=')
      c = '_';
    else if (c == '/')
      c = '~';
  }
  return base64;
}

std::string GameUtil::getSignedURL(const char* path, const SignedUrlTarget& target,
                                   crypto::RsaSigner& signer) {
  // A null path, a failed digest and a failed signature all give an empty string, which callers
  // must test for.
  if (!path) return "";
  std::string resourceUrl = target.baseAddress + "/" + path;
  std::string policy = getSignedURLPolicy(resourceUrl, target.expiry);

  unsigned char digest[crypto::kSha1Size];
  if (!crypto::sha1(policy.data(), policy.size(), digest)) return "";
  std::vector<unsigned char> signature;
  int result = signer.signSha1(digest, signature);
  if (result != 0) {
    engine::logError(" failed\n  ! pk_sign returned -0x%04x\n", static_cast<unsigned>(-result));
    return "";
  }
  std::string encoded =
      urlSafeBase64(base64_encode(signature.data(), static_cast<unsigned int>(signature.size())));
  // The expiry must be the number that went into the policy, or the signature will not match.
  return resourceUrl + "?Expires=" + std::to_string(target.expiry) + "&Signature=" + encoded +
         "&Key-Pair-Id=" + target.keyPairId;
}
