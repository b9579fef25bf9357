/*
 * Finds a message's handler by walking from the target's own map to its bases; the first matching
 * row wins, so a derived row hides a base's.
 */
#include "platform/message_map.h"

namespace zavav {

bool CCmdTarget::Dispatch(const Message& msg, LRESULT& result) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message != msg.message) {
                continue;
            }
            // The command id is the low word of wParam: 0x10002 matches id 2.
            if (msg.message == WM_COMMAND && entry.id != static_cast<UINT>(msg.wParam & 0xFFFF)) {
                continue;
            }
            result = entry.handler(*this, msg);
            return true;
        }
    }
    return false;
}

}  // namespace zavav
