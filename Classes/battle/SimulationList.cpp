/*
 * Builds a scroll list out of (id, text) rows and finds the row label under a touch. create()
 * fills the caller's label vector as it stacks the rows, and labelAt() later searches that same
 * vector. The id stored as a label's tag leads back to the table row it came from.
 */
#include "battle/SimulationList.h"

#include "core/DataSheet.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/LanguageFont.h"

namespace {

constexpr int kHiddenKind = 5;
constexpr engine::GLubyte kBackgroundOpacity = 100;

}  // namespace

ScrollLayer* SimulationList::create(engine::Vec2 at,
                                    const std::vector<std::pair<int, std::string>>& rows,
                                    std::vector<engine::Label*>& labels) {
  const float width = engine::Director::getInstance()->getWinSize().width / 4.0f;
  ScrollLayer* list =
      ScrollLayer::scrollViewWithRect({at.x, at.y, width, kHeight}, ScrollLayer::kVertical);
  if (!list) return nullptr;
  list->setContentLayerColor({255, 0, 0, kBackgroundOpacity});
  labels.clear();
  // height stays 10 above y, which leaves a margin of 10 below the first row and about as much
  // above the last. Two labels 27 high give steps of 28, so they sit at 10 and 38 and the content
  // is 76 high.
  float height = 20.0f;
  float y = 10.0f;
  for (const auto& [id, text] : rows) {
    engine::Label* label = engine::Label::createWithTTF(
        id > 0 ? std::to_string(id) + "  " + text : text, currentLanguageFont(), kLabelSize);
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(2.0f, y);
    label->setTag(id);
    list->getContentLayer()->addChild(label);
    labels.push_back(label);
    const float step = label->getContentSize().height + 1.0f;
    y += step;
    height += step;
  }
  list->setContentLayerSize({width, height});
  list->resumeScrollTimer();
  return list;
}

engine::Label* SimulationList::labelAt(const std::vector<engine::Label*>& labels,
                                       engine::Vec2 worldPoint) {
  for (engine::Label* label : labels) {
    // A label's box is in its parent's coordinates, so one without a parent cannot be tested.
    if (!label->getParent() || !label->isVisible()) continue;
    if (label->getBoundingBox().containsPoint(label->getParent()->convertToNodeSpace(worldPoint)))
      return label;
  }
  return nullptr;
}

std::vector<std::pair<int, std::string>> SimulationList::monsterRows() {
  std::vector<std::pair<int, std::string>> rows;
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  for (auto row = monsters.rbegin(); row != monsters.rend(); ++row) {
    if (row->second.getMonCha() != kHiddenKind)
      rows.emplace_back(row->first, row->second.getName());
  }
  return rows;
}
