/*
 * Serves game files for signed URLs out of memory: load reads and prepares every body once, and
 * answer then picks one of them by path. Tables are stored scrambled, resources as they are on
 * disk, and the zipped hash list is built from digests of those same resource files. The signature
 * is checked before the path is looked at, so an unknown path with a bad signature gets 403, not
 * 404. load has to run before answer, since it also supplies the public key.
 */
#include "ContentDelivery.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "HashArchive.h"
#include "core/Crypto.h"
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

// The first part with that name wins. The value comes back without percent-decoding, and an absent
// name and an empty value both give "".
std::string queryValue(const std::string& query, const std::string& name) {
  const std::string key = name + "=";
  for (const std::string& part : GameUtil::split(query, '&')) {
    if (part.compare(0, key.size(), key) == 0) return part.substr(key.size());
  }
  return "";
}

std::vector<unsigned char> decodeUrlSafeBase64(const std::string& text) {
  // This is the usual Base64 alphabet with '-' in place of '+' and '~' in place of '/'; '_' stands
  // for the '=' padding, which is why it ends the loop.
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
    // Each character adds 6 bits and a byte leaves as soon as 8 are waiting. "TWE_" brings 18
    // bits, which give the bytes 'M' and 'a'; the 2 bits left over are padding and are dropped.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xff));
    }
  }
  return out;
}

}  // namespace

bool ContentDelivery::makeKeyPair(std::string& privatePem, std::string& publicPem) {
  return crypto::makeRsaKeyPair("local content key", privatePem, publicPem);
}

bool ContentDelivery::publicKeyOf(const std::string& privateKeyFile, std::string& publicPem) {
  return crypto::publicKeyOfFile(privateKeyFile, publicPem);
}

bool ContentDelivery::load(const std::string& tablesDirectory, const std::string& resourceDirectory,
                           const std::string& publicKeyPem) {
  namespace fs = std::filesystem;
  // The key is tested first, so a bad one leaves the object unchanged.
  if (!crypto::isPublicKey(publicKeyPem)) return false;
  publicKeyPem_ = publicKeyPem;

  // With an error code passed in, a folder that cannot be opened yields no entries instead of
  // throwing; for the tables folder load then returns false through the final test.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(tablesDirectory, error)) {
    if (entry.path().extension() != ".json") continue;
    std::string bytes = readBytes(entry.path());
    // Scrambling happens in place, once, so answer can hand out the stored bytes directly.
    GameUtil::xorEncryption(&bytes[0], static_cast<int>(bytes.size()), ScrambleKey::get().c_str());
    tables_[entry.path().stem().string()] = bytes;
  }
  ResourceManager::HashMap hashes;
  for (const auto& entry : fs::recursive_directory_iterator(resourceDirectory, error)) {
    if (!entry.is_regular_file()) continue;
    // The generic form separates folders with '/' on every platform, so the keys match the paths
    // in URLs.
    std::string path = fs::relative(entry.path(), resourceDirectory).generic_string();
    resources_[path] = readBytes(entry.path());
    hashes[path] = ResourceManager::fileDigest(entry.path().string());
  }
  // The zip writer works on a file, so the archive passes through the temporary folder; the
  // process id keeps servers running side by side from sharing a name.
  const fs::path zipPath =
      fs::temp_directory_path() / ("hashlist-" + std::to_string(getpid()) + ".zip");
  if (tools::writeSingleEntryZip(zipPath.string(), "download2hash",
                                 ResourceManager::formatHash(hashes))) {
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
  // This path also begins with "resource/", so it has to be caught before the prefix test sends it
  // to the resource map.
  if (path == kHashListPath) {
    body = hashListZip_;
    return 200;
  }
  if (path.compare(0, sizeof(kTablePrefix) - 1, kTablePrefix) == 0) {
    // The version is skipped, not compared: "DT/12/monster" looks up "monster". Without a second
    // slash the name stays empty and the answer is 404.
    size_t slash = path.find('/', sizeof(kTablePrefix) - 1);
    if (slash != std::string::npos) name = path.substr(slash + 1);
    source = &tables_;
  } else if (path.compare(0, sizeof(kResourcePrefix) - 1, kResourcePrefix) == 0) {
    name = path.substr(sizeof(kResourcePrefix) - 1);
    source = &resources_;
  }
  auto found = source ? source->find(name) : tables_.end();
  // The null source is tested first, so the iterator is compared only with the end of the map it
  // came from.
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
  // Eighteen digits always fit a long long, so the conversion below cannot throw for overflow.
  if (expires.empty() || expires.size() > 18 ||
      expires.find_first_not_of("0123456789") != std::string::npos ||
      queryValue(query, "Key-Pair-Id").empty()) {
    return false;
  }
  const long long expiry = std::stoll(expires);
  // The expiry second itself is already too late: at now 100, Expires=100 is refused and 101 goes
  // on.
  if (expiry <= now) return false;
  // The policy is rebuilt from the expected address and the query's expiry, so a signature made
  // for another address or time does not verify.
  const std::string policy = GameUtil::getSignedURLPolicy(resourceUrl, expiry);
  unsigned char digest[crypto::kSha1Size];
  return crypto::sha1(policy.data(), policy.size(), digest) &&
         crypto::verifySha1(publicKeyPem, digest,
                            decodeUrlSafeBase64(queryValue(query, "Signature")));
}
