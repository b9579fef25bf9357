#pragma once

#include <QWidget>

#include "draw/surface_wnd.h"
#include "platform/wnd.h"

namespace zavav {

// The white-rectangle static that the table picture is drawn on. What is drawn
// stays in its surface, and every repaint shows the surface, so a window that
// covered it or a repaint of any kind loses nothing.
class PictureControl : public QWidget {
  public:
    PictureControl(int width, int height, QWidget* parent);
    CSurfaceWnd& DrawingSurface() { return m_surface; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    class KeptSurface : public CSurfaceWnd {
      public:
        KeptSurface(int width, int height, QWidget& owner)
            : CSurfaceWnd(width, height), m_owner(owner) {}

      protected:
        void OnSurfaceChanged() override { m_owner.update(); }

      private:
        QWidget& m_owner;
    };
    KeptSurface m_surface;
};

// The CWnd of the picture control: its DrawingSurface is the kept surface.
class CPictureWnd : public CWnd {
  public:
    explicit CPictureWnd(PictureControl* control) : m_control(control) {}
    CSurfaceWnd* DrawingSurface() override { return &m_control->DrawingSurface(); }

  private:
    PictureControl* m_control;
};

}  // namespace zavav
