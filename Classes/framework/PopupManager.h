#pragma once
// The stack of open popups. It sits on the running scene (every CommonScene moves it
// onto itself), dims everything below the popups, lets only the top popup take
// touches, and tells a popup's caller to switch its touch off when the first popup
// opens and on when the last one closes. Every popup open keeps the top bar
// untouchable.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "framework/PopupArgument.h"
#include "framework/PopupType.h"

namespace engine {
class LayerColor;
}
class CommonPopup;
class CommonPopupCallLayer;

class PopupManager : public engine::Layer {
 public:
  static constexpr engine::GLubyte kDimOpacity = 150;
  static constexpr float kAnimationSeconds = 0.2f;

  static PopupManager* sharedDirector();

  // Opens a popup of `kind` for `caller`; null (nothing opened) without a caller or
  // when the popup cannot be built.
  CommonPopup* pushPopup(CommonPopupCallLayer* caller, PopupType kind,
                         const PopupArgument& argument = PopupArgument());
  // Closes the top popup; false when none is open.
  bool popPopup(bool animate);
  CommonPopup* currentPopup() const;
  bool isPopupEmpty() const { return m_stack.empty(); }
  size_t getPopupCount() const { return m_stack.size(); }
  // Removes every popup at once; no caller is told.
  void clearAllPopup();
  void addTo(engine::Node* layer, int zOrder);

  engine::LayerColor* getDimLayer() const { return m_dimLayer; }

 private:
  PopupManager() = default;
  bool init() override;

  std::vector<engine::RefPtr<CommonPopup>> m_stack;
  engine::LayerColor* m_dimLayer = nullptr;
};
