/*
 * Draws a text into the sprite's own texture by rendering a temporary label, then lays up to two
 * recoloured pieces of the same text over it. The style lives in m_definition, which the main text
 * and both overlays share, so they match in font, shadow and stroke. The colour setters copy their
 * piece of m_text, and updateTexture turns the copies into pictures. The order is therefore text
 * first, then ranges, then updateTexture; a later change of text drops the ranges.
 */
#include "framework/LabelTTFMultiColor.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kOverlayZOrder = 10;
constexpr const char* kDefaultFont = "Helvetica";
constexpr float kDefaultFontSize = 12;

// In UTF-8 the second and later bytes of a letter have the top bits 10: 0xA9 & 0xC0 is 0x80, while
// a first byte such as 0xC3 gives 0xC0.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

LabelTTFMultiColor* LabelTTFMultiColor::create() {
  return create("", kDefaultFont, kDefaultFontSize);
}

LabelTTFMultiColor* LabelTTFMultiColor::create(const std::string& text, const std::string& font,
                                               float size) {
  return create(text, font, size, engine::Size(), engine::TextHAlignment::LEFT,
                engine::TextVAlignment::TOP);
}

LabelTTFMultiColor* LabelTTFMultiColor::create(const std::string& text, const std::string& font,
                                               float size, const engine::Size& dimensions,
                                               engine::TextHAlignment hAlignment) {
  return create(text, font, size, dimensions, hAlignment, engine::TextVAlignment::TOP);
}

LabelTTFMultiColor* LabelTTFMultiColor::create(const std::string& text, const std::string& font,
                                               float size, const engine::Size& dimensions,
                                               engine::TextHAlignment hAlignment,
                                               engine::TextVAlignment vAlignment) {
  FontDefinition definition;
  definition.fontName = font;
  definition.fontSize = size;
  definition.dimensions = dimensions;
  definition.hAlignment = hAlignment;
  definition.vAlignment = vAlignment;
  return createWithFontDefinition(text, definition);
}

LabelTTFMultiColor* LabelTTFMultiColor::createWithFontDefinition(const std::string& text,
                                                                 const FontDefinition& definition) {
  auto* label = new LabelTTFMultiColor();
  return engine::autoreleasedOrNull(label, label->initWithDefinition(text, definition));
}

bool LabelTTFMultiColor::initWithDefinition(const std::string& text,
                                            const FontDefinition& definition) {
  if (!init()) return false;
  m_definition = definition;
  m_text = text;
  // Both overlays stay children of the label from here on, hidden until updateTexture finds a text
  // for them.
  m_multiColorSprite = makeOverlay();
  m_nickSprite = makeOverlay();
  updateTexture();
  return true;
}

engine::Sprite* LabelTTFMultiColor::makeOverlay() {
  engine::Sprite* overlay = engine::Sprite::create();
  overlay->setVisible(false);
  addChild(overlay, kOverlayZOrder);
  return overlay;
}

void LabelTTFMultiColor::setString(const std::string& text) {
  // The same text keeps its overlays and its opacity.
  if (text == m_text) return;
  setOpacity(255);
  // The pieces were cut from the old text; left in place, updateTexture would draw the old letters
  // over the new ones.
  m_multiColorText.clear();
  m_multiColorPrefix.clear();
  m_nickText.clear();
  // updateTexture only ever shows an overlay, so hiding has to happen here.
  m_multiColorSprite->setVisible(false);
  m_nickSprite->setVisible(false);
  m_text = text;
  updateTexture();
}

void LabelTTFMultiColor::redrawIfShown() {
  // With an empty text the new value just waits in m_definition for the next setString.
  if (!m_text.empty()) updateTexture();
}

void LabelTTFMultiColor::setFontName(const std::string& font) {
  if (font == m_definition.fontName) return;
  m_definition.fontName = font;
  redrawIfShown();
}

void LabelTTFMultiColor::setFontSize(float size) {
  if (size == m_definition.fontSize) return;
  m_definition.fontSize = size;
  redrawIfShown();
}

void LabelTTFMultiColor::setDimensions(const engine::Size& dimensions) {
  if (dimensions == m_definition.dimensions) return;
  m_definition.dimensions = dimensions;
  redrawIfShown();
}

void LabelTTFMultiColor::setHorizontalAlignment(engine::TextHAlignment alignment) {
  if (alignment == m_definition.hAlignment) return;
  m_definition.hAlignment = alignment;
  redrawIfShown();
}

void LabelTTFMultiColor::setVerticalAlignment(engine::TextVAlignment alignment) {
  if (alignment == m_definition.vAlignment) return;
  m_definition.vAlignment = alignment;
  redrawIfShown();
}

// Unlike the setters above, the style setters from here on do not compare values. Passing false
// for update lets several changes share one redraw.
void LabelTTFMultiColor::setFontFillColor(const engine::Color3B& color, bool update) {
  m_definition.fillColor = color;
  if (update) updateTexture();
}

void LabelTTFMultiColor::enableShadow(const engine::Size& offset, float opacity, bool update) {
  m_definition.shadow = true;
  m_definition.shadowOffset = offset;
  m_definition.shadowOpacity = opacity;
  if (update) updateTexture();
}

void LabelTTFMultiColor::disableShadow(bool update) {
  m_definition.shadow = false;
  if (update) updateTexture();
}

void LabelTTFMultiColor::enableStroke(const engine::Color3B& color, float size, bool update) {
  m_definition.stroke = true;
  m_definition.strokeColor = color;
  m_definition.strokeSize = size;
  if (update) updateTexture();
}

void LabelTTFMultiColor::disableStroke(bool update) {
  m_definition.stroke = false;
  if (update) updateTexture();
}

void LabelTTFMultiColor::setTextDefinition(const FontDefinition& definition) {
  m_definition = definition;
  updateTexture();
}

engine::Label* LabelTTFMultiColor::render(const std::string& text) const {
  // The fill colour is left out on purpose of the overlays: updateTexture tints the main sprite
  // with it and gives each overlay its own colour.
  engine::Label* label = engine::Label::createWithTTF(
      text, m_definition.fontName, m_definition.fontSize, m_definition.dimensions,
      m_definition.hAlignment, m_definition.vAlignment);
  if (m_definition.shadow) {
    // The fraction is cut, so an opacity of 0.5 gives 127. The opacity has to lie between 0 and 1
    // for the result to fit the byte.
    const auto alpha = static_cast<engine::GLubyte>(m_definition.shadowOpacity * 255);
    label->enableShadow(engine::Color4B(0, 0, 0, alpha), m_definition.shadowOffset);
  }
  if (m_definition.stroke) {
    const engine::Color3B& c = m_definition.strokeColor;
    // The outline takes whole units only: a stroke size of 1.5 becomes 1.
    label->enableOutline(engine::Color4B(c.r, c.g, c.b, 255),
                         static_cast<int>(m_definition.strokeSize));
  }
  return label;
}

void LabelTTFMultiColor::updateTexture() {
  setLabelTexture(*render(m_text));
  setColor(m_definition.fillColor);
  if (!m_multiColorText.empty()) {
    // The text before the range is rendered in the same style only to learn where the range
    // begins.
    const engine::Size prefix = render(m_multiColorPrefix)->getContentSize();
    m_multiColorSprite->setLabelTexture(*render(m_multiColorText));
    m_multiColorSprite->setColor(m_multiColor);
    m_multiColorSprite->setOpacity(255);
    m_multiColorSprite->setVisible(true);
    m_multiColorSprite->setAnchorPoint({0.5f, 0.5f});
    const float width = m_multiColorSprite->getContentSize().width;
    // The anchor is the centre, so half the overlay's own width is added: a prefix 40 wide and an
    // overlay 30 wide give x 55, which puts the left edge at 40.
    m_multiColorSprite->setPosition(prefix.width + width * 0.5f, prefix.height * 0.5f);
  }
  if (!m_nickText.empty()) {
    m_nickSprite->setLabelTexture(*render(m_nickText));
    m_nickSprite->setColor(m_nickColor);
    m_nickSprite->setOpacity(255);
    m_nickSprite->setVisible(true);
    m_nickSprite->setAnchorPoint({0, 0.5f});
    // No prefix is measured here: the nickname sits at the left edge whatever offset its range
    // began at.
    m_nickSprite->setPosition(0, m_nickSprite->getContentSize().height * 0.5f);
  }
}

// Moves the start back and the end forward to letter borders. In a four-byte text of "a", a
// two-byte letter and "b", the range 2..3 starts inside the middle letter, so start becomes 1 and
// length 3.
bool LabelTTFMultiColor::clampRange(int a, int b, size_t& start, size_t& length) const {
  if (a < 0 || b < 0 || b <= a) return false;
  const size_t size = m_text.size();
  start = static_cast<size_t>(a);
  // This also turns away an empty text, for which size - 1 below would wrap around.
  if (start >= size) return false;
  while (start > 0 && isContinuationByte(m_text[start])) --start;
  // An end past the text is pulled in: b = 99 in a text of 4 bytes gives 3.
  size_t last = std::min(static_cast<size_t>(b), size - 1);
  while (last + 1 < size && isContinuationByte(m_text[last + 1])) ++last;
  if (last <= start) return false;
  length = last - start + 1;
  if (length > kMaxRangeBytes) {
    // The byte at start + length is the first one dropped; if it continues a letter, the cut moves
    // back. With two-byte letters 1023 falls inside one, so the length becomes 1022.
    length = kMaxRangeBytes;
    // Back to the start of the letter that the cut would split.
    while (length > 0 && isContinuationByte(m_text[start + length])) --length;
  }
  return length > 0;
}

void LabelTTFMultiColor::setMultiColor(const engine::Color3B& color, int a, int b) {
  size_t start = 0;
  size_t length = 0;
  // A refused range leaves the earlier highlight as it was.
  if (!clampRange(a, b, start, length)) return;
  m_multiColor = color;
  m_multiColorText = m_text.substr(start, length);
  m_multiColorPrefix = m_text.substr(0, start);
}

void LabelTTFMultiColor::setNickColor(const engine::Color3B& color, int a, int b) {
  size_t start = 0;
  size_t length = 0;
  if (!clampRange(a, b, start, length)) return;
  m_nickColor = color;
  m_nickText = m_text.substr(start, length);
}

std::string LabelTTFMultiColor::description() const {
  char text[256];
  // A long font name is cut to fit the buffer, and the text still ends with a terminator.
  std::snprintf(text, sizeof text, "<LabelTTFMultiColor | FontName = %s, FontSize = %.1f>",
                m_definition.fontName.c_str(), m_definition.fontSize);
  return text;
}
