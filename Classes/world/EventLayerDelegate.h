#pragma once
// A screen that plays event scripts hears here when one ends.
class EventLayerDelegate {
 public:
  virtual ~EventLayerDelegate() = default;
  virtual void notifyEventEnd(int eventId) = 0;
};
