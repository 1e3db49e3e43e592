#pragma once
// The one event-script (dialogue) layer. It moves onto the screen that plays a script
// and keeps that screen's touch off while it is attached. A script is one event of the
// event table: row by row a speaker's portrait, name plate and text, the text revealed
// line by line (one strip per rendered line, 0.5 s each), waiting for a tap at the end
// of each paragraph and of each page of three lines. When the script ends the delegate
// hears which event ended, after the layer has left its screen, so it may start the next.
#include <set>
#include <vector>

#include "core/EventData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "world/EventPortrait.h"

class EventLayerDelegate;

namespace engine {
class Menu;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class EventLayer : public engine::Layer {
 public:
  static constexpr int kQuestBannerTag = 0;
  static constexpr int kLinesPerPage = 3;

  static EventLayer* pEventLayer;
  static EventLayer* sharedDirector();

  // Starts the script of that event-table id; false when the table has no such event
  // or it has no rows. Id 0 ends the running script and tells the delegate which one
  // ended (0 when none was set).
  bool setEventID(int eventId);
  // True from a successful setEventID until the script ends.
  bool isEventPlaying() const { return m_playing; }

  // Moves onto `layer` at `zOrder`: the layer's touch goes off (for a CommonScene its
  // current layer's, or its own without one), this layer's comes on, the top bar is
  // made untouchable and `delegate` (not owned) hears of the script's end.
  void addTo(engine::Node* layer, EventLayerDelegate* delegate, int zOrder);
  // Undoes addTo without ending the script; without a parent it does nothing.
  void removeUI();

  // The start script of the quest, with the sliding "newquest" banner when `banner`;
  // false when the quest or its script is missing.
  bool setQuestIDStart(int questId, bool banner);
  // The finish script of the quest; false when the quest or its script is missing.
  bool setQuestIDFinish(int questId);

  // Builds the current row: speaker, strips, stops.
  void drawEvent();
  // Goes on to the next strip without a tap; false at a stop or after the last strip.
  bool nextRow();
  // Goes on at a stop: completes the strip, continues below, turns the page or moves to
  // the next row; false after the last strip of the last row.
  bool nextSequence();
  void activeLabelProgressTick(float dt);
  // The banner has slid in: it switches to its resting animation.
  void newQuestSFX(engine::Node* banner);

  void setTouchEnabled(bool enabled) override;
  void onTouchEnded(engine::Touch* touch) override;

  // What the screen shows, for the screens that wait on it.
  const EventDetailData* getCurrentRow() const;
  using Strips = std::vector<engine::RefPtr<engine::ProgressTimer>>;
  const Strips& getStrips() const { return m_allStrips; }
  const Strips& getShownStrips() const { return m_shownStrips; }
  const std::set<int>& getStops() const { return m_stops; }
  int getPage() const { return m_page; }
  const EventPortrait& getSpeaker() const { return m_speaker; }
  engine::Sprite* getSkipButton() const { return m_skipButton; }
  engine::Sprite* getNextMark() const { return m_nextMark; }
  engine::Node* getQuestBanner() const;

 private:
  EventLayer() = default;
  bool init() override;
  static void setParentTouch(engine::Node* parent, bool enabled);
  void removeStrips();
  void showStrip(int index);
  void fillCurrentStrip();
  bool currentStripFull() const;
  void endFromTap();
  void showQuestBanner(int nameTextId);
  void removeQuestBanner();

  engine::Layer* m_content = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::Sprite* m_scriptBox = nullptr;
  engine::Sprite* m_nextMark = nullptr;
  engine::Sprite* m_skipButton = nullptr;

  // A copy: a reload may empty the table while a script is set.
  EventData m_script;
  bool m_playing = false;
  int m_rowSequence = 0;
  EventPortrait m_speaker;
  // Strips are children of the content layer only while shown, so the row holds them.
  Strips m_allStrips;
  Strips m_shownStrips;
  int m_page = 0;
  std::set<int> m_stops;
  engine::ProgressTimer* m_currentStrip = nullptr;

  EventLayerDelegate* m_delegate = nullptr;
};
