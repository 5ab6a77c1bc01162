#include <QApplication>

#include "app/App.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qm"));
    qm::App app(QCoreApplication::applicationDirPath().toStdString());
    app.Start();
    return QApplication::exec();
}
