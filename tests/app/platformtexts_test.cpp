// The platform's own texts speak the build's language once the program has
// started: the standard buttons of a message box and the labels and buttons
// of the open and save dialogs; and a message box is wide enough for its
// caption.
#include "CVxMICApp.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "ModelProfile.h"
#include "ShellTestSupport.h"
#include "StringTable.h"
#include "ConfigFile.h"
#include "CVxMICDoc.h"
#include "MemoryFileFlows.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTreeView>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

bool Chinese()
{
    return kCurrentProfile.startVerLang == 0;
}

// True when the text holds Chinese characters (and so was translated).
bool HasHan(const QString& s)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(s).hasMatch();
}

class PlatformTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        for (int n = 1; n <= 10; ++n)
            qputenv(QStringLiteral("COM%1").arg(n).toLatin1(),
                    settings.Path(QStringLiteral("no-port")).toLocal8Bit());
        // The program's start-up, answered by the recorder; afterwards the
        // real boxes and dialogs show.
        {
            UiRecorder ui;
            app = std::make_unique<CVxMICApp>();
            ASSERT_TRUE(app->InitInstance({}));
        }
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        for (int n = 1; n <= 10; ++n)
            qunsetenv(QStringLiteral("COM%1").arg(n).toLatin1());
    }

    // Runs `look` on the modal window that `show` opens, then closes it.
    template <typename W>
    void WhileOpen(const std::function<void()>& show, const std::function<void(W&)>& look)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || seen)
                return;
            seen = true;
            look(*w);
            w->reject();
        });
        poll.start();
        show();
        EXPECT_TRUE(seen);
    }

    TempSettings settings;
    std::unique_ptr<CVxMICApp> app;
};

TEST_F(PlatformTextsTest, MessageBoxButtonsAndWidth)
{
    const QString caption = RcStr(1109);  // the results caption
    WhileOpen<QMessageBox>(
        [&] { plat::ShowMessageBox(nullptr, QStringLiteral("1"), caption, plat::MbOkCancel); },
        [&](QMessageBox& box) {
            ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
            ASSERT_NE(box.button(QMessageBox::Cancel), nullptr);
            const QString ok = box.button(QMessageBox::Ok)->text();
            const QString cancel = box.button(QMessageBox::Cancel)->text();
            EXPECT_EQ(HasHan(ok), Chinese()) << ok.toStdString();
            EXPECT_EQ(HasHan(cancel), Chinese()) << cancel.toStdString();
            if (Chinese()) {
                EXPECT_TRUE(ok.startsWith(QStringLiteral("确定"))) << ok.toStdString();
                EXPECT_TRUE(cancel.startsWith(QStringLiteral("取消"))) << cancel.toStdString();
            }
            // A one-character text: the caption still fits the title bar.
            EXPECT_EQ(box.windowTitle(), caption);
            EXPECT_GE(box.width(), plat::MessageBoxMinimumWidth(caption, box.font()));
            EXPECT_GT(box.width(), QFontMetrics(box.font()).horizontalAdvance(caption) + 100);
        });
    // A long text is shown whole too: no line is wider than the box.
    const QString longText = QStringLiteral("串口联接失败. 请选择其他的串口号. ").repeated(6);
    WhileOpen<QMessageBox>([&] { plat::ShowMessageBox(nullptr, longText, caption, plat::MbOk); },
                           [&](QMessageBox& box) {
                               QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                               ASSERT_NE(label, nullptr);
                               EXPECT_LE(label->geometry().right(), box.width());
                               EXPECT_GE(label->height(), label->heightForWidth(label->width()));
                           });
}

TEST_F(PlatformTextsTest, FileDialogsSpeakTheBuildsLanguage)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        WhileOpen<QFileDialog>(
            [&] {
                if (save)
                    plat::GetSaveFileName(nullptr, QStringLiteral("c"), settings.Path(QStringLiteral("a.dm")),
                                          QStringLiteral("Veltro Files(*.dm)"), QStringLiteral("dm"));
                else
                    plat::GetOpenFileName(nullptr, QStringLiteral("c"), settings.Path(QString()),
                                          QStringLiteral("Veltro Files(*.dm)"));
            },
            [&](QFileDialog& dlg) {
                for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                    QLabel* l = dlg.findChild<QLabel*>(QLatin1String(name));
                    ASSERT_NE(l, nullptr) << name;
                    EXPECT_EQ(HasHan(l->text()), Chinese()) << name << ": " << l->text().toStdString();
                }
                QDialogButtonBox* buttons = dlg.findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                ASSERT_FALSE(buttons->buttons().isEmpty());
                for (QAbstractButton* b : buttons->buttons())
                    EXPECT_EQ(HasHan(b->text()), Chinese()) << b->text().toStdString();
            });
    }
}

// The captions and the one question before a file is replaced speak the
// build's language, in the real dialog and box, and every file flow of the
// program shows the platform's caption.
TEST_F(PlatformTextsTest, FileCaptionsAndReplaceQuestionSpeakTheBuildsLanguage)
{
    for (const QString& t :
         {plat::OpenCaption(), plat::SaveAsCaption(), plat::OverwriteQuestion(QStringLiteral("all2.amf"))})
        EXPECT_EQ(HasHan(t), Chinese()) << t.toStdString();
    if (Chinese()) {
        EXPECT_EQ(plat::OpenCaption(), QStringLiteral("打开"));
        EXPECT_EQ(plat::SaveAsCaption(), QStringLiteral("另存为"));
    }
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        WhileOpen<QFileDialog>(
            [&] {
                if (save)
                    plat::GetSaveFileName(nullptr, QString(), settings.Path(QString()),
                                          QStringLiteral("*.amf"), QStringLiteral("amf"));
                else
                    plat::GetOpenFileName(nullptr, QString(), settings.Path(QString()),
                                          QStringLiteral("*.amf"));
            },
            [&](QFileDialog& dlg) {
                EXPECT_EQ(dlg.windowTitle(), save ? plat::SaveAsCaption() : plat::OpenCaption());
            });
    }

    // The real question, asked of an existing file chosen in the dialog.
    const QString existing = settings.Path(QStringLiteral("all2.amf"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    plat::SetFileDialogHook([&](const plat::FileDialogCall&) { return existing; });
    WhileOpen<QMessageBox>(
        [&] {
            EXPECT_EQ(plat::GetSaveFileName(nullptr, QString(), QString(), QStringLiteral("*.amf"),
                                            QStringLiteral("amf")),
                      QString());
        },
        [&](QMessageBox& box) {
            EXPECT_EQ(box.text(), plat::OverwriteQuestion(existing));
            EXPECT_EQ(box.windowTitle(), plat::SaveAsCaption());
            ASSERT_NE(box.button(QMessageBox::Yes), nullptr);
            EXPECT_EQ(HasHan(box.button(QMessageBox::Yes)->text()), Chinese());
        });
    plat::SetFileDialogHook({});

    // Every file flow: the document's Open and Save As, the manager's four
    // file buttons, the device settings' OPEN and SAVE.
    UiRecorder ui;
    CVxMICDoc& doc = *app->Document();
    CVxDATA& d = doc.m_data;
    struct Flow {
        const char* what;
        bool save;
        std::function<void()> run;
    };
    const Flow flows[] = {
        {"document open", false, [&] { doc.FileOpen(); }},
        {"document save as", true, [&] { doc.FileSaveAs(); }},
        {"memory file open", false, [&] { ReadMemoryFile(nullptr, d, {}); }},
        {"memory file save", true, [&] { WriteMemoryFile(nullptr, d); }},
        {"preset file open", false, [&] { ReadPresetSlotFile(nullptr, d, {}); }},
        {"preset file save", true, [&] { WritePresetSlotFile(nullptr, d); }},
        {"settings file open", false, [&] { OpenConfigFile(nullptr, d, {}); }},
        {"settings file save", true, [&] { SaveConfigFile(nullptr, d); }},
    };
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.what);
        ui.files.clear();
        f.run();
        ASSERT_EQ(ui.files.size(), 1u);
        EXPECT_EQ(ui.files[0].save, f.save);
        EXPECT_EQ(ui.files[0].caption, f.save ? plat::SaveAsCaption() : plat::OpenCaption());
    }
}

// The file dialog's size, type and date columns show their texts whole.
TEST_F(PlatformTextsTest, FileDialogColumnsShowWhole)
{
    {
        QFile f(settings.Path(QStringLiteral("all2.amf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(9092, '\0'));
    }
    WhileOpen<QFileDialog>(
        [&] { plat::GetOpenFileName(nullptr, QString(), settings.Path(QString()), QStringLiteral("*.amf")); },
        [&](QFileDialog& dlg) {
            auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            QElapsedTimer t;
            t.start();
            while (view->model()->rowCount(view->rootIndex()) == 0 && t.elapsed() < 3000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            ASSERT_GT(view->model()->rowCount(view->rootIndex()), 0);
            QApplication::processEvents();
            const QFontMetrics fm(view->font());
            for (int c = 1; c < view->header()->count(); ++c) {
                const QModelIndex cell = view->model()->index(0, c, view->rootIndex());
                const QString text = cell.data().toString();
                EXPECT_LE(fm.horizontalAdvance(text), view->header()->sectionSize(c)) << text.toStdString();
            }
            // Every column inside the list, none pushed out of sight.
            EXPECT_LE(view->header()->length(), view->viewport()->width());
            EXPECT_GE(dlg.width(), plat::FileDialogMinimumWidth(dlg));
        });
}

}  // namespace
