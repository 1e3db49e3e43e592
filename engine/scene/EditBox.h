#pragma once
// A text-entry box on a background picture. The platform's keyboard edits the text;
// here the text is set directly (by the platform side or a test), cut to the maximum
// length in characters, and the return key is pressed with pressReturn().
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class EditBoxDelegate;
class Sprite;

class EditBox : public Node {
 public:
  enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO };
  enum class InputMode { ANY, EMAIL, NUMERIC, SINGLE_LINE };

  // Null when the background cannot be made.
  static EditBox* create(const Size& size, const std::string& backgroundFile);

  // Invalid UTF-8 bytes count as one character each.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& placeHolder) { placeHolder_ = placeHolder; }
  const std::string& getPlaceHolder() const { return placeHolder_; }
  // 0 or below: no limit.
  void setMaxLength(int characters);
  int getMaxLength() const { return maxLength_; }
  void setFontColor(const Color3B& color) { fontColor_ = color; }
  const Color3B& getFontColor() const { return fontColor_; }
  void setReturnType(ReturnType type) { returnType_ = type; }
  ReturnType getReturnType() const { return returnType_; }
  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  // Not owned.
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  Sprite* getBackground() const { return background_; }

  // The keyboard's return key.
  void pressReturn();
  // Opening the keyboard from code (as a tap on the box does) begins editing and
  // closing it ends editing; the delegate hears each once per change.
  void openKeyboard();
  void closeKeyboard();
  bool isKeyboardOpen() const { return keyboardOpen_; }

 private:
  EditBox() = default;
  bool initWithSize(const Size& size, const std::string& backgroundFile);
  void applyMaxLength();

  std::string text_;
  std::string placeHolder_;
  int maxLength_ = 0;
  Color3B fontColor_;
  ReturnType returnType_ = ReturnType::DEFAULT;
  InputMode inputMode_ = InputMode::ANY;
  EditBoxDelegate* delegate_ = nullptr;
  Sprite* background_ = nullptr;
  bool keyboardOpen_ = false;
};

}  // namespace engine
