#pragma once
// The shared monster book.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class MonsterBook : public CommonLayer, public SharedWindow<MonsterBook> {
 private:
  friend class SharedWindow<MonsterBook>;
  MonsterBook() = default;
};
