#pragma once
// What the two multi-colour labels share: their creation with the text's look, the text
// itself and its refusal of a null text. `Label` supplies initWithText, setString of a
// std::string and find(text, start, end).
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

template <class Label>
class MultiColorLabelBase : public engine::Layer {
 public:
  static Label* create(const std::string& text, int alignment, int fontSize, int width,
                       const engine::Color3B& defaultColor, float lineGap) {
    auto* label = new Label();
    return engine::autoreleasedOrNull(
        label, label->initWithText(text, alignment, fontSize, width, defaultColor, lineGap));
  }
  static Label* create(const std::string& text, int fontSize, int width,
                       const engine::Color3B& defaultColor, float lineGap) {
    return create(text, 0, fontSize, width, defaultColor, lineGap);
  }

  // A null text is refused (logged).
  void setString(const char* text) {
    if (!text) {
      engine::logWarning("Invalid string");
      return;
    }
    static_cast<Label*>(this)->setString(std::string(text));
  }
  const std::string& getString() const { return m_text; }
  // Where `text` first starts; -1 when absent.
  int find(const std::string& text) const {
    int start = -1;
    int end = -1;
    static_cast<const Label*>(this)->find(text, start, end);
    return start;
  }

 protected:
  MultiColorLabelBase() = default;

  std::string m_text;
};
