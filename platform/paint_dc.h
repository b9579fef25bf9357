#pragma once

#include <memory>

#include "platform/win_types.h"

class QPainter;

namespace zavav {

class CDialog;

// Painting of a dialog inside its WM_PAINT handler.
class CPaintDC {
  public:
    explicit CPaintDC(CDialog* dialog);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // The context as a message parameter (for WM_ICONERASEBKGND).
    WPARAM GetSafeHdc() const { return reinterpret_cast<WPARAM>(m_painter.get()); }
    BOOL DrawIcon(int x, int y, HICON icon);

  private:
    std::unique_ptr<QPainter> m_painter;
};

}  // namespace zavav
