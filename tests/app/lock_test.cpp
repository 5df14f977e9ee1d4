// The panel lock against the emulated unit on a pseudo-terminal: lock and
// unlock with the password bytes and masks on the wire, the refresh of the
// page, the effect panel and the button bar before the result message, a
// refused unlock, a mistyped confirmation, a cancelled confirmation, locking
// offline; and the password dialog itself: its layout per step, the 7-bit
// password, the mask boxes and what they send.
#include "lock_harness.h"

#include "UnitSimProcess.h"

#include "CDlgLock.h"
#include "CDlgMenu.h"
#include "LockFlow.h"
#include "ParamIds.h"
#include "TextCodec.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using locktest::DialogScript;
using locktest::Log;
using locktest::PortEnv;
using locktest::RunningApp;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

// The emulated unit is put on this port and the settings name the same one, so the program finds
// the unit where it starts. PortEnv points COM1 to COM10 at missing devices, and SetUp then
// redirects this one.
constexpr int kUnitPort = 3;

// The literals here include Chinese text, so they are decoded explicitly as UTF-8.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Picks the frames whose first bytes equal `head`, out of those the unit has logged so far. It
// does not wait, unlike MaskMessages, so it suits frames already taken by the time the flow has
// returned.
std::vector<Bytes> FramesStarting(UnitSimProcess& unit, Bytes head)
{
    std::vector<Bytes> out;
    for (const Bytes& f : unit.Frames()) {
        // The size test must come first, because std::equal would otherwise read past the end of a
        // frame shorter than `head`.
        if (f.size() >= head.size() && std::equal(head.begin(), head.end(), f.begin()))
            out.push_back(f);
    }
    return out;
}

// The lock-mask messages the unit has taken, waiting a little for the send
// queue to deliver `atLeast` of them.
std::vector<Bytes> MaskMessages(UnitSimProcess& unit, size_t atLeast)
{
    std::vector<Bytes> found;
    UnitSimProcess::WaitFor(
        [&] {
            // Every poll scans the whole message list again, so the matches of the previous poll
            // are dropped to avoid counting them twice.
            found.clear();
            for (const Bytes& m : unit.Messages()) {
                // A message starts with its parameter number, high byte first. Requiring four
                // bytes lets callers read the MIC mask at [2] and the MUSIC mask at [3].
                if (m.size() >= 4 && m[0] == (PARAM_LOCK_MASKS >> 8) && m[1] == (PARAM_LOCK_MASKS & 0xFF))
                    found.push_back(m);
            }
            return found.size() >= atLeast;
        },
        3000);
    // When the wait runs out this holds fewer than `atLeast` messages, and it may also hold more,
    // so callers check the size before indexing.
    return found;
}

// Looks at all n bytes instead of stopping at the first zero, so password characters left behind a
// terminator are found too.
bool AllZero(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// A dialog answer: checks the step, ticks the given boxes, types the
// password and presses OK (or Cancel).
DialogScript::Answer Step(BYTE mode, const char* password, std::vector<int> tick = {}, bool ok = true)
{
    // The answer runs after Step has returned, so everything is captured by value. For `password`
    // that copies just the pointer, which must stay valid until then; the tests pass string
    // literals.
    return [=](QDialog& d) {
        auto* dlg = qobject_cast<CDlgLock*>(&d);
        EXPECT_NE(dlg, nullptr);
        // EXPECT_NE lets the code run on, so the wrong kind of dialog is cancelled here before the
        // pointer is used. An ASSERT cannot stand in this lambda, because it returns a value.
        if (!dlg)
            return static_cast<int>(plat::DlgCancel);
        EXPECT_EQ(dlg->Mode(), mode);
        EXPECT_TRUE(dlg->PasswordEdit()->text().isEmpty()) << "every step starts with an empty password";
        // click() and not setChecked(), because a click is what makes the dialog send the edited
        // masks. Each id in `tick` therefore adds one mask message.
        for (int id : tick)
            qobject_cast<QCheckBox*>(dlg->Control(id))->click();
        dlg->PasswordEdit()->setText(S(password));
        // Control 1 is OK and control 2 is Cancel. The click runs the dialog's own button
        // handling, and the value returned below must name the same choice to the flow.
        QPushButton* button = qobject_cast<QPushButton*>(dlg->Control(ok ? 1 : 2));
        button->click();
        return static_cast<int>(ok ? plat::DlgOk : plat::DlgCancel);
    };
}

// The program connected to the emulated unit on COM3.
class LockFlowTest : public ::testing::Test {
protected:
    // The port must lead to the unit and the settings must name it before the program starts,
    // since the program takes its port from there. The connection is then made explicitly.
    void SetUp() override
    {
        m_unit.UseAsPort(kUnitPort);
        m_env.StartOn(kUnitPort);
        m_run = std::make_unique<RunningApp>([](ShellParts&) {});
        ASSERT_TRUE(m_run->started);
        ASSERT_EQ(m_run->data().ConnectDevice(), 0);
        // ToggleLock asks for a new password when the panel is unlocked and for the unlocking one
        // when it is locked, so the tests depend on this starting state.
        ASSERT_EQ(m_run->data().unlocked, 1);
        // Drops the traffic and events of connecting, so that the tests count just what their own
        // steps cause.
        m_unit.Clear();
        Log().Clear();
    }
    // The program shuts down while the unit, the dialog hooks and the port settings still exist.
    void TearDown() override { m_run.reset(); }

    CVxDATA& data() { return m_run->data(); }
    std::map<std::string, std::string> UnitState() { return m_unit.State(); }
    // Reads one value from the unit's "key=value" lines: "locked=1" gives "1" for the key
    // "locked". An unknown key gives an empty string.
    std::string OpsState(const std::string& key)
    {
        for (const std::string& line : m_unit.Command("ops state")) {
            // The "=" is part of the match, so a key that is merely the beginning of a longer one
            // does not match.
            if (line.rfind(key + "=", 0) == 0)
                return line.substr(key.size() + 1);
        }
        return {};
    }

    PortEnv m_env;
    UnitSimProcess m_unit{UNITSIM_PATH};
    // Installs its hooks when constructed, before SetUp starts the program, so dialogs and boxes
    // that come up during the start are answered as well.
    DialogScript m_dialogs;
    std::unique_ptr<RunningApp> m_run;
};

TEST_F(LockFlowTest, LocksAndUnlocksWithThePassword)
{
    data().music_lockedit = 0x80;  // the unit's automatic lock option, kept as it is
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, "ab1", {IDC_LOCK_MIC_VOLUME, IDC_LOCK_MUSIC_PITCH}));
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, "ab1"));
    m_run->view()->Run(ShellCommand::ToggleLock);

    // "218" is the object name of the password dialog, which opens once to enter the password and
    // once to confirm it.
    EXPECT_EQ(m_dialogs.opened, (std::vector<QString>{"218", "218"}));
    EXPECT_EQ(data().unlocked, 0);
    // The volume box is bit 0x01 of the MIC mask. In the MUSIC mask the pitch box 0x08 joins the
    // 0x80 set above, giving 0x88.
    EXPECT_EQ(data().mic_lockmask, 0x01);
    EXPECT_EQ(data().music_lockmask, 0x88);
    EXPECT_TRUE(AllZero(data().lockcode, sizeof data().lockcode)) << "no password stays in memory";

    // Each tick sent the edited masks, the lock frame the password padded with blanks.
    const auto masks = MaskMessages(m_unit, 2);
    // One message per tick, each with both masks: 01 80 after the volume box, then 01 88 after the
    // pitch box.
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0][2], 0x01);
    EXPECT_EQ(masks[0][3], 0x80);
    EXPECT_EQ(masks[1][2], 0x01);
    EXPECT_EQ(masks[1][3], 0x88);
    const auto locks = FramesStarting(m_unit, {0x54, 0x7A});
    ASSERT_EQ(locks.size(), 1u);
    // The password takes the bytes from index 4 to the end of the frame. Comparing the whole tail
    // also catches an extra byte after the fourth character.
    EXPECT_EQ(Bytes(locks[0].begin() + 4, locks[0].end()), (Bytes{'a', 'b', '1', ' '}));
    EXPECT_EQ(OpsState("locked"), "1");

    // Page, panel and bar are brought up to date before the message.
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1302));
    EXPECT_EQ(Log().boxes[0].caption, plat::DefaultCaption());
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconNone);
    EXPECT_EQ(Log().events, (std::vector<std::string>{"page", "panel", "bar", "box"}));
    // A single entry of 0 means the bar was updated once, and after the lock state had changed.
    EXPECT_EQ(Log().barUnlocked, (std::vector<int>{0})) << "the Lock button shows its locked pictures";

    // The Lock button again: one password unlocks.
    Log().Clear();
    m_unit.Clear();
    m_dialogs.answers.push_back(Step(CDlgLock::ModeUnlock, "ab1"));
    m_run->view()->Run(ShellCommand::ToggleLock);

    // `opened` is not cleared between the two halves: two dialogs for locking plus one for
    // unlocking. Unlocking has no confirmation step.
    EXPECT_EQ(m_dialogs.opened.size(), 3u);
    EXPECT_EQ(data().unlocked, 1);
    // Unlocking takes the masks out of force.
    EXPECT_EQ(data().mic_lockmask, 0);
    EXPECT_EQ(data().music_lockmask, 0);
    EXPECT_TRUE(AllZero(data().unlockcode, sizeof data().unlockcode));
    const auto unlocks = FramesStarting(m_unit, {0x54, 0x9C});
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(Bytes(unlocks[0].begin() + 4, unlocks[0].end()), (Bytes{'a', 'b', '1', ' '}));
    EXPECT_EQ(OpsState("locked"), "0");
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1301));
    EXPECT_EQ(Log().boxes[0].caption, plat::DefaultCaption());
    EXPECT_EQ(Log().events, (std::vector<std::string>{"page", "panel", "bar", "box"}));
    EXPECT_EQ(Log().barUnlocked, (std::vector<int>{1}));
}

TEST_F(LockFlowTest, EmptyPasswordLocksWithBlanks)
{
    // An empty password is accepted and matches its empty confirmation; the padding then fills all
    // four bytes with blanks.
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, ""));
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, ""));
    m_run->view()->Run(ShellCommand::ToggleLock);

    EXPECT_EQ(data().unlocked, 0);
    const auto locks = FramesStarting(m_unit, {0x54, 0x7A});
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(Bytes(locks[0].begin() + 4, locks[0].end()), (Bytes{' ', ' ', ' ', ' '}));
}

TEST_F(LockFlowTest, WrongUnlockPasswordIsRefused)
{
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, "1234", {IDC_LOCK_MIC_EFFECT}));
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, "1234"));
    m_run->view()->Run(ShellCommand::ToggleLock);
    ASSERT_EQ(data().unlocked, 0);
    // Forgets the box and refreshes of the successful lock, so the checks below see the refusal
    // alone.
    Log().Clear();

    m_dialogs.answers.push_back(Step(CDlgLock::ModeUnlock, "9999"));
    m_run->view()->Run(ShellCommand::ToggleLock);

    EXPECT_EQ(data().unlocked, 0) << "still locked";
    EXPECT_EQ(data().mic_lockmask, 0x10) << "the masks stay in force";
    // The typed code is wiped after a refusal as well as after a success.
    EXPECT_TRUE(AllZero(data().unlockcode, sizeof data().unlockcode));
    EXPECT_EQ(OpsState("locked"), "1");
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1550));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1150));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconError);
    // A refused unlock changes nothing on the panel, so the page is not refreshed.
    EXPECT_EQ(Log().Count("page"), 0);
}

TEST_F(LockFlowTest, UnitThatNeverAcceptsTheUnlockLeavesThePanelLocked)
{
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, "77"));
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, "77"));
    m_run->view()->Run(ShellCommand::ToggleLock);
    ASSERT_EQ(data().unlocked, 0);
    // Makes the unit refuse whatever password arrives. The panel state must follow the unit's
    // answer and not the fact that the right password was typed.
    m_unit.Set("refuse_unlock", 1);
    Log().Clear();

    // The right password, refused all the same.
    m_dialogs.answers.push_back(Step(CDlgLock::ModeUnlock, "77"));
    m_run->view()->Run(ShellCommand::ToggleLock);
    EXPECT_EQ(data().unlocked, 0);
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1550));
}

TEST_F(LockFlowTest, MistypedConfirmationLocksNothing)
{
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, "abcd", {IDC_LOCK_MIC_PROGRAM}));
    // Differs from the first entry in the last of the four characters, so a comparison that stops
    // early would let it through.
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, "abce"));
    m_run->view()->Run(ShellCommand::ToggleLock);

    EXPECT_EQ(data().unlocked, 1);
    EXPECT_EQ(data().mic_lockmask, 0) << "the masks in force stay";
    // The boxes work on the edited masks, while the masks in force change when a lock succeeds. A
    // tick (0x04 here) therefore survives a failed lock without restricting anything.
    EXPECT_EQ(data().mic_lockedit, 0x04) << "the edited mask stays";
    // The mismatch is found before anything is sent, so no lock frame goes out.
    EXPECT_TRUE(FramesStarting(m_unit, {0x54, 0x7A}).empty());
    EXPECT_EQ(MaskMessages(m_unit, 1).size(), 1u) << "the tick reached the unit";
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1300));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1150));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconNone);
    EXPECT_EQ(OpsState("locked"), "0");
}

TEST_F(LockFlowTest, CancelledStepsLockNothing)
{
    struct Case {
        const char* what;
        std::vector<DialogScript::Answer> answers;
        size_t dialogs;
    };
    Case cases[] = {
        {"cancel the first step", {Step(CDlgLock::ModeLock, "ab", {IDC_LOCK_MUSIC_VOLUME}, false)}, 1},
        {"cancel the confirmation",
         {Step(CDlgLock::ModeLock, "ab", {IDC_LOCK_MUSIC_VOLUME}),
          Step(CDlgLock::ModeConfirm, "ab", {}, false)},
         2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The edited masks survive a cancel. Without this reset the 0x01 left by the first case
        // would still be there in the second and could hide a tick that was lost.
        data().mic_lockmask = data().music_lockmask = 0;
        data().mic_lockedit = data().music_lockedit = 0;
        m_dialogs.opened.clear();
        Log().Clear();
        m_unit.Clear();
        for (auto& a : c.answers)
            m_dialogs.answers.push_back(std::move(a));
        m_run->view()->Run(ShellCommand::ToggleLock);

        EXPECT_EQ(m_dialogs.opened.size(), c.dialogs);
        EXPECT_EQ(data().unlocked, 1);
        EXPECT_EQ(data().music_lockedit, 0x01) << "the tick is kept";
        EXPECT_EQ(data().music_lockmask, 0) << "but not put in force";
        EXPECT_TRUE(Log().boxes.empty());
        EXPECT_TRUE(FramesStarting(m_unit, {0x54, 0x7A}).empty());
        const auto masks = MaskMessages(m_unit, 1);
        // The single tick accounts for the only mask message; neither Cancel nor the OK of the
        // first step is expected to add one.
        ASSERT_EQ(masks.size(), 1u);
        EXPECT_EQ(masks[0][3], 0x01);
    }
}

TEST_F(LockFlowTest, LockingOfflineAsksToConnectFirst)
{
    data().DisConnectDevice();
    ASSERT_EQ(data().connected, 0);
    // Cleared after disconnecting, so that traffic and refreshes caused by the disconnect itself
    // are not counted.
    m_unit.Clear();
    Log().Clear();
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, "ab"));
    // Both steps are still gone through offline; the missing connection is reported after the
    // confirmation.
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, "ab"));
    m_run->view()->Run(ShellCommand::ToggleLock);

    EXPECT_EQ(data().unlocked, 1);
    // The code is wiped although it was never sent.
    EXPECT_TRUE(AllZero(data().lockcode, sizeof data().lockcode));
    EXPECT_TRUE(m_unit.Frames().empty());
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1101));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1150));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconError);
    EXPECT_EQ(Log().Count("bar"), 0);
}

TEST_F(LockFlowTest, UnlockingOfflineFails)
{
    // Set by hand, because a real lock needs the connected unit and this test needs a locked panel
    // without one.
    data().unlocked = 0;
    data().DisConnectDevice();
    Log().Clear();
    m_dialogs.answers.push_back(Step(CDlgLock::ModeUnlock, "ab"));
    m_run->view()->Run(ShellCommand::ToggleLock);

    EXPECT_EQ(data().unlocked, 0);
    ASSERT_EQ(Log().boxes.size(), 1u);
    // The same text as for a refused password; locking offline shows 1101 instead.
    EXPECT_EQ(Log().boxes[0].text, LangStr(1550));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconError);
}

// The program's own button bar shows the lock state in its Lock button.
class LockButtonTest : public LockFlowTest {
protected:
    // Replaces the base SetUp instead of calling it, because the bar has to be chosen before the
    // program is built. TearDown is inherited.
    void SetUp() override
    {
        m_unit.UseAsPort(kUnitPort);
        m_env.StartOn(kUnitPort);
        m_run = std::make_unique<RunningApp>([](ShellParts& p) {
            p.makeButtonBar = nullptr;  // the real bar
        });
        ASSERT_TRUE(m_run->started);
        ASSERT_EQ(m_run->data().ConnectDevice(), 0);
    }
};

TEST_F(LockButtonTest, PicturesFollowTheLock)
{
    CDlgMenu* bar = m_run->view()->findChild<CDlgMenu*>("324");
    ASSERT_NE(bar, nullptr);
    CPictureButton* lock = bar->Button(BarButton::Lock);
    // The picture numbers differ by language, so the expected ones follow the language the program
    // is running in.
    const bool eng = ver_lang == LANG_ENG;
    EXPECT_EQ(lock->Pictures().up, eng ? 358 : 329);
    EXPECT_EQ(lock->Pictures().down, eng ? 359 : 334);

    // The bar's own Lock button starts the flow.
    m_dialogs.answers.push_back(Step(CDlgLock::ModeLock, "k9"));
    m_dialogs.answers.push_back(Step(CDlgLock::ModeConfirm, "k9"));
    // The click returns after the whole flow, both dialogs included, so the state can be checked
    // on the next line.
    lock->click();
    ASSERT_EQ(data().unlocked, 0);
    // Both pictures change with the state: 358/359 become 360/361 in English, 329/334 become
    // 342/343 in Chinese.
    EXPECT_EQ(lock->Pictures().up, eng ? 360 : 342);
    EXPECT_EQ(lock->Pictures().down, eng ? 361 : 343);

    m_dialogs.answers.push_back(Step(CDlgLock::ModeUnlock, "k9"));
    lock->click();
    ASSERT_EQ(data().unlocked, 1);
    EXPECT_EQ(lock->Pictures().up, eng ? 358 : 329);
    EXPECT_EQ(m_dialogs.opened.size(), 3u);
}

// ---- the dialog on its own

class LockDialogTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApp(); }
    // Never connected, so the masks the dialog sends can be read back here without a unit.
    CVxDATA m_data;
};

TEST_F(LockDialogTest, LayoutOfEachStep)
{
    // The mask boxes that appear in the first step. 1159 is left out because that box stays hidden
    // in every step; it is checked separately below.
    const std::vector<int> boxes{1153, 1154, 1155, 1156, 1164, 1157, 1158, 1160};
    struct Case {
        BYTE mode;
        int titleId;
        bool masks;
        QSize size;
    };
    // Client sizes: the marker's right and lower edges plus 4.
    const Case cases[] = {
        {CDlgLock::ModeLock, 1166, true, QSize(256 + 4, 313 + 4)},
        {CDlgLock::ModeConfirm, 1167, false, QSize(258 + 4, 186 + 4)},
        {CDlgLock::ModeUnlock, 1168, false, QSize(258 + 4, 186 + 4)},
        {CDlgLock::ModeUnlockAlt, 1168, false, QSize(258 + 4, 186 + 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CDlgLock dlg(&m_data, c.mode, 0, 0);
        EXPECT_EQ(dlg.objectName(), "218");
        EXPECT_EQ(dlg.windowTitle(), LangStr(c.titleId));
        EXPECT_EQ(dlg.size(), c.size);
        EXPECT_EQ(dlg.pos(), QPoint(250, 100));
        // The dialog is never shown, so isVisible() would be false for every control. isHidden()
        // tells whether a control was hidden explicitly.
        EXPECT_FALSE(dlg.Control(IDC_LOCK_PASSWORD)->isHidden());
        EXPECT_FALSE(dlg.Control(IDC_LOCK_PASSWORD_LABEL)->isHidden());
        EXPECT_FALSE(dlg.Control(IDC_LOCK_OUTER_FRAME)->isHidden());
        EXPECT_FALSE(dlg.Control(1)->isHidden());
        EXPECT_FALSE(dlg.Control(2)->isHidden());
        for (int id : boxes)
            EXPECT_EQ(dlg.Control(id)->isHidden(), !c.masks) << id;
        for (int id : {IDC_LOCK_PASSWORD_FRAME, IDC_LOCK_MIC_GROUP, IDC_LOCK_MUSIC_GROUP})
            EXPECT_EQ(dlg.Control(id)->isHidden(), !c.masks) << id;
        EXPECT_TRUE(dlg.Control(IDC_LOCK_MUSIC_PROGRAM)->isHidden()) << "never shown";
        // Relies on the marker ids being consecutive from the first to the last.
        for (int id = IDC_LOCK_MARK_OK; id <= IDC_LOCK_MARK_LARGE; ++id)
            EXPECT_TRUE(dlg.Control(id)->isHidden()) << id;
        if (!c.masks) {
            // The markers are hidden placeholders: in the small layout OK, Cancel and the outer
            // frame take over their positions and sizes.
            EXPECT_EQ(dlg.Control(1)->geometry(), dlg.Control(IDC_LOCK_MARK_OK)->geometry());
            EXPECT_EQ(dlg.Control(2)->geometry(), dlg.Control(IDC_LOCK_MARK_CANCEL)->geometry());
            EXPECT_EQ(dlg.Control(IDC_LOCK_OUTER_FRAME)->geometry(),
                      dlg.Control(IDC_LOCK_MARK_FRAME)->geometry());
        }
        // These are string numbers, not control ids: string 1164 labels the OK button, while
        // control 1164 is the MIC effect box.
        EXPECT_EQ(dlg.Control(1)->property("text").toString(), LangStr(1164));
        EXPECT_EQ(dlg.Control(2)->property("text").toString(), LangStr(1170));
        EXPECT_EQ(dlg.Control(IDC_LOCK_PASSWORD_LABEL)->property("text").toString(), LangStr(1169));
        EXPECT_EQ(dlg.PasswordEdit()->maxLength(), 4);
        EXPECT_NE(dlg.PasswordEdit()->echoMode(), QLineEdit::Normal) << "the password is not shown";
        // A picture of each step for review.
        const QString dir = ArtifactsDir();
        // Pictures are saved only when an artifacts folder is set; the mode in the name keeps the
        // steps from overwriting one another.
        if (!dir.isEmpty()) {
            EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/lock_dialog_mode%1.png").arg(c.mode)));
        }
    }
}

TEST_F(LockDialogTest, PasswordKeepsSevenBitCharacters)
{
    // Each GBK byte loses its top bit: D6 D0 becomes 56 50, "VP", and CE C4 becomes 4E 44, "ND".
    // Two Chinese characters thus fill all four places.
    struct Case {
        const char* typed;  // UTF-8
        const char* kept;
    };
    // The unit's character set gives 中 as D6 D0 and 文 as CE C4.
    const Case cases[] = {
        {"", ""},         {"ab1", "ab1"}, {"AZ09", "AZ09"}, {"中", "VP"},
        {"中文", "VPND"}, {"a中", "aVP"}, {"abcd", "abcd"},
    };
    // The table below is derived from these bytes, so the conversion is checked first; with other
    // bytes the expected texts would be meaningless.
    ASSERT_EQ(Utf8ToGbk(S("中文").toStdString()), std::string("\xD6\xD0\xCE\xC4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CDlgLock dlg(&m_data, CDlgLock::ModeLock, 0, 0);
        dlg.PasswordEdit()->setText(S(c.typed));
        // The edit field itself already holds the reduced text, before the password is copied out.
        EXPECT_EQ(dlg.PasswordEdit()->text(), S(c.kept));
        LockPassword pw{};
        dlg.CopyPassword(pw);
        EXPECT_STREQ(pw.data(), c.kept);
        // Covers the whole array, including whatever follows the terminator, where EXPECT_STREQ
        // does not look.
        for (char ch : pw)
            EXPECT_EQ(static_cast<unsigned char>(ch) & 0x80, 0);
    }
}

TEST_F(LockDialogTest, BoxesShowAndCollectTheMasks)
{
    struct Box {
        int id;
        bool mic;
        BYTE bit;
    };
    // Box 1159 is included although it is never shown, as it still has a bit of its own. The MIC
    // effect box 1164 lies outside the run of ids but takes the next MIC bit, 0x10.
    const Box boxes[] = {
        {1153, true, 0x01},  {1154, true, 0x02},  {1155, true, 0x04},
        {1156, true, 0x08},  {1164, true, 0x10},  {1157, false, 0x01},
        {1158, false, 0x02}, {1159, false, 0x04}, {1160, false, 0x08},
    };
    // Masks given to the dialog tick their boxes.
    {
        // 0x15 is 0x10 + 0x04 + 0x01 and ticks 1164, 1155 and 1153; 0x0A is 0x08 + 0x02 and ticks
        // 1160 and 1158.
        CDlgLock dlg(&m_data, CDlgLock::ModeLock, 0x15, 0x0A);
        for (const Box& b : boxes) {
            const BYTE mask = b.mic ? 0x15 : 0x0A;
            EXPECT_EQ(qobject_cast<QCheckBox*>(dlg.Control(b.id))->isChecked(), (mask & b.bit) != 0) << b.id;
        }
    }
    // Each box alone gives its bit; the upper bits of the MIC mask are
    // written as 0, the MUSIC mask keeps only its bit 7.
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.id);
        // Upper bits that no box stands for, set beforehand to show what becomes of them. With box
        // 1158 ticked, MIC goes from 0xE0 to 0 and MUSIC from 0xF0 to 0x82.
        m_data.mic_lockedit = 0xE0;
        m_data.music_lockedit = 0xF0;
        CDlgLock dlg(&m_data, CDlgLock::ModeLock, 0, 0);
        // setChecked() does not emit clicked(), so the masks have to be sent explicitly on the
        // next line.
        qobject_cast<QCheckBox*>(dlg.Control(b.id))->setChecked(true);
        dlg.SendLockMask();
        EXPECT_EQ(m_data.mic_lockedit, b.mic ? b.bit : 0);
        EXPECT_EQ(m_data.music_lockedit, static_cast<BYTE>(0x80 | (b.mic ? 0 : b.bit)));
    }
    // A click sends at once, even offline where nothing reaches a unit.
    m_data.mic_lockedit = 0;
    CDlgLock dlg(&m_data, CDlgLock::ModeLock, 0, 0);
    qobject_cast<QCheckBox*>(dlg.Control(1156))->click();
    EXPECT_EQ(m_data.mic_lockedit, 0x08);
    // The second click unticks the box, and that is sent at once too, which clears the bit again.
    qobject_cast<QCheckBox*>(dlg.Control(1156))->click();
    EXPECT_EQ(m_data.mic_lockedit, 0x00);
}

TEST_F(LockDialogTest, TextsFollowTheLanguage)
{
    // The language is a global shared with the other tests, so it is put back at the end. The
    // checks in between are EXPECTs, which do not leave the function before that.
    const APPLANG saved = ver_lang;
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        // Built after the language is switched and anew for each language, since the texts are
        // checked as the constructor leaves them.
        CDlgLock dlg(&m_data, CDlgLock::ModeLock, 0, 0);
        const bool eng = lang == LANG_ENG;
        EXPECT_EQ(dlg.windowTitle(), eng ? S("Lock") : S("加锁"));
        EXPECT_EQ(dlg.Control(1153)->property("text").toString(), eng ? S("Volume") : S("麦克风音量"));
        EXPECT_EQ(dlg.Control(1164)->property("text").toString(), eng ? S("Effect") : S("效果参数"));
        EXPECT_EQ(dlg.Control(1160)->property("text").toString(), eng ? S("Pitch") : S("音乐变调"));
        EXPECT_EQ(dlg.Control(IDC_LOCK_MIC_GROUP)->property("title").toString(),
                  eng ? S("MIC") : S("麦克风"));
        EXPECT_EQ(dlg.Control(IDC_LOCK_MUSIC_GROUP)->property("title").toString(),
                  eng ? S("MUSIC") : S("音乐"));
    }
    ver_lang = saved;
}

}  // namespace
