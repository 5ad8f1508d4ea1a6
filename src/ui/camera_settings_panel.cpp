/*
 * Builds one form row for each setting in the workspace's list and sends the user's edits back to
 * the workspace. Showing the panel asks for a fresh reading, while Refresh only redraws from the
 * list as it stands. An edit passes through Change, which drops values the list already holds.
 */
#include "ui/camera_settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "ui/accessible_text.h"

namespace {

// The decimals a range's step needs.
int DecimalsOf(float step) {
    // Multiplies by ten until the step is whole within 1e-6, at most four times: 0.25 becomes 2.5,
    // then 25, so 2 decimals. The tolerance absorbs float error in steps such as 0.1. A zero or
    // negative step gives 0.
    int decimals = 0;
    for (double scaled = step;
         decimals < 4 && scaled > 0 && std::abs(scaled - std::round(scaled)) > 1e-6; scaled *= 10) {
        ++decimals;
    }
    return decimals;
}

}  // namespace

CameraSettingsPanel::CameraSettingsPanel(Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Tool), workspace_(workspace) {
    setWindowTitle(tr("カメラの設定"));
    auto* layout = new QVBoxLayout(this);
    empty_ = new QLabel(tr("カメラから読める設定はありません"), this);
    layout->addWidget(empty_);
    form_ = new QFormLayout();
    layout->addLayout(form_);
    auto* reread = new QPushButton(tr("読み直す"), this);
    Describe(reread, reread->text(), tr("カメラの設定をカメラから読み直します"));
    layout->addWidget(reread);
    connect(reread, &QPushButton::clicked, this, [this] { workspace_.ReadCameraSettings(); });
    Refresh();
}

QWidget* CameraSettingsPanel::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

void CameraSettingsPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    workspace_.ReadCameraSettings();
}

// Removing a row also deletes its label and control, so a pointer got from Control is not valid
// after this.
void CameraSettingsPanel::Refresh() {
    while (form_->rowCount() > 0) form_->removeRow(0);
    const std::vector<CameraSetting>& settings = workspace_.capture.CameraSettings;
    for (const CameraSetting& setting : settings) AddRow(setting);
    empty_->setVisible(settings.empty());
}

void CameraSettingsPanel::AddRow(const CameraSetting& setting) {
    const QString label = QString::fromStdString(setting.label);
    QWidget* control = nullptr;
    // Copied for the handlers below, which outlive this call and must not refer into the
    // workspace's list.
    const std::string name = setting.name;
    switch (setting.kind) {
        case CameraSetting::Kind::Choice: {
            auto* list = new QComboBox(this);
            for (const std::string& choice : setting.choices) {
                list->addItem(QString::fromStdString(choice));
            }
            list->setCurrentText(QString::fromStdString(setting.value));
            // activated comes only from the user's choice, so filling the list above sends nothing
            // to the camera.
            connect(list, &QComboBox::activated, this,
                    [this, list, name](int) { Change(name, list->currentText().toStdString()); });
            control = list;
            break;
        }
        case CameraSetting::Kind::Range: {
            auto* number = new QDoubleSpinBox(this);
            number->setRange(setting.minimum, setting.maximum);
            number->setSingleStep(setting.step > 0 ? setting.step : 1);
            number->setDecimals(DecimalsOf(setting.step));
            // Set after range and decimals, because the box clamps and rounds a value to those in
            // force when it arrives.
            number->setValue(QString::fromStdString(setting.value).toDouble());
            // Typing 120 then reports no passing values of 1 and 12.
            number->setKeyboardTracking(false);
            connect(number, &QDoubleSpinBox::editingFinished, this, [this, number, name] {
                Change(name, QString::number(number->value()).toStdString());
            });
            control = number;
            break;
        }
        case CameraSetting::Kind::Toggle: {
            auto* box = new QCheckBox(this);
            box->setChecked(setting.value == "1");
            connect(box, &QCheckBox::clicked, this,
                    [this, name](bool checked) { Change(name, checked ? "1" : "0"); });
            control = box;
            break;
        }
    }
    control->setObjectName(QString::fromStdString(name));
    Describe(control, label, tr("カメラのこの設定を変えます"));
    form_->addRow(label, control);
}

void CameraSettingsPanel::Change(const std::string& name, const std::string& value) {
    // editingFinished also comes when the field merely loses focus, and activated when the same
    // entry is picked again; an equal text stops here.
    for (const CameraSetting& setting : workspace_.capture.CameraSettings) {
        if (setting.name == name && setting.value == value) return;
    }
    workspace_.ChangeCameraSetting(name, value);
}
