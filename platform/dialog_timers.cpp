/*
 * Runs a dialog's timers on the toolkit's, keeping a map that turns a toolkit timer id back into
 * the id the dialog chose.
 */
#include "platform/dialog_timers.h"

#include <QObject>

namespace zavav {

UINT_PTR DialogTimers::Set(QObject& window, UINT_PTR id, UINT elapseMs) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        // Each id has at most one entry, so the loop can stop here, before the erased iterator
        // would be advanced.
        if (it->second == id) {  // setting a timer again restarts it
            window.killTimer(it->first);
            m_timers.erase(it);
            break;
        }
    }
    const int toolkitId = window.startTimer(static_cast<int>(elapseMs), Qt::PreciseTimer);
    // The old timer is already gone, so a failed restart leaves this id with none.
    if (toolkitId == 0) {
        return 0;
    }
    m_timers[toolkitId] = id;
    return id;
}

std::optional<UINT_PTR> DialogTimers::IdOf(int toolkitId) const {
    const auto found = m_timers.find(toolkitId);
    if (found == m_timers.end()) {
        return std::nullopt;
    }
    return found->second;
}

void DialogTimers::KillAll(QObject& window) {
    for (const auto& [toolkitId, id] : m_timers) {
        window.killTimer(toolkitId);
    }
    m_timers.clear();
}

}  // namespace zavav
