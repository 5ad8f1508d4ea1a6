// Every message, menu entry and window text in both languages: the Japanese ones are the
// program's own, untouched; the English ones hold no Japanese and keep the Japanese ones'
// %1 markers.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "app/child_view.h"
#include "app/main_window.h"
#include "app/main_window_resources.h"
#include "camera/camera_types.h"
#include "platform/message_translation.h"
#include "platform/qt_prompter.h"
#include "ports/control_ids.h"
#include "ports/dialogs.h"
#include "ports/messages.h"
#include "support/fake_prompter.h"
#include "support/one_slot_workspace.h"
#include "support/temp_folder.h"
#include "ui/about_dialog.h"
#include "ui/controller_dialog.h"
#include "ui/new_page_dialog.h"
#include "ui/retouch_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/trimming_dialog.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

// Lets the enum travel in a QVariant, which the "language" column and QFETCH need. It has to stand
// outside the unnamed namespace and before its first use.
Q_DECLARE_METATYPE(InterfaceLanguage)

namespace {

bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are Japanese punctuation with both kana, the ideographs, and the full-width
        // and half-width forms. The last one also catches a full-width colon or bracket left
        // behind in an otherwise English text.
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x9fff) ||
            (u >= 0xff00 && u <= 0xffef)) {
            return true;
        }
    }
    return false;
}

// The %1, %2, ... of a text, in order of their numbers.
QStringList Markers(const QString& text) {
    QStringList markers;
    // Takes one digit after the sign, which covers %1 to %9.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text);
    while (it.hasNext()) markers << it.next().captured();
    // Sorting lets a translation change the word order: "%2 in %1" and "%1: %2" both give %1, %2.
    // Repeated markers stay, so their number has to agree too.
    markers.sort();
    return markers;
}

// What a window shows and says of itself and its controls.
QStringList WindowTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    // The search goes through children at every depth, but of their window titles none is taken. A
    // dialog with its own title has to be passed in itself.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        texts << child->accessibleName() << child->accessibleDescription() << child->toolTip();
        if (auto* button = qobject_cast<QAbstractButton*>(child)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(child)) texts << label->text();
        if (auto* group = qobject_cast<QGroupBox*>(child)) texts << group->title();
    }
    // Most widgets lack some of these texts, and the empty ones would only clutter the lists and
    // failure messages.
    texts.removeAll(QString());
    return texts;
}

// The texts of `texts` that hold Japanese, but for the Japanese choice of the language.
QStringList JapaneseAmong(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts) {
        // Only the exact word is let through. A longer text that contains it still counts as
        // Japanese.
        if (HasJapanese(text) && text != QStringLiteral("日本語")) found << text;
    }
    return found;
}

// Checks the texts in the language chosen with UseTestLanguage, which outlasts a single test. A
// test that does not choose one counts on Japanese, which cleanup puts back.
class TranslationTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        // The menus are read with an empty recent-page list, whatever earlier tests opened.
        QSettings(QSettings::NativeFormat, QSettings::UserScope,
                  "アプリケーション ウィザードで生成されたローカル アプリケーション", "Vextrona")
            .remove("Recent File List");
    }

    // Runs after a failed test too, so an English test that stops early does not leave its
    // language to the tests that compare Japanese texts.
    void cleanup() {
        workspace.reset();
        home.reset();
        UseTestLanguage(InterfaceLanguage::Japanese);
    }

    // Qt Test finds this by its name and runs everyMessage once for each row, with init and
    // cleanup around each run.
    void everyMessage_data() { Languages(); }
    void everyMessage() {
        QFETCH(InterfaceLanguage, language);
        UseTestLanguage(language);
        // With no numbers at all the loop below would pass without checking anything.
        QVERIFY(!MessageIds().empty());
        for (const int id : MessageIds()) {
            const QString japanese = QString::fromUtf8(MessageText(id));
            const QString shown = MessageTemplate(id);
            // The loop covers many messages, so a failure has to name the number and show the
            // text.
            const QByteArray where = QByteArray::number(id) + ": " + shown.toUtf8();
            QVERIFY2(!shown.trimmed().isEmpty(), where);
            if (language == InterfaceLanguage::Japanese) {
                QVERIFY2(shown == japanese, where);
            } else {
                QVERIFY2(!HasJapanese(shown), where);
                // A marker lost in translation would drop an argument from the message, and an
                // extra one would have nothing to fill it.
                QVERIFY2(Markers(shown) == Markers(japanese), where);
            }
        }
    }

    void argumentsTakeTheirPlacesInEitherLanguage() {
        // The first argument goes to %1 and the second to %2, so /a must land in the brackets and
        // /b at the place of saving.
        QCOMPARE(QString::fromStdString(TranslatedMessage(167, {"/a", "/b"})),
                 QStringLiteral(
                     "撮影フォルダー[/a]が見つかりません。撮影された写真は/bに保存されます。"));
        UseTestLanguage(InterfaceLanguage::English);
        QCOMPARE(QString::fromStdString(TranslatedMessage(167, {"/a", "/b"})),
                 QStringLiteral(
                     "The capture folder [/a] cannot be found. Photographs will be saved in /b."));
        // A box of the Nikon layer has no number and keeps its own text.
        QCOMPARE(TranslatedMessage(MessageRequest{0, "Module failed"}),
                 std::string("Module failed"));
        // The labels the engine names its files and cameras with.
        for (const CameraType& type : CameraTypes()) {
            QVERIFY2(!HasJapanese(TranslatedEngineText(type.label)), type.label.data());
        }
        // The label is the part before the first bar, and [0] takes the first filter. The patterns
        // in the label's brackets must survive the translation unchanged.
        const FileFilter pages = ParseFileFilters(
            "すべてのWebページ (*.htm,*html,*mht,*mhtml)|*.htm;*.html;*.mht;*.mhtml||")[0];
        QCOMPARE(TranslatedEngineText(pages.label),
                 QStringLiteral("All web pages (*.htm,*html,*mht,*mhtml)"));
    }

    void everyMenuEntry_data() { Languages(); }
    void everyMenuEntry() {
        QFETCH(InterfaceLanguage, language);
        UseTestLanguage(language);
        const bool english = language == InterfaceLanguage::English;
        // Built after the language is switched, so that its menus and bars are made in that
        // language.
        MainWindow window(QString(), &prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.GetWorkspace().View != nullptr);

        const QList<QAction*> popups = window.menuBar()->actions();
        // The loop pairs the menus on the bar with the table by position, which needs equal
        // counts.
        QCOMPARE(popups.size(), MainMenu().size());
        for (qsizetype p = 0; p < popups.size(); ++p) {
            const MenuPopup& popup = MainMenu()[static_cast<size_t>(p)];
            CheckText(popups[p]->text(), popup.title, english);
            for (const MenuItem& item : popup.items) {
                // Entries numbered 0 have no command, so there is no action to compare.
                if (item.id == 0) continue;
                QAction* action = window.Action(item.id);
                QVERIFY2(action != nullptr, item.text);
                CheckText(action->text(), item.text, english);
                const CommandPrompt* prompt = FindPrompt(item.id);
                QVERIFY2(prompt != nullptr, item.text);
                CheckText(action->statusTip(), prompt->prompt, english);
                // A QAction without a tip of its own answers with one made from its text, which
                // would not match an empty entry in the table.
                if (*prompt->tip != '\0') CheckText(action->toolTip(), prompt->tip, english);
            }
        }
        // The idle text is a label inside the status bar, while currentMessage() below covers the
        // temporary messages.
        const QLabel* ready = window.statusBar()->findChild<QLabel*>();
        QVERIFY(ready != nullptr);
        QCOMPARE(ready->text(), english ? QStringLiteral("Ready") : QStringLiteral("レディ"));
        QCOMPARE(window.ToolBar()->windowTitle(),
                 english ? QStringLiteral("Toolbar") : QStringLiteral("ツール バー"));

        // The view passes a number and its arguments, so this covers translation and filling in on
        // the way to the status bar.
        window.View()->ShowStatusMessage(196, {"/tmp"});
        QCOMPARE(window.statusBar()->currentMessage(),
                 english ? QStringLiteral("Waiting for photographs to arrive in the folder [/tmp]")
                         : QStringLiteral("フォルダー[/tmp]に写真が届くのを待っています"));
        if (english) {
            // Looks beyond the tables at whatever the window really shows. The controller is asked
            // separately so that its own title is included.
            const QStringList japanese = JapaneseAmong(WindowTexts(window)) +
                                         JapaneseAmong(WindowTexts(*window.View()->Controller()));
            QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join('|')));
        }
    }

    void theWindowsInEnglish() {
        UseTestLanguage(InterfaceLanguage::English);
        // The language is chosen before the workspace and the dialogs are made, since they are
        // read as built and never shown.
        MakeWorkspace();
        ControllerDialog controller(
            *workspace, [] {}, QPoint(), nullptr);
        SettingsDialog settings(*workspace, nullptr);
        NewPageDialog newPage(*workspace, nullptr);
        AboutDialog about(nullptr);
        // The casts give the list a single element type, as the four dialogs are of different
        // classes.
        for (QWidget* window :
             {static_cast<QWidget*>(&controller), static_cast<QWidget*>(&settings),
              static_cast<QWidget*>(&newPage), static_cast<QWidget*>(&about)}) {
            QVERIFY2(JapaneseAmong(WindowTexts(*window)).isEmpty(),
                     qPrintable(JapaneseAmong(WindowTexts(*window)).join('|')));
        }
        QCOMPARE(controller.windowTitle(), QStringLiteral("Image controller"));
        QCOMPARE(settings.windowTitle(), QStringLiteral("Settings"));
        const QStringList settingsTexts = WindowTexts(settings);
        // Finding no Japanese would also be true of a dialog without texts, so some of the English
        // ones are asked for by name.
        for (const char* text :
             {"Language", "English", "日本語", "A change applies at the next start",
              "USB camera (gphoto2)", "Watched folder", "Normal (30)"}) {
            QVERIFY2(settingsTexts.contains(QString::fromUtf8(text)), text);
        }
        {
            // Retouching and trimming get a block each. The work on the workspace is ended while
            // its dialog still exists, so trimming starts with no retouch open.
            RetouchDialog retouch(*workspace, QPoint(), nullptr);
            QVERIFY2(JapaneseAmong(WindowTexts(retouch)).isEmpty(),
                     qPrintable(JapaneseAmong(WindowTexts(retouch)).join('|')));
            workspace->CancelRetouch();
        }
        {
            TrimmingDialog trimming(*workspace, QPoint(), nullptr);
            QVERIFY2(JapaneseAmong(WindowTexts(trimming)).isEmpty(),
                     qPrintable(JapaneseAmong(WindowTexts(trimming)).join('|')));
            workspace->FinishTrimming(false);
        }
    }

    void theSettingsDialogOffersTheLanguageInJapanese() {
        MakeWorkspace();
        SettingsDialog settings(*workspace, nullptr);
        const QStringList texts = WindowTexts(settings);
        // Both languages are offered under their own names, so that a user can find theirs
        // whatever language is set.
        for (const char* text :
             {"表示言語", "日本語", "English", "変更は次回の起動から有効になります"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        }
        // Both buttons are checked, so that neither two choices nor none at all would pass.
        QVERIFY(settings.Controls().Checked(control::kLanguageJapanese));
        QVERIFY(!settings.Controls().Checked(control::kLanguageEnglish));
    }

    // Qt's own texts: the standard buttons of message boxes and dialogs.
    void qtsOwnButtons_data() {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("Japanese") << InterfaceLanguage::Japanese
                                  << QStringLiteral("フォルダー[new]が存在しません。作成しますか？")
                                  << QStringList{"いいえ(&N)", "はい(&Y)"};
        QTest::newRow("English")
            << InterfaceLanguage::English
            << QStringLiteral("The folder [new] does not exist. Do you want to create it?")
            << QStringList{"&No", "&Yes"};
    }
    void qtsOwnButtons() {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        UseTestLanguage(language);
        QString shownText;
        QStringList shownButtons;
        // Show() blocks until the box is answered, so the reading and the key press are queued
        // before it. The texts are copied out because the box is gone once Show() returns.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            shownText = box->text();
            for (const QAbstractButton* button : box->buttons()) shownButtons << button->text();
            // The order of the buttons depends on the platform's style, so it is not part of the
            // check.
            shownButtons.sort();
            // Escape chooses the only button with a rejecting role, here No, and so ends the wait
            // in Show().
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QtPrompter boxes(nullptr);
        // The request carries the finished text together with the number and arguments, so that
        // the message can be put together again in the language shown.
        boxes.Show(
            {161, FormatMessage(161, {"new"}), MessageButtons::YesNo, MessageAnswer::No, {"new"}});
        // Compared out here because a failed check inside the timer's function leaves only that
        // function. If no box was found, both values are still empty and fail here.
        QCOMPARE(shownText, text);
        QCOMPARE(shownButtons, buttons);
        // Covers a button made by a dialog's button box and not by a message box. Its text comes
        // from Qt's own translation.
        const QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(),
                 language == InterfaceLanguage::English ? QStringLiteral("Cancel")
                                                        : QStringLiteral("キャンセル"));
    }

  private:
    // Shared by the _data functions. It must be called from one of them, as it fills the table of
    // the test about to run.
    static void Languages() {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::newRow("Japanese") << InterfaceLanguage::Japanese;
        QTest::newRow("English") << InterfaceLanguage::English;
    }

    // The Japanese text is the table's own; the English one is there, without Japanese, and
    // keeps the keyboard path of the Japanese one.
    static void CheckText(const QString& shown, const char* japanese, bool english) {
        const QString source = QString::fromUtf8(japanese);
        QVERIFY2(!shown.trimmed().isEmpty(), japanese);
        // Japanese must match the table to the letter, so the looser checks below are for English
        // alone.
        if (!english) {
            QVERIFY2(shown == source, japanese);
            return;
        }
        QVERIFY2(!HasJapanese(shown), qPrintable(shown));
        // Only the presence of a keyboard letter has to agree, not the letter itself: "(&F)" after
        // a Japanese title and "&File" both pass, while "File" would not.
        QVERIFY2(shown.contains(QLatin1Char('&')) == source.contains(QLatin1Char('&')),
                 qPrintable(shown));
    }

    // Keeps the workspace in a member, so cleanup can free it even when a test stops early.
    // English tests call this after choosing their language.
    void MakeWorkspace() {
        workspace = OneSlotWorkspace(prompter, site);
        QVERIFY(workspace != nullptr);
    }

    FakePrompter prompter;
    std::unique_ptr<ProgramHome> home;
    // Made once for the whole test object, unlike the program folder, which init makes anew for
    // each test.
    TempFolder site;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace

// Returns 0 when every test passed, as qExec does, so that a caller can add up the results of
// several runs.
int RunTranslationTests(int argc, char** argv) {
    TranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
