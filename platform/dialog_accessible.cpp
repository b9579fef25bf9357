#include "platform/dialog_accessible.h"

#include <QAccessibleWidget>

#include "platform/dialog_window.h"
#include "platform/picture_control.h"

namespace zavav {

namespace {

// A dialog whose children are its controls that are not hidden.
class DialogAccessible : public QAccessibleWidget {
  public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        if (index < 0 || index >= shown.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(shown[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control != nullptr && !control->isWindow() && !control->isHidden()) {
                shown.push_back(control);
            }
        }
        return shown;
    }
};

QAccessibleInterface* DialogAccessibleFactory(const QString& className, QObject* object) {
    // The classes have no meta-objects of their own: the toolkit asks by their
    // bases' names.
    if (className == QLatin1String("QDialog") && dynamic_cast<DialogWindow*>(object) != nullptr) {
        return new DialogAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QWidget") && dynamic_cast<PictureControl*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallDialogAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(DialogAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace zavav
