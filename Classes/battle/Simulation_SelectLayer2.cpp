/*
 * Offers four lists and turns taps on their rows into the current choices. onEnter() builds the
 * lists once, then resets the choices and lets restore() fill them from the game's kept data,
 * which this layer reads but does not write. A touch passes through began, moved and ended, which
 * share scrolling_ and dragged_. Only one that stayed a tap reaches choose(), which stores the
 * pick and reports monsters and animations through preview_.
 */
#include "battle/Simulation_SelectLayer2.h"

#include "battle/SimulationList.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "framework/LanguageFont.h"

namespace {

constexpr float kSkillLabelSize = 20.0f;
constexpr int kPassiveGrade = 2;
constexpr int kActiveGrade = 1;
// Bottom row first, as SimulationList::create() stacks them, so "idle1" ends up at the top.
const char* const kAnimationNames[] = {"attack2b", "attack2a", "attack1e", "attack1d", "attack1c",
                                       "attack1b", "attack1a", "attack2",  "attack1",  "die",
                                       "hitback",  "idle2",    "idle1"};

// Runs through the table backwards, which puts the first skill of the table in the top row.
std::vector<std::pair<int, std::string>> skillRows(int grade) {
  std::vector<std::pair<int, std::string>> rows;
  const auto& skills = DataSheet::getInstance()->m_skillDataMap;
  for (auto row = skills.rbegin(); row != skills.rend(); ++row) {
    if (row->second.getGrade() == grade) rows.emplace_back(row->first, row->second.getName());
  }
  return rows;
}

std::string nameLine(const skillData& skill) {
  return std::to_string(skill.getId()) + "  " + skill.getName();
}

// Rows scrolled out of the window keep their boxes, so a point must lie in the visible window
// before labels are searched. A hidden or null list never matches.
bool inList(const ScrollLayer* list, engine::Vec2 point) {
  return list && list->isVisible() && list->getScissorRect().containsPoint(point);
}

}  // namespace

Simulation_SelectLayer2* Simulation_SelectLayer2::create(PreviewCallback preview) {
  auto* layer = new Simulation_SelectLayer2();
  layer->preview_ = std::move(preview);
  return engine::autoreleasedOrNull(layer, layer->init());
}

bool Simulation_SelectLayer2::init() { return engine::Layer::init(); }

void Simulation_SelectLayer2::onEnter() {
  engine::Layer::onEnter();
  // Reset on every entry, so a choice that was not kept falls back to none, or to "idle1".
  monster_ = nullptr;
  passive_ = active_ = nullptr;
  animation_ = "idle1";
  setTouchEnabled(true);
  // The label doubles as the sign that labels and lists exist; later entries reuse them.
  if (!passiveLabel_) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    for (engine::Label** label : {&passiveLabel_, &activeLabel_}) {
      *label = engine::Label::createWithTTF("", currentLanguageFont(), kSkillLabelSize);
      (*label)->setAnchorPoint({1.0f, 0.0f});
      addChild(*label);
    }
    passiveLabel_->setPosition(size.width - 10.0f, 80.0f);
    activeLabel_->setPosition(size.width - 10.0f, 50.0f);
    std::vector<std::pair<int, std::string>> animations;
    // An id of 0 shows the name without a number, and choose() needs that bare text as the
    // animation's name.
    for (const char* name : kAnimationNames) animations.emplace_back(0, name);
    // Rows and x positions are indexed by List and must keep its order.
    const std::vector<std::pair<int, std::string>> rows[kListCount] = {
        SimulationList::monsterRows(), skillRows(kPassiveGrade), skillRows(kActiveGrade),
        animations};
    const float quarter = size.width / 4.0f;
    const float x[kListCount] = {0.0f, quarter, quarter * 2.0f, quarter * 2.0f};
    for (int list = 0; list < kListCount; ++list) {
      lists_[list] = SimulationList::create({x[list], 0.0f}, rows[list], labels_[list]);
      if (lists_[list]) addChild(lists_[list]);
    }
    // It shares the third column with the active skills: in a window 1200 wide both start at x
    // 600. Hidden, it also takes no touches, since inList() rejects it.
    if (lists_[kAnimations]) lists_[kAnimations]->setVisible(false);
  }
  passiveLabel_->setString("");
  activeLabel_->setString("");
  restore();
}

void Simulation_SelectLayer2::restore() {
  const SimulationData& kept = GameData::sharedDirector()->simulationData;
  monster_ = kept.monster;
  passive_ = kept.passiveSkill;
  active_ = kept.activeSkill;
  if (passive_) passiveLabel_->setString(nameLine(*passive_));
  if (active_) activeLabel_->setString(nameLine(*active_));
  if (!kept.animation.empty()) animation_ = kept.animation;
  // One index serves both enums, so List and SimulationData::ListIndex must number the lists
  // alike.
  for (int list = 0; list < SimulationData::ListCount && list < kListCount; ++list) {
    const engine::Vec2 at = kept.listPositions[list];
    if (lists_[list] && at.x != 0.0f && at.y != 0.0f) lists_[list]->setContenctLayerPosition(at);
  }
}

// A list that could not be made gives a zero position, which restore() treats as not kept.
engine::Vec2 Simulation_SelectLayer2::positionOf(int list) const {
  return lists_[list] ? lists_[list]->getContentLayerPosition() : engine::Vec2();
}

bool Simulation_SelectLayer2::onTouchBegan(engine::Touch* touch) {
  dragged_ = false;
  for (int list = 0; list < kListCount; ++list) {
    ScrollLayer* scroll = lists_[list];
    // Remembers where the touch began, as only those lists may turn it into a drag or receive its
    // end.
    scrolling_[list] = inList(scroll, touch->getLocation()) &&
                       scroll->getIsTouchInContentLayer(touch->getLocation());
    if (scrolling_[list]) scroll->touchBegan(touch->getLocation());
  }
  return true;
}

void Simulation_SelectLayer2::onTouchMoved(engine::Touch* touch) {
  for (int list = 0; list < kListCount; ++list) {
    if (!lists_[list]) continue;
    const bool tap = lists_[list]->touchMoved(touch->getLocation(), touch->getPreviousLocation());
    // Once set, dragged_ holds until the next touch begins, so moving back to the starting point
    // does not make a tap again.
    if (scrolling_[list] && !tap) dragged_ = true;
  }
}

void Simulation_SelectLayer2::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  for (int list = 0; list < kListCount; ++list) {
    if (scrolling_[list] && lists_[list]->touchEnded(at, touch->getPreviousLocation()))
      dragged_ = true;
    scrolling_[list] = false;
  }
  // Checked after the loop, so that each list the touch began in has been told of its end, even
  // when nothing is chosen.
  if (dragged_) return;
  for (int list = 0; list < kListCount; ++list) {
    // An animation cannot be picked until there is a monster to play it.
    if (!inList(lists_[list], at) || (list == kAnimations && !monster_)) continue;
    if (const engine::Label* label = SimulationList::labelAt(labels_[list], at))
      choose(list, *label);
  }
}

void Simulation_SelectLayer2::choose(int list, const engine::Label& label) {
  const DataSheet& sheet = *DataSheet::getInstance();
  switch (list) {
    case kMonsters: {
      const auto row = sheet.m_monDataMap.find(label.getTag());
      if (row == sheet.m_monDataMap.end()) return;
      // Points into the data table instead of copying the row, so the choice relies on the table
      // keeping that row.
      monster_ = &row->second;
      break;
    }
    case kAnimations:
      animation_ = label.getString();
      break;
    // Passive and active skills share this case and differ only in the member and label they set.
    // It returns early because the preview takes no skill.
    default: {
      const auto row = sheet.m_skillDataMap.find(label.getTag());
      if (row == sheet.m_skillDataMap.end()) return;
      (list == kPassives ? passive_ : active_) = &row->second;
      (list == kPassives ? passiveLabel_ : activeLabel_)->setString(nameLine(row->second));
      return;
    }
  }
  // Both values are passed whichever one changed, so the receiver needs no memory of the other.
  if (preview_) preview_(monster_, animation_);
}
