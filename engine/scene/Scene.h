#pragma once
// The root of what the director shows: as large as the window.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  // Public for createAndInit; build nodes with create().
  Scene();
  static Scene* create();
  bool init() override;
};

}  // namespace engine
