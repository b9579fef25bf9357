/*
 * Runs one game room as a log of records: a command is checked, turned into records, applied to
 * the state, and answered with an Effects holding those records and the messages to send. Apply
 * makes the recorded changes both for live commands, through Take, and for a stored log, through
 * Rebuild, so replay follows the same rules. Presence is the exception: it is set directly and
 * never recorded. Ids start at 1 and index the tables as id - 1. Handle routes client messages to
 * the other methods, and refusals return before any record is taken.
 */
#include "game/room.h"

#include <algorithm>
#include <utility>

#include "game/messages.h"
#include "game/quantum_pair.h"

namespace zavav {

namespace {

// Inherits the call operator of each lambda given to it, so that std::visit can pick one by record
// type. A record type that no lambda accepts stops the build rather than being skipped at run
// time.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Builds the whole answer to a rejected command: one message to the sender and no records, so the
// log and the state stay as they were.
Effects Refused(Refusal refusal, std::string_view detail) {
    Effects effects;
    effects.refusal = refusal;
    effects.messages.push_back({{Recipient::Kind::kSender, 0}, RefusalText(refusal, detail)});
    return effects;
}

Recipient ToPlayer(PlayerId player) {
    return {Recipient::Kind::kPlayer, player};
}

// The sender can be answered before it has a seat, so these two recipients carry no player id; the
// 0 only fills the field, as real ids start at 1.
constexpr Recipient kToSender = {Recipient::Kind::kSender, 0};
constexpr Recipient kToDashboard = {Recipient::Kind::kDashboard, 0};

}  // namespace

// The random source is kept by pointer and not owned, so it must outlive the room and whatever the
// room is moved into.
Room::Room(RandomSource& random, SecretHash hash) : m_random(&random), m_hash(std::move(hash)) {}

// The clear token goes back to the caller only through the returned struct; the creation record
// holds its hash. That record has to come first, because Apply refuses the others until the room
// has a code.
Room::Created Room::Create(RandomSource& random, SecretHash hash) {
    Room room(random, std::move(hash));
    std::string token = MakeSecret(random);
    Effects effects;
    room.Take(effects, RoomCreatedRecord{MakeRoomCode(random), room.m_hash(token)});
    return {std::move(room), std::move(token), std::move(effects)};
}

// Replays the log through the same checks that live commands meet. The first record that does not
// fit stops it, and `why` names it counting from 1, so a fault at index 0 reads "record 1". The
// hash must be the one used when the log was made, or tokens and secrets will no longer match.
std::optional<Room> Room::Rebuild(std::span<const Record> records, RandomSource& random,
                                  SecretHash hash, std::string& why) {
    Room room(random, std::move(hash));
    for (size_t i = 0; i < records.size(); ++i) {
        if (const std::string wrong = room.Apply(records[i]); !wrong.empty()) {
            why = "record " + std::to_string(i + 1) + ": " + wrong;
            return std::nullopt;
        }
        room.m_records.push_back(records[i]);
    }
    if (records.empty()) {
        why = "no records";
        return std::nullopt;
    }
    return room;
}

void Room::Take(Effects& effects, Record record) {
    // The room's own records always fit; a failure here is a fault of the room.
    const std::string wrong = Apply(record);
    (void)wrong;
    // The record is kept twice: here as the room's full history, and in the effects as the part
    // this command has added.
    m_records.push_back(record);
    effects.records.push_back(std::move(record));
}

// Returns an empty string on success, else the reason for refusal. Each branch finishes its checks
// before its first change, so a refused record leaves the state untouched. Each lambda spells out
// std::string because std::visit needs one common return type and `return {}` gives nothing to
// deduce.
std::string Room::Apply(const Record& record) {
    const bool created = !m_state.code.empty();
    if (!created && !std::holds_alternative<RoomCreatedRecord>(record)) {
        return "the room's first record is not its creation";
    }
    // Turns a 1-based id into a pointer, or null for 0 and for ids past the end; with three
    // players, 1 to 3 are found and 4 is not. The pointer lasts only until the table grows.
    const auto player = [&](PlayerId id) -> PlayerState* {
        return id >= 1 && id <= m_state.players.size() ? &m_state.players[id - 1] : nullptr;
    };
    const auto pair = [&](PairId id) -> PairState* {
        return id >= 1 && id <= m_state.pairs.size() ? &m_state.pairs[id - 1] : nullptr;
    };
    // Open means started and neither finished nor voided. m_started, m_answers and m_roundEnded
    // share one index, so they must grow together.
    const auto open = [&](RoundId id) -> bool {
        return id >= 1 && id <= m_started.size() && !m_roundEnded[id - 1];
    };
    return std::visit(
        Overloaded{
            [&](const RoomCreatedRecord& r) -> std::string {
                if (created) {
                    return "a second creation";
                }
                // The code must already be in the form ReadRoomCode yields, since Handle passes
                // typed codes through that function and then compares them with this one.
                if (ReadRoomCode(r.code).code != r.code) {
                    return "not a room code";
                }
                m_state.code = r.code;
                m_tokenHash = r.tokenHash;
                return {};
            },
            [&](const PlayerJoinedRecord& r) -> std::string {
                // Ids must run without gaps, because an id is also a table position. Players who
                // leave stay in the table, so an id is not given out again.
                if (r.player != m_state.players.size() + 1) {
                    return "a player out of turn";
                }
                PlayerState p;
                p.id = r.player;
                p.nickname = r.nickname;
                m_state.players.push_back(p);
                // Kept in step with the player table: Resume takes the position of a matching hash
                // as the player's id.
                m_secretHashes.push_back(r.secretHash);
                return {};
            },
            [&](const PlayerLeftRecord& r) -> std::string {
                PlayerState* p = player(r.player);
                // A paired player cannot leave, so the pair has to be ended first; Depart writes
                // its records in that order.
                if (!p || p->left || p->pair) {
                    return "a player who cannot leave";
                }
                p->left = true;
                p->present = false;
                return {};
            },
            [&](const LockRecord& r) -> std::string {
                m_state.locked = r.locked;
                return {};
            },
            [&](const ModeRecord& r) -> std::string {
                m_state.mode = r.pairs;
                m_state.signalling = r.signalling;
                return {};
            },
            [&](const PairFormedRecord& r) -> std::string {
                PlayerState* a = player(r.first);
                PlayerState* b = player(r.second);
                // Comparing the two pointers catches a record that pairs a player with themselves.
                // Both players must still be in the room and free.
                if (r.pair != m_state.pairs.size() + 1 || !a || !b || a == b || a->left ||
                    b->left || a->pair || b->pair) {
                    return "a pair that cannot form";
                }
                PairState p;
                p.id = r.pair;
                p.first = r.first;
                p.second = r.second;
                p.kind = r.kind;
                m_state.pairs.push_back(p);
                a->pair = r.pair;
                b->pair = r.pair;
                return {};
            },
            [&](const PairKindRecord& r) -> std::string {
                PairState* p = pair(r.pair);
                // The kind is fixed while a round is open, because the round's own kind was
                // derived from it.
                if (!p || p->ended || p->openRound) {
                    return "a pair whose kind cannot change";
                }
                p->kind = r.kind;
                return {};
            },
            [&](const PairEndedRecord& r) -> std::string {
                PairState* p = pair(r.pair);
                if (!p || p->ended || p->openRound) {
                    return "a pair that cannot end";
                }
                p->ended = true;
                // Both players become free to pair again, while the ended pair stays in the table
                // so that ids in older rounds still resolve.
                player(p->first)->pair.reset();
                player(p->second)->pair.reset();
                return {};
            },
            [&](const GameStartedRecord& r) -> std::string {
                if (m_state.game != GameState::kNone || r.game != m_state.gameId + 1) {
                    return "a game that cannot start";
                }
                m_state.game = GameState::kRunning;
                m_state.gameId = r.game;
                m_state.gameKind = r.kind;
                m_state.gameRounds = r.rounds;
                // The counters cover one game only, so they start again from zero here. Finished
                // rounds of earlier games stay in m_rounds.
                for (PairState& p : m_state.pairs) {
                    p.played = 0;
                    p.wins = 0;
                }
                return {};
            },
            [&](const PauseRecord& r) -> std::string {
                if (m_state.game == GameState::kNone) {
                    return "a pause without a game";
                }
                // Pausing does not close open rounds: they can still be answered, but no new round
                // starts until the game runs again.
                m_state.game = r.paused ? GameState::kPaused : GameState::kRunning;
                return {};
            },
            [&](const GameEndedRecord& r) -> std::string {
                // A game may end while running or paused, but not over an open round. This also
                // means that an open round belongs to the current game, so m_state.gameKind is
                // still the right rule for judging it.
                if (m_state.game == GameState::kNone || r.game != m_state.gameId ||
                    std::any_of(m_state.pairs.begin(), m_state.pairs.end(),
                                [](const PairState& p) { return p.openRound.has_value(); })) {
                    return "a game that cannot end";
                }
                m_state.game = GameState::kNone;
                return {};
            },
            [&](const RoundStartedRecord& r) -> std::string {
                PairState* p = pair(r.pair);
                const int n = QuestionCount(m_state.gameKind);
                // Questions run from 0 to n - 1. Quantum rounds go with quantum pairs and no
                // others, and a round limit of 0 means no limit. With a limit of 5, a pair that
                // has played 4 may start another round and one that has played 5 may not.
                if (r.round != m_started.size() + 1 || m_state.game != GameState::kRunning ||
                    r.game != m_state.gameId || !p || p->ended || p->openRound || r.x >= n ||
                    r.y >= n || r.x < 0 || r.y < 0 ||
                    (r.kind == RoundKind::kQuantum) != (p->kind == PairKind::kQuantum) ||
                    (m_state.gameRounds > 0 && p->played >= m_state.gameRounds)) {
                    return "a round that cannot start";
                }
                p->openRound = r.round;
                m_started.push_back(r);
                // -1 marks a side that has not answered; real answers are 0 or 1. Index 0 belongs
                // to the pair's first player and index 1 to the second.
                m_answers.push_back({-1, -1});
                m_roundEnded.push_back(0);
                return {};
            },
            [&](const AnswerRecord& r) -> std::string {
                if (!open(r.round) || r.answer < 0 || r.answer > 1) {
                    return "an answer to no open round";
                }
                const PairState& p = m_state.pairs[m_started[r.round - 1].pair - 1];
                // Gives 0 or 1 for the two members of the pair and -1 for anyone else. A side that
                // has already answered is refused, so an answer cannot be changed afterwards.
                const int side = r.player == p.first ? 0 : r.player == p.second ? 1 : -1;
                if (side < 0 || m_answers[r.round - 1][side] >= 0) {
                    return "an answer from no one in the round";
                }
                m_answers[r.round - 1][side] = r.answer;
                return {};
            },
            [&](const RoundFinishedRecord& r) -> std::string {
                if (!open(r.round) || m_answers[r.round - 1][0] < 0 ||
                    m_answers[r.round - 1][1] < 0) {
                    return "a result of no round answered";
                }
                const RoundStartedRecord& s = m_started[r.round - 1];
                const auto [a, b] = m_answers[r.round - 1];
                // The win is worked out again from the stored questions and answers, so a log
                // whose result disagrees with the game's rule is rejected.
                if (r.win != Wins(m_state.gameKind, s.x, s.y, a, b)) {
                    return "a result the rule does not give";
                }
                PairState& p = m_state.pairs[s.pair - 1];
                m_roundEnded[r.round - 1] = 1;
                p.openRound.reset();
                // Only finished rounds count towards the limit. The win adds 1 or 0.
                ++p.played;
                p.wins += r.win;
                m_rounds.push_back({r.round, s.game, m_state.gameKind, s.pair, s.kind, p.first,
                                    p.second, s.x, s.y, a, b, r.win});
                return {};
            },
            [&](const RoundVoidRecord& r) -> std::string {
                if (!open(r.round)) {
                    return "a void round not open";
                }
                // Closes the round without touching played or wins, so the pair's next round
                // carries the same number. Answers already given stay in the table, and Give still
                // acknowledges them if they are sent again.
                m_roundEnded[r.round - 1] = 1;
                m_state.pairs[m_started[r.round - 1].pair - 1].openRound.reset();
                return {};
            },
        },
        record);
}

// Only the token's hash is stored, so the candidate is hashed first and the two hashes are
// compared in constant time.
bool Room::TokenMatches(std::string_view token) const {
    return ConstantTimeEqual(m_hash(token), m_tokenHash);
}

const std::string& Room::Code() const {
    return m_state.code;
}

const RoomState& Room::State() const {
    return m_state;
}

const std::vector<FinishedRound>& Room::Rounds() const {
    return m_rounds;
}

const std::vector<Record>& Room::Records() const {
    return m_records;
}

std::vector<std::string> Room::DashboardTexts() const {
    return {RoomText(m_state), RoundsText(m_rounds)};
}

// The id must belong to a player in the table; it is not checked here. The text depends on the
// state at the time of the call, so callers take their records first and ask for it afterwards.
std::string Room::PlayerText(PlayerId id) const {
    const PlayerState& p = m_state.players[id - 1];
    PlayerView view;
    view.game = m_state.game;
    view.gameKind = m_state.gameKind;
    view.rounds = m_state.gameRounds;
    view.bound = LocalBound(m_state.gameKind);
    if (p.pair) {
        const PairState& pair = m_state.pairs[*p.pair - 1];
        const PlayerState& partner =
            m_state.players[(pair.first == id ? pair.second : pair.first) - 1];
        view.paired = true;
        view.partner = partner.nickname;
        view.partnerPresent = partner.present;
        view.pairKind = pair.kind;
        view.played = pair.played;
        view.wins = pair.wins;
        // With a round open, no reason for waiting is set, even if the game is paused, because
        // that round can still be answered.
        if (!pair.openRound) {
            if (m_state.game == GameState::kNone || m_state.game == GameState::kPaused) {
                view.waiting = "game";
            } else {
                view.waiting = "done";
            }
        }
    } else {
        view.waiting = "partner";
    }
    return PlayerStateText(view);
}

void Room::TellPlayer(Effects& effects, PlayerId id) const {
    effects.messages.push_back({ToPlayer(id), PlayerText(id)});
}

void Room::TellEveryone(Effects& effects) const {
    for (const PlayerState& p : m_state.players) {
        // Absent players are passed over; Resume sends them their current state when they return.
        if (!p.left && p.present) {
            TellPlayer(effects, p.id);
        }
    }
}

void Room::TellDashboard(Effects& effects) const {
    effects.messages.push_back({kToDashboard, RoomText(m_state)});
}

// `to` chooses whose side of the round is shown, and `recipient` chooses where the message goes.
void Room::SendRound(Effects& effects, RoundId round, PlayerId to, Recipient recipient) const {
    const RoundStartedRecord& s = m_started[round - 1];
    const PairState& pair = m_state.pairs[s.pair - 1];
    const bool first = pair.first == to;
    const int own = first ? s.x : s.y;
    const int partner = first ? s.y : s.x;
    std::optional<int> shown;
    // Only a signalling round reveals the partner's question; in the other kinds `shown` stays
    // empty.
    if (s.kind == RoundKind::kSignalling) {
        shown = partner;
    }
    // The open round is not yet in played, hence the + 1: a pair that has finished two rounds sees
    // this one as its third.
    effects.messages.push_back({recipient, RoundText(round, pair.played + 1, s.kind, own, shown)});
}

// In half mode the new pair takes the kind that has fewer live pairs, and a tie gives human.
// Starting from none, pairs come out human, quantum, human, quantum. Ended pairs are not counted,
// so the balance follows who is still playing.
PairKind Room::KindOfNewPair() const {
    if (m_state.mode != PairMode::kHalf) {
        return m_state.mode == PairMode::kQuantum ? PairKind::kQuantum : PairKind::kHuman;
    }
    int human = 0;
    int quantum = 0;
    for (const PairState& p : m_state.pairs) {
        if (!p.ended) {
            (p.kind == PairKind::kQuantum ? quantum : human) += 1;
        }
    }
    return quantum < human ? PairKind::kQuantum : PairKind::kHuman;
}

// Walks the players in id order and joins each free, present one with the free one before it. If
// 2, 5 and 7 are free, 2 and 5 pair up and 7 goes on waiting. Holding a player reference across
// Take works because forming pairs and starting rounds add no players.
void Room::PairWaiting(Effects& effects) {
    std::optional<PlayerId> waiting;
    for (const PlayerState& p : m_state.players) {
        if (p.left || !p.present || p.pair) {
            continue;
        }
        if (!waiting) {
            waiting = p.id;
            continue;
        }
        const PairId id = static_cast<PairId>(m_state.pairs.size() + 1);
        Take(effects, PairFormedRecord{id, *waiting, p.id, KindOfNewPair()});
        const PlayerId first = *waiting;
        waiting.reset();
        // Does nothing unless a game is running. It comes before the two state texts so that they
        // already take the new round into account.
        StartRound(effects, id);
        TellPlayer(effects, first);
        TellPlayer(effects, p.id);
        const PairState& pair = m_state.pairs[id - 1];
        if (pair.openRound) {
            SendRound(effects, *pair.openRound, pair.first, ToPlayer(pair.first));
            SendRound(effects, *pair.openRound, pair.second, ToPlayer(pair.second));
        }
    }
}

// Returns quietly if the pair cannot play now, so callers look at openRound afterwards to learn
// whether a round began. The checks must cover those Apply makes for a round start, because Take
// discards a refusal.
void Room::StartRound(Effects& effects, PairId id) {
    const PairState& pair = m_state.pairs[id - 1];
    if (m_state.game != GameState::kRunning || pair.ended || pair.openRound ||
        (m_state.gameRounds > 0 && pair.played >= m_state.gameRounds)) {
        return;
    }
    RoundStartedRecord r;
    r.round = m_started.size() + 1;
    r.game = m_state.gameId;
    r.pair = id;
    // The pair's kind outranks the signalling setting, which matters to human pairs only. It is
    // read as each round starts, so a change leaves open rounds alone.
    r.kind = pair.kind == PairKind::kQuantum ? RoundKind::kQuantum
             : m_state.signalling            ? RoundKind::kSignalling
                                             : RoundKind::kHuman;
    const uint64_t n = QuestionCount(m_state.gameKind);
    // The two questions are drawn independently, each from 0 to n - 1, so both players may get the
    // same one.
    r.x = static_cast<int>(UniformBelow(*m_random, n));
    r.y = static_cast<int>(UniformBelow(*m_random, n));
    Take(effects, r);
}

void Room::StartRoundsAndTell(Effects& effects) {
    for (const PairState& p : m_state.pairs) {
        // Pairs still in a round when a pause ends keep that round, and it is not sent to them a
        // second time.
        if (p.ended || p.openRound) {
            continue;
        }
        StartRound(effects, p.id);
        const PairState& pair = m_state.pairs[p.id - 1];
        if (pair.openRound) {
            SendRound(effects, *pair.openRound, pair.first, ToPlayer(pair.first));
            SendRound(effects, *pair.openRound, pair.second, ToPlayer(pair.second));
        }
    }
}

// Ends a limited game once no live pair has an open round or rounds left. With a limit of 5 and
// pairs at 5 and 4, the game goes on until the second pair reaches 5 or breaks up. With no live
// pair at all it stays on, so players who pair up later can still play.
void Room::EndIfDone(Effects& effects) {
    if (m_state.game == GameState::kNone || m_state.gameRounds == 0) {
        return;
    }
    bool any = false;
    for (const PairState& p : m_state.pairs) {
        if (p.ended) {
            continue;
        }
        if (p.openRound || p.played < m_state.gameRounds) {
            return;
        }
        any = true;
    }
    if (any) {
        Take(effects, GameEndedRecord{m_state.gameId});
        TellEveryone(effects);
        TellDashboard(effects);
    }
}

void Room::VoidOpenRound(Effects& effects, PairId id) {
    if (const std::optional<RoundId> open = m_state.pairs[id - 1].openRound) {
        Take(effects, RoundVoidRecord{*open});
    }
}

// Takes a player out for good, by their own choice or by the teacher's. The records must go in
// this order: void the open round, end the pair, then leave, as Apply refuses each later one while
// the earlier condition holds.
void Room::Depart(Effects& effects, PlayerId id, bool removed) {
    // Copied, because ending the pair clears the player's own field.
    const std::optional<PairId> pairId = m_state.players[id - 1].pair;
    std::optional<PlayerId> partner;
    if (pairId) {
        const PairState& pair = m_state.pairs[*pairId - 1];
        partner = pair.first == id ? pair.second : pair.first;
        VoidOpenRound(effects, *pairId);
        Take(effects, PairEndedRecord{*pairId});
    }
    Take(effects, PlayerLeftRecord{id, removed});
    if (partner) {
        TellPlayer(effects, *partner);
    }
    // Runs once the leaver is marked as gone, so the partner can be matched with someone waiting
    // but not with the leaver.
    PairWaiting(effects);
    if (removed) {
        effects.messages.push_back(
            {ToPlayer(id), RefusalText(Refusal::kRemoved, "the teacher removed this player")});
        // The message above is addressed to the seat being closed, so it has to go out before the
        // seat is closed.
        effects.closeSeats.push_back(id);
    }
    // Checked after the new pairing: the departure may have removed the last unfinished pair, but
    // a newly formed pair has a full set of rounds ahead and keeps the game going.
    EndIfDone(effects);
    TellDashboard(effects);
}

Effects Room::Join(const Sender& sender) {
    if (sender.seat || sender.teacher) {
        return Refused(Refusal::kSeatedAlready, "this connection has a seat already");
    }
    if (m_state.locked) {
        return Refused(Refusal::kRoomLocked, "the room is locked");
    }
    const auto seated = std::count_if(m_state.players.begin(), m_state.players.end(),
                                      [](const PlayerState& p) { return !p.left; });
    // Two limits apply: players still in the room, and ids ever used. Departures free a place
    // under the first but not under the second.
    if (seated >= kMaxPlayersPerRoom || m_state.players.size() >= kMaxPlayerId) {
        return Refused(Refusal::kRoomFull, "the room is full");
    }
    std::vector<std::string> taken;
    // Names of players who have left count as taken too, so the dashboard and older rounds do not
    // mix two people up.
    for (const PlayerState& p : m_state.players) {
        taken.push_back(p.nickname);
    }
    const PlayerId id = static_cast<PlayerId>(m_state.players.size() + 1);
    const std::string nickname = MakeNickname(*m_random, taken);
    const std::string secret = MakeSecret(*m_random);
    Effects effects;
    Take(effects, PlayerJoinedRecord{id, nickname, m_hash(secret)});
    // Set after the record because presence is not logged, and before PairWaiting because that
    // passes over absent players.
    m_state.players[id - 1].present = true;
    effects.seat = id;
    effects.messages.push_back({kToSender, WelcomeText(m_state.code, id, nickname, secret)});
    PairWaiting(effects);
    // A player who was paired has already been told by PairWaiting.
    if (!m_state.players[id - 1].pair) {
        TellPlayer(effects, id);
    }
    TellDashboard(effects);
    return effects;
}

// Gives a returning player their old seat, found by the secret alone, and sends what is needed to
// carry on: the state, any open round and any answer already given.
Effects Room::Resume(const Sender& sender, std::string_view secret) {
    if (sender.seat || sender.teacher) {
        return Refused(Refusal::kSeatedAlready, "this connection has a seat already");
    }
    const std::string hash = m_hash(secret);
    std::optional<PlayerId> found;
    for (size_t i = 0; i < m_secretHashes.size(); ++i) {
        // Every seat is compared, whichever matches.
        if (ConstantTimeEqual(hash, m_secretHashes[i]) && !found) {
            found = static_cast<PlayerId>(i + 1);
        }
    }
    if (!found) {
        return Refused(Refusal::kWrongSecret, "no seat of this room has that secret");
    }
    // Hashes of departed players stay in the table, so an old secret is still recognised but does
    // not give the seat back.
    if (m_state.players[*found - 1].left) {
        return Refused(Refusal::kRemoved, "this seat was given up");
    }
    const PlayerId id = *found;
    PlayerState& player = m_state.players[id - 1];
    player.present = true;
    Effects effects;
    effects.seat = id;
    effects.messages.push_back({kToSender, WelcomeText(m_state.code, id, player.nickname, {})});
    if (player.pair) {
        const PairState& pair = m_state.pairs[*player.pair - 1];
        TellPlayer(effects, id);
        // The partner's text shows whether this player is present, so it has to be sent again.
        TellPlayer(effects, pair.first == id ? pair.second : pair.first);
        if (pair.openRound) {
            const RoundId round = *pair.openRound;
            SendRound(effects, round, id, ToPlayer(id));
            // If this player had answered before dropping out, that answer is repeated, so the
            // client does not ask for it again while the partner is still deciding.
            const int given = m_answers[round - 1][pair.first == id ? 0 : 1];
            if (given >= 0) {
                effects.messages.push_back(
                    {ToPlayer(id), m_started[round - 1].kind == RoundKind::kQuantum
                                       ? OutcomeText(round, given)
                                       : AckText(round, given)});
            }
        }
    } else {
        PairWaiting(effects);
        if (!player.pair) {
            TellPlayer(effects, id);
        }
    }
    TellDashboard(effects);
    return effects;
}

// Makes the connection a teacher's and sends it the full dashboard: the room, then all finished
// rounds. The room itself is unchanged and nothing is recorded.
Effects Room::Hello(const Sender& sender, std::string_view token) {
    if (sender.seat) {
        return Refused(Refusal::kSeatedAlready, "this connection has a seat already");
    }
    if (!TokenMatches(token)) {
        return Refused(Refusal::kWrongToken, "not this room's token");
    }
    Effects effects;
    effects.teacher = true;
    for (std::string& text : DashboardTexts()) {
        effects.messages.push_back({kToSender, std::move(text)});
    }
    return effects;
}

// Handles both an answer and a measurement, the latter marked by an empty `answer`. It stores the
// value, and once both sides are in, it settles the round and tries to start the next one.
Effects Room::Give(const Sender& sender, RoundId round, std::optional<int> answer) {
    const bool measuring = !answer;
    if (!sender.seat || m_state.players[*sender.seat - 1].left) {
        return Refused(Refusal::kNotSeated, "this connection has no seat");
    }
    const PlayerId id = *sender.seat;
    if (round < 1 || round > m_started.size()) {
        return Refused(Refusal::kNotYourRound, "no such round");
    }
    // Copies: starting the next round below grows the tables.
    const RoundStartedRecord s = m_started[round - 1];
    const PairState pair = m_state.pairs[s.pair - 1];
    if (pair.first != id && pair.second != id) {
        return Refused(Refusal::kNotYourRound, "not this player's round");
    }
    // Quantum rounds must be measured and the others answered; a mismatch in either direction is
    // refused.
    if (measuring != (s.kind == RoundKind::kQuantum)) {
        return Refused(Refusal::kWrongAction, measuring ? "this round is answered, not measured"
                                                        : "this round is measured, not answered");
    }
    const int side = pair.first == id ? 0 : 1;
    Effects effects;
    const int given = m_answers[round - 1][side];
    if (given >= 0) {
        // Sent again: acknowledged again, counted once.
        effects.messages.push_back(
            {kToSender, measuring ? OutcomeText(round, given) : AckText(round, given)});
        // If the reply to the first sending was lost after the round finished, the result is
        // repeated as well. A round that is still open or was voided has no entry here, so only
        // the acknowledgement goes out.
        const auto finished =
            std::find_if(m_rounds.begin(), m_rounds.end(),
                         [&](const FinishedRound& r) { return r.round == round; });
        if (finished != m_rounds.end()) {
            effects.messages.push_back({kToSender, ResultOf(*finished, id)});
        }
        return effects;
    }
    // Only a voided round gets this far, since in a finished one both sides have answered and the
    // branch above has already replied.
    if (m_roundEnded[round - 1]) {
        return Refused(Refusal::kNotYourRound, "the round is over");
    }
    int value = 0;
    if (!measuring) {
        value = *answer;
    } else {
        // The partner's outcome is passed in if there is one, so the second measurement can depend
        // on the first; the first player to measure passes nullopt.
        const int other = m_answers[round - 1][1 - side];
        value = MeasureOutcome(*m_random, m_state.gameKind, s.x, s.y,
                               other < 0 ? std::nullopt : std::optional<int>(other));
    }
    Take(effects, AnswerRecord{round, id, value});
    effects.messages.push_back(
        {kToSender, measuring ? OutcomeText(round, value) : AckText(round, value)});
    const auto [a, b] = m_answers[round - 1];
    if (a >= 0 && b >= 0) {
        Take(effects, RoundFinishedRecord{round, Wins(m_state.gameKind, s.x, s.y, a, b)});
        const FinishedRound finished = m_rounds.back();
        effects.messages.push_back({ToPlayer(pair.first), ResultOf(finished, pair.first)});
        effects.messages.push_back({ToPlayer(pair.second), ResultOf(finished, pair.second)});
        // Only the new round is sent; the dashboard received the earlier ones with Hello or as
        // they finished.
        effects.messages.push_back(
            {kToDashboard, RoundsText(std::span<const FinishedRound>(&finished, 1))});
        // May start nothing, if the game is paused or the pair has reached its limit. Then both
        // players get their state text instead of a round.
        StartRound(effects, s.pair);
        const PairState& now = m_state.pairs[s.pair - 1];
        if (now.openRound) {
            SendRound(effects, *now.openRound, now.first, ToPlayer(now.first));
            SendRound(effects, *now.openRound, now.second, ToPlayer(now.second));
        } else {
            TellPlayer(effects, now.first);
            TellPlayer(effects, now.second);
        }
        EndIfDone(effects);
    }
    return effects;
}

// Shows the round from one player's side. With x=0, y=1, a=1, b=0, the second player sees question
// 1, answer 0, partner's question 0 and partner's answer 1. The played and wins totals are the
// pair's current ones, so a result sent again later may carry newer totals.
std::string Room::ResultOf(const FinishedRound& r, PlayerId to) const {
    const bool first = r.first == to;
    const PairState& pair = m_state.pairs[r.pair - 1];
    ResultView view;
    view.round = r.round;
    view.question = first ? r.x : r.y;
    view.answer = first ? r.a : r.b;
    view.partnerQuestion = first ? r.y : r.x;
    view.partnerAnswer = first ? r.b : r.a;
    view.win = r.win;
    view.played = pair.played;
    view.wins = pair.wins;
    return ResultText(view);
}

// Carries out a teacher's command; Handle has already checked that the sender is one. A setting
// that already has the wanted value adds no record, but the dashboard is still told.
Effects Room::Teach(const ClientMessage& message) {
    Effects effects;
    const auto notNow = [](const char* why) { return Refused(Refusal::kNotNow, why); };
    if (const auto* start = std::get_if<StartMessage>(&message)) {
        if (m_state.game != GameState::kNone) {
            return notNow("a game is on");
        }
        Take(effects, GameStartedRecord{m_state.gameId + 1, start->game, start->rounds});
        int order = 0;
        for (const PairState& p : m_state.pairs) {
            if (p.ended) {
                continue;
            }
            // In half mode the live pairs alternate by position, so three of them become human,
            // quantum, human. This must happen before the rounds start, as a pair's kind cannot
            // change during one.
            const PairKind kind = m_state.mode == PairMode::kHalf
                                      ? (order++ % 2 == 0 ? PairKind::kHuman : PairKind::kQuantum)
                                  : m_state.mode == PairMode::kQuantum ? PairKind::kQuantum
                                                                       : PairKind::kHuman;
            if (kind != p.kind) {
                Take(effects, PairKindRecord{p.id, kind});
            }
        }
        TellEveryone(effects);
        StartRoundsAndTell(effects);
    } else if (const auto* pause = std::get_if<PauseMessage>(&message)) {
        if (m_state.game == GameState::kNone) {
            return notNow("no game is on");
        }
        if (pause->paused != (m_state.game == GameState::kPaused)) {
            Take(effects, PauseRecord{pause->paused});
        }
        TellEveryone(effects);
        if (!pause->paused) {
            StartRoundsAndTell(effects);
        }
    } else if (std::holds_alternative<EndMessage>(message)) {
        if (m_state.game == GameState::kNone) {
            return notNow("no game is on");
        }
        // Open rounds are voided first, since Apply refuses to end a game while one is open. They
        // count neither as played nor as won.
        for (const PairState& p : m_state.pairs) {
            if (!p.ended) {
                VoidOpenRound(effects, p.id);
            }
        }
        Take(effects, GameEndedRecord{m_state.gameId});
        TellEveryone(effects);
    } else if (const auto* lock = std::get_if<LockMessage>(&message)) {
        if (lock->locked != m_state.locked) {
            Take(effects, LockRecord{lock->locked});
        }
    } else if (const auto* remove = std::get_if<RemoveMessage>(&message)) {
        if (remove->player > m_state.players.size() || m_state.players[remove->player - 1].left) {
            return notNow("no such player in the room");
        }
        Depart(effects, remove->player, true);
        // Returns early because Depart has already told the dashboard.
        return effects;
    } else if (const auto* mode = std::get_if<ModeMessage>(&message)) {
        // Existing pairs keep their kind until the next game starts, when the mode is applied to
        // them; pairs formed meanwhile follow the new mode at once. Signalling takes effect from
        // each pair's next round.
        if (mode->pairs != m_state.mode || mode->signalling != m_state.signalling) {
            Take(effects, ModeRecord{mode->pairs, mode->signalling});
        }
    }
    TellDashboard(effects);
    return effects;
}

// Checks teacher commands first, so none of them gets past without the teacher mark. Join, Resume
// and Hello must name this room's code, while the rest rely on the seat the sender already holds.
Effects Room::Handle(const Sender& sender, const ClientMessage& message) {
    if (IsTeacherCommand(message)) {
        if (!sender.teacher) {
            return Refused(Refusal::kNotTeacher, "a teacher's command without the token");
        }
        return Teach(message);
    }
    if (const auto* m = std::get_if<JoinMessage>(&message)) {
        if (ReadRoomCode(m->room).code != m_state.code) {
            return Refused(Refusal::kNoSuchRoom, "not this room's code");
        }
        return Join(sender);
    }
    if (const auto* m = std::get_if<ResumeMessage>(&message)) {
        if (ReadRoomCode(m->room).code != m_state.code) {
            return Refused(Refusal::kNoSuchRoom, "not this room's code");
        }
        return Resume(sender, m->secret);
    }
    if (const auto* m = std::get_if<HelloMessage>(&message)) {
        if (ReadRoomCode(m->room).code != m_state.code) {
            return Refused(Refusal::kNoSuchRoom, "not this room's code");
        }
        return Hello(sender, m->token);
    }
    if (const auto* m = std::get_if<AnswerMessage>(&message)) {
        return Give(sender, m->round, m->answer);
    }
    if (const auto* m = std::get_if<MeasureMessage>(&message)) {
        return Give(sender, m->round, std::nullopt);
    }
    // Leave.
    if (!sender.seat || m_state.players[*sender.seat - 1].left) {
        return Refused(Refusal::kNotSeated, "this connection has no seat");
    }
    Effects effects;
    Depart(effects, *sender.seat, false);
    return effects;
}

// Marks a player as absent but keeps the seat, the pair and any open round, so Resume can pick
// them up again. An unknown or departed seat gives empty effects, not a refusal.
Effects Room::Away(PlayerId seat) {
    Effects effects;
    if (seat < 1 || seat > m_state.players.size() || m_state.players[seat - 1].left) {
        return effects;
    }
    PlayerState& player = m_state.players[seat - 1];
    player.present = false;
    if (player.pair) {
        const PairState& pair = m_state.pairs[*player.pair - 1];
        TellPlayer(effects, pair.first == seat ? pair.second : pair.first);
    }
    TellDashboard(effects);
    return effects;
}

// Gives up a seat with the same steps as a client's own leave message, but a seat that is unknown
// or already given up yields empty effects, so calling it twice does no more than calling it once.
Effects Room::Leave(PlayerId seat) {
    Effects effects;
    if (seat < 1 || seat > m_state.players.size() || m_state.players[seat - 1].left) {
        return effects;
    }
    Depart(effects, seat, false);
    return effects;
}

}  // namespace zavav
