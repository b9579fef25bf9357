/*
 * Checks how text from a client becomes a typed message or a refusal, and how room codes, secrets
 * and nicknames are made and read. Two tables drive the message tests: one pairs accepted texts
 * with the message they must give, the other pairs bad texts with a refusal and a close code. The
 * code tests feed generated values back into the matching readers, with fixed seeds so that a
 * failure repeats.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/codes.h"
#include "game/protocol.h"

namespace zavav {
namespace {

// Has the length and the lower case that the reader wants: "abc" and 32 capitals are both refused
// below.
const std::string kSecret(32, 'a');

struct Accepted {
    const char* name;
    std::string text;
    ClientMessage expected;
};

bool Same(const ClientMessage& a, const ClientMessage& b) {
    // The types must agree before the visit, because std::get<T>(b) throws when b holds another
    // type.
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, JoinMessage>) {
                return x.room == y.room;
            } else if constexpr (std::is_same_v<T, ResumeMessage>) {
                return x.room == y.room && x.secret == y.secret;
            } else if constexpr (std::is_same_v<T, AnswerMessage>) {
                return x.round == y.round && x.answer == y.answer;
            } else if constexpr (std::is_same_v<T, MeasureMessage>) {
                return x.round == y.round;
            } else if constexpr (std::is_same_v<T, HelloMessage>) {
                return x.room == y.room && x.token == y.token;
            } else if constexpr (std::is_same_v<T, StartMessage>) {
                return x.game == y.game && x.rounds == y.rounds;
            } else if constexpr (std::is_same_v<T, PauseMessage>) {
                return x.paused == y.paused;
            } else if constexpr (std::is_same_v<T, LockMessage>) {
                return x.locked == y.locked;
            } else if constexpr (std::is_same_v<T, RemoveMessage>) {
                return x.player == y.player;
            } else if constexpr (std::is_same_v<T, ModeMessage>) {
                return x.pairs == y.pairs && x.signalling == y.signalling;
            } else {
                // Reached by messages without fields, such as leave and end. A new message type
                // with fields needs its own branch above, or two different ones would count as the
                // same here.
                return true;
            }
        },
        a);
}

TEST(GameProtocol, ReadsEveryTypeOfMessage) {
    // The rows also fix what the reader tolerates: keys in another order, blanks around the text,
    // and a room code that is passed on as typed, "7kq2mx" staying in lower case. Limits are taken
    // at their edge: round 9007199254740991 is 2^53 - 1 and equals kMaxRoundId, and a game may
    // have 0 or 10000 rounds.
    const Accepted cases[] = {
        {"join", R"({"v":1,"type":"join","room":"7kq2mx"})", JoinMessage{"7kq2mx"}},
        {"resume", R"({"type":"resume","v":1,"room":"7KQ2MX","secret":")" + kSecret + R"("})",
         ResumeMessage{"7KQ2MX", kSecret}},
        {"answer", R"({"v":1,"type":"answer","round":17,"answer":1})", AnswerMessage{17, 1}},
        {"largest round", R"({"v":1,"type":"answer","round":9007199254740991,"answer":0})",
         AnswerMessage{kMaxRoundId, 0}},
        {"measure", R"({"v":1,"type":"measure","round":3})", MeasureMessage{3}},
        {"leave", R"( {"v":1,"type":"leave"} )", LeaveMessage{}},
        {"hello", R"({"v":1,"type":"hello","room":"7KQ2MX","token":")" + kSecret + R"("})",
         HelloMessage{"7KQ2MX", kSecret}},
        {"start", R"({"v":1,"type":"start","game":"two-setting","rounds":0})",
         StartMessage{GameKind::kTwoSetting, 0}},
        {"start three", R"({"v":1,"type":"start","game":"three-setting","rounds":10000})",
         StartMessage{GameKind::kThreeSetting, 10000}},
        {"pause", R"({"v":1,"type":"pause","paused":false})", PauseMessage{false}},
        {"end", R"({"v":1,"type":"end"})", EndMessage{}},
        {"lock", R"({"v":1,"type":"lock","locked":true})", LockMessage{true}},
        {"remove", R"({"v":1,"type":"remove","player":64})", RemoveMessage{64}},
        {"mode", R"({"v":1,"type":"mode","pairs":"half","signalling":true})",
         ModeMessage{PairMode::kHalf, true}},
    };
    for (const Accepted& c : cases) {
        const MessageReading reading = ReadClientMessage(c.text);
        // Has to stop the test on failure, since the next line dereferences the message.
        ASSERT_TRUE(reading.message) << c.name << ": " << reading.detail;
        EXPECT_TRUE(Same(*reading.message, c.expected)) << c.name;
    }
}

// closeCode is the WebSocket code for the refusal: 1007 for text that is not valid data, 1009 for
// a message too big, 1008 for the rest of the cases.
struct Refused {
    const char* name;
    std::string text;
    Refusal refusal;
    int closeCode;
};

TEST(GameProtocol, RefusesEverythingElseWithItsReason) {
    // Several rows fix which reason wins when more than one applies. The 5000 nested arrays are
    // too deep before they are "not an object", and the unknown field x with four arrays inside is
    // too deep before it is unknown. A field given twice counts as unknown. Version 1.0 is refused
    // although it equals 1. Round 9007199254740992 is one past the limit and a wrong field, while
    // 1e400 does not fit a double and is refused as not JSON.
    const Refused cases[] = {
        {"empty", "", Refusal::kNotJson, 1007},
        {"not json", "{v:1}", Refusal::kNotJson, 1007},
        {"cut off", R"({"v":1,"type":"join")", Refusal::kNotJson, 1007},
        {"bad utf-8", "{\"v\":1,\"type\":\"join\",\"room\":\"\xff\xfe\"}", Refusal::kNotJson, 1007},
        {"trailing text", R"({"v":1,"type":"leave"} x)", Refusal::kNotJson, 1007},
        {"array", R"([1,2])", Refusal::kNotObject, 1008},
        {"string", R"("join")", Refusal::kNotObject, 1008},
        {"deep", std::string(5000, '[') + std::string(5000, ']'), Refusal::kTooDeep, 1008},
        {"deep in a field", R"({"v":1,"type":"leave","x":[[[[1]]]]})", Refusal::kTooDeep, 1008},
        {"too large", R"({"v":1,"type":"join","room":")" + std::string(70000, 'A') + R"("})",
         Refusal::kTooLarge, 1009},
        {"no version", R"({"type":"leave"})", Refusal::kWrongVersion, 1008},
        {"version 2", R"({"v":2,"type":"leave"})", Refusal::kWrongVersion, 1008},
        {"version as text", R"({"v":"1","type":"leave"})", Refusal::kWrongVersion, 1008},
        {"version 1.0", R"({"v":1.0,"type":"leave"})", Refusal::kWrongVersion, 1008},
        {"no type", R"({"v":1})", Refusal::kUnknownType, 1008},
        {"unknown type", R"({"v":1,"type":"cheat"})", Refusal::kUnknownType, 1008},
        {"type not a string", R"({"v":1,"type":3})", Refusal::kUnknownType, 1008},
        {"server's own type", R"({"v":1,"type":"result"})", Refusal::kUnknownType, 1008},
        {"missing field", R"({"v":1,"type":"answer","round":1})", Refusal::kMissingField, 1008},
        {"unknown field", R"({"v":1,"type":"leave","seat":2})", Refusal::kUnknownField, 1008},
        {"field twice", R"({"v":1,"type":"answer","round":1,"answer":0,"answer":1})",
         Refusal::kUnknownField, 1008},
        {"answer 2", R"({"v":1,"type":"answer","round":1,"answer":2})", Refusal::kWrongField, 1008},
        {"answer as text", R"({"v":1,"type":"answer","round":1,"answer":"0"})",
         Refusal::kWrongField, 1008},
        {"round 0", R"({"v":1,"type":"measure","round":0})", Refusal::kWrongField, 1008},
        {"negative round", R"({"v":1,"type":"measure","round":-1})", Refusal::kWrongField, 1008},
        {"fractional round", R"({"v":1,"type":"measure","round":1.5})", Refusal::kWrongField, 1008},
        {"huge round", R"({"v":1,"type":"measure","round":9007199254740992})", Refusal::kWrongField,
         1008},
        {"huger round", R"({"v":1,"type":"measure","round":1e400})", Refusal::kNotJson, 1007},
        {"too many rounds", R"({"v":1,"type":"start","game":"two-setting","rounds":10001})",
         Refusal::kWrongField, 1008},
        {"unknown game", R"({"v":1,"type":"start","game":"chess","rounds":1})",
         Refusal::kWrongField, 1008},
        {"short secret", R"({"v":1,"type":"resume","room":"7KQ2MX","secret":"abc"})",
         Refusal::kWrongField, 1008},
        {"capital secret",
         R"({"v":1,"type":"hello","room":"7KQ2MX","token":")" + std::string(32, 'A') + R"("})",
         Refusal::kWrongField, 1008},
        {"long room", R"({"v":1,"type":"join","room":")" + std::string(33, 'A') + R"("})",
         Refusal::kWrongField, 1008},
        {"room as number", R"({"v":1,"type":"join","room":7})", Refusal::kWrongField, 1008},
        {"paused as number", R"({"v":1,"type":"pause","paused":1})", Refusal::kWrongField, 1008},
        {"player 0", R"({"v":1,"type":"remove","player":0})", Refusal::kWrongField, 1008},
        {"mode unknown", R"({"v":1,"type":"mode","pairs":"robots","signalling":false})",
         Refusal::kWrongField, 1008},
    };
    // The search for "AAAA" has something to find in three rows, those with a run of 32 or more
    // capital A's: too large, capital secret and long room.
    for (const Refused& c : cases) {
        const MessageReading reading = ReadClientMessage(c.text);
        EXPECT_FALSE(reading.message) << c.name;
        EXPECT_EQ(RefusalName(reading.refusal), RefusalName(c.refusal)) << c.name;
        EXPECT_EQ(RefusalCloseCode(reading.refusal), c.closeCode) << c.name;
        EXPECT_FALSE(reading.detail.empty()) << c.name;
        // The client's text never comes back in the detail.
        EXPECT_EQ(reading.detail.find("AAAA"), std::string::npos) << c.name;
    }
}

TEST(GameProtocol, ErrorMessagesReadAsJson) {
    EXPECT_EQ(RefusalText(Refusal::kWrongToken, "not this room's token"),
              R"({"v":1,"type":"error","problem":"wrong-token","detail":"not this room's token"})");
    // Casts each number below kRefusalCount, so the enum has to run from 0 without gaps for this
    // to reach each refusal.
    for (int r = 0; r < kRefusalCount; ++r) {
        EXPECT_FALSE(RefusalName(static_cast<Refusal>(r)).empty());
    }
}

TEST(GameCodes, RoomCodesAreReadInEitherCaseAndConfusablesRefused) {
    SeededRandom random(1);
    for (int i = 0; i < 200; ++i) {
        const std::string code = MakeRoomCode(random);
        ASSERT_EQ(code.size(), kRoomCodeLength);
        EXPECT_EQ(ReadRoomCode(code).code, code);
        std::string lower = code;
        for (char& c : lower) {
            // The cast matters because std::tolower is undefined for negative values, which a
            // plain char can hold.
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(ReadRoomCode(lower).code, code);
    }
    EXPECT_EQ(kRoomCodeAlphabet.size(), 31u);
    struct Case {
        const char* text;
        CodeProblem problem;
    };
    // "7KQI" has four characters yet reports a confusable one, so that check comes before the
    // length. A space inside the code is not skipped: "7KQ 2M" has six characters and is refused
    // for the space.
    for (const Case c :
         {Case{"7KQ2M", CodeProblem::kLength}, Case{"7KQ2MXX", CodeProblem::kLength},
          Case{"7KQ2M0", CodeProblem::kConfusable}, Case{"7kq2mo", CodeProblem::kConfusable},
          Case{"7KQ2Ml", CodeProblem::kConfusable}, Case{"7KQI", CodeProblem::kConfusable},
          Case{"7KQ2M-", CodeProblem::kOther}, Case{"7KQ 2M", CodeProblem::kOther},
          Case{"", CodeProblem::kLength}}) {
        const CodeReading reading = ReadRoomCode(c.text);
        EXPECT_TRUE(reading.code.empty()) << c.text;
        EXPECT_EQ(reading.problem, c.problem) << c.text;
    }
}

TEST(GameCodes, SecretsAndNicknames) {
    SeededRandom random(2);
    const std::string a = MakeSecret(random);
    const std::string b = MakeSecret(random);
    EXPECT_TRUE(IsSecretText(a));
    EXPECT_NE(a, b);
    EXPECT_TRUE(ConstantTimeEqual(a, a));
    EXPECT_FALSE(ConstantTimeEqual(a, b));
    // A text that is the other's beginning must not pass as equal, so the comparison has to take
    // the lengths into account.
    EXPECT_FALSE(ConstantTimeEqual(a, a.substr(0, 31)));
    EXPECT_FALSE(ConstantTimeEqual("", "x"));
    std::vector<std::string> taken;
    for (int i = 0; i < 64; ++i) {
        // Each name is drawn against those already given out, and 64 in a row must stay distinct.
        const std::string name = MakeNickname(random, taken);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), name), 0);
        // An empty name fails here too, since name[0] is then the null character.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        taken.push_back(name);
    }
}

}  // namespace
}  // namespace zavav
