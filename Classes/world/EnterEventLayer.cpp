/*
 * Shows a randomly chosen character portrait from the registered event scripts. Ids are registered
 * first, then each drawEvent call picks one, replaces the previous portrait and makes the layer
 * visible. The script box is never seen here, but its height still places the portrait.
 */
#include "world/EnterEventLayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/DataSheet.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

bool EnterEventLayer::init() {
  if (!Layer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_content = engine::Layer::create();
  m_content->setPosition(0.0f, 0.0f);
  addChild(m_content);
  m_scriptBox = engine::Sprite::create("script_box.png");
  m_scriptBox->setAnchorPoint({0.5f, 0.0f});
  m_scriptBox->setPosition(win.width / 2.0f, 0.0f);
  m_content->addChild(m_scriptBox);
  setVisible(false);
  setTouchEnabled(false);
  return true;
}

EnterEventLayer* EnterEventLayer::create() { return engine::createAndInit<EnterEventLayer>(); }

bool EnterEventLayer::regEventID(int eventId) {
  if (DataSheet::getInstance()->m_eventDataMap.count(eventId) == 0) return false;
  m_eventIds.push_back(eventId);
  return true;
}

bool EnterEventLayer::drawEvent() {
  if (m_eventIds.empty()) return false;
  std::vector<int> candidates = m_eventIds;
  auto last = std::find(candidates.begin(), candidates.end(), m_shownEventId);
  if (last != candidates.end()) candidates.erase(last);
  // A window with a single character has no other one to show.
  if (candidates.empty()) return false;
  // lrand48 is never negative, so the remainder is a valid index into the non-empty list.
  const int eventId = candidates[static_cast<size_t>(lrand48()) % candidates.size()];

  const auto& events = DataSheet::getInstance()->m_eventDataMap;
  auto event = events.find(eventId);
  if (event == events.end() || event->second.lines.empty()) {
    // With no id remembered, the next draw may pick from the whole list.
    m_shownEventId = 0;
    return false;
  }
  m_shownEventId = eventId;
  m_speaker.remove();
  m_speaker = EventPortrait::draw(m_content, event->second.lines.begin()->second,
                                  m_scriptBox->getContentSize().height);
  setTouchEnabled(true);
  setVisible(true);
  // Each draw makes a new portrait, so its name plate has to be hidden again.
  m_speaker.namePlate->setVisible(false);
  m_scriptBox->setVisible(false);
  return true;
}
