// The arena window as the player meets it from the hub: its buttons by the player's
// level, the badge of unseen defence losses, the welcome scripts once per device and a
// closed season refusing the fight and the current ranking.
#include <gtest/gtest.h>

#include <string>

#include "basecamp/BasecampBadge.h"
#include "basecamp/HubTest.h"
#include "basecamp/Scene_Basecamp.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_Arena.h"

namespace modestest {
namespace {

using Arena = Basecamp_Arena;

void collectTexts(const engine::Node* node, std::string& text) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) text += label->getString();
  for (const engine::Node* child : node->getChildren()) collectTexts(child, text);
}

std::string popupText() {
  std::string text;
  if (const CommonPopup* popup = PopupManager::sharedDirector()->currentPopup()) {
    collectTexts(popup, text);
  }
  return text;
}

int storedFlag(int key) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key), 0);
}

class ArenaLobbyTest : public hubtest::HubTest {
 protected:
  void TearDown() override {
    while (!PopupManager::sharedDirector()->isPopupEmpty()) {
      PopupManager::sharedDirector()->popPopup(false);
    }
    arena_ = nullptr;
    HubTest::TearDown();
  }

  // Enters the hub as the sample player with `changes` made to its record, and opens
  // the arena from its building.
  Arena* openArena(int level, int defenceLosses) {
    Json::Value login = loginReply();
    login["USR"]["lv"] = level;
    login["USR"]["pvp_lose_cnt"] = defenceLosses;
    enterHub(login);
    tap(building(Scene_Basecamp::Button_Arena));
    if (!replied("/arenaRank", 1)) return nullptr;
    runFor(0.5);
    CommonScene* scene = CommonLayer::getRunningScene();
    arena_ = scene ? dynamic_cast<Arena*>(scene->getCurrentLayer()) : nullptr;
    return arena_.get();
  }
  // The hub stays covered by the arena: its touch does not come back.
  bool replied(const std::string& path, int count) {
    return pumpUntil([this, path, count] {
      return countOf(path) >= count && engine::HttpClient::getInstance()->pendingCount() == 0;
    });
  }
  void closeSeason() {
    Json::Value rank = server_.sampleReply("/arenaRank");
    rank["ARENA_STATE"]["state"] = 1;
    server_.setReply("/arenaRank", rank);
  }

  engine::RefPtr<Arena> arena_;
};

TEST_F(ArenaLobbyTest, TheButtonsShowFromTheUnlockLevelAndTheBadgeCountsLosses) {
  const struct {
    const char* name;
    int level;
    int losses;
    bool buttons;
    bool badge;
    std::string badgeText;
  } cases[] = {
      {"below the unlock level", 4, 0, false, false, ""},
      {"at the unlock level, a few losses", 5, 3, true, true, "3"},
      {"many losses", 12, 10, true, true, "9+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arena* arena = openArena(c.level, c.losses);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getType(), 1);
    const engine::Size design = arena->getDesignSize();
    for (int tag = 0; tag < Arena::kButtonCount; ++tag) {
      engine::MenuItemSprite* button = arena->getButton(tag);
      EXPECT_EQ(button->isVisible(), c.buttons) << "button " << tag;
      EXPECT_EQ(button->getPosition(),
                engine::Vec2(design.width - 40, design.height - 40 - 50.0f * tag));
    }
    EXPECT_EQ(arena->getBadge()->isVisible(), c.badge);
    if (c.badge) {
      EXPECT_EQ(arena->getBadge()->getText(), c.badgeText);
    }
    arena->removeFromParent();
    EXPECT_EQ(MenuTopUi::sharedDirector()->getType(), 0);
    hub_ = nullptr;
  }
}

TEST_F(ArenaLobbyTest, TheWelcomeScriptsAreMarkedSeenOncePerDevice) {
  // Below the unlock level only the first visit is marked.
  Arena* arena = openArena(4, 0);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(storedFlag(UserDefaultKey_TutorialArenaFirst), 1);
  EXPECT_EQ(storedFlag(UserDefaultKey_TutorialArenaOpen), 0);
  arena->removeFromParent();
  hub_ = nullptr;

  // A later visit at the unlock level marks the opening.
  arena = openArena(5, 0);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(storedFlag(UserDefaultKey_TutorialArenaOpen), 1);
}

TEST_F(ArenaLobbyTest, AClosedSeasonRefusesTheFightAndTheCurrentRanking) {
  closeSeason();
  Arena* arena = openArena(12, 0);
  ASSERT_NE(arena, nullptr);
  EXPECT_NE(GameData::sharedDirector()->arenaState, 0);

  tap(arena->getButton(Arena::Button_Ranking));
  EXPECT_EQ(popupText(), "T86");
  EXPECT_EQ(countOf("/arenaBattleSearch"), 0);
  PopupManager::sharedDirector()->popPopup(false);

  tap(arena->getButton(Arena::Button_Fight));
  ASSERT_TRUE(replied("/arenaBattleSearch", 1));
  runFor(0.2);
  EXPECT_EQ(popupText(), "T86");
  EXPECT_EQ(arena->getSelectTag(), Arena::Button_Fight);
  EXPECT_TRUE(arena->isRunning()) << "the window stays in place";
}

}  // namespace
}  // namespace modestest
