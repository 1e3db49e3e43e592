#include "ContentDelivery.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>
#include <mbedtls/rsa.h>
#include <mbedtls/sha1.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "HashArchive.h"
#include "core/GameUtil.h"
#include "core/ResourceManager.h"
#include "core/ScrambleKey.h"

namespace {

const char kTablePrefix[] = "DT/";
const char kResourcePrefix[] = "resource/";
const char kHashListPath[] = "resource/download2hash.zip";

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string queryValue(const std::string& query, const std::string& name) {
  const std::string key = name + "=";
  for (const std::string& part : GameUtil::split(query, '&')) {
    if (part.compare(0, key.size(), key) == 0) return part.substr(key.size());
  }
  return "";
}

std::vector<unsigned char> decodeUrlSafeBase64(const std::string& text) {
  static const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-~";
  std::vector<unsigned char> out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '_') break;
    size_t at = alphabet.find(c);
    if (at == std::string::npos) return {};
    bits = (bits << 6) | static_cast<unsigned>(at);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xff));
    }
  }
  return out;
}

std::string publicPemOf(mbedtls_pk_context* key) {
  unsigned char pem[4096];
  if (mbedtls_pk_write_pubkey_pem(key, pem, sizeof(pem)) != 0) return "";
  return reinterpret_cast<const char*>(pem);
}

}  // namespace

bool ContentDelivery::makeKeyPair(std::string& privatePem, std::string& publicPem) {
  mbedtls_entropy_context entropy;
  mbedtls_ctr_drbg_context random;
  mbedtls_pk_context key;
  mbedtls_entropy_init(&entropy);
  mbedtls_ctr_drbg_init(&random);
  mbedtls_pk_init(&key);
  const char personalisation[] = "local content key";
  unsigned char pem[16000];
  bool made = mbedtls_ctr_drbg_seed(&random, mbedtls_entropy_func, &entropy,
                                    reinterpret_cast<const unsigned char*>(personalisation),
                                    sizeof(personalisation) - 1) == 0 &&
              mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_RSA)) == 0 &&
              mbedtls_rsa_gen_key(mbedtls_pk_rsa(key), mbedtls_ctr_drbg_random, &random, 2048,
                                  65537) == 0 &&
              mbedtls_pk_write_key_pem(&key, pem, sizeof(pem)) == 0;
  if (made) {
    privatePem = reinterpret_cast<const char*>(pem);
    publicPem = publicPemOf(&key);
    made = !publicPem.empty();
  }
  mbedtls_pk_free(&key);
  mbedtls_ctr_drbg_free(&random);
  mbedtls_entropy_free(&entropy);
  return made;
}

bool ContentDelivery::publicKeyOf(const std::string& privateKeyFile, std::string& publicPem) {
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  bool read = mbedtls_pk_parse_keyfile(&key, privateKeyFile.c_str(), nullptr) == 0;
  if (read) publicPem = publicPemOf(&key);
  mbedtls_pk_free(&key);
  return read && !publicPem.empty();
}

bool ContentDelivery::load(const std::string& tablesDirectory, const std::string& resourceDirectory,
                           const std::string& publicKeyPem) {
  namespace fs = std::filesystem;
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  bool keyValid = mbedtls_pk_parse_public_key(
                      &key, reinterpret_cast<const unsigned char*>(publicKeyPem.c_str()),
                      publicKeyPem.size() + 1) == 0;
  mbedtls_pk_free(&key);
  if (!keyValid) return false;
  publicKeyPem_ = publicKeyPem;

  std::error_code error;
  for (const auto& entry : fs::directory_iterator(tablesDirectory, error)) {
    if (entry.path().extension() != ".json") continue;
    std::string bytes = readBytes(entry.path());
    GameUtil::xorEncryption(&bytes[0], static_cast<int>(bytes.size()), ScrambleKey::get().c_str());
    tables_[entry.path().stem().string()] = bytes;
  }
  ResourceManager::HashMap hashes;
  for (const auto& entry : fs::recursive_directory_iterator(resourceDirectory, error)) {
    if (!entry.is_regular_file()) continue;
    std::string path = fs::relative(entry.path(), resourceDirectory).generic_string();
    resources_[path] = readBytes(entry.path());
    hashes[path] = ResourceManager::fileDigest(entry.path().string());
  }
  const fs::path zipPath = fs::temp_directory_path() / ("hashlist-" + std::to_string(getpid()) + ".zip");
  if (tools::writeSingleEntryZip(zipPath.string(), "download2hash", ResourceManager::formatHash(hashes))) {
    hashListZip_ = readBytes(zipPath);
    fs::remove(zipPath, error);
  }
  return !tables_.empty() && !hashListZip_.empty();
}

int ContentDelivery::answer(const std::string& resourceUrl, const std::string& path,
                            const std::string& query, long long now, std::string& body) const {
  if (!signatureValid(resourceUrl, query, publicKeyPem_, now)) {
    body = "bad signature";
    return 403;
  }
  const std::map<std::string, std::string>* source = nullptr;
  std::string name;
  if (path == kHashListPath) {
    body = hashListZip_;
    return 200;
  }
  if (path.compare(0, sizeof(kTablePrefix) - 1, kTablePrefix) == 0) {
    size_t slash = path.find('/', sizeof(kTablePrefix) - 1);
    if (slash != std::string::npos) name = path.substr(slash + 1);
    source = &tables_;
  } else if (path.compare(0, sizeof(kResourcePrefix) - 1, kResourcePrefix) == 0) {
    name = path.substr(sizeof(kResourcePrefix) - 1);
    source = &resources_;
  }
  auto found = source ? source->find(name) : tables_.end();
  if (!source || found == source->end()) {
    body = "not found";
    return 404;
  }
  body = found->second;
  return 200;
}

bool ContentDelivery::signatureValid(const std::string& resourceUrl, const std::string& query,
                                     const std::string& publicKeyPem, long long now) {
  const std::string expires = queryValue(query, "Expires");
  if (expires.empty() || expires.size() > 18 ||
      expires.find_first_not_of("0123456789") != std::string::npos ||
      queryValue(query, "Key-Pair-Id").empty()) {
    return false;
  }
  const long long expiry = std::stoll(expires);
  if (expiry <= now) return false;
  const std::string policy = GameUtil::getSignedURLPolicy(resourceUrl, expiry);
  unsigned char digest[20];
  if (mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(policy.data()), policy.size(),
                       digest) != 0) {
    return false;
  }
  std::vector<unsigned char> signature = decodeUrlSafeBase64(queryValue(query, "Signature"));
  if (signature.empty()) return false;
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  bool valid =
      mbedtls_pk_parse_public_key(&key, reinterpret_cast<const unsigned char*>(publicKeyPem.c_str()),
                                  publicKeyPem.size() + 1) == 0 &&
      mbedtls_pk_verify(&key, MBEDTLS_MD_SHA1, digest, sizeof(digest), signature.data(),
                        signature.size()) == 0;
  mbedtls_pk_free(&key);
  return valid;
}
