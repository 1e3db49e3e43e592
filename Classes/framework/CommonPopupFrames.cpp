// The content of each popup kind: messages, prices, account lines and buttons, all
// placed in the frame's own space (w by h, origin at its bottom left).
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/LanguageFont.h"
#include "framework/MultiColorLabel.h"
#include "framework/PlatformAccounts.h"

namespace {

constexpr engine::Color3B kWhite(255, 255, 255);
constexpr engine::Color3B kRed(255, 0, 0);
constexpr engine::Color3B kPriceColor(241, 170, 68);
constexpr engine::Color3B kSecondLineColor(254, 209, 72);
constexpr engine::Color3B kWarningLineColor(250, 68, 25);
constexpr engine::Color3B kMasteryColor(255, 232, 35);
constexpr float kMinimumFontSize = 8.0f;
constexpr float kConfirmationWrapWidth = 290.0f;

std::string ui(int id, const std::string& a1 = std::string(), const std::string& a2 = std::string(),
               const std::string& a3 = std::string(), const std::string& a4 = std::string()) {
  // An empty argument is passed as null, the same as one left out.
  auto arg = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
  return TextManager::sharedDirector()->getText(TextKind_UI, id, arg(a1), arg(a2), arg(a3),
                                                arg(a4));
}

const UserInfo& player() { return GameData::sharedDirector()->userInfo; }

std::string rankLine(int level, const std::string& name) {
  return "Rank " + std::to_string(level) + ". " + name;
}

// A caption picture of the "text_" family has a picture per language.
std::string captionPicture(const char* caption) {
  const std::string name(caption);
  // Only the start of the name counts: "text_yes.png" is swapped for the language's picture,
  // "guildtext_make.png" is used as it is.
  return name.rfind("text_", 0) == 0 ? GameUtil::getFileName2MultiLanguage(caption) : name;
}

// The rank-up text with "@1" as the row's value and any other "@" number dropped.
std::string fillRankUpText(const std::string& text, int value) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '@') {
      result += text[i];
      continue;
    }
    size_t digits = 0;
    // Takes at most two digits. In "@105" the number read is 10, and the 5 stays in the text.
    while (digits < 2 && i + 1 + digits < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[i + 1 + digits]))) {
      ++digits;
    }
    // With value 5, "HP @1" becomes "HP 5"; "@2", "@12" and a lone "@" add nothing.
    if (text.compare(i + 1, digits, "1") == 0 && digits == 1) result += std::to_string(value);
    i += digits;
  }
  return result;
}

}  // namespace

// --- building blocks

engine::Size CommonPopup::frameSize() const { return m_frame->getContentSize(); }

// Makes one button from its normal, pressed and disabled pictures, with buttonClick as its target,
// and puts it in the given menu. The tag is what the caller later hears, and it also decides which
// button the back key stands for.
engine::MenuItemSprite* CommonPopup::addButton(engine::Menu* menu, const char* picture,
                                               const char* caption, int tag,
                                               const engine::Vec2& position, float scale) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  // A null or empty caption gives a button without one, as the close icon and the account buttons
  // use.
  GameUtil::createButton(picture, caption && *caption ? captionPicture(caption) : std::string(),
                         &normal, &pressed, &disabled);
  auto* button = engine::MenuItemSprite::create(
      normal, pressed, disabled, [this](engine::Ref* sender) { buttonClick(sender); });
  button->setTag(tag);
  button->setPosition(position);
  button->setScale(scale);
  menu->addChild(button);
  return button;
}

void CommonPopup::addOkButton(int tag) {
  addButton(m_menu, "common_button.png", "text_check.png", tag, {frameSize().width / 2, 30});
}

void CommonPopup::addYesNoButtons() {
  const float w = frameSize().width;
  addButton(m_menu, "common_button.png", "text_yes.png", kPopupTagYes, {w / 2 - 50, 30});
  addButton(m_menu, "common_button.png", "text_no.png", kPopupTagNo, {w / 2 + 50, 30});
}

void CommonPopup::addCloseIcon() {
  const engine::Size size = frameSize();
  addButton(m_menu, "icon_close.png", nullptr, kPopupTagClose, {size.width - 24, size.height - 20});
}

// Title pictures are looked up per language whatever their name, unlike button captions, where the
// "text_" prefix decides.
void CommonPopup::addTitle(const char* picture, float y) {
  engine::Sprite* title = engine::Sprite::create(GameUtil::getFileName2MultiLanguage(picture));
  title->setPosition(frameSize().width / 2, y);
  m_frame->addChild(title);
}

// Centres the text in the given box around `position`. The label is returned so that callers can
// recolour, tag or move it.
engine::Label* CommonPopup::addText(const std::string& text, float fontSize,
                                    const engine::Vec2& position, const engine::Size& box) {
  engine::Label* label =
      engine::Label::createWithTTF(text, currentLanguageFont(), fontSize, box,
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setPosition(position);
  m_frame->addChild(label);
  return label;
}

// Fixes the width and leaves the height at 0, so the label grows with its wrapped lines;
// makeThreeLineConfirmation relies on that to measure them.
engine::Label* CommonPopup::addWrappedText(const std::string& text, float fontSize, float wrapWidth,
                                           const engine::Vec2& position) {
  return addText(text, fontSize, position, engine::Size(wrapWidth, 0));
}

// Centres the text in the part of the frame above the lowest 48 units, where the bottom buttons
// are. In a frame 200 high the centre is (200 - 48) / 2 + 48 = 124.
void CommonPopup::addMessage(const std::string& text, float fontSize) {
  const engine::Size size = frameSize();
  addText(text, fontSize, {size.width / 2, (size.height - 48) / 2 + 48},
          engine::Size(size.width - 40, size.height));
}

void CommonPopup::addArgumentMessage(float fontSize) {
  // Without a text the popup shows just its buttons.
  if (m_argument.text) addMessage(*m_argument.text, fontSize);
}

void CommonPopup::addPriceMessage(const std::string& text, int price, float bottom) {
  MultiColorLabel* label = MultiColorLabel::create(text, 16, 240, kWhite, 6);
  // Finds the price by its digits, so the text must contain the same number; callers pass it in as
  // the text's first argument.
  label->findSetColor(std::to_string(price), kPriceColor);
  // x is the left edge: a label 200 wide in a frame 300 wide starts at 50.
  label->setPosition((frameSize().width - label->getContentSize().width) / 2, bottom);
  m_frame->addChild(label);
}

// --- the kinds

void CommonPopup::setPopupFrame() {
  // Content is only added, never cleared, so a second call would stack another set of buttons and
  // texts on the first. A kind without a case keeps an empty frame, so a new kind needs its line
  // here.
  switch (m_kind) {
    case PopupType_Message:
    case PopupType_NetworkErrorToTitle:
    case PopupType_MessageToTitle:
    case PopupType_UpdateNeeded:
    case PopupType_Maintenance:
    case PopupType_DataOutdated:
    case PopupType_MessageToHub40:
    case PopupType_MessageToHub41:
    case PopupType_Message42:
      return makePopupYes();
    case PopupType_NetworkErrorRetry:
    case PopupType_YesNo16:
    case PopupType_YesNo18:
    case PopupType_YesNo22:
    case PopupType_YesNo23:
    case PopupType_YesNo28:
    case PopupType_YesNo29:
    case PopupType_YesNo43:
      return makePopupYesNo();
    case PopupType_Fusion:
      return makePopupFusion();
    case PopupType_Evolution:
      return makePopupEvolution();
    case PopupType_Enchant:
      return makePopupEnchant();
    case PopupType_SkillLevelUp:
      return makePopupSkillLevelup();
    case PopupType_TeamPageAdd:
      return makePopupTeampageAdd();
    case PopupType_DungeonOption:
      return makeDugeonOption();
    case PopupType_StaminaRecharge:
      return makePopupStaminaRecharge();
    case PopupType_BattlePtRecharge:
      return makePopupBattlePtRecharge();
    case PopupType_TowerTokenRecharge:
      return makeTowerTokenRecharge();
    case PopupType_ConfirmBuy:
      return makePopupConfirmBuy();
    case PopupType_MessageOnly:
      return makeMessageOnly();
    case PopupType_BattleExit:
      return makePopupBattleExit();
    case PopupType_RuneUnequip:
      return makePopupRuneUnequip();
    case PopupType_UserInfoConfirm:
      return makePopupUserInfoConfirm();
    case PopupType_NewContentsOpen:
      return makePopupNewContentsOpen();
    case PopupType_InvenExtend:
      return makePopupInvenExtend();
    case PopupType_MachineChange:
      return makePopupMachineChange();
    case PopupType_LanguageChange:
      return makePopupLanguageChange();
    case PopupType_MasteryEnchant:
      return makePopupmasteryEnchant();
    case PopupType_BattleContinue:
      return makePopupBattleContinue();
    case PopupType_PlatformConnectSuggest:
      return makePopupPlatformConnectSuggest();
    case PopupType_PlatformDataLoad:
      return makePopupPlatformDataLoad();
    case PopupType_PlatformDataLoadGameRestart:
      return makePopupPlatformDataLoadGameRestart();
    case PopupType_PlatformDataLoad2DeleteNowData:
      return makePopupPlatformDataLoad2DeleteNowData();
    case PopupType_PlatformDataLoad2DeleteNowData2:
      return makePopupPlatformDataLoad2DeleteNowData2();
    case PopupType_PlatformDataLoadFailed:
      return makePopupPlatformDataLoadFailed();
    case PopupType_Coupon:
      return makeCouponFrame();
    case PopupType_TowerSelect:
      return makeTowerSelect();
    case PopupType_GuildMake:
      return makeGuildMake();
  }
}

void CommonPopup::makePopupYes() {
  addOkButton();
  addArgumentMessage(16);
}

void CommonPopup::makePopupYesNo() {
  addYesNoButtons();
  addArgumentMessage(18);
}

// Lays out a question of two lines, or three when `third` is given, above Yes and No. The lines
// are made at y 0, measured and shrunk together, and only then given their heights.
void CommonPopup::makeThreeLineConfirmation(const std::string& first, const std::string& second,
                                            const std::string* third) {
  addYesNoButtons();
  const float x = frameSize().width / 2;
  std::vector<engine::Label*> lines = {addWrappedText(first, 18, kConfirmationWrapWidth, {x, 0}),
                                       addWrappedText(second, 18, kConfirmationWrapWidth, {x, 0})};
  lines[1]->setColor(kSecondLineColor);
  if (third) {
    lines.push_back(addWrappedText(*third, 18, kConfirmationWrapWidth, {x, 0}));
    lines[2]->setColor(kWarningLineColor);
  }
  // Shrink every line together until they fit in three lines of the reference text;
  // a text with more than three forced line breaks stops at the minimum size.
  engine::Label* reference = engine::Label::createWithTTF("aaa", currentLanguageFont(), 18);
  auto total = [&lines] {
    float height = 0;
    for (engine::Label* line : lines) height += line->getContentSize().height;
    return height;
  };
  // The limit shrinks along with the text, so shrinking helps by letting wrapped rows rejoin
  // within the fixed width. Two texts of two rows each make four rows and are too tall; once one
  // of them fits on a single row the total is three and the loop ends. From 18 down to 8 in steps
  // of 0.5 there are at most 20 rounds.
  while (total() > 3 * reference->getContentSize().height &&
         reference->getFontSize() - 0.5f >= kMinimumFontSize) {
    reference->setFontSize(reference->getFontSize() - 0.5f);
    for (engine::Label* line : lines) line->setFontSize(line->getFontSize() - 0.5f);
  }

  if (third) {
    // Three lines have fixed places 24 apart, whatever their heights.
    lines[0]->setPositionY(116);
    lines[1]->setPositionY(92);
    lines[2]->setPositionY(68);
    return;
  }
  const float firstHeight = lines[0]->getContentSize().height;
  const float secondHeight = lines[1]->getContentSize().height;
  // All lines share one font size, so equal heights mean equal numbers of rows. When one line is
  // taller the pair moves apart: 28 between the centres becomes 34 or 36.
  if (firstHeight == secondHeight) {
    lines[0]->setPositionY(104);
    lines[1]->setPositionY(76);
  } else if (firstHeight > secondHeight) {
    lines[0]->setPositionY(104);
    lines[1]->setPositionY(70);
  } else {
    lines[0]->setPositionY(116);
    lines[1]->setPositionY(80);
  }
}

void CommonPopup::makePopupFusion() {
  // The argument text is the second line; a missing one leaves that line empty.
  makeThreeLineConfirmation(ui(21), m_argument.text.value_or(std::string()), nullptr);
}

void CommonPopup::makePopupEvolution() { makeThreeLineConfirmation(ui(23), ui(24), nullptr); }

void CommonPopup::makePopupEnchant() { makeThreeLineConfirmation(ui(25), ui(76), nullptr); }

void CommonPopup::makePopupSkillLevelup() {
  // Kept in a local because its address is passed on.
  const std::string third = ui(27);
  makeThreeLineConfirmation(ui(26), ui(75), &third);
}

void CommonPopup::makePopupTeampageAdd() {
  addYesNoButtons();
  const int price = GameData::sharedDirector()->quellmarkDataInfo.teampage_price;
  addPriceMessage(ui(19, std::to_string(price)), price, (frameSize().height - 48) / 2 + 48);
}

void CommonPopup::makeDugeonOption() {
  const engine::Size size = frameSize();
  // Tag 1 makes Resume the button that the back key presses.
  addButton(m_menu, "common_button.png", "text_resume.png", 1,
            {size.width / 2, size.height * 2 / 3});
  engine::MenuItemSprite* giveUp = addButton(m_menu, "common_button.png", "text_giveup.png", 3,
                                             {size.width / 2, size.height / 3});
  // Giving up is possible only while tutorialStep is 0; otherwise the button is shown disabled.
  giveUp->setEnabled(GameData::sharedDirector()->tutorialStep == 0);
}

// Shared by the three recharge popups. With a price below 1 there is nothing to ask: a single OK
// button and the `emptyText` message replace the question.
void CommonPopup::makeRecharge(int price, int emptyText, const std::string& priceText) {
  if (price < 1) {
    addOkButton();
    addMessage(ui(emptyText), 18);
    return;
  }
  addYesNoButtons();
  // Stands 10 higher than the other price questions, which add 48 here.
  addPriceMessage(priceText, price, (frameSize().height - 48) / 2 + 58);
}

void CommonPopup::makePopupStaminaRecharge() {
  const auto& prices = DataSheet::getInstance()->m_priceStaminaMap;
  const int price = GameData::sharedDirector()->getRechargeStaminaPrice();
  // The text is built before makeRecharge looks at the price, so it is made even when it goes
  // unused. Its last argument is the number of rows in the price table.
  makeRecharge(price, 177,
               ui(57, std::to_string(price), std::to_string(player().max_stamina),
                  std::to_string(player().stamina_refresh_lv), std::to_string(prices.size())));
}

void CommonPopup::makePopupBattlePtRecharge() {
  const auto& prices = DataSheet::getInstance()->m_priceBattlePtMap;
  const int price = GameData::sharedDirector()->getRechargeBattlePtPrice();
  makeRecharge(price, 178,
               ui(169, std::to_string(price), std::to_string(player().battle_pt_refresh_lv),
                  std::to_string(prices.size())));
}

void CommonPopup::makeTowerTokenRecharge() {
  const int price = GameData::sharedDirector()->getRechargeTowerkeyPrice();
  makeRecharge(price, 178, ui(243, std::to_string(price)));
}

void CommonPopup::makePopupConfirmBuy() {
  addYesNoButtons();
  addMessage(ui(79), 18);
}

void CommonPopup::makeMessageOnly() {
  // The popup has no buttons, so keyBackClicked finds nothing to press and it stays until other
  // code closes it.
  if (!m_argument.text) return;
  const engine::Size size = frameSize();
  addText(*m_argument.text, 18, {size.width / 2, size.height / 2},
          engine::Size(size.width - 40, size.height));
}

void CommonPopup::makePopupBattleExit() {
  addYesNoButtons();
  // addYesNoButtons must run first, since the button is fetched by its tag. While tutorialStep is
  // not 0, Yes is off and No still works.
  static_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(kPopupTagYes))
      ->setEnabled(GameData::sharedDirector()->tutorialStep == 0);
  addMessage(ui(127), 18);
}

void CommonPopup::makePopupRuneUnequip() {
  addYesNoButtons();
  // A missing number is shown as a price of 0.
  const int price = m_argument.number.value_or(0);
  addPriceMessage(ui(116, std::to_string(price)), price, (frameSize().height - 48) / 2 + 48);
}

void CommonPopup::makePopupUserInfoConfirm() {
  const engine::Size size = frameSize();
  addOkButton(0);
  addTitle("text_account_info.png", size.height - 30);
  addText(ui(129) + " : " + player().nickname, 20, {size.width / 2, 170}, engine::Size());
  const bool linked = PlatformAccounts::isPlatformLinked(player());
  // Serves as a picture, not a button: it is disabled below and has no valid tag, so neither a
  // press nor the back key's tag search picks it.
  engine::MenuItemSprite* mark = addButton(
      m_menu, linked ? "button_platform_login_and.png" : "button_platform_not_connected_and.png",
      nullptr, Node::kInvalidTag, {size.width / 2, 124}, 1.0f);
  mark->setEnabled(false);
  addText(ui(linked ? 190 : 192), 15, {size.width / 2, 80},
          engine::Size(size.width - 20, size.height));
}

void CommonPopup::makePopupNewContentsOpen() {
  const engine::Size size = frameSize();
  addOkButton(0);
  addTitle("text_newcontents.png", 220);
  const DataSheet& tables = *DataSheet::getInstance();
  const int level = player().lv;
  const char* picture = nullptr;
  float scale = 1.0f;
  // The level must equal an unlock rank exactly: with an unlock at 10, level 10 shows its picture
  // and level 11 does not. The first match wins if two ranks are equal, and with no match the text
  // stands alone.
  if (level == tables.m_unlockIslandCrackRank) {
    picture = "island_crack.png";
  } else if (level == tables.m_unlockTownArenaRank) {
    picture = "campisland_arena.png";
  } else if (level == tables.m_unlockTownRaidRank) {
    picture = "campisland_portal.png";
  } else if (level == tables.m_unlockTownTowerRank) {
    picture = "campisland_tower.png";
    scale = 0.5f;
  }
  if (picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setScale(scale);
    sprite->setPosition(size.width / 2, 145);
    m_frame->addChild(sprite);
  }
  const auto* row = findTableRow(tables.m_rankDataMap, level);
  // A level without a row keeps the title, the button and any picture but gets no text.
  if (!row) return;
  const std::string text = TextManager::sharedDirector()->getText(TextKind_Text, row->rank_up_text);
  addText(fillRankUpText(text, row->rank_up_value), 12, {size.width / 2, 80},
          engine::Size(250, 30));
}

void CommonPopup::makePopupInvenExtend() {
  const int price = GameData::sharedDirector()->getAddInvenPrice();
  // Same split as in makeRecharge, with a smaller message font and the price 10 lower.
  if (price < 1) {
    addOkButton();
    addMessage(ui(101), 16);
    return;
  }
  addYesNoButtons();
  addPriceMessage(ui(126, std::to_string(price)), price, (frameSize().height - 48) / 2 + 48);
}

void CommonPopup::makePopupMachineChange() {
  const engine::Size size = frameSize();
  const float x = size.width / 2;
  addTitle("text_account_info.png", size.height - 30);
  addText(ui(129) + " : " + player().nickname, 16, {x, 180}, engine::Size());
  addOkButton();
  addCloseIcon();
  const bool platformLinked = PlatformAccounts::isPlatformLinked(player());
  const bool facebookLinked = PlatformAccounts::isFacebookLinked(player());
  // Each account button offers the opposite of the present state, and the tag tells the caller
  // which: 4 login and 5 logout for the platform, 6 login and 7 logout for Facebook.
  addButton(m_menu,
            platformLinked ? "button_platform_logout_and.png" : "button_platform_login_and.png",
            nullptr, platformLinked ? 5 : 4, {x, 150});
  addButton(m_menu, facebookLinked ? "button_facebook_logout.png" : "button_facebook_login.png",
            nullptr, facebookLinked ? 7 : 6, {x, 114});
  const engine::Size noteBox(size.width - 20, 0);
  // The red warning appears only when no account is linked; one link is enough for the plain note.
  if (!platformLinked && !facebookLinked) {
    addText(ui(193), 14, {x, 86}, noteBox)->setColor(kRed);
    addText(ui(194), 14, {x, 64}, noteBox);
  } else {
    addText(ui(195), 14, {x, 75}, noteBox);
  }
}

void CommonPopup::makePopupLanguageChange() {
  const engine::Size size = frameSize();
  addTitle("text_lang_change.png", size.height - 30);
  addText(ui(134), 16, {size.width / 2, (size.height - 48) / 2 + 28},
          engine::Size(size.width - 40, size.height));
  // Cancel has tag 1, so the back key cancels. It stands on the left, where addYesNoButtons puts
  // Yes, so position says nothing about the tag.
  addButton(m_menu, "common_button.png", "text_cancel.png", 1, {size.width / 2 - 50, 30});
  addButton(m_menu, "common_button.png", "text_check.png", 0, {size.width / 2 + 50, 30});
  addCloseIcon();
}

void CommonPopup::makePopupmasteryEnchant() {
  const engine::Size size = frameSize();
  const engine::Size box(size.width - 40, size.height);
  addText(ui(135), 18, {size.width / 2, 110}, box);
  // Without an argument text only the question at 110 is shown.
  if (m_argument.text) {
    addText(*m_argument.text, 18, {size.width / 2, 70}, box)->setColor(kMasteryColor);
  }
  addYesNoButtons();
}

void CommonPopup::makePopupBattleContinue() {
  addYesNoButtons();
  const int price = GameData::sharedDirector()->quellmarkDataInfo.battle_continue_price;
  addPriceMessage(ui(179, std::to_string(price)), price, (frameSize().height - 48) / 2 + 48);
}

void CommonPopup::makePopupPlatformConnectSuggest() {
  const engine::Size size = frameSize();
  const float x = size.width / 2;
  addTitle("userinfo_confirm.png", size.height - 30);
  addText(ui(196), 13, {x, 174}, engine::Size());
  addText(ui(198), 13, {x, 122}, engine::Size())->setColor(kRed);
  addButton(m_menu, "button_platform_login_and.png", nullptr, 4, {x, 72}, 1.3f);
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  // Built by hand because addButton takes its caption as a picture, while this caption is written
  // from text 209.
  GameUtil::createButtonWithText("common_button_M.png", ui(209), &normal, &pressed, &disabled);
  auto* button = engine::MenuItemSprite::create(
      normal, pressed, disabled, [this](engine::Ref* sender) { buttonClick(sender); });
  // Tag 1 also makes this the back key's button.
  button->setTag(1);
  button->setPosition(x, 30);
  button->setScale(0.8f);
  m_menu->addChild(button);
}

// Common layout of the account popups: a text, the account line in larger type, a closing text and
// the buttons. With `confirmOnly` the single button has tag 0, the same answer as Yes.
void CommonPopup::makePlatformDataLoadPopup(int firstText, const std::string& accountLine,
                                            int lastText, bool confirmOnly) {
  const engine::Size size = frameSize();
  const float x = size.width / 2;
  addTitle("userinfo_confirm.png", size.height - 30);
  addWrappedText(ui(firstText), 14, size.width - 30, {x, firstText == 202 ? 162.0f : 170.0f});
  addText(accountLine, 20, {x, 124}, engine::Size());
  addWrappedText(ui(lastText), 14, size.width - 30, {x, 86});
  if (confirmOnly) {
    addOkButton(0);
  } else {
    addYesNoButtons();
  }
}

void CommonPopup::makePopupPlatformDataLoad() {
  // linkedAccount must be filled before this runs, as its level and name are written into the
  // label here. Level 12 and the name "Abc" give "Rank 12. Abc".
  const GameData::LinkedAccount& found = GameData::sharedDirector()->linkedAccount;
  makePlatformDataLoadPopup(199, rankLine(found.lv, found.nickname), 201, false);
}

void CommonPopup::makePopupPlatformDataLoadGameRestart() {
  // The account comes from the popup's argument here, not from linkedAccount; missing parts give
  // rank 0 and an empty name.
  makePlatformDataLoadPopup(
      202, rankLine(m_argument.number.value_or(0), m_argument.text.value_or(std::string())), 203,
      true);
}

void CommonPopup::makePopupPlatformDataLoad2DeleteNowData() {
  const GameData::LinkedAccount& found = GameData::sharedDirector()->linkedAccount;
  makePlatformDataLoadPopup(204, rankLine(found.lv, found.nickname), 201, false);
}

void CommonPopup::makePopupPlatformDataLoad2DeleteNowData2() {
  const engine::Size size = frameSize();
  const float x = size.width / 2;
  addTitle("userinfo_confirm.png", size.height - 30);
  addWrappedText(ui(205), 14, size.width - 30, {x, 170})->setColor(kRed);
  // This line names the account being played now, unlike the kind above, which names the found
  // one.
  addWrappedText(ui(206) + ":\n" + rankLine(player().lv, player().nickname), 14, size.width - 30,
                 {x, 114});
  addWrappedText(ui(207), 14, size.width - 30, {x, 76});
  addYesNoButtons();
}

void CommonPopup::makePopupPlatformDataLoadFailed() {
  const engine::Size size = frameSize();
  addWrappedText(ui(208), 14, size.width - 30, {size.width / 2, 90});
  addOkButton(0);
}

void CommonPopup::makeTowerSelect() {
  // Tags 9 and 10 are neither Yes nor No, so the back key finds no button and does nothing here.
  engine::MenuItemSprite* normal = addButton(m_menu, "dotopui_normal.png", nullptr, 9, {0, 0});
  engine::MenuItemSprite* hard = addButton(m_menu, "dotopui_hard.png", nullptr, 10, {0, 0});
  // Placed after creation because the offset needs the button's width: 160 wide gives -110 and
  // 110, leaving 30 on each side of the middle.
  normal->setPositionX(-(normal->getBoundingBox().size.width / 2 + 30));
  hard->setPositionX(hard->getBoundingBox().size.width / 2 + 30);
}
