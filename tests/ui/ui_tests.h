#pragma once

#include "workspace/interface_language.h"

// The language the window tests run in: Japanese unless a test chooses another for a while.
void UseTestLanguage(InterfaceLanguage language);

// Each test class of the window tests runs through one of these.
int RunAccessibilityTests(int argc, char** argv);
int RunApplicationTests(int argc, char** argv);
int RunCameraSettingsPanelTests(int argc, char** argv);
int RunControllerDialogTests(int argc, char** argv);
int RunEditDialogsTests(int argc, char** argv);
int RunLiveViewPaneTests(int argc, char** argv);
int RunMainWindowTests(int argc, char** argv);
int RunNewPageDialogTests(int argc, char** argv);
int RunQtPrompterTests(int argc, char** argv);
int RunSettingsDialogTests(int argc, char** argv);
int RunSlotOverviewTests(int argc, char** argv);
int RunTranslationTests(int argc, char** argv);
