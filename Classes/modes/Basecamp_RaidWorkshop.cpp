// The raid window's third tab: attribute pieces turned into monsters, and the capsule
// reveal of the monsters drawn.
#include <algorithm>
#include <string>

#include "basecamp/CapsuleRevealParts.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "basecamp/MonsterInfoLayer.h"
#include "modes/Basecamp_Raid.h"
#include "modes/RaidDigits.h"
#include "network/RequestPath.h"

namespace {

constexpr int kBoxFullText = 56;
constexpr int kRowCaptionText = 270;
constexpr int kLeftCaptionText = 271;
constexpr int kLeftCaptionTag = 0;
constexpr int kLeftPictureTag = 1;
constexpr int kCountTag = 2;
constexpr int kBarTag = 3;
constexpr int kMenuTag = 4;
constexpr int kGlowTag = 100;

struct Attribute {
  int naming;
  const char* picture;
};
constexpr Attribute kAttributes[Basecamp_Raid::kPieceCount] = {
    {11, "thumb_physical01.png"}, {12, "thumb_fire.png"}, {13, "thumb_water01.png"},
    {14, "thumb_light.png"},      {15, "thumb_dark.png"}, {16, "thumb_secret.png"},
};
const char* const kLateKey = "raidBallLate";
const char* const kBallHideKey = "raidBallHide";
const char* const kBallEndKey = "raidBallEnd";
const char* const kNextBallKey = "raidBallNext";
const char* const kTimerKeys[] = {kLateKey, kBallHideKey, kBallEndKey, kNextBallKey};

const char* naming(int attribute) {
  return TextManager::sharedDirector()->getText(TextKind_Naming, kAttributes[attribute].naming);
}

std::string countText(int owned, int required) {
  return std::to_string(owned) + "/" + std::to_string(required);
}

engine::MenuItemSprite* textButton(const char* textPicture,
                                   const engine::MenuItem::Callback& callback) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton("common_button.png", GameUtil::getFileName2MultiLanguage(textPicture),
                         &normal, &pressed, &disabled);
  return engine::MenuItemSprite::create(normal, pressed, disabled, callback);
}

}  // namespace

int Basecamp_Raid::pieceCount(int attribute) const {
  return m_pGameData->getKeyCnt(kFirstPiece + attribute);
}

int Basecamp_Raid::pieceRequired(int attribute) const {
  const QuellmarkDataInfo& config = m_pGameData->quellmarkDataInfo;
  const int required[kPieceCount] = {config.attr_gacha_require_63, config.attr_gacha_require_64,
                                     config.attr_gacha_require_65, config.attr_gacha_require_66,
                                     config.attr_gacha_require_67, config.attr_gacha_require_68};
  return required[attribute];
}

engine::Node* Basecamp_Raid::getPieceRow(int attribute) const {
  return m_pieceRight ? m_pieceRight->getChildByTag(attribute) : nullptr;
}

// --- the tab ----------------------------------------------------------------------------------

void Basecamp_Raid::drawMonsterPiece() {
  m_selectedPiece = -1;
  m_late = false;
  selectTabButton(Tab_Workshop);
  removeBack();

  m_pieceLeft = GameUtil::makeFrameByFourPiece("boss_raid_box", kBoxWidth, kBoxHeight, false);
  m_pieceLeft->setPosition(106, 144);
  m_listRoot->addChild(m_pieceLeft);
  engine::Node* inner = GameUtil::makeFrame2("boss_raid_in_box", kInnerBoxHeight);
  inner->setPosition(-inner->getContentSize().width / 2, kInnerBoxY - kInnerBoxHeight / 2);
  m_pieceLeft->addChild(inner);
  engine::Sprite* thumb = engine::Sprite::create("thumb_q.png");
  thumb->setPosition(0, 37);
  m_pieceLeft->addChild(thumb, 1, kLeftPictureTag);
  engine::Sprite* frame = engine::Sprite::create("boss_raid_bar.png");
  frame->setPosition(0, -35);
  m_pieceLeft->addChild(frame);
  engine::ProgressTimer* bar = gaugeBar("boss_raid_level_up.png", 0);
  bar->setPosition(0, -35);
  m_pieceLeft->addChild(bar, 1, kBarTag);
  engine::LabelAtlas* count = RaidDigits::create("0/0");
  count->setAnchorPoint({1.0f, 0.5f});
  count->setPosition(70, -55);
  m_pieceLeft->addChild(count, 1, kCountTag);
  m_pieceMenu = engine::Menu::create();
  m_pieceMenu->setPosition(0, 0);
  m_pieceLeft->addChild(m_pieceMenu, 2, kMenuTag);
  m_makeButton = textButton("text_make.png", [this](engine::Ref*) { makeButtonPressed(); });
  m_makeButton->setPosition(0, -105);
  m_makeButton->setTag(kMakeButtonTag);
  m_makeButton->setEnabled(false);
  m_pieceMenu->addChild(m_makeButton);

  m_pieceRight = GameUtil::makeFrameByFourPiece("boss_raid_box", 332, kBoxHeight, false);
  m_pieceRight->setPosition(353, 144);
  m_listRoot->addChild(m_pieceRight);
  m_pieceGlow = engine::Sprite::create("elemental_base_choose_out_glow.png");
  m_pieceGlow->setVisible(false);
  m_pieceRight->addChild(m_pieceGlow, 2, kGlowTag);
  const auto& parts = m_pDataSheet->m_partDataMap;
  for (int i = 0; i < kPieceCount; ++i) {
    engine::Sprite* row = engine::Sprite::create("elemental_base_ui.png");
    const engine::Size size = row->getContentSize();
    row->setPosition(0, 106 - static_cast<float>(i) * (size.height + 2));
    m_pieceRight->addChild(row, 1, i);
    if (const PartData* part = findTableRow(parts, kFirstPiece + i)) {
      engine::Sprite* icon = engine::Sprite::create(part->part_icon + ".png");
      icon->setPosition(23, size.height / 2);
      row->addChild(icon);
    }
    engine::Label* caption = engine::Label::createWithTTF(
        TextManager::sharedDirector()->getText(TextKind_UI, kRowCaptionText, naming(i)),
        currentLanguageFont(), 12);
    caption->setAnchorPoint({0.0f, 0.0f});
    caption->setPosition(54, 18);
    row->addChild(caption);
    engine::ProgressTimer* rowBar =
        gaugeBar("elemental_bar_ui.png", percentOf(pieceCount(i), pieceRequired(i)));
    rowBar->setPosition(175, 11);
    row->addChild(rowBar, 1, kBarTag);
    engine::LabelAtlas* rowCount = RaidDigits::create(countText(pieceCount(i), pieceRequired(i)));
    rowCount->setAnchorPoint({1.0f, 0.0f});
    rowCount->setPosition(size.width - 12, 16);
    row->addChild(rowCount, 1, kCountTag);
  }
}

void Basecamp_Raid::refreshPieceRow(int attribute) {
  engine::Node* row = getPieceRow(attribute);
  if (!row) return;
  const int owned = pieceCount(attribute);
  const int required = pieceRequired(attribute);
  static_cast<engine::ProgressTimer*>(row->getChildByTag(kBarTag))
      ->setPercentage(percentOf(owned, required));
  static_cast<engine::LabelAtlas*>(row->getChildByTag(kCountTag))
      ->setString(countText(owned, required));
}

void Basecamp_Raid::drawPieceInfo(int attribute) {
  if (attribute < 0 || attribute >= kPieceCount || !m_pieceLeft) return;
  if (!findTableRow(m_pDataSheet->m_partDataMap, kFirstPiece + attribute)) return;
  m_selectedPiece = attribute;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  engine::Node* row = getPieceRow(attribute);
  m_pieceGlow->setPosition(row->getPosition());
  m_pieceGlow->setVisible(true);

  if (engine::Node* old = m_pieceLeft->getChildByTag(kLeftCaptionTag)) old->removeFromParent();
  engine::Label* caption = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_UI, kLeftCaptionText, naming(attribute)),
      currentLanguageFont(), 12);
  caption->setAnchorPoint({0.5f, 0.5f});
  caption->setPosition(0, 80);
  const float width = caption->getContentSize().width;
  if (width > 140) caption->setScale(140 / width);
  m_pieceLeft->addChild(caption, 1, kLeftCaptionTag);
  if (engine::Node* old = m_pieceLeft->getChildByTag(kLeftPictureTag)) old->removeFromParent();
  engine::Sprite* thumb = engine::Sprite::create(kAttributes[attribute].picture);
  thumb->setPosition(0, 37);
  m_pieceLeft->addChild(thumb, 1, kLeftPictureTag);

  const int owned = pieceCount(attribute);
  const int required = pieceRequired(attribute);
  static_cast<engine::ProgressTimer*>(m_pieceLeft->getChildByTag(kBarTag))
      ->setPercentage(percentOf(owned, required));
  static_cast<engine::LabelAtlas*>(m_pieceLeft->getChildByTag(kCountTag))
      ->setString(countText(owned, required));
  m_makeButton->setEnabled(owned >= required);
}

void Basecamp_Raid::makeButtonPressed() {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (m_rankLayer && m_rankLayer->isVisible()) return;
  if (m_selectedPiece < 0) return;
  if (MonsterManager::sharedDirector()->isMonsterInvenFull()) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, kBoxFullText));
    return;
  }
  const int partId = kFirstPiece + m_selectedPiece;
  if (m_pGameData->itemCounts.count(partId) == 0) return;
  if (pieceCount(m_selectedPiece) < pieceRequired(m_selectedPiece)) return;
  Json::Value body(Json::objectValue);
  body["part_id"] = partId;
  send_network(Request_CapsuleAttr, 0, body);
}

// --- the capsule reveal ---------------------------------------------------------------------

void Basecamp_Raid::buildCapsuleLayer() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float scale = win.width / 640.0f;
  m_capsuleSize = engine::Size(640.0f, scale > 0 ? win.height / scale : win.height);
  const float w = m_capsuleSize.width;
  engine::Layer* layer = engine::Layer::create();
  layer->setScale(scale);
  layer->setAnchorPoint({0.0f, 0.0f});
  layer->setPosition(0, 0);
  layer->setVisible(false);
  addChild(layer, 30);
  m_capsuleLayer = layer;

  const capsulereveal::Stage stage = capsulereveal::addStage(layer, m_capsuleSize);
  m_room = stage.room;
  m_ball = stage.ball;
  m_machines[0] = stage.machines[0];
  m_machines[1] = stage.machines[1];
  GameUtil::setBlendFunc(BlendType_Additive, m_machines[1]);

  m_checkMenu = engine::Menu::create();
  m_checkMenu->setPosition(0, 0);
  m_checkMenu->setVisible(false);
  layer->addChild(m_checkMenu, 2);
  m_checkButton = textButton("text_check.png", [this](engine::Ref*) { checkButtonPressed(); });
  m_checkButton->setPosition(w / 2, 30);
  m_checkButton->setTag(kCheckButtonTag);
  m_checkMenu->addChild(m_checkButton);
}

void Basecamp_Raid::startReveal() {
  enableTabs(false);
  if (m_makeButton) m_makeButton->setEnabled(false);
  m_revealQueue.clear();
  for (const capsuleReward& row : m_pGameData->capsuleRewards) m_revealQueue.push_back(row.mon_id);
  m_revealTotal = static_cast<int>(m_revealQueue.size());
  if (m_revealQueue.empty()) {
    closeCapsule();
    return;
  }
  SoundManager::getInstance()->stopSoundBGM();
  m_capsuleRunning = true;
  m_capsuleLayer->setVisible(true);
  m_checkMenu->setVisible(false);
  m_room->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(
      1.0f,
      engine::Vec2(m_capsuleSize.width / 2, m_capsuleSize.height - capsulereveal::kRoomRise))));
  if (m_revealQueue.size() == 1) {
    gotCha_SFX();
  } else {
    playSoundLater(SoundId_GachaCapsule, 1.5f);
    scheduleOnce([this](float) { call_GotchaBall(); }, 1.0f, kNextBallKey);
  }
}

void Basecamp_Raid::playSoundLater(int sound, float seconds) {
  SoundManager::getInstance()->playSoundDelay(sound, seconds);
}

void Basecamp_Raid::gotCha_SFX() {
  m_late = false;
  removeRevealNodes();
  m_machines[0]->setAnimation(0, "animation2", false);
  m_machines[1]->setAnimation(0, "animation1", false);
  playSoundLater(SoundId_GachaEffect, 1.5f);
  playSoundLater(SoundId_GachaCapsule, 4.2f);
  scheduleOnce([this](float) { call_GotchaBall(); }, 4.1f, kNextBallKey);
}

void Basecamp_Raid::call_GotchaBall() {
  if (m_revealQueue.empty()) return;
  const monData* row = findMonsterRow(m_revealQueue.front());
  if (!row) return;
  m_late = false;
  const int rarity = row->getRare();
  const int last = capsulereveal::finalRarity(*row);

  m_ball->setVisible(true);
  m_ball->setSkin(std::to_string(rarity) + "star");
  m_ball->setAnimation(0, "animation", false);
  const float length = m_ball->getAnimationDuration("animation");
  scheduleOnce([this](float) { m_ball->setVisible(false); }, length, kBallHideKey);

  addRevealed(*row, length);
  playSoundLater(SoundId_GachaResult, length / 2);
  scheduleOnce([this](float) { m_late = true; }, length / 2, kLateKey);
  scheduleOnce([this](float) { setGatchSfxEnd(); }, capsulereveal::revealEnd(length, last),
               kBallEndKey);
}

void Basecamp_Raid::addRevealed(const monData& row, float length) {
  const bool atOnce = length < 0;
  engine::SkeletonAnimation* monster = capsulereveal::createMonster(row, m_capsuleSize);
  m_capsuleLayer->addChild(monster, 1);
  m_revealNodes.push_back(monster);
  if (!atOnce) {
    monster->setVisible(false);
    monster->runAction(
        engine::Sequence::create(engine::DelayTime::create(length / 2), engine::Show::create()));
  }

  const int rarity = row.getRare();
  for (int i = 0; i < capsulereveal::finalRarity(row); ++i) {
    engine::SkeletonAnimation* star = capsulereveal::createStar(i, m_capsuleSize);
    m_capsuleLayer->addChild(star, capsulereveal::kStarZOrder);
    m_revealNodes.push_back(star);
    const char* look = capsulereveal::starLook(i, rarity);
    if (atOnce) {
      star->setAnimation(0, look, false);
      continue;
    }
    star->setVisible(false);
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(capsulereveal::starDelay(length, i)), engine::Show::create(),
        engine::CallFunc::create([star, look] { star->setAnimation(0, look, false); })));
  }

  engine::Label* name = capsulereveal::createName(row, m_capsuleSize);
  m_capsuleLayer->addChild(name, 1);
  m_revealNodes.push_back(name);
  if (!atOnce) capsulereveal::fadeInName(name);
}

void Basecamp_Raid::setGatchSfxEnd() {
  m_capsuleRunning = false;
  m_checkMenu->setVisible(true);
  m_checkMenu->setEnabled(true);
}

void Basecamp_Raid::skipGotchaBall() {
  stopAllActions();
  for (const char* key : kTimerKeys) unschedule(key);
  SoundManager::getInstance()->stopSoundDelay();
  removeRevealNodes();
  for (engine::SkeletonAnimation* machine : m_machines) machine->clearTracks();
  m_ball->clearTracks();
  m_ball->setVisible(false);
  m_room->stopAllActions();
  m_room->setPosition(m_capsuleSize.width / 2, m_capsuleSize.height - capsulereveal::kRoomRise);
  const monData* row = m_revealQueue.empty() ? nullptr : findMonsterRow(m_revealQueue.front());
  if (!m_late) SoundManager::getInstance()->playSound(SoundId_GachaResult);
  setGatchSfxEnd();
  if (!row) return;
  addRevealed(*row, -1);
}

void Basecamp_Raid::checkButtonPressed() {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (m_revealQueue.size() >= 2) {
    m_revealQueue.erase(m_revealQueue.begin());
    removeRevealNodes();
    m_capsuleRunning = true;
    m_checkMenu->setVisible(false);
    playSoundLater(SoundId_GachaCapsule, 0.5f);
    call_GotchaBall();
    return;
  }
  const int shown = m_revealQueue.empty() ? 0 : m_revealQueue.front();
  // A single monster ends on its detail screen, which closes the reveal as it leaves.
  MonsterInfoLayer* info = MonsterInfoLayer::getInstance();
  if (m_revealTotal == 1 && shown > 0 &&
      info->monSetting(MonsterInfoLayer::Mode_Plain, shown, 1, 0, 1, 1, 1, 1, {})) {
    info->activity(0);
  } else {
    closeCapsule();
  }
  SoundManager::getInstance()->playSound(SoundId_HubMusic);
  m_revealQueue.clear();
}

void Basecamp_Raid::callback_childLayer(engine::Ref* /*sender*/) {
  if (m_tab == Tab_Workshop) closeCapsule();
}

void Basecamp_Raid::closeCapsule() {
  enableTabs(true);
  if (m_selectedPiece >= 0) {
    drawPieceInfo(m_selectedPiece);
    refreshPieceRow(m_selectedPiece);
  }
  m_capsuleRunning = false;
  m_capsuleLayer->setVisible(false);
  m_checkMenu->setVisible(false);
  m_room->stopAllActions();
  m_room->setPosition(m_capsuleSize.width / 2, 0);
  removeRevealNodes();
}

void Basecamp_Raid::removeRevealNodes() {
  for (engine::Node* node : m_revealNodes) node->removeFromParent();
  m_revealNodes.clear();
}
