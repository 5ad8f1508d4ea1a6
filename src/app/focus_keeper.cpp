#include "app/focus_keeper.h"

#include <QApplication>

namespace {

// How long after its start a browser's new window is taken to be what took the focus.
constexpr qint64 kBrowserWindowMs = 10000;

}  // namespace

FocusKeeper::FocusKeeper(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &FocusKeeper::ApplicationStateChanged);
}

void FocusKeeper::BrowserStarted(QWidget* mainWindow) {
    // A program the user has left keeps out of the way.
    window_ = QApplication::activeWindow();
    if (window_ == nullptr && !beenActive_) window_ = mainWindow;
    if (window_ != nullptr) {
        sinceStart_.start();
    } else {
        sinceStart_.invalidate();
    }
}

void FocusKeeper::ApplicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) beenActive_ = true;
    if (state != Qt::ApplicationInactive || window_ == nullptr || !sinceStart_.isValid() ||
        sinceStart_.elapsed() > kBrowserWindowMs) {
        return;
    }
    // Once: a later change of focus is the user's own.
    sinceStart_.invalidate();
    window_->raise();
    window_->activateWindow();
}
