#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/Crypto.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SignedUrlTarget.h"
#include "engine/base/Clock.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

namespace {

const char kCdnAddress[] = "https://cdn.example.test";
const char kKeyPairId[] = "APKATESTKEYPAIR01";
const long long kExpiry = static_cast<long long>(test::TestEnvironment::kStartTime) + 60000;

std::string queryValue(const std::string& url, const std::string& name) {
  size_t at = url.find(name + "=");
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  return url.substr(at, url.find('&', at) - at);
}

class SignedUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::SigningKey::install(env_.writablePath() + "cdn-key.pem");
    ASSERT_TRUE(GameUtil::loadSigningKey(signer_, GameUtil::getSigningKeyFile()));
    target_ = {kCdnAddress, kKeyPairId, kExpiry};
  }

  test::TestEnvironment env_;
  crypto::RsaSigner signer_{"signed url test"};
  SignedUrlTarget target_;
};

// The policy, the expiry and the signature of a fixed key at a fixed time; the
// signature was made independently with OpenSSL over the same policy bytes. (The
// content servers of the network tests verify every URL the pool signs.)
TEST_F(SignedUrlTest, KnownAnswerForAFixedKeyAndTime) {
  EXPECT_EQ(GameUtil::getSignedURLPolicy("https://cdn.example.test/DT/7/DT_MON", kExpiry),
            "{\"Statement\":[{\"Resource\":\"https://cdn.example.test/DT/7/DT_MON\","
            "\"Condition\":{\"DateLessThan\":{\"AWS:EpochTime\":1700060000}}}]}");

  std::string url = GameUtil::getSignedURL("DT/7/DT_MON", target_, signer_);
  EXPECT_EQ(url,
            "https://cdn.example.test/DT/7/DT_MON?Expires=1700060000&Signature="
            "ji2PZGGJ~4yja6X1qV~-BEzKo3kN66v11UAS9K1r2xR28u8mWlFoFj6iy-ZjWbqEpIXwzV9XYAeTlot~"
            "AWoytUzXLdPAeyf4ULd1ollZS1oxAy5gft01B7PPNGwc0BdZGLNZ59w21668J-BABw972egdkAmfZjwV"
            "I3DWnny2Hn8fetN~RrHSbXlLJf7gbIFvk~595V2OnA89jM5Tpgj-4kRTUTy43xbDuIyk5lpYKM-MpDFY"
            "qWqouSIuYW~-iosyAAmomGgEOZbtf9AZ05cJoYNS~XU0cW1MmgaLB7YPmbivnB-slvc-31jcthc2MZRe"
            "kbQgNrKsVMaZ~xLoJo1AAw__"
            "&Key-Pair-Id=APKATESTKEYPAIR01");
}

// Time on the wire is the wall clock: the expiry ignores the game's simulated clock,
// and the address and key pair are those of the version record when the target is
// taken, whatever the record says later.
TEST_F(SignedUrlTest, TheTargetIsACopyWithAWallClockExpiry) {
  VersionInfo& version = GameData::sharedDirector()->versionInfo;
  version.aws_cf_url = kCdnAddress;
  version.aws_cf_keypair = kKeyPairId;
  engine::Clock::getInstance()->setSimulated(4000000000.0);
  const long long before = static_cast<long long>(std::time(nullptr));
  SignedUrlTarget target = GameUtil::getSignedURLTarget();
  const long long after = static_cast<long long>(std::time(nullptr));
  EXPECT_GE(target.expiry, before + 60000);
  EXPECT_LE(target.expiry, after + 60000);
  version.aws_cf_url = "https://elsewhere.example.test";
  EXPECT_EQ(target.baseAddress, kCdnAddress);
  EXPECT_EQ(target.keyPairId, kKeyPairId);

  std::string first = GameUtil::getSignedURL("DT/1/DT_UI", target, signer_);
  std::string second = GameUtil::getSignedURL("DT/1/DT_UI", target, signer_);
  EXPECT_EQ(queryValue(first, "Expires"), std::to_string(target.expiry));
  EXPECT_EQ(queryValue(first, "Expires"), queryValue(second, "Expires"));
  EXPECT_EQ(first.rfind(std::string(kCdnAddress) + "/DT/1/DT_UI?", 0), 0u) << first;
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
  crypto::RsaSigner signer("signed url test");
  GameUtil::setSigningKeyFile("");
  EXPECT_FALSE(GameUtil::loadSigningKey(signer, GameUtil::getSigningKeyFile()));
  GameUtil::setSigningKeyFile(env.writablePath() + "missing.pem");
  EXPECT_FALSE(GameUtil::loadSigningKey(signer, GameUtil::getSigningKeyFile()));
  // A signer that holds no key cannot sign.
  const SignedUrlTarget target{kCdnAddress, kKeyPairId, kExpiry};
  EXPECT_EQ(GameUtil::getSignedURL("DT/1/DT_UI", target, signer), "");
  EXPECT_EQ(GameUtil::getSignedURL(nullptr, target, signer), "");
  GameUtil::setSigningKeyFile("");
}

}  // namespace
