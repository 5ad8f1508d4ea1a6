#include "app/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "app/japanese_interface.h"
#include "app/main_window.h"

int RunApplication(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Vextrona"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.10"));

    // Parsed before the application object exists, so that --help and --version work
    // without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shoots the photographs of a web page with a tethered camera."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("page"),
                                 QStringLiteral("HTML page to open once the program has started."),
                                 QStringLiteral("[PAGE]"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(version)) parser.showVersion();
    if (parser.isSet(help)) {
        // Without an application object the parser does not know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("vextrona"));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    UseJapaneseInterface(application);
    MainWindow window(parser.positionalArguments().value(0));
    window.show();
    return QApplication::exec();
}
