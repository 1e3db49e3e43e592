/*
 * Shows the achievement groups as a scrolling list of boxes under a completion bar. drawFrame
 * makes one box per group that has something to show, and placeBoxes stacks them by their current
 * heights. A finished touch goes to the scroll layer first, then to the "more" buttons, and last
 * to the boxes, which send the claim; its answer returns through callback_network and redraws bar
 * and boxes from the player's records. The platform button opens the platform's screen directly or
 * starts a sign-in, after which callback_account waits and checkLogin tries again.
 */
#include "world/AchievementLayer.h"

#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "world/AchievementBoxLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kTextCompletion = 28;
constexpr int kTextRewarded = 81;
// Must equal the rewarded value AchievementBoxLayer uses for the same records.
constexpr int kRewarded = 3;
constexpr float kBoxX = 3.0f;
constexpr float kBoxGap = 5.0f;
constexpr float kContentWidth = 397.0f;
// Slightly more than the 238 height of the list rectangle, so a short list still fills it.
constexpr float kLeastContentHeight = 248.0f;
const engine::Rect kListRect(25.0f, 10.0f, 495.0f, 238.0f);

}  // namespace

AchievementLayer* AchievementLayer::create() { return engine::createAndInit<AchievementLayer>(); }

void AchievementLayer::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_achievement.png"));
  title->setPosition(board.width / 2.0f, 300.0f);
  title->setScale(0.8f);
  m_board->addChild(title);

  engine::Sprite* frame = engine::Sprite::create("collection_achievement_bar.png");
  frame->setAnchorPoint({0.0f, 0.0f});
  frame->setPosition(30.0f, 253.5f);
  m_board->addChild(frame);
  const float middle = frame->getContentSize().height / 2.0f;
  m_bar = engine::ProgressTimer::create(
      engine::Sprite::create("collection_achievement_bar_level_up.png"));
  m_bar->setType(engine::ProgressTimer::Type::BAR);
  m_bar->setMidpoint({0.0f, 0.0f});
  m_bar->setBarChangeRate({1.0f, 0.0f});
  m_bar->setPosition(303.5f, middle);
  frame->addChild(m_bar);
  m_label = engine::Label::createWithTTF("", currentLanguageFont(), 14.0f);
  m_label->setAnchorPoint({0.5f, 0.5f});
  m_label->setPosition(58.0f, middle);
  frame->addChild(m_label);
  // Needs the bar and the label made just above.
  drawCompletion();

  m_scroll = ScrollLayer::scrollViewWithRect(kListRect, ScrollLayer::kVertical);
  m_scroll->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_board->addChild(m_scroll);
  const auto& groups = m_pDataSheet->m_achievementGroupDataMap;
  // Walks the groups backwards because placeBoxes stacks upwards: the first box made ends at the
  // bottom and the lowest group id at the top.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    AchievementBoxLayer* box = AchievementBoxLayer::create(&group->second);
    // Groups without a current achievement are left out, so m_boxes holds no null and the other
    // loops need no check.
    if (!box) continue;
    m_scroll->getContentLayer()->addChild(box);
    m_boxes.push_back(box);
  }
  placeBoxes(false);

  engine::MenuItemSprite* platform = engine::MenuItemSprite::create(
      engine::Sprite::create("gcenter_and.png"), engine::Sprite::create("gcenter_and.png"), nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  platform->setScale(0.9f);
  platform->setPosition(50.0f, 300.0f);
  platform->setTag(kPlatformButtonTag);
  m_menu->addChild(platform);
}

void AchievementLayer::drawCompletion() {
  int done = 0;
  for (const auto& [id, mine] : m_pGameData->achieveInfo.achieveList)
    done += mine.progress == kRewarded;
  // The total comes from the table, so achievements the player has no record of count as not done.
  // The percentage is cut to a whole number: 3 of 40 gives 7.
  const int total = static_cast<int>(m_pDataSheet->m_achievementDataMap.size());
  // Without a table there is nothing to complete: the bar stays empty.
  m_bar->setPercentage(total > 0 ? static_cast<float>(done * 100 / total) : 0.0f);
  // The label is reused, so the scale of the previous fit is undone before the new text is fitted.
  m_label->setScale(1.0f);
  m_label->setString(
      std::string(TextManager::sharedDirector()->getText(TextKind_UI, kTextCompletion)) + "(" +
      std::to_string(done) + "/" + std::to_string(total) + ")");
  GameUtil::setScale2Width(m_label, 100.0f);
}

void AchievementLayer::placeBoxes(bool keepOffset) {
  // Read before the content size changes and put back afterwards, so opening a box does not make
  // the list jump.
  const engine::Vec2 offset = m_scroll->getContentLayerPosition();
  float y = kBoxGap;
  for (AchievementBoxLayer* box : m_boxes) {
    box->setPosition(kBoxX, y);
    // With a first box 280 high and a second 80 high, they stand at 5 and 290 and y ends at 375;
    // two boxes of 80 end at 175, and the content is then 248 high.
    y += box->getContentSize().height + kBoxGap;
  }
  const engine::Size content(kContentWidth, y > kLeastContentHeight ? y : kLeastContentHeight);
  if (keepOffset) {
    m_scroll->setContentLayerSizeWithoutMove(content, 0);
    m_scroll->setContenctLayerPosition(offset);
  } else {
    m_scroll->setContentLayerSize(content);
  }
}

void AchievementLayer::updateScrollLayer() { placeBoxes(true); }

void AchievementLayer::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  if (requestId != kAchieveRewardRequest) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  PopupManager* popups = PopupManager::sharedDirector();
  if (network->lastNetworkResult != 0) {
    // Refused: the server's word; the tier stays claimable.
    popups->pushPopup(this, PopupType_Message, network->lastNetworkErrMsg.c_str());
    return;
  }
  // Everything is redrawn from achieveInfo, which must hold the new state by now. Updating a box
  // does not change its height, so the boxes need no new placing.
  drawCompletion();
  for (AchievementBoxLayer* box : m_boxes) box->updateAchievement();
  popups->pushPopup(this, PopupType_Message,
                    TextManager::sharedDirector()->getText(TextKind_UI, kTextRewarded));
}

// With an account the platform screen opens at once; otherwise only the sign-in starts, and
// checkLogin opens the screen later.
void AchievementLayer::menuButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  if (!GameUtil::getPlatformAccount().empty()) {
    GameUtil::showAchievement();
  } else {
    GameUtil::callPlatformLogin();
  }
}

void AchievementLayer::callback_account() {
  // Touches stay off and the loading sign stays up until checkLogin undoes both.
  setTouchEnabled(false);
  DataLoadingIndicate::getInstance()->startDataLoading(false);
  scheduleOnce([this](float) { checkLogin(); }, kSignInWaitSeconds, "checkLogin");
}

// Restores touch whether or not the sign-in worked; with the account still empty, nothing opens.
void AchievementLayer::checkLogin() {
  DataLoadingIndicate::getInstance()->endDataLoading();
  setTouchEnabled(true);
  if (!GameUtil::getPlatformAccount().empty()) GameUtil::showAchievement();
}

void AchievementLayer::callback_allTouchEnable(bool enabled) {
  setTouchEnabled(enabled);
  for (AchievementBoxLayer* box : m_boxes) {
    // Redraws on switching off as well as on, picking up records that changed in the meantime.
    box->updateAchievement();
    box->setTouchEnabled(enabled);
  }
}

bool AchievementLayer::onTouchBegan(engine::Touch* touch) {
  m_scroll->touchBegan(touch->getLocation());
  // Claims the touch so that its moves and end arrive here too.
  return true;
}

void AchievementLayer::onTouchMoved(engine::Touch* touch) {
  m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void AchievementLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (m_scroll->touchEnded(point, touch->getPreviousLocation())) return;
  // Boxes reach beyond the visible list when scrolled; a tap outside the list must not hit their
  // hidden parts.
  if (!m_scroll->getScissorRect().containsPoint(point)) return;
  for (AchievementBoxLayer* box : m_boxes) {
    // The button's rectangle is in the box's own space, so the point is converted for each box.
    if (box->getMoreButtonBoundBox().containsPoint(box->convertToNodeSpace(point))) {
      box->setOpen(!box->isOpen());
      // The box has just changed its height, so those above it must move.
      updateScrollLayer();
      return;
    }
  }
  // Closed boxes ignore the touch themselves, so all can be offered it.
  for (AchievementBoxLayer* box : m_boxes) box->onTouchEnded(touch);
}
