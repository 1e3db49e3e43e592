/*
 * Gives a scene root its working life: entering attaches the shared managers, the end of the
 * fade-in starts the music picked from the scene id in GameData, and leaving ends the chat timer
 * and takes down the event UI. Server replies go to the current layer if one is set, otherwise to
 * the base class. A chat message is turned into a ticker line, cut to a measured width and shown
 * by two parallel sequences on the label and its strip, which setChattingSimpleLabel must have
 * built first. Scene changes pass through GameData, whose ids are written before the loading scene
 * is created.
 */
#include "framework/CommonScene.h"

#include "core/DungeonMonsterData.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/UserDefault.h"
#include "framework/ChatTickerLine.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/LabelTTFMultiColor.h"
#include "framework/LanguageFont.h"
#include "framework/MultiColorLabel2.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ReplaceTempScene.h"
#include "framework/SceneId.h"
#include "framework/TableVersions.h"
#include "network/WebsocketManager.h"
#include "world/EventLayer.h"

namespace {

constexpr int kServerStateUpdate = 1;
constexpr int kServerStateMaintenance = 9;
constexpr int kTextUpdateNeeded = 213;
constexpr int kTextMaintenance = 214;
constexpr int kTextTableOutdated = 218;
constexpr int kTextRetry = 13;
constexpr int kTextBackToTitle = 14;

constexpr int kTickerFontSize = 12;
constexpr float kTickerMargin = 20.0f;
constexpr float kTickerShownSeconds = 12.0f;
constexpr float kTickerBackgroundFadeSeconds = 2.0f;
// Below this the ticker has faded too far to be tapped.
constexpr engine::GLubyte kTickerTouchableOpacity = 100;
const engine::Vec2 kTickerTextOffset(5.0f, -7.0f);
const engine::Color3B kTickerTextColor(226, 239, 248);
const char* const kChattingCheckKey = "chattingConnectCheckTick";

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

// Maps a key index to its storage key through GameData; `defaultValue` comes back when nothing has
// been stored under that key.
int storedInteger(int keyIndex, int defaultValue) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex),
                                                              defaultValue);
}

}  // namespace

CommonScene::CommonScene() = default;

CommonScene::~CommonScene() {
  // Cleared here so that children destroyed by the next call no longer find a current layer.
  // Removing them in this body also means they go while the members of this class still exist; the
  // base destructor runs after those are gone.
  m_pCurrentLayer = nullptr;
  removeAllChildren();
}

void CommonScene::onEnter() {
  CommonLayer::onEnter();
  PopupManager* popups = PopupManager::sharedDirector();
  // Windows left open by the scene before are dropped before the popup stack is attached to this
  // one.
  popups->clearAllPopup();
  SoundManager::getInstance()->addTo(this);
  // Z-order 50 against 30 for the popup stack draws the busy indicator over open popups.
  DataLoadingIndicate::getInstance()->addTo(this, kBusyIndicatorZOrder);
  popups->addTo(this, kPopupStackZOrder);
  LongTouchChecker::sharedDirector()->addTo(this);
  setKeypadEnabled(true);
}

void CommonScene::onEnterTransitionDidFinish() {
  playSceneMusic();
  CommonLayer::onEnterTransitionDidFinish();
}

// Reads currentSceneId, which replaceScene wrote before the fade began. A battle keeps the field
// music of its map unless the monster met is of boss grade.
void CommonScene::playSceneMusic() {
  const GameData& data = *GameData::sharedDirector();
  int music = 0;
  switch (data.currentSceneId) {
    case SceneId_Hub:
    case SceneId_TutorialHub:
      music = SoundId_HubMusic;
      break;
    case SceneId_WorldMap:
      music = SoundId_WorldMapMusic;
      break;
    case SceneId_Dungeon:
    case SceneId_TutorialDungeon:
      music = fieldMusicOf(data.mapSound);
      break;
    case SceneId_Battle:
    case SceneId_TutorialBattle:
      music = data.appearMonKind == DungeonMonsterData::kBossGrade ? SoundId_BossMusic
                                                                   : fieldMusicOf(data.mapSound);
      break;
    default:
      // Scenes not listed start no music here; after replaceScene has stopped the old track they
      // stay silent unless something else plays.
      return;
  }
  SoundManager::getInstance()->playSound(music);
}

void CommonScene::onExit() {
  unschedule(kChattingCheckKey);
  CommonLayer::onExit();
  EventLayer::sharedDirector()->removeUI();
}

void CommonScene::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_pCurrentLayer) m_pCurrentLayer->setTouchEnabled(enabled);
}

void CommonScene::callback_network(int requestId, int subId) {
  // An open window asked; the reply is its own.
  if (CommonLayer* window = getCurrentLayer()) {
    window->callback_network(requestId, subId);
    return;
  }
  CommonLayer::callback_network(requestId, subId);
}

void CommonScene::callback_downloadComplete(const std::string& /*fileName*/) {}

// Goes through the virtual setTouchEnabled, so the current layer follows the switch too.
void CommonScene::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void CommonScene::callback_network_websocket(const ReceivedData& message) {
  // A scene that built no ticker drops chat messages here.
  if (!m_pChattingLabel || !m_pChattingBackground) return;
  ChatTickerLine line;
  // A message that yields no line leaves the text on show and its running wait untouched.
  if (!ChatTickerLine::lineFor(message, line)) return;
  MultiColorLabel2* label = m_pChattingLabel.get();
  label->setString(ChatTickerLine::fitToWidth(
      line.text, m_chattingWidthLimit,
      [this](const std::string& text) { return measureChattingText(text); }));
  label->setDefaultColor(line.defaultColor);
  if (line.setsHighlight) label->setMultiColor(line.highlight, line.secondColor);
  // The nickname stands at the start of the text and its length is counted in bytes, not
  // characters, so a name of two three-byte letters colours the range 0 to 6.
  if (line.nicknameBytes > 0) {
    label->setNicknameColor(ChatTickerLine::kNicknameColor, 0,
                            static_cast<int>(line.nicknameBytes));
  }
  if (line.setsTag) label->setTag(line.tag);
  showChattingText();
}

void CommonScene::setChattingSimpleLabel(engine::Node* parent, const engine::Vec2& position,
                                         float width) {
  if (!parent) return;
  // With a width of 300 the text may take 280.
  m_chattingWidthLimit = width - kTickerMargin;
  engine::Sprite* background = engine::Sprite::create("main_chatting_domain.png");
  // The anchor is the middle of the left edge, so `position` marks the strip's left end and the
  // scaling below stretches it to the right.
  background->setAnchorPoint({0.0f, 0.5f});
  background->setPosition(position);
  background->setVisible(false);
  const float pictureWidth = background->getContentSize().width;
  // A picture 200 wide asked to fill 300 is scaled by 1.5; the check avoids dividing by zero for
  // an empty picture.
  if (pictureWidth > 0) background->setScaleX(width / pictureWidth);
  parent->addChild(background, 0);
  m_pChattingBackground = background;

  MultiColorLabel2* label =
      MultiColorLabel2::create("", kTickerFontSize, 0, engine::Color3B(255, 255, 255), 0);
  label->setPosition(position + kTickerTextOffset);
  // Added to `parent` and not to the strip, otherwise the strip's horizontal scale would stretch
  // the letters.
  parent->addChild(label);
  label->setMultiColor(kTickerTextColor, kTickerTextColor);
  label->setVisible(false);
  m_pChattingLabel = label;

  WebsocketManager::getInstance()->connect();

  // Candidate texts are tried on a separate label, so the visible one is set once, with the final
  // text.
  engine::Label* measure = engine::Label::createWithTTF("", currentLanguageFont(), kTickerFontSize);
  measure->setVisible(false);
  parent->addChild(measure);
  m_pChattingMeasureLabel = measure;

  // onExit unschedules by this same key, so both places must keep using it.
  schedule([this](float dt) { chattingConnectCheckTick(dt); }, 1.0f, kChattingCheckKey);
}

void CommonScene::chattingConnectCheckTick(float /*dt*/) {
  WebsocketManager::getInstance()->chattingConnectCheck();
}

bool CommonScene::isChattingTickerTouched(const engine::Vec2& worldPoint) const {
  if (!m_pChattingLabel || !m_pChattingLabel->getParent() || !m_pChattingLabel->isVisible() ||
      m_pChattingLabel->getLabel()->getOpacity() <= kTickerTouchableOpacity) {
    return false;
  }
  // The bounding box is in the parent's coordinates, so the world point is converted to the
  // parent's space, not the label's own.
  const engine::Vec2 at = m_pChattingLabel->getParent()->convertToNodeSpace(worldPoint);
  return m_pChattingLabel->getBoundingBox().containsPoint(at);
}

float CommonScene::measureChattingText(const std::string& text) {
  m_pChattingMeasureLabel->setString(text);
  return m_pChattingMeasureLabel->getContentSize().width;
}

// The text shows at once and stays 12 s; then the text fades out and the strip behind
// it fades over 2 s. A new message starts the wait again.
void CommonScene::showChattingText() {
  MultiColorLabel2* label = m_pChattingLabel.get();
  engine::Sprite* background = m_pChattingBackground.get();
  // Ends the wait of the message before. With messages at 0 s and 10 s, the old wait would
  // otherwise fade the new text at 12 s instead of 22 s.
  label->stopAllActions();
  background->stopAllActions();
  label->fadeOutStop();
  label->setVisible(true);
  background->setVisible(true);
  // An earlier fade may have left the strip partly or wholly transparent.
  background->setOpacity(255);
  label->fadeIn();
  label->updateMainLabel();
  label->runAction(
      engine::Sequence::create(engine::DelayTime::create(kTickerShownSeconds),
                               engine::CallFunc::create([label] { label->fadeOut(); })));
  // The strip is gone 14 s after the message: 12 s of waiting and 2 s of fading.
  background->runAction(
      engine::Sequence::create(engine::DelayTime::create(kTickerShownSeconds),
                               engine::FadeTo::create(kTickerBackgroundFadeSeconds, 0)));
}

void CommonScene::applicationDidEnterBackground() {}

void CommonScene::applicationWillEnterForeground() { GameUtil::callbackPlatformAccount(); }

void CommonScene::callback_account() {}

// The announced server state goes before the retry setting. With neither state set, a stored value
// below 0 leads to the title popup, while 0, a positive value or no entry offers a retry.
void CommonScene::network_error() {
  PopupManager* popups = PopupManager::sharedDirector();
  const int state = GameData::sharedDirector()->versionInfo.state;
  if (state == kServerStateUpdate) {
    popups->pushPopup(this, PopupType_UpdateNeeded, uiText(kTextUpdateNeeded));
  } else if (state == kServerStateMaintenance) {
    popups->pushPopup(this, PopupType_Maintenance, uiText(kTextMaintenance));
  } else if (storedInteger(UserDefaultKey_RetryNetworkMessage, 0) < 0) {
    popups->pushPopup(this, PopupType_NetworkErrorToTitle, uiText(kTextBackToTitle));
  } else {
    popups->pushPopup(this, PopupType_NetworkErrorRetry, uiText(kTextRetry));
  }
}

// Tables are compared before the server state, so an outdated table gives 1 even during
// maintenance. The first match returns, so at most one popup opens per call.
int CommonScene::version_check(bool showPopup) {
  const VersionInfo& announced = GameData::sharedDirector()->versionInfo;
  PopupManager* popups = PopupManager::sharedDirector();
  for (size_t i = 0; i < kTableVersionCount; ++i) {
    // The storage keys of the tables follow one another from UserDefaultKey_VerInfoMon, so their
    // order must match the index order of announcedTableVersion. A table never stored reads as -1
    // and differs from any other announced number.
    const int stored = storedInteger(UserDefaultKey_VerInfoMon + static_cast<int>(i), -1);
    // Any difference counts, also a stored version higher than the announced one.
    if (stored != announcedTableVersion(announced, i)) {
      if (showPopup) popups->pushPopup(this, PopupType_DataOutdated, uiText(kTextTableOutdated));
      return 1;
    }
  }
  if (announced.state == kServerStateUpdate) {
    if (showPopup) popups->pushPopup(this, PopupType_UpdateNeeded, uiText(kTextUpdateNeeded));
    return 2;
  }
  if (announced.state == kServerStateMaintenance) {
    if (showPopup) popups->pushPopup(this, PopupType_Maintenance, uiText(kTextMaintenance));
    return 3;
  }
  return 0;
}

// The RefPtr keeps the layer alive while it is current; passing null sends server replies back to
// the base class.
void CommonScene::setCurrentLayer(CommonLayer* layer) { m_pCurrentLayer = layer; }

void CommonScene::replaceScene(int sceneId) {
  stopAllActions();
  unscheduleAllCallbacks();
  SoundManager::getInstance()->stopSoundBGM();
  GameData* data = GameData::sharedDirector();
  // The old id must be copied before the next line overwrites it, and both must be set before
  // ReplaceTempScene::scene() runs.
  data->previousSceneId = data->currentSceneId;
  data->currentSceneId = sceneId;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeIntoLoadingSeconds, ReplaceTempScene::scene()));
}

void CommonScene::replaceScene2(engine::Node* node) {
  // The node's tag is taken as the scene id, so a button wired to this must carry one.
  if (node) replaceScene(node->getTag());
}
