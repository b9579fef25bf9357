#pragma once

#include "draw/device_context.h"
#include "draw/pixel_surface.h"

namespace zavav {

// A window whose client area keeps what is drawn on it. GetDC hands out a device
// context on that area; ReleaseDC tells the window that its pixels changed, so a
// window on screen can repaint from the kept surface at any time.
class CSurfaceWnd {
  public:
    CSurfaceWnd(int width, int height);
    virtual ~CSurfaceWnd() = default;
    CSurfaceWnd(const CSurfaceWnd&) = delete;
    CSurfaceWnd& operator=(const CSurfaceWnd&) = delete;

    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    const PixelSurface& Pixels() const { return m_pixels; }
    // Back to the plain white of a fresh control.
    void Clear();
    int OpenContexts() const { return m_openContexts; }

  protected:
    virtual void OnSurfaceChanged() {}

  private:
    PixelSurface m_pixels;
    CDC m_dc;
    int m_openContexts = 0;
};

}  // namespace zavav
