#include <QApplication>
#include <iostream>

#include "app/App.h"
#include "platform/Settings.h"

int main(int argc, char** argv) {
    // The kept choices first: the size of the windows is set as the application is made.
    qm::SettingsFile settings(qm::DefaultSettingsFile(), std::cerr);
    const qm::KeptChoices kept = settings.Read();
    std::u32string scaleNote;
    const auto application = qm::MakeScaledApplication(argc, argv, kept.ScalePercent, std::cerr, scaleNote);
    QApplication::setApplicationName(QStringLiteral("qm"));
    qm::App app(QCoreApplication::applicationDirPath().toStdString(),
                {.settings = &settings, .kept = kept, .scaleNote = scaleNote});
    app.Start();
    return QApplication::exec();
}
