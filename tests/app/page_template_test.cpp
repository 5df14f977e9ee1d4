// What every channel page takes from the template, checked on all five
// pages and in every model profile: control rectangles, reload order, lock
// enabling, faders that ignore keys while locked or inapplicable, the band
// editor's per-page variants, the band-width rule, graph colours, and
// pictures of the pages against kept ones.
#include "page_harness.h"

#include "FreqTables.h"
#include "ModelProfile.h"
#include "PageArt.h"
#include "ParamIds.h"
#include "PictureCompare.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

using pagetest::Page;

const ModelProfile* const kProfiles[] = {&kProfileVeltro11, &kProfileOrvane10, &kProfileVeltro12};

std::string Name(int page, const ModelProfile& prof)
{
    return ChannelPageName(page).toStdString() + "/" + prof.buildName;
}

ax::ActiveXControl* Hosted(Page& p, int id)
{
    return p.child<ax::ActiveXControl>(id);
}

TEST(PageTemplate, ControlsAtTheirRectanglesInEveryProfile)
{
    struct Spot {
        const ModelProfile* profile;
        int page;
        int id;
        QRect rect;
    };
    // Rectangles as the pages' layouts give them, a few per page and profile.
    const Spot spots[] = {
        {&kProfileVeltro11, PAGE_MIC, 1746, QRect(0, 282, 35, 388)},
        {&kProfileOrvane10, PAGE_MIC, 1746, QRect(0, 280, 35, 388)},
        {&kProfileVeltro11, PAGE_MIC, IDC_FREQ_EDIT, QRect(535, 293, 70, 16)},
        {&kProfileOrvane10, PAGE_MIC, IDC_FREQ_EDIT, QRect(495, 293, 72, 18)},
        {&kProfileOrvane10, PAGE_MIC, IDC_BW_EDIT, QRect(680, 293, 75, 18)},
        {&kProfileVeltro12, PAGE_MIC, IDC_BW_EDIT, QRect(730, 293, 70, 18)},
        {&kProfileVeltro11, PAGE_MIC, 1641, QRect(148, 483, 45, 195)},
        {&kProfileVeltro11, PAGE_MIC, 1044, QRect(285, 457, 57, 18)},
        {&kProfileVeltro11, PAGE_MUSIC, 1740, QRect(0, 282, 35, 388)},
        {&kProfileOrvane10, PAGE_MUSIC, 1740, QRect(0, 280, 35, 388)},
        {&kProfileVeltro11, PAGE_MUSIC, IDC_GAIN_EDIT, QRect(473, 460, 60, 18)},
        {&kProfileOrvane10, PAGE_MUSIC, IDC_GAIN_EDIT, QRect(473, 444, 60, 18)},
        {&kProfileOrvane10, PAGE_MUSIC, 1678, QRect(483, 475, 38, 175)},
        {&kProfileOrvane10, PAGE_MUSIC, IDC_BW_EDIT, QRect(720, 292, 70, 18)},
        {&kProfileVeltro12, PAGE_MUSIC, IDC_BW_EDIT, QRect(725, 292, 70, 18)},
        {&kProfileVeltro11, PAGE_MUSIC, 1614, QRect(55, 290, 365, 110)},
        {&kProfileVeltro11, PAGE_MUSIC, 1704, QRect(223, 537, 25, 18)},
        {&kProfileVeltro11, PAGE_MUSIC, 1703, QRect(252, 665, 186, 20)},
        {&kProfileVeltro11, PAGE_MUSIC, 1697, QRect(360, 480, 60, 18)},
        {&kProfileVeltro11, PAGE_MAIN, 1818, QRect(0, 282, 35, 388)},
        {&kProfileOrvane10, PAGE_MAIN, 1818, QRect(0, 280, 35, 388)},
        {&kProfileOrvane10, PAGE_MAIN, IDC_FREQ_EDIT, QRect(495, 293, 72, 18)},
        {&kProfileVeltro11, PAGE_MAIN, IDC_FREQ_EDIT, QRect(535, 293, 72, 18)},
        {&kProfileVeltro11, PAGE_MAIN, 1819, QRect(75, 483, 45, 195)},
        {&kProfileVeltro11, PAGE_MAIN, 1045, QRect(63, 460, 57, 18)},
        {&kProfileVeltro11, PAGE_MAIN, IDC_GAIN_EDIT, QRect(472, 460, 57, 18)},
        {&kProfileOrvane10, PAGE_CENTER, IDC_FREQ_EDIT, QRect(495, 290, 84, 18)},
        {&kProfileVeltro11, PAGE_SUB, IDC_SET0DB, QRect(470, 653, 73, 30)},
        {&kProfileVeltro11, PAGE_SUB, 1689, QRect(410, 332, 200, 22)},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << Name(s.page, *s.profile) << " control " << s.id);
        Page p(s.page, *s.profile);
        ASSERT_TRUE(p.ok);
        QWidget* w = p.child(s.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), s.rect);
    }
    // Every page and profile: every control of the table stands where the
    // table puts it (a combo box at its closed height), the graph at its
    // frame, the graph origin at (130, 64).
    for (const ModelProfile* prof : kProfiles) {
        for (int i = 0; i < PAGE_COUNT; ++i) {
            SCOPED_TRACE(Name(i, *prof));
            Page p(i, *prof);
            ASSERT_TRUE(p.ok);
            const ChannelPageSpec& spec = *PageSpecOf(i);
            for (const PagePlace& place : spec.places) {
                QWidget* w = p.child(place.id);
                ASSERT_NE(w, nullptr) << place.id;
                const QRect want = PlaceOf(spec, *prof, place.id);
                if (qobject_cast<QComboBox*>(w)) {
                    EXPECT_EQ(w->geometry().topLeft(), want.topLeft()) << place.id;
                } else {
                    EXPECT_EQ(w->geometry(), want) << place.id;
                }
            }
            EXPECT_EQ(p.child(spec.graphFrameId)->geometry(), QRect(90, 55, 840, 230));
            EXPECT_EQ(p.page->GraphOrigin(), QPoint(130, 64));
            EXPECT_EQ(p.child<QLabel>(IDC_BYPASS_LABEL)->text(), PageTextsOf(*prof).bypassLabel);
            // The type combo's items come from the dialog records of the
            // profile's language.
            auto* combo = p.child<QComboBox>(spec.typeComboId);
            ASSERT_EQ(combo->count(), 4);
            EXPECT_EQ(combo->itemText(1),
                      prof->builtinLang == 1 ? QStringLiteral("HighShelf") : QStringLiteral("高通"));
            EXPECT_EQ(p.page->BandList().GetCountlist(), spec.bandCount);
        }
    }
}

TEST(PageTemplate, ReloadOrderOfEachPage)
{
    using S = PageStep;
    const std::vector<PageStep> want[PAGE_COUNT] = {
        {S::BandControls, S::BandList, S::Balance, S::Levels, S::Limiter, S::Curve, S::Feedback},
        {S::BandControls, S::BandList, S::Levels, S::Curve, S::Feedback},
        {S::BandControls, S::BandList, S::Levels, S::Feedback, S::Curve},
        {S::BandControls, S::BandList, S::Crossover, S::Limiter, S::PhaseDelay, S::Levels, S::Curve,
         S::Feedback},
        {S::BandControls, S::BandList, S::Levels, S::Curve, S::Feedback},
    };
    for (int i = 0; i < PAGE_COUNT; ++i) {
        SCOPED_TRACE(i);
        Page p(i);
        ASSERT_TRUE(p.ok);
        const int before = p.page->ActivationCount();
        p.page->OnSetActive();
        EXPECT_EQ(p.page->LastActivation(), want[i]);
        EXPECT_EQ(p.page->ActivationCount(), before + 1);
    }
}

// The lock byte of each page: levels bit 0 and EQ bit 1 of mic_lockmask on
// MIC and CENTER, of music_lockmask elsewhere; feedback bit 3 of
// mic_lockmask everywhere; the band list follows the EQ lock on MIC, MUSIC
// and MAIN only; the bypass is never disabled.
TEST(PageTemplate, EnablingByTheLockBytes)
{
    for (int i = 0; i < PAGE_COUNT; ++i) {
        SCOPED_TRACE(i);
        Page p(i);
        ASSERT_TRUE(p.ok);
        const ChannelPageSpec& spec = *PageSpecOf(i);
        const bool onMic = i == PAGE_MIC || i == PAGE_CENTER;
        const bool listFollows = i == PAGE_MIC || i == PAGE_MUSIC || i == PAGE_MAIN;
        struct Case {
            BYTE mic, music;
            bool eq, feedback;
        };
        const Case cases[] = {
            {0x00, 0x00, true, true},
            {BYTE(onMic ? 0x02 : 0x00), BYTE(onMic ? 0x00 : 0x02), false, true},
            {BYTE(onMic ? 0x00 : 0x02), BYTE(onMic ? 0x02 : 0x00), true, true},
            {0x08, 0x00, true, false},
            {0x00, 0x08, true, true},
            {0x01, 0x01, true, true},
        };
        p.d().BandSet(spec.eqChannel).eqtype[0] = 0;
        *p.d().BandSet(spec.eqChannel).eqcur = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.mic) << "/" << int(c.music));
            p.d().mic_lockmask = c.mic;
            p.d().music_lockmask = c.music;
            p.reload();
            EXPECT_EQ(p.child<QComboBox>(spec.typeComboId)->isEnabled(), c.eq);
            for (int id : {int(IDC_GAIN_EDIT), int(IDC_FREQ_EDIT), int(IDC_BW_EDIT), int(IDC_SET0DB)})
                EXPECT_EQ(p.child(id)->isEnabled(), c.eq) << id;
            for (int id : {spec.gainFaderId, spec.freqFaderId, spec.bwFaderId}) {
                EXPECT_EQ(Hosted(p, id)->getProperty(5).toInt() != 0, c.eq) << id;
                EXPECT_EQ(Hosted(p, id)->focusPolicy() != Qt::NoFocus, c.eq) << id;
            }
            EXPECT_EQ(Hosted(p, spec.bandListId)->isEnabled(), listFollows ? c.eq : true);
            EXPECT_EQ(p.child(IDC_FEEDBACK_COMBO)->isEnabled(), c.feedback);
            EXPECT_TRUE(p.child(spec.bypassId)->isEnabled());
            EXPECT_TRUE(Hosted(p, spec.tabBarId)->isEnabled());
        }
        // The bypass still toggles and sends under the EQ lock.
        p.d().mic_lockmask = p.d().music_lockmask = 0x02;
        p.reload();
        const int was = p.d().*spec.bypass;
        QTest::mouseClick(p.child<QPushButton>(spec.bypassId), Qt::LeftButton);
        EXPECT_EQ(p.d().*spec.bypass, was ? 0 : 1);
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].id, spec.bypassMessage);
        EXPECT_EQ(p.sent[0].bytes.back(), was ? 0 : 1);
    }
}

// A key on a gain, frequency or bandwidth fader that is disabled (locked EQ,
// flat band, or a bandwidth that does not apply) sends nothing and changes
// nothing; such a fader takes no keyboard focus.
TEST(PageTemplate, DisabledEqFadersIgnoreKeys)
{
    for (const ModelProfile* prof : kProfiles) {
        const bool byType = prof->bandWidthRule == BandWidthRule::ByFilterType;
        for (int i = 0; i < PAGE_COUNT; ++i) {
            SCOPED_TRACE(Name(i, *prof));
            Page p(i, *prof);
            ASSERT_TRUE(p.ok);
            const ChannelPageSpec& spec = *PageSpecOf(i);
            const EqBandSet b = p.d().BandSet(spec.eqChannel);
            BYTE& lock = spec.levelsOnMicLock ? p.d().mic_lockmask : p.d().music_lockmask;
            struct Case {
                const char* name;
                BYTE lock;
                int type;
                std::vector<int> faders;
            };
            const std::vector<Case> cases = {
                {"locked EQ", 0x02, 0, {spec.gainFaderId, spec.freqFaderId, spec.bwFaderId}},
                {"flat band", 0x00, 3, {spec.gainFaderId, spec.freqFaderId, spec.bwFaderId}},
                {"shelf bandwidth", 0x00, byType ? 3 : 1, {spec.bwFaderId}},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                lock = c.lock;
                *b.eqcur = 0;
                b.eqtype[0] = c.type;
                b.eqbw[0] = 18;
                b.eqgain[0] = 140;
                b.eqfreq[0] = 300;
                p.reload();
                for (int id : c.faders) {
                    SCOPED_TRACE(id);
                    ax::ActiveXControl* f = Hosted(p, id);
                    ASSERT_NE(f, nullptr);
                    EXPECT_EQ(f->focusPolicy(), Qt::NoFocus);
                    QTest::mouseClick(f, Qt::LeftButton);
                    EXPECT_NE(p.page->focusWidget(), f);
                    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_A})
                        QTest::keyClick(f, k);
                    EXPECT_TRUE(p.sent.empty());
                    EXPECT_EQ(b.eqbw[0], 18);
                    EXPECT_EQ(b.eqgain[0], 140);
                    EXPECT_EQ(b.eqfreq[0], 300);
                }
            }
            // An enabled fader still edits with its keys.
            lock = 0;
            b.eqtype[0] = 0;
            p.reload();
            QTest::keyClick(Hosted(p, spec.bwFaderId), Qt::Key_Up);
            EXPECT_EQ(b.eqbw[0], 19);
            EXPECT_FALSE(p.sent.empty());
        }
    }
}

// After a frequency or bandwidth fader event the MUSIC page puts the thumb at
// the limited value and takes the focus; MIC and MAIN give the frequency
// fader the focus; the Centre page neither.
TEST(PageTemplate, BandEditorVariantsOfEachPage)
{
    for (int i = 0; i < PAGE_COUNT; ++i) {
        SCOPED_TRACE(i);
        Page p(i);
        ASSERT_TRUE(p.ok);
        const ChannelPageSpec& spec = *PageSpecOf(i);
        const EqBandSet b = p.d().BandSet(spec.eqChannel);
        *b.eqcur = 0;
        b.eqtype[0] = 1;  // high shelf: 238..394
        b.eqfreq[0] = 300;
        p.reload();
        p.edit(IDC_GAIN_EDIT)->setFocus();
        ax::ActiveXControl* freq = Hosted(p, spec.freqFaderId);
        p.page->OnClickInFreq(0, 100);
        EXPECT_EQ(b.eqfreq[0], 238);
        EXPECT_EQ(p.page->FreqFader().GetPos() == 238, spec.freqFaderMovesBack);
        EXPECT_EQ(p.page->focusWidget() == freq, spec.freqFaderTakesFocus);
        EXPECT_EQ(spec.freqFaderMovesBack, i == PAGE_MUSIC);
        EXPECT_EQ(spec.freqFaderTakesFocus, i != PAGE_CENTER);

        b.eqtype[0] = 0;
        p.reload();
        p.edit(IDC_GAIN_EDIT)->setFocus();
        p.page->OnClickInBandwidth(0, 0);
        EXPECT_EQ(b.eqbw[0], 2);
        EXPECT_EQ(p.page->BwFader().GetPos() == 2, spec.bwFaderMovesBack);
        EXPECT_EQ(p.page->focusWidget() == Hosted(p, spec.bwFaderId), spec.bwFaderTakesFocus);
        EXPECT_EQ(spec.bwFaderMovesBack, i == PAGE_MUSIC);
        EXPECT_EQ(spec.bwFaderTakesFocus, i == PAGE_MUSIC || i == PAGE_SUB);
    }
}

// Under the band-width rule "by filter type" shelves take codes 14..41 and
// their bandwidth is editable, on every page.
TEST(PageTemplate, BandwidthRuleByFilterType)
{
    struct Case {
        const char* name;
        int type, bw;
        std::function<void(Page&)> act;
        int wantType, wantBw;
        int wantBwMin;
        int wantFreqMin, wantFreqMax;
        bool sends;
    };
    auto selType = [](int t) {
        return [t](Page& p) {
            auto* combo = p.child<QComboBox>(p.page->Spec().typeComboId);
            combo->setCurrentIndex(t);
            p.page->OnSelChangeBandType();
        };
    };
    const std::vector<Case> cases = {
        {"reload raises a shelf's narrow code", 1, 5, [](Page&) {}, 1, 14, 14, 238, 394, false},
        {"reload keeps a flat band's code", 3, 1, [](Page&) {}, 3, 1, 2, 35, 394, false},
        {"PEQ to low shelf raises the code", 0, 5, selType(2), 2, 14, 14, 35, 238, true},
        {"shelf to PEQ keeps a code in range", 1, 20, selType(0), 0, 20, 2, 35, 394, true},
        {"bandwidth fader on a shelf stops at 14", 2, 20, [](Page& p) { p.page->OnClickInBandwidth(0, 5); },
         2, 14, 14, 35, 238, true},
        {"typed bandwidth on a shelf is stored as typed", 1, 20,
         [](Page& p) { p.enter(IDC_BW_EDIT, "0.02"); }, 1, OctToBwCode(0.02), 14, 238, 394, true},
    };
    for (int i = 0; i < PAGE_COUNT; ++i) {
        Page p(i, kProfileVeltro12);
        ASSERT_TRUE(p.ok);
        const EqBandSet b = p.d().BandSet(p.page->Spec().eqChannel);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << i << ": " << c.name);
            p.d().mic_lockmask = p.d().music_lockmask = 0;
            *b.eqcur = 0;
            b.eqtype[0] = c.type;
            b.eqbw[0] = c.bw;
            b.eqfreq[0] = 238;
            p.reload();
            c.act(p);
            EXPECT_EQ(b.eqtype[0], c.wantType);
            EXPECT_EQ(b.eqbw[0], c.wantBw);
            EXPECT_EQ(p.page->BwFader().GetMin(), c.wantBwMin);
            EXPECT_EQ(p.page->FreqMin(), c.wantFreqMin);
            EXPECT_EQ(p.page->FreqMax(), c.wantFreqMax);
            EXPECT_EQ(p.edit(IDC_BW_EDIT)->isEnabled(), c.wantType != 3);
            EXPECT_EQ(p.sent.size(), c.sends ? 1u : 0u);
        }
    }
    // Under the fixed range a shelf's bandwidth stays disabled, its text shown.
    for (const ModelProfile* prof : {&kProfileVeltro11, &kProfileOrvane10}) {
        Page p(PAGE_MIC, *prof);
        ASSERT_TRUE(p.ok);
        p.d().mic_eqcur = 0;
        p.d().mic_eqtype[0] = 1;
        p.d().mic_eqbw[0] = 5;
        p.reload();
        EXPECT_FALSE(p.edit(IDC_BW_EDIT)->isEnabled());
        EXPECT_EQ(p.edit(IDC_BW_EDIT)->text(), BwCodeToText(5));
        EXPECT_EQ(p.page->BwFader().GetPos(), 100);
        EXPECT_EQ(p.d().mic_eqbw[0], 5);
    }
}

// The graph of each page in its own colours: curve pen, fill and grid.
TEST(PageTemplate, GraphColoursOfEachPage)
{
    // Each page's own colours, written out here rather than read from the
    // page table, so a wrong entry in that table shows.
    struct Colours {
        int page;
        QRgb grid;
        QRgb curve;
        QColor fill;  // with its alpha
    };
    const Colours pages[] = {
        {PAGE_MIC, qRgb(105, 105, 105), qRgb(252, 199, 5), QColor(252, 199, 5, 150)},
        {PAGE_MUSIC, qRgb(100, 100, 100), qRgb(0, 0, 255), QColor(43, 68, 235, 170)},
        {PAGE_CENTER, qRgb(100, 100, 100), qRgb(222, 16, 123), QColor(222, 16, 123, 150)},
        {PAGE_SUB, qRgb(100, 100, 100), qRgb(204, 153, 255), QColor(204, 153, 255, 150)},
        {PAGE_MAIN, qRgb(105, 105, 105), qRgb(100, 199, 5), QColor(100, 199, 5, 150)},
    };
    for (const Colours& c : pages) {
        SCOPED_TRACE(ChannelPageName(c.page).toStdString());
        Page p(c.page);
        ASSERT_TRUE(p.ok);
        const EqBandSet b = p.d().BandSet(p.page->Spec().eqChannel);
        for (int k = 0; k < b.count; ++k)
            b.eqtype[k] = 3;
        b.eqtype[0] = 0, b.eqgain[0] = 248, b.eqfreq[0] = 200, b.eqbw[0] = 30;
        p.reload();
        const QImage img = p.page->GraphImage();
        ASSERT_EQ(img.size(), QSize(760, 211));
        auto count = [&img](QRgb c) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
            return n;
        };
        EXPECT_GT(count(c.grid), 100);
        EXPECT_GT(count(c.curve), 100);
        // No other page's curve colour shows.
        for (const Colours& other : pages) {
            if (other.curve != c.curve) {
                EXPECT_EQ(count(other.curve), 0) << ChannelPageName(other.page).toStdString();
            }
        }
        // Under the peak the fill blends the page's fill colour into the
        // graph's ground: it leans toward the fill's own hue.
        const QPoint peak = p.page->MarkerRects()[0].center() - p.page->GraphOrigin() + QPoint(0, 40);
        const QColor under = img.pixelColor(peak);
        const auto strongest = [](const QColor& c) {
            return c.red() >= c.green() && c.red() >= c.blue() ? 0 : (c.green() >= c.blue() ? 1 : 2);
        };
        EXPECT_EQ(strongest(under), strongest(c.fill)) << under.name().toStdString();
        // There, off the grid, it is the fill laid over the ground RGB(8, 7, 20)
        // (each channel within 1 of the rounded blend).
        const auto over = [&c](int fill, int ground) {
            return (fill * c.fill.alpha() + ground * (255 - c.fill.alpha()) + 127) / 255;
        };
        EXPECT_NEAR(under.red(), over(c.fill.red(), 8), 1);
        EXPECT_NEAR(under.green(), over(c.fill.green(), 7), 1);
        EXPECT_NEAR(under.blue(), over(c.fill.blue(), 20), 1);
        // And the page hands the graph painter these very colours.
        const ChannelPageSpec& spec = *PageSpecOf(c.page);
        EXPECT_EQ(spec.gridColour.rgb(), c.grid);
        EXPECT_EQ(spec.curveColour.rgb(), c.curve);
        EXPECT_EQ(spec.fillColour, c.fill);
    }
}

// The page draws its background picture tiled from its corner, as the
// picture itself drawn with drawTiledPixmap, and the graph over it, in both
// languages, in every profile; also on a page larger than the picture.
TEST(PageTemplate, BackgroundAsThePictureTiled)
{
    for (const ModelProfile* prof : kProfiles) {
        for (int i = 0; i < PAGE_COUNT; ++i) {
            Page p(i, *prof);
            ASSERT_TRUE(p.ok) << Name(i, *prof);
            for (QWidget* child : p.page->findChildren<QWidget*>())
                child->hide();
            p.page->resize(1030, 720);
            for (int lang : {LANG_CHS, LANG_ENG}) {
                ver_lang = static_cast<APPLANG>(lang);
                p.page->OnSetActive();
                QImage want(p.page->size(), QImage::Format_RGB32);
                {
                    QPainter painter(&want);
                    const int id = BackgroundOf(p.page->Spec(), *prof, lang == LANG_ENG);
                    painter.drawTiledPixmap(want.rect(), PaintPageBitmap(*prof, id));
                    painter.drawImage(p.page->GraphOrigin(), p.page->GraphImage());
                }
                const QImage shot = p.page->grab().toImage().convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(shot, want) << Name(i, *prof) << (lang == LANG_ENG ? " en" : " zh");
            }
            ver_lang = LANG_CHS;
        }
    }
}

// The pages as a person sees them, in both interface languages, against the
// pictures kept of them (every channel within 1).
TEST(PageTemplate, PicturesOfThePagesAsKept)
{
    if (!ScreensKeptFor(kCurrentProfile.buildName))
        GTEST_SKIP() << "pictures of the screens are kept for the default build only";
    for (int i : {PAGE_MIC, PAGE_MUSIC, PAGE_MAIN}) {
        Page p(i);
        ASSERT_TRUE(p.ok);
        const EqBandSet b = p.d().BandSet(p.page->Spec().eqChannel);
        const int types[] = {2, 0, 0, 1, 0, 3, 0};
        for (int k = 0; k < b.count; ++k) {
            b.eqtype[k] = types[k];
            b.eqfreq[k] = 60 + k * 45;
            b.eqgain[k] = 128 + ((k % 2) ? -40 : 50);
            b.eqbw[k] = 14 + k;
        }
        *b.eqcur = 1;
        p.d().mic_vol = 20, p.d().eff_vol = 18, p.d().music_vol = 24, p.d().music_balance = 15;
        p.d().music_delay = 20, p.d().music_limiter = 0x86, p.d().fbk_level = 2;
        p.d().main_vol = 28, p.d().main_musicvol = 22, p.d().main_directvol = 0, p.d().main_effvol = 15;
        for (int lang : {LANG_CHS, LANG_ENG}) {
            ver_lang = static_cast<APPLANG>(lang);
            p.page->OnSetActive();
            ExpectLikeKeptScreen(p.page->grab().toImage(), kCurrentProfile.buildName,
                                 QStringLiteral("page_%1_%2")
                                     .arg(ChannelPageName(i).toLower(), lang == LANG_ENG ? "en" : "zh"));
        }
        ver_lang = LANG_CHS;
    }
}

}  // namespace
