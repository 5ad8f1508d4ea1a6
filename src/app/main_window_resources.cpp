/*
 * Keeps the main window's menus, status-bar prompts, tool tips, keys and tool bar as constant
 * tables and hands them out as read-only views or by lookup. The command id ties the tables
 * together: an id met in a menu or on the tool bar is the key under which FindPrompt finds its
 * texts. QT_TRANSLATE_NOOP leaves a literal as it is and only marks it for the translation tools,
 * so whoever shows a text must translate it. The tables live for the whole run, so the spans and
 * pointers given out never expire.
 */
#include "app/main_window_resources.h"

#include <QtGlobal>

#include "ports/control_ids.h"

namespace {

// Commands that only have keys: nothing handles them.
constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;

// Only the first recent-page id stands here, while kPrompts has rows for four, kRecentPage1 to
// kRecentPage1 + 3. Those ids have to stay consecutive for the prompts to match.
constexpr MenuItem kFileMenu[] = {
    {command::kNewPage, QT_TRANSLATE_NOOP("MainWindow", "新規作成\tCtrl+N(&N)...")},
    {command::kOpen, QT_TRANSLATE_NOOP("MainWindow", "開く(&O)...")},
    {0, nullptr},
    {command::kRecentPage1, QT_TRANSLATE_NOOP("MainWindow", "最近使ったファイル")},
    {0, nullptr},
    {command::kSettings, QT_TRANSLATE_NOOP("MainWindow", "設定(&P)...")},
    {0, nullptr},
    {command::kExit, QT_TRANSLATE_NOOP("MainWindow", "アプリケーションの終了(&X)")},
};
// A key after the tab is only part of the item's text. The binding is a separate row in
// kAccelerators, as for Ctrl+R, Ctrl+Shift+R and Ctrl+Y, so a change of key has to be made in both
// places.
constexpr MenuItem kEditMenu[] = {
    {command::kTrimming, QT_TRANSLATE_NOOP("MainWindow", "トリミング(&T)...")},
    {command::kRetouch, QT_TRANSLATE_NOOP("MainWindow", "画質調整(&R)...")},
    {command::kRotate, QT_TRANSLATE_NOOP("MainWindow", "画像回転(&A)")},
    {command::kRotateRight, QT_TRANSLATE_NOOP("MainWindow", "画像を右に回転(&G)\tCtrl+R")},
    {command::kRotateHalf, QT_TRANSLATE_NOOP("MainWindow", "画像を180°回転(&B)\tCtrl+Shift+R")},
    {command::kUndo, QT_TRANSLATE_NOOP("MainWindow", "元に戻す(&U)")},
    {command::kRedo, QT_TRANSLATE_NOOP("MainWindow", "やり直し(&Y)\tCtrl+Y")},
    {0, nullptr},
    {command::kCapture, QT_TRANSLATE_NOOP("MainWindow", "撮影(&C)")},
};
// The keys named in these texts are bound in kShortcutKeys in shortcut_keys.cpp, not in
// kAccelerators.
constexpr MenuItem kViewMenu[] = {
    {command::kController, QT_TRANSLATE_NOOP("MainWindow", "画像コントローラ(&C)")},
    {command::kSlotOverview, QT_TRANSLATE_NOOP("MainWindow", "スロット一覧(&L)\tCtrl+T")},
    {command::kCameraSettings, QT_TRANSLATE_NOOP("MainWindow", "カメラの設定(&M)\tCtrl+M")},
    {command::kLiveView, QT_TRANSLATE_NOOP("MainWindow", "ライブビュー(&V)\tCtrl+Shift+L")},
    {0, nullptr},
    {command::kToolBar, QT_TRANSLATE_NOOP("MainWindow", "ツール バー(&T)")},
    {command::kStatusBar, QT_TRANSLATE_NOOP("MainWindow", "ステータス バー(&S)")},
};
// The letter after & is the item's mnemonic and must differ within one menu, as A, H and T do
// here; with a clash Qt moves between the items instead of running one.
constexpr MenuItem kHelpMenu[] = {
    {command::kAbout, QT_TRANSLATE_NOOP("MainWindow", "バージョン情報(&A)...")},
    {command::kHelp, QT_TRANSLATE_NOOP("MainWindow", "ヘルプ(&H)")},
    {command::kTutorial, QT_TRANSLATE_NOOP("MainWindow", "チュートリアル(&T)...")},
};
// Each item array turns into a span that takes its length from the array, so an item added above
// needs no count changed here.
constexpr MenuPopup kMainMenu[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "ファイル(&F)"), kFileMenu},
    {QT_TRANSLATE_NOOP("MainWindow", "編集(&E)"), kEditMenu},
    {QT_TRANSLATE_NOOP("MainWindow", "表示(&V)"), kViewMenu},
    {QT_TRANSLATE_NOOP("MainWindow", "ヘルプ(&H)"), kHelpMenu},
};

// Each command in the menus and on the tool bar has a row here, and each row gives both texts as
// non-null pointers. A new command needs its own row, or FindPrompt returns null for it.
constexpr CommandPrompt kPrompts[] = {
    {command::kNewPage, QT_TRANSLATE_NOOP("MainWindow", "新規にファイルを作成"),
     QT_TRANSLATE_NOOP("MainWindow", "新規ファイル")},
    {command::kOpen, QT_TRANSLATE_NOOP("MainWindow", "HTMLファイルまたは画像ファイルを開く"),
     QT_TRANSLATE_NOOP("MainWindow", "開く")},
    {command::kRecentPage1, QT_TRANSLATE_NOOP("MainWindow", "指定のファイルを開く"), ""},
    {command::kRecentPage1 + 1, QT_TRANSLATE_NOOP("MainWindow", "指定のファイルを開く"), ""},
    {command::kRecentPage1 + 2, QT_TRANSLATE_NOOP("MainWindow", "指定のファイルを開く"), ""},
    {command::kRecentPage1 + 3, QT_TRANSLATE_NOOP("MainWindow", "指定のファイルを開く"), ""},
    {command::kSettings, QT_TRANSLATE_NOOP("MainWindow", "パラメータを設定する"),
     QT_TRANSLATE_NOOP("MainWindow", "設定")},
    {command::kExit,
     QT_TRANSLATE_NOOP("MainWindow", "アプリケーションを終了し、ファイルの保存を指示"),
     QT_TRANSLATE_NOOP("MainWindow", "終了")},
    {command::kTrimming, QT_TRANSLATE_NOOP("MainWindow", "撮影した画像をトリミングし直す"),
     QT_TRANSLATE_NOOP("MainWindow", "トリミング")},
    {command::kRetouch, QT_TRANSLATE_NOOP("MainWindow", "画像の明るさとコントラストを調整する"),
     QT_TRANSLATE_NOOP("MainWindow", "画質調整")},
    {command::kRotate, QT_TRANSLATE_NOOP("MainWindow", "画像を90°回転する"),
     QT_TRANSLATE_NOOP("MainWindow", "画像回転")},
    {command::kRotateRight, QT_TRANSLATE_NOOP("MainWindow", "画像を右に90°回転する"),
     QT_TRANSLATE_NOOP("MainWindow", "右に回転")},
    {command::kRotateHalf, QT_TRANSLATE_NOOP("MainWindow", "画像を180°回転する"),
     QT_TRANSLATE_NOOP("MainWindow", "180°回転")},
    {command::kUndo, QT_TRANSLATE_NOOP("MainWindow", "直前に行った動作を元に戻す"),
     QT_TRANSLATE_NOOP("MainWindow", "元に戻す")},
    {command::kRedo, QT_TRANSLATE_NOOP("MainWindow", "元に戻した動作をやり直す"),
     QT_TRANSLATE_NOOP("MainWindow", "やり直し")},
    {command::kCapture, QT_TRANSLATE_NOOP("MainWindow", "カメラで撮影して画像を置き換える"),
     QT_TRANSLATE_NOOP("MainWindow", "撮影")},
    {command::kController, QT_TRANSLATE_NOOP("MainWindow", "画像コントローラの表示/非表示"),
     QT_TRANSLATE_NOOP("MainWindow", "画像コントローラ")},
    {command::kSlotOverview, QT_TRANSLATE_NOOP("MainWindow", "スロット一覧の表示/非表示"),
     QT_TRANSLATE_NOOP("MainWindow", "スロット一覧")},
    {command::kCameraSettings, QT_TRANSLATE_NOOP("MainWindow", "カメラの設定パネルの表示/非表示"),
     QT_TRANSLATE_NOOP("MainWindow", "カメラの設定")},
    {command::kLiveView, QT_TRANSLATE_NOOP("MainWindow", "カメラのライブビューを開始/停止する"),
     QT_TRANSLATE_NOOP("MainWindow", "ライブビュー")},
    {command::kToolBar, QT_TRANSLATE_NOOP("MainWindow", "ツール バーの 表示/非表示"),
     QT_TRANSLATE_NOOP("MainWindow", "ツール バーの表示切り替え")},
    {command::kStatusBar, QT_TRANSLATE_NOOP("MainWindow", "ステータス バーの 表示/非表示"),
     QT_TRANSLATE_NOOP("MainWindow", "ステータス バーの表示切り替え")},
    {command::kAbout,
     QT_TRANSLATE_NOOP("MainWindow", "プログラム情報、バージョン、著作権を表示します。"),
     QT_TRANSLATE_NOOP("MainWindow", "バージョン情報")},
    {command::kHelp, QT_TRANSLATE_NOOP("MainWindow", "オンラインヘルプドキュメントを表示する"),
     QT_TRANSLATE_NOOP("MainWindow", "ヘルプ")},
    {command::kTutorial, QT_TRANSLATE_NOOP("MainWindow", "ウェブページの画像作成操作手順の学習"),
     QT_TRANSLATE_NOOP("MainWindow", "チュートリアル")},
};

// One command may have several keys, as undo has Ctrl+Z and Alt+Backspace, but a key may stand
// only once, here and in kShortcutKeys together: Qt treats a key bound twice in overlapping
// contexts as ambiguous and triggers neither command.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", command::kNewPage},
    {"Ctrl+Z", command::kUndo},
    {"Alt+Backspace", command::kUndo},
    {"Ctrl+Shift+Z", command::kRedo},
    {"Ctrl+Y", command::kRedo},
    {"Ctrl+L", command::kRotate},
    {"Ctrl+R", command::kRotateRight},
    {"Ctrl+Shift+R", command::kRotateHalf},
    {"Ctrl+C", kCopy},
    {"Ctrl+Insert", kCopy},
    {"Ctrl+X", kCut},
    {"Shift+Delete", kCut},
    {"Ctrl+V", kPaste},
    {"Shift+Insert", kPaste},
    {"F6", kNextPane},
    {"Shift+F6", kPreviousPane},
};

// The picture number is a position in the strip and does not follow the button order: kRotateRight
// shows picture 8 between pictures 4 and 5. A separator's picture means nothing; since 0 is also
// kNewPage's picture, only the id tells a separator from a button.
constexpr ToolBarButton kToolBar[] = {
    {command::kNewPage, 0},
    {command::kOpen, 1},
    {0, 0},
    {command::kTrimming, 2},
    {command::kRetouch, 3},
    {command::kRotate, 4},
    {command::kRotateRight, 8},
    {command::kUndo, 5},
    {command::kRedo, 9},
    {0, 0},
    {command::kCapture, 6},
    {command::kHelp, 7},
};

}  // namespace

// Separators are among the items, so a caller has to test for id 0 before making a command of one.
std::span<const MenuPopup> MainMenu() {
    return kMainMenu;
}

// Scans from the front and returns the first match, so a second row with the same id would never
// be found. The result points into the table and must not be freed.
const CommandPrompt* FindPrompt(int id) {
    for (const CommandPrompt& prompt : kPrompts) {
        if (prompt.id == id) return &prompt;
    }
    return nullptr;
}

std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}

std::span<const ToolBarButton> ToolBarButtons() {
    return kToolBar;
}
