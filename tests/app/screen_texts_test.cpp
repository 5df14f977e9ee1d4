// No text a user must read is cut: every dialog in both languages, the main
// window with each channel page, and the channel pages of every model
// profile in the states that show their longest texts. And the measuring
// itself finds the cut texts users met.
#include "flow_harness.h"
#include "page_harness.h"

#include "CDlg1701Sub.h"
#include "CDlgMicEffect.h"
#include "ChannelPageTable.h"
#include "FreqTables.h"
#include "ModelProfile.h"
#include "ScreenCatalog.h"
#include "TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <set>

namespace {

void ExpectNothingCut(const QString& name, QWidget& screen)
{
    for (const textfit::CutText& cut : textfit::FindCutTexts(screen))
        ADD_FAILURE() << name.toStdString() << ": " << cut.Describe().toStdString();
}

// The measuring finds what users met: a label cut under its edit, combo items
// cut in their box, a check box's caption, a centred caption cut on both
// sides, a list whose columns need a horizontal scroll bar; and passes the
// same texts with room.
TEST(ScreenTexts, MeasuringFindsCutTexts)
{
    flowtest::App();
    struct Case {
        const char* what;
        std::function<QWidget*(QWidget&, int width)> make;
    };
    const Case cases[] = {
        {"label",
         [](QWidget& p, int w) {
             auto* l = new QLabel(QStringLiteral("User complement Code"), &p);
             l->setGeometry(0, 0, w, 20);
             return l;
         }},
        {"combo items",
         [](QWidget& p, int w) {
             auto* c = new QComboBox(&p);
             c->addItems({QStringLiteral("Gradually"), QStringLiteral("Immediately ")});
             c->setGeometry(0, 0, w, 24);
             return c;
         }},
        {"check box",
         [](QWidget& p, int w) {
             auto* c = new QCheckBox(QStringLiteral("AUTO LOCK"), &p);
             c->setGeometry(0, 0, w, 20);
             return c;
         }},
        {"centred button caption",
         [](QWidget& p, int w) {
             auto* b = new QPushButton(QStringLiteral(" 6dB Butterworth"), &p);
             b->setGeometry(0, 0, w, 16);
             return b;
         }},
        {"list columns",
         [](QWidget& p, int w) {
             auto* t = new QTableWidget(1, 2, &p);
             t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("48dB Link-Riley")));
             t->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1000Hz")));
             t->setColumnWidth(0, w / 3);
             t->setColumnWidth(1, w / 3);
             t->setGeometry(0, 0, w, 80);
             return t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget narrow;
        QWidget* cut = c.make(narrow, 60);
        narrow.resize(400, 100);
        narrow.show();
        QApplication::processEvents();
        EXPECT_FALSE(textfit::FindCutTexts(*cut).empty());
        QWidget wide;
        QWidget* whole = c.make(wide, 360);
        wide.resize(400, 100);
        wide.show();
        QApplication::processEvents();
        for (const textfit::CutText& t : textfit::FindCutTexts(*whole))
            ADD_FAILURE() << t.Describe().toStdString();
    }
}

class ScreenTextsProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.started); }
    flowtest::TestEnv env;
    flowtest::BoxRecorder boxes;
    flowtest::RunningApp run;
};

TEST_F(ScreenTextsProgram, EveryDialogInBothLanguages)
{
    std::set<QString> seen;
    for (const APPLANG lang : {LANG_CHS, LANG_ENG})
        screens::VisitDialogs(*run.view(), lang, [&](const QString& name, QWidget& screen) {
            seen.insert(name);
            ExpectNothingCut(name, screen);
        });
    // The screens where users met cut texts were looked at.
    for (const char* name : {"device_settings_eng", "system_ir_codes_eng", "sub_crossover_eng",
                             "device_settings_chs", "system_ir_codes_chs", "sub_crossover_chs"})
        EXPECT_TRUE(seen.count(QString::fromLatin1(name))) << name;
}

TEST_F(ScreenTextsProgram, MainWindowWithEveryPage)
{
    int seen = 0;
    screens::VisitMainWindow(*run.view(), [&](const QString& name, QWidget& screen) {
        ++seen;
        ExpectNothingCut(name, screen);
    });
    EXPECT_GT(seen, 0);
}

// The effect panel's mix box at every mix, echo alone to reverb alone, in
// both languages ("ECHO&REV" is the longest).
TEST_F(ScreenTextsProgram, EffectMixTextsInBothLanguages)
{
    auto* panel = run.view()->findChild<CDlgMicEffect*>();
    ASSERT_NE(panel, nullptr);
    auto* mix = panel->findChild<QLineEdit*>(QString::number(IDC_EFFECT_MIX_TEXT));
    ASSERT_NE(mix, nullptr);
    const APPLANG was = ver_lang;
    for (const APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        for (int m = 0; m <= 20; ++m) {
            run.doc()->m_data.eff_mix = m;
            panel->RefreshPanel();
            QApplication::processEvents();
            ExpectNothingCut(QStringLiteral("effect mix %1, language %2").arg(m).arg(int(lang)), *mix);
        }
    }
    ver_lang = was;
}

// The SUB page of every profile with each crossover type on its buttons.
TEST(ScreenTexts, SubPageCrossoverCaptionsOfEveryProfile)
{
    for (const ModelProfile* profile : kAllProfiles) {
        SCOPED_TRACE(profile->buildName);
        pagetest::Page p(PAGE_SUB, *profile);
        ASSERT_TRUE(p.ok);
        ver_lang = profile->startVerLang == 0 ? LANG_CHS : LANG_ENG;
        for (int type = 0; type < XOVER_TYPE_COUNT; ++type) {
            p.d().sub_lptype = type;
            p.d().sub_hptype = type;
            p.reload();
            QApplication::processEvents();
            ExpectNothingCut(QStringLiteral("sub page, crossover type %1").arg(type), *p.page);
        }
    }
}

}  // namespace
