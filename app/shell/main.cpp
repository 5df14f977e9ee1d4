// The program's entry: start-up, the event loop, shutdown.
#include "CVxMICApp.h"
#include "FirstWindowArt.h"
#include "FontConfigWarmup.h"
#include "ModelProfile.h"
#include "RuntimeDir.h"
#include "StringLoader.h"
#include "StringTable.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Every message the link library or the program shows comes from here.
    RegisterStringLoader(SonvaraLoadString);
    // Before Qt looks for the runtime folder, so it need not fall back and say so.
    plat::EnsureRuntimeDir();
    // The font configuration is read while Qt connects to the display.
    plat::FontConfigWarmup fonts;
    QApplication qapp(argc, argv);
    fonts.Wait();
    // The first window's pictures are painted on a worker thread while the
    // window is being built.
    PaintedAhead ahead(FirstWindowPictures(kCurrentProfile, kCurrentProfile.startVerLang != 0), 1);
    CVxMICApp app;
    if (!app.InitInstance(qapp.arguments().mid(1)))
        return app.ExitInstance();
    qapp.exec();
    return app.ExitInstance();
}
