#include "platform/dialog_accessible.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <cmath>

#include "language/mnemonic.h"
#include "platform/dialog_window.h"
#include "platform/picture_control.h"
#include "platform/tool_window.h"

namespace zavav {

namespace {

// A label that is only a row of numbers ("1    2    3") heads the columns of the field
// under it; read alone it is noise, so it stays out of the tree and the field's
// description says what its columns are.
bool IsColumnNumberRow(const QWidget& control) {
    static const QRegularExpression numbers(QStringLiteral("^\\s*\\d+(\\s+\\d+)+\\s*$"));
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label != nullptr && numbers.match(label->text()).hasMatch();
}

// A dialog whose children are its controls that are not hidden, less the rows of
// column numbers.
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
            if (control != nullptr && !control->isWindow() && !control->isHidden() &&
                !IsColumnNumberRow(*control)) {
                shown.push_back(control);
            }
        }
        return shown;
    }
};

constexpr char kPictureProperty[] = "zavavReadAsPicture";
constexpr char kNamedComboProperty[] = "zavavReadByItsName";
constexpr char kDisclosureProperty[] = "zavavReadAsDisclosure";

// What a slider stands for, kept on the slider as a child the factory finds.
class SliderQuantity : public QObject {
  public:
    SliderQuantity(QObject* slider, double scale, std::function<QString(int)> text)
        : QObject(slider), scale(scale), text(std::move(text)) {}
    double scale;
    std::function<QString(int)> text;
};

class QuantitySliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    QuantitySliderAccessible(QAbstractSlider* slider, const SliderQuantity* quantity)
        : QAccessibleWidget(slider, QAccessible::Slider), m_quantity(quantity) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return m_quantity->text(Slider()->value());
        }
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return Slider()->value() * m_quantity->scale; }
    void setCurrentValue(const QVariant& value) override {
        Slider()->setValue(static_cast<int>(std::lround(value.toDouble() / m_quantity->scale)));
    }
    QVariant maximumValue() const override { return Slider()->maximum() * m_quantity->scale; }
    QVariant minimumValue() const override { return Slider()->minimum() * m_quantity->scale; }
    QVariant minimumStepSize() const override { return Slider()->singleStep() * m_quantity->scale; }

  private:
    QAbstractSlider* Slider() const { return static_cast<QAbstractSlider*>(widget()); }
    const SliderQuantity* m_quantity;
};

// A button that opens a panel: pressing it is its action, and its state says
// whether the panel is out.
class DisclosureAccessible : public QAccessibleWidget {
  public:
    explicit DisclosureAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            text = NameOfText(Button()->text());
        }
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Button()->isChecked();
        state.collapsed = !Button()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

class NamedComboAccessible : public QAccessibleWidget {
  public:
    explicit NamedComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return static_cast<QComboBox*>(widget())->currentText();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* DialogAccessibleFactory(const QString& className, QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        if (widget->property(kPictureProperty).toBool()) {
            return new QAccessibleWidget(widget, QAccessible::Graphic);
        }
        if (widget->property(kNamedComboProperty).toBool()) {
            return new NamedComboAccessible(static_cast<QComboBox*>(widget));
        }
        if (widget->property(kDisclosureProperty).toBool()) {
            return new DisclosureAccessible(static_cast<QAbstractButton*>(widget));
        }
        if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
            for (const QObject* child : slider->children()) {
                if (const auto* quantity = dynamic_cast<const SliderQuantity*>(child)) {
                    return new QuantitySliderAccessible(slider, quantity);
                }
            }
        }
    }
    // The classes have no meta-objects of their own: the toolkit asks by their
    // bases' names.
    if (className == QLatin1String("QDialog") && dynamic_cast<DialogWindow*>(object) != nullptr) {
        return new DialogAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QWidget") && dynamic_cast<PictureControl*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    // A tool window is a window of its own: without this it reads as a plain widget
    // ("filler"), and a reader does not say that a window came up.
    if (className == QLatin1String("QWidget") && dynamic_cast<ToolWindow*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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

namespace {

// Marks the widget and names it. The toolkit keeps the interface it first gave an
// object (filling a list or naming it may already have asked for one): that one is
// dropped, so that the next reader gets the marked one.
void Mark(QWidget& widget, const char* property, const QString& name) {
    InstallDialogAccessibility();
    widget.setProperty(property, true);
    if (QAccessibleInterface* given = QAccessible::queryAccessibleInterface(&widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(given));
    }
    widget.setAccessibleName(name);
}

}  // namespace

void ReadAsPicture(QWidget& widget, const QString& name) {
    Mark(widget, kPictureProperty, name);
}

void ReadByItsName(QComboBox& box, const QString& name) {
    Mark(box, kNamedComboProperty, name);
}

void ReadAsQuantity(QAbstractSlider& slider, double scale, std::function<QString(int)> text) {
    new SliderQuantity(&slider, scale, std::move(text));
    Mark(slider, "zavavReadAsQuantity", slider.accessibleName());
}

void ReadAsDisclosure(QAbstractButton& button) {
    Mark(button, kDisclosureProperty, button.accessibleName());
    // The toolkit tells of a checked state; a reader of a disclosure wants the panel's.
    QObject::connect(&button, &QAbstractButton::toggled, &button, [&button] {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(&button, changed);
        QAccessible::updateAccessibility(&event);
    });
}

QString NameOfText(QString text) {
    text = QString::fromStdString(WithoutMnemonic(text.toStdString())).trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) {
        text.chop(1);
    }
    return text.trimmed();
}

void NameWithoutMnemonics(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->accessibleName().isEmpty() && button->text().contains(QLatin1Char('&'))) {
            button->setAccessibleName(NameOfText(button->text()));
        }
    }
    for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setAccessibleTabName(i, NameOfText(tabs->tabText(i)));
        }
    }
}

}  // namespace zavav
