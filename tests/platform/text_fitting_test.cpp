// Fitting texts into fixed rectangles, over the two fonts the program's
// builds draw with, texts of both languages and rectangles from roomy to
// too small: the chosen font fits every text, and it is the largest that
// does (one pixel larger does not fit), or the smallest allowed when none
// fits. Then the same for the combo box, the button and the edit, whose
// room is their own rectangle.
#include "TextFitting.h"

#include "QtTestApp.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSmallestPx = 8;  // the fitting's own default

struct FontCase {
    const char* family;
    int px;  // the control's font before fitting
};

const FontCase kFonts[] = {
    {"DejaVu Sans", 12},
    {"DejaVu Sans", 17},
    {"WenQuanYi Micro Hei", 12},
    {"WenQuanYi Micro Hei", 16},
};

struct TextCase {
    const char* name;
    QStringList texts;
};

std::vector<TextCase> Texts()
{
    return {
        {"English captions", {"Sing Subwoofer", "Stereo Triplet Echo", "ECHO&REV", "OFF"}},
        {"Chinese captions",
         {QString::fromUtf8("演唱超低音音量"), QString::fromUtf8("三抽头回声"), QString::fromUtf8("回声 95%"),
          QString::fromUtf8("关闭")}},
        {"one long word", {"Rev  Output Volume"}},
    };
}

QFont Base(const FontCase& f)
{
    QFont font(QString::fromLatin1(f.family));
    font.setPixelSize(f.px);
    return font;
}

int Widest(const QFont& font, const QStringList& texts)
{
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    return widest;
}

QFont WithPx(QFont f, int px)
{
    f.setPixelSize(px);
    return f;
}

// What a fitted font must be, for texts that had `base` before and get
// `width` pixels: every text fits and one pixel more would not; the base
// itself when it fits; the smallest allowed when nothing fits.
void ExpectLargestThatFits(const QFont& base, const QFont& chosen, const QStringList& texts, int width)
{
    const int basePx = QFontInfo(base).pixelSize();
    const int px = QFontInfo(chosen).pixelSize();
    EXPECT_EQ(QFontInfo(chosen).family(), QFontInfo(base).family());
    EXPECT_LE(px, basePx);
    if (Widest(base, texts) <= width) {
        EXPECT_EQ(px, basePx) << "the texts fit as they are";
        return;
    }
    if (Widest(WithPx(base, kSmallestPx), texts) > width) {
        EXPECT_EQ(px, kSmallestPx) << "nothing fits: the smallest";
        return;
    }
    EXPECT_LE(Widest(chosen, texts), width) << px << " px fits";
    EXPECT_GT(Widest(WithPx(base, px + 1), texts), width) << px + 1 << " px does not fit";
}

class TextFitting : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::qtTestApp("text_fitting_test");
        for (const FontCase& f : kFonts)
            ASSERT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(f.family))) << f.family;
    }
};

TEST_F(TextFitting, ChosenSizeFitsAndIsTheLargestThatDoes)
{
    for (const FontCase& f : kFonts) {
        const QFont base = Base(f);
        ASSERT_EQ(QFontInfo(base).family(), QString::fromLatin1(f.family));
        for (const TextCase& t : Texts()) {
            const int natural = Widest(base, t.texts);
            // Roomy, exact, a pixel short, then smaller shares, and too
            // small for any size.
            for (int width : {natural + 20, natural, natural - 1, natural * 9 / 10, natural * 3 / 4,
                              natural * 2 / 3, natural / 2, 10}) {
                SCOPED_TRACE(std::string(f.family) + " " + std::to_string(f.px) + " px, " + t.name + ", " +
                             std::to_string(width) + " px wide");
                ExpectLargestThatFits(base, plat::FontThatFits(base, t.texts, width), t.texts, width);
            }
        }
    }
}

// A control of one kind, fitted: the widget, and the room its style gives
// its text inside its rectangle.
struct Fitted {
    std::unique_ptr<QWidget> widget;
    int room;
};

struct ControlCase {
    const char* name;
    Fitted (*fit)(const QFont& base, const QStringList& texts, int width);
};

template <class W>
std::unique_ptr<W> Sized(const QFont& base, int width, int height)
{
    auto w = std::make_unique<W>();
    w->setFont(base);
    w->resize(width, height);
    return w;
}

const ControlCase kControls[] = {
    {"combo box",
     [](const QFont& base, const QStringList& texts, int width) {
         auto combo = Sized<QComboBox>(base, width, 22);
         combo->addItems(texts);
         plat::FitComboFont(*combo);
         const int room = plat::ComboTextRoom(*combo);
         return Fitted{std::move(combo), room};
     }},
    {"button",
     [](const QFont& base, const QStringList& texts, int width) {
         auto button = Sized<QPushButton>(base, width, 22);
         plat::FitButtonFont(*button, texts);
         const int room = plat::ButtonTextRoom(*button);
         return Fitted{std::move(button), room};
     }},
    {"edit",
     [](const QFont& base, const QStringList& texts, int width) {
         auto edit = Sized<QLineEdit>(base, width, 20);
         plat::FitEditFont(*edit, texts);
         const int room = plat::EditTextRoom(*edit);
         return Fitted{std::move(edit), room};
     }},
};

// The controls: each at sizes of the program's rectangles and smaller, its
// texts fitted into the room its style gives them inside its rectangle.
TEST_F(TextFitting, ControlsTakeTheLargestFontTheirRectangleHolds)
{
    for (const ControlCase& control : kControls) {
        for (const FontCase& f : kFonts) {
            const QFont base = Base(f);
            for (const TextCase& t : Texts()) {
                for (int width : {200, 130, 100, 80, 60, 40}) {
                    SCOPED_TRACE(std::string(control.name) + ", " + f.family + " " + std::to_string(f.px) +
                                 " px, " + t.name + ", " + std::to_string(width) + " px wide");
                    const Fitted fitted = control.fit(base, t.texts, width);
                    EXPECT_LE(fitted.room, width) << "the room lies inside the rectangle";
                    ExpectLargestThatFits(base, fitted.widget->font(), t.texts, fitted.room);
                }
            }
        }
    }
}

// A fitted control grows back to its own font when its texts get shorter.
TEST_F(TextFitting, AControlFittedAgainGrowsBackForShorterTexts)
{
    for (const FontCase& f : kFonts) {
        SCOPED_TRACE(std::string(f.family) + " " + std::to_string(f.px) + " px");
        const QFont base = Base(f);
        QLineEdit edit;
        edit.setFont(base);
        edit.resize(70, 20);
        const QStringList longTexts{QString::fromUtf8("演唱超低音音量 Sing Subwoofer")};
        plat::FitEditFont(edit, longTexts);
        EXPECT_LT(QFontInfo(edit.font()).pixelSize(), f.px);
        const QStringList shortTexts{QStringLiteral("OFF")};
        plat::FitEditFont(edit, shortTexts);
        ExpectLargestThatFits(base, edit.font(), shortTexts, plat::EditTextRoom(edit));
        EXPECT_EQ(QFontInfo(edit.font()).pixelSize(), f.px);
    }
}

}  // namespace
