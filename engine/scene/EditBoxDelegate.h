#pragma once
// What an edit box tells its owner: editing began and ended, the text changed, and the
// return key was pressed.
#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
  virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
  virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine
