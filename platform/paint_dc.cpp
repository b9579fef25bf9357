#include "platform/paint_dc.h"

#include <QPainter>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/icon_resource.h"

namespace zavav {

CPaintDC::CPaintDC(CDialog* dialog) {
    // Only valid while the dialog handles WM_PAINT: Qt paints inside paint events.
    if (dialog->IsPainting()) {
        m_painter = std::make_unique<QPainter>(dialog->Widget());
    }
}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (m_painter == nullptr || icon == nullptr) {
        return FALSE;
    }
    m_painter->drawPixmap(x, y, icon->large);
    return TRUE;
}

}  // namespace zavav
