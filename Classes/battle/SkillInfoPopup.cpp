/*
 * Builds the popup in two steps: a skill and its level become up to three texts, then the texts
 * are laid out on a frame. The labels are made before the frame because its height is the sum of
 * theirs plus the padding.
 */
#include "battle/SkillInfoPopup.h"

#include <algorithm>

#include "core/GameUtil.h"
#include "core/SkillData.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "framework/LanguageFont.h"

namespace {

constexpr int kLeaderGrade = 3;
constexpr int kTurnText = 78;
constexpr int kTurnUnitText = 170;
const engine::Color3B kTitleColour{255, 232, 35};

// The height of 0 lets the label grow with its wrapped text, and createWithLines adds up these
// heights.
engine::Label* line(const std::string& text) {
  return engine::Label::createWithTTF(text, currentLanguageFont(), SkillInfoPopup::kFontSize,
                                      {SkillInfoPopup::kTextWidth, 0.0f});
}

}  // namespace

std::string SkillInfoPopup::titleOf(const skillData& skill, int level) {
  std::string title = skill.getName();
  if (skill.getGrade() == kLeaderGrade) return title;
  // With MaxLevel 10, level 9 gives "(LV.9)", while 10 and anything above give "(LV.MAX)".
  if (level >= skill.MaxLevel) return title + "(LV.MAX)";
  return title + "(LV." + std::to_string(level) + ")";
}

engine::Node* SkillInfoPopup::create(const skillData& skill, int level) {
  std::string turns;
  if (skill.turn > 1) {
    TextManager* texts = TextManager::sharedDirector();
    turns = std::string(texts->getText(TextKind_UI, kTurnText)) + ":" + std::to_string(skill.turn) +
            texts->getText(TextKind_UI, kTurnUnitText);
  }
  return createWithLines(titleOf(skill, level), GameUtil::getSkillDetail(&skill, level), turns);
}

engine::Node* SkillInfoPopup::createWithLines(const std::string& titleText,
                                              const std::string& detailText,
                                              const std::string& corner) {
  engine::Label* title = line(titleText);
  title->setColor(kTitleColour);
  engine::Label* detail = line(detailText);
  engine::Label* turns = nullptr;
  if (!corner.empty()) {
    turns = engine::Label::createWithTTF(corner, currentLanguageFont(), kFontSize);
  }
  float height = title->getContentSize().height + detail->getContentSize().height + kPadding;
  if (turns) height += turns->getContentSize().height;

  engine::Node* frame = GameUtil::makeFrame2("popup_mini", height);
  frame->setAnchorPoint({0.5f, 0.0f});
  const float width = std::max(frame->getContentSize().width, kTextWidth);
  const float left = (frame->getContentSize().width - kTextWidth) * 0.5f;
  float y = height - kPadding * 0.5f;
  for (engine::Label* text : {title, detail}) {
    text->setAnchorPoint({0.0f, 1.0f});
    text->setPosition(left, y);
    frame->addChild(text);
    y -= text->getContentSize().height;
  }
  if (turns) {
    turns->setAnchorPoint({1.0f, 0.0f});
    turns->setPosition(left + std::min(width, kTextWidth), kPadding * 0.5f);
    frame->addChild(turns);
  }
  return frame;
}
