/*
 * Builds a line of text as one sprite per character, cut from a strip of equal cells. create
 * stores the strip and cell sizes, then hands over to setString, which drops the old sprites and
 * lays out new ones from the left.
 */
#include "engine/scene/LabelAtlas.h"

#include <climits>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& picture, float cellWidth,
                               float cellHeight, char firstCharacter) {
  auto* label = new LabelAtlas();
  label->picture_ = picture;
  label->cellWidth_ = cellWidth;
  label->cellHeight_ = cellHeight;
  label->first_ = firstCharacter;
  const TextureCache::Picture& found =
      Director::getInstance()->getTextureCache()->getPicture(picture);
  label->cells_ = found.sizeKnown && cellWidth > 0.0f
                      ? static_cast<int>(found.pixelSize.width / cellWidth)
                      : INT_MAX;  // a missing strip is as long as any text
  label->setAnchorPoint({0.5f, 0.5f});
  // Must come after the fields above, because setString reads them to cut and place the sprites.
  label->setString(text);
  return autoreleased(label);
}

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  removeAllChildren();
  float x = 0.0f;
  for (char c : text) {
    // With '0' as first character, '7' gives cell 7, cut from 7 cell widths in; '/' gives -1 and
    // is skipped without moving x, so it leaves no gap.
    const int cell = c - first_;
    if (cell < 0 || cell >= cells_) continue;
    Sprite* glyph = Sprite::create(
        picture_, Rect(static_cast<float>(cell) * cellWidth_, 0.0f, cellWidth_, cellHeight_));
    glyph->setAnchorPoint({0.0f, 0.0f});
    glyph->setPosition(x, 0.0f);
    addChild(glyph);
    x += cellWidth_;
  }
  setContentSize({x, cellHeight_});
}

}  // namespace engine
