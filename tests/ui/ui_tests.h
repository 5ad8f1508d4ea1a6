#pragma once

// Each test class of the window tests runs through one of these.
int RunAccessibilityTests(int argc, char** argv);
int RunApplicationTests(int argc, char** argv);
int RunControllerDialogTests(int argc, char** argv);
int RunEditDialogsTests(int argc, char** argv);
int RunMainWindowTests(int argc, char** argv);
int RunNewPageDialogTests(int argc, char** argv);
int RunQtPrompterTests(int argc, char** argv);
int RunSettingsDialogTests(int argc, char** argv);
int RunSlotOverviewTests(int argc, char** argv);
