#pragma once

#include <QString>

class QWidget;

// The name and description a screen reader announces for `control`.
void Describe(QWidget* control, const QString& name, const QString& description);
