/*
 * Builds a picture with a centred number label and keeps it hidden until setCount passes a count
 * other than 0. setCount and getText use the label without a check, so they rely on initBadge
 * having succeeded.
 */
#include "basecamp/BasecampBadge.h"

#include "engine/scene/LabelAtlas.h"

namespace {

constexpr float kDigitWidth = 9.0f;
constexpr float kDigitHeight = 21.0f;

}  // namespace

BasecampBadge* BasecampBadge::create() {
  auto* badge = new BasecampBadge();
  return engine::autoreleasedOrNull(badge, badge->initBadge());
}

bool BasecampBadge::initBadge() {
  if (!initWithPicture("main_icon_number.png", false)) return false;
  // The strip starts at '+' so that "9+" needs no second picture.
  m_pLabel = engine::LabelAtlas::create("", "numberset_a.png", kDigitWidth, kDigitHeight, '+');
  if (!m_pLabel) return false;
  m_pLabel->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = getContentSize();
  m_pLabel->setPosition(size.width / 2, size.height / 2);
  addChild(m_pLabel, 0, kLabelTag);
  setVisible(false);
  return true;
}

void BasecampBadge::setCount(int count, bool plusForm) {
  // With plusForm a 9 stays "9" and a 10 becomes "9+"; without it 10 shows as "10".
  m_pLabel->setString(plusForm && count >= kPlusFrom ? "9+" : std::to_string(count));
  setVisible(count != 0);
}

const std::string& BasecampBadge::getText() const { return m_pLabel->getString(); }
