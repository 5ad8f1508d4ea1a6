#pragma once

#include <QDialog>

// The version dialog: the program's icon, its version line and OK.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent);
};
