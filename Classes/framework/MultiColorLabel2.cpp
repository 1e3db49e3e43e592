/*
 * Shows a text through one LabelTTFMultiColor and hands it colour ranges as byte offsets into
 * m_text. What find() returns can go straight to setColor(), since both include the last byte.
 * setColor() needs updateMainLabel() after it to show, whereas findSetColor() does both steps. The
 * fade methods act on the label and its two overlay sprites alike.
 */
#include "framework/MultiColorLabel2.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/Log.h"
#include "framework/LabelTTFMultiColor.h"
#include "framework/LanguageFont.h"

namespace {

constexpr float kFadeSeconds = 2.0f;
constexpr engine::GLubyte kOpaque = 255;

}  // namespace

bool MultiColorLabel2::initWithText(const std::string& text, int /*alignment*/, int fontSize,
                                    int /*width*/, const engine::Color3B& defaultColor,
                                    float /*lineGap*/) {
  if (!Layer::init()) return false;
  m_text = text;
  m_label = LabelTTFMultiColor::create(text, currentLanguageFont(), static_cast<float>(fontSize));
  if (!m_label) return false;
  m_label->setFontFillColor(defaultColor, true);
  addChild(m_label);
  fitToLabel();
  return true;
}

void MultiColorLabel2::setString(const std::string& text) {
  if (text != m_text) {
    m_text = text;
    m_label->setString(text);
  } else {
    m_label->setOpacity(kOpaque);
  }
  fitToLabel();
}

void MultiColorLabel2::fitToLabel() {
  const engine::Size size = m_label->getBoundingBox().size;
  setContentSize(size);
  m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void MultiColorLabel2::updateMainLabel() { m_label->updateTexture(); }

void MultiColorLabel2::setDefaultColor(const engine::Color3B& color) {
  m_label->setFontFillColor(color, true);
}

void MultiColorLabel2::setColor(const engine::Color3B& color, int start, int end) {
  m_label->setMultiColor(color, start, end);
}

void MultiColorLabel2::setNicknameColor(const engine::Color3B& color, int start, int end) {
  // The end is exclusive here but inclusive for the label: 0 and 5 are passed on as 0 and 4.
  m_label->setNickColor(color, start, end - 1);
}

void MultiColorLabel2::setMultiColor(const engine::Color3B& highlight,
                                     const engine::Color3B& /*defaultColor*/) {
  const size_t open = m_text.find('[');
  const size_t close = m_text.find(']');
  // Both brackets are needed, or nothing is coloured; "a[bc]d" gives bytes 1 to 4.
  if (open == std::string::npos || close == std::string::npos) return;
  setColor(highlight, static_cast<int>(open), static_cast<int>(close));
}

int MultiColorLabel2::find(const std::string& text, int& start, int& end) const {
  // An empty text counts as absent: std::string would find it at 0, with its last byte before its
  // first. In "é5" the "5" gives 2 for both start and end, as "é" takes two bytes.
  const size_t at = text.empty() ? std::string::npos : m_text.find(text);
  if (at == std::string::npos) {
    start = end = -1;
  } else {
    start = static_cast<int>(at);
    end = static_cast<int>(at + text.size() - 1);
  }
  return start;
}

bool MultiColorLabel2::findSetColor(const std::string& text, const engine::Color3B& color) {
  int start = -1;
  int end = -1;
  if (find(text, start, end) < 0) return false;
  setColor(color, start, end);
  const engine::Size size = m_label->getContentSize();
  setContentSize(size);
  m_label->setPosition(size.width * 0.5f, -(size.height * 0.25f));
  // Redrawn here, so the caller needs no updateMainLabel() for the new colour.
  m_label->updateTexture();
  return true;
}

template <class Visit>
void MultiColorLabel2::forEachPart(Visit visit) {
  visit(m_label);
  visit(m_label->getMultiColorSprite());
  visit(m_label->getNickSprite());
}

void MultiColorLabel2::fadeOut() {
  forEachPart([](engine::Node* part) { part->runAction(engine::FadeOut::create(kFadeSeconds)); });
}

void MultiColorLabel2::fadeOutStop() {
  // The opacity stays where the fade had brought it; fadeIn() restores it.
  forEachPart([](engine::Node* part) { part->stopAllActions(); });
}

void MultiColorLabel2::fadeIn() {
  // Running actions are not stopped here, so call fadeOutStop() first, or an unfinished fade
  // lowers the opacity again.
  forEachPart([](engine::Node* part) { part->setOpacity(kOpaque); });
}

float MultiColorLabel2::getWidth() const { return m_label->getBoundingBox().size.width; }
