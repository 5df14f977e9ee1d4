// The logo and system-manager page of the system sheet: the password prompt
// that guards it (accepted, refused, cancelled from any page, offline), the
// logo lines changed and read back, the password change; after each, no copy
// of a typed password in the data models, the link's buffers or the traffic
// log.
#include "system_harness.h"

#include "CDlgSysMan.h"
#include "CDlgSysManModify.h"
#include "LinkGlobals.h"
#include "ParamIds.h"
#include "PasswordEdit.h"
#include "Profile.h"
#include "SettingsReport.h"
#include "SettingsFaults.h"
#include "TextCodec.h"
#include "TrafficLog.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

using namespace systest;

// Types `password` into the prompt and answers OK (or Cancel).
DialogScript::Answer Prompt(const char* password, bool ok = true)
{
    // The answer runs later, when the scripted dialog opens, so everything is captured by copy.
    // Only the pointer to the password is copied, not its characters, so the text must outlive the
    // dialog; string literals do.
    return [=](QDialog& d) {
        auto* dlg = qobject_cast<CDlgSysMan*>(&d);
        EXPECT_NE(dlg, nullptr) << "the password prompt";
        if (!dlg)
            return static_cast<int>(plat::DlgCancel);
        EXPECT_EQ(dlg->objectName(), "291");
        EXPECT_EQ(dlg->Password()->echoMode(), QLineEdit::Password);
        // Key events rather than a direct set of the text, so that the field's own key handling
        // decides what is kept.
        QTest::keyClicks(dlg->Password(), QString::fromLatin1(password));
        return static_cast<int>(ok ? plat::DlgOk : plat::DlgCancel);
    };
}

// Fills the change dialog and presses OK; `stays` tells whether the dialog
// must still be open afterwards.
DialogScript::Answer Modify(const char* oldPw, const char* newPw, const char* confirm, bool* stays = nullptr)
{
    // `stays` is copied as a pointer and written while the dialog runs, so the caller's bool must
    // still exist at that time.
    return [=](QDialog& d) {
        auto* dlg = qobject_cast<CDlgSysManModify*>(&d);
        EXPECT_NE(dlg, nullptr) << "the password change";
        if (!dlg)
            return static_cast<int>(plat::DlgCancel);
        // Without this the dialog would not be visible at all, and `stays` would be false even
        // when the dialog refused to close.
        dlg->show();
        QTest::keyClicks(dlg->Field(CDlgSysManModify::IDC_OLD), QString::fromLatin1(oldPw));
        QTest::keyClicks(dlg->Field(CDlgSysManModify::IDC_NEW), QString::fromLatin1(newPw));
        QTest::keyClicks(dlg->Field(CDlgSysManModify::IDC_CONFIRM), QString::fromLatin1(confirm));
        Click(dlg, 1);
        // Must be read before the hide() below, which makes isVisible() false in every case.
        if (stays)
            *stays = dlg->isVisible();
        // A dialog that did not accept OK has no Accepted result, so it is answered as cancelled;
        // that is how a script gets out of a dialog that stays open.
        const int r = dlg->result() == QDialog::Accepted ? plat::DlgOk : plat::DlgCancel;
        dlg->hide();
        return r;
    };
}

// Searches raw bytes for the characters of `needle`. std::search takes an explicit length, so zero
// bytes inside a data model do not end the search as they would with strstr. It returns the end of
// the range when nothing matches.
bool Contains(const void* hay, size_t n, const char* needle)
{
    const char* h = static_cast<const char*>(hay);
    return std::search(h, h + n, needle, needle + std::strlen(needle)) != h + n;
}

class SysConfigOnUnit : public SystemTest {
protected:
    void SetUp() override
    {
        // The log is cleared after the start, so that the log checks see only what the test itself
        // causes.
        Start(true);
        ClearTrafficLog();
    }
    // No copy of `pw` anywhere the program or the link keeps data.
    void ExpectNoCopyOf(const char* pw)
    {
        // Compares the bytes of the whole object, whatever member they lie in, so a new buffer
        // inside CVxDATA is covered without a change here.
        EXPECT_FALSE(Contains(&data(), sizeof(CVxDATA), pw)) << "document data model";
        EXPECT_FALSE(Contains(&linkdata, sizeof(CVxDATA), pw)) << "link's data model";
        EXPECT_FALSE(Contains(sdataall, std::strlen(sdataall), pw)) << "traffic log text";
        // The log writes frames as upper-case hex digits, so a password could also be there in
        // that form: "q7#k" would appear as "7137236B". The cast to unsigned char keeps a byte
        // above 0x7F from being sign-extended and printed wrongly in the three-byte buffer.
        std::string hex;
        for (const char* p = pw; *p; ++p) {
            char b[3];
            std::snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(*p));
            hex += b;
        }
        EXPECT_FALSE(Contains(sdataall, std::strlen(sdataall), hex.c_str())) << "traffic log bytes";
    }
    // Asks the simulated unit for its state, which comes as lines of the form key=value, and
    // returns the value of the first line that starts with the key: "sysmanpw=abcd" gives "abcd".
    // A missing key gives an empty string, the same as an empty value.
    std::string OpsState(const std::string& key)
    {
        for (const std::string& line : unit().Command("ops state"))
            if (line.rfind(key + "=", 0) == 0)
                return line.substr(key.size() + 1);
        return {};
    }
};

TEST_F(SysConfigOnUnit, AcceptedPasswordOpensThePageUntilTheNextConnection)
{
    unit().Command("set sysman_password q7#k");
    // Queued before the sheet opens, because the prompt runs inside SetActivePage(2) and takes its
    // answer from this list.
    m_dialogs.answers.push_back(Prompt("q7#k"));
    OpenSheet([&](CDlgSystem& s) {
        EXPECT_TRUE(s.SetActivePage(2));
        EXPECT_TRUE(s.ConfigPage()->IsCreated());
        EXPECT_EQ(data().sysman_ok, 1);
        // Back and forth: no second prompt.
        EXPECT_TRUE(s.SetActivePage(0));
        EXPECT_TRUE(s.SetActivePage(2));
    });
    // The exact list proves that the prompt came once: the second visit to page 2 relied on
    // sysman_ok and would otherwise have added another "291".
    EXPECT_EQ(m_dialogs.opened, (std::vector<QString>{"CDlgSystem", "291"}));
    EXPECT_TRUE(Boxes().empty());
    const auto checks = FramesStarting({0x56, 0x3A});
    ASSERT_EQ(checks.size(), 1u);
    // The first four bytes are the command 56 3A and two zeros; the password follows as plain
    // characters.
    EXPECT_EQ(Bytes(checks[0].begin() + 4, checks[0].end()), (Bytes{'q', '7', '#', 'k'}));
    // Two stars stand for each of the four password bytes, eight in all, so the logged frame keeps
    // its length while its content is masked.
    EXPECT_TRUE(Contains(sdataall, std::strlen(sdataall), "563A0000********"));
    ExpectNoCopyOf("q7#k");

    // A new connection asks again.
    ASSERT_EQ(data().ConnectDevice(), 0);
    // Access belongs to one connection: connecting successfully drops the flag, so the next visit
    // to the page has to prompt again.
    EXPECT_EQ(data().sysman_ok, 0);
}

TEST_F(SysConfigOnUnit, RefusedOrCancelledPromptClosesTheSheetFromAnyPage)
{
    // `from` is the page that is active when page 2 is asked for; `wrongBox` tells whether a
    // message box is due, which is so only after an OK with a password the unit refuses.
    struct Case {
        const char* what;
        int from;
        const char* password;
        bool ok;
        bool wrongBox;
    };
    const Case cases[] = {
        {"cancel from the infrared page", 0, "zz", false, false},
        {"cancel from the serial page", 1, "zz", false, false},
        {"wrong password from the serial page", 1, "w9x!", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().Clear();
        m_dialogs.answers.push_back(Prompt(c.password, c.ok));
        // Kept outside the lambda because a failing ASSERT inside it leaves only the lambda. The
        // flag then stays false, and the check after OpenSheet fails as well.
        bool closed = false;
        OpenSheet([&](CDlgSystem& s) {
            ASSERT_TRUE(s.SetActivePage(c.from));
            // The prompt runs within this call. Cancelled or refused, the call returns false and
            // the sheet has already ended, with the cancel result, by the time it comes back.
            EXPECT_FALSE(s.SetActivePage(2));
            closed = s.IsEnded();
            EXPECT_EQ(s.Result(), plat::DlgCancel);
            EXPECT_FALSE(s.SetActivePage(0)) << "nothing runs on the closed sheet";
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(data().sysman_ok, 0);
        if (c.wrongBox) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, LangStr(1116));
            EXPECT_EQ(Boxes()[0].caption, LangStr(1150));
            EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconError);
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
        ExpectNoCopyOf(c.password);
    }
    EXPECT_EQ(FramesStarting({0x56, 0x3A}).size(), 1u) << "only the OK sent a check";
}

TEST_F(SysConfigOnUnit, LogoLinesAreChangedAndReadBack)
{
    // The unit's lines: fixed width, no terminators, a control byte.
    Bytes logo(40, ' ');
    const char* top = "HELLO";
    std::copy(top, top + 5, logo.begin());
    logo[5] = 0x07;
    logo[39] = 'Z';
    PutUnitBlock("logo", logo);
    // Set directly, this lets the page open without a prompt, which is why no dialog answer is
    // queued.
    data().sysman_ok = 1;
    const auto before = std::make_unique<CVxDATA>(data());
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        CDlgSysConfig* page = s.ConfigPage();
        auto* line1 = qobject_cast<QLineEdit*>(page->Control(CDlgSysConfig::IDC_LINE1));
        auto* line2 = qobject_cast<QLineEdit*>(page->Control(CDlgSysConfig::IDC_LINE2));
        EXPECT_TRUE(line1->text().isEmpty()) << "empty when the page opens";
        Click(page, CDlgSysConfig::IDC_READ_LOGO);
        EXPECT_TRUE(Boxes().empty());
        // The control byte 0x07 is shown as '?', and the blanks are kept: 5 letters, 1 mark and 14
        // blanks make the 20 characters of the line.
        EXPECT_EQ(line1->text(), "HELLO?" + QString(14, ' '));
        EXPECT_EQ(line2->text(), QString(19, ' ') + "Z");
        EXPECT_EQ(std::memcmp(data().logo1, before->logo1, sizeof before->logo1), 0)
            << "reading changes nothing in the data model";

        line1->setText("abc");
        // Two GBK bytes each: ten fit, the eleventh is cut off whole.
        line2->setText(S("中文中文中文中文中文中"));
        EXPECT_EQ(line2->text(), S("中文中文中文中文中文"));
        Click(page, CDlgSysConfig::IDC_CHANGE_LOGO);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1563));
        EXPECT_EQ(Boxes()[0].caption, plat::DefaultCaption());
        EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconNone);
    });

    // The unit's lines carry 7-bit characters, so each GBK byte loses its top bit: 中 is D6 D0 and
    // becomes 56 50, "VP"; 文 is CE C4 and becomes 4E 44, "ND". Ten characters give twenty bytes,
    // and the line needs no blanks.
    const std::string gbk = Utf8ToGbk("中文中文中文中文中文");
    std::string second;
    for (char ch : gbk)
        second += static_cast<char>(ch & 0x7F);
    EXPECT_EQ(std::string(data().logo1), "abc" + std::string(17, ' '));
    EXPECT_EQ(std::string(data().logo2), second);
    // The profile functions read from the place named by this key, so it is set before the two
    // lines are read back.
    plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey), QString::fromUtf8(kCurrentProfile.appTitle));
    EXPECT_EQ(plat::Profile::GetString("LOGO", "str1"), "abc" + QString(17, ' '));
    EXPECT_EQ(plat::Profile::GetString("LOGO", "str2"), QString::fromLatin1(second.c_str()));

    // On the wire: 56 27 and the two 20-byte lines.
    Bytes expected{0x56, 0x27, 'a', 'b', 'c'};
    expected.insert(expected.end(), 17, ' ');
    expected.insert(expected.end(), second.begin(), second.end());
    std::vector<Bytes> logos;
    // Polls, since the message may not be in the unit's list yet. The vector is emptied on every
    // try, or a message seen twice would count twice. The outcome of the wait is not looked at
    // here: after a timeout the vector is empty and the ASSERT below fails.
    UnitSimProcess::WaitFor(
        [&] {
            logos.clear();
            for (const Bytes& m : unit().Messages())
                if (m.size() >= 2 && m[0] == 0x56 && m[1] == 0x27)
                    logos.push_back(m);
            return !logos.empty();
        },
        3000);
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0], expected);
}

// Logo lines typed and changed with the mouse while the settings cannot keep
// them: the user is told why, the settings file keeps its bytes, and the
// lines still go to the unit, which takes them and is said to. A settings
// file with stray bytes after its keys is written anew with the lines, the
// old one kept beside it.
TEST_F(SysConfigOnUnit, LogoLinesTheSettingsCannotKeepAreTold)
{
    data().sysman_ok = 1;
    for (const char* name : kSettingsFaults) {
        SCOPED_TRACE(name);
        SettingsFault fault(name);
        // A fault that could not be set up on this machine is passed over, not counted as a
        // failure.
        if (!fault.Ready())
            continue;
        // Old values are stored first, so that the end of the loop can tell settings left alone
        // from settings written anew.
        ASSERT_TRUE(fault.ApplyToProgramSettings(QStringLiteral("LOGO"),
                                                 {{QStringLiteral("str1"), QStringLiteral("old one")},
                                                  {QStringLiteral("str2"), QStringLiteral("old two")}}));
        // Each round expects exactly one logo message, so those of the previous round have to go.
        unit().Clear();

        OpenSheet([&](CDlgSystem& s) {
            ASSERT_TRUE(s.SetActivePage(2));
            CDlgSysConfig* page = s.ConfigPage();
            auto* line1 = qobject_cast<QLineEdit*>(page->Control(CDlgSysConfig::IDC_LINE1));
            auto* line2 = qobject_cast<QLineEdit*>(page->Control(CDlgSysConfig::IDC_LINE2));
            line1->setFocus();
            QTest::keyClicks(line1, QStringLiteral("new"));
            QTest::keyClicks(line2, QStringLiteral("lines"));
            // Cleared just before the click, so that the order of the boxes is fixed: box 0 is
            // about the settings, box 1 about the unit.
            Log().Clear();
            auto* change = page->findChild<QAbstractButton*>(QString::number(CDlgSysConfig::IDC_CHANGE_LOGO));
            ASSERT_NE(change, nullptr);
            QTest::mouseClick(change, Qt::LeftButton, {}, change->rect().center());
            ASSERT_EQ(Boxes().size(), 2u);
            EXPECT_EQ(Boxes()[1].text, LangStr(1563)) << "the unit took the lines";
        });
        // Repeated outside the lambda because the ASSERT inside ends only the lambda, and
        // Boxes()[0] is used further down.
        ASSERT_EQ(Boxes().size(), 2u);
        // The data model takes the new lines, padded to 20 characters, even when the settings keep
        // the old ones.
        EXPECT_EQ(std::string(data().logo1), "new" + std::string(17, ' '));
        EXPECT_EQ(std::string(data().logo2), "lines" + std::string(15, ' '));
        Bytes expected{0x56, 0x27, 'n', 'e', 'w'};
        expected.insert(expected.end(), 17, ' ');
        for (char ch : std::string("lines"))
            expected.push_back(static_cast<uint8_t>(ch));
        expected.insert(expected.end(), 15, ' ');
        std::vector<Bytes> logos;
        for (const Bytes& m : unit().Messages())
            if (m.size() >= 2 && m[0] == 0x56 && m[1] == 0x27)
                logos.push_back(m);
        ASSERT_EQ(logos.size(), 1u);
        EXPECT_EQ(logos[0], expected);

        fault.ExpectTold(Boxes()[0]);
        // With stray bytes the settings are rewritten and hold the new lines; under the other
        // faults the values stored before the click must still be there.
        if (fault.Stray()) {
            EXPECT_EQ(plat::Profile::GetString("LOGO", "str1"), "new" + QString(17, ' '));
            EXPECT_EQ(plat::Profile::GetString("LOGO", "str2"), "lines" + QString(15, ' '));
        } else {
            EXPECT_EQ(plat::Profile::GetString("LOGO", "str1"), "old one");
            EXPECT_EQ(plat::Profile::GetString("LOGO", "str2"), "old two");
        }
    }
}

// The unit does not take the logo: silent, the answer to the request lost,
// or the frame not acknowledged. The page says the change failed, and the
// unit holds no logo message.
TEST_F(SysConfigOnUnit, LogoChangeTheUnitDidNotTakeSaysItFailed)
{
    struct Case {
        const char* name;
        std::function<void(UnitSimProcess&)> fault;
    };
    // The faults hit successive points of the exchange: no answer at all, no answer to the request
    // (step 0), no acknowledgement of the frame (step 1). The name also serves as the text typed
    // into the first line.
    const Case cases[] = {
        {"silent unit", [](UnitSimProcess& u) { u.SetSilent(true); }},
        {"answer to the request lost", [](UnitSimProcess& u) { u.WithholdStep(0, 1); }},
        {"frame not acknowledged", [](UnitSimProcess& u) { u.WithholdStep(1, 1); }},
    };
    data().sysman_ok = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit().Clear();
        OpenSheet([&](CDlgSystem& s) {
            ASSERT_TRUE(s.SetActivePage(2));
            qobject_cast<QLineEdit*>(s.ConfigPage()->Control(CDlgSysConfig::IDC_LINE1))->setText(c.name);
            // The sheet has read what it shows; the fault meets the logo.
            Log().Clear();
            c.fault(unit());
            Click(s.ConfigPage(), CDlgSysConfig::IDC_CHANGE_LOGO);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, LangStr(1564));
        });
        // Both kinds of fault are lifted whichever one was set, so the next case, and the
        // successful change after the loop, meet a unit that answers.
        unit().SetSilent(false);
        unit().Set("withhold", -1);
        for (const Bytes& m : unit().Messages())
            EXPECT_FALSE(m.size() >= 2 && m[0] == 0x56 && m[1] == 0x27) << "the unit took a logo";
        // Waits until the link's send state is back at 0. Otherwise the next case could start
        // while the failed transfer is still being given up.
        EXPECT_TRUE(UnitSimProcess::WaitFor([] { return sendstat.load() == 0; }, 5000));
    }
    // The unit answering again: the change goes through and says so.
    Log().Clear();
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        Click(s.ConfigPage(), CDlgSysConfig::IDC_CHANGE_LOGO);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1563));
    });
    std::vector<Bytes> logos;
    for (const Bytes& m : unit().Messages())
        if (m.size() >= 2 && m[0] == 0x56 && m[1] == 0x27)
            logos.push_back(m);
    // The unit's list was last cleared before the final failing case, so a count of one also shows
    // that its failed change was not delivered afterwards.
    EXPECT_EQ(logos.size(), 1u) << "taken before the success was shown";
}

TEST_F(SysConfigOnUnit, PasswordChangeSendsOldAndNewPadded)
{
    unit().Command("set sysman_password 12");
    data().sysman_ok = 1;
    // The new password and its confirmation agree, so the dialog closes with OK and the command is
    // sent.
    m_dialogs.answers.push_back(Modify("12", "abcd", "abcd"));
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        Click(s.ConfigPage(), CDlgSysConfig::IDC_MODIFY);
    });
    const auto changes = FramesStarting({0x56, 0x3E});
    ASSERT_EQ(changes.size(), 1u);
    // After the four header bytes come two fields of four: the old password "12" filled with two
    // blanks (31 32 20 20), then the new one, "abcd" (61 62 63 64).
    EXPECT_EQ(changes[0], (Bytes{0x56, 0x3E, 0x00, 0x00, 0x31, 0x32, 0x20, 0x20, 0x61, 0x62, 0x63, 0x64}));
    EXPECT_EQ(OpsState("sysmanpw"), "abcd");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LangStr(1100));
    EXPECT_EQ(Boxes()[0].caption, plat::DefaultCaption());
    // Both fields are masked, two stars for each of eight bytes, which makes sixteen.
    EXPECT_TRUE(Contains(sdataall, std::strlen(sdataall), "563E0000****************"));
    ExpectNoCopyOf("abcd");
    EXPECT_EQ(data().sysman_ok, 1) << "the access granted stays";

    // Wrong old password: the unit refuses.
    Log().Clear();
    // The unit now holds "abcd", so "zz" is wrong. New and confirmation match again, so the
    // refusal comes from the unit and not from the dialog's own check.
    m_dialogs.answers.push_back(Modify("zz", "x1", "x1"));
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        Click(s.ConfigPage(), CDlgSysConfig::IDC_MODIFY);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LangStr(1550));
    EXPECT_EQ(Boxes()[0].caption, LangStr(1150));
    EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconError);
    EXPECT_EQ(OpsState("sysmanpw"), "abcd");
}

TEST_F(SysConfigOnUnit, DifferingConfirmationSendsNothingAndKeepsTheDialog)
{
    data().sysman_ok = 1;
    bool stays = false;
    // The last letter differs, so the dialog itself turns the input down. The script records that
    // it is still open, then hides it and answers cancel, and no 56 3E frame may follow.
    m_dialogs.answers.push_back(Modify("0000", "abcd", "abce", &stays));
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        Click(s.ConfigPage(), CDlgSysConfig::IDC_MODIFY);
    });
    EXPECT_TRUE(stays);
    EXPECT_TRUE(FramesStarting({0x56, 0x3E}).empty());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LangStr(1300));
    EXPECT_EQ(Boxes()[0].caption, LangStr(1150));
    EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconError);
}

TEST(PasswordEdit, TakesFourPrintableAsciiCharactersAndShowsOnlyMasks)
{
    // This test has no fixture to start the program, and a widget cannot be created without an
    // application object.
    EnsureQtApp();
    PasswordEdit edit;
    // The key code is unknown, so only the text can decide. "é" is not ASCII and the tab is not
    // printable, so both are dropped; "a", the blank, "b" and "1" fill the four places, and "2"
    // comes too late.
    for (const QString& typed : {S("a"), S("é"), S(" "), S("b"), S("\t"), S("1"), S("2")})
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, typed, Qt::NoModifier);
    EXPECT_EQ(std::string(edit.Bytes().data()), "a b1");
    EXPECT_EQ(edit.text(), "****") << "the edit's own text holds masks only";
    // Deleting has to shorten the real bytes and not just the masks; the next line checks this on
    // the bytes.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(std::string(edit.Bytes().data()), "a b");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Length(), 3) << "nothing is pasted";
    edit.Wipe();
    EXPECT_EQ(edit.Length(), 0);
    EXPECT_TRUE(edit.text().isEmpty());
}

class SysConfigOffline : public SystemTest {
protected:
    void SetUp() override { Start(false); }
};

// Offline the page cannot be opened (the unit checks the password): a click
// on its tab says so and leaves the user on the page they came from, with
// what they typed on the code pages still there.
TEST_F(SysConfigOffline, PageSaysTheUnitIsNotConnectedAndKeepsTheUserWhereTheyWere)
{
    for (int from : {0, 1}) {
        SCOPED_TRACE(from == 0 ? "from the IR page" : "from the serial page");
        Log().Clear();
        // The list of opened dialogs is compared in full below, so entries from the previous round
        // must not remain.
        m_dialogs.opened.clear();
        OpenSheet([&](CDlgSystem& s) {
            QTabBar* tabs = s.TabBar();
            // Clicks the tab bar itself instead of calling SetActivePage. A QTabBar moves its
            // current tab on a click by itself, so a refused page change has to put it back; the
            // currentIndex check below covers that.
            auto clickTab = [&](int i) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            };
            QLineEdit* ir = s.IrdaPage()->CodeEdit(5);
            ir->setFocus();
            // With the old code selected, the typed characters replace it instead of being added
            // to it.
            ir->selectAll();
            QTest::keyClicks(ir, "3C");
            clickTab(1);
            ASSERT_EQ(s.ActiveIndex(), 1);
            QLineEdit* crs = s.CrsPage()->CodeEdit(5);
            crs->setFocus();
            crs->selectAll();
            QTest::keyClicks(crs, "4D");
            // Both rounds pass through both code pages, so there is typed text on each to be kept;
            // only the way back to page 0 differs.
            if (from == 0)
                clickTab(0);
            ASSERT_EQ(s.ActiveIndex(), from);
            clickTab(2);
            // Unlike a refused or cancelled prompt, a missing connection leaves the sheet open and
            // usable.
            EXPECT_FALSE(s.IsEnded());
            EXPECT_TRUE(s.isVisible());
            EXPECT_EQ(s.ActiveIndex(), from);
            EXPECT_EQ(tabs->currentIndex(), from);
            EXPECT_EQ(ir->text(), "3C");
            EXPECT_EQ(crs->text(), "4D");
        });
        EXPECT_EQ(m_dialogs.opened, (std::vector<QString>{"CDlgSystem"}))
            << "no prompt for a password nobody can check";
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1101));
        EXPECT_EQ(Boxes()[0].caption, LangStr(1150));
        EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconError);
    }
}

TEST_F(SysConfigOffline, LogoChangeKeepsTheLinesAndSaysNothingReachedTheUnit)
{
    // Access granted before the line was lost.
    data().sysman_ok = 1;
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        qobject_cast<QLineEdit*>(s.ConfigPage()->Control(CDlgSysConfig::IDC_LINE1))->setText("abc");
        Click(s.ConfigPage(), CDlgSysConfig::IDC_CHANGE_LOGO);
        Click(s.ConfigPage(), CDlgSysConfig::IDC_READ_LOGO);
    });
    // The lines are kept in the data model and the settings although the unit did not get them.
    // The second line was left empty and is stored as 20 blanks.
    EXPECT_EQ(std::string(data().logo1), "abc" + std::string(17, ' '));
    EXPECT_EQ(std::string(data().logo2), std::string(20, ' '));
    EXPECT_EQ(plat::Profile::GetString("LOGO", "str1"), "abc" + QString(17, ' '));
    // One box for each click, in that order: the failed change, then the failed read.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, LangStr(1564));
    EXPECT_EQ(Boxes()[1].text, LangStr(1543));
    EXPECT_EQ(Boxes()[1].caption, LangStr(1150));
    EXPECT_EQ(Boxes()[1].style, plat::MbOk | plat::MbIconError);
}

TEST(SysManModifyCommand, MissingCharactersTravelAsBlanks)
{
    uint8_t cmd[kSysManModifyLen];
    // An empty old password still fills its four places, with blanks, so the new one starts at
    // byte 8 whatever the length of the old.
    BuildSysManModify("", "abcd", cmd);
    EXPECT_EQ(Bytes(cmd, cmd + 12), (Bytes{0x56, 0x3E, 0, 0, ' ', ' ', ' ', ' ', 'a', 'b', 'c', 'd'}));
}

TEST(LogoLine, BytesAsTheUnitTakesThem)
{
    struct Case {
        const char* typed;
        std::string bytes;
    };
    // Each result is exactly 20 bytes. In the last case 19 are taken and the two-byte character
    // would make 21, so it is left out whole and a blank fills the last place.
    const Case cases[] = {
        {"", std::string(20, ' ')},
        {"abc", "abc" + std::string(17, ' ')},
        {"12345678901234567890", "12345678901234567890"},
        // 19 ASCII then a two-byte character that no longer fits.
        {"1234567890123456789中", "1234567890123456789 "},
    };
    for (const Case& c : cases) {
        // Twenty bytes for the line and one for the terminator, which the conversion to
        // std::string below depends on.
        char out[21];
        LogoLineBytes(S(c.typed), out);
        EXPECT_EQ(std::string(out), c.bytes) << c.typed;
    }
}

}  // namespace
