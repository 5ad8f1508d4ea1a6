/*
 * Binds keys to commands for the whole application and turns the plain ones off while the focused
 * control needs them itself. InstallShortcutKeys makes one QShortcut for each table row, and each
 * sends its command id to the given callback. From then on every change of focus runs TakesKey for
 * the plain keys and enables or disables them accordingly.
 */
#include "app/shortcut_keys.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <vector>

#include "ports/control_ids.h"

namespace {

// The last field marks a plain key, one that a focused control may want for itself. Capture has
// both kinds: Space gives way to a text field, while F8 keeps working there.
constexpr ShortcutKey kShortcutKeys[] = {
    {"Ctrl+O", command::kOpen, false},
    {"Left", command::kPreviousSlot, true},
    {"Right", command::kNextSlot, true},
    {"PgUp", command::kPreviousSlot, true},
    {"PgDown", command::kNextSlot, true},
    {"Space", command::kCapture, true},
    {"F8", command::kCapture, false},
    {"Ctrl+T", command::kSlotOverview, false},
    {"Ctrl+M", command::kCameraSettings, false},
    {"Ctrl+Shift+L", command::kLiveView, false},
};

// Whether the control with the focus uses `key` itself: text fields, sliders and menus take
// every plain key, a check box takes Space.
bool TakesKey(const QWidget* focus, const QKeySequence& key) {
    // Qt reports a null focus when no widget of the application has it; the plain keys are then
    // enabled.
    if (focus == nullptr) return false;
    if (qobject_cast<const QLineEdit*>(focus) != nullptr ||
        qobject_cast<const QTextEdit*>(focus) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
        qobject_cast<const QComboBox*>(focus) != nullptr ||
        qobject_cast<const QAbstractSlider*>(focus) != nullptr ||
        qobject_cast<const QMenu*>(focus) != nullptr ||
        qobject_cast<const QMenuBar*>(focus) != nullptr) {
        return true;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(focus);
    // A focused check box keeps Space, but the arrow and page keys still change the slot. A button
    // that is not checkable does not keep Space, which then captures.
    return button != nullptr && button->isCheckable() && key == QKeySequence(Qt::Key_Space);
}

}  // namespace

std::span<const ShortcutKey> ShortcutKeys() {
    return kShortcutKeys;
}

// Needs the QApplication to exist, and is meant to run once for a window: a second call would bind
// each key twice and make it ambiguous. The shortcuts are children of `window` and go with it.
void InstallShortcutKeys(QWidget* window, const std::function<void(int)>& runCommand) {
    std::vector<QShortcut*> plainKeys;
    for (const ShortcutKey& key : kShortcutKeys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.keys)), window);
        // The controller and the slot overview float beside the main window: the keys work
        // in whichever of them is active.
        shortcut->setContext(Qt::ApplicationShortcut);
        const int id = key.id;
        // The callback is copied into each connection, so whatever it refers to must live as long
        // as the window.
        QObject::connect(shortcut, &QShortcut::activated, window,
                         [runCommand, id] { runCommand(id); });
        if (key.plain) plainKeys.push_back(shortcut);
    }
    QObject::connect(qApp, &QApplication::focusChanged, window,
                     [plainKeys](QWidget*, QWidget* focus) {
                         for (QShortcut* shortcut : plainKeys) {
                             // Set on every change in both directions, so a key turned off by a
                             // text field comes back when the focus moves on. Until the first
                             // change all keys are enabled.
                             shortcut->setEnabled(!TakesKey(focus, shortcut->key()));
                         }
                     });
}
