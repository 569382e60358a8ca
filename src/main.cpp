#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setOrganizationName(QStringLiteral("Tavelo"));
    if (app.arguments().contains(QStringLiteral("--quit")))
        return 0;
    return app.exec();
}
