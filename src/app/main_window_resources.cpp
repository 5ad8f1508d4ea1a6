#include "app/main_window_resources.h"

#include "ports/control_ids.h"

namespace {

// Commands that only have keys: nothing handles them.
constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;

constexpr MenuItem kFileMenu[] = {
    {command::kNewPage, "新規作成\tCtrl+N(&N)..."},
    {command::kOpen, "開く(&O)..."},
    {0, nullptr},
    {command::kRecentPage1, "最近使ったファイル"},
    {0, nullptr},
    {command::kSettings, "設定(&P)..."},
    {0, nullptr},
    {command::kExit, "アプリケーションの終了(&X)"},
};
constexpr MenuItem kEditMenu[] = {
    {command::kTrimming, "トリミング(&T)..."},
    {command::kRetouch, "画質調整(&R)..."},
    {command::kRotate, "画像回転(&A)"},
    {command::kUndo, "元に戻す(&U)"},
    {0, nullptr},
    {command::kCapture, "撮影(&C)"},
};
constexpr MenuItem kViewMenu[] = {
    {command::kController, "画像コントローラ(&C)"},
    {command::kSlotOverview, "スロット一覧(&L)\tCtrl+T"},
    {0, nullptr},
    {command::kToolBar, "ツール バー(&T)"},
    {command::kStatusBar, "ステータス バー(&S)"},
};
constexpr MenuItem kHelpMenu[] = {
    {command::kAbout, "バージョン情報(&A)..."},
    {command::kHelp, "ヘルプ(&H)"},
    {command::kTutorial, "チュートリアル(&T)..."},
};
constexpr MenuPopup kMainMenu[] = {
    {"ファイル(&F)", kFileMenu},
    {"編集(&E)", kEditMenu},
    {"表示(&V)", kViewMenu},
    {"ヘルプ(&H)", kHelpMenu},
};

constexpr CommandPrompt kPrompts[] = {
    {command::kNewPage, "新規にファイルを作成", "新規ファイル"},
    {command::kOpen, "HTMLファイルまたは画像ファイルを開く", "開く"},
    {command::kRecentPage1, "指定のファイルを開く", ""},
    {command::kRecentPage1 + 1, "指定のファイルを開く", ""},
    {command::kRecentPage1 + 2, "指定のファイルを開く", ""},
    {command::kRecentPage1 + 3, "指定のファイルを開く", ""},
    {command::kSettings, "パラメータを設定する", "設定"},
    {command::kExit, "アプリケーションを終了し、ファイルの保存を指示", "終了"},
    {command::kTrimming, "撮影した画像をトリミングし直す", "トリミング"},
    {command::kRetouch, "画像の明るさとコントラストを調整する", "画質調整"},
    {command::kRotate, "画像を90°回転する", "画像回転"},
    {command::kUndo, "直前に行った動作を元に戻す", "元に戻す"},
    {command::kCapture, "カメラで撮影して画像を置き換える", "撮影"},
    {command::kController, "画像コントローラの表示/非表示", "画像コントローラ"},
    {command::kSlotOverview, "スロット一覧の表示/非表示", "スロット一覧"},
    {command::kToolBar, "ツール バーの 表示/非表示", "ツール バーの表示切り替え"},
    {command::kStatusBar, "ステータス バーの 表示/非表示", "ステータス バーの表示切り替え"},
    {command::kAbout, "プログラム情報、バージョン、著作権を表示します。", "バージョン情報"},
    {command::kHelp, "オンラインヘルプドキュメントを表示する", "ヘルプ"},
    {command::kTutorial, "ウェブページの画像作成操作手順の学習", "チュートリアル"},
};

constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", command::kNewPage},
    {"Ctrl+Z", command::kUndo},
    {"Alt+Backspace", command::kUndo},
    {"Ctrl+C", kCopy},
    {"Ctrl+Insert", kCopy},
    {"Ctrl+X", kCut},
    {"Shift+Delete", kCut},
    {"Ctrl+V", kPaste},
    {"Shift+Insert", kPaste},
    {"F6", kNextPane},
    {"Shift+F6", kPreviousPane},
};

constexpr ToolBarButton kToolBar[] = {
    {command::kNewPage, 0},
    {command::kOpen, 1},
    {0, 0},
    {command::kTrimming, 2},
    {command::kRetouch, 3},
    {command::kRotate, 4},
    {command::kUndo, 5},
    {0, 0},
    {command::kCapture, 6},
    {command::kHelp, 7},
};

}  // namespace

std::span<const MenuPopup> MainMenu() {
    return kMainMenu;
}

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
