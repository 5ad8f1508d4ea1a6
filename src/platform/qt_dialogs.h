#pragma once

#include <QStringList>
#include <functional>
#include <utility>

#include "ports/dialogs.h"

class QWidget;

// The file choosers as Qt file dialogs, owned by `parent` (the main window) or by the modal
// dialog open above it. The program's own dialogs are made by the window library, which
// hands them in.
class QtDialogs : public Dialogs {
  public:
    using DialogRunner = std::function<void(Workspace&)>;

    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void SetSettingsDialog(DialogRunner run) { settingsDialog_ = std::move(run); }

    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    void RunSettingsDialog(Workspace& workspace) override;

  private:
    QWidget* Owner() const;

    QWidget* parent_;
    DialogRunner settingsDialog_;
};

// The filters as Qt name filters, "label (*.a *.b)".
QStringList QtNameFilters(const std::vector<FileFilter>& filters);
