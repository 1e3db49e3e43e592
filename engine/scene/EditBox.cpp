/*
 * Holds the text, length limit and keyboard state of an edit box and reports changes to an
 * optional delegate. The text is cut to the limit before the delegate sees it.
 */
#include "engine/scene/EditBox.h"

#include "engine/scene/EditBoxDelegate.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
  auto* box = new EditBox();
  return autoreleasedOrNull(box, box->initWithSize(size, backgroundFile));
}

bool EditBox::initWithSize(const Size& size, const std::string& backgroundFile) {
  if (!init()) return false;
  background_ = Sprite::create(backgroundFile);
  if (!background_) return false;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(size);
  background_->setAnchorPoint({0, 0});
  const Size& picture = background_->getContentSize();
  // Stretches the picture to fill the box: 200x50 in a 400x100 box is scaled by 2 both ways. An
  // empty picture would mean dividing by zero.
  if (picture.width > 0 && picture.height > 0) {
    background_->setScale(size.width / picture.width, size.height / picture.height);
  }
  addChild(background_);
  return true;
}

void EditBox::setText(const std::string& text) {
  text_ = text;
  applyMaxLength();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::setMaxLength(int characters) {
  maxLength_ = characters;
  applyMaxLength();
}

void EditBox::applyMaxLength() {
  if (maxLength_ <= 0) return;
  int characters = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    // Cuts before the first character over the limit, never inside one: with a limit of 2, "aéb"
    // (4 bytes) keeps 3 bytes, "aé".
    if (startsCharacter(text_[i]) && ++characters > maxLength_) {
      text_.resize(i);
      return;
    }
  }
}

void EditBox::pressReturn() {
  if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::openKeyboard() {
  if (keyboardOpen_) return;
  // Set before the delegate is told, so a nested call from it returns at once.
  keyboardOpen_ = true;
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
  if (!keyboardOpen_) return;
  keyboardOpen_ = false;
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

}  // namespace engine
