// The local game server's rune fitting, removal and destruction: the bodies it refuses and
// why, and what it keeps of the board, the runes and the gold from one answer to the next.
#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "KeptMonsters.h"
#include "RuneFitReply.h"
#include "basecamp/RuneBoard.h"

namespace basecamptest {
namespace {

// No row carries seq 8 or 99, which the tests use as an unknown monster and an unknown rune.
constexpr int kMonster = 7;
constexpr int kGoneMonster = 9;
constexpr int kSquare = 71;       // free, removal 100 gold
constexpr int kThreeAcross = 72;  // free
constexpr int kFittedElsewhere = 73;
constexpr int kGoneRune = 74;
constexpr int kTwoAcross = 75;  // free

// Every rune costs 100 gold to remove, which the gold sums in the tests rest on.
Json::Value rune(int seq, int tile, int equipped, int gone) {
  Json::Value row(Json::objectValue);
  row["seq"] = seq;
  row["rune_tile"] = tile;
  row["equip_yn"] = equipped;
  row["del_yn"] = gone;
  row["unequip_price"] = 100;
  return row;
}

// Plays the client's side against one server object. `player_` holds the player's data, `board_`
// what the client believes is fitted, and `monsters_` what is kept from the replies. After SetUp
// only "USR" in `player_` is written back, so the rune rows there stay as they began, and what a
// later answer knows of a fitted or destroyed rune has to come from `server_` or `monsters_`.
class RuneFitReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Json::Value monster(Json::objectValue);
    monster["seq"] = kMonster;
    // Rows 0 and 1 open, rows 2 and 3 closed.
    for (int i = 0; i < RuneBoard::kCellCount; ++i) monster["rune_slot"].append(i < 8);
    // Copied once the cells are filled, so the gone monster has the same board and differs only in
    // its seq and `del_yn`.
    Json::Value gone = monster;
    gone["seq"] = kGoneMonster;
    gone["del_yn"] = true;
    player_["USR_MON"].append(monster);
    player_["USR_MON"].append(gone);
    player_["USR_RUNE"].append(rune(kSquare, RuneBoard::Tile_Square, 0, 0));
    player_["USR_RUNE"].append(rune(kThreeAcross, RuneBoard::Tile_ThreeAcross, 0, 0));
    player_["USR_RUNE"].append(rune(kFittedElsewhere, RuneBoard::Tile_One, 1, 0));
    player_["USR_RUNE"].append(rune(kGoneRune, RuneBoard::Tile_One, 0, 1));
    player_["USR_RUNE"].append(rune(kTwoAcross, RuneBoard::Tile_TwoAcross, 0, 0));
    // 150 gold pays for one removal at 100 and not for a second.
    player_["USR"]["gold"] = 150;
    player_["USR"]["lv"] = 12;
    sample_["RESULT"]["state"] = 0;
    // Comes last because the login reply copies the monster rows set above.
    logIn();
  }

  // The player logged in afresh: the server keeps its monsters from the login.
  void logIn() {
    // Only monsters go into the login reply; the server asks for other lists by name through the
    // function that send() passes.
    Json::Value login = sample_;
    login["USR_MON"] = player_["USR_MON"];
    send("/login", Json::Value(Json::objectValue), login);
  }

  // `path` answered with `sample` (the sample reply when null) as the server would.
  Json::Value send(const std::string& path, const Json::Value& body,
                   const Json::Value& sample = Json::Value()) {
    Json::Value reply = sample.isNull() ? sample_ : sample;
    // The current player record goes into the reply first, so the server has the gold to work on
    // and can send the record back whole.
    reply["USR"] = player_["USR"];
    const Json::Value answered = server_.answer(
        path, body, reply, monsters_, [this](const std::string& name) { return player_[name]; });
    // The kept monsters see every answer, refusals included, before the next request is made.
    monsters_.observe(path, answered);
    // Gold is carried over only from a successful answer, so a refusal leaves the player's record
    // alone.
    if (answered["RESULT"]["state"] == 0 && answered["USR"].isObject())
      player_["USR"] = answered["USR"];
    return answered;
  }

  // The fitting body: the board as fitted so far with `seq` at `anchor`.
  Json::Value fitBody(int anchor, int seq) const {
    // With 71 fitted at 0, fitBody(2, 75) gives 71, 0, 75 and then thirteen zeros. A rune is named
    // at its anchor only, not at the other cells it covers. An anchor of -1 matches no cell and
    // gives the board unchanged.
    Json::Value body(Json::objectValue);
    body["mon_seq"] = kMonster;
    for (int i = 0; i < RuneBoard::kCellCount; ++i) {
      const auto kept = board_.find(i);
      body["mon_rune"].append(i == anchor ? seq : kept == board_.end() ? 0 : kept->second);
    }
    return body;
  }

  Json::Value fit(int anchor, int seq) {
    const Json::Value reply = send("/monsterRuneEquip", fitBody(anchor, seq));
    // Recorded only on success, so a refused rune does not slip into the bodies built later.
    if (reply["RESULT"]["state"] == 0) board_[anchor] = seq;
    return reply;
  }

  Json::Value takeOff(int seq, const Json::Value& destroy) {
    Json::Value body(Json::objectValue);
    body["mon_seq"] = kMonster;
    body["rune_seq"] = seq;
    body["del_yn"] = destroy;
    const Json::Value reply = send("/monsterRuneUnEquip", body);
    if (reply["RESULT"]["state"] == 0) {
      // The anchor is found by seq, as the request names the rune and not its cell. A cell set to
      // 0 reads in fitBody() like one never fitted.
      for (auto& cell : board_) {
        if (cell.second == seq) cell.second = 0;
      }
    }
    return reply;
  }

  // Any state other than kRefusedState reads as "accepted", so this tells refusals apart from the
  // rest and nothing finer.
  static std::string refusal(const Json::Value& reply) {
    if (reply["RESULT"]["state"] != RuneFitReply::kRefusedState) return "accepted";
    return reply["RESULT"]["err_msg"].asString();
  }

  Json::Value player_{Json::objectValue};
  Json::Value sample_{Json::objectValue};
  KeptMonsters monsters_;
  RuneFitReply server_;
  std::map<int, int> board_;  // anchor -> rune seq fitted so far
};

// The square at 0 covers 0, 1, 4 and 5, which leaves 2, 3, 6 and 7 free. Two across at 2 would
// fit, so most cases start from that body and spoil one thing in it.
TEST_F(RuneFitReplyTest, RefusesFittingBodiesThatDoNotHold) {
  ASSERT_EQ(refusal(fit(0, kSquare)), "accepted");
  struct Case {
    const char* what;
    Json::Value body;
    const char* message;
  };
  // Builds a good body first and then lets `change` alter it, so `board_` is not touched.
  auto with = [this](int anchor, int seq, const std::function<void(Json::Value&)>& change) {
    Json::Value body = fitBody(anchor, seq);
    change(body);
    return body;
  };
  const auto none = [](Json::Value&) {};
  const Case cases[] = {
      {"unknown monster", with(2, kTwoAcross, [](Json::Value& b) { b["mon_seq"] = 8; }),
       "no such monster"},
      {"gone monster", with(2, kTwoAcross, [](Json::Value& b) { b["mon_seq"] = kGoneMonster; }),
       "no such monster"},
      {"no board", with(2, kTwoAcross, [](Json::Value& b) { b.removeMember("mon_rune"); }),
       "mon_rune needs 16 cells"},
      {"15 cells", with(2, kTwoAcross, [](Json::Value& b) { b["mon_rune"].resize(15); }),
       "mon_rune needs 16 cells"},
      {"a text seq", with(2, kTwoAcross, [](Json::Value& b) { b["mon_rune"][2] = "75"; }),
       "mon_rune holds rune seqs"},
      {"nothing new", fitBody(-1, 0), "no new rune"},
      {"two new runes", with(2, kTwoAcross, [](Json::Value& b) { b["mon_rune"][6] = 72; }),
       "one new rune on a free cell"},
      {"a fitted rune dropped", with(2, kTwoAcross, [](Json::Value& b) { b["mon_rune"][0] = 0; }),
       "one new rune on a free cell"},
      {"unknown rune", with(2, 99, none), "no such rune"},
      {"gone rune", with(2, kGoneRune, none), "no such rune"},
      {"rune fitted elsewhere", with(2, kFittedElsewhere, none), "the rune is fitted already"},
      {"fitted here already", with(3, kSquare, none), "the rune is fitted already"},
      {"over a covered cell", with(1, kTwoAcross, none), "the rune does not fit there"},
      {"across the row's end", with(3, kTwoAcross, none), "the rune does not fit there"},
      {"onto closed cells", with(2, kThreeAcross, none), "the rune does not fit there"},
      {"three across in row 1", with(6, kThreeAcross, none), "the rune does not fit there"},
  };
  // These bodies go through send() and not fit(), since each already holds its full board.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(refusal(send("/monsterRuneEquip", c.body)), c.message);
  }
  EXPECT_EQ(refusal(fit(2, kTwoAcross)), "accepted") << "the refusals changed nothing";
  // Cells 6 and 7 are free, but three across would need 8 as well, which is in the next row.
  EXPECT_EQ(refusal(fit(6, kThreeAcross)), "the rune does not fit there");
}

TEST_F(RuneFitReplyTest, FitsRemovesAndDestroysKeepingTheBoardAndGold) {
  Json::Value reply = fit(0, kSquare);
  ASSERT_EQ(refusal(reply), "accepted");
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["seq"], kMonster);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["rune_equip"][0], kSquare);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["rune_slot"].size(), 16u);
  EXPECT_EQ(reply["UPDATE_RUNE"][0]["seq"], kSquare);
  EXPECT_EQ(reply["UPDATE_RUNE"][0]["equip_yn"], 1);

  // Two across at 1 needs cells 1 and 2. The body names the square only at 0, so the server must
  // work out from its shape that 1 is taken.
  EXPECT_EQ(refusal(fit(1, kTwoAcross)), "the rune does not fit there") << "kept covered";

  struct Refusal {
    const char* what;
    int mon;
    int rune;
    Json::Value destroy;
    const char* message;
  };
  const Refusal refusals[] = {
      {"unknown monster", 8, kSquare, 0, "no such monster"},
      {"a rune not on it", kMonster, kThreeAcross, 0, "the rune is not on that monster"},
      {"no rune", kMonster, 0, 0, "the rune is not on that monster"},
      {"del_yn 2", kMonster, kSquare, 2, "del_yn is 0 or 1"},
      {"no del_yn", kMonster, kSquare, Json::Value(), "del_yn is 0 or 1"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    Json::Value body(Json::objectValue);
    body["mon_seq"] = r.mon;
    body["rune_seq"] = r.rune;
    // A null `destroy` leaves the member out altogether, so that case sends a body without
    // `del_yn`.
    if (!r.destroy.isNull()) body["del_yn"] = r.destroy;
    EXPECT_EQ(refusal(send("/monsterRuneUnEquip", body)), r.message);
  }

  // Removal takes the rune's price: 150 - 100 leaves 50.
  reply = takeOff(kSquare, 0);
  ASSERT_EQ(refusal(reply), "accepted");
  EXPECT_EQ(reply["USR"]["gold"], 50);
  EXPECT_EQ(reply["USR"]["lv"], 12) << "the player record goes out whole";
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["rune_equip"][0], 0);
  EXPECT_EQ(reply["UPDATE_RUNE"][0]["equip_yn"], 0);
  EXPECT_EQ(reply["UPDATE_RUNE"][0]["del_yn"], 0);

  // The square now covers 2, 3, 6 and 7, all open.
  ASSERT_EQ(refusal(fit(2, kSquare)), "accepted") << "a removed rune is free again";
  // 50 gold does not cover the price of 100. The refusal leaves the rune fitted, which the next
  // request needs.
  EXPECT_EQ(refusal(takeOff(kSquare, 0)), "not enough gold");
  reply = takeOff(kSquare, 1);
  ASSERT_EQ(refusal(reply), "accepted") << "destroying costs nothing";
  EXPECT_EQ(player_["USR"]["gold"], 50);
  EXPECT_EQ(reply["UPDATE_RUNE"][0]["del_yn"], 1);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["rune_equip"][2], 0);
  // The board is empty again and the square would fit at 0, so the refusal can only be about the
  // rune.
  EXPECT_EQ(refusal(fit(0, kSquare)), "no such rune") << "a destroyed rune is gone";
}

TEST_F(RuneFitReplyTest, TakesHandedOutRunesAndStartsAfreshAtLogin) {
  // Rune 80 is not among the player's rows; the server can learn of it only from this reply's
  // "INSERT_RUNE".
  Json::Value pack = sample_;
  pack["INSERT_RUNE"].append(rune(80, RuneBoard::Tile_One, 0, 0));
  send("/runePack", Json::Value(Json::objectValue), pack);
  ASSERT_EQ(refusal(fit(7, 80)), "accepted");

  Json::Value failing = sample_;
  failing["RESULT"]["state"] = 5;
  // Calls the server directly, past send(), so the answer is compared with exactly the reply given
  // in and neither `monsters_` nor the gold is updated.
  EXPECT_EQ(server_.answer("/monsterRuneEquip", fitBody(0, kSquare), failing, monsters_,
                           [this](const std::string& name) { return player_[name]; }),
            failing)
      << "a reply made to fail stands";
  // A body without `mon_seq` gets the sample back unchanged, whereas one naming an unknown monster
  // is refused.
  for (const char* path : {"/monsterRuneEquip", "/monsterRuneUnEquip"}) {
    EXPECT_EQ(server_.answer(path, Json::Value(Json::objectValue), sample_, monsters_,
                             [this](const std::string& name) { return player_[name]; }),
              sample_)
        << path << ": a body naming no monster";
  }
  EXPECT_EQ(server_.answer("/monsterSell", Json::Value(), sample_, monsters_,
                           [this](const std::string& name) { return player_[name]; }),
            sample_);

  // A new login reads the player afresh: rune 80 is unknown again, the board empty.
  logIn();
  // The client's board has to be emptied too, or fitBody() would still put rune 80 at cell 7.
  board_.clear();
  EXPECT_EQ(refusal(fit(0, 80)), "no such rune");
  EXPECT_EQ(refusal(fit(7, kThreeAcross)), "the rune does not fit there");
  // Three across at 5 covers 5, 6 and 7. Rune 80 stood on 7 before the login, so acceptance shows
  // that the old board is gone.
  EXPECT_EQ(refusal(fit(5, kThreeAcross)), "accepted");
}

}  // namespace
}  // namespace basecamptest
