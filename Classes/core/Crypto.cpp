/*
 * Wraps mbed TLS digests, HMAC, RSA signatures and key handling so that callers never touch the
 * library's contexts. Small owner types free those contexts with their scope, and the differences
 * between library versions are settled inside the functions. The digest classes remember a failure
 * in ok_, so a later step cannot report success after it. A signer is built first, then loads its
 * key file, then signs; its key and its random generator live together in one state object.
 */
#include "core/Crypto.h"

#include <algorithm>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/md5.h>
#include <mbedtls/pk.h>
#include <mbedtls/platform_util.h>
#include <mbedtls/rsa.h>
#include <mbedtls/sha1.h>
#include <mbedtls/version.h>

#include "engine/base/Log.h"

// 3.0 dropped the "_ret" digest names, gave pk_sign the signature buffer's size and
// key parsing a generator (for blinding).
#if MBEDTLS_VERSION_NUMBER >= 0x03000000
#define TROVASK_MBEDTLS_3 1
#else
#define TROVASK_MBEDTLS_3 0
#endif

namespace crypto {
namespace {

const unsigned char* bytes(const void* data) { return static_cast<const unsigned char*>(data); }

// A CTR-DRBG generator, seeded from `entropy` or from the system's source.
class Generator {
 public:
  // The constructor cannot return the seeding code, so it stays in `result` for the owner to check
  // before drawing numbers.
  Generator(const std::string& personalisation, EntropySource entropy = nullptr) {
    mbedtls_entropy_init(&entropy_);
    mbedtls_ctr_drbg_init(&random);
    // The context argument goes with the function: the system's source needs entropy_, while a
    // source given by the caller gets null.
    result = mbedtls_ctr_drbg_seed(&random, entropy ? entropy : mbedtls_entropy_func,
                                   entropy ? nullptr : &entropy_, bytes(personalisation.data()),
                                   personalisation.size());
  }
  ~Generator() {
    // Freed in reverse order of use, as the generator holds a pointer to the entropy context.
    mbedtls_ctr_drbg_free(&random);
    mbedtls_entropy_free(&entropy_);
  }
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  mbedtls_ctr_drbg_context random;
  int result = 0;

 private:
  mbedtls_entropy_context entropy_;
};

// A key object freed with its scope.
struct Key {
  Key() { mbedtls_pk_init(&pk); }
  ~Key() { mbedtls_pk_free(&pk); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  mbedtls_pk_context pk;
};

int parseKeyFile(mbedtls_pk_context* key, const std::string& path,
                 mbedtls_ctr_drbg_context* random) {
#if TROVASK_MBEDTLS_3
  return mbedtls_pk_parse_keyfile(key, path.c_str(), nullptr, mbedtls_ctr_drbg_random, random);
#else
  (void)random;
  return mbedtls_pk_parse_keyfile(key, path.c_str(), nullptr);
#endif
}

bool parsePublicKey(mbedtls_pk_context* key, const std::string& pem) {
  // The PEM parser wants the terminating zero counted.
  return mbedtls_pk_parse_public_key(key, bytes(pem.c_str()), pem.size() + 1) == 0;
}

// Gives an empty text on failure. The writer ends the PEM with a zero, so the buffer can be read
// as a C string.
std::string publicPemOf(mbedtls_pk_context* key) {
  unsigned char pem[4096];
  if (mbedtls_pk_write_pubkey_pem(key, pem, sizeof(pem)) != 0) return "";
  return reinterpret_cast<const char*>(pem);
}

}  // namespace

bool sha1(const void* data, size_t size, unsigned char digest[kSha1Size]) {
#if TROVASK_MBEDTLS_3
  return mbedtls_sha1(bytes(data), size, digest) == 0;
#else
  return mbedtls_sha1_ret(bytes(data), size, digest) == 0;
#endif
}

bool md5(const void* data, size_t size, unsigned char digest[kMd5Size]) {
  Md5 digester;
  // The result can be dropped here: a failed update stays recorded in the digester and makes
  // finish return false.
  digester.update(data, size);
  return digester.finish(digest);
}

namespace {

// The digest steps under both names of the library.
bool sha1Starts(mbedtls_sha1_context* context) {
#if TROVASK_MBEDTLS_3
  return mbedtls_sha1_starts(context) == 0;
#else
  return mbedtls_sha1_starts_ret(context) == 0;
#endif
}

bool sha1Update(mbedtls_sha1_context* context, const void* data, size_t size) {
#if TROVASK_MBEDTLS_3
  return mbedtls_sha1_update(context, bytes(data), size) == 0;
#else
  return mbedtls_sha1_update_ret(context, bytes(data), size) == 0;
#endif
}

bool sha1Finish(mbedtls_sha1_context* context, unsigned char digest[kSha1Size]) {
#if TROVASK_MBEDTLS_3
  return mbedtls_sha1_finish(context, digest) == 0;
#else
  return mbedtls_sha1_finish_ret(context, digest) == 0;
#endif
}

constexpr size_t kSha1BlockSize = 64;

}  // namespace

struct HmacSha1::State {
  State() {
    mbedtls_sha1_init(&inner);
    mbedtls_sha1_init(&outer);
  }
  ~State() {
    mbedtls_sha1_free(&inner);
    mbedtls_sha1_free(&outer);
  }
  // SHA-1 after the key's inner and outer padded blocks.
  mbedtls_sha1_context inner;
  mbedtls_sha1_context outer;
};

// Brings the key to exactly one block, as HMAC asks. A 70-byte key becomes its 20-byte digest and
// 44 zeros; a 10-byte key keeps its bytes and gets 54 zeros; a 64-byte key is used as it is.
HmacSha1::HmacSha1(const std::string& key) : state_(std::make_unique<State>()) {
  unsigned char block[kSha1BlockSize] = {};
  ok_ = true;
  if (key.size() > kSha1BlockSize) {
    ok_ = sha1(key.data(), key.size(), block);
  } else {
    std::copy(key.begin(), key.end(), block);
  }
  unsigned char innerPad[kSha1BlockSize];
  unsigned char outerPad[kSha1BlockSize];
  // Both pads cover the whole block, filler included: a zero byte turns into 0x36 in the inner pad
  // and 0x5c in the outer one.
  for (size_t i = 0; i < kSha1BlockSize; ++i) {
    innerPad[i] = static_cast<unsigned char>(block[i] ^ 0x36);
    outerPad[i] = static_cast<unsigned char>(block[i] ^ 0x5c);
  }
  ok_ = ok_ && sha1Starts(&state_->inner) && sha1Update(&state_->inner, innerPad, kSha1BlockSize) &&
        sha1Starts(&state_->outer) && sha1Update(&state_->outer, outerPad, kSha1BlockSize);
  // These arrays hold the key or values that give it away. An ordinary memset just before the end
  // of their scope could be optimised out, this call is not.
  mbedtls_platform_zeroize(block, sizeof block);
  mbedtls_platform_zeroize(innerPad, sizeof innerPad);
  mbedtls_platform_zeroize(outerPad, sizeof outerPad);
}

HmacSha1::~HmacSha1() = default;

// Works on a copy of the prepared states, which stay as the constructor left them, so one object
// can digest message after message.
bool HmacSha1::digest(const void* data, size_t size, unsigned char out[kSha1Size]) const {
  if (!ok_) return false;
  mbedtls_sha1_context work;
  mbedtls_sha1_init(&work);
  unsigned char innerDigest[kSha1Size];
  mbedtls_sha1_clone(&work, &state_->inner);
  bool done = sha1Update(&work, data, size) && sha1Finish(&work, innerDigest);
  // The same context now takes over the outer state, whose message is the inner digest. If the
  // inner half failed, the outer steps are skipped and `out` is not written.
  mbedtls_sha1_clone(&work, &state_->outer);
  done = done && sha1Update(&work, innerDigest, kSha1Size) && sha1Finish(&work, out);
  mbedtls_sha1_free(&work);
  return done;
}

struct Md5::State {
  mbedtls_md5_context context;
};

Md5::Md5() : state_(std::make_unique<State>()) {
  mbedtls_md5_init(&state_->context);
#if TROVASK_MBEDTLS_3
  ok_ = mbedtls_md5_starts(&state_->context) == 0;
#else
  ok_ = mbedtls_md5_starts_ret(&state_->context) == 0;
#endif
}

Md5::~Md5() { mbedtls_md5_free(&state_->context); }

// Once a step has failed, ok_ keeps later pieces from being digested, so a caller may feed a whole
// file and look at the result of finish alone.
bool Md5::update(const void* data, size_t size) {
#if TROVASK_MBEDTLS_3
  ok_ = ok_ && mbedtls_md5_update(&state_->context, bytes(data), size) == 0;
#else
  ok_ = ok_ && mbedtls_md5_update_ret(&state_->context, bytes(data), size) == 0;
#endif
  return ok_;
}

// Nothing starts the context again afterwards, so one object serves one digest.
bool Md5::finish(unsigned char digest[kMd5Size]) {
#if TROVASK_MBEDTLS_3
  ok_ = ok_ && mbedtls_md5_finish(&state_->context, digest) == 0;
#else
  ok_ = ok_ && mbedtls_md5_finish_ret(&state_->context, digest) == 0;
#endif
  return ok_;
}

struct RsaSigner::State {
  explicit State(const std::string& personalisation) : generator(personalisation) {}
  Generator generator;
  Key key;
};

RsaSigner::RsaSigner(const std::string& personalisation)
    : state_(std::make_unique<State>(personalisation)) {
  if (state_->generator.result != 0) {
    // The library's codes are negative, so the code is negated and the minus sign printed by hand:
    // -0x34 shows as -0x0034.
    engine::logError(" failed\n  ! ctr_drbg_init returned -0x%04x\n",
                     static_cast<unsigned>(-state_->generator.result));
  }
}

RsaSigner::~RsaSigner() = default;

int RsaSigner::loadPrivateKeyFile(const std::string& path) {
  // Parsing needs an empty key object, so the earlier key is freed and the object set up anew. The
  // earlier key is therefore gone even when the new file cannot be loaded.
  mbedtls_pk_free(&state_->key.pk);
  mbedtls_pk_init(&state_->key.pk);
  return parseKeyFile(&state_->key.pk, path, &state_->generator.random);
}

// False before a key has been loaded, and for a loaded key of another type.
bool RsaSigner::hasRsaKey() const { return mbedtls_pk_can_do(&state_->key.pk, MBEDTLS_PK_RSA); }

int RsaSigner::signSha1(const unsigned char digest[kSha1Size],
                        std::vector<unsigned char>& signature) {
  // The length is known only after signing, so the buffer starts at the library's maximum and is
  // cut afterwards: a 2048-bit key leaves 256 bytes, a failure none.
  signature.assign(MBEDTLS_PK_SIGNATURE_MAX_SIZE, 0);
  size_t length = 0;
#if TROVASK_MBEDTLS_3
  int result = mbedtls_pk_sign(&state_->key.pk, MBEDTLS_MD_SHA1, digest, kSha1Size,
                               signature.data(), signature.size(), &length, mbedtls_ctr_drbg_random,
                               &state_->generator.random);
#else
  int result =
      mbedtls_pk_sign(&state_->key.pk, MBEDTLS_MD_SHA1, digest, kSha1Size, signature.data(),
                      &length, mbedtls_ctr_drbg_random, &state_->generator.random);
#endif
  signature.resize(result == 0 ? length : 0);
  return result;
}

bool isPublicKey(const std::string& publicKeyPem) {
  Key key;
  return parsePublicKey(&key.pk, publicKeyPem);
}

bool verifySha1(const std::string& publicKeyPem, const unsigned char digest[kSha1Size],
                const std::vector<unsigned char>& signature) {
  Key key;
  // An empty signature is refused first, before its data pointer could reach the library. A bad
  // key and a wrong signature give the same false.
  return !signature.empty() && parsePublicKey(&key.pk, publicKeyPem) &&
         mbedtls_pk_verify(&key.pk, MBEDTLS_MD_SHA1, digest, kSha1Size, signature.data(),
                           signature.size()) == 0;
}

bool makeRsaKeyPair(const std::string& personalisation, std::string& privatePem,
                    std::string& publicPem, EntropySource entropy) {
  Generator generator(personalisation, entropy);
  Key key;
  unsigned char pem[16000];
  // The steps depend on each other and stop at the first failure, before either output is touched.
  // Both texts count only when the function returns true, since privatePem is set before the
  // public text is written.
  bool made = generator.result == 0 &&
              mbedtls_pk_setup(&key.pk, mbedtls_pk_info_from_type(MBEDTLS_PK_RSA)) == 0 &&
              mbedtls_rsa_gen_key(mbedtls_pk_rsa(key.pk), mbedtls_ctr_drbg_random,
                                  &generator.random, 2048, 65537) == 0 &&
              mbedtls_pk_write_key_pem(&key.pk, pem, sizeof(pem)) == 0;
  if (!made) return false;
  privatePem = reinterpret_cast<const char*>(pem);
  publicPem = publicPemOf(&key.pk);
  return !publicPem.empty();
}

bool publicKeyOfFile(const std::string& privateKeyFile, std::string& publicPem) {
  Generator generator("public key of a file");
  Key key;
  if (parseKeyFile(&key.pk, privateKeyFile, &generator.random) != 0) return false;
  // The parsed key is the private one, but the writer puts out its public half alone.
  publicPem = publicPemOf(&key.pk);
  return !publicPem.empty();
}

}  // namespace crypto
