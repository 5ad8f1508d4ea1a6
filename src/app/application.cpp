#include "app/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include "app/japanese_interface.h"
#include "app/main_window.h"

int RunApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vextrona"));
    QApplication::setApplicationVersion(QStringLiteral("1.10"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shoots the photographs of a web page with a tethered camera."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("page"),
                                 QStringLiteral("HTML page to open once the program has started."),
                                 QStringLiteral("[PAGE]"));
    parser.process(application);

    UseJapaneseInterface(application);
    MainWindow window(parser.positionalArguments().value(0));
    window.show();
    return QApplication::exec();
}
