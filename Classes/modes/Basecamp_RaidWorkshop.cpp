// The raid window's third tab: attribute pieces turned into monsters, and the capsule
// reveal of the monsters drawn.
#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "basecamp/MonsterInfoLayer.h"
#include "modes/Basecamp_Raid.h"
#include "modes/RaidDigits.h"
#include "network/RequestPath.h"
#include "framework/TextButton.h"

namespace {

constexpr int kBoxFullText = 56;
constexpr int kRowCaptionText = 270;
constexpr int kLeftCaptionText = 271;
// Child tags of the left box; the rows reuse the bar and count tags. The glow's 100 keeps clear of
// the row tags 0 to 5, which share its parent.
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
// The index is the attribute used throughout the tab: it is also the row's tag and the offset from
// piece 63. Index 1, for example, is piece 64, naming text 12 and thumb_fire.png.
constexpr Attribute kAttributes[Basecamp_Raid::kPieceCount] = {
    {11, "thumb_physical01.png"}, {12, "thumb_fire.png"}, {13, "thumb_water01.png"},
    {14, "thumb_light.png"},      {15, "thumb_dark.png"}, {16, "thumb_secret.png"},
};

const char* naming(int attribute) {
  return TextManager::sharedDirector()->getText(TextKind_Naming, kAttributes[attribute].naming);
}

std::string countText(int owned, int required) {
  return std::to_string(owned) + "/" + std::to_string(required);
}

}  // namespace

int Basecamp_Raid::pieceCount(int attribute) const {
  return m_pGameData->getKeyCnt(kFirstPiece + attribute);
}

// The array follows the piece ids 63 to 68, so attribute 2 reads attr_gacha_require_65. The index
// is not checked here and must be 0 to 5.
int Basecamp_Raid::pieceRequired(int attribute) const {
  const QuellmarkDataInfo& config = m_pGameData->quellmarkDataInfo;
  const int required[kPieceCount] = {config.attr_gacha_require_63, config.attr_gacha_require_64,
                                     config.attr_gacha_require_65, config.attr_gacha_require_66,
                                     config.attr_gacha_require_67, config.attr_gacha_require_68};
  return required[attribute];
}

// Null until the workshop has been drawn.
engine::Node* Basecamp_Raid::getPieceRow(int attribute) const {
  return m_pieceRight ? m_pieceRight->getChildByTag(attribute) : nullptr;
}

// --- the tab ----------------------------------------------------------------------------------

void Basecamp_Raid::drawMonsterPiece() {
  // A redrawn board starts with nothing chosen, matching the question mark, the 0/0 count and the
  // disabled make button set up below.
  m_selectedPiece = -1;
  selectTabButton(Tab_Workshop);
  removeBack();

  m_pieceLeft = GameUtil::makeFrameByFourPiece("boss_raid_box", kBoxWidth, kBoxHeight, false);
  m_pieceLeft->setPosition(106, 144);
  m_listRoot->addChild(m_pieceLeft);
  engine::Node* inner = GameUtil::makeFrame2("boss_raid_in_box", kInnerBoxHeight);
  // This frame is placed by its lower left corner: 54 - 146 / 2 puts its bottom at -19 and its
  // centre at 54.
  inner->setPosition(-inner->getContentSize().width / 2, kInnerBoxY - kInnerBoxHeight / 2);
  m_pieceLeft->addChild(inner);
  engine::Sprite* thumb = engine::Sprite::create("thumb_q.png");
  thumb->setPosition(0, 37);
  // Tagged so that drawPieceInfo can find this placeholder and swap in the attribute's picture.
  m_pieceLeft->addChild(thumb, 1, kLeftPictureTag);
  engine::Sprite* frame = engine::Sprite::create("boss_raid_bar.png");
  frame->setPosition(0, -35);
  m_pieceLeft->addChild(frame);
  engine::ProgressTimer* bar = gaugeBar("boss_raid_level_up.png", 0);
  bar->setPosition(0, -35);
  // The bar and the count stay for as long as the board does and only have their values changed,
  // unlike the caption and picture, which are rebuilt at each choice.
  m_pieceLeft->addChild(bar, 1, kBarTag);
  engine::LabelAtlas* count = RaidDigits::create("0/0");
  count->setAnchorPoint({1.0f, 0.5f});
  count->setPosition(70, -55);
  m_pieceLeft->addChild(count, 1, kCountTag);
  m_pieceMenu = engine::Menu::create();
  m_pieceMenu->setPosition(0, 0);
  m_pieceLeft->addChild(m_pieceMenu, 2, kMenuTag);
  m_makeButton = TextButton::make("text_make.png", [this](engine::Ref*) { makeButtonPressed(); });
  m_makeButton->setPosition(0, -105);
  m_makeButton->setTag(kMakeButtonTag);
  m_makeButton->setEnabled(false);
  m_pieceMenu->addChild(m_makeButton);

  m_pieceRight = GameUtil::makeFrameByFourPiece("boss_raid_box", 332, kBoxHeight, false);
  m_pieceRight->setPosition(353, 144);
  m_listRoot->addChild(m_pieceRight);
  // One glow serves all six rows; drawPieceInfo moves it to the chosen one.
  m_pieceGlow = engine::Sprite::create("elemental_base_choose_out_glow.png");
  m_pieceGlow->setVisible(false);
  m_pieceRight->addChild(m_pieceGlow, 2, kGlowTag);
  const auto& parts = m_pDataSheet->m_partDataMap;
  for (int i = 0; i < kPieceCount; ++i) {
    engine::Sprite* row = engine::Sprite::create("elemental_base_ui.png");
    const engine::Size size = row->getContentSize();
    // Rows run downwards from y 106 with 2 between them; with a picture 40 high they would stand
    // at 106, 64, 22 and so on.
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
    // With 30 pieces owned of 40 required the bar stands at 75 percent.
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

// Brings one row's bar and number up to date in place. The casts rely on drawMonsterPiece having
// put a ProgressTimer and a LabelAtlas under these two tags.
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

// Shows one attribute in the left box. An index out of range, a board not yet drawn or a piece
// without a table row leaves the current choice as it is. closeCapsule calls this too, to show the
// counts after a reveal.
void Basecamp_Raid::drawPieceInfo(int attribute) {
  if (attribute < 0 || attribute >= kPieceCount || !m_pieceLeft) return;
  if (!findTableRow(m_pDataSheet->m_partDataMap, kFirstPiece + attribute)) return;
  m_selectedPiece = attribute;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  engine::Node* row = getPieceRow(attribute);
  m_pieceGlow->setPosition(row->getPosition());
  m_pieceGlow->setVisible(true);

  // There is no caption before the first choice. The old one has to go before the new one is
  // added, or two children would carry the same tag.
  if (engine::Node* old = m_pieceLeft->getChildByTag(kLeftCaptionTag)) old->removeFromParent();
  engine::Label* caption = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_UI, kLeftCaptionText, naming(attribute)),
      currentLanguageFont(), 12);
  caption->setAnchorPoint({0.5f, 0.5f});
  caption->setPosition(0, 80);
  const float width = caption->getContentSize().width;
  // Long names are shrunk to fit the 154 wide box: a caption 200 wide gets scale 0.7 and ends up
  // 140 wide.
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
  // Owning exactly the required number is enough.
  m_makeButton->setEnabled(owned >= required);
}

// Sends the chosen piece to be turned into a monster. Nothing is deducted here; the counts are
// read again when the reveal closes.
void Basecamp_Raid::makeButtonPressed() {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  // An open ranking covers the board, so a press is ignored while it shows.
  if (m_rankLayer && m_rankLayer->isVisible()) return;
  if (m_selectedPiece < 0) return;
  // Checked before anything is sent, so a full monster box costs no pieces.
  if (MonsterManager::sharedDirector()->isMonsterInvenFull()) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, kBoxFullText));
    return;
  }
  const int partId = kFirstPiece + m_selectedPiece;
  // A piece with no entry in itemCounts sends nothing, even if its requirement were 0.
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
  const engine::Size size(640.0f, scale > 0 ? win.height / scale : win.height);
  m_checkButton =
      TextButton::make("text_check.png", [this](engine::Ref*) { checkButtonPressed(); });
  m_checkButton->setTag(kCheckButtonTag);
  // The reveal gets closeCapsule as its callback. Capturing this is sound because m_reveal is a
  // member and goes with the window.
  m_reveal.build(this, 30, scale, size, BlendType_Additive, m_checkButton,
                 [this] { closeCapsule(); });
}

engine::Node* Basecamp_Raid::getCapsuleLayer() const { return m_reveal.layer(); }

// Starts the animation from the capsuleRewards in the game data, which must be filled before this
// is called. Tabs and make button are switched off for its duration, and closeCapsule brings them
// back.
void Basecamp_Raid::startReveal() {
  enableTabs(false);
  if (m_makeButton) m_makeButton->setEnabled(false);
  std::vector<int> ids;
  for (const capsuleReward& row : m_pGameData->capsuleRewards) ids.push_back(row.mon_id);
  // With nothing to reveal the window is restored at once; otherwise the tabs would stay disabled.
  if (ids.empty()) {
    closeCapsule();
    return;
  }
  m_reveal.start(std::move(ids));
}

void Basecamp_Raid::checkButtonPressed() {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  // Read before next(), which moves the reveal on. While next() returns true there is more to show
  // and the press ends there.
  const int single = m_reveal.singleMonster();
  if (m_reveal.next()) return;
  // A single monster ends on its detail screen, which closes the reveal as it leaves.
  MonsterInfoLayer* info = MonsterInfoLayer::getInstance();
  // The detail screen is tried only for a single monster. If it can't be set up, no child layer
  // will report back, so the reveal is closed directly.
  if (single > 0 && info->monSetting(MonsterInfoLayer::Mode_Plain, single, 1, 0, 1, 1, 1, 1, {})) {
    info->activity(0);
  } else {
    closeCapsule();
  }
}

// Reached when a child layer such as the monster's detail screen reports back; on the two raid
// tabs it does nothing.
void Basecamp_Raid::callback_childLayer(engine::Ref* /*sender*/) {
  if (m_tab == Tab_Workshop) closeCapsule();
}

// The common end of a reveal, whether it ran through, had no monsters or ended on the detail
// screen.
void Basecamp_Raid::closeCapsule() {
  enableTabs(true);
  // Both sides of the board hold their counts as drawn text, so the left box and the row are each
  // refreshed. drawPieceInfo also decides anew whether the make button may be used. With no piece
  // chosen it stays off.
  if (m_selectedPiece >= 0) {
    drawPieceInfo(m_selectedPiece);
    refreshPieceRow(m_selectedPiece);
  }
  m_reveal.close();
}
