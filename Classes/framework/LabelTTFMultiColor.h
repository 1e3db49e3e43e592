#pragma once
// A one-picture text label with two coloured overlays: a highlighted range drawn over
// the characters it repeats, and a nickname range drawn over the start of the text.
// Ranges are byte offsets into the UTF-8 text; each is clamped to the text and
// widened to whole characters, so a range never reads past the end nor cuts a letter.
// Setting a range does not redraw: the next updateTexture() does.
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class LabelTTFMultiColor : public engine::Sprite {
 public:
  // The most bytes an overlay holds; a longer range ends on the last whole letter.
  static constexpr size_t kMaxRangeBytes = 1023;

  struct FontDefinition {
    std::string fontName = "Helvetica";
    float fontSize = 12;
    engine::Size dimensions;
    engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT;
    engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP;
    engine::Color3B fillColor;
    bool shadow = false;
    engine::Size shadowOffset;
    float shadowOpacity = 0;
    bool stroke = false;
    engine::Color3B strokeColor;
    float strokeSize = 0;
  };

  static LabelTTFMultiColor* create();
  static LabelTTFMultiColor* create(const std::string& text, const std::string& font, float size);
  static LabelTTFMultiColor* create(const std::string& text, const std::string& font, float size,
                                    const engine::Size& dimensions,
                                    engine::TextHAlignment hAlignment);
  static LabelTTFMultiColor* create(const std::string& text, const std::string& font, float size,
                                    const engine::Size& dimensions,
                                    engine::TextHAlignment hAlignment,
                                    engine::TextVAlignment vAlignment);
  static LabelTTFMultiColor* createWithFontDefinition(const std::string& text,
                                                      const FontDefinition& definition);

  // A changed text shows at full opacity without either overlay.
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  // The setters below redraw only when the value changed and there is text.
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return m_definition.fontName; }
  void setFontSize(float size);
  float getFontSize() const { return m_definition.fontSize; }
  void setDimensions(const engine::Size& dimensions);
  void setHorizontalAlignment(engine::TextHAlignment alignment);
  void setVerticalAlignment(engine::TextVAlignment alignment);
  void setFontFillColor(const engine::Color3B& color, bool update);
  const engine::Color3B& getFontFillColor() const { return m_definition.fillColor; }
  void enableShadow(const engine::Size& offset, float opacity, bool update);
  void disableShadow(bool update);
  void enableStroke(const engine::Color3B& color, float size, bool update);
  void disableStroke(bool update);
  void setTextDefinition(const FontDefinition& definition);
  const FontDefinition& getTextDefinition() const { return m_definition; }

  // Draws the text, then the overlays that are set.
  void updateTexture();

  // Bytes a..b inclusive; ignored for a negative end or b <= a.
  void setMultiColor(const engine::Color3B& color, int a, int b);
  void setNickColor(const engine::Color3B& color, int a, int b);
  const std::string& getMultiColorText() const { return m_multiColorText; }
  const std::string& getMultiColorPrefix() const { return m_multiColorPrefix; }
  const std::string& getNickText() const { return m_nickText; }
  engine::Sprite* getMultiColorSprite() const { return m_multiColorSprite; }
  engine::Sprite* getNickSprite() const { return m_nickSprite; }

  std::string description() const;

 protected:
  LabelTTFMultiColor() = default;
  bool initWithDefinition(const std::string& text, const FontDefinition& definition);

 private:
  // A label of `text` as this one draws it; only measured and copied, never shown.
  engine::Label* render(const std::string& text) const;
  // The range a..b cut to whole letters of the text; false when nothing is left.
  bool clampRange(int a, int b, size_t& start, size_t& length) const;
  void redrawIfShown();
  engine::Sprite* makeOverlay();

  std::string m_text;
  FontDefinition m_definition;
  std::string m_multiColorText;
  std::string m_multiColorPrefix;
  engine::Color3B m_multiColor;
  engine::Sprite* m_multiColorSprite = nullptr;
  std::string m_nickText;
  engine::Color3B m_nickColor;
  engine::Sprite* m_nickSprite = nullptr;
};
