// Message boxes, file dialogs, modal dialogs, process exits and pictures by
// id, each through one function that tests can watch and answer.
#include "FileDialogs.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ProcessExit.h"
#include "ResourceBitmaps.h"
#include "../app/ShellTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace {

TEST(MessageBox, HookSeesTextCaptionStyleAndOwner)
{
    // Widgets cannot be created before the application object exists, so this comes before the
    // owner is built.
    EnsureQtApp();
    UiRecorder ui;
    plat::SetDefaultCaption(QStringLiteral("Veltro"));
    QWidget owner;
    owner.setObjectName(QStringLiteral("101"));
    // Only one answer is queued. The second box finds none left and gets IdOk from the recorder.
    ui.boxAnswers = {plat::IdYes};
    EXPECT_EQ(plat::ShowMessageBox(&owner, QStringLiteral("t"), QStringLiteral("警告"),
                                   plat::MbYesNo | plat::MbIconQuestion),
              plat::IdYes);
    // No caption: the application title.
    EXPECT_EQ(plat::ShowMessageBox(nullptr, QStringLiteral("u"), QString(), plat::MbOk), plat::IdOk);
    // Must stop the test here if a box is missing, since the lines below index both entries.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("警告"));
    // Buttons and icon share one number; each mask cuts out its part, so the two choices can be
    // checked separately.
    EXPECT_EQ(ui.boxes[0].style & plat::MbIconMask, static_cast<unsigned>(plat::MbIconQuestion));
    EXPECT_EQ(ui.boxes[0].style & plat::MbButtonMask, static_cast<unsigned>(plat::MbYesNo));
    EXPECT_TRUE(ui.boxes[0].hasOwner);
    EXPECT_EQ(ui.boxes[0].ownerName, QStringLiteral("101"));
    EXPECT_EQ(ui.boxes[1].caption, QStringLiteral("Veltro"));
    EXPECT_FALSE(ui.boxes[1].hasOwner);
}

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed)
{
    EnsureQtApp();
    // An empty hook lets the real box through. A hook left in place would answer before any window
    // opened.
    plat::SetMessageBoxHook({});
    // Close the real box as a user would, with Escape on a Yes/No box.
    QTimer::singleShot(0, [] {
        // ShowMessageBox does not return until the box is closed, so this runs from the box's own
        // event loop, when the box is the active modal window. Queued later, it would never be
        // reached.
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    EXPECT_EQ(plat::ShowMessageBox(nullptr, QStringLiteral("?"), QStringLiteral("c"),
                                   plat::MbYesNo | plat::MbIconQuestion),
              plat::IdNo);
}

TEST(FileDialogs, DefaultExtensionOnlyWhenTheNameHasNone)
{
    struct Case {
        const char* chosen;
        const char* saved;
    };
    // Only the last part of the path counts: the dot in "dir.v1" is no extension of "name", so .dm
    // is added. A foreign extension such as .txt is kept and not extended.
    const Case cases[] = {
        {"a", "a.dm"},
        {"a.dm", "a.dm"},
        {"a.txt", "a.txt"},
        {"dir.v1/name", "dir.v1/name.dm"},
    };
    EnsureQtApp();
    QTemporaryDir dir;
    const auto in = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    UiRecorder ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(plat::AppendDefaultSuffix(in(c.chosen), QStringLiteral("dm")), in(c.saved));
        // Each dialog uses up one answer, so one is queued per round. The same name goes through
        // the suffix function alone and through the whole save dialog, which must agree.
        ui.fileAnswers.push_back(in(c.chosen));
        EXPECT_EQ(plat::GetSaveFileName(nullptr, QString(), QString(), QStringLiteral("Veltro Files(*.dm)"),
                                        QStringLiteral("dm")),
                  in(c.saved));
    }
    // A cancelled dialog gives an empty name. Adding the suffix would turn it into a file called
    // ".dm", so empty stays empty.
    EXPECT_EQ(plat::AppendDefaultSuffix(QString(), QStringLiteral("dm")), QString());
    // No answer is queued now, which the recorder treats as a cancelled dialog.
    EXPECT_EQ(
        plat::GetSaveFileName(nullptr, QString(), QString(), QStringLiteral("*.dm"), QStringLiteral("dm")),
        QString());
    ASSERT_FALSE(ui.files.empty());
    EXPECT_TRUE(ui.files.back().save);
    EXPECT_EQ(ui.files.back().filter, QStringLiteral("*.dm"));
    // No file was there: nothing was asked.
    EXPECT_TRUE(ui.boxes.empty());

    ui.fileAnswers.push_back(QStringLiteral("/tmp/x"));
    // Opening returns the chosen name as it is: no extension is added, although "x" has none.
    EXPECT_EQ(plat::GetOpenFileName(nullptr, QString(), QString(), QStringLiteral("*.dm")),
              QStringLiteral("/tmp/x"));
    EXPECT_FALSE(ui.files.back().save);
    // Without a caption of its own a dialog shows the platform's.
    EXPECT_EQ(ui.files.back().caption, plat::OpenCaption());
}

// One question before a file is replaced, of the name the file will have,
// whether the user typed the extension or not; No writes nothing.
TEST(FileDialogs, ReplacingAFileIsAskedOnceOfTheFinalName)
{
    EnsureQtApp();
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.amf"));
    {
        // Opening for writing creates the empty file, and the end of the block closes it. The
        // dialog only needs it to exist.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString chosen;
        int answer;
        QString result;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("old")), plat::IdYes, existing},
        {dir.filePath(QStringLiteral("old")), plat::IdNo, QString()},
        {existing, plat::IdYes, existing},
        {existing, plat::IdNo, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // A new recorder for each case starts the count of boxes at zero, so the check for one box
        // holds for this case alone.
        UiRecorder ui;
        ui.fileAnswers.push_back(c.chosen);
        ui.boxAnswers.push_back(c.answer);
        EXPECT_EQ(plat::GetSaveFileName(nullptr, QString(), QString(),
                                        QStringLiteral("all Memory File(*.amf)"), QStringLiteral("amf")),
                  c.result);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // For the choice "old" no file of that name exists, only old.amf. The question can
        // therefore come up only if the extension is added before the check for an existing file.
        EXPECT_EQ(ui.boxes[0].text, plat::OverwriteQuestion(existing));
        EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("old.amf")));
        EXPECT_EQ(ui.boxes[0].caption, plat::SaveAsCaption());
        EXPECT_EQ(ui.boxes[0].style, plat::MbYesNo | plat::MbIconWarning);
    }
}

TEST(ModalDialogs, HookGetsThePreparedDialog)
{
    EnsureQtApp();
    UiRecorder ui;
    QDialog d;
    d.setObjectName(QStringLiteral("100"));
    d.setWindowTitle(QStringLiteral("关于"));
    QString seen;
    // Runs while RunModal handles the dialog, and shows that the title is already set when the
    // hook gets it. The dialog never opens, and the recorder answers with DlgCancel.
    ui.onDialog = [&](QDialog& dlg) { seen = dlg.windowTitle(); };
    EXPECT_EQ(plat::RunModal(d), plat::DlgCancel);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0], QStringLiteral("100"));
    EXPECT_EQ(seen, QStringLiteral("关于"));

    // Without a hook the dialog really runs.
    plat::SetModalDialogHook({});
    QDialog real;
    // The timer belongs to the dialog, so it is dropped if the dialog is gone before it fires.
    QTimer::singleShot(0, &real, &QDialog::accept);  // once its modal loop runs
    EXPECT_EQ(plat::RunModal(real), plat::DlgOk);
}

TEST(ProcessExit, HookRecordsTheCodeInsteadOfEnding)
{
    UiRecorder ui;
    // With the recorder's hook in place the call returns, which is why a second exit can follow
    // and be recorded in order.
    plat::ExitProcess(1);
    plat::ExitProcess(3);
    EXPECT_EQ(ui.exits, (std::vector<int>{1, 3}));
}

TEST(ProcessExit, WithoutAHookTheProcessEndsWithTheCode)
{
    plat::SetProcessExitHook({});
    // The statement runs in a child process, so the real exit ends only that one and its code can
    // be checked from here.
    EXPECT_EXIT(plat::ExitProcess(1), ::testing::ExitedWithCode(1), "");
}

TEST(ResourceBitmaps, PaintersAskedInOrderAndPicturesKept)
{
    EnsureQtApp();
    // Painters and kept pictures are shared by the whole process, so whatever earlier tests
    // registered must go first.
    plat::ClearBitmapPainters();
    int calls = 0;
    // A painter declines an id by returning a null picture, and the next one is asked. The counter
    // is captured by reference, so this painter must be cleared before the test ends.
    plat::RegisterBitmapPainter([&](int id) {
        ++calls;
        if (id != 7)
            return QPixmap();
        QPixmap pm(3, 4);
        pm.fill(Qt::red);
        return pm;
    });
    plat::RegisterBitmapPainter([](int id) {
        // Also answers for 7, but with 1 by 5 pixels. The size 3 by 4 in the checks below proves
        // that the painter registered first wins.
        QPixmap pm(id == 7 ? 1 : 5, 5);
        pm.fill(Qt::blue);
        return id == 8 || id == 7 ? pm : QPixmap();
    });
    // PaintBitmap paints afresh each time and keeps nothing...
    EXPECT_EQ(plat::PaintBitmap(7).size(), QSize(3, 4));
    EXPECT_EQ(plat::PaintBitmap(7).size(), QSize(3, 4));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(plat::LoadBitmap(7).size(), QSize(3, 4));
    // ...but gives a kept picture rather than a second copy.
    EXPECT_EQ(plat::PaintBitmap(7).size(), QSize(3, 4));
    // Two fresh paintings and one for the load make three; the last PaintBitmap took the kept
    // picture and called no painter.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(plat::LoadBitmap(8).size(), QSize(5, 5));
    EXPECT_TRUE(plat::LoadBitmap(9).isNull());
    EXPECT_FALSE(plat::HasBitmap(9));
    // Taken anew, because asking for 8 and 9 also went through the first painter and raised the
    // count.
    const int before = calls;
    plat::LoadBitmap(7);
    EXPECT_EQ(calls, before);  // kept once made
    plat::ClearBitmapPainters();
    // Clearing drops the kept pictures as well as the painters; otherwise 7 would still be found.
    EXPECT_TRUE(plat::LoadBitmap(7).isNull());
}

TEST(ResourceBitmaps, CutAndPackedPicturesAreThePicture)
{
    EnsureQtApp();
    plat::ClearBitmapPainters();
    plat::RegisterBitmapPainter([](int id) {
        if (id != 3)
            return QPixmap();
        QImage img(20, 10, QImage::Format_RGB32);
        // Each pixel gets its own colour, so a part cut one pixel off cannot match. The largest
        // values, 190 and 180, still fit a colour byte.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                img.setPixel(x, y, qRgb(x * 10, y * 20, 7));
        return QPixmap::fromImage(img);
    });
    const QImage whole = plat::PaintBitmap(3).toImage();
    // A part that reaches over the edge is trimmed: 30 by 30 from (15, 5) leaves 5 by 5 of the 20
    // by 10 picture. One that lies wholly outside gives no picture, as does an empty one.
    const struct {
        QRect part;
        QRect want;  // of the whole picture; empty for no picture
    } cuts[] = {
        {{0, 0, 20, 10}, {0, 0, 20, 10}},
        {{4, 2, 6, 5}, {4, 2, 6, 5}},
        {{15, 5, 30, 30}, {15, 5, 5, 5}},  // kept to the picture
        {{0, 0, 0, 0}, {}},                // nothing, not the whole picture
        {{25, 0, 5, 5}, {}},
    };
    for (const auto& c : cuts) {
        const QPixmap cut = plat::CutBitmap(3, c.part);
        // An empty part needs its own branch, because a null picture is expected and not a copy of
        // some area.
        if (c.want.isEmpty())
            EXPECT_TRUE(cut.isNull());
        else
            EXPECT_EQ(cut.toImage(), whole.copy(c.want));
    }
    EXPECT_TRUE(plat::CutBitmap(4, QRect(0, 0, 5, 5)).isNull());
    // The picture read back may have another pixel format, so it is brought to RGB32 before the
    // comparison.
    EXPECT_EQ(plat::PackBitmap(3).toImage(), whole.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(plat::PackBitmap(4).isNull());
    plat::ClearBitmapPainters();
}

TEST(ResourceBitmaps, PainterFoundByItsOwnerUntilCleared)
{
    EnsureQtApp();
    plat::ClearBitmapPainters();
    // Only the addresses serve as keys, the values do not matter. Two separate static objects have
    // different addresses that stay valid for the whole run.
    static const char owner = 0, other = 0;
    EXPECT_FALSE(plat::HasBitmapPainter(&owner));
    plat::RegisterBitmapPainter([](int) { return QPixmap(); }, &owner);
    plat::RegisterBitmapPainter([](int) { return QPixmap(); });
    EXPECT_TRUE(plat::HasBitmapPainter(&owner));
    EXPECT_FALSE(plat::HasBitmapPainter(&other));
    // The second painter was registered without an owner. Asking for a null owner must not find
    // it.
    EXPECT_FALSE(plat::HasBitmapPainter(nullptr));
    plat::ClearBitmapPainters();
    EXPECT_FALSE(plat::HasBitmapPainter(&owner));
}

}  // namespace
