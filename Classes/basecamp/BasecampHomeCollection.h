#pragma once
// The shared collection window of the hub.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class BasecampHomeCollection : public CommonLayer, public SharedWindow<BasecampHomeCollection> {
 private:
  friend class SharedWindow<BasecampHomeCollection>;
  BasecampHomeCollection() = default;
};
