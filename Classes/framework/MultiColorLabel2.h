#pragma once
// The operations of MultiColorLabel on one LabelTTFMultiColor: a single picture of
// the text with a highlighted and a nickname overlay (chat lines and the ticker).
// Ranges are byte offsets into the UTF-8 text. The alignment, width and line gap do not
// change the layout.
#include <string>

#include "framework/MultiColorLabelBase.h"

class LabelTTFMultiColor;

class MultiColorLabel2 : public MultiColorLabelBase<MultiColorLabel2> {
 public:
  using MultiColorLabelBase::find;
  using MultiColorLabelBase::setString;
  // A changed text goes to the label, the same text only restores full opacity; the
  // layer then takes the label's size with the label at its centre.
  void setString(const std::string& text);
  // Nothing to lay out: the label draws the whole text.
  void updateLabel() {}
  void updateMainLabel();

  void setDefaultColor(const engine::Color3B& color);
  // Bytes start to end inclusive, shown at the next updateMainLabel().
  void setColor(const engine::Color3B& color, int start, int end);
  // Bytes start to end - 1.
  void setNicknameColor(const engine::Color3B& color, int start, int end);
  // `highlight` from the first "[" to the first "]"; the rest keeps the label's colour
  // (setDefaultColor).
  void setMultiColor(const engine::Color3B& highlight, const engine::Color3B& defaultColor);
  // The first occurrence of `text` as its first and last byte; returns start, -1
  // for both when absent.
  int find(const std::string& text, int& start, int& end) const;
  // Colours the first occurrence and redraws; false when absent.
  bool findSetColor(const std::string& text, const engine::Color3B& color);

  // The label and both overlays fade out over 2 s, stop fading, or show at once.
  void fadeOut();
  void fadeOutStop();
  void fadeIn();

  float getWidth() const;
  engine::Rect getColorRect() const { return engine::Rect(); }
  LabelTTFMultiColor* getLabel() const { return m_label; }

 private:
  friend class MultiColorLabelBase<MultiColorLabel2>;
  MultiColorLabel2() = default;
  bool initWithText(const std::string& text, int alignment, int fontSize, int width,
                    const engine::Color3B& defaultColor, float lineGap);
  void fitToLabel();
  // The label and its two overlays.
  template <class Visit>
  void forEachPart(Visit visit);

  LabelTTFMultiColor* m_label = nullptr;
};
