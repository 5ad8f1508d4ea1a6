#pragma once

#include <QStringList>

#include "ports/dialogs.h"

class QWidget;

// The file choosers as Qt file dialogs, owned by `parent` (the main window); the windows
// half adds the program's own dialogs.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override;

  private:
    QWidget* parent_;
};

// The filters as Qt name filters, "label (*.a *.b)".
QStringList QtNameFilters(const std::vector<FileFilter>& filters);
