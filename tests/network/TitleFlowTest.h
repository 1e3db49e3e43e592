#pragma once
// A clean start for the tests that run a title scene against the local game server:
// no failed starts counted and the content-delivery signing key installed;
// afterwards the top bar unlocked.
#include <json/value.h>

#include <string>

#include "NetworkTest.h"
#include "core/GameUtil.h"
#include "framework/MenuTopUi.h"
#include "network/Scene_Title.h"
#include "support/SigningKey.h"

namespace networktest {

class TitleFlowTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Scene_Title::clearFailedStarts();
    test::SigningKey::install(env_.writablePath() + "cdn-key.pem");
  }
  void TearDown() override {
    // A flow that reaches the tutorial hub leaves the top bar locked for the tutorial,
    // which these tests never start. The process reset does the rest.
    while (MenuTopUi::sharedDirector()->getTouchDisableCount() > 0) {
      MenuTopUi::sharedDirector()->popTouchDisable();
    }
    NetworkTest::TearDown();
  }

  // The local game server's own content-delivery files, as the host uses them, named
  // by its version record; false when they cannot be served.
  bool serveOwnContent() {
    if (!server_.serveContent(TROVASK_SAMPLE_TABLES_DIR,
                              std::string(TROVASK_SAMPLE_DATA_DIR) + "/cdn/resource",
                              test::SigningKey::publicPem())) {
      return false;
    }
    Json::Value reply = server_.sampleReply("/version");
    reply["VER_INFO"]["aws_cf_url"] = server_.address() + "/cdn";
    reply["VER_INFO"]["request_addr"] = server_.address();
    server_.setReply("/version", reply);
    return true;
  }
};

}  // namespace networktest
