#pragma once

#include <map>
#include <optional>

#include "platform/win_types.h"

class QObject;

namespace zavav {

// The timers of one dialog: each of its timer ids over the toolkit's timer.
class DialogTimers {
  public:
    // Starts the timer, or restarts it when one with this id runs; 0 on failure.
    UINT_PTR Set(QObject& window, UINT_PTR id, UINT elapseMs);
    // The dialog's id of a toolkit timer, if it is one of this dialog's.
    std::optional<UINT_PTR> IdOf(int toolkitId) const;
    void KillAll(QObject& window);

  private:
    std::map<int, UINT_PTR> m_timers;  // toolkit timer id -> the dialog's id
};

}  // namespace zavav
