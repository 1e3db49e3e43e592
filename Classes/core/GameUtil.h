#pragma once
// Static helpers shared by every screen.
#include <functional>
#include <string>
#include <vector>

#include "core/ActorStat.h"

struct skillData;
struct skillForce;
struct SignedUrlTarget;
struct UserRune;

namespace crypto {
class RsaSigner;
}

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
class TMXTiledMap;
class Touch;
struct Vec2;
}  // namespace engine

// Blend functions of GameUtil::setBlendFunc, by the effect they give.
enum BlendType {
  BlendType_Screen = 0,     // one minus destination colour, one
  BlendType_Additive = 1,   // one, one
  BlendType_Alpha = 2,      // source alpha, one minus source alpha
  BlendType_Multiply = 3,   // destination colour, one minus source alpha
  BlendType_Lighten = 4,    // source colour, one
  BlendType_AlphaAlso = 5,  // as BlendType_Alpha
};

class GameUtil {
 public:
  // ---------------------------------------------------------------------------
  // Java bridge: a public method of the activity, called by name. Every call site
  // passes its whole argument list, so an empty text never changes the signature.
  static void androidCallFunc(const char* method, const std::vector<std::string>& args = {});
  // 0 when the activity has no such method.
  static int androidCallIntFunc(const char* method, const std::vector<std::string>& args = {});
  // The empty text when the activity has no such method or answers null.
  static std::string androidCallStringFunc(const char* method,
                                           const std::vector<std::string>& args = {});
  static void androidCallFuncParamInt(const char* method, int value);

  // ---------------------------------------------------------------------------
  // Platform services and the platform's answers.
  static bool callLoginPlatform;  // a login answer is awaited; true at launch

  static void keepScreenOn(bool on);
  // Hooks that have nothing to do on this platform.
  static void authenticateLocalUser();
  static void startCheckNetwork(const std::string& host);

  // Logins: each marks a platform answer as awaited.
  static void callPlatformLogin();
  static void callPlatformLogout();
  static void callNaverLogin();
  static std::string getNaverAccount();
  static std::string getFacebookAccount();
  static void facebookLogin();
  static void facebookLogout();

  // Store items 0 to 10.
  static constexpr int kInAppItemCount = 11;
  static std::string getInAppProductId(int index);
  // The built-in price text in Korean, the store's localised one otherwise.
  static std::string getInappPrice(int index);
  static void buyInapp(int index);
  // True when any of the four package offers may be bought again.
  static bool isSuggestEnable();

  static void showAchievement();

  static bool canShowUnityAds();
  static bool showUnityAds();
  static bool installPgmCheck(const char* packageName);

  // Only web addresses (framework/WebAddress.h) are opened; anything else is refused
  // and logged.
  static bool isWebAddress(const char* address);
  static void openWebView(const char* address);
  static void openURL(const char* address);
  // A native alert.
  static void platformPopup(const char* text);
  // Seconds the device clock is off the server's, as the platform measures it.
  static int getTimeOffset();

  static void makeLocalPush();
  static void setLocalPushMessage();
  static void removeLocalPush();
  // The Google Play Games player id; empty when not signed in.
  static std::string getPlatformAccount();
  static void callbackPlatformAccount();
  static void callbackFacebookLoginResult(bool success);

  // A purchase that succeeded while no screen could take it; kept until the shop or
  // the title scene takes it with takePendingPurchase().
  struct PendingPurchase {
    std::string productId;
    std::string receipt;
  };
  static void successBuyInappForAndroid(const char* productId, const char* receipt);
  static void failBuyInappForAndroid(const char* message);
  static bool hasPendingPurchase();
  static PendingPurchase takePendingPurchase();
  // Hands a kept purchase to the screen that takes purchases now; true when taken.
  static bool deliverPendingPurchase();
  // The screen that reports purchases to the server sets itself here while it runs
  // (the title scene today) and clears it (nullptr) when it leaves.
  using PurchaseTaker = std::function<void(const PendingPurchase&)>;
  static void setPurchaseTaker(PurchaseTaker taker);
  static PurchaseTaker getPurchaseTaker();
  // The screen that shows a failed or cancelled purchase (the shop while it runs);
  // without one the answer is only logged.
  using PurchaseFailTaker = std::function<void()>;
  static void setPurchaseFailTaker(PurchaseFailTaker taker);
  static PurchaseFailTaker getPurchaseFailTaker();

  // The platform's reward-video answers: `completed` false when the video was skipped.
  static void unityAdsCompleted(bool completed);
  static void unityAdsHide();
  // The screen that offers reward videos sets where the answers go (the hub registers
  // it with its scene); an empty taker drops them.
  struct RewardVideoTaker {
    std::function<void(bool completed)> ended;
    std::function<void()> hidden;
  };
  static void setRewardVideoTaker(RewardVideoTaker taker);

  static void trackRetention(const char* name);
  static void trackPurchase();
  static void trackTutorial(int step);
  // The name a tutorial step is reported by ("eTutorialStep_Start"); empty out of 0 to 15.
  static std::string tutorialStepName(int step);
  // Kinds 1 to 14 are reported; the game state's last spending kind is reset always.
  static void trackUseGem(int kind);
  static void trackEventRankUp();
  static void trackEventDungeonClear();

  // ---------------------------------------------------------------------------
  // Text, time and data utilities (GameUtil.cpp).
  static std::string WritablePath;    // ends in '/'; noted by init()
  static std::string Revision;        // the packaged "revision" text, line feeds as blanks
  static const char* const BasePort;  // port of the game server's built-in address
  // Slots handed out by the functions that return C strings; a result stays
  // valid for nine more such calls.
  static constexpr int kStringSlotCount = 10;
  static std::string currentString[kStringSlotCount];
  static int currentIndex;
  static int createCnt;  // the title scene zeroes it when it enters the stage

  static void init();
  static std::string getWritablePath();
  // The picture of `name` for the current language, when one is packaged.
  static const char* getFileName2MultiLanguage(const char* name);
  static std::string getPgmVer();

  static std::string urlEncode(const std::string& text);
  // A '%' without two characters after it is kept as it is.
  static std::string urlDecode(const std::string& text);
  static std::string charToHex(unsigned char byte);
  // The byte of two hexadecimal digits; 0 when either is not one.
  static unsigned char hexToChar(char high, char low);
  static std::string base64_encode(const unsigned char* bytes, unsigned int length);

  static int getUTF8ByteSize(unsigned char firstByte);
  static int getUTF8LetterCount(const std::string& text);
  // Whether an entered name or chat text may be used; removes its blanks.
  // Invalid UTF-8 is refused.
  static bool inputTextCheck(std::string& text, bool strict);

  static std::vector<std::string> split(const std::string& text, char separator);
  static void replaceString(std::string& text, const std::string& from, const std::string& to);
  static std::string int2string(int value);

  // The time of day in milliseconds; wraps.
  static unsigned int getTickCount();
  static int getHour(int seconds);
  static int getMinute(int seconds);
  static float getFastGameSpeed();

  // Scrambles or unscrambles in place; a null or empty key leaves the bytes alone.
  static void xorEncryption(char* buffer, int length, const char* key);

  // Forgets the tables, texts, game state and shared windows before the title reads
  // everything again.
  static void gameLoadingDataClear();
  // Forgets the device's account and its progress flags.
  static void gameUserDataClear();
  // Marks every downloaded file as missing so that the title fetches it again.
  static void gameDownLoadDataClear();

  // Whether the back key may act now: never while the busy indicator counts or a
  // popup is open; otherwise always without a layer, else only for a layer whose
  // touch is on and that is visible.
  static bool keyBackClickedEnable(const engine::Layer* layer);

  // ---------------------------------------------------------------------------
  // Stat and skill formulas (GameUtilFormula.cpp). The server computes the same
  // stats and the battle-result hashes carry them.
  // A table row's stat at a level with an enhance level; 1 for an unknown monster.
  static int statCalc(int monId, int level, eActorStat stat, int enhanceLevel);
  // An owned monster's stat at its level, with its bonuses when asked; 0 for a seq
  // that is not held.
  static int statCalc(int seq, eActorStat stat, bool withBonus);
  // What the equipped masteries, the runes and the enhance level add to a stat.
  static int statCalcPlus(int seq, eActorStat stat);
  // 2 strong, 1 neutral, 0 weak.
  static int attributeRelation(int attacker, int defender);
  static bool checkApplyLeaderSkill(int leaderSkillId, int monId);
  // The leader forces of HP (2001), attack (2002) and speed (2003), in order.
  static void setLeaderSkillForceStat(const skillForce& first, const skillForce& second, int& hp,
                                      int& atk, int& spd);
  // The buff a force type causes: none or one.
  static std::vector<int> skillEffectType2BuffID(int forceType);
  // The buffs of a skill's two effects at level 1.
  static std::vector<int> skillID2BuffID(int skillId);
  // The skill's detailed description with "@1" to "@7" filled at the level.
  static std::string getSkillDetail(const skillData* skill, int level);
  // The mastery's description with "@1" and "@2" filled at the level.
  static std::string getMasteryDetail(int masteryId, int level);
  // The rarity symbols 5001 to 5006: items shown as monsters.
  static bool isMonsterRareSymbol(int monId);
  // Characters 1 to 4 take part in battles.
  static bool isMonsterCharBattleEnable(int monCha);

  // ---------------------------------------------------------------------------
  // Signed content-delivery URLs (GameUtilSignedUrl.cpp), canned-policy form.
  // The version record's content-delivery address and key-pair id, and an expiry
  // 60000 s after now on the wall clock (time on the wire, never the game's
  // simulated clock). Main thread.
  static SignedUrlTarget getSignedURLTarget();
  // The URL of `path` under the target's address, valid until its expiry, signed
  // with the signer's key (RSA, SHA-1); empty when signing fails. Each download
  // worker passes its own signer; the target is the job's copy.
  static std::string getSignedURL(const char* path, const SignedUrlTarget& target,
                                  crypto::RsaSigner& signer);
  // The policy text that the signature covers.
  static std::string getSignedURLPolicy(const std::string& resourceUrl, long long expiry);
  // Standard base64 made safe for a query: '+' -> '-', '=' -> '_', '/' -> '~'.
  static std::string urlSafeBase64(std::string base64);
  // The signing key is a PEM file named by a setting: TROVASK_CDN_KEY_FILE at start,
  // or setSigningKeyFile(). Its text is never logged.
  static void setSigningKeyFile(const std::string& path);
  static const std::string& getSigningKeyFile();
  // Parses the key file `path` (the setting's value, taken on the main thread) into
  // the signer; false when it is empty or the file is missing or not an RSA private key.
  static bool loadSigningKey(crypto::RsaSigner& signer, const std::string& path);

  // ---------------------------------------------------------------------------
  // Platform reports of the server link (GameUtilReports.cpp).
  // A crash-report breadcrumb; nothing is kept on this platform. Callers pass
  // log-safe texts only.
  static void crashlyticsLog(const std::string& key, const std::string& value);
  // The capsule draw's new monster: machine and star label of the game state.
  static void trackEventGacha();
  // The gold a fusion (0), enchant (1), rune removal (2) or evolution (3) cost.
  static void trackEventUseMoney(int kind);
  // Unlocks platform achievement `index` (0 to 79) by its store id.
  static void postAchievement(int index);
  // The 80 store achievement ids, by index; they belong to the store listing, so
  // they are a setting given at start. Without them nothing is posted.
  static void setAchievementStoreIds(const std::vector<std::string>& ids);

  // ---------------------------------------------------------------------------
  // Widget builders (GameUtilWidgets.cpp). Each returns new nodes the caller adds
  // to its tree; pictures are found by name through the search paths. Frames are
  // containers whose origin is the frame's centre unless told otherwise.
  // "<name>_a.png" left end, "<name>_b.png" middle stretched to fill the width,
  // "<name>_c.png" right end when ownRight, else the left end mirrored.
  static engine::Node* makeFrame(const std::string& name, float width, bool ownRight);
  // "<name>_01.png" top, "_02.png" middle stretched, "_03.png" bottom; the container
  // is the middle's width by `height`, its origin at the bottom left.
  static engine::Node* makeFrame2(const std::string& name, float height);
  // "<name>_a.png" corners, "_b.png" top and bottom edges, "_c.png" side edges.
  static engine::Node* makeRectByThreePiece(const std::string& name, float width, float height);
  // "<name>_01.png" corners, "_02.png" top and bottom, "_03.png" sides, "_04.png"
  // centre; with sideBar a scroll bar of "sidebar01.png" caps and "sidebar02.png"
  // inside the right edge.
  static engine::Node* makeFrameByFourPiece(const std::string& name, float width, float height,
                                            bool sideBar);
  // The box of an inventory slot: an inner area of width - 15 by height - 15 with
  // edges and corners around it.
  static engine::Node* getInventoryFrameBox(float width, float height);
  static engine::Node* getInventoryFrameBack(float width, float height);

  // Buttons: the picture with its text centred and shrunk to the picture's width
  // less 10. Each asked-for output gets a new sprite: the normal look, and the
  // pressed and disabled looks tinted with palette colour 0; a null pointer is not
  // filled.
  static void createButton(const std::string& picture, const std::string& textPicture,
                           engine::Sprite** normal, engine::Sprite** pressed,
                           engine::Sprite** disabled);
  // The text is a picture of the label as it stands (the label itself is not used).
  static void createButtonWithLabel(const std::string& picture, const engine::Label* label,
                                    engine::Sprite** normal, engine::Sprite** pressed,
                                    engine::Sprite** disabled);
  // The text in the current language's font at size 16.
  static void createButtonWithText(const std::string& picture, const std::string& text,
                                   engine::Sprite** normal, engine::Sprite** pressed,
                                   engine::Sprite** disabled);

  // Only in `language`: a label's font size, or any other node's scale, times factor.
  static void setScale2Lang(engine::Node* node, int language, float factor);
  // Shrinks a node wider than `width` (and at least 1 wide) to that width: a label
  // by its font size, any other node by its scale.
  static void setScale2Width(engine::Node* node, float width);
  // The anchor at `point` given in window points.
  static void changeAnchorPoint(engine::Node* layer, const engine::Vec2& point);
  // Sprites only; an unknown blend changes nothing.
  static void setBlendFunc(BlendType blend, engine::Node* node);

  // Rune pictures; the empty text for no rune, or an option or tile outside the
  // known ones.
  static std::string getRuneIcon(const UserRune* rune);
  static std::string getRuneTileIcon(const UserRune* rune);
  static std::string getRuneMiniTileIcon(const UserRune* rune);
  static std::string getRuneSizeIcon(const UserRune* rune);
  // The rune of `seq` as its tile with its option picture (and shape mark) on it;
  // null for a seq the player does not hold.
  static engine::Sprite* getRuneIconSprite(int seq, bool withMark);
  static engine::Sprite* getRuneIconSpriteGlow(int seq);
  static engine::Sprite* getRuneMiniIconSprite(int seq, bool withMark);
  // "<rune name>(<grade name>)"; empty for no rune or one missing from the table.
  static std::string getRuneName(const UserRune* rune);
  // The skill's icon in the frame of its grade and target; null for an unknown skill.
  static engine::Sprite* getSkillIconWithFrame(int skillId);

  // ---------------------------------------------------------------------------
  // Progression checks (GameUtilProgress.cpp), from the world tables and the
  // player's records. Numbers missing from the tables are special dungeons and areas,
  // which exist while the server lists them; island 7 holds the special areas.
  static bool checkClearDungeon(int dungeonNo);
  static bool checkOpenDungeon(int dungeonNo);
  static bool checkNewDungeon(int dungeonNo);
  static bool checkQuestDungeon(int dungeonNo);
  static bool checkOpenArea(int areaNo);
  static bool checkClearArea(int areaNo);
  static bool checkNewArea(int areaNo);
  static bool checkQuestArea(int areaNo);
  static bool checkOpenIsland(int islandNo);
  static bool checkNewIsland(int islandNo);
  static bool checkQuestIsland(int islandNo);
  // 0 incomplete, 1 complete with the reward waiting, 2 reward taken.
  static int getCollectState(int collectionId);

  // ---------------------------------------------------------------------------
  // Isometric tile-map geometry (GameUtilTileMap.cpp). Tile (x, y) is column x, row y
  // from the top corner; locations are points in the map's node space. A null map
  // gives (0, 0) and 0.
  // The location of a point of the map's object layer, given in its pixels (y up).
  static engine::Vec2 locationFromMapPixelPoint(const engine::Vec2& point,
                                                const engine::TMXTiledMap* map);
  // The tile's bottom corner; raised by a quarter tile, its centre.
  static engine::Vec2 locationFromTilePos(const engine::Vec2& tile, const engine::TMXTiledMap* map,
                                          bool raise);
  // The tile under a point of the map's node space, clamped to the map.
  static engine::Vec2 tilePosFromTouchPoint(const engine::Vec2& point,
                                            const engine::TMXTiledMap* map);
  // The same after rounding the point to whole numbers (halves up).
  static engine::Vec2 tilePosFromObjectPosition(const engine::Vec2& point,
                                                const engine::TMXTiledMap* map);
  // The tile's top corner in the map's parent space; (0, 0) without that layer.
  static engine::Vec2 touchPointFromTilePos(const engine::Vec2& tile,
                                            const engine::TMXTiledMap* map,
                                            const std::string& layerName);
  // The named property of the tile's id in the named layer, read as an integer; 0
  // outside the map, without the layer, the tile's properties or the property.
  static int valueFromPropertyAndTilePos(const engine::Vec2& tile, const engine::TMXTiledMap* map,
                                         const std::string& property, const std::string& layerName);

  // ---------------------------------------------------------------------------
  // Touch geometry and node helpers (GameUtilTouch.cpp).
  // Degrees from one point to the other, with pi taken as 3.14 as the game always had.
  static float getAngle(const engine::Vec2& from, const engine::Vec2& to);
  // The first touch's location, and where it was at the event before; (0, 0) without one.
  static engine::Vec2 getFirstTouchPoint(const std::vector<engine::Touch*>& touches);
  static engine::Vec2 getPreTouchPoint(const std::vector<engine::Touch*>& touches);
  // A touch has moved 2 points or more (|dx| + |dy| from its start to its previous place).
  static bool scrollCheck(const std::vector<engine::Touch*>& touches);
  // The node's timers and actions and those of its whole subtree, node first.
  static void recursivePauseSchedulerAndActions(engine::Node* node);
  static void recursiveResumeSchedulerAndActions(engine::Node* node);
};
