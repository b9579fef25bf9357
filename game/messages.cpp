/*
 * Turns room data into the JSON texts the server sends. Every builder starts from Message, which
 * sets the protocol version and the type, then copies its arguments into named fields and ends in
 * Text. Where an enum value is turned into a word through a name table, the value is the index, so
 * the table and the enum must keep the same order. The builders share no mutable state and change
 * nothing they are given.
 */
#include "game/messages.h"

#include "game/json_fields.h"

namespace zavav {

namespace {

using Json = GameJson;

Json Message(const char* type) {
    Json j;
    j["v"] = kProtocolVersion;
    j["type"] = type;
    return j;
}

std::string Text(const Json& j) {
    return JsonText(j);
}

}  // namespace

std::string WelcomeText(std::string_view room, PlayerId player, std::string_view nickname,
                        std::optional<std::string_view> secret) {
    Json j = Message("welcome");
    j["room"] = room;
    j["player"] = player;
    j["nickname"] = nickname;
    // Without a secret the key is left out altogether, not sent as null, unlike "pair" and
    // "waiting" in PlayerStateText.
    if (secret) {
        j["secret"] = *secret;
    }
    return Text(j);
}

std::string PlayerStateText(const PlayerView& view) {
    Json j = Message("state");
    j["game"] = kGameStateNames[static_cast<int>(view.game)];
    j["gameKind"] = GameKindName(view.gameKind);
    j["rounds"] = view.rounds;
    j["bound"] = view.bound;
    // The partner, the kind and the counts are read only when paired; otherwise they stay unsent
    // and "pair" is null, so the key is there in both cases.
    if (view.paired) {
        Json pair;
        pair["partner"] = view.partner;
        pair["partnerPresent"] = view.partnerPresent;
        pair["kind"] = kPairKindNames[static_cast<int>(view.pairKind)];
        pair["played"] = view.played;
        pair["wins"] = view.wins;
        j["pair"] = pair;
    } else {
        j["pair"] = nullptr;
    }
    if (view.waiting) {
        j["waiting"] = *view.waiting;
    } else {
        j["waiting"] = nullptr;
    }
    return Text(j);
}

std::string RoundText(RoundId round, uint32_t number, RoundKind kind, int question,
                      std::optional<int> partnerQuestion) {
    Json j = Message("round");
    j["round"] = round;
    j["number"] = number;
    j["kind"] = kRoundKindNames[static_cast<int>(kind)];
    j["question"] = question;
    // Question 0 is a valid question, so this tests for presence, not for the value: a partner's
    // question of 0 is still sent.
    if (partnerQuestion) {
        j["partnerQuestion"] = *partnerQuestion;
    }
    return Text(j);
}

std::string AckText(RoundId round, int answer) {
    Json j = Message("ack");
    j["round"] = round;
    j["answer"] = answer;
    return Text(j);
}

std::string OutcomeText(RoundId round, int outcome) {
    Json j = Message("outcome");
    j["round"] = round;
    j["outcome"] = outcome;
    return Text(j);
}

std::string ResultText(const ResultView& r) {
    Json j = Message("result");
    j["round"] = r.round;
    j["question"] = r.question;
    j["answer"] = r.answer;
    j["partnerQuestion"] = r.partnerQuestion;
    j["partnerAnswer"] = r.partnerAnswer;
    j["win"] = r.win;
    j["played"] = r.played;
    j["wins"] = r.wins;
    return Text(j);
}

std::string RoomText(const RoomState& room) {
    Json j = Message("room");
    j["code"] = room.code;
    j["locked"] = room.locked;
    j["mode"] = kPairModeNames[static_cast<int>(room.mode)];
    j["signalling"] = room.signalling;
    j["game"] = kGameStateNames[static_cast<int>(room.game)];
    j["gameId"] = room.gameId;
    j["gameKind"] = GameKindName(room.gameKind);
    j["rounds"] = room.gameRounds;
    // Made an array from the start, so that a room with nobody in it gives [] and not the null of
    // an untouched Json.
    Json players = Json::array();
    for (const PlayerState& p : room.players) {
        if (p.left) {
            continue;
        }
        Json player;
        player["player"] = p.id;
        player["nickname"] = p.nickname;
        player["present"] = p.present;
        // Both branches are made Json because the conditional needs one common type; an unpaired
        // player gets null.
        player["pair"] = p.pair ? Json(*p.pair) : Json(nullptr);
        players.push_back(player);
    }
    j["players"] = players;
    Json pairs = Json::array();
    for (const PairState& p : room.pairs) {
        // Ended pairs can still be in room.pairs, so they are filtered out here, as players who
        // left are above.
        if (p.ended) {
            continue;
        }
        Json pair;
        pair["pair"] = p.id;
        pair["first"] = p.first;
        pair["second"] = p.second;
        pair["kind"] = kPairKindNames[static_cast<int>(p.kind)];
        pair["played"] = p.played;
        pair["wins"] = p.wins;
        // Tells only whether a round is open, not its id or its questions.
        pair["open"] = p.openRound.has_value();
        pairs.push_back(pair);
    }
    j["pairs"] = pairs;
    return Text(j);
}

std::string RoundsText(std::span<const FinishedRound> rounds) {
    Json j = Message("rounds");
    Json list = Json::array();
    for (const FinishedRound& r : rounds) {
        list.push_back(FinishedRoundJson(r));
    }
    j["rounds"] = list;
    return Text(j);
}

}  // namespace zavav
