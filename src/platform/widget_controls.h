#pragma once

#include <map>

#include "ports/dialog_controls.h"

class QWidget;

// The controls of one Qt window by their ids. Edits (QLineEdit), texts (QLabel) and buttons
// (QAbstractButton) are understood.
class WidgetControls : public DialogControls {
  public:
    explicit WidgetControls(QWidget* window) : window_(window) {}
    void Add(int id, QWidget* control) { controls_[id] = control; }
    QWidget* Control(int id) const;

    std::string Text(int id) const override;
    // An edit reports the change even when the text stays the same, as a native edit does.
    void SetText(int id, const std::string& text) override;
    bool Checked(int id) const override;
    void SetChecked(int id, bool checked) override;
    void Enable(int id, bool enabled) override;
    bool Enabled(int id) const override;
    void ShowWindow(bool visible) override;
    void Show(int id, bool visible) override;
    void PostCloseRequest() override;

  private:
    QWidget* window_;
    std::map<int, QWidget*> controls_;
};
