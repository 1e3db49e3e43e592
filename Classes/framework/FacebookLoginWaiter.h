#pragma once
// A window that waits for the platform's Facebook login answer while it is the running
// scene's current layer.
class FacebookLoginWaiter {
 public:
  virtual ~FacebookLoginWaiter() = default;
  virtual void callback_facebookLogin(bool success) = 0;
};
