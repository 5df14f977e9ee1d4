// The main frame and form view: fixed size and caption, the document keys
// and their lock rule, the initial updates with the view's parts, language
// and device type from the profile, and the device-error texts.
#include "CMainFrame.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "FreqTables.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "Profile.h"
#include "AppServices.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace {

// Parts of the view that count what the view asks of them.
struct PartCounts {
    // Raised by the factories in SetUp, one step for each part built, so a second build of the
    // same part would show as 2.
    int pagesMade = 0, barsMade = 0, panelsMade = 0;
    // Raised by the parts' own methods. The parts write here rather than in themselves, so a test
    // can read the numbers without reaching into the view.
    int createPages = 0, refreshPage = 0, refreshPanel = 0, setupColumns = 0, updateBar = 0;
    QStringList tabItems;
    // An input, not a count: CreatePages hands it back to the view. It has to be set before Start,
    // because the first initial update is what creates the pages.
    bool createPagesResult = true;
};

// The widget is created as a child of the view's widget, so Qt's parent-child rule deletes it and
// the class needs no destructor. The counter struct is borrowed and must outlive the part.
class CountingPages : public PageContainerPart {
public:
    CountingPages(QWidget* parent, PartCounts* c) : m_w(new QWidget(parent)), m_c(c) { }
    QWidget* Widget() override { return m_w; }
    void InsertTabItems(const QStringList& items) override { m_c->tabItems = items; }
    bool CreatePages() override
    {
        ++m_c->createPages;
        return m_c->createPagesResult;
    }
    void SelectPage(int) override { }
    void RefreshCurrentPage() override { ++m_c->refreshPage; }

private:
    QWidget* m_w;
    PartCounts* m_c;
};

class CountingBar : public ButtonBarPart {
public:
    CountingBar(QWidget* parent, PartCounts* c) : m_w(new QWidget(parent)), m_c(c) { }
    QWidget* Widget() override { return m_w; }
    void UpdateConnectState() override { ++m_c->updateBar; }

private:
    QWidget* m_w;
    PartCounts* m_c;
};

class CountingPanel : public EffectPanelPart {
public:
    CountingPanel(QWidget* parent, PartCounts* c) : m_w(new QWidget(parent)), m_c(c) { }
    QWidget* Widget() override { return m_w; }
    void SetupParamColumns() override { ++m_c->setupColumns; }
    void RefreshPanel() override { ++m_c->refreshPanel; }

private:
    QWidget* m_w;
    PartCounts* m_c;
};

// SetUp only fills in the services; nothing is built until a test calls Start. That leaves room to
// change the counters' inputs or the stored settings first, which several tests depend on.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        // The language is a global that the view's initial update and some tests overwrite. It is
        // kept here and put back in TearDown so that one test's choice does not leak into the
        // next.
        savedLang = ver_lang;
        // Has to come before any frame exists, since the frame and the view read and write their
        // settings through this key.
        plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey),
                                      QString::fromUtf8(kCurrentProfile.appTitle));
        ShellParts& parts = services.parts;
        parts.makePageContainer = [this](QWidget* v) {
            ++counts.pagesMade;
            return std::make_unique<CountingPages>(v, &counts);
        };
        parts.makeButtonBar = [this](QWidget* v) {
            ++counts.barsMade;
            return std::make_unique<CountingBar>(v, &counts);
        };
        parts.makeEffectPanel = [this](QWidget* v) {
            ++counts.panelsMade;
            return std::make_unique<CountingPanel>(v, &counts);
        };
        // The handlers do no real work. They append a name, so the vector shows both which command
        // ran and in what order, and the connected flag stays as the test set it.
        parts[ShellCommand::Connect] = [this](CVxMICView&) { handled.push_back("connect"); };
        parts[ShellCommand::Disconnect] = [this](CVxMICView&) { handled.push_back("disconnect"); };
        parts[ShellCommand::ToggleLock] = [this](CVxMICView&) { handled.push_back("lock"); };
        parts[ShellCommand::DeviceSettings] = [this](CVxMICView&) { handled.push_back("device"); };
        parts[ShellCommand::SystemConfig] = [this](CVxMICView&) { handled.push_back("system"); };
        parts[ShellCommand::Rs232Setup] = [this](CVxMICView&) { handled.push_back("rs232"); };
    }
    void TearDown() override
    {
        // The frame was built on a raw pointer to the document, so it is destroyed first, while
        // that document still exists.
        frame.reset();
        doc.reset();
        ver_lang = savedLang;
    }

    // Document, frame and view as start-up makes them.
    void Start()
    {
        doc = std::make_unique<CVxMICDoc>();
        frame = std::make_unique<CMainFrame>(doc.get(), services);
        CVxMICView* view = frame->View();
        // Handed over before any document is made, so that later Open and New commands bring the
        // view up to date. The first update is still asked for explicitly below.
        doc->SetInitialUpdate([view] { view->OnInitialUpdate(); });
        doc->OnNewDocument();
        view->OnInitialUpdate();
        doc->SetTitle(QString::fromUtf8(CompanyKey));
    }

    // Writes a file through a document of its own, leaving the fixture's document and its counters
    // untouched. The check inside is an EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value.
    QString SaveDoc(const char* name, int micVol)
    {
        CVxMICDoc d;
        d.OnNewDocument();
        d.m_data.mic_vol = micVol;
        const QString path = settings.Path(QString::fromLatin1(name));
        EXPECT_TRUE(d.OnSaveDocument(path));
        return path;
    }

    TempSettings settings;
    UiRecorder ui;
    // Declared ahead of the services and the frame: the factories and the parts keep its address,
    // and members are destroyed in reverse order.
    PartCounts counts;
    std::vector<std::string> handled;
    AppServices services;
    std::unique_ptr<CVxMICDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    APPLANG savedLang{};
};

TEST_F(FrameTest, FixedSizeCaptionAndNoMenu)
{
    Start();
    // Equal minimum and maximum sizes are what make the frame fixed; either one alone would still
    // let it be resized in one direction.
    EXPECT_EQ(frame->minimumSize(), QSize(1024, 701));
    EXPECT_EQ(frame->maximumSize(), QSize(1024, 701));
    EXPECT_EQ(frame->menuWidget(), nullptr);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8(kCurrentProfile.appTitle) + QStringLiteral(" - ") +
                                        QString::fromUtf8(CompanyKey));
    // Only the document is told the new title, so this checks that the caption follows the
    // document by itself.
    doc->SetTitle(QStringLiteral("evening.dm"));
    EXPECT_EQ(frame->windowTitle(),
              QString::fromUtf8(kCurrentProfile.appTitle) + QStringLiteral(" - evening.dm"));
}

TEST_F(FrameTest, FirstInitialUpdateBuildsThePartsOnce)
{
    Start();
    CVxMICView* view = frame->View();
    EXPECT_EQ(counts.pagesMade, 1);
    EXPECT_EQ(counts.createPages, 1);
    EXPECT_EQ(counts.tabItems, (QStringList{"MIC", "MUSIC", "CENTER", "SUB"}));
    QWidget* tab = view->findChild<QWidget*>("1545");
    ASSERT_NE(tab, nullptr);
    // The tab is larger than the frame on purpose of the layout: it begins at -99 and ends at -99
    // + 910 = 811, beyond the frame's height of 701.
    EXPECT_EQ(tab->geometry(), QRect(-1, -99, 1024, 910));
    EXPECT_EQ(view->EffectPanel()->Widget()->geometry(), QRect(562, 379, 434, 312));
    EXPECT_EQ(view->ButtonBar()->Widget()->geometry(), QRect(65, 1, 850, 55));
    EXPECT_EQ(counts.setupColumns, 1);
    EXPECT_EQ(counts.refreshPanel, 1);
    EXPECT_EQ(counts.updateBar, 1);
    // Data model at its defaults with the option bits of a new start.
    EXPECT_EQ(doc->m_data.sysopt1 & 0x40, 0);
    EXPECT_EQ(doc->m_data.sysopt2 & 0x80, 0x80);
}

TEST_F(FrameTest, OpenAndNewRefreshTheVisiblePageAndThePanels)
{
    Start();
    // Two different volumes, so that each Open can be told from the other by the value it leaves
    // in the model.
    const QString a = SaveDoc("a.dm", 9);
    const QString b = SaveDoc("b.dm", 11);
    frame->show();
    // Answers for the file dialogs, used in order: the first Open gets a.dm, the second b.dm.
    ui.fileAnswers = {a, b};
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(doc->m_data.mic_vol, 9);
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(doc->m_data.mic_vol, 11);
    EXPECT_EQ(ui.files.size(), 2u);
    EXPECT_FALSE(ui.files[0].save);
    EXPECT_TRUE(ui.files[0].filter.startsWith(QString::fromUtf8(ModelName) + " Files(*.dm)"));

    // Still exactly one of each part, each refreshed after every open.
    EXPECT_EQ(counts.pagesMade, 1);
    EXPECT_EQ(counts.barsMade, 1);
    EXPECT_EQ(counts.panelsMade, 1);
    // The page count is one behind the next two. Start creates the pages without refreshing them,
    // giving 0 + 2 opens = 2, while the panel and the bar are already refreshed once at start,
    // giving 1 + 2 = 3.
    EXPECT_EQ(counts.refreshPage, 2);
    EXPECT_EQ(counts.refreshPanel, 3);
    EXPECT_EQ(counts.updateBar, 3);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8(kCurrentProfile.appTitle) + QStringLiteral(" - b.dm"));

    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    EXPECT_EQ(doc->m_data.mic_vol, CVxDATA().mic_vol);
    EXPECT_EQ(counts.refreshPage, 3);
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FrameTest, DocumentKeysWaitWhileThePanelIsLocked)
{
    Start();
    frame->show();
    frame->activateWindow();
    // Keyboard shortcuts reach the frame only while its window is active. Without this wait the
    // locked half of the test could pass merely because no key arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    struct Case {
        Qt::Key key;
        int command;
    };
    const Case cases[] = {{Qt::Key_N, ID_FILE_NEW}, {Qt::Key_O, ID_FILE_OPEN}, {Qt::Key_S, ID_FILE_SAVE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Locked: the key does nothing at all.
        doc->m_data.unlocked = 0;
        // A marker value: if New ran in spite of the lock, the default volume would replace it.
        doc->m_data.mic_vol = 4;
        // Drops the dialog recorded in the previous round. The count of one checked further down
        // therefore covers this round's locked and unlocked key presses together.
        ui.files.clear();
        EXPECT_FALSE(frame->IsCommandEnabled(c.command));
        QTest::keyClick(frame.get(), c.key, Qt::ControlModifier);
        EXPECT_TRUE(ui.files.empty());
        EXPECT_EQ(doc->m_data.mic_vol, 4);
        EXPECT_EQ(doc->m_data.unlocked, 0);

        // Unlocked: New resets, Open and Save ask for a file.
        doc->m_data.unlocked = 1;
        EXPECT_TRUE(frame->IsCommandEnabled(c.command));
        QTest::keyClick(frame.get(), c.key, Qt::ControlModifier);
        if (c.command == ID_FILE_NEW) {
            EXPECT_EQ(doc->m_data.mic_vol, CVxDATA().mic_vol);
        } else {
            ASSERT_EQ(ui.files.size(), 1u);
            EXPECT_EQ(ui.files[0].save, c.command == ID_FILE_SAVE);
        }
    }
    EXPECT_TRUE(frame->IsCommandEnabled(ID_TOGGLE_LOCK));
}

TEST_F(FrameTest, ButtonBarEntryPointsRunTheirHandlers)
{
    Start();
    CVxMICView* view = frame->View();
    doc->m_data.connected = 0;
    // ToggleConnect chooses by the connected flag: 0 runs the connect handler, 1 the disconnect
    // handler. The recording handlers never change the flag, so the test sets it by hand before
    // each call.
    view->ToggleConnect();
    doc->m_data.connected = 1;
    view->ToggleConnect();
    view->Run(ShellCommand::ToggleLock);
    view->Run(ShellCommand::DeviceSettings);
    view->Run(ShellCommand::SystemConfig);
    view->Run(ShellCommand::Rs232Setup);
    EXPECT_EQ(handled,
              (std::vector<std::string>{"connect", "disconnect", "lock", "device", "system", "rs232"}));
    // As keys: connect only offline, disconnect only online.
    EXPECT_FALSE(frame->IsCommandEnabled(ID_CONNECT));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_DISCONNECT));
}

TEST_F(FrameTest, LanguageOfTheRunFromTheProfile)
{
    Start();
    struct Case {
        const char* value;
        APPLANG lang;
    };
    const Case cases[] = {
        {"english", LANG_ENG}, {"chinese", LANG_CHS},  {"English", LANG_CHS},
        {"", LANG_CHS},        {"english ", LANG_CHS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Written after Start because the frame stores the build's own language when it starts and
        // would overwrite an earlier value. Each further initial update reads the setting again.
        // The match is exact: a capital letter or a trailing space gives Chinese.
        plat::Profile::WriteString("Settings", "Language", QString::fromLatin1(c.value));
        frame->View()->OnInitialUpdate();
        EXPECT_EQ(ver_lang, c.lang);
    }
}

TEST_F(FrameTest, FrameWritesTheBuildsLanguage)
{
    // Stored before Start, the reverse of the test above, to show that start-up replaces whatever
    // was there.
    plat::Profile::WriteString("Settings", "Language", "something else");
    Start();
    EXPECT_EQ(plat::Profile::GetString("Settings", "Language"),
              QString::fromLatin1(kCurrentProfile.startLanguage));
    EXPECT_EQ(ver_lang, kCurrentProfile.startVerLang ? LANG_ENG : LANG_CHS);
}

TEST_F(FrameTest, DeviceTypeFromTheProfile)
{
    Start();
    struct Case {
        int stored;  // -1: no value
        int devType;
        int written;
    };
    // 0x106 is 262; the type used is 262 - 256 = 6, yet the stored number stays 262. With 300 the
    // 6 is the fallback instead, and it is written back over the stored value.
    const Case cases[] = {
        {-1, 6, 6},
        {3, 3, 3},
        {0, 0, 0},
        {0x106, 6, 0x106},
        // A type without a frame header falls back to the default.
        {300, 6, 6},
        {7, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // For -1 nothing is written, so the setting stays as Start's update left it. That case
        // must remain first, or it would read the number of the case before it.
        if (c.stored >= 0)
            plat::Profile::WriteInt("Settings", "ZelFirmTypeV100", c.stored);
        frame->View()->OnInitialUpdate();
        EXPECT_EQ(doc->m_data.dev_type, c.devType);
        EXPECT_EQ(CurFirmType, c.devType);
        // The default of -1 matches no expected value, so a setting that was never written fails
        // here.
        EXPECT_EQ(plat::Profile::GetInt("Settings", "ZelFirmTypeV100", -1), c.written);
    }
}

TEST_F(FrameTest, DeviceErrorTexts)
{
    Start();
    struct Case {
        int code;
        APPLANG lang;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {1, LANG_CHS, "未连机!", "错误"},
        {2, LANG_CHS, "设备未响应!", "错误"},
        {3, LANG_CHS, "错误设备命令!", "错误"},
        {4, LANG_CHS, "错误设备命令!", "错误"},
        {1, LANG_ENG, "Please connect first.", "Error"},
        {2, LANG_ENG, "No respond.", "Error"},
        {3, LANG_ENG, "Wrong command.", "Error"},
        {12, LANG_ENG, "Failed to read from device.", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ui.boxes.clear();
        // Set for each case after Start, since the text is chosen when the error is shown and the
        // initial update would have set the language from the profile.
        ver_lang = c.lang;
        ShowDeviceError(c.code);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.toStdString(), c.text);
        EXPECT_EQ(ui.boxes[0].caption.toStdString(), c.caption);
        EXPECT_EQ(ui.boxes[0].style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
    }
}

TEST_F(FrameTest, PageCreationFailureEndsWithTheReinstallBox)
{
    counts.createPagesResult = false;
    Start();
    // The exit request is recorded instead of ending the test program, so Start returns and the
    // checks below can run.
    EXPECT_EQ(ui.exits, std::vector<int>{1});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("There is some problem in running ") +
                                    QString::fromUtf8(ModelName) + QStringLiteral(".\r\nPlease reinstall."));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.boxes[0].style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
    EXPECT_EQ(ui.boxes[0].ownerName, QStringLiteral("101"));
    // The failure stops the first update before it reaches the effect panel, which is therefore
    // never built.
    EXPECT_EQ(counts.panelsMade, 0);
}

// The view's boxes go through the platform's box, owned by the view: the
// hook a test sets sees each of them.
TEST_F(FrameTest, ViewBoxesReachTheMessageBoxHook)
{
    using Seen = std::pair<QString, QString>;  // owner, text
    std::vector<Seen> seen;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& c) {
        // A box without an owner is stored with an empty name, so it would fail the comparison
        // with 101 below.
        seen.push_back({c.hasOwner ? c.ownerName : QString(), c.text});
        return static_cast<int>(plat::IdOk);
    });
    // Provokes the first of the two expected boxes, during Start; the device error further down
    // gives the second.
    counts.createPagesResult = false;
    Start();
    ver_lang = LANG_ENG;
    ShowDeviceError(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, QStringLiteral("101"));
    EXPECT_TRUE(seen[0].second.startsWith(QStringLiteral("There is some problem in running ")))
        << seen[0].second.toStdString();
    EXPECT_EQ(seen[1], Seen(QStringLiteral("101"), QStringLiteral("No respond.")));
}

TEST_F(FrameTest, ViewDoesNotScroll)
{
    Start();
    CVxMICView* view = frame->View();
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Cleared first, so that the accepted state checked at the end can come only from handling the
    // event. An accepted wheel event is not passed on to the parent widget.
    wheel.setAccepted(false);
    QCoreApplication::sendEvent(view, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
}

}  // namespace
