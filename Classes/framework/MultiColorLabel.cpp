/*
 * Draws a text as one engine::Label per UTF-8 character, so that a run of characters can be
 * coloured on its own. updateLabel() rebuilds the labels from m_text when the text changes and
 * keeps them in text order in m_characters. The colour methods and find() index that vector, so
 * positions count characters, not bytes. A rebuild gives the new labels the default colour, so
 * ranges must be coloured again afterwards.
 */
#include "framework/MultiColorLabel.h"

#include <algorithm>
#include <cmath>

#include "core/GameUtil.h"
#include "engine/actions/FadeOut.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "framework/LanguageFont.h"

namespace {

constexpr float kFadeSeconds = 2.0f;

// The text cut into whole UTF-8 characters; a sequence cut short by the end of the
// text is one (shorter) character, so nothing is read past the end.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.size();) {
    // A length of 0 is taken as 1, so the loop keeps moving on.
    const size_t length =
        static_cast<size_t>(GameUtil::getUTF8ByteSize(static_cast<unsigned char>(text[i])));
    pieces.push_back(text.substr(i, length < 1 ? 1 : length));
    i += length < 1 ? 1 : length;
  }
  return pieces;
}

}  // namespace

bool MultiColorLabel::initWithText(const std::string& text, int alignment, int fontSize, int width,
                                   const engine::Color3B& defaultColor, float lineGap) {
  if (!Layer::init()) return false;
  m_fontSize = fontSize;
  m_width =
      width > 0 ? width : static_cast<int>(engine::Director::getInstance()->getWinSize().width);
  m_defaultColor = defaultColor;
  m_alignment = alignment;
  m_lineGap = lineGap;
  m_text = text;
  updateLabel();
  return true;
}

void MultiColorLabel::setString(const std::string& text) {
  if (text == m_text) {
    for (engine::Label* character : m_characters) {
      // Stopped first, since a running fade would overwrite the restored opacity on its next step.
      character->stopAllActions();
      character->setOpacity(255);
    }
    return;
  }
  m_text = text;
  updateLabel();
}

void MultiColorLabel::updateLabel() {
  removeAllChildren();
  // The vector holds plain pointers to the children just removed, so it has to be emptied with
  // them.
  m_characters.clear();
  float lineWidth = 0;
  float y = 0;
  int lines = 0;
  size_t offset = 0;
  for (const std::string& piece : characters(m_text)) {
    offset += piece.size();
    engine::Label* character =
        engine::Label::createWithTTF(piece, currentLanguageFont(), static_cast<float>(m_fontSize));
    character->setAnchorPoint({0, 0});
    character->setColor(m_defaultColor);
    // The tag is the byte offset just past the character: 1 and 3 for "aé".
    character->setTag(static_cast<int>(offset));
    const float width = std::floor(character->getContentSize().width);
    character->setPosition(m_alignment == 0 ? lineWidth : 0, y);
    addChild(character);
    m_characters.push_back(character);
    lineWidth += width;
    // Checked after placing: with a width of 100 and characters 30 wide, the fourth ends at 120
    // and stays, and the fifth starts the next line.
    if (lineWidth > m_width || piece == "\n") {
      y -= std::trunc(m_fontSize + m_lineGap);
      ++lines;
      lineWidth = 0;
    }
  }
  setContentSize(engine::Size(static_cast<float>(m_width), -(y - m_fontSize) + lines * m_lineGap));
}

void MultiColorLabel::setColor(const engine::Color3B& color, int a, int n) {
  // A range reaching past the text is refused whole, not cut: 2 to 5 in five characters colours
  // nothing.
  if (a < 0 || a > n || n >= getCharacterCount() || (a == 0 && n == 0)) return;
  for (int i = a; i <= n; ++i) m_characters[i]->setColor(color);
}

void MultiColorLabel::setNicknameColor(const engine::Color3B& color, int start, int end) {
  // Here the range is cut instead: 3 to 9 in five characters colours 3 and 4.
  const int last = std::min(end, getCharacterCount());
  for (int i = std::max(start, 0); i < last; ++i) m_characters[i]->setColor(color);
}

void MultiColorLabel::setMultiColor(const engine::Color3B& highlight,
                                    const engine::Color3B& defaultColor) {
  const int first = find("[");
  int last = -1;
  // In "a[bc]d" first is 1 and the scan stops at 4. Without a "[" the loop never runs and last
  // stays -1.
  for (int i = std::max(first, 0); first >= 0 && i < getCharacterCount(); ++i) {
    if (m_characters[i]->getString() == "]") {
      last = i;
      break;
    }
  }
  engine::logDebug("setMultiColor first = %d, last = %d", first, last);
  m_defaultColor = defaultColor;
  if (first >= 0 && last >= 0) setColor(highlight, first, last);
}

void MultiColorLabel::find(const std::string& text, int& start, int& end) const {
  start = end = -1;
  const std::vector<std::string> wanted = characters(text);
  if (wanted.empty()) return;
  const int count = getCharacterCount();
  const int length = static_cast<int>(wanted.size());
  // The bound keeps i + j inside the vector; a wanted text longer than the label's skips the loop,
  // leaving both at -1.
  for (int i = 0; i + length <= count; ++i) {
    bool matches = true;
    for (int j = 0; j < length && matches; ++j) {
      matches = m_characters[i + j]->getString() == wanted[j];
    }
    if (matches) {
      start = i;
      end = i + length - 1;
      return;
    }
  }
}

bool MultiColorLabel::findSetColor(const std::string& text, const engine::Color3B& color) {
  int start = -1;
  int end = -1;
  find(text, start, end);
  if (start < 0) return false;
  setColor(color, start, end);
  return true;
}

void MultiColorLabel::fadeOut() {
  for (engine::Label* character : m_characters) {
    character->runAction(engine::FadeOut::create(kFadeSeconds));
  }
}

float MultiColorLabel::getWidth() const {
  float width = 0;
  for (engine::Label* character : m_characters) {
    // Rounded down as in updateLabel(), so the sum agrees with the advance used there.
    width += std::floor(character->getContentSize().width);
  }
  return width;
}
