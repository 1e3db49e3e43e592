#pragma once
// A line or block of text. Nothing is rendered, so the size is estimated the same way
// every time: each character (UTF-8 code point) is 0.6 x the font size wide, each line
// 1.2 x the font size high. With a width in `dimensions`, lines wrap at that width
// (by characters); "\n" always starts a new line. A label with dimensions is exactly
// that large (a height of 0 means as high as its lines).
#include <string>

#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  static constexpr float kCharacterWidthFactor = 0.6f;
  static constexpr float kLineHeightFactor = 1.2f;

  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Characters (code points) of the text; an invalid byte counts as one.
  int getStringLength() const;
  int getLineCount() const { return lineCount_; }

  const std::string& getFontFile() const { return fontFile_; }
  float getFontSize() const { return fontSize_; }
  void setFontSize(float fontSize);
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  void enableOutline(const Color4B& color, int size);
  bool hasOutline() const { return outlineSize_ > 0; }
  const Color4B& getOutlineColor() const { return outlineColor_; }
  int getOutlineSize() const { return outlineSize_; }
  void enableShadow(const Color4B& color, const Size& offset);
  bool hasShadow() const { return shadow_; }
  const Color4B& getShadowColor() const { return shadowColor_; }
  const Size& getShadowOffset() const { return shadowOffset_; }
  void disableEffects();

 protected:
  Label();
  bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

 private:
  void layOut();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12.0f;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  int lineCount_ = 1;

  Color4B outlineColor_;
  int outlineSize_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_;
  Size shadowOffset_;
};

}  // namespace engine
