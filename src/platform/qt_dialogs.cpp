/*
 * Asks the user for files, folders or a list entry through modal Qt dialogs and hands the answer
 * back as plain strings or an index, with an empty optional when the dialog is cancelled. The two
 * file choosers set up their mode and then share RunFileDialog for filters, default suffix and
 * result. Each dialog takes its parent from Owner at the moment it opens.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QString>

#include "platform/message_translation.h"

QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns) {
            patterns << QString::fromStdString(pattern);
        }
        // A label "Pictures" with the patterns *.jpg and *.png becomes "Pictures (*.jpg *.png)".
        // The label is translated before the patterns are added, because the lookup matches the
        // whole label.
        names << TranslatedEngineText(filter.label) + QStringLiteral(" (") +
                     patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return names;
}

namespace {

std::optional<std::string> RunFileDialog(QFileDialog& dialog, const std::string& defaultExtension,
                                         const std::vector<FileFilter>& filters) {
    // The labels carry their own pattern list, as the program has always shown them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(filters));
    // Qt appends this suffix to a typed name that has none.
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::ChooseFileToOpen(const std::string& defaultExtension,
                                                       const std::vector<FileFilter>& filters,
                                                       const std::string& initialFolder) {
    QFileDialog dialog(Owner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Without a folder Qt picks the starting directory itself.
    if (!initialFolder.empty()) dialog.setDirectory(QString::fromStdString(initialFolder));
    return RunFileDialog(dialog, defaultExtension, filters);
}

std::optional<std::string> QtDialogs::ChooseFileToSave(const std::string& defaultExtension,
                                                       const std::vector<FileFilter>& filters) {
    QFileDialog dialog(Owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile also accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog, defaultExtension, filters);
}

std::optional<std::string> QtDialogs::ChooseFolder(const std::string& title,
                                                   const std::string& initialFolder) {
    QFileDialog dialog(Owner(), TranslatedMessageText(title),
                       QString::fromStdString(initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<size_t> QtDialogs::ChooseFromList(const std::string& title,
                                                const std::vector<std::string>& entries) {
    QStringList items;
    for (const std::string& entry : entries) items << QString::fromStdString(entry);
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(QStringLiteral("Vextrona"));
    dialog.setLabelText(TranslatedMessageText(title));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog reports the chosen text and not its position, so the zero-based index is found by
    // text: for A, B, C the choice of C gives 2. indexOf gives the first match, so the entries
    // need to differ.
    const qsizetype chosen = items.indexOf(dialog.textValue());
    if (chosen < 0) return std::nullopt;
    return static_cast<size_t>(chosen);
}

// A modal dialog that is already open becomes the parent, so that the new one stays above it;
// otherwise the main window is used.
QWidget* QtDialogs::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent_;
}
