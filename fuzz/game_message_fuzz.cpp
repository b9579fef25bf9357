// The reader of the game's messages: whatever it reads, it never crashes; a refusal
// comes with a reason, a close code and an English detail; and a message it accepts,
// handed to a room by anyone, is either taken or refused without harm.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/protocol.h"
#include "game/room.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string Hash(std::string_view text) {
    return std::string(text) + "#";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zavav;
    const MessageReading reading = ReadClientMessage({reinterpret_cast<const char*>(data), size});
    if (!reading.message) {
        if (reading.detail.empty()) {
            Fail("a refusal without its detail");
        }
        const int code = RefusalCloseCode(reading.refusal);
        if (code != 1007 && code != 1008 && code != 1009) {
            Fail("the reader's refusal closes with no reader's code");
        }
        if (RefusalText(reading.refusal, reading.detail).empty()) {
            Fail("no error message");
        }
        return 0;
    }
    // A room with two players in a game, and the message from each kind of sender.
    SeededRandom random(size);
    Room::Created created = Room::Create(random, Hash);
    Room& room = created.room;
    const Effects a = room.Handle({}, JoinMessage{room.Code()});
    const Effects b = room.Handle({}, JoinMessage{room.Code()});
    room.Handle({std::nullopt, true}, StartMessage{GameKind::kTwoSetting, 0});
    for (const Sender sender :
         {Sender{}, Sender{a.seat, false}, Sender{b.seat, false}, Sender{std::nullopt, true}}) {
        const Effects e = room.Handle(sender, *reading.message);
        if (e.refusal && !e.records.empty()) {
            Fail("a refused message changed the room");
        }
    }
    return 0;
}
