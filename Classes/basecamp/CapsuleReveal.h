#pragma once
// The capsule reveal shown over the capsule house and the raid workshop: the room rises,
// a single monster has the machine play first, then each drawn monster comes out of a
// ball with its stars and its name, and the check button goes on to the next one. A
// touch while a ball plays skips to its end. Drawn ids the monster table does not know
// are passed over; when none is left the owner's end callback closes the reveal.
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {
class Layer;
class Menu;
class MenuItem;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
struct monData;

class CapsuleReveal {
 public:
  // Adds the hidden reveal layer to `owner` at `zOrder`: `size` is its design size, shown
  // at `scale`; `glowBlend` (a BlendType) is the machine glow's; `checkButton` goes into
  // the check menu, bottom centre. `onEnd` is called when no monster is left to show.
  void build(engine::Node* owner, int zOrder, float scale, const engine::Size& size, int glowBlend,
             engine::MenuItem* checkButton, std::function<void()> onEnd);
  // Shows the layer and reveals `monsterIds` in order: the machine first for a single
  // one, else the first ball after a second.
  void start(std::vector<int> monsterIds);
  // A touch on the reveal: skips the ball that plays.
  void touch();
  // The check button: true when the next monster comes; after the last the hub music
  // comes back, the queue is emptied and false returned.
  bool next();
  // The id when the reveal was of a single monster still shown, else 0.
  int singleMonster() const;
  // Hides the layer and lowers the room; what was revealed is removed.
  void close();

  engine::Layer* layer() const { return m_layer; }
  engine::Menu* checkMenu() const { return m_checkMenu; }
  bool isRunning() const { return m_running; }
  const std::vector<int>& queue() const { return m_queue; }
  const std::vector<engine::RefPtr<engine::Node>>& nodes() const { return m_nodes; }

 private:
  void playMachine();
  void playBall();
  // The first queued monster with a table row; ids without one are dropped.
  const monData* currentRow();
  // The monster, its stars and its name; at once for a negative ball length, else as a
  // ball of that length opens.
  void addRevealed(const monData& row, float length);
  void addNode(engine::Node* node, int zOrder);
  void clearNodes();
  void stopTimers();
  void showCheck();
  void roomRaised();

  engine::Layer* m_layer = nullptr;
  engine::Size m_size;
  engine::Sprite* m_room = nullptr;
  engine::SkeletonAnimation* m_ball = nullptr;
  engine::SkeletonAnimation* m_machines[2] = {nullptr, nullptr};
  engine::Menu* m_checkMenu = nullptr;
  std::function<void()> m_onEnd;
  std::vector<int> m_queue;
  int m_total = 0;
  std::vector<engine::RefPtr<engine::Node>> m_nodes;
  bool m_running = false;
  // Past the middle of the ball: its opening sound has played.
  bool m_late = false;
};
