#pragma once

#include <QIcon>
#include <QPixmap>

#include "platform/win_types.h"

namespace zavav {

// Inside the platform only: what an HICON points to.
struct IconResource {
    QIcon icon;
    QPixmap large;
};

}  // namespace zavav
