/*
 * Gives the public half of a signing key kept on disk, making and storing the pair when there is
 * no file yet.
 */
#include "SigningKeyFile.h"

#include <unistd.h>

#include "ContentDelivery.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr unsigned kOwnerOnly = 0600;

}  // namespace

bool keepSigningKey(const std::string& keyFile, std::string& publicPem, std::string& error) {
  // Existence is tested apart from readability, so an unusable file ends in an error and not in
  // the key-making branch below.
  if (access(keyFile.c_str(), F_OK) == 0) {
    if (ContentDelivery::publicKeyOf(keyFile, publicPem)) return true;
    error =
        "the signing key file " + keyFile + " holds no private key (delete it to make a new one)";
    return false;
  }
  std::string privatePem;
  if (!ContentDelivery::makeKeyPair(privatePem, publicPem)) {
    error = "a signing key could not be made";
    return false;
  }
  // publicPem is already filled here, so on a failed write callers must go by the return value.
  if (!engine::FileUtils::getInstance()->writeFileAtomically(keyFile, privatePem, kOwnerOnly)) {
    error = "the signing key could not be written to " + keyFile;
    return false;
  }
  return true;
}
