<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutDialog</name>
    <message>
        <source>バージョン情報 Vextrona</source>
        <translation>About Vextrona</translation>
    </message>
    <message>
        <source>Vextrona Version 1.10</source>
        <translation>Vextrona Version 1.10</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>バージョン情報を閉じます</source>
        <translation>Closes the version information</translation>
    </message>
</context>
<context>
    <name>ChildView</name>
    <message>
        <source>等倍</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>等倍表示</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>写真を等倍（100 %）で表示します (Z)</source>
        <translation>Shows the photograph at 100 % (Z)</translation>
    </message>
    <message>
        <source>画像表示</source>
        <translation>Picture view</translation>
    </message>
    <message>
        <source>現在の画像スロットの写真です</source>
        <translation>The photograph of the current picture slot</translation>
    </message>
</context>
<context>
    <name>ControllerDialog</name>
    <message>
        <source>このサイズを保持</source>
        <translation>Keep this size</translation>
    </message>
    <message>
        <source>入力した幅と高さを、ほかのページでも次回の起動後も使います</source>
        <translation>Uses the typed width and height on other pages and after the next start too</translation>
    </message>
    <message>
        <source>画像コントローラ</source>
        <translation>Image controller</translation>
    </message>
    <message>
        <source>縦横比固定</source>
        <translation>Fixed ratio</translation>
    </message>
    <message>
        <source>連続撮影</source>
        <translation>Auto next</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>前の画像</source>
        <translation>Previous picture</translation>
    </message>
    <message>
        <source>前の画像スロットに移ります</source>
        <translation>Goes to the previous picture slot</translation>
    </message>
    <message>
        <source>画像番号</source>
        <translation>Picture number</translation>
    </message>
    <message>
        <source>現在の画像スロットの番号です。番号を入力するとその画像に移ります</source>
        <translation>The number of the current picture slot. Type a number to go to that picture</translation>
    </message>
    <message>
        <source>次の画像</source>
        <translation>Next picture</translation>
    </message>
    <message>
        <source>次の画像スロットに移ります</source>
        <translation>Goes to the next picture slot</translation>
    </message>
    <message>
        <source>撮影</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>現在の画像スロットの写真を撮影します</source>
        <translation>Takes the photograph of the current picture slot</translation>
    </message>
    <message>
        <source>幅と高さの比率を固定します</source>
        <translation>Keeps the ratio of width and height</translation>
    </message>
    <message>
        <source>撮影のたびに次の画像スロットに移ります</source>
        <translation>Goes to the next picture slot after each capture</translation>
    </message>
    <message>
        <source>現在の画像の幅（ピクセル）</source>
        <translation>Width of the current picture (pixels)</translation>
    </message>
    <message>
        <source>幅の増減</source>
        <translation>Width up and down</translation>
    </message>
    <message>
        <source>幅を 1 ピクセルずつ増減します</source>
        <translation>Changes the width one pixel at a time</translation>
    </message>
    <message>
        <source>現在の画像の高さ（ピクセル）</source>
        <translation>Height of the current picture (pixels)</translation>
    </message>
    <message>
        <source>高さの増減</source>
        <translation>Height up and down</translation>
    </message>
    <message>
        <source>高さを 1 ピクセルずつ増減します</source>
        <translation>Changes the height one pixel at a time</translation>
    </message>
    <message>
        <source>幅</source>
        <comment>narrow label</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>高さ</source>
        <comment>narrow label</comment>
        <translation>H</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ツール バー</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>レディ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>新規作成	Ctrl+N(&amp;N)...</source>
        <translation>&amp;New...	Ctrl+N</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>設定(&amp;P)...</source>
        <translation>&amp;Preferences...</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>トリミング(&amp;T)...</source>
        <translation>&amp;Trimming...</translation>
    </message>
    <message>
        <source>画質調整(&amp;R)...</source>
        <translation>B&amp;rightness/Contrast...</translation>
    </message>
    <message>
        <source>画像回転(&amp;A)</source>
        <translation>Rot&amp;ate Picture</translation>
    </message>
    <message>
        <source>画像を右に回転(&amp;G)	Ctrl+R</source>
        <translation>Rotate Ri&amp;ght	Ctrl+R</translation>
    </message>
    <message>
        <source>画像を180°回転(&amp;B)	Ctrl+Shift+R</source>
        <translation>Rotate &amp;180°	Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;Y)	Ctrl+Y</source>
        <translation>Re&amp;do	Ctrl+Y</translation>
    </message>
    <message>
        <source>撮影(&amp;C)</source>
        <translation>&amp;Capture</translation>
    </message>
    <message>
        <source>画像コントローラ(&amp;C)</source>
        <translation>Image &amp;Controller</translation>
    </message>
    <message>
        <source>ツール バー(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>チュートリアル(&amp;T)...</source>
        <translation>&amp;Tutorial...</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>新規にファイルを作成</source>
        <translation>Create a new file</translation>
    </message>
    <message>
        <source>新規ファイル</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>HTMLファイルまたは画像ファイルを開く</source>
        <translation>Open an HTML file or a picture file</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>指定のファイルを開く</source>
        <translation>Open this file</translation>
    </message>
    <message>
        <source>パラメータを設定する</source>
        <translation>Set the parameters</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>アプリケーションを終了し、ファイルの保存を指示</source>
        <translation>Quit the application, prompting to save files</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>撮影した画像をトリミングし直す</source>
        <translation>Trim the captured picture again</translation>
    </message>
    <message>
        <source>トリミング</source>
        <translation>Trimming</translation>
    </message>
    <message>
        <source>画像の明るさとコントラストを調整する</source>
        <translation>Adjust the brightness and contrast of the picture</translation>
    </message>
    <message>
        <source>画質調整</source>
        <translation>Brightness/Contrast</translation>
    </message>
    <message>
        <source>画像を90°回転する</source>
        <translation>Rotate the picture by 90°</translation>
    </message>
    <message>
        <source>画像回転</source>
        <translation>Rotate picture</translation>
    </message>
    <message>
        <source>画像を右に90°回転する</source>
        <translation>Rotate the picture by 90° clockwise</translation>
    </message>
    <message>
        <source>右に回転</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>画像を180°回転する</source>
        <translation>Rotate the picture by 180°</translation>
    </message>
    <message>
        <source>180°回転</source>
        <translation>Rotate 180°</translation>
    </message>
    <message>
        <source>直前に行った動作を元に戻す</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>元に戻した動作をやり直す</source>
        <translation>Redo the action undone</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>カメラで撮影して画像を置き換える</source>
        <translation>Take a photograph with the camera and replace the picture</translation>
    </message>
    <message>
        <source>撮影</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>画像コントローラの表示/非表示</source>
        <translation>Show or hide the image controller</translation>
    </message>
    <message>
        <source>画像コントローラ</source>
        <translation>Image controller</translation>
    </message>
    <message>
        <source>ツール バーの 表示/非表示</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>ツール バーの表示切り替え</source>
        <translation>Toggle toolbar</translation>
    </message>
    <message>
        <source>ステータス バーの 表示/非表示</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>ステータス バーの表示切り替え</source>
        <translation>Toggle status bar</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。</source>
        <translation>Display program information, version number and copyright.</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>オンラインヘルプドキュメントを表示する</source>
        <translation>Display the online help document</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ウェブページの画像作成操作手順の学習</source>
        <translation>Learn the steps of making the pictures of a web page</translation>
    </message>
    <message>
        <source>チュートリアル</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>ライブビュー(&amp;V)	Ctrl+Shift+L</source>
        <translation>&amp;Live View	Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>カメラのライブビューを開始/停止する</source>
        <translation>Starts or stops the camera&apos;s live view</translation>
    </message>
    <message>
        <source>ライブビュー</source>
        <translation>Live View</translation>
    </message>
    <message>
        <source>カメラの設定(&amp;M)	Ctrl+M</source>
        <translation>&amp;Camera Settings	Ctrl+M</translation>
    </message>
    <message>
        <source>カメラの設定パネルの表示/非表示</source>
        <translation>Shows or hides the panel of the camera&apos;s settings</translation>
    </message>
    <message>
        <source>カメラの設定</source>
        <translation>Camera Settings</translation>
    </message>
    <message>
        <source>スロット一覧(&amp;L)	Ctrl+T</source>
        <translation>S&amp;lot Overview	Ctrl+T</translation>
    </message>
    <message>
        <source>スロット一覧の表示/非表示</source>
        <translation>Show or hide the slot overview</translation>
    </message>
    <message>
        <source>スロット一覧</source>
        <translation>Slot Overview</translation>
    </message>
</context>
<context>
    <name>NewPageDialog</name>
    <message>
        <source>新規作成ダイアログ</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>ウェブページを新規作成します。</source>
        <translation>Creates a new web page.</translation>
    </message>
    <message>
        <source>画像数を指定してください。</source>
        <translation>Give the picture count.</translation>
    </message>
    <message>
        <source>テンプレートを変更する場合は変更ボタンを押してください。
OKボタンを押して出力ファイル名を指定してください。</source>
        <translation>To change the template, press the Change button.
Press OK to give the name of the output file.</translation>
    </message>
    <message>
        <source>テンプレート</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>テンプレートタイトル</source>
        <translation>Template title</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>新しいページのテンプレートを選び直します</source>
        <translation>Chooses another template for the new page</translation>
    </message>
    <message>
        <source>画像数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>新しいページの画像の数（1～9999）です</source>
        <translation>The number of pictures of the new page (1 to 9999)</translation>
    </message>
    <message>
        <source>縦横比固定</source>
        <translation>Fixed ratio</translation>
    </message>
    <message>
        <source>幅と高さの比率を固定します</source>
        <translation>Keeps the ratio of width and height</translation>
    </message>
    <message>
        <source>スタティック</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>新しいページの画像の幅（ピクセル）です</source>
        <translation>The width of the new page&apos;s pictures (pixels)</translation>
    </message>
    <message>
        <source>幅の増減</source>
        <translation>Width up and down</translation>
    </message>
    <message>
        <source>幅を 1 ピクセルずつ増減します</source>
        <translation>Changes the width one pixel at a time</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>新しいページの画像の高さ（ピクセル）です</source>
        <translation>The height of the new page&apos;s pictures (pixels)</translation>
    </message>
    <message>
        <source>高さの増減</source>
        <translation>Height up and down</translation>
    </message>
    <message>
        <source>高さを 1 ピクセルずつ増減します</source>
        <translation>Changes the height one pixel at a time</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>保存先を指定して新しいページを作成します</source>
        <translation>Creates the new page where you choose to save it</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ページを作成せずに閉じます</source>
        <translation>Closes without creating a page</translation>
    </message>
</context>
<context>
    <name>RetouchDialog</name>
    <message>
        <source>明るさの値</source>
        <translation>Brightness value</translation>
    </message>
    <message>
        <source>コントラストの値</source>
        <translation>Contrast value</translation>
    </message>
    <message>
        <source>画質調整ダイアログ</source>
        <translation>Brightness and Contrast</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>画像の明るさ（-50～50）です</source>
        <translation>The brightness of the picture (-50 to 50)</translation>
    </message>
    <message>
        <source>画像のコントラスト（-50～50）です</source>
        <translation>The contrast of the picture (-50 to 50)</translation>
    </message>
    <message>
        <source>調整した画像を保存して閉じます</source>
        <translation>Saves the adjusted picture and closes</translation>
    </message>
    <message>
        <source>画像を元に戻して閉じます</source>
        <translation>Restores the picture and closes</translation>
    </message>
    <message>
        <source>明るさとコントラストを 0 に戻します</source>
        <translation>Sets brightness and contrast back to 0</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>撮影後の表示</source>
        <translation>Show shot</translation>
    </message>
    <message>
        <source>撮影後の表示（ミリ秒）</source>
        <translation>Show shot (milliseconds)</translation>
    </message>
    <message>
        <source>連続撮影のとき、撮った写真を次の画像スロットへ移る前に表示する時間です。0 ならすぐに移ります</source>
        <translation>With continuous shooting, how long the photograph just taken is shown before the view moves to the next picture slot; 0 moves on at once</translation>
    </message>
    <message>
        <source>ミリ秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>低画質(10)</source>
        <translation>Low (10)</translation>
    </message>
    <message>
        <source>標準(30)</source>
        <translation>Normal (30)</translation>
    </message>
    <message>
        <source>高画質(60)</source>
        <translation>High (60)</translation>
    </message>
    <message>
        <source>最高画質(80)</source>
        <translation>Highest (80)</translation>
    </message>
    <message>
        <source>設定ダイアログ</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>カメラ設定</source>
        <translation>Camera settings</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>カメラを使いません</source>
        <translation>Uses no camera</translation>
    </message>
    <message>
        <source>使用するカメラの種類です</source>
        <translation>The kind of camera to use</translation>
    </message>
    <message>
        <source>JPEG をカードに残す</source>
        <translation>Keep JPEG on the card</translation>
    </message>
    <message>
        <source>取り込んだ JPEG ファイルをカメラのカードから消さずに残します</source>
        <translation>Leaves the stored JPEG files on the camera&apos;s card instead of deleting them</translation>
    </message>
    <message>
        <source>Type1: D3 D3S D300 D300S D700</source>
        <translation>Type1: D3 D3S D300 D300S D700</translation>
    </message>
    <message>
        <source>カメラ名</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>gphoto2 で使うカメラの機種名です。空なら最初に見つかったカメラを使います</source>
        <translation>The model name of the camera for gphoto2. When empty, the first camera found is used</translation>
    </message>
    <message>
        <source>ポート</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>カメラのポート（usb:001,004 など）です。空なら自動で探します</source>
        <translation>The camera&apos;s port (such as usb:001,004). When empty, it is searched for</translation>
    </message>
    <message>
        <source>検出</source>
        <translation>Detect</translation>
    </message>
    <message>
        <source>接続されているカメラを探して選びます</source>
        <translation>Looks for connected cameras and chooses one</translation>
    </message>
    <message>
        <source>監視フォルダー</source>
        <translation>Watched folder</translation>
    </message>
    <message>
        <source>他のプログラムが写真を書き込むフォルダーです</source>
        <translation>The folder another program writes the photographs into</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>監視フォルダーの選択</source>
        <translation>Choose the watched folder</translation>
    </message>
    <message>
        <source>監視するフォルダーを選びます</source>
        <translation>Chooses the folder to watch</translation>
    </message>
    <message>
        <source>撮影フォルダー</source>
        <translation>Capture folder</translation>
    </message>
    <message>
        <source>撮影した写真を保存するフォルダーです</source>
        <translation>The folder the photographs are saved in</translation>
    </message>
    <message>
        <source>撮影フォルダーの選択</source>
        <translation>Choose the capture folder</translation>
    </message>
    <message>
        <source>撮影した写真を保存するフォルダーを選びます</source>
        <translation>Chooses the folder the photographs are saved in</translation>
    </message>
    <message>
        <source>画像設定</source>
        <translation>Picture settings</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>画像がない画像スロットの幅（ピクセル）です</source>
        <translation>The width of a picture slot without a picture (pixels)</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>画像がない画像スロットの高さ（ピクセル）です</source>
        <translation>The height of a picture slot without a picture (pixels)</translation>
    </message>
    <message>
        <source>画像品質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>保存する JPEG ファイルの画質です</source>
        <translation>The quality of the JPEG files saved</translation>
    </message>
    <message>
        <source>ブラウザ設定</source>
        <translation>Browser settings</translation>
    </message>
    <message>
        <source>ブラウザで確認する</source>
        <translation>Check in the browser</translation>
    </message>
    <message>
        <source>ページをウェブブラウザで表示します</source>
        <translation>Shows the page in the web browser</translation>
    </message>
    <message>
        <source>自動更新</source>
        <translation>Auto refresh</translation>
    </message>
    <message>
        <source>画像を変更するたびにブラウザの表示を更新します</source>
        <translation>Refreshes the browser after every change of a picture</translation>
    </message>
    <message>
        <source>プログレッシブ JPEG で保存する</source>
        <translation>Save as progressive JPEG</translation>
    </message>
    <message>
        <source>画像を粗い全体から順に細かく表示される JPEG ファイルで保存します</source>
        <translation>Saves pictures as JPEG files that a browser shows coarse first, then in detail</translation>
    </message>
    <message>
        <source>表示言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>画面とメッセージを日本語で表示します</source>
        <translation>Shows the windows and messages in Japanese</translation>
    </message>
    <message>
        <source>画面とメッセージを英語で表示します</source>
        <translation>Shows the windows and messages in English</translation>
    </message>
    <message>
        <source>変更は次回の起動から有効になります</source>
        <translation>A change applies at the next start</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>設定を保存して閉じます</source>
        <translation>Saves the settings and closes</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定を変えずに閉じます</source>
        <translation>Closes without changing the settings</translation>
    </message>
    <message>
        <source>幅</source>
        <comment>narrow label</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>高さ</source>
        <comment>narrow label</comment>
        <translation>H</translation>
    </message>
</context>
<context>
    <name>CameraSettingsPanel</name>
    <message>
        <source>カメラの設定</source>
        <translation>Camera Settings</translation>
    </message>
    <message>
        <source>カメラから読める設定はありません</source>
        <translation>The camera offers no settings to read</translation>
    </message>
    <message>
        <source>読み直す</source>
        <translation>Read Again</translation>
    </message>
    <message>
        <source>カメラの設定をカメラから読み直します</source>
        <translation>Reads the settings from the camera again</translation>
    </message>
    <message>
        <source>カメラのこの設定を変えます</source>
        <translation>Changes this setting of the camera</translation>
    </message>
</context>
<context>
    <name>LiveViewPane</name>
    <message>
        <source>ライブビュー</source>
        <translation>Live View</translation>
    </message>
    <message>
        <source>ライブビューの開始/停止</source>
        <translation>Start or stop the live view</translation>
    </message>
    <message>
        <source>カメラのライブビューを開始または停止します</source>
        <translation>Starts or stops the camera&apos;s live view</translation>
    </message>
    <message>
        <source>ライブビューのあるカメラが接続されていません</source>
        <translation>No camera with a live view is connected</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>スロット %1
%2 × %3 (%4:%5)</source>
        <translation>Slot %1
%2 × %3 (%4:%5)</translation>
    </message>
    <message>
        <source>ページが開かれていません</source>
        <translation>No page is open</translation>
    </message>
</context>
<context>
    <name>SlotOverview</name>
    <message>
        <source> 表示中</source>
        <translation> in view</translation>
    </message>
    <message>
        <source>、撮った写真を表示中</source>
        <translation>, its photograph just taken in view</translation>
    </message>
    <message>
        <source>撮影 編集</source>
        <translation>Shot Edited</translation>
    </message>
    <message>
        <source>撮影</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>仮 編集</source>
        <translation>Placeholder Edited</translation>
    </message>
    <message>
        <source>仮</source>
        <translation>Placeholder</translation>
    </message>
    <message>
        <source>画像 %1: %2</source>
        <translation>Picture %1: %2</translation>
    </message>
    <message>
        <source>撮影済み</source>
        <translation>shot</translation>
    </message>
    <message>
        <source>仮画像</source>
        <translation>placeholder</translation>
    </message>
    <message>
        <source>、編集済み</source>
        <translation>, edited</translation>
    </message>
    <message>
        <source>スロット一覧</source>
        <translation>Slot Overview</translation>
    </message>
    <message>
        <source>ページの画像スロットの縮小画像です。選ぶとその画像に移ります</source>
        <translation>Thumbnails of the page&apos;s picture slots; choose one to go to it</translation>
    </message>
    <message>
        <source>スロット一覧のスクロール</source>
        <translation>Slot overview scroll bar</translation>
    </message>
    <message>
        <source>スロット一覧を上下に動かします</source>
        <translation>Moves the slot overview up and down</translation>
    </message>
    <message>
        <source>スロット一覧を左右に動かします</source>
        <translation>Moves the slot overview left and right</translation>
    </message>
</context>
<context>
    <name>TrimmingDialog</name>
    <message>
        <source>等倍</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>等倍表示</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>写真を等倍（100 %）で表示します (Z)</source>
        <translation>Shows the photograph at 100 % (Z)</translation>
    </message>
    <message>
        <source>トリミングダイアログ</source>
        <translation>Trimming</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>縦横比固定</source>
        <translation>Fixed ratio</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>枠の幅と高さの比率を固定します</source>
        <translation>Keeps the ratio of the frame&apos;s width and height</translation>
    </message>
    <message>
        <source>切り抜いた画像の幅（ピクセル）です</source>
        <translation>The width of the trimmed picture (pixels)</translation>
    </message>
    <message>
        <source>幅の増減</source>
        <translation>Width up and down</translation>
    </message>
    <message>
        <source>幅を 1 ピクセルずつ増減します</source>
        <translation>Changes the width one pixel at a time</translation>
    </message>
    <message>
        <source>縦横の入れ替え</source>
        <translation>Swap width and height</translation>
    </message>
    <message>
        <source>幅と高さを入れ替えます</source>
        <translation>Swaps the width and the height</translation>
    </message>
    <message>
        <source>切り抜いた画像の高さ（ピクセル）です</source>
        <translation>The height of the trimmed picture (pixels)</translation>
    </message>
    <message>
        <source>高さの増減</source>
        <translation>Height up and down</translation>
    </message>
    <message>
        <source>高さを 1 ピクセルずつ増減します</source>
        <translation>Changes the height one pixel at a time</translation>
    </message>
    <message>
        <source>角度補正</source>
        <translation>Straighten</translation>
    </message>
    <message>
        <source>引いたガイド線が水平または垂直になるように画像を回転します</source>
        <translation>Rotates the picture so that the guide line drawn becomes level or upright</translation>
    </message>
    <message>
        <source>枠の範囲を切り抜いて画像に保存します</source>
        <translation>Cuts out the frame and saves it as the picture</translation>
    </message>
    <message>
        <source>画像を変えずに閉じます</source>
        <translation>Closes without changing the picture</translation>
    </message>
    <message>
        <source>幅</source>
        <comment>narrow label</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>高さ</source>
        <comment>narrow label</comment>
        <translation>H</translation>
    </message>
</context>
<context>
    <name>UpDownButtons</name>
    <message>
        <source>増やす</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>値を 1 増やします</source>
        <translation>Increases the value by 1</translation>
    </message>
    <message>
        <source>減らす</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>値を 1 減らします</source>
        <translation>Decreases the value by 1</translation>
    </message>
</context>
</TS>
