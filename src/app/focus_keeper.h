#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives the keyboard focus back to the program's window that had it when a browser the
// program has just started takes it: the user goes on working in the program while the page
// shows beside it.
class FocusKeeper : public QObject {
    Q_OBJECT
  public:
    explicit FocusKeeper(QObject* parent = nullptr);
    // A browser has just been started; its window takes a few seconds to appear. `mainWindow`
    // keeps the focus when the program has just started and had none yet.
    void BrowserStarted(QWidget* mainWindow);

  private:
    void ApplicationStateChanged(Qt::ApplicationState state);

    QPointer<QWidget> window_;
    QElapsedTimer sinceStart_;
    bool beenActive_ = false;
};
