; The Windows installer: the program folder under Program Files (which users cannot write),
; a Start menu entry that starts the program with a home of the user's own under
; %LOCALAPPDATA%\Vextrona, and an uninstaller. No file type is associated with the program.
; makensis -DSOURCE=<portable folder> -DOUTFILE=<installer> -DVERSION=<version> vextrona.nsi
Unicode true
SetCompressor /SOLID lzma

Name "Vextrona ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vextrona"
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vextrona"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Vextrona"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  ; The simulated cameras and their test cards are for tests and demonstrations only.
  File /r /x sim /x vextrona_test_cards.exe "${SOURCE}/*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vextrona.lnk" "$INSTDIR\vextrona-start.exe" "" "$INSTDIR\vextrona.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vextrona"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Vextrona developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The users' homes hold their settings and photographs: the uninstaller leaves them.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Vextrona.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
