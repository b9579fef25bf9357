#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

namespace zavav {

// An edit with the platform's one-pixel border and no padding: the count fields
// are sized for exactly that, and the toolkit's own frame takes more room.
class ClassicEdit : public QLineEdit {
  public:
    explicit ClassicEdit(QWidget* parent);
    void SetBorder(bool border) { m_border = border; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool m_border = true;
};

// A radio button whose arrow keys move within its group, as the dialog manager
// has them, rather than along the tab order; the dialog knows the group.
class ClassicRadioButton : public QRadioButton {
  public:
    ClassicRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}
    // forward: Down or Right; back: Up or Left.
    void SetArrowHandler(std::function<void(bool forward)> handler) {
        m_arrowHandler = std::move(handler);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<void(bool forward)> m_arrowHandler;
};

// A group box as the dialog manager draws it: the title set on the frame's top line.
class ClassicGroupBox : public QGroupBox {
  public:
    ClassicGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zavav
