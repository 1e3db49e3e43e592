#pragma once
// What the capsule reveals (the capsule house's and the raid workshop's) build alike: the
// stage with its room, ball and machine, and the drawn monster, its stars and its name.
// Sizes are the reveal layer's design size.
#include "engine/base/Types.h"

namespace engine {
class Label;
class Layer;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
struct monData;

namespace capsulereveal {

// How far the room rises into view while a reveal runs.
constexpr float kRoomRise = 256.0f;
constexpr int kStarZOrder = 1000;

struct Stage {
  engine::Sprite* room = nullptr;
  engine::SkeletonAnimation* ball = nullptr;
  // The machine and its glow; the glow's blending is the caller's.
  engine::SkeletonAnimation* machines[2] = {nullptr, nullptr};
};

// Adds the backdrop, the room (below the layer until it rises), the hidden ball and
// the machine to `layer`.
Stage addStage(engine::Layer* layer, const engine::Size& size);
// The rarity of the last form of the monster's evolution line, at least its own.
int finalRarity(const monData& row);
// The monster, idling where the ball opens.
engine::SkeletonAnimation* createMonster(const monData& row, const engine::Size& size);
// Star `index` of the top row; a star the monster reaches only by evolving looks apart.
engine::SkeletonAnimation* createStar(int index, const engine::Size& size);
const char* starLook(int index, int rarity);
// The monster's name at the top left.
engine::Label* createName(const monData& row, const engine::Size& size);
// Starts the name unseen and fades it in once the ball has opened.
void fadeInName(engine::Label* name);
// When, in a ball animation `length` long, star `index` shows, and when the reveal ends.
float starDelay(float length, int index);
float revealEnd(float length, int finalRarity);

}  // namespace capsulereveal
