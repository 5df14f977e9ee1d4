// A skinned control whose window is disabled shows its picture greyed out,
// every module alike; enabling it again brings the colours back, and the
// controls' own enable property leaves the picture as it is.
#include "activex/ActiveXControl.h"
#include "activex/ControlModule.h"
#include "activex/ControlHost.h"

#include "QtTestApp.h"
#include "TestArtifacts.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One row for each skinned module: where to load it, which class to ask for and the size at which
// it is pictured. A new skinned control joins the test through a new row in kModules.
struct Module {
    const char* name;
    const char* path;
    const char* clsid;
    QSize size;
    int enableDispid;  // the control's own enable property, 0 when it has none
};

const Module kModules[] = {
    {"Hfader", HFADER_MODULE_PATH, "{51FED8A0-F764-4AF2-97CE-C821735212CF}", {190, 22}, 5},
    {"Vfader", VFADER_MODULE_PATH, "{810499A7-6C6A-485C-8FDB-CF7B61700095}", {38, 171}, 5},
    {"Bandgrid", BANDGRID_MODULE_PATH, "{EEB73E69-E0E1-46F0-8839-B2635326D463}", {304, 70}, 0},
    {"Keyshift", KEYSHIFT_MODULE_PATH, "{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71F}", {260, 20}, 2},
    {"Pagebar2", PAGEBAR2_MODULE_PATH, "{343CD8F1-4040-4A96-A948-12EB4C78A38E}", {35, 388}, 0},
    {"Pagebar", PAGEBAR_MODULE_PATH, "{32A55DB7-67C5-40A0-BDCB-A5F391252244}", {35, 300}, 0},
};

// Resolves the module's exported DllGetClassObject, asks it for the factory of the row's class and
// casts the new object to a control. A missing export, a refused class or an object of another
// type gives null, which the test stops at before the first use.
std::unique_ptr<ax::ActiveXControl> Create(const Module& m)
{
    auto get = reinterpret_cast<ax::DllGetClassObjectFn>(
        ax::moduleSymbol(QString::fromUtf8(m.path), "DllGetClassObject"));
    if (!get)
        return nullptr;
    const QUuid clsid(QString::fromLatin1(m.clsid));
    ax::ClassFactory* factory = nullptr;
    if (ax::failed(get(&clsid, &factory)) || !factory)
        return nullptr;
    std::unique_ptr<ax::ActiveXControl> c(
        qobject_cast<ax::ActiveXControl*>(factory->createInstance(nullptr)));
    if (c)
        c->resize(m.size);
    return c;
}

// Drops any alpha and fixes the pixel format, so that two pictures compare by colour alone.
QImage Picture(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool AllGrey(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return false;
        }
    return true;
}

int MeanGrey(const QImage& img)
{
    long long sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qGray(img.pixel(x, y));
    // The divisor is at least 1, so an empty image gives 0 instead of a division by zero.
    return static_cast<int>(sum / std::max(1, img.width() * img.height()));
}

TEST(DisabledLook, DisabledWindowGreysThePictureOfEveryControl)
{
    testsupport::qtTestApp("disabled_look_test");
    // Each control live and, beside it, disabled.
    QImage sheet(1100, 400, QImage::Format_RGB32);
    sheet.fill(QColor(26, 50, 77));
    QPainter sp(&sheet);
    int x = 4, y = 4, rowHeight = 0;
    for (const Module& m : kModules) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<ax::ActiveXControl> c = Create(m);
        ASSERT_NE(c, nullptr);
        const QImage live = Picture(*c);
        // If the enabled picture were grey already, the check on the disabled one would pass
        // without proving anything.
        ASSERT_FALSE(AllGrey(live)) << "the skin has colour to lose";

        c->setEnabled(false);
        const QImage off = Picture(*c);
        EXPECT_TRUE(AllGrey(off));
        // Both means are integers, so less than live + 1 allows equal brightness but nothing
        // brighter.
        EXPECT_LT(MeanGrey(off), MeanGrey(live) + 1) << "greyed, not lit up";

        c->setEnabled(true);
        EXPECT_EQ(Picture(*c), live);

        // The controls' own enable property only stops the input.
        if (m.enableDispid) {
            ASSERT_EQ(c->putProperty(m.enableDispid, QVariant::fromValue<qint32>(0)), ax::S_OK);
            EXPECT_EQ(Picture(*c), live);
        }
        // Starts a new row when the pair would not fit. With pictures of the table's sizes,
        // Bandgrid arrives at x = 492 and needs 492 + 608 + 12 = 1112 of 1100 pixels, so it goes
        // to x = 4, y = 4 + 171 + 8 = 183.
        if (x + 2 * live.width() + 12 > sheet.width()) {
            x = 4;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        sp.drawImage(x, y, live);
        sp.drawImage(x + live.width() + 4, y, off);
        x += 2 * live.width() + 16;
        rowHeight = std::max(rowHeight, live.height());
    }
    // The painter must let go of the image before it is saved.
    sp.end();
    const QString dir = testsupport::artifactDir();
    if (!dir.isEmpty())
        sheet.save(dir + QStringLiteral("/controls_disabled_look.png"));
}

}  // namespace
