// The settings board's language page: five language buttons and OK; a change clears
// the loaded data and restarts at the title, which reads the texts again.
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/SceneId.h"
#include "modes/OptionLayer.h"

namespace {

// In the order of the language indices, since the index picks the picture, the tag and the value
// handed to setLanguage.
const char* const kLanguagePictures[kLanguageCount] = {"text_lang_ko.png", "text_lang_en.png",
                                                       "text_lang_jp.png", "text_lang_ch1.png",
                                                       "text_lang_ch2.png"};
// White leaves a picture's own colours; 100 of 255 dims the languages not chosen to about two
// fifths.
const engine::Color3B kChosen(255, 255, 255);
const engine::Color3B kOther(100, 100, 100);

}  // namespace

void OptionLayer::drawLanguageSetting() {
  m_page = Page_Language;
  showNodes(m_mainNodes, false);
  if (!m_languageNodes.empty()) {
    showNodes(m_languageNodes, true);
    // A choice left without OK is dropped: the page reopens with the language in use marked.
    m_chosenLanguageTag = Tag_FirstLanguage + m_currentLanguage;
    recolourLanguages();
    return;
  }
  m_currentLanguage = getLanguage();
  m_chosenLanguageTag = Tag_FirstLanguage + m_currentLanguage;
  for (int language = 0; language < kLanguageCount; ++language) {
    engine::Sprite* button = engine::Sprite::create("common_button_2.png");
    engine::Sprite* text = engine::Sprite::create(kLanguagePictures[language]);
    const engine::Size size = button->getContentSize();
    text->setPosition(size.width / 2, size.height / 2);
    button->addChild(text);
    // These are plain sprites on the board, not menu items, so menuButtonClicked never sees them;
    // onTouchBegan finds them by this tag.
    button->setTag(Tag_FirstLanguage + language);
    // Three to a row: index 4 falls in column 1 of the second row, at x 272 and y 180.
    button->setPosition(100.0f + 172.0f * static_cast<float>(language % 3),
                        language < 3 ? 240.0f : 180.0f);
    m_board->addChild(button);
    m_languageNodes.emplace_back(button);
  }
  engine::MenuItemSprite* ok = addBoardButton("common_button.png", "text_check.png", Tag_LanguageOk,
                                              {m_board->getContentSize().width / 2, 30});
  m_languageNodes.emplace_back(ok);
  recolourLanguages();
}

void OptionLayer::recolourLanguages() {
  for (int language = 0; language < kLanguageCount; ++language) {
    const int tag = Tag_FirstLanguage + language;
    engine::Node* button = m_board->getChildByTag(tag);
    const engine::Color3B colour = tag == m_chosenLanguageTag ? kChosen : kOther;
    button->setColor(colour);
    // The caption is a child sprite and is tinted along with its button.
    for (engine::Node* child : button->getChildren()) child->setColor(colour);
  }
}

bool OptionLayer::onTouchBegan(engine::Touch* touch) {
  // Other pages still accept the touch, which lets its end reach the layer.
  if (m_page != Page_Language) return true;
  // The buttons' boxes are in the board's coordinates, so the touch is converted before the test.
  const engine::Vec2 onBoard = m_board->convertToNodeSpace(touch->getLocation());
  for (int language = 0; language < kLanguageCount; ++language) {
    const int tag = Tag_FirstLanguage + language;
    if (!m_board->getChildByTag(tag)->getBoundingBox().containsPoint(onBoard)) continue;
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    m_chosenLanguageTag = tag;
    recolourLanguages();
    break;
  }
  return true;
}

void OptionLayer::changeLanguage() {
  // The tag less 8 is the language index, so tag 10 sets language 2.
  setLanguage(m_chosenLanguageTag - Tag_FirstLanguage);
  CommonScene* scene = getRunningScene();
  // Clears only the loaded data; unlike loadLinkedAccount it leaves the user data, so the player
  // keeps the same account.
  GameUtil::gameLoadingDataClear();
  if (scene) scene->replaceScene(SceneId_Title);
}
