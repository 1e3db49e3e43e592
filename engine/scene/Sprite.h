#pragma once
// A picture on screen. The picture is found through the file search paths; a missing
// one still gives a sprite, showing a placeholder (see TextureCache), so every screen
// builds without the art.
#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;

class Sprite : public Node {
 public:
  // The shader programs a sprite draws with: the standard one, and one that draws
  // the picture's brightness alone (a locked or unavailable look).
  static constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
  static constexpr const char* kShaderGrey = "ShaderPositionTextureGrey";

  // Public for createAndInit; build nodes with create().
  Sprite();
  // A sprite without a picture.
  static Sprite* create();
  static Sprite* create(const std::string& fileName);
  // Shows the part `rect` (in points) of the picture.
  static Sprite* create(const std::string& fileName, const Rect& rect);
  // A picture cut from a loaded atlas has no file of its own; its frame name is looked
  // up like a file name.
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  // A picture of a label's text as it stands now (its own copy: later changes of the
  // label do not show); null without a label.
  static Sprite* createWithLabel(const Label* label);

  // Shows another picture; the content size follows it.
  void setTexture(const std::string& fileName);
  // The name the picture was asked for by (file or frame name), empty without one.
  const std::string& getTextureName() const { return textureName_; }
  bool isFrameName() const { return frameName_; }
  // True when the picture is missing and a placeholder stands in for it.
  bool isPlaceholder() const { return placeholder_; }
  const Rect& getTextureRect() const { return textureRect_; }
  // Shows only `rect` (in points) of the current picture; the size follows it.
  void setTextureRect(const Rect& rect);
  // Shows a picture of the label's text as it stands now; the size follows it.
  void setLabelTexture(const Label& label);
  // The text rendered into the picture of a sprite made from a label.
  const std::string& getRenderedText() const { return renderedText_; }

  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  // Grey drawing switches to kShaderGrey, which ignores colour and opacity.
  void setShaderProgram(const std::string& name) { shaderProgram_ = name; }
  const std::string& getShaderProgram() const { return shaderProgram_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

 protected:
  bool initWithPicture(const std::string& name, bool frameName);
  bool initWithPictureRect(const std::string& name, const Rect& rect);

 private:
  std::string textureName_;
  bool frameName_ = false;
  bool placeholder_ = false;
  Rect textureRect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  std::string renderedText_;
  BlendFunc blendFunc_;
  std::string shaderProgram_ = kShaderPositionTextureColor;
};

}  // namespace engine
