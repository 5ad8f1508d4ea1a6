<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutDialog</name>
    <message>
        <source>バージョン情報 Vextrona</source>
        <translation type="vanished">About Vextrona</translation>
    </message>
    <message>
        <source>Vextrona Version 1.10</source>
        <translation type="vanished">Vextrona Version 1.10</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>バージョン情報を閉じます</source>
        <translation type="vanished">Closes the version information</translation>
    </message>
</context>
<context>
    <name>ChildView</name>
    <message>
        <source>画像表示</source>
        <translation type="vanished">Picture view</translation>
    </message>
    <message>
        <source>現在の画像スロットの写真です</source>
        <translation type="vanished">The photograph of the current picture slot</translation>
    </message>
</context>
<context>
    <name>ControllerDialog</name>
    <message>
        <source>画像コントローラ</source>
        <translation type="vanished">Image controller</translation>
    </message>
    <message>
        <source>縦横比固定</source>
        <translation type="vanished">Fixed ratio</translation>
    </message>
    <message>
        <source>連続撮影</source>
        <translation type="vanished">Continuous shooting</translation>
    </message>
    <message>
        <source>幅</source>
        <translation type="vanished">Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="vanished">Height</translation>
    </message>
    <message>
        <source>前の画像</source>
        <translation type="vanished">Previous picture</translation>
    </message>
    <message>
        <source>前の画像スロットに移ります</source>
        <translation type="vanished">Goes to the previous picture slot</translation>
    </message>
    <message>
        <source>画像番号</source>
        <translation type="vanished">Picture number</translation>
    </message>
    <message>
        <source>現在の画像スロットの番号です。番号を入力するとその画像に移ります</source>
        <translation type="vanished">The number of the current picture slot. Type a number to go to that picture</translation>
    </message>
    <message>
        <source>次の画像</source>
        <translation type="vanished">Next picture</translation>
    </message>
    <message>
        <source>次の画像スロットに移ります</source>
        <translation type="vanished">Goes to the next picture slot</translation>
    </message>
    <message>
        <source>撮影</source>
        <translation type="vanished">Capture</translation>
    </message>
    <message>
        <source>現在の画像スロットの写真を撮影します</source>
        <translation type="vanished">Takes the photograph of the current picture slot</translation>
    </message>
    <message>
        <source>幅と高さの比率を固定します</source>
        <translation type="vanished">Keeps the ratio of width and height</translation>
    </message>
    <message>
        <source>撮影のたびに次の画像スロットに移ります</source>
        <translation type="vanished">Goes to the next picture slot after each capture</translation>
    </message>
    <message>
        <source>現在の画像の幅（ピクセル）</source>
        <translation type="vanished">Width of the current picture (pixels)</translation>
    </message>
    <message>
        <source>幅の増減</source>
        <translation type="vanished">Width up and down</translation>
    </message>
    <message>
        <source>幅を 1 ピクセルずつ増減します</source>
        <translation type="vanished">Changes the width one pixel at a time</translation>
    </message>
    <message>
        <source>現在の画像の高さ（ピクセル）</source>
        <translation type="vanished">Height of the current picture (pixels)</translation>
    </message>
    <message>
        <source>高さの増減</source>
        <translation type="vanished">Height up and down</translation>
    </message>
    <message>
        <source>高さを 1 ピクセルずつ増減します</source>
        <translation type="vanished">Changes the height one pixel at a time</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ツール バー</source>
        <translation type="vanished">Toolbar</translation>
    </message>
    <message>
        <source>レディ</source>
        <translation type="vanished">Ready</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation type="vanished">Recent Files</translation>
    </message>
    <message>
        <source>新規作成	Ctrl+N(&amp;N)...</source>
        <translation type="vanished">&amp;New...	Ctrl+N</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation type="vanished">&amp;Open...</translation>
    </message>
    <message>
        <source>設定(&amp;P)...</source>
        <translation type="vanished">&amp;Preferences...</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation type="vanished">E&amp;xit</translation>
    </message>
    <message>
        <source>トリミング(&amp;T)...</source>
        <translation type="vanished">&amp;Trimming...</translation>
    </message>
    <message>
        <source>画質調整(&amp;R)...</source>
        <translation type="vanished">B&amp;rightness/Contrast...</translation>
    </message>
    <message>
        <source>画像回転(&amp;A)</source>
        <translation type="vanished">Rot&amp;ate Picture</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation type="vanished">&amp;Undo</translation>
    </message>
    <message>
        <source>撮影(&amp;C)</source>
        <translation type="vanished">&amp;Capture</translation>
    </message>
    <message>
        <source>画像コントローラ(&amp;C)</source>
        <translation type="vanished">Image &amp;Controller</translation>
    </message>
    <message>
        <source>ツール バー(&amp;T)</source>
        <translation type="vanished">&amp;Toolbar</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation type="vanished">&amp;Status Bar</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation type="vanished">&amp;About...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation type="vanished">&amp;Help</translation>
    </message>
    <message>
        <source>チュートリアル(&amp;T)...</source>
        <translation type="vanished">&amp;Tutorial...</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation type="vanished">&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation type="vanished">&amp;Edit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation type="vanished">&amp;View</translation>
    </message>
    <message>
        <source>新規にファイルを作成</source>
        <translation type="vanished">Create a new file</translation>
    </message>
    <message>
        <source>新規ファイル</source>
        <translation type="vanished">New file</translation>
    </message>
    <message>
        <source>HTMLファイルまたは画像ファイルを開く</source>
        <translation type="vanished">Open an HTML file or a picture file</translation>
    </message>
    <message>
        <source>開く</source>
        <translation type="vanished">Open</translation>
    </message>
    <message>
        <source>指定のファイルを開く</source>
        <translation type="vanished">Open this file</translation>
    </message>
    <message>
        <source>パラメータを設定する</source>
        <translation type="vanished">Set the parameters</translation>
    </message>
    <message>
        <source>設定</source>
        <translation type="vanished">Settings</translation>
    </message>
    <message>
        <source>アプリケーションを終了し、ファイルの保存を指示</source>
        <translation type="vanished">Quit the application, prompting to save files</translation>
    </message>
    <message>
        <source>終了</source>
        <translation type="vanished">Exit</translation>
    </message>
    <message>
        <source>撮影した画像をトリミングし直す</source>
        <translation type="vanished">Trim the captured picture again</translation>
    </message>
    <message>
        <source>トリミング</source>
        <translation type="vanished">Trimming</translation>
    </message>
    <message>
        <source>画像の明るさとコントラストを調整する</source>
        <translation type="vanished">Adjust the brightness and contrast of the picture</translation>
    </message>
    <message>
        <source>画質調整</source>
        <translation type="vanished">Brightness/Contrast</translation>
    </message>
    <message>
        <source>画像を90°回転する</source>
        <translation type="vanished">Rotate the picture by 90°</translation>
    </message>
    <message>
        <source>画像回転</source>
        <translation type="vanished">Rotate picture</translation>
    </message>
    <message>
        <source>直前に行った動作を元に戻す</source>
        <translation type="vanished">Undo the last action</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation type="vanished">Undo</translation>
    </message>
    <message>
        <source>カメラで撮影して画像を置き換える</source>
        <translation type="vanished">Take a photograph with the camera and replace the picture</translation>
    </message>
    <message>
        <source>撮影</source>
        <translation type="vanished">Capture</translation>
    </message>
    <message>
        <source>画像コントローラの表示/非表示</source>
        <translation type="vanished">Show or hide the image controller</translation>
    </message>
    <message>
        <source>画像コントローラ</source>
        <translation type="vanished">Image controller</translation>
    </message>
    <message>
        <source>ツール バーの 表示/非表示</source>
        <translation type="vanished">Show or hide the toolbar</translation>
    </message>
    <message>
        <source>ツール バーの表示切り替え</source>
        <translation type="vanished">Toggle toolbar</translation>
    </message>
    <message>
        <source>ステータス バーの 表示/非表示</source>
        <translation type="vanished">Show or hide the status bar</translation>
    </message>
    <message>
        <source>ステータス バーの表示切り替え</source>
        <translation type="vanished">Toggle status bar</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。</source>
        <translation type="vanished">Display program information, version number and copyright.</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation type="vanished">About</translation>
    </message>
    <message>
        <source>オンラインヘルプドキュメントを表示する</source>
        <translation type="vanished">Display the online help document</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation type="vanished">Help</translation>
    </message>
    <message>
        <source>ウェブページの画像作成操作手順の学習</source>
        <translation type="vanished">Learn the steps of making the pictures of a web page</translation>
    </message>
    <message>
        <source>チュートリアル</source>
        <translation type="vanished">Tutorial</translation>
    </message>
</context>
<context>
    <name>NewPageDialog</name>
    <message>
        <source>新規作成ダイアログ</source>
        <translation type="vanished">New Page</translation>
    </message>
    <message>
        <source>画像</source>
        <translation type="vanished">Pictures</translation>
    </message>
    <message>
        <source>ウェブページを新規作成します。</source>
        <translation type="vanished">Creates a new web page.</translation>
    </message>
    <message>
        <source>画像数を指定してください。</source>
        <translation type="vanished">Please give the number of pictures.</translation>
    </message>
    <message>
        <source>テンプレートを変更する場合は変更ボタンを押してください。
OKボタンを押して出力ファイル名を指定してください。</source>
        <translation type="vanished">To change the template, press the Change button.
Press OK to give the name of the output file.</translation>
    </message>
    <message>
        <source>テンプレート</source>
        <translation type="vanished">Template</translation>
    </message>
    <message>
        <source>テンプレートタイトル</source>
        <translation type="vanished">Template title</translation>
    </message>
    <message>
        <source>変更</source>
        <translation type="vanished">Change</translation>
    </message>
    <message>
        <source>新しいページのテンプレートを選び直します</source>
        <translation type="vanished">Chooses another template for the new page</translation>
    </message>
    <message>
        <source>画像数</source>
        <translation type="vanished">Number of pictures</translation>
    </message>
    <message>
        <source>新しいページの画像の数（1～9999）です</source>
        <translation type="vanished">The number of pictures of the new page (1 to 9999)</translation>
    </message>
    <message>
        <source>縦横比固定</source>
        <translation type="vanished">Fixed ratio</translation>
    </message>
    <message>
        <source>幅と高さの比率を固定します</source>
        <translation type="vanished">Keeps the ratio of width and height</translation>
    </message>
    <message>
        <source>スタティック</source>
        <translation type="vanished">Static</translation>
    </message>
    <message>
        <source>幅</source>
        <translation type="vanished">Width</translation>
    </message>
    <message>
        <source>新しいページの画像の幅（ピクセル）です</source>
        <translation type="vanished">The width of the new page&apos;s pictures (pixels)</translation>
    </message>
    <message>
        <source>幅の増減</source>
        <translation type="vanished">Width up and down</translation>
    </message>
    <message>
        <source>幅を 1 ピクセルずつ増減します</source>
        <translation type="vanished">Changes the width one pixel at a time</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="vanished">Height</translation>
    </message>
    <message>
        <source>新しいページの画像の高さ（ピクセル）です</source>
        <translation type="vanished">The height of the new page&apos;s pictures (pixels)</translation>
    </message>
    <message>
        <source>高さの増減</source>
        <translation type="vanished">Height up and down</translation>
    </message>
    <message>
        <source>高さを 1 ピクセルずつ増減します</source>
        <translation type="vanished">Changes the height one pixel at a time</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>保存先を指定して新しいページを作成します</source>
        <translation type="vanished">Creates the new page where you choose to save it</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>ページを作成せずに閉じます</source>
        <translation type="vanished">Closes without creating a page</translation>
    </message>
</context>
<context>
    <name>RetouchDialog</name>
    <message>
        <source>画質調整ダイアログ</source>
        <translation type="vanished">Brightness and Contrast</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation type="vanished">Reset</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation type="vanished">Brightness</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation type="vanished">Contrast</translation>
    </message>
    <message>
        <source>画像の明るさ（-50～50）です</source>
        <translation type="vanished">The brightness of the picture (-50 to 50)</translation>
    </message>
    <message>
        <source>画像のコントラスト（-50～50）です</source>
        <translation type="vanished">The contrast of the picture (-50 to 50)</translation>
    </message>
    <message>
        <source>調整した画像を保存して閉じます</source>
        <translation type="vanished">Saves the adjusted picture and closes</translation>
    </message>
    <message>
        <source>画像を元に戻して閉じます</source>
        <translation type="vanished">Restores the picture and closes</translation>
    </message>
    <message>
        <source>明るさとコントラストを 0 に戻します</source>
        <translation type="vanished">Sets brightness and contrast back to 0</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>低画質(10)</source>
        <translation type="vanished">Low (10)</translation>
    </message>
    <message>
        <source>標準(30)</source>
        <translation type="vanished">Standard (30)</translation>
    </message>
    <message>
        <source>高画質(60)</source>
        <translation type="vanished">High (60)</translation>
    </message>
    <message>
        <source>最高画質(80)</source>
        <translation type="vanished">Highest (80)</translation>
    </message>
    <message>
        <source>設定ダイアログ</source>
        <translation type="vanished">Settings</translation>
    </message>
    <message>
        <source>カメラ設定</source>
        <translation type="vanished">Camera settings</translation>
    </message>
    <message>
        <source>なし</source>
        <translation type="vanished">None</translation>
    </message>
    <message>
        <source>カメラを使いません</source>
        <translation type="vanished">Uses no camera</translation>
    </message>
    <message>
        <source>使用するカメラの種類です</source>
        <translation type="vanished">The kind of camera to use</translation>
    </message>
    <message>
        <source>Type1: D3 D3S D300 D300S D700</source>
        <translation type="vanished">Type1: D3 D3S D300 D300S D700</translation>
    </message>
    <message>
        <source>カメラ名</source>
        <translation type="vanished">Camera name</translation>
    </message>
    <message>
        <source>gphoto2 で使うカメラの機種名です。空なら最初に見つかったカメラを使います</source>
        <translation type="vanished">The model name of the camera for gphoto2. When empty, the first camera found is used</translation>
    </message>
    <message>
        <source>ポート</source>
        <translation type="vanished">Port</translation>
    </message>
    <message>
        <source>カメラのポート（usb:001,004 など）です。空なら自動で探します</source>
        <translation type="vanished">The camera&apos;s port (such as usb:001,004). When empty, it is searched for</translation>
    </message>
    <message>
        <source>検出</source>
        <translation type="vanished">Detect</translation>
    </message>
    <message>
        <source>接続されているカメラを探して選びます</source>
        <translation type="vanished">Looks for connected cameras and chooses one</translation>
    </message>
    <message>
        <source>監視フォルダー</source>
        <translation type="vanished">Watched folder</translation>
    </message>
    <message>
        <source>他のプログラムが写真を書き込むフォルダーです</source>
        <translation type="vanished">The folder another program writes the photographs into</translation>
    </message>
    <message>
        <source>..</source>
        <translation type="vanished">..</translation>
    </message>
    <message>
        <source>監視フォルダーの選択</source>
        <translation type="vanished">Choose the watched folder</translation>
    </message>
    <message>
        <source>監視するフォルダーを選びます</source>
        <translation type="vanished">Chooses the folder to watch</translation>
    </message>
    <message>
        <source>撮影フォルダー</source>
        <translation type="vanished">Capture folder</translation>
    </message>
    <message>
        <source>撮影した写真を保存するフォルダーです</source>
        <translation type="vanished">The folder the photographs are saved in</translation>
    </message>
    <message>
        <source>撮影フォルダーの選択</source>
        <translation type="vanished">Choose the capture folder</translation>
    </message>
    <message>
        <source>撮影した写真を保存するフォルダーを選びます</source>
        <translation type="vanished">Chooses the folder the photographs are saved in</translation>
    </message>
    <message>
        <source>画像設定</source>
        <translation type="vanished">Picture settings</translation>
    </message>
    <message>
        <source>幅</source>
        <translation type="vanished">Width</translation>
    </message>
    <message>
        <source>画像がない画像スロットの幅（ピクセル）です</source>
        <translation type="vanished">The width of a picture slot without a picture (pixels)</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="vanished">Height</translation>
    </message>
    <message>
        <source>画像がない画像スロットの高さ（ピクセル）です</source>
        <translation type="vanished">The height of a picture slot without a picture (pixels)</translation>
    </message>
    <message>
        <source>画像品質</source>
        <translation type="vanished">Quality</translation>
    </message>
    <message>
        <source>保存する JPEG ファイルの画質です</source>
        <translation type="vanished">The quality of the JPEG files saved</translation>
    </message>
    <message>
        <source>ブラウザ設定</source>
        <translation type="vanished">Browser settings</translation>
    </message>
    <message>
        <source>ブラウザで確認する</source>
        <translation type="vanished">Check in the browser</translation>
    </message>
    <message>
        <source>ページをウェブブラウザで表示します</source>
        <translation type="vanished">Shows the page in the web browser</translation>
    </message>
    <message>
        <source>自動更新</source>
        <translation type="vanished">Refresh automatically</translation>
    </message>
    <message>
        <source>画像を変更するたびにブラウザの表示を更新します</source>
        <translation type="vanished">Refreshes the browser after every change of a picture</translation>
    </message>
    <message>
        <source>表示言語</source>
        <translation type="vanished">Language</translation>
    </message>
    <message>
        <source>画面とメッセージを日本語で表示します</source>
        <translation type="vanished">Shows the windows and messages in Japanese</translation>
    </message>
    <message>
        <source>画面とメッセージを英語で表示します</source>
        <translation type="vanished">Shows the windows and messages in English</translation>
    </message>
    <message>
        <source>変更は次回の起動から有効になります</source>
        <translation type="vanished">A change applies at the next start</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>設定を保存して閉じます</source>
        <translation type="vanished">Saves the settings and closes</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>設定を変えずに閉じます</source>
        <translation type="vanished">Closes without changing the settings</translation>
    </message>
</context>
<context>
    <name>TrimmingDialog</name>
    <message>
        <source>トリミングダイアログ</source>
        <translation type="vanished">Trimming</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>縦横比固定</source>
        <translation type="vanished">Fixed ratio</translation>
    </message>
    <message>
        <source>幅</source>
        <translation type="vanished">Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="vanished">Height</translation>
    </message>
    <message>
        <source>枠の幅と高さの比率を固定します</source>
        <translation type="vanished">Keeps the ratio of the frame&apos;s width and height</translation>
    </message>
    <message>
        <source>切り抜いた画像の幅（ピクセル）です</source>
        <translation type="vanished">The width of the trimmed picture (pixels)</translation>
    </message>
    <message>
        <source>幅の増減</source>
        <translation type="vanished">Width up and down</translation>
    </message>
    <message>
        <source>幅を 1 ピクセルずつ増減します</source>
        <translation type="vanished">Changes the width one pixel at a time</translation>
    </message>
    <message>
        <source>縦横の入れ替え</source>
        <translation type="vanished">Swap width and height</translation>
    </message>
    <message>
        <source>幅と高さを入れ替えます</source>
        <translation type="vanished">Swaps the width and the height</translation>
    </message>
    <message>
        <source>切り抜いた画像の高さ（ピクセル）です</source>
        <translation type="vanished">The height of the trimmed picture (pixels)</translation>
    </message>
    <message>
        <source>高さの増減</source>
        <translation type="vanished">Height up and down</translation>
    </message>
    <message>
        <source>高さを 1 ピクセルずつ増減します</source>
        <translation type="vanished">Changes the height one pixel at a time</translation>
    </message>
    <message>
        <source>角度補正</source>
        <translation type="vanished">Straighten</translation>
    </message>
    <message>
        <source>引いたガイド線が水平または垂直になるように画像を回転します</source>
        <translation type="vanished">Rotates the picture so that the guide line drawn becomes level or upright</translation>
    </message>
    <message>
        <source>枠の範囲を切り抜いて画像に保存します</source>
        <translation type="vanished">Cuts out the frame and saves it as the picture</translation>
    </message>
    <message>
        <source>画像を変えずに閉じます</source>
        <translation type="vanished">Closes without changing the picture</translation>
    </message>
</context>
<context>
    <name>UpDownButtons</name>
    <message>
        <source>増やす</source>
        <translation type="vanished">Increase</translation>
    </message>
    <message>
        <source>値を 1 増やします</source>
        <translation type="vanished">Increases the value by 1</translation>
    </message>
    <message>
        <source>減らす</source>
        <translation type="vanished">Decrease</translation>
    </message>
    <message>
        <source>値を 1 減らします</source>
        <translation type="vanished">Decreases the value by 1</translation>
    </message>
</context>
</TS>
