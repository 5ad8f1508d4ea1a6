/*
 * Checks the message boxes that QtPrompter shows. Show returns only once its box is closed, so
 * each test first starts a timer whose callback runs while the box is open, notes what is on
 * screen and presses Enter. The notes go into local variables and are compared after Show has
 * returned.
 */
#include "platform/qt_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/ui_tests.h"

// The data table carries these enums through QVariant, which works by metatype. The macro has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

class QtPrompterTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest pairs this table with messageBoxes by the _data suffix. The two yes/no rows differ
    // only in their default, so a box that always preferred the same button would fail one of
    // them.
    void messageBoxes_data() {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<MessageAnswer>("defaultAnswer");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("ok") << MessageButtons::Ok << MessageAnswer::Ok << int(QMessageBox::Warning)
                            << QStringList{"OK"};
        QTest::newRow("yes no, yes first")
            << MessageButtons::YesNo << MessageAnswer::Yes << int(QMessageBox::Question)
            << QStringList{"いいえ(&N)", "はい(&Y)"};
        QTest::newRow("yes no, no first")
            << MessageButtons::YesNo << MessageAnswer::No << int(QMessageBox::Question)
            << QStringList{"いいえ(&N)", "はい(&Y)"};
        QTest::newRow("ok cancel") << MessageButtons::OkCancel << MessageAnswer::Cancel
                                   << int(QMessageBox::Warning) << QStringList{"OK", "キャンセル"};
    }

    // Enter chooses the request's default button in a box captioned "Vextrona".
    void messageBoxes() {
        QFETCH(MessageButtons, buttons);
        QFETCH(MessageAnswer, defaultAnswer);
        QFETCH(int, icon);
        QFETCH(QStringList, texts);
        QString caption;
        // No QMessageBox icon has the value -1, so a callback that never saw the box cannot pass
        // the comparison.
        int shownIcon = -1;
        QStringList shownTexts;
        // Must be scheduled before Show, which blocks; the timer then fires in the box's own event
        // loop.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            caption = box->windowTitle();
            shownIcon = box->icon();
            for (const QAbstractButton* button : box->buttons()) shownTexts << button->text();
            // The platform's style decides the order of the buttons, so both lists are sorted
            // before they are compared.
            shownTexts.sort();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QtPrompter prompter(nullptr);
        const MessageAnswer answer =
            prompter.Show({131, "番号が範囲外です", buttons, defaultAnswer});
        QCOMPARE(answer, defaultAnswer);
        QCOMPARE(caption, QStringLiteral("Vextrona"));
        QCOMPARE(shownIcon, icon);
        texts.sort();
        QCOMPARE(shownTexts, texts);
    }

    // A box of the start-up, before its owner is shown, stands over its owner all the same.
    void boxStandsOverAnOwnerNotYetShown() {
        QWidget owner;
        // The owner lies away from the middle of a small screen, so centring on the screen would
        // not pass. On one of 1024 by 700 the middle is 512,350, left of and above this rectangle.
        owner.setGeometry(600, 400, 400, 300);
        QPoint boxCentre;
        // The owner is shown first, so the box comes some events later.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Early ticks may find no box yet, so the timer keeps repeating until one is active.
            // It is stopped before the key press, so no later tick repeats the answer.
            if (box == nullptr) return;
            answer.stop();
            boxCentre = box->geometry().center();
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start(10);
        QtPrompter prompter(&owner);
        prompter.Show({167, "撮影フォルダー", MessageButtons::Ok, MessageAnswer::Ok});
        // The test never shows the owner itself, so Show must have done it.
        QVERIFY(owner.isVisible());
        QVERIFY2(owner.geometry().contains(boxCentre),
                 qPrintable(
                     QStringLiteral("box centre at %1,%2").arg(boxCentre.x()).arg(boxCentre.y())));
    }
};

}  // namespace

int RunQtPrompterTests(int argc, char** argv) {
    QtPrompterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_prompter_test.moc"
