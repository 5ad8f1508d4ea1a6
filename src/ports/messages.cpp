#include "ports/messages.h"

#include <utility>

namespace {

constexpr std::pair<int, std::string_view> kMessages[] = {
    {128, "Vextrona"},
    {129, "テンポラリーファイルのオープンに失敗しました"},
    {130, "Webファイルの読み込みに失敗しました"},
    {131, "番号が範囲外です"},
    {133, "カメラインターフェイスの初期化に失敗しました。\nカメラの設定を行いますか？"},
    {134, "保存形式の設定に失敗しました"},
    {135, "写真撮影に失敗しました"},
    {136, "撮影画像の取得に失敗しました"},
    {137, "撮影画像の読み込みに失敗しました"},
    {138, "撮影画像の保存に失敗しました"},
    {139, "インターネットブラウザの起動に失敗しました"},
    {141, "ページから画像が抽出できませんでした"},
    {142, "テンプレートファイルの読み込みに失敗しました。テンプレートファイルを指定してください。"},
    {143, "テンプレートファイルが定義されていません。テンプレートファイルを指定してください。"},
    {144, "Webファイルの作成に失敗しました"},
    {145, "画像の作成に失敗しました"},
    {146, "画像ファイルのコピーに失敗しました"},
    {147, "写真を取り込むフォルダーを指定してください"},
    {154,
     "オンラインヘルプが見つかりません。このページを見るにはインターネット接続環境が必要です。"},
    {155,
     "ヘルプファイルが見つかりません。オンラインヘルプを参照しますか。このページを見るにはインター"
     "ネット接続環境が必要です。"},
    {157,
     "キヤノンのカメラが正しく接続されていません。本プログラムでサポートされている機種か確認してく"
     "ださい。"},
    {158,
     "ニコンのカメラが正しく接続されていません。本プログラムでサポートされている機種か確認してくだ"
     "さい。\nまたカメラのUSB設定がMTP/PTPになっているか確認してください。"},
    {159,
     "インターネットエクスプラーが起動されています。\nブラウザによる更新画像の確認の際ブラウザを終"
     "了できない事があります。"},
    {160, "画像の作成に失敗しました"},
    {161, "フォルダー[%1]が存在しません。作成しますか？"},
    {162, "フォルダーの作成に失敗しました"},
    {163, "ファイル[%1]のコピーに失敗しました"},
    {164, "接続カメラの設定が行われていません。\nカメラの設定を行いますか？"},
    {165,
     "イメージタグの画像[%1]は直接URLを指定しているため本ソフトでは扱えません。\nウェブページから"
     "の相対パスで指定してください。"},
    {166, "現在開いているウェブページが閉じてしまいます。\nウェブページを新たに開きますか？"},
    {167, "撮影フォルダー[%1]が見つかりません。撮影された写真は%2に保存されます。"},
    {168, "指定した撮影フォルダーは存在しません。"},
    {169, "本プログラムの操作方法を学習するためのチュートリアルを開始しますか？"},
    {170,
     "チュートリアルを続行するにはカメラを接続してカメラの機種を設定してください。\nチュートリアル"
     "を続行しますか？"},
    {171, "本テンプレートは画像数が固定されているため画像数の指定はできません"},
    {172, "カメラが切断されました\n接続し直してから本プログラムを再起動してください"},
    {173, "ウェブブラウザに表示される内容に従ってVextronaの操作をしてください"},
    {174,
     "ウェブブラウザが立ち上がっているためチュートリアルが実行できません。\nウェブブラウザを終了"
     "してください。"},
    // The new-page dialog refuses a picture count below 1.
    {175, "画像数には1から9999までの数を指定してください"},
    // The program's own: a slot size that no picture can have, or a default size beyond the
    // settings' range.
    {180, "画像の幅と高さには1から9999までの数値を指定してください"},
    // The cameras of Linux: libgphoto2 and the watched folder.
    {190,
     "gphoto2 で使えるカメラが見つかりません。\nカメラの電源を入れ、USB ケーブルで接続してから、"
     "もう一度カメラの設定を行ってください。"},
    {191,
     "カメラ[%1]がポート[%2]"
     "に見つかりません。\nカメラの電源と接続、設定のカメラ名とポートを確認して"
     "ください。"},
    {192,
     "カメラ[%1]（ポート[%2]）は他のプログラムが使用しています（USB "
     "デバイスを確保できませんでした）。"
     "\nデスクトップがカメラを自動でマウントしている場合は、ファイルマネージャーでカメラを取り外す"
     "か、gvfs-gphoto2-volume-monitor "
     "などカメラを使っているプログラムを終了してから、もう一度カメラの"
     "設定を行ってください。"},
    {193, "カメラ[%1]に接続できません。\n%2"},
    {194,
     "カメラから JPEG ではない写真[%1]だけが届きました。\nカメラの記録画質を JPEG または RAW+JPEG "
     "に設定してください。"},
    {195, "監視するフォルダー[%1]が見つかりません。\n設定で既存のフォルダーを指定してください。"},
    {196, "フォルダー[%1]に写真が届くのを待っています"},
    {197, "壊れた JPEG ファイル[%1]を飛ばしました"},
    {198, "最後の画像まで撮影済みのため、写真 %1 枚を取り込まずにフォルダーに残しました"},
    {199, "写真が届くフォルダーを指定してください"},
    {200, "使用するカメラを選んでください"},
    // A settings write that failed, told once a session.
    {201, "設定ファイル[%1]に書き込めませんでした。\n変更した設定は保存されません。"},
    // A missing picture that a page places outside its own folder.
    {202, "ウェブページのフォルダーの外にあるフォルダー[%1]に画像を作成しますか？"},
    // A second window on a home that a running window owns.
    {203,
     "Vextronaはフォルダー[%1]"
     "ですでに起動しています。\n同じフォルダーを使えるウィンドウは一度に1つだけです。"},
    // vextrona-cli: a camera that could not be opened, in place of the window's question 133.
    {206, "カメラインターフェイスの初期化に失敗しました。\nカメラの接続と設定を確認してください。"},
    // Photographs dropped on the window that found no slot: continuous shooting is off, the
    // page ran out of slots or one could not be taken.
    {209, "ドロップされた写真%1枚のうち%2枚を画像に取り込みました"},
    // Over the view: the photograph just taken stays in view while the next slot is current.
    {260, "スロット%1に入った写真"},
    {261, "撮影後の表示時間は0から10000までのミリ秒で入力してください"},
    // Cancel of the trimming dialog after the frame or the angle was changed.
    {262, "枠や角度の変更を破棄して閉じますか？"},
    // Status bar: a portrait photograph turned a landscape slot portrait.
    {263, "写真が縦長のため、スロット%1の画像は縦長になりました"},
    // The controller's note beside a slot whose picture the page also offers in other sizes.
    {210, "ほかに%1サイズも書き込みます"},
    // A RAW photograph is read by the JPEG preview the camera embeds; some cameras can be set
    // to write none, or only a small one.
    {220,
     "RAW ファイルに画像の大きさの JPEG プレビューがないため、写真を読み込めませんでした。\n"
     "カメラの記録画質を RAW+JPEG にするか、JPEG に変換した写真を開いてください。"},
    // A slot's history that could not be written, told once until one is written again.
    {250, "変更の履歴を保存できませんでした。\n画像は保存されています。"},
    // vextrona-cli undo and redo at either end of the slot's history.
    {251, "元に戻せる変更がありません"},
    {252, "やり直せる変更がありません"},
    // In place of 172 for a camera that the program looks for again by itself.
    {240, "カメラが切断されました\n接続し直すと自動的に再接続します"},
    // Status line: a lost camera was found again.
    {241, "カメラ[%1]に再接続しました"},
    // A camera setting that the camera refused: its label, the value and the camera's reason.
    {242, "カメラは[%1]を[%2]にできませんでした。\n%3"},
};

}  // namespace

std::string_view MessageText(int id) {
    for (const auto& [number, text] : kMessages) {
        if (number == id) return text;
    }
    return {};
}

std::vector<int> MessageIds() {
    std::vector<int> ids;
    for (const auto& [number, text] : kMessages) ids.push_back(number);
    return ids;
}

std::string FormatMessage(int id, std::initializer_list<std::string_view> args) {
    return FillMessageArguments(MessageText(id), std::span(args.begin(), args.size()));
}

std::string FillMessageArguments(std::string_view text, std::span<const std::string_view> args) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(text[i + 1] - '1');
            if (index < args.size()) result += args[index];
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}
