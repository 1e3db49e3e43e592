#include <gtest/gtest.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>

#include <cstring>
#include <string>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/base/Clock.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

namespace {

const char kCdnAddress[] = "https://cdn.example.test";
const char kKeyPairId[] = "APKATESTKEYPAIR01";

// A worker's crypto state: the parsed key and a seeded generator.
class Signer {
 public:
  Signer() {
    mbedtls_pk_init(&key);
    mbedtls_entropy_init(&entropy_);
    mbedtls_ctr_drbg_init(&random);
    const char personalisation[] = "signed url test";
    seeded_ = mbedtls_ctr_drbg_seed(&random, mbedtls_entropy_func, &entropy_,
                                    reinterpret_cast<const unsigned char*>(personalisation),
                                    std::strlen(personalisation)) == 0;
  }
  ~Signer() {
    mbedtls_ctr_drbg_free(&random);
    mbedtls_entropy_free(&entropy_);
    mbedtls_pk_free(&key);
  }
  bool seeded() const { return seeded_; }
  mbedtls_pk_context key;
  mbedtls_ctr_drbg_context random;

 private:
  mbedtls_entropy_context entropy_;
  bool seeded_ = false;
};

std::string queryValue(const std::string& url, const std::string& name) {
  size_t at = url.find(name + "=");
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  return url.substr(at, url.find('&', at) - at);
}

class SignedUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(signer_.seeded());
    test::SigningKey::install(env_.writablePath() + "cdn-key.pem");
    ASSERT_TRUE(GameUtil::loadSigningKey(&signer_.key));
    VersionInfo& version = GameData::sharedDirector()->versionInfo;
    version.aws_cf_url = kCdnAddress;
    version.aws_cf_keypair = kKeyPairId;
  }

  test::TestEnvironment env_;
  Signer signer_;
};

// The policy, the expiry and the signature of a fixed key at a fixed time; the
// signature was made independently with OpenSSL over the same policy bytes. (The
// content servers of the network tests verify every URL the pool signs.)
TEST_F(SignedUrlTest, KnownAnswerForAFixedKeyAndTime) {
  const long long expiry = static_cast<long long>(test::TestEnvironment::kStartTime) + 60000;
  EXPECT_EQ(GameUtil::getSignedURLPolicy("https://cdn.example.test/DT/7/DT_MON", expiry),
            "{\"Statement\":[{\"Resource\":\"https://cdn.example.test/DT/7/DT_MON\","
            "\"Condition\":{\"DateLessThan\":{\"AWS:EpochTime\":1700060000}}}]}");

  std::string url = GameUtil::getSignedURL("DT/7/DT_MON", &signer_.key, &signer_.random);
  EXPECT_EQ(url,
            "https://cdn.example.test/DT/7/DT_MON?Expires=1700060000&Signature="
            "ji2PZGGJ~4yja6X1qV~-BEzKo3kN66v11UAS9K1r2xR28u8mWlFoFj6iy-ZjWbqEpIXwzV9XYAeTlot~"
            "AWoytUzXLdPAeyf4ULd1ollZS1oxAy5gft01B7PPNGwc0BdZGLNZ59w21668J-BABw972egdkAmfZjwV"
            "I3DWnny2Hn8fetN~RrHSbXlLJf7gbIFvk~595V2OnA89jM5Tpgj-4kRTUTy43xbDuIyk5lpYKM-MpDFY"
            "qWqouSIuYW~-iosyAAmomGgEOZbtf9AZ05cJoYNS~XU0cW1MmgaLB7YPmbivnB-slvc-31jcthc2MZRe"
            "kbQgNrKsVMaZ~xLoJo1AAw__"
            "&Key-Pair-Id=APKATESTKEYPAIR01");
}

TEST_F(SignedUrlTest, TwoUrlsOfOneSecondCarryTheSameExpiry) {
  std::string first = GameUtil::getSignedURL("DT/1/DT_UI", &signer_.key, &signer_.random);
  std::string second = GameUtil::getSignedURL("DT/1/DT_UI", &signer_.key, &signer_.random);
  EXPECT_EQ(queryValue(first, "Expires"), "1700060000");
  EXPECT_EQ(queryValue(first, "Expires"), queryValue(second, "Expires"));
  engine::Clock::getInstance()->advance(1.0);
  std::string later = GameUtil::getSignedURL("DT/1/DT_UI", &signer_.key, &signer_.random);
  EXPECT_EQ(queryValue(later, "Expires"), "1700060001");
}

TEST(SignedUrlEncodingTest, OnlyTheThreeQueryUnsafeCharactersChange) {
  const struct {
    const char* base64;
    const char* urlSafe;
  } cases[] = {
      {"", ""},
      {"AZaz09", "AZaz09"},
      {"a+b/c=", "a-b~c_"},
      {"++//==", "--~~__"},
      {"x-y_z~", "x-y_z~"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameUtil::urlSafeBase64(c.base64), c.urlSafe) << c.base64;
}

TEST(SignedUrlFailureTest, NoUsableKeyGivesAnEmptyUrl) {
  test::TestEnvironment env;
  Signer signer;
  ASSERT_TRUE(signer.seeded());
  GameUtil::setSigningKeyFile("");
  EXPECT_FALSE(GameUtil::loadSigningKey(&signer.key));
  GameUtil::setSigningKeyFile(env.writablePath() + "missing.pem");
  EXPECT_FALSE(GameUtil::loadSigningKey(&signer.key));
  // A key object that holds no key cannot sign.
  EXPECT_EQ(GameUtil::getSignedURL("DT/1/DT_UI", &signer.key, &signer.random), "");
  EXPECT_EQ(GameUtil::getSignedURL(nullptr, &signer.key, &signer.random), "");
  GameUtil::setSigningKeyFile("");
}

}  // namespace
