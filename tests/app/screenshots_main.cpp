// Writes a picture of every dialog in both languages, of the main window with
// each channel page, and contact sheets of the page and shell artwork, as this
// build of the program shows them, into the folder named on the command line
// (tools/screens.sh runs it in each build); and lists every text it finds cut.
// Not a test: it checks nothing, it shows.
#include "flow_harness.h"

#include "ScreenCatalog.h"
#include "TextFit.h"

#include <QDir>
#include <QImage>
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
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    flowtest::TestEnv env;
    flowtest::BoxRecorder boxes;
    flowtest::RunningApp run;
    if (!run.started) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    int written = 0;
    int failed = 0;
    int cut = 0;
    const auto write = [&](const QString& name, const QImage& picture) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!picture.isNull() && picture.save(path)) {
            ++written;
            return;
        }
        ++failed;
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    };
    const screens::Visit save = [&](const QString& name, QWidget& screen) {
        write(name, screen.grab().toImage());
        for (const textfit::CutText& t : textfit::FindCutTexts(screen)) {
            ++cut;
            std::printf("cut: %s: %s\n", qPrintable(name), qPrintable(t.Describe()));
        }
    };
    screens::VisitMainWindow(*run.view(), save);
    for (const APPLANG lang : {LANG_CHS, LANG_ENG})
        screens::VisitDialogs(*run.view(), lang, save);
    screens::DrawArtSheets(write);
    std::printf("%d pictures in %s, %d cut texts\n", written, qPrintable(folder), cut);
    return failed == 0 ? 0 : 1;
}
