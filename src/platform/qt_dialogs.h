#pragma once

#include <QStringList>

#include "ports/dialogs.h"

class QWidget;

// The file choosers as Qt file dialogs, owned by `parent` (the main window) or by the modal
// dialog open above it. The program's own dialogs are added by the windows' half.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    QWidget* Parent() const { return parent_; }

    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters,
                                                const std::string& initialFolder) override;
    std::optional<std::string> ChooseFileToSave(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    std::optional<size_t> ChooseFromList(const std::string& title,
                                         const std::vector<std::string>& entries) override;

  private:
    QWidget* Owner() const;

    QWidget* parent_;
};

// The filters as Qt name filters, "label (*.a *.b)".
QStringList QtNameFilters(const std::vector<FileFilter>& filters);
