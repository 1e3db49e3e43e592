/*
 * Wraps one rune's icon and adds or removes marks over it on request. The select and sale marks
 * are made afresh and found again by tag, while the team mark exists from the start and is hidden
 * or replayed. The fitted state is a copy, taken at creation and again on each setShowEquip call.
 */
#include "basecamp/RuneBox.h"

#include "basecamp/TeamMark.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserRune.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

const engine::Vec2 kSellMarkOffset(1.0f, 1.0f);

}  // namespace

RuneBox* RuneBox::create(int seq) {
  auto* box = new RuneBox();
  return engine::autoreleasedOrNull(box, box->initWithRune(seq));
}

bool RuneBox::initWithRune(int seq) {
  if (!engine::Layer::init()) return false;
  // Zero and the other negative numbers are refused, and create then gives null.
  if (seq < 1 && seq != kPlaceholderSeq) return false;
  m_seq = seq;
  if (seq != kPlaceholderSeq) {
    const UserRune* rune = GameData::sharedDirector()->getUserRune(seq);
    m_icon = GameUtil::getRuneMiniIconSprite(seq, false);
    if (!rune || !m_icon) return false;
    m_runeTile = rune->rune_tile;
    m_equip = GameData::sharedDirector()->isEquipRune(seq);
    setContentSize(m_icon->getContentSize());
    addChild(m_icon);
  }
  // The placeholder gets a team mark too, so setShowEquip can use the pointer without a check.
  m_teamMark = teammark::add(this);
  m_teamMark->setVisible(false);
  return true;
}

void RuneBox::setMark(int tag, const char* picture, bool show, const engine::Vec2& offset) {
  // Removing the old mark first keeps repeated calls from stacking several under one tag.
  removeChildByTag(tag);
  if (!show) return;
  engine::Sprite* mark = engine::Sprite::create(picture);
  // The icon stands centred on the box's origin.
  mark->setPosition(offset);
  addChild(mark, 1, tag);
}

void RuneBox::setShowSelect(bool show) {
  setMark(kSelectMarkTag, "rune_select_01.png", show, engine::Vec2(0.0f, 0.0f));
}

void RuneBox::setShowSellSelect(bool show) {
  setMark(kSellMarkTag, "select_sell.png", show, kSellMarkOffset);
}

void RuneBox::setShowEquip(bool show) {
  m_equipRequested = show;
  m_equip = GameData::sharedDirector()->isEquipRune(m_seq);
  if (!m_equipRequested || !m_equip) {
    m_teamMark->setVisible(false);
    return;
  }
  // The animation that replay gives back is stored, so the next call hides or replays that one.
  m_teamMark = teammark::replay(this, m_teamMark);
}

engine::Rect RuneBox::getBoundingBox() const {
  engine::Rect box = engine::Layer::getBoundingBox();
  // Moving the rectangle back by half its size lays it over the centred icon; a 40 by 40 rectangle
  // moves by 20 each way.
  box.origin.x -= box.size.width / 2;
  box.origin.y -= box.size.height / 2;
  return box;
}
