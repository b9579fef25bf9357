#pragma once

#include <span>
#include <type_traits>

#include "platform/win_types.h"

namespace zavav {

class CCmdTarget;

struct Message {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

using MessageHandler = LRESULT (*)(CCmdTarget& target, const Message& msg);

// One row of a static message map. For WM_COMMAND the row matches a command id
// (a button click or a menu command); for other messages the id is not looked at.
struct MessageMapEntry {
    UINT message;
    UINT id;
    MessageHandler handler;
};

struct MessageMap {
    const MessageMap* base;  // looked at when no row of this map matches
    std::span<const MessageMapEntry> entries;
};

// Anything that can receive messages through a map: windows and the application.
class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;
    virtual const MessageMap* GetMessageMap() const { return nullptr; }

    // Looks the message up in this target's maps; false when no row handles it.
    bool Dispatch(const Message& msg, LRESULT& result);
};

namespace detail {

template <typename T>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};

template <auto Fn>
LRESULT Invoke(CCmdTarget& target, const Message& msg) {
    using C = typename MemberOf<decltype(Fn)>::Class;
    C& self = static_cast<C&>(target);
    if constexpr (std::is_invocable_v<decltype(Fn), C&>) {
        using R = std::invoke_result_t<decltype(Fn), C&>;
        if constexpr (std::is_void_v<R>) {
            (self.*Fn)();
            return 0;
        } else {
            return reinterpret_cast<LRESULT>((self.*Fn)());
        }
    } else if constexpr (std::is_invocable_v<decltype(Fn), C&, UINT, LPARAM>) {
        (self.*Fn)(static_cast<UINT>(msg.wParam), msg.lParam);  // WM_SYSCOMMAND
        return 0;
    } else {
        (self.*Fn)(static_cast<UINT_PTR>(msg.wParam));  // WM_TIMER
        return 0;
    }
}

}  // namespace detail

// Rows of a message map, e.g. OnCommand<&CMyDlg::OnRun>(IDC_RUN).
template <auto Fn>
constexpr MessageMapEntry OnCommand(UINT id) {
    return {WM_COMMAND, id, &detail::Invoke<Fn>};
}
template <auto Fn>
constexpr MessageMapEntry OnMessage(UINT message) {
    return {message, 0, &detail::Invoke<Fn>};
}

}  // namespace zavav
