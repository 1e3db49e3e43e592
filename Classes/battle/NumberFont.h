#pragma once
// A font of digit pictures for the numbers that float over fighters: the picture
// "<name>.png" holds the digits side by side, and "<name>.json" tells each digit's
// left and right edge and the common height. Read once per name.
#include <map>
#include <memory>
#include <string>

class NumberFont {
 public:
  struct NumberInfo {
    float start = 0.0f;
    float end = 0.0f;
  };

  // Null (logged) when either file is missing or the description is malformed.
  static std::shared_ptr<const NumberFont> load(const std::string& name);

  const std::string& getPicture() const { return picture_; }
  float getHeight() const { return height_; }
  // The glyph of one character; null for one the font lacks.
  const NumberInfo* find(char digit) const;

 private:
  std::string picture_;
  float height_ = 0.0f;
  std::map<char, NumberInfo> glyphs_;
};
