// What a scene opens when the server's version record or a transport failure says so.
#include "FrameworkTest.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/TableVersions.h"

namespace frameworktest {
namespace {

// Both tests write into the shared GameData and UserDefault singletons, then let the scene compare
// the two and look at the popup it opened.
class VersionCheckTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    scene_ = TestScene::create();
    run(scene_);
  }
  static void store(int keyIndex, int value) {
    engine::UserDefault::getInstance()->setIntegerForKey(GameData::getDataKey(keyIndex), value);
  }
  // Gives -1 when no popup is open, so a case can expect "nothing opens" in the same column as a
  // popup kind.
  static int openKind() {
    CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
    return popup ? popup->getKind() : -1;
  }
  TestScene* scene_ = nullptr;
};

TEST_F(VersionCheckTest, TheFirstOutdatedTableThenTheServerStateDecide) {
  VersionInfo& announced = GameData::sharedDirector()->versionInfo;
  struct Case {
    int storedVersions;  // -2: no stored versions
    int announcedVersions;
    int state;
    int result;
    // In {3, 4, 9, 1, 39} the table difference wins over state 9. The two -2 rows show that a
    // missing key differs from an announced 0 but agrees with an announced -1.
    int kind;
  } cases[] = {{3, 3, 0, 0, -1},   {3, 4, 9, 1, 39}, {-2, 0, 0, 1, 39},
               {-2, -1, 0, 0, -1}, {3, 3, 1, 2, 37}, {3, 3, 9, 3, 38}};
  for (const Case& c : cases) {
    announced = VersionInfo();
    announced.state = c.state;
    for (size_t i = 0; i < kTableVersionCount; ++i) {
      announcedTableVersion(announced, i) = c.announcedVersions;
      const std::string key = GameData::getDataKey(UserDefaultKey_VerInfoMon + static_cast<int>(i));
      if (c.storedVersions == -2) {
        engine::UserDefault::getInstance()->removeKey(key);
      } else {
        engine::UserDefault::getInstance()->setIntegerForKey(key, c.storedVersions);
      }
    }
    // The silent call goes first: after version_check(true) a popup would already be open and this
    // check would prove nothing.
    EXPECT_EQ(scene_->version_check(false), c.result);
    EXPECT_EQ(openKind(), -1) << "no popup without showPopup";
    EXPECT_EQ(scene_->version_check(true), c.result);
    EXPECT_EQ(openKind(), c.kind);
    PopupManager::sharedDirector()->clearAllPopup();
  }
}

TEST_F(VersionCheckTest, ANetworkErrorOffersARetryOnlyWhileARequestIsKept) {
  VersionInfo& announced = GameData::sharedDirector()->versionInfo;
  struct Case {
    int state;
    int retryKey;  // -2: absent
    // States 1 and 9 decide before the stored key is looked at. In state 0 an absent key and a
    // stored 0 both give kind 2, and -1 gives kind 1.
    int kind;
  } cases[] = {{1, 5, 37}, {9, 5, 38}, {0, -2, 2}, {0, 0, 2}, {0, -1, 1}};
  for (const Case& c : cases) {
    announced.state = c.state;
    if (c.retryKey == -2) {
      engine::UserDefault::getInstance()->removeKey(
          GameData::getDataKey(UserDefaultKey_RetryNetworkMessage));
    } else {
      store(UserDefaultKey_RetryNetworkMessage, c.retryKey);
    }
    scene_->network_error();
    EXPECT_EQ(openKind(), c.kind) << c.state << " " << c.retryKey;
    // A popup left open would be read as the next case's result.
    PopupManager::sharedDirector()->clearAllPopup();
  }
}

}  // namespace
}  // namespace frameworktest
