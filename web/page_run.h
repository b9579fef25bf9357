#pragma once

#include <optional>

#include "device/run_view.h"

namespace zavav {

// The page's last run as the apparatus view reads it: its trial table, its choices
// and the right settings it moved. Empty before the first run. Its references stay
// valid for the page's life; the next run changes what they hold.
std::optional<DeviceRun> PageDeviceRun();

}  // namespace zavav
