/*
 * Tests how the command line is read and how a second start of the program hands its page to the
 * window already running, over a Unix domain socket. Both sides are played in one process: a
 * PageHandoverServer listens, tied to a real MainWindow or to a plain list of received paths, and
 * the test then acts as the second program through GiveWayToRunningWindow(), HandPageOver() or raw
 * bytes. Each test has fresh runtime and home folders, from which the socket's path follows. What
 * is received may show only after events are handled, so the tests poll or pause before they
 * check.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDialog>
#include <QDir>
#include <QLocalSocket>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/page_handover.h"
#include "app/program_arguments.h"
#include "base/settings_file.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// One command line and what reading it should give. Trailing fields left out of a row keep their
// defaults: no help, no version, no language, no camera log.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> words;
    std::optional<std::string> page;
    std::vector<std::string> qt;
    std::string error;
    bool help = false;
    bool version = false;
    std::optional<InterfaceLanguage> language = std::nullopt;
    bool cameraLog = false;
};

// Whether a process can connect to the socket at `path`.
bool Connects(const std::string& path) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and its last byte is kept out of the copy, so the path stays
    // terminated; a longer one would be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The system completes the connection as soon as the listener's queue has room, before the
    // server accepts it. That is why this works although the server lives in the same thread.
    const bool connected =
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(descriptor);
    return connected;
}

// Sends `bytes` as they are, as a confused or hostile program of the same user might.
void SendRaw(const std::string& path, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    // A failed QVERIFY leaves only this helper: the test is marked as failed, but its caller goes
    // on.
    QVERIFY(socket.waitForConnected(2000));
    // With no bytes the loop below is passed over, which leaves a connection that opens and closes
    // without a word.
    socket.write(bytes);
    while (socket.bytesToWrite() > 0) QVERIFY(socket.waitForBytesWritten(2000));
    socket.disconnectFromServer();
}

// Two prompters keep the sides apart: `prompter` records what the running window asks, `second`
// what the program that gives way says. Tests that need a page opened call StartRunningWindow();
// those that only need to know what was received call StartServer() and look at `handed`.
class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    // The runtime folder is put in the environment before a server is made, because the socket's
    // path is derived from it.
    void init() {
        runtime = std::make_unique<TempFolder>();
        setenv("XDG_RUNTIME_DIR", runtime->Path().c_str(), 1);
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        page = home->Write("site/index.htm", "<img src=\"a.jpg\">\n");
        // These members outlive a single test, so what the last one recorded is cleared here.
        prompter = FakePrompter();
        second = FakePrompter();
        handed.clear();
    }

    // The order matters: the server's callback uses the window, so the server goes first, and the
    // window goes before the home folder it works in. This also runs after a test that failed
    // halfway.
    void cleanup() {
        server.reset();
        window.reset();
        home.reset();
        unsetenv("XDG_RUNTIME_DIR");
        runtime.reset();
    }

    // The words come without the program's name. Options meant for Qt are expected in one form:
    // `--platform=offscreen` becomes the two words `-platform` and `offscreen`, while
    // `-qmljsdebugger=port:1234` stays joined. After `--` even a word that looks like an option is
    // a page.
    void argumentsAreOursFirstAndQtGetsOnlyItsOwn() {
        const ArgumentCase cases[] = {
            {"nothing", {}, std::nullopt, {}, ""},
            {"a page", {"page.htm"}, "page.htm", {}, ""},
            {"Qt's platform",
             {"-platform", "offscreen"},
             std::nullopt,
             {"-platform", "offscreen"},
             ""},
            {"two dashes and =",
             {"--platform=offscreen", "page.htm"},
             "page.htm",
             {"-platform", "offscreen"},
             ""},
            {"options after the page",
             {"page.htm", "-style", "fusion", "-reverse"},
             "page.htm",
             {"-style", "fusion", "-reverse"},
             ""},
            {"style with =", {"-style=fusion"}, std::nullopt, {"-style", "fusion"}, ""},
            {"display", {"-display", ":1", "p.htm"}, "p.htm", {"-display", ":1"}, ""},
            {"joined value",
             {"-qmljsdebugger=port:1234"},
             std::nullopt,
             {"-qmljsdebugger=port:1234"},
             ""},
            {"a page named like a flag", {"--", "-reverse"}, "-reverse", {}, ""},
            {"a page named like an option",
             {"-platform", "offscreen", "--", "-style"},
             "-style",
             {"-platform", "offscreen"},
             ""},
            {"a page that is a dash", {"-"}, "-", {}, ""},
            {"an option Qt does not have",
             {"-title", "x"},
             std::nullopt,
             {},
             "unknown option -title"},
            {"letters of an unknown option", {"-pla"}, std::nullopt, {}, "unknown option -pla"},
            {"unknown", {"-x", "page.htm"}, std::nullopt, {}, "unknown option -x"},
            {"unknown long", {"--colour", "red"}, std::nullopt, {}, "unknown option --colour"},
            {"a flag with a value", {"-reverse=1"}, std::nullopt, {}, "unknown option -reverse=1"},
            {"a value missing",
             {"-platform"},
             std::nullopt,
             {},
             "the option -platform needs a value"},
            {"two pages",
             {"a.htm", "b.htm"},
             "a.htm",
             {},
             "only one page can be opened; \"b.htm\" is a second one"},
            {"two pages after --",
             {"--", "a.htm", "--"},
             "a.htm",
             {},
             "only one page can be opened; \"--\" is a second one"},
            {"help", {"-h"}, std::nullopt, {}, "", true},
            {"help among Qt's",
             {"-platform", "x", "--help"},
             std::nullopt,
             {"-platform", "x"},
             "",
             true},
            {"version", {"--version"}, std::nullopt, {}, "", false, true},
            {"short version", {"-v"}, std::nullopt, {}, "", false, true},
            {"English",
             {"--lang", "en", "p.htm"},
             "p.htm",
             {},
             "",
             false,
             false,
             InterfaceLanguage::English},
            {"Japanese with =",
             {"--lang=ja"},
             std::nullopt,
             {},
             "",
             false,
             false,
             InterfaceLanguage::Japanese},
            {"a language in capitals",
             {"--lang", "EN"},
             std::nullopt,
             {},
             "",
             false,
             false,
             InterfaceLanguage::English},
            {"a language we have not",
             {"--lang", "fr"},
             std::nullopt,
             {},
             "--lang takes ja or en, not \"fr\""},
            {"an empty language", {"--lang="}, std::nullopt, {}, "--lang takes ja or en, not \"\""},
            {"a language missing",
             {"p.htm", "--lang"},
             "p.htm",
             {},
             "the option --lang needs a value"},
            {"a page named like the language after --", {"--", "--lang"}, "--lang", {}, ""},
            {"the camera log",
             {"--log", "p.htm"},
             "p.htm",
             {},
             "",
             false,
             false,
             std::nullopt,
             true},
        };
        // The row's name is the failure message, since the line number is the same for every row.
        for (const ArgumentCase& c : cases) {
            const ProgramArguments read = ReadProgramArguments(c.words);
            QVERIFY2(read.error == c.error, c.name);
            // After an error only its text counts: the row with two pages lists a.htm, but that is
            // not compared.
            if (!c.error.empty()) continue;
            QVERIFY2(read.page == c.page, c.name);
            QVERIFY2(read.qtArguments == c.qt, c.name);
            QVERIFY2(read.help == c.help, c.name);
            QVERIFY2(read.version == c.version, c.name);
            QVERIFY2(read.language == c.language, c.name);
            QVERIFY2(read.cameraLog == c.cameraLog, c.name);
        }
    }

    void aSecondWindowHandsItsPageToTheRunningWindow() {
        StartRunningWindow();
        // Laid ready beforehand, because the question comes up while the test waits for the page.
        prompter.answers = {MessageAnswer::Yes};
        const QString kept = QDir::currentPath();
        // The page is named relative to the site folder, and the old current folder is restored
        // before the test waits. Both sides share one process, so the page is found only if its
        // path was made absolute before it was sent.
        QDir::setCurrent(QString::fromStdString(home->File("site")));
        const int status = GiveWayToRunningWindow(home->Path(), "index.htm", second);
        QDir::setCurrent(kept);
        // The status is 0 when a page was handed over; without a page, as in the next test, it is
        // 1.
        QCOMPARE(status, 0);
        QCOMPARE(second.Ids(), std::vector<int>{203});
        QVERIFY(second.shown[0].text.find("[" + home->Path() + "]") != std::string::npos);
        // Opened as Open opens a page: after the question, in a new session of its own.
        QTRY_COMPARE(window->GetWorkspace().openPage.SlotCount, 1);
        QCOMPARE(prompter.Ids(), std::vector<int>{166});
        // The page from init() shows one picture, a.jpg, and its path is worked out from the
        // page's own folder.
        QCOMPARE(window->GetWorkspace().openPage.SlotPaths[0], home->File("site/a.jpg"));
        QCOMPARE(
            SettingsFile(home->File("vextrona.ini")).ReadText("PREVIOUS", "HTML_PATH", "", 260),
            page);
    }

    void aSecondWindowWithoutAPageOnlySaysSo() {
        StartRunningWindow();
        const std::string settings = home->Read("vextrona.ini");
        QCOMPARE(GiveWayToRunningWindow(home->Path(), std::nullopt, second), 1);
        QCOMPARE(second.Ids(), std::vector<int>{203});
        // Gives a page sent by mistake time to arrive; without the pause the checks below would
        // pass too early.
        QTest::qWait(300);
        QCOMPARE(window->GetWorkspace().openPage.SlotCount, 0);
        QVERIFY(prompter.shown.empty());
        QCOMPARE(home->Read("vextrona.ini"), settings);
    }

    void aHandedPageWaitsForTheOpenDialog() {
        StartRunningWindow();
        prompter.answers = {MessageAnswer::Yes};
        // Shown and not executed: exec() would hold the test here, while show() lets it go on with
        // the main window blocked.
        QDialog dialog(window.get());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        // The hand-over itself succeeds at once; only the opening is held back.
        QVERIFY(HandPageOver(home->Path(), page));
        QTest::qWait(500);
        QCOMPARE(window->GetWorkspace().openPage.SlotCount, 0);
        QVERIFY(prompter.shown.empty());
        // Closing the dialog is enough: the page that waited opens without being sent again.
        dialog.close();
        QTRY_COMPARE(window->GetWorkspace().openPage.SlotCount, 1);
    }

    void onlyWholePathsAreTakenFromTheSocket() {
        StartServer();
        const std::string path = HandoverSocketPath(home->Path());
        SendRaw(path, QByteArray("no terminator"));
        // The length is given because a QByteArray made from a C string would end at the first
        // null; three letters, a null, five letters and a null make 10.
        SendRaw(path, QByteArray("two\0paths\0", 10));
        // Properly terminated, but 5001 bytes long, so it is the length that rules it out.
        SendRaw(path, QByteArray(5000, 'a') + '\0');
        SendRaw(path, QByteArray());
        // A newline is allowed in a file name, so it must come through unchanged and not end the
        // path.
        QVERIFY(HandPageOver(home->Path(), "/site/a\nb.htm"));
        // The good path is sent last and waited for; the pause after it leaves time for any of the
        // bad ones to turn up late.
        QTRY_COMPARE(handed.size(), size_t{1});
        QTest::qWait(200);
        QCOMPARE(handed, std::vector<std::string>{"/site/a\nb.htm"});
    }

    void aSocketLeftByADeadWindowIsReplaced() {
        const std::string path = HandoverSocketPath(home->Path());
        QVERIFY(!path.empty());
        // A bound socket closed without removing its file, as a killed window leaves it.
        const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        QCOMPARE(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(stale);
        StartServer();
        // The file left behind would make a plain bind() to the same path fail, so listening here
        // shows that it was replaced.
        QVERIFY(server->Listening());
        QVERIFY(HandPageOver(home->Path(), page));
        QTRY_COMPARE(handed, std::vector<std::string>{page});
    }

    void anotherUserCannotHandOver() {
        StartServer();
        const std::string path = HandoverSocketPath(home->Path());
        struct stat folder {};
        QCOMPARE(lstat(runtime->Path().c_str(), &folder), 0);
        // The mask 077 covers the rights of the group and of others; none of them may be set.
        QCOMPARE(folder.st_mode & 077, 0u);
        // Shows that the socket answers its owner; otherwise the refusal below would prove
        // nothing.
        QVERIFY(Connects(path));
        // Needs the tests to run as root, because only then does the child change its user. The
        // result is turned round, so that a refused connection counts as success.
        QVERIFY(RunUnprivileged([&] { return !Connects(path); }));
        QTest::qWait(200);
        // The owner's own connection above sent no bytes, so it adds nothing to the list.
        QVERIFY(handed.empty());
    }

    void aRuntimeFolderOthersCanEnterIsNotUsed() {
        // A runtime folder that others can enter is not taken; the one in the temporary
        // folder is made private instead.
        QCOMPARE(chmod(runtime->Path().c_str(), 0755), 0);
        const std::string path = HandoverSocketPath(home->Path());
        // With position 0, rfind() looks only at the start, so this says that the path does not
        // begin with the runtime folder.
        QVERIFY(path.rfind(runtime->Path(), 0) != 0);
        struct stat folder {};
        // The folder that holds the socket: /a/b/socket gives /a/b.
        const std::string parent = path.substr(0, path.rfind('/'));
        QCOMPARE(lstat(parent.c_str(), &folder), 0);
        QCOMPARE(folder.st_mode & 077, 0u);
        // No server was started in this test, so there is no one to take the page and the
        // hand-over reports false.
        QVERIFY(!HandPageOver(home->Path(), page));
    }

  private:
    // Makes the server last, when the window and its view are there, because a page that arrives
    // goes straight to OpenHandedFile(). As in StartServer(), a failed check leaves only this
    // helper.
    void StartRunningWindow() {
        window = std::make_unique<MainWindow>(QString(), &prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->GetWorkspace().View != nullptr);
        server = std::make_unique<PageHandoverServer>(
            home->Path(), [this](const std::string& path) { window->OpenHandedFile(path); });
        QVERIFY(server->Listening());
    }

    // A server without a window: the paths are only noted, in the order they arrive, so a test
    // sees exactly what was let through.
    void StartServer() {
        server = std::make_unique<PageHandoverServer>(
            home->Path(), [this](const std::string& path) { handed.push_back(path); });
        QVERIFY(server->Listening());
    }

    std::unique_ptr<TempFolder> runtime;
    std::unique_ptr<ProgramHome> home;
    // The full path of the page that init() writes.
    std::string page;
    FakePrompter prompter;
    FakePrompter second;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PageHandoverServer> server;
    std::vector<std::string> handed;
};

}  // namespace

// Needs a running QApplication for the windows and for the event handling the waits rely on;
// returns 0 when all tests passed.
int RunApplicationTests(int argc, char** argv) {
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
