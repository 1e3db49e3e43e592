/*
 * Stores a label's text and style and estimates its size from the character count and font size,
 * without measuring glyphs. Changes to text, font size or dimensions run layOut() again, which
 * refreshes the line count and content size. Outline and shadow are only stored and don't affect
 * the size.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character: exact for valid UTF-8, and a stable
// answer (never an error) for text that is not.
int countCharacters(const std::string& text, size_t begin, size_t end) {
  int count = 0;
  for (size_t i = begin; i < end; ++i) {
    if (!isContinuationByte(text[i])) ++count;
  }
  return count;
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  auto* label = new Label();
  return autoreleasedOrNull(
      label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
  if (!init()) return false;
  text_ = text;
  fontFile_ = fontFile;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  layOut();
  return true;
}

void Label::setString(const std::string& text) {
  // An unchanged text needs no new layout.
  if (text == text_) return;
  text_ = text;
  layOut();
}

int Label::getStringLength() const { return countCharacters(text_, 0, text_.size()); }

void Label::setFontSize(float fontSize) {
  fontSize_ = fontSize;
  layOut();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(width, height);
  layOut();
}

void Label::enableOutline(const Color4B& color, int size) {
  // A negative size is stored as 0, the same value disableEffects() sets.
  outlineColor_ = color;
  outlineSize_ = std::max(0, size);
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
}

void Label::disableEffects() {
  outlineSize_ = 0;
  shadow_ = false;
}

// Walks the text one newline-separated paragraph at a time, adding up lines and tracking the
// widest. Wrapping goes by character count, not at word boundaries.
void Label::layOut() {
  const float characterWidth = fontSize_ * kCharacterWidthFactor;
  const float lineHeight = fontSize_ * kLineHeightFactor;
  const bool wraps = dimensions_.width > 0.0f && characterWidth > 0.0f;
  // At least one character per line, even in a box narrower than that, which also keeps the
  // division below from dividing by zero.
  const int perLine =
      wraps ? std::max(1, static_cast<int>(std::floor(dimensions_.width / characterWidth))) : 0;

  int lines = 0;
  int widest = 0;
  size_t begin = 0;
  while (true) {
    const size_t end = std::min(text_.find('\n', begin), text_.size());
    const int characters = countCharacters(text_, begin, end);
    if (wraps) {
      // Rounds up: with characters 10 wide in a width of 95, perLine is 9, and 20 characters take
      // (20 + 8) / 9 = 3 lines. An empty paragraph still takes one.
      lines += std::max(1, (characters + perLine - 1) / perLine);
      widest = std::max(widest, std::min(characters, perLine));
    } else {
      lines += 1;
      widest = std::max(widest, characters);
    }
    // A newline at the very end passes this test, so "ab\n" goes round once more with an empty
    // paragraph and counts 2 lines.
    if (end >= text_.size()) break;
    begin = end + 1;
  }
  lineCount_ = lines;

  Size size(widest * characterWidth, lines * lineHeight);
  // A dimension above 0 replaces the estimate on its axis; lineCount_ keeps the full count even
  // when the lines need more than the fixed height.
  if (dimensions_.width > 0.0f) size.width = dimensions_.width;
  if (dimensions_.height > 0.0f) size.height = dimensions_.height;
  setContentSize(size);
}

}  // namespace engine
