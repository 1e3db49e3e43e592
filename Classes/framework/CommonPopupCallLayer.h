#pragma once
// The face of every popup caller: it hears which button of which popup kind was
// pressed, and it switches all of its own touch handling when the first popup opens
// and the last one closes.
//
// Popups hold their caller through a Handle: a caller that is destroyed, or that is a
// node no longer on the stage, is never called again.
#include <memory>

class CommonPopupCallLayer {
 public:
  class Handle {
   public:
    Handle() = default;
    // The caller, or null when it is gone or has left the stage.
    CommonPopupCallLayer* get() const;

   private:
    friend class CommonPopupCallLayer;
    explicit Handle(std::weak_ptr<CommonPopupCallLayer*> link) : link_(std::move(link)) {}
    std::weak_ptr<CommonPopupCallLayer*> link_;
  };

  CommonPopupCallLayer();
  CommonPopupCallLayer(const CommonPopupCallLayer&) = delete;
  CommonPopupCallLayer& operator=(const CommonPopupCallLayer&) = delete;
  virtual ~CommonPopupCallLayer();

  // The default answer: closes the popup, and for kinds 1, 2 (any tag but 0), 3 goes
  // back to the title after clearing the loaded data, for 2 with tag 0 resends the
  // kept request, for 40 and 41 goes to the hub.
  virtual void callback_PopupButton(int kind, int tag);
  virtual void callback_allTouchEnable(bool enabled) = 0;

  Handle handle() const { return Handle(link_); }

 private:
  std::shared_ptr<CommonPopupCallLayer*> link_;
};
