/*
 * Runs the tower screen, turning taps, swipes and server replies into its next state. m_section
 * drives both the floors on show and the height of the background, so init sets it before either
 * is placed. A tap can send a request whose reply arrives in callback_network, which then opens
 * the team choice, starts the battle scene or plays a claim. m_teamState decides who takes
 * touches: the floors and buttons, or the team choice and monster list that slide in over them.
 * setTouchEnabled applies that rule, and the slides close touches when they start and reopen them
 * when they finish.
 */
#include "modes/Basecamp_Tower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_TowerTeamSetting.h"
#include "modes/BoardLabel.h"
#include "modes/Basecamp_towerPopup.h"
#include "modes/TowerFloors.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kPlainTopBarType = 0;
// The shop opened from the key purchase, as the tower's child window.
constexpr int kShopTag = 100;
constexpr int kBoardZOrder = 10;
// Design points the background sinks per section, far less than the full screen height the floors
// travel, so it seems to lie far behind them.
constexpr float kBackgroundStep = 50.0f;
constexpr float kSectionX = 60.0f;
constexpr float kTopPictureHeight = 340.0f;
// Where an even section meets the odd one above it, the two share one picture: the even section
// shows the half that starts at this height, the odd one the half before it.
constexpr float kHalfPieceHeight = 68.25f;
constexpr float kPieceWidth = 259.0f;
constexpr float kHalfSlideSeconds = 0.2f;
constexpr int kDimOpacity = 128;
constexpr int kEnteredStateStays = -2;
const engine::Color3B kPieceTint(200, 200, 200);
const engine::Color3B kPressedTint(100, 100, 100);
constexpr int kSeasonText = 240;
constexpr int kLastDayText = 245;
constexpr int kDaysText = 52;
constexpr float kSeasonFitWidth = 55.0f;
constexpr int kDaySeconds = 86400;

// Bottom, middle and top piece of each section.
constexpr const char* kSectionPieces[10][3] = {
    {"ct_gate.png", "ct_07.png", "ct_09.png"}, {"ct_09.png", "ct_04.png", "ct_06.png"},
    {"ct_04.png", "ct_05.png", "ct_08.png"},   {"ct_08.png", "ct_01.png", "ct_03.png"},
    {"ct_01.png", "ct_02.png", "ct_09.png"},   {"ct_09.png", "ct_04.png", "ct_06.png"},
    {"ct_04.png", "ct_05.png", "ct_08.png"},   {"ct_08.png", "ct_01.png", "ct_03.png"},
    {"ct_01.png", "ct_02.png", "ct_09.png"},   {"ct_09.png", "ct_04.png", "ct_06.png"},
};

std::string uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

engine::Label* makeLabel(const std::string& text, float size) {
  return engine::Label::createWithTTF(text, currentLanguageFont(), size);
}

// The picture is loaded twice because the normal and pressed looks are separate nodes, and the
// tint must darken just the pressed one. The null stands for the disabled look, so such a button
// has no picture of its own for that state.
engine::MenuItemSprite* makeMenuButton(const char* picture,
                                       const std::function<void(engine::Ref*)>& pressed) {
  engine::Sprite* down = engine::Sprite::create(picture);
  down->setColor(kPressedTint);
  return engine::MenuItemSprite::create(engine::Sprite::create(picture), down, nullptr, pressed);
}

}  // namespace

// The position is in the icon's own coordinates, so the mark has to be added to that same icon.
// The animation loops until the icon goes away with its section.
engine::SkeletonAnimation* Basecamp_Tower::makeClearMark(const engine::Node* icon) {
  engine::SkeletonAnimation* mark =
      engine::SkeletonAnimation::createWithFile("newClearQuest.json", "newClearQuest.atlas", 0.5f);
  mark->setAnimation(0, "clear", true);
  mark->setPosition(icon->getContentSize().width / 2.0f + 3.0f, 20.0f);
  return mark;
}

Basecamp_Tower* Basecamp_Tower::create(bool hard) {
  auto* screen = new Basecamp_Tower();
  // The caller gets no reference of its own, so the screen must be added to a parent or retained
  // to stay alive.
  return engine::autoreleasedOrNull(screen, screen->init(hard));
}

// The order matters: m_hard picks the background and the section count, m_section must be known
// before placeBackground and setTowerContents, and setTowerMenu creates the labels that update()
// uses without a null check, so scheduleUpdate comes last.
bool Basecamp_Tower::init(bool hard) {
  m_hard = hard;
  const char* background = hard ? "ui_tower_bg_hard.png" : "ui_tower_bg.png";
  if (!CommonTwoFrameLayer::init(background, engine::Color3B(255, 255, 255), kNoSlideType))
    return false;
  // With the anchor in the lower left corner, the scale to the design width grows the picture up
  // and to the right, and placeBackground can count from the bottom edge.
  m_background->setAnchorPoint({0.0f, 0.0f});
  const float width = m_background->getContentSize().width;
  if (width > 0.0f) m_background->setScale(m_designSize.width / width);
  MenuTopUi::sharedDirector()->setVisible(false);
  setCommonCloseButton(true);
  m_section = TowerFloors::sectionOfFloor(m_pGameData->usrTowerInfo.tower_no, hard);
  placeBackground(false);
  m_menu->setEnabled(true);
  m_restrictive = TowerFloors::readRestrictive();
  m_questMarkLayer->setVisible(false);
  setTowerContents();
  setTowerMenu();
  scheduleUpdate();
  return true;
}

// Section 0 shows the picture from its bottom edge; section 3 puts it at y = -150. The target is
// absolute, so calling this again for the same section does no harm to the position.
void Basecamp_Tower::placeBackground(bool animate) {
  const engine::Vec2 to(0.0f, -kBackgroundStep * m_section);
  if (animate) {
    m_background->runAction(engine::MoveTo::create(kMoveSeconds, to));
  } else {
    m_background->setPosition(to);
  }
}

// Builds a section without adding it to the screen. The section number equal to sectionCount is
// valid and gives the tower's top, a plain picture without icons, which is why getFloorIcon finds
// nothing there.
engine::Node* Basecamp_Tower::makeSection(int section) const {
  const float visibleHeight = m_designSize.height;
  if (section >= TowerFloors::sectionCount(m_hard)) {
    engine::Sprite* top = engine::Sprite::create("ct_top.png");
    top->setAnchorPoint({0.0f, 0.0f});
    top->setPosition(kSectionX, 0.0f);
    top->setScale(visibleHeight / kTopPictureHeight);
    return top;
  }
  // The pictures repeat after ten sections: section 12 uses row 2.
  const auto& pieces = kSectionPieces[section % 10];
  // Row 0 ends with the picture that row 1 starts with, and so on for each even-odd pair. The even
  // section cuts its top piece in half and the odd one its bottom piece, so the picture continues
  // across the border. Changing one cut or one table entry without its partner breaks that seam.
  const bool odd = section % 2 == 1;
  engine::Sprite* bottom =
      odd ? engine::Sprite::create(pieces[0], engine::Rect(0, 0, kPieceWidth, kHalfPieceHeight))
          : engine::Sprite::create(pieces[0]);
  engine::Sprite* middle = engine::Sprite::create(pieces[1]);
  engine::Sprite* top =
      odd ? engine::Sprite::create(pieces[2])
          : engine::Sprite::create(
                pieces[2], engine::Rect(0, kHalfPieceHeight, kPieceWidth, kHalfPieceHeight));
  engine::Node* node = engine::Node::create();
  float y = 0.0f;
  float width = 0.0f;
  // Stacks the pieces from the bottom up: y is the lower edge of the next piece and ends as the
  // unscaled height of the whole section.
  for (engine::Sprite* piece : {bottom, middle, top}) {
    piece->setColor(kPieceTint);
    piece->setAnchorPoint({0.0f, 0.0f});
    piece->setPosition(0.0f, y);
    node->addChild(piece);
    y += piece->getContentSize().height;
    width = std::max(width, piece->getContentSize().width);
  }
  if (section == 0) {
    engine::Sprite* gate = engine::Sprite::create("ct_gate1.png");
    gate->setAnchorPoint({0.5f, 0.0f});
    gate->setPosition(bottom->getContentSize().width / 2.0f + 9.0f, 0.0f);
    node->addChild(gate);
  }
  node->setContentSize(engine::Size(width, y));
  node->setAnchorPoint({0.0f, 0.0f});
  node->setPosition(kSectionX, 0.0f);
  // Cutting the height to a whole number makes the scale slightly too large rather than too small,
  // so no gap shows at the top. Pieces of 68.25, 136.5 and 136.5 add up to 341.25, cut to 341; on
  // a screen 682 high the scale is 2 and the section covers 682.5.
  const int piecesHeight = static_cast<int>(y);
  if (piecesHeight > 0) node->setScale(visibleHeight / piecesHeight);
  // The icons are children of the scaled node, so they grow with the pieces, and coming last they
  // are drawn over them.
  for (int index = 0; index < TowerFloors::kFloorsPerSection; ++index) addFloorIcon(node, index);
  return node;
}

// The floor numbers and positions come from m_section, not from the node passed in, so m_section
// must already name the section being built.
void Basecamp_Tower::addFloorIcon(engine::Node* section, int index) const {
  const UsrTowerInfo& tower = m_pGameData->usrTowerInfo;
  const int floor = TowerFloors::floorAt(m_section, index, m_hard);
  const TowerFloors::FloorLook look = TowerFloors::lookOf(floor, tower);
  // A floor whose reward box still waits keeps the selected frame, just like the current one.
  const bool current =
      look == TowerFloors::FloorLook::Current || look == TowerFloors::FloorLook::RewardBox;
  engine::Sprite* icon = engine::Sprite::create(current ? "ui_tower_stage_iconbox_select.png"
                                                        : "ui_tower_stage_iconbox_clear.png");
  icon->setTag(kIconTagBase + index);
  icon->setPosition(TowerFloors::iconPosition(m_section, index));
  section->addChild(icon);
  const engine::Vec2 middle(icon->getContentSize().width / 2.0f,
                            icon->getContentSize().height / 2.0f);
  // The lock is created for unlocked floors too, merely hidden, so a lookup by Icon_Lock finds a
  // child on any floor icon. Its z-order of 1 puts it over the number.
  engine::Sprite* lock = engine::Sprite::create("ui_tower_stage_iconbox_lock.png");
  lock->setPosition(middle);
  lock->setTag(Icon_Lock);
  lock->setVisible(look == TowerFloors::FloorLook::Locked);
  icon->addChild(lock, 1);
  engine::Label* number = makeLabel(std::to_string(TowerFloors::shownNumber(floor, m_hard)), 20);
  number->setPosition(middle);
  number->setTag(Icon_Number);
  icon->addChild(number);
  if (look == TowerFloors::FloorLook::RewardBox) {
    engine::Sprite* box = engine::Sprite::create("0box3.png");
    box->setPosition(middle);
    box->setScale(0.6f);
    box->setTag(Icon_RewardBox);
    icon->addChild(box);
  } else if (look == TowerFloors::FloorLook::Cleared) {
    icon->addChild(makeClearMark(icon), 1);
  }
}

// Replaces the pointer but leaves the earlier section node in the layer; a caller that already
// shows one has to keep its pointer and remove it, as moveTower does.
void Basecamp_Tower::setTowerContents() {
  m_touchReady = true;
  m_sectionNode = makeSection(m_section);
  m_contentLayer->addChild(m_sectionNode);
}

// The tag is the index within the section, not the floor number: index 4 is looked up as tag 104
// in any section.
engine::Node* Basecamp_Tower::getFloorIcon(int index) const {
  return m_sectionNode ? m_sectionNode->getChildByTag(kIconTagBase + index) : nullptr;
}

// Places everything from the right edge of the design size. The buttons go into m_menu rather than
// the content layer, so disabling m_menu switches them off together.
void Basecamp_Tower::setTowerMenu() {
  const float width = m_designSize.width;
  const float height = m_designSize.height;
  engine::Sprite* badge =
      engine::Sprite::create(m_hard ? "dotopui_top_hard.png" : "dotopui_top_normal.png");
  badge->setAnchorPoint({1.0f, 1.0f});
  badge->setPosition(width - 140.0f, height - 15.0f);
  m_contentLayer->addChild(badge);

  engine::Sprite* seasonBar = engine::Sprite::create("ui_tower_time_bar.png");
  seasonBar->setAnchorPoint({1.0f, 0.0f});
  seasonBar->setPosition(width - 27.0f, 6.0f);
  m_contentLayer->addChild(seasonBar);
  engine::Label* seasonCaption = makeLabel(uiText(kSeasonText), 12);
  seasonCaption->setAnchorPoint({1.0f, 0.5f});
  seasonCaption->setPosition(-10.0f, seasonBar->getContentSize().height - 12.0f);
  BoardLabel::fitWidth(seasonCaption, kSeasonFitWidth);
  seasonBar->addChild(seasonCaption);
  // Whole days, rounded down, with a negative rest counted as zero: 200000 seconds show 2 days,
  // while 86399 seconds give 0 and show the last-day text without a number.
  const int days = std::max(0, m_pGameData->towerRemainSec) / kDaySeconds;
  const std::string left =
      days < 1 ? uiText(kLastDayText) : std::to_string(days) + uiText(kDaysText);
  m_seasonLabel = makeLabel(left, 14);
  m_seasonLabel->setAnchorPoint({1.0f, 0.0f});
  // The label is a sibling of the bar, not its child, so it starts from the bar's lower right
  // corner. On a 800 wide design the bar ends at x = 773 and the text at 763.
  m_seasonLabel->setPosition(seasonBar->getPosition() + engine::Vec2(-10.0f, 2.0f));
  BoardLabel::fitWidth(m_seasonLabel, kSeasonFitWidth);
  m_contentLayer->addChild(m_seasonLabel);

  engine::Sprite* keyBar = engine::Sprite::create("ui_tower_token_bar.png");
  keyBar->setAnchorPoint({1.0f, 1.0f});
  // The upper right corner of the key bar, shared by three things: the bar ends here, the plus
  // button starts here, and the countdown hangs 29 below. For an 800 by 480 design it is (750,
  // 465).
  const engine::Vec2 keyBarAt(width - 50.0f, height - 15.0f);
  keyBar->setPosition(keyBarAt);
  m_contentLayer->addChild(keyBar);
  const engine::Size bar = keyBar->getContentSize();
  engine::Sprite* key = engine::Sprite::create("ui_tower_token_w.png");
  key->setPosition(-10.0f, bar.height / 2.0f);
  keyBar->addChild(key);
  m_keyGauge = engine::ProgressTimer::create(engine::Sprite::create("ui_tower_token_gauge.png"));
  m_keyGauge->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint at the left and a change rate along x alone make the bar fill from left to right at
  // full height.
  m_keyGauge->setMidpoint({0.0f, 0.0f});
  m_keyGauge->setBarChangeRate({1.0f, 0.0f});
  m_keyGauge->setAnchorPoint({0.0f, 0.5f});
  m_keyGauge->setPosition(0.0f, bar.height / 2.0f);
  keyBar->addChild(m_keyGauge);
  m_keyCountLabel = makeLabel("", 14);
  m_keyCountLabel->setPosition(bar.width / 2.0f, bar.height / 2.0f);
  keyBar->addChild(m_keyCountLabel, 1);

  m_keyCountdown = engine::Sprite::create("ui_tower_token_time.png");
  m_keyCountdown->setAnchorPoint({1.0f, 1.0f});
  m_keyCountdown->setPosition(keyBarAt + engine::Vec2(22.0f, -29.0f));
  m_contentLayer->addChild(m_keyCountdown);
  m_keyCountdownLabel = makeLabel("", 14);
  m_keyCountdownLabel->setPosition(m_keyCountdown->getContentSize().width / 2.0f,
                                   m_keyCountdown->getContentSize().height / 2.0f);
  m_keyCountdown->addChild(m_keyCountdownLabel);

  // One handler serves the three buttons; menuButtonClicked tells them apart by tag, so a new
  // button needs a tag and a case there.
  const auto pressed = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  engine::MenuItemSprite* keys = makeMenuButton("ui_tower_token_plus.png", pressed);
  keys->setTag(Menu_Keys);
  keys->setAnchorPoint({0.0f, 1.0f});
  keys->setPosition(keyBarAt);
  m_menu->addChild(keys);
  const engine::Vec2 corner(width - 27.0f, height - 40.0f);
  const struct {
    int tag;
    const char* picture;
    float below;
  } boards[] = {{Menu_Rewards, "ui_tower_menu_reward.png", 50.0f},
                {Menu_Ranking, "ui_tower_menu_ranking.png", 100.0f}};
  for (const auto& board : boards) {
    engine::MenuItemSprite* button =
        makeMenuButton(GameUtil::getFileName2MultiLanguage(board.picture), pressed);
    button->setTag(board.tag);
    button->setAnchorPoint({1.0f, 1.0f});
    // Each board button hangs below the same corner: with a height of 480 the corner is at y =
    // 440, rewards at 390 and ranking at 340.
    button->setPosition(corner - engine::Vec2(0.0f, board.below));
    m_menu->addChild(button);
  }
  // Fills the gauge and the still empty count label, so it has to follow their creation.
  updateKeys();
}

engine::Node* Basecamp_Tower::getMenuButton(int tag) const { return m_menu->getChildByTag(tag); }

// Rewrites the gauge only when the count or the maximum differs from what is shown; the fields
// start at -1, so the first real counts get through.
void Basecamp_Tower::updateKeys() {
  const UserInfo& player = m_pGameData->userInfo;
  const int keys = player.getTowerKey();
  const int most = player.getMaxTowerKey();
  if (keys == m_shownKeys && most == m_shownMaxKeys) return;
  m_shownKeys = keys;
  m_shownMaxKeys = most;
  // Integer percent: 3 of 10 keys give 30, and 12 of 10 are held at 100 while the label still
  // reads 12 / 10. A maximum of zero gives an empty gauge instead of a division by zero.
  m_keyGauge->setPercentage(most > 0 ? std::min(100, keys * 100 / most) : 0);
  char count[32];
  std::snprintf(count, sizeof count, "%d / %d", keys, most);
  m_keyCountLabel->setString(count);
}

void Basecamp_Tower::update(float /*dt*/) {
  const UserInfo& player = m_pGameData->userInfo;
  // The remaining time is worked out anew from the server's figure and the time since it was
  // received, not by adding up dt, so slow frames cause no drift.
  const int remaining = player.tower_key_remain_sec - player.getElapsedSinceRecv();
  if (remaining <= 0) {
    m_keyCountdown->setVisible(false);
    return;
  }
  m_keyCountdown->setVisible(true);
  updateKeys();
  // Many frames fall into the same second, so the text is rebuilt only when the second changes;
  // 3725 becomes 01:02:05.
  if (remaining == m_shownRemaining) return;
  m_shownRemaining = remaining;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", remaining / 3600 % 24, remaining / 60 % 60,
                remaining % 60);
  m_keyCountdownLabel->setString(clock);
}

void Basecamp_Tower::onExit() {
  // init hid this shared bar, which outlives the screen, so its type is set for whatever comes
  // next before the base class leaves.
  MenuTopUi::sharedDirector()->changeType(kPlainTopBarType);
  CommonTwoFrameLayer::onExit();
}

bool Basecamp_Tower::onTouchBegan(engine::Touch* touch) {
  // The team choice and the shared list take the touches of the team state.
  if (m_teamState) return false;
  m_touchStart = touch->getLocation();
  return true;
}

void Basecamp_Tower::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 end = touch->getLocation();
  // Touches come in window points; the swipe's length counts in design points.
  const engine::Vec2 moved = end - m_touchStart;
  // The swipe limit grows with m_scale: at scale 2 a finger has to move more than 100 window
  // points, and exactly 100 still counts as a tap. A swipe that ends lower than it began pulls the
  // tower down and so shows the section above.
  if (std::hypot(moved.x, moved.y) > kSwipeDistance * m_scale) {
    moveTower(end.y < m_touchStart.y ? 0 : 1);
    return;
  }
  if (m_touchReady) tapFloor(end);
}

void Basecamp_Tower::tapFloor(const engine::Vec2& point) {
  if (!m_sectionNode) return;
  // The icons' boxes are in the section's unscaled coordinates, so the window point is converted
  // first; comparing it directly would miss by the section's scale and offset.
  const engine::Vec2 local = m_sectionNode->convertToNodeSpace(point);
  for (int index = 0; index < TowerFloors::kFloorsPerSection; ++index) {
    engine::Node* icon = getFloorIcon(index);
    if (!icon || !icon->getBoundingBox().containsPoint(local)) continue;
    const int floor = TowerFloors::floorAt(m_section, index, m_hard);
    // Stored before the answer is known, so the selected floor changes even when the tap leads to
    // a popup or to nothing.
    m_pGameData->towerSelectNo = floor;
    Json::Value body(Json::objectValue);
    body["tower_no"] = floor;
    switch (TowerFloors::answerTap(floor, m_pGameData->usrTowerInfo, m_hard,
                                   m_pGameData->userInfo.getTowerKey())) {
      case TowerFloors::TapAnswer::ClaimReward:
        send_network(Request_TowerReward, 0, body);
        break;
      case TowerFloors::TapAnswer::HardTowerShut:
        PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                  uiText(kHardTowerShutText));
        break;
      case TowerFloors::TapAnswer::NeedKeys:
        PopupManager::sharedDirector()->pushPopup(this, PopupType_TowerTokenRecharge);
        break;
      case TowerFloors::TapAnswer::AskFloor:
        // Touches close before the request goes out, so a second tap can't ask for another floor
        // while the reply is on its way.
        setTouchEnabled(false);
        send_network(Request_TowerInfo, 0, body);
        break;
      case TowerFloors::TapAnswer::Nothing:
        break;
    }
    return;
  }
}

// Moving down from section 3 builds section 2 one screen height below and lifts both nodes by that
// height; moving up does the reverse. The top picture is one step past the last section, hence the
// limit is sectionCount itself.
void Basecamp_Tower::moveTower(int direction) {
  const float distance = m_designSize.height;
  float step = 0.0f;
  if (direction == 1) {
    if (m_section == 0) return;
    --m_section;
    step = distance;
  } else {
    if (m_section >= TowerFloors::sectionCount(m_hard)) {
      setTouchEnabled(true);
      return;
    }
    ++m_section;
    step = -distance;
  }
  setTouchEnabled(false);
  // Kept aside because setTowerContents overwrites m_sectionNode; without it the old section could
  // no longer be slid out and removed.
  engine::Node* outgoing = m_sectionNode;
  setTowerContents();
  m_sectionNode->setPositionY(-step);
  // Builds a new action per call because the two nodes can't share one. Both must get the same
  // easing and duration, or a gap or overlap would open between the sections.
  const auto move = [direction](float dy) -> engine::ActionInterval* {
    engine::ActionInterval* by = engine::MoveBy::create(kMoveSeconds, engine::Vec2(0.0f, dy));
    return direction == 0 ? static_cast<engine::ActionInterval*>(engine::EaseSineIn::create(by))
                          : by;
  };
  m_sectionNode->runAction(
      engine::Sequence::create(move(step), engine::CallFunc::create([this] { moveTowerEnd(); })));
  outgoing->runAction(engine::Sequence::create(move(step), engine::RemoveSelf::create()));
  // Runs after m_section has changed and takes the same time as the slide, so floors and
  // background stop together.
  placeBackground(true);
}

void Basecamp_Tower::moveTowerEnd() { setTouchEnabled(true); }

void Basecamp_Tower::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  switch (button->getTag()) {
    case Menu_Rewards:
      openBoard(Basecamp_towerPopup::Board_Rewards);
      break;
    case Menu_Ranking:
      openBoard(Basecamp_towerPopup::Board_Ranking);
      break;
    case Menu_Keys:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_TowerTokenRecharge);
      break;
    default:
      break;
  }
}

void Basecamp_Tower::openBoard(int board) {
  // Closed before the board is added: setTouchEnabled passes its value on to a board it finds, so
  // calling it afterwards would switch off the new board as well.
  setTouchEnabled(false);
  if (Basecamp_towerPopup* popup = Basecamp_towerPopup::create(m_hard, board)) {
    addChild(popup, kBoardZOrder, kBoardTag);
  } else {
    setTouchEnabled(true);
  }
}

// Looked up by tag each time instead of being stored, so a board that has removed itself leaves no
// stale pointer behind.
Basecamp_towerPopup* Basecamp_Tower::getBoard() const {
  return dynamic_cast<Basecamp_towerPopup*>(getChildByTag(kBoardTag));
}

// The result is checked once for all requests, so the cases below run on success alone. Failures
// of other requests end here without a message from this method.
void Basecamp_Tower::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult != 0) {
    // A refused claim, entry or purchase plays nothing; the server says why.
    if (requestId == Request_TowerReward || requestId == Request_TowerInfo ||
        requestId == Request_TowerEnt || requestId == Request_BuyItem) {
      PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                network->lastNetworkErrMsg.c_str());
    }
    return;
  }
  switch (requestId) {
    case Request_TowerEnt:
      if (m_pGameData->towerState == kEnteredStateStays) break;
      setTouchEnabled(false);
      if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Battle);
      break;
    case Request_TowerInfo:
      setStateTeamSetting();
      break;
    case Request_TowerReward:
      startRaidRewardEffect();
      break;
    case Request_BuyItem:
      // lastGemSpendKind was set by buyTowerKey just before the request, so it must not be
      // overwritten until this reply has been handled.
      GameUtil::trackUseGem(m_pGameData->lastGemSpendKind);
      updateKeys();
      break;
    default:
      break;
  }
}

// Acts on the running scene's current layer, or on the scene itself when it has none, which need
// not be this screen.
void Basecamp_Tower::callback_allTouchEnable(bool enabled) {
  CommonScene* scene = getRunningScene();
  if (!scene) return;
  if (CommonLayer* current = scene->getCurrentLayer()) {
    current->setTouchEnabled(enabled);
  } else {
    scene->setTouchEnabled(enabled);
  }
}

void Basecamp_Tower::callback_childLayer(engine::Ref* child) {
  auto* node = dynamic_cast<engine::Node*>(child);
  if (node && node->getTag() == kShopTag) setTouchEnabled(true);
}

// In the team state the value goes to the monster list and the team choice, and m_touchReady stays
// as it was. Otherwise it goes to an open board and to m_touchReady, which lets onTouchEnded pass
// taps to the floors. Set m_teamState before calling this, since it selects the branch.
void Basecamp_Tower::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  if (m_teamState) {
    // The screen's own buttons lie under the team choice's dim layer.
    m_menu->setEnabled(false);
    // The list is shared and can exist without being on show, so it is switched only while it has
    // a parent.
    if (MonsterInvenLayer::pSingleton && MonsterInvenLayer::pSingleton->getParent())
      MonsterInvenLayer::pSingleton->setTouchEnabled(enabled);
    if (Basecamp_TowerTeamSetting* team = getTeamSetting()) team->setTouchEnabled(enabled);
    return;
  }
  if (Basecamp_towerPopup* board = getBoard()) board->setTouchEnabled(enabled);
  m_touchReady = enabled;
}

// --- the team choice -------------------------------------------------------------------

Basecamp_TowerTeamSetting* Basecamp_Tower::getTeamSetting() const {
  return dynamic_cast<Basecamp_TowerTeamSetting*>(m_leftPanel->getChildByTag(kTeamTag));
}

void Basecamp_Tower::setStateTeamSetting() {
  setTouchEnabled(false);
  // The same rule goes to the list and to the team choice, so both work from one restriction. It
  // combines the table read in init with the limit from the floor's reply.
  const Json::Value rule =
      TowerFloors::ruleFor(m_restrictive, m_pGameData->towerStatInfo.limit_condition);
  m_spareLayer->runAction(engine::FadeTo::create(kMoveSeconds, kDimOpacity));
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // A node can have just one parent, so the shared list is taken from its old place before it
  // joins the right panel.
  list->removeFromParent();
  list->setInventoryType(MonsterInvenLayer::Inven_TowerDeck, 0, rule);
  m_rightPanel->addChild(list);
  Basecamp_TowerTeamSetting* team = Basecamp_TowerTeamSetting::create(rule);
  if (!team) return;
  team->setTag(kTeamTag);
  m_leftPanel->addChild(team);
  m_teamState = true;
  // The call at the top went to the tower's own controls; with m_teamState now set, this one
  // reaches the new list and team choice and keeps them still during the slide.
  setTouchEnabled(false);
  // The panels move by a distance, not to a place, so each opening needs exactly one closing by
  // the same step. With a half width of 400 the left panel goes +400 and the right one -400.
  const engine::Vec2 step(m_halfWidth, 0.0f);
  m_leftPanel->runAction(
      engine::EaseSineIn::create(engine::MoveBy::create(kHalfSlideSeconds, step)));
  m_rightPanel->runAction(engine::Sequence::create(
      engine::EaseSineIn::create(engine::MoveBy::create(kHalfSlideSeconds, step * -1.0f)),
      engine::CallFunc::create([this] {
        // Calls the base version by name because the override would also call the team choice's
        // setTouchEnabled, which is opened here through setTouchEnabledTrue instead.
        CommonTwoFrameLayer::setTouchEnabled(true);
        m_menu->setEnabled(false);
        if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->setTouchEnabled(true);
        if (Basecamp_TowerTeamSetting* shown = getTeamSetting()) shown->setTouchEnabledTrue();
      })));
}

void Basecamp_Tower::moveOutArenaTeamSetting() {
  setTouchEnabled(false);
  const engine::Vec2 step(m_halfWidth, 0.0f);
  m_leftPanel->runAction(
      engine::EaseSineOut::create(engine::MoveBy::create(kHalfSlideSeconds, step * -1.0f)));
  m_rightPanel->runAction(
      engine::EaseSineOut::create(engine::MoveBy::create(kHalfSlideSeconds, step)));
  // Waits as long as the slide lasts, so the list and the team choice are removed once the panels
  // are out and not while they are still moving.
  scheduleOnce([this](float) { moveOutArenaTeamSettingEnd(); }, kHalfSlideSeconds,
               "Basecamp_Tower::teamOut");
}

void Basecamp_Tower::moveOutArenaTeamSettingEnd() {
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
  if (Basecamp_TowerTeamSetting* team = getTeamSetting()) team->removeFromParent();
  setTouchEnabled(true);
}

void Basecamp_Tower::callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) {
  if (isLongTouch()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    // Cleared before the slide so that setTouchEnabled takes the tower's branch again; otherwise
    // m_touchReady would stay false and onTouchBegan would go on refusing touches.
    m_teamState = false;
    moveOutArenaTeamSetting();
    m_spareLayer->runAction(engine::FadeTo::create(kMoveSeconds, 0));
  } else if (op == MonsterInvenLayer::Report_CardTapped) {
    Basecamp_TowerTeamSetting* team = getTeamSetting();
    if (team) team->selectMonster(dynamic_cast<MonsterBox*>(node));
  }
}
