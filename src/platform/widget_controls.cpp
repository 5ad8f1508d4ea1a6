/*
 * Maps control ids to widgets and carries out each request on the widget found. Control does the
 * lookup, and the other methods cast its result to the kind of widget they handle. An unknown id
 * or an unsuitable kind is no error: reads give an empty text or false, and writes do nothing.
 */
#include "platform/widget_controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

QWidget* WidgetControls::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

std::string WidgetControls::Text(int id) const {
    QWidget* control = Control(id);
    // qobject_cast turns a null pointer into null, so an unknown id falls through to the empty
    // result.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text().toStdString();
    }
    return {};
}

void WidgetControls::SetText(int id, const std::string& text) {
    QWidget* control = Control(id);
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() == value) {
            // QLineEdit::setText emits textChanged only when the text differs, so for an equal
            // text the signal is raised by hand and its listeners still run.
            emit edit->textChanged(value);
        } else {
            edit->setText(value);
        }
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    }
}

bool WidgetControls::Checked(int id) const {
    const auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button != nullptr && button->isChecked();
}

void WidgetControls::SetChecked(int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) button->setChecked(checked);
}

void WidgetControls::Enable(int id, bool enabled) {
    if (QWidget* control = Control(id)) control->setEnabled(enabled);
}

bool WidgetControls::Enabled(int id) const {
    const QWidget* control = Control(id);
    // Measured relative to the window: a control does not count as disabled merely because the
    // whole window is, but a disabled parent in between does count.
    return control != nullptr && control->isEnabledTo(window_);
}

void WidgetControls::ShowWindow(bool visible) {
    window_->setVisible(visible);
}

void WidgetControls::Show(int id, bool visible) {
    if (QWidget* control = Control(id)) control->setVisible(visible);
}

void WidgetControls::PostCloseRequest() {
    // The queued call runs from the event loop, after the current handler has returned, so the
    // window does not close beneath its caller.
    QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}
