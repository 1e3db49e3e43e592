#pragma once
// A queued play of a fighter's passive skill and the fighter it is aimed at.
class Actor;

struct PassivePlayInfo {
  Actor* actor = nullptr;
  Actor* target = nullptr;
};
