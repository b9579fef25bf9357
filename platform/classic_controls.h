#pragma once

#include <QGroupBox>
#include <QLineEdit>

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

// A group box as the dialog manager draws it: the title set on the frame's top line.
class ClassicGroupBox : public QGroupBox {
  public:
    ClassicGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zavav
