#include "ui/accessible_text.h"

#include <QWidget>

void Describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    // Sighted users hear nothing: the same words as a tool tip tell them what a picture button
    // or an unlabelled arrow does.
    control->setToolTip(description);
}
