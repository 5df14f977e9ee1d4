// Writes a picture of every dialog in both languages and of the main window
// with each channel page, as this build of the program shows them, into the
// folder named on the command line (tools/screenshots.sh runs it); and lists
// every text it finds cut. Not a test: it checks nothing, it shows.
#include "flow_harness.h"

#include "ModelProfile.h"
#include "ScreenCatalog.h"
#include "TextFit.h"

#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    flowtest::App();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    flowtest::TestEnv env;
    flowtest::BoxRecorder boxes;
    flowtest::RunningApp run;
    if (!run.started) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const QString profile = QString::fromLatin1(kCurrentProfile.buildName);
    int written = 0;
    int cut = 0;
    const screens::Visit save = [&](const QString& name, QWidget& screen) {
        const QString path =
            QDir(folder).filePath(profile + QLatin1Char('_') + name + QStringLiteral(".png"));
        if (screen.grab().save(path))
            ++written;
        else
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        for (const textfit::CutText& t : textfit::FindCutTexts(screen)) {
            ++cut;
            std::printf("cut: %s: %s\n", qPrintable(name), qPrintable(t.Describe()));
        }
    };
    screens::VisitMainWindow(*run.view(), save);
    for (const APPLANG lang : {LANG_CHS, LANG_ENG})
        screens::VisitDialogs(*run.view(), lang, save);
    std::printf("%d pictures in %s, %d cut texts\n", written, qPrintable(folder), cut);
    return 0;
}
