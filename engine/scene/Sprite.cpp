/*
 * Keeps what a sprite shows: a picture's name or a label's text, the rectangle shown, and a
 * content size that follows that rectangle. Pictures named by file and by frame both go through
 * setTexture, which takes their size from the director's texture cache; no pixels are loaded here.
 */
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
  auto* sprite = new Sprite();
  return autoreleasedOrNull(sprite, sprite->initWithPicture(fileName, false));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
  auto* sprite = new Sprite();
  return autoreleasedOrNull(sprite, sprite->initWithPictureRect(fileName, rect));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto* sprite = new Sprite();
  return autoreleasedOrNull(sprite, sprite->initWithPicture(frameName, true));
}

Sprite* Sprite::createWithLabel(const Label* label) {
  if (!label) return nullptr;
  Sprite* sprite = create();
  if (!sprite) return nullptr;
  sprite->setLabelTexture(*label);
  sprite->setColor(label->getColor());
  return sprite;
}

void Sprite::setLabelTexture(const Label& label) {
  textureName_.clear();
  placeholder_ = false;
  renderedText_ = label.getString();
  const Size& size = label.getContentSize();
  textureRect_ = Rect(0, 0, size.width, size.height);
  setContentSize(size);
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

bool Sprite::initWithPicture(const std::string& name, bool frameName) {
  if (!init()) return false;
  frameName_ = frameName;
  setTexture(name);
  return true;
}

bool Sprite::initWithPictureRect(const std::string& name, const Rect& rect) {
  if (!initWithPicture(name, false)) return false;
  // Must come after initWithPicture, whose setTexture call selects the whole picture and would
  // overwrite this rectangle.
  setTextureRect(rect);
  return true;
}

void Sprite::setTexture(const std::string& fileName) {
  textureName_ = fileName;
  // An empty name means no picture, so the cache is not asked and logs no warning about it.
  if (fileName.empty()) {
    placeholder_ = false;
    textureRect_ = Rect();
    setContentSize(Size());
    return;
  }
  TextureCache* cache = Director::getInstance()->getTextureCache();
  // This lookup leaves an entry in the cache, even for a missing picture, so getContentSize below
  // finds it without searching for the file again.
  placeholder_ = !cache->getPicture(fileName).sizeKnown;
  const Size size = cache->getContentSize(fileName);
  textureRect_ = Rect(0, 0, size.width, size.height);
  setContentSize(size);
}

}  // namespace engine
