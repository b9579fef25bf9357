/*
 * Declares the functions that write the server's messages and the two views that carry the larger
 * inputs. The caller fills a PlayerView or a ResultView, or hands over the room's state or its
 * finished rounds directly, and gets back one complete JSON text.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/records.h"
#include "game/room.h"

namespace zavav {

// The server's messages, as the room writes them (game_interface.md lists them).
// Internal to game/.

std::string WelcomeText(std::string_view room, PlayerId player, std::string_view nickname,
                        std::optional<std::string_view> secret);

// What a player's page shows between rounds.
struct PlayerView {
    GameState game = GameState::kNone;
    GameKind gameKind = GameKind::kThreeSetting;
    uint32_t rounds = 0;
    double bound = 0;
    bool paired = false;
    // Borrowed, as waiting is: the characters it points to must stay alive until PlayerStateText
    // has returned.
    std::string_view partner;
    bool partnerPresent = false;
    PairKind pairKind = PairKind::kHuman;
    uint32_t played = 0;
    uint32_t wins = 0;
    std::optional<std::string_view> waiting;  // "partner", "game", "done"
};
std::string PlayerStateText(const PlayerView& view);

std::string RoundText(RoundId round, uint32_t number, RoundKind kind, int question,
                      std::optional<int> partnerQuestion);
std::string AckText(RoundId round, int answer);
std::string OutcomeText(RoundId round, int outcome);

// Holds plain values only, so unlike PlayerView it does not depend on other storage staying alive.
struct ResultView {
    RoundId round = 0;
    int question = 0;
    int answer = 0;
    int partnerQuestion = 0;
    int partnerAnswer = 0;
    bool win = false;
    uint32_t played = 0;
    uint32_t wins = 0;
};
std::string ResultText(const ResultView& result);

std::string RoomText(const RoomState& room);
std::string RoundsText(std::span<const FinishedRound> rounds);

}  // namespace zavav
