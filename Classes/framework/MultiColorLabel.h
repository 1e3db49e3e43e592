#pragma once
// A text of one label per character, laid out by its own line breaking, so that any
// range of characters can take its own colour (prices and names in popup messages).
// Lines go downwards from the layer's origin; a line breaks after the character that
// makes it wider than the width, and after every line feed.
#include <string>
#include <vector>

#include "framework/MultiColorLabelBase.h"

namespace engine {
class Label;
}

// A width of 0 means the window's width.
class MultiColorLabel : public MultiColorLabelBase<MultiColorLabel> {
 public:
  using MultiColorLabelBase::find;
  using MultiColorLabelBase::setString;
  // A changed text is laid out again; the same text only restores full opacity.
  void setString(const std::string& text);
  void updateLabel();
  void setDefaultColor(const engine::Color3B& color) { m_defaultColor = color; }
  // Characters a to n inclusive; nothing for a range outside the text or (0, 0).
  void setColor(const engine::Color3B& color, int a, int n);
  // Characters start to end - 1, cut to the text (a nickname may be longer than
  // the line shows).
  void setNicknameColor(const engine::Color3B& color, int start, int end);
  // The default colour for the text, `highlight` from the first "[" to the first "]"
  // after it, brackets included.
  void setMultiColor(const engine::Color3B& highlight, const engine::Color3B& defaultColor);
  // The first place where `text` occurs, as character indexes; -1 for both when absent.
  void find(const std::string& text, int& start, int& end) const;
  bool findSetColor(const std::string& text, const engine::Color3B& color);
  // Every character fades to transparent over 2 s.
  void fadeOut();
  // Coloured ranges have no rectangle of their own.
  engine::Rect getColorRect() const { return engine::Rect(); }
  // The sum of the characters' widths.
  float getWidth() const;
  int getCharacterCount() const { return static_cast<int>(m_characters.size()); }
  engine::Label* getCharacter(int index) const { return m_characters.at(index); }

 private:
  friend class MultiColorLabelBase<MultiColorLabel>;
  MultiColorLabel() = default;
  bool initWithText(const std::string& text, int alignment, int fontSize, int width,
                    const engine::Color3B& defaultColor, float lineGap);

  int m_fontSize = 12;
  int m_width = 0;
  engine::Color3B m_defaultColor;
  int m_alignment = 0;
  float m_lineGap = 0;
  std::vector<engine::Label*> m_characters;
};
