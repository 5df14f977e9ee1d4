// The crossover dialog: the filter it opens on and its ranges, the type list
// of each filter, every scroll code's effect on the frequency and on what is
// sent, the frequency edit's Enter path, the radio switch, stored values
// the dialog itself never makes. Its pictures: tools/screens.sh.
#include "CDlgSubXover.h"

#include "ChannelPageTemplate.h"
#include "CVxMICDoc.h"
#include "SendRecorder.h"
#include "FreqTables.h"
#include "LinkGlobals.h"
#include "ParamIds.h"
#include "ShellTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Sent {
    int id;
    std::vector<int> bytes;
};

class Xover : public ::testing::Test {
public:
    void SetUp() override
    {
        EnsureQtApp();
        m_doc = std::make_unique<CVxMICDoc>();
        d().InitData();
        SetParamSendRecorder([this](int id, const BYTE* m, int len) {
            sent.push_back({id, std::vector<int>(m, m + len)});
        });
    }
    void TearDown() override
    {
        dlg.reset();
        SetParamSendRecorder({});
        m_doc.reset();
    }

    CVxDATA& d() { return m_doc->m_data; }
    // Opens the dialog (shown, not modal) on the filter `sel`.
    void open(int sel, int lang = -1)
    {
        d().sub_xoversel = sel;
        dlg = std::make_unique<CDlgSubXover>(nullptr, lang);
        dlg->show();
        QApplication::processEvents();
        sent.clear();
    }
    template <class T>
    T* child(int id) const
    {
        return dlg->findChild<T*>(QString::number(id));
    }
    QLineEdit* edit() const { return child<QLineEdit>(IDC_XOVER_FREQ_EDIT); }
    QListWidget* list() const { return child<QListWidget>(IDC_XOVER_TYPE_LIST); }
    QScrollBar* scroll() const { return child<QScrollBar>(IDC_XOVER_SCROLL); }
    QString label(int id) const { return child<QLabel>(id)->text(); }
    void enter(const QString& text)
    {
        edit()->setFocus();
        edit()->setText(text);
        QTest::keyClick(edit(), Qt::Key_Return);
    }
    std::vector<int> hpMessage() const
    {
        const CVxDATA& x = m_doc->m_data;
        return {0x59, 0x33, x.sub_hptype, x.sub_hpfreq >> 8, x.sub_hpfreq & 0xFF, 0x00};
    }
    std::vector<int> lpMessage() const
    {
        const CVxDATA& x = m_doc->m_data;
        return {0x59, 0x32, x.sub_lptype, x.sub_lpfreq >> 8, x.sub_lpfreq & 0xFF, 0x0F};
    }

    std::unique_ptr<CVxMICDoc> m_doc;
    std::unique_ptr<CDlgSubXover> dlg;
    std::vector<Sent> sent;
};

TEST_F(Xover, ControlsAndTextsOfTheDialogInBothLanguages)
{
    struct Texts {
        int lang;
        const char* exit;
        const char* hp;
        const char* lp;
    };
    for (const Texts& t : {Texts{0, "退出", "高  通", "低  通"}, Texts{1, "EXIT", "High Pass", "Low Pass"}}) {
        open(0, t.lang);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("XOVER"));
        EXPECT_EQ(dlg->objectName(), QStringLiteral("303"));
        EXPECT_EQ(child<QPushButton>(1)->text(), QString::fromUtf8(t.exit));
        EXPECT_TRUE(child<QPushButton>(1)->isDefault());
        EXPECT_EQ(child<QPushButton>(IDC_XOVER_HIGHPASS)->text(), QString::fromUtf8(t.hp));
        EXPECT_EQ(child<QPushButton>(IDC_XOVER_LOWPASS)->text(), QString::fromUtf8(t.lp));
        EXPECT_EQ(edit()->maxLength(), 20);
        const char* const* names = t.lang ? XoverTypeTextEng : XoverTypeTextChs;
        ASSERT_EQ(list()->count(), 25);
        EXPECT_EQ(list()->item(0)->text(), QString::fromUtf8(names[0]));
        EXPECT_EQ(list()->item(24)->text(), QString::fromUtf8(names[24]));
    }
}

TEST_F(Xover, OpensOnTheSelectedFilterWithItsRangeListAndFrequency)
{
    d().sub_hpfreq = 20, d().sub_hptype = 7;
    d().sub_lpfreq = 100, d().sub_lptype = 25;

    open(0);
    EXPECT_TRUE(child<QPushButton>(IDC_XOVER_HIGHPASS)->isChecked());
    EXPECT_FALSE(child<QPushButton>(IDC_XOVER_LOWPASS)->isChecked());
    EXPECT_EQ(dlg->HpMin(), 0);
    EXPECT_EQ(dlg->HpMax(), 100);
    // A high-pass at 14.7 Hz: the low-pass may start at 35.1 Hz, not lower.
    EXPECT_EQ(dlg->LpMin(), 65);
    EXPECT_EQ(dlg->LpMax(), 274);
    EXPECT_EQ(label(IDC_XOVER_RANGE_MIN), QStringLiteral("10.0Hz"));
    EXPECT_EQ(label(IDC_XOVER_RANGE_MAX), QStringLiteral("68.8Hz"));
    EXPECT_EQ(scroll()->minimum(), 0);
    EXPECT_EQ(scroll()->maximum(), 100);
    EXPECT_EQ(scroll()->value(), 20);
    EXPECT_EQ(edit()->text(), QStringLiteral("14.7Hz"));
    ASSERT_EQ(list()->count(), 25);
    EXPECT_EQ(list()->currentRow(), 7);
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(list()->item(row)->data(Qt::UserRole).toInt(), row);
    EXPECT_TRUE(sent.empty());

    open(1);
    EXPECT_TRUE(child<QPushButton>(IDC_XOVER_LOWPASS)->isChecked());
    ASSERT_EQ(list()->count(), 27);
    EXPECT_EQ(list()->currentRow(), 24);
    for (int row = 0; row < 27; ++row)
        EXPECT_EQ(list()->item(row)->data(Qt::UserRole).toInt(), row + 1);
    EXPECT_EQ(label(IDC_XOVER_RANGE_MIN), QStringLiteral("35.1Hz"));
    EXPECT_EQ(label(IDC_XOVER_RANGE_MAX), QStringLiteral("2000Hz"));
    EXPECT_EQ(scroll()->minimum(), 65);
    EXPECT_EQ(scroll()->maximum(), 274);
    EXPECT_EQ(scroll()->value(), 100);
    EXPECT_EQ(edit()->text(), QStringLiteral("68.8Hz"));
}

TEST_F(Xover, EveryScrollCodeMovesTheFrequencyByItsStepWithinTheRangeAndSends)
{
    struct Case {
        int sel;
        int from;
        int code;
        int pos;
        int expected;
    };
    // High-pass range 0..238 (low-pass at 1000 Hz), low-pass range 65..274.
    const Case cases[] = {
        {0, 100, SB_LINELEFT, 0, 99},
        {0, 100, SB_LINERIGHT, 0, 101},
        {0, 100, SB_PAGELEFT, 0, 95},
        {0, 100, SB_PAGERIGHT, 0, 105},
        {0, 100, SB_LEFT, 0, 95},
        {0, 100, SB_RIGHT, 0, 101},
        {0, 100, SB_THUMBTRACK, 150, 150},
        {0, 100, SB_THUMBPOSITION, 151, 151},
        {0, 100, SB_ENDSCROLL, 0, 100},
        {0, 2, SB_PAGELEFT, 0, 0},
        {0, 3, SB_LEFT, 0, 0},
        {0, 238, SB_RIGHT, 0, 238},
        {0, 236, SB_PAGERIGHT, 0, 238},
        {1, 66, SB_PAGELEFT, 0, 65},
        {1, 65, SB_LINELEFT, 0, 65},
        {1, 274, SB_LINERIGHT, 0, 274},
        {1, 200, SB_LEFT, 0, 195},
        {1, 200, SB_RIGHT, 0, 201},
    };
    for (const Case& c : cases) {
        d().sub_hpfreq = c.sel == 0 ? c.from : 20;
        d().sub_lpfreq = c.sel == 1 ? c.from : 238;
        open(c.sel);
        dlg->OnHScroll(c.code, c.pos);
        const int stored = c.sel ? d().sub_lpfreq : d().sub_hpfreq;
        EXPECT_EQ(stored, c.expected) << "code " << c.code << " from " << c.from;
        EXPECT_EQ(scroll()->value(), c.expected);
        EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[c.expected]));
        ASSERT_EQ(sent.size(), 1u) << "code " << c.code;
        EXPECT_EQ(sent[0].bytes, c.sel ? lpMessage() : hpMessage());
        EXPECT_EQ(sent[0].id, c.sel ? PARAM_SUB_LOWPASS : PARAM_SUB_HIGHPASS);
        EXPECT_EQ(QApplication::focusWidget(), scroll());
    }
}

TEST_F(Xover, KeysAndClicksOnTheScrollBarGiveTheirCodesAndEndScroll)
{
    d().sub_hpfreq = 100;
    d().sub_lpfreq = 238;
    open(0);
    scroll()->setFocus();
    struct Key {
        Qt::Key key;
        int expected;
    };
    // Home goes 5 down and End 1 up; each key sends once for its step and
    // once for the end of the scroll.
    for (const Key& k :
         {Key{Qt::Key_Home, 95}, Key{Qt::Key_End, 96}, Key{Qt::Key_Left, 95}, Key{Qt::Key_Right, 96},
          Key{Qt::Key_PageUp, 91}, Key{Qt::Key_PageDown, 96}, Key{Qt::Key_Up, 95}, Key{Qt::Key_Down, 96}}) {
        sent.clear();
        QTest::keyClick(scroll(), k.key);
        EXPECT_EQ(d().sub_hpfreq, k.expected) << k.key;
        EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[k.expected]));
        EXPECT_EQ(sent.size(), 2u) << k.key;
    }
    // A click on the right arrow: a step, and the end of the scroll.
    sent.clear();
    const QRect r = scroll()->rect();
    QTest::mouseClick(scroll(), Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y()));
    EXPECT_EQ(d().sub_hpfreq, 97);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Xover, EnterInTheFrequencyEditStoresTheTypedFrequencyWithinTheRange)
{
    struct Case {
        int sel;
        int hp;
        int lp;
        const char* typed;
        int expected;
    };
    const Case cases[] = {
        {0, 100, 274, "1.5k", 259}, {0, 100, 274, "1500", 259}, {0, 100, 274, "1.5K", 259},
        {0, 100, 274, "5", 0},      {0, 100, 274, "9", 1},      {0, 100, 274, "10", 1},
        {0, 100, 274, "10.0Hz", 1}, {0, 100, 274, "0", 0},      {0, 100, 200, "3000", 200},
        {1, 20, 100, "30000", 274}, {1, 20, 100, "20", 65},     {1, 150, 200, "100", 150},
        {1, 150, 200, "2k", 274},   {1, 20, 100, "-50", 65},
    };
    // A text that is no number (or none a double holds) changes nothing and
    // sends nothing.
    for (const char* typed : {"", "abc", "k5", "1e999", "nan", "inf"}) {
        for (int sel : {0, 1}) {
            d().sub_hpfreq = 100;
            d().sub_lpfreq = 200;
            open(sel);
            enter(QString::fromUtf8(typed));
            EXPECT_EQ(d().sub_hpfreq, 100) << typed;
            EXPECT_EQ(d().sub_lpfreq, 200) << typed;
            EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[sel ? 200 : 100])) << typed;
            EXPECT_TRUE(sent.empty()) << typed;
        }
    }
    for (const Case& c : cases) {
        d().sub_hpfreq = c.hp;
        d().sub_lpfreq = c.lp;
        open(c.sel);
        enter(QString::fromUtf8(c.typed));
        const int stored = c.sel ? d().sub_lpfreq : d().sub_hpfreq;
        EXPECT_EQ(stored, c.expected) << c.typed;
        EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[c.expected])) << c.typed;
        EXPECT_EQ(scroll()->value(), c.expected) << c.typed;
        ASSERT_EQ(sent.size(), 1u) << c.typed;
        EXPECT_EQ(sent[0].bytes, c.sel ? lpMessage() : hpMessage());
        // The other filter's range follows the new frequency.
        if (c.sel)
            EXPECT_EQ(dlg->HpMax(), std::min(c.expected, 274));
        else
            EXPECT_EQ(dlg->LpMin(), std::max(c.expected, 65));
        EXPECT_TRUE(dlg->isVisible()) << "Enter closed the dialog";
    }
}

TEST_F(Xover, EnterNeverPressesTheDefaultButtonAndCommitsOnlyTheEdit)
{
    d().sub_hpfreq = 100;
    open(0);
    bool accepted = false;
    QObject::connect(dlg.get(), &QDialog::accepted, [&] { accepted = true; });
    for (QWidget* w : {static_cast<QWidget*>(list()), static_cast<QWidget*>(scroll()),
                       static_cast<QWidget*>(child<QPushButton>(1)),
                       static_cast<QWidget*>(child<QPushButton>(IDC_XOVER_LOWPASS))}) {
        w->setFocus();
        edit()->setText(QStringLiteral("1000"));
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter);
    }
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(d().sub_hpfreq, 100);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(child<QPushButton>(IDC_XOVER_LOWPASS)->isChecked());

    // EXIT and Escape close it without sending.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    open(0);
    child<QPushButton>(1)->click();
    EXPECT_TRUE(dlg->result() == QDialog::Accepted);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Xover, RadioButtonsSwitchTheFilterAndTheTypeListSendsAtOnce)
{
    d().sub_hpfreq = 80, d().sub_hptype = 0;
    d().sub_lpfreq = 200, d().sub_lptype = 19;
    open(0);
    EXPECT_EQ(list()->currentRow(), 0);

    QTest::mouseClick(child<QPushButton>(IDC_XOVER_LOWPASS), Qt::LeftButton);
    EXPECT_EQ(d().sub_xoversel, 1);
    ASSERT_EQ(list()->count(), 27);
    EXPECT_EQ(list()->currentRow(), 18);
    EXPECT_EQ(list()->currentItem()->text(), QString::fromUtf8(XoverTypeText[19]));
    // The "flat" entry is offered only to the high-pass.
    EXPECT_NE(list()->item(0)->text(), QString::fromUtf8(XoverTypeText[0]));
    EXPECT_EQ(scroll()->minimum(), 80);
    EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[200]));
    EXPECT_TRUE(sent.empty());

    list()->setCurrentRow(26);
    EXPECT_EQ(d().sub_lptype, 27);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, lpMessage());

    sent.clear();
    QTest::mouseClick(child<QPushButton>(IDC_XOVER_HIGHPASS), Qt::LeftButton);
    EXPECT_EQ(d().sub_xoversel, 0);
    ASSERT_EQ(list()->count(), 25);
    EXPECT_EQ(scroll()->maximum(), 200);
    list()->setCurrentRow(24);
    EXPECT_EQ(d().sub_hptype, 24);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, hpMessage());
}

TEST_F(Xover, StoredValuesOutsideWhatTheDialogMakesShowValidRangesAndStayUntilEdited)
{
    // A high-pass above 2000 Hz and a low-pass below 35.1 Hz, as a file may hold.
    d().sub_hpfreq = 300, d().sub_hptype = 26;
    d().sub_lpfreq = 40, d().sub_lptype = 0;
    open(1);
    EXPECT_EQ(dlg->LpMin(), 274);
    EXPECT_EQ(dlg->LpMax(), 274);
    EXPECT_LE(scroll()->minimum(), scroll()->maximum());
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(d().sub_lpfreq, 40);
    EXPECT_EQ(d().sub_lptype, 0);
    EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[40]));

    open(0);
    EXPECT_EQ(dlg->HpMax(), 40);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(scroll()->value(), 40);
    EXPECT_EQ(d().sub_hpfreq, 300);
    EXPECT_TRUE(sent.empty());
    // The first edit brings the value into the range.
    dlg->OnHScroll(SB_LINELEFT, 0);
    EXPECT_EQ(d().sub_hpfreq, 40);

    // Indexes beyond the table are never used to look a label up.
    d().sub_hpfreq = 5000, d().sub_lpfreq = -7;
    open(0);
    EXPECT_EQ(dlg->HpMax(), 0);
    EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[394]));
    open(1);
    EXPECT_EQ(edit()->text(), QString::fromLatin1(FreqTextTable[0]));
}

}  // namespace
