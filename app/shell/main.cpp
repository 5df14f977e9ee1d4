// The program's entry: start-up, the event loop, shutdown.
#include "CVxMICApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    CVxMICApp app;
    if (!app.InitInstance(qapp.arguments().mid(1)))
        return app.ExitInstance();
    qapp.exec();
    return app.ExitInstance();
}
