/*
 * Draws a text as a row of sprites cut from a picture strip with one character per cell. create
 * stores the strip's measures first, because setString needs them to rebuild the glyphs.
 */
#include "battle/AtlasNumberLabel.h"

#include <climits>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

AtlasNumberLabel* AtlasNumberLabel::create(const std::string& text, const std::string& picture,
                                           float cellWidth, float cellHeight, char firstCharacter) {
  auto* label = new AtlasNumberLabel();
  label->picture_ = picture;
  label->cellWidth_ = cellWidth;
  label->cellHeight_ = cellHeight;
  label->first_ = firstCharacter;
  const engine::TextureCache::Picture& found =
      engine::Director::getInstance()->getTextureCache()->getPicture(picture);
  // A strip 120 wide with cells of 12 has 10 cells, so '0' as first character covers '0' to '9'.
  label->cells_ = found.sizeKnown && cellWidth > 0.0f
                      ? static_cast<int>(found.pixelSize.width / cellWidth)
                      : INT_MAX;  // a missing strip is as long as any text
  label->setAnchorPoint({0.5f, 0.5f});
  label->setString(text);
  return engine::autoreleased(label);
}

void AtlasNumberLabel::setString(const std::string& text) {
  text_ = text;
  removeAllChildren();
  float x = 0.0f;
  for (char c : text) {
    const int cell = c - first_;
    // Characters outside the strip are skipped without leaving a gap, since x moves only after a
    // drawn glyph.
    if (cell < 0 || cell >= cells_) continue;
    engine::Sprite* glyph = engine::Sprite::create(
        picture_, engine::Rect(static_cast<float>(cell) * cellWidth_, 0.0f, cellWidth_, cellHeight_));
    glyph->setAnchorPoint({0.0f, 0.0f});
    glyph->setPosition(x, 0.0f);
    addChild(glyph);
    x += cellWidth_;
  }
  // The size follows the drawn glyphs, so the centre anchor keeps fitting when the text changes
  // length.
  setContentSize({x, cellHeight_});
}
