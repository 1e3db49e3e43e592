#pragma once
// The few cryptographic operations of the game, in one place over mbed TLS (it
// builds against 2.28 and 3.x): digests for the resource lists and the battle
// result, RSA-SHA1 signatures of the content-delivery URLs, and the key tools of
// the local content server and the tests. Nothing outside this file names the
// library.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace crypto {

constexpr size_t kSha1Size = 20;
constexpr size_t kMd5Size = 16;

// False on a failure of the library.
bool sha1(const void* data, size_t size, unsigned char digest[kSha1Size]);
bool md5(const void* data, size_t size, unsigned char digest[kMd5Size]);

// HMAC-SHA1 under one key, for many short messages: the key's inner and outer
// blocks are digested once, so a message costs two SHA-1 blocks fewer and no
// set-up of the library.
class HmacSha1 {
 public:
  explicit HmacSha1(const std::string& key);
  ~HmacSha1();
  HmacSha1(const HmacSha1&) = delete;
  HmacSha1& operator=(const HmacSha1&) = delete;
  // False on a failure of the library.
  bool digest(const void* data, size_t size, unsigned char out[kSha1Size]) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool ok_;
};

// MD5 over data that arrives in pieces (large files).
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;
  bool update(const void* data, size_t size);
  // False when any step failed.
  bool finish(unsigned char digest[kMd5Size]);

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool ok_;
};

// An RSA private key with a random generator of its own, seeded from the system's
// entropy source. Not shared between threads: each signing thread has one.
class RsaSigner {
 public:
  // `personalisation` goes into the generator's seed; a failed seeding is logged.
  explicit RsaSigner(const std::string& personalisation);
  ~RsaSigner();
  RsaSigner(const RsaSigner&) = delete;
  RsaSigner& operator=(const RsaSigner&) = delete;

  // 0, or the library's (negative) error code.
  int loadPrivateKeyFile(const std::string& path);
  bool hasRsaKey() const;
  // An RSASSA-PKCS1-v1_5 signature of a SHA-1 digest: 0, or the library's error code.
  int signSha1(const unsigned char digest[kSha1Size], std::vector<unsigned char>& signature);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

bool isPublicKey(const std::string& publicKeyPem);
bool verifySha1(const std::string& publicKeyPem, const unsigned char digest[kSha1Size],
                const std::vector<unsigned char>& signature);

// Fills `length` bytes; 0 on success.
using EntropySource = int (*)(void* context, unsigned char* output, size_t length);
// A new 2048-bit RSA key pair as PEM texts. Drawn from `entropy` when given (a fixed
// source gives the same pair every time), else from the system's source.
bool makeRsaKeyPair(const std::string& personalisation, std::string& privatePem,
                    std::string& publicPem, EntropySource entropy = nullptr);
// The public half of the private key in `privateKeyFile`.
bool publicKeyOfFile(const std::string& privateKeyFile, std::string& publicPem);

}  // namespace crypto
