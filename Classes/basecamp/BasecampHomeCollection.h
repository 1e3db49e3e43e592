#pragma once
// The shared collection window of the hub.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class BasecampHomeCollection : public CommonLayer, public SharedWindow<BasecampHomeCollection> {
 public:
  // Makes the window ready to be shown again and gives it back; its rows, and their
  // order, come with the collection screen.
  BasecampHomeCollection* refresh(bool reorder);

 private:
  friend class SharedWindow<BasecampHomeCollection>;
  BasecampHomeCollection() = default;
};
