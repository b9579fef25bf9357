#include "draw/surface_wnd.h"

namespace zavav {

CSurfaceWnd::CSurfaceWnd(int width, int height) : m_pixels(width, height), m_dc(m_pixels) {}

CDC* CSurfaceWnd::GetDC() {
    // Every drawing operation gets a fresh context: its own pen and position.
    m_dc.Reset();
    ++m_openContexts;
    return &m_dc;
}

int CSurfaceWnd::ReleaseDC(CDC* dc) {
    if (dc != &m_dc || m_openContexts == 0) {
        return 0;
    }
    --m_openContexts;
    OnSurfaceChanged();
    return 1;
}

void CSurfaceWnd::Clear() {
    m_pixels.Fill(PixelSurface::kWhite);
    OnSurfaceChanged();
}

}  // namespace zavav
