// Control wrappers: attached to the controls a host dialog created from its
// records, they put and get each property by its dispatch id.
#include "CHfader.h"
#include "CKeyshift.h"
#include "CVfader.h"
#include "CZelList.h"

#include "activex/ControlHost.h"
#include "activex/DlgInit.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QApplication& app()
{
    return testsupport::qtTestApp("wrappers_test");
}

// The control modules are built next to the other libraries of the tree.
QString modulePath(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"))
        .absoluteFilePath(QStringLiteral("lib%1.so").arg(QLatin1String(name)));
}

QString dlgInitDir()
{
    return QStringLiteral(SONVARA_SOURCE_DIR "/app/res/dlginit/en");
}

// A stand-in for the MIC page and the effect panel: the controls created by
// class id from the dialogs' records, each named after its dialog id.
class HostDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(m_regDir.isValid());
        qputenv("SONVARA_CONTROL_REGISTRY", (m_regDir.path() + "/controls.reg").toLocal8Bit());
        ax::ControlHost host;
        for (const char* m : {"Hfader", "Vfader", "Bandgrid", "Keyshift"}) {
            QString error;
            ASSERT_EQ(host.registerModule(modulePath(m), &error), ax::S_OK)
                << m << ": " << error.toStdString();
        }
        create(295, 1687, CHfader().ClassId());
        create(295, 1641, CVfader().ClassId());
        create(295, 1613, CZelList().ClassId());
        create(312, 1718, CKeyshift().ClassId());
    }
    void TearDown() override { qunsetenv("SONVARA_CONTROL_REGISTRY"); }

    void create(int dialog, int id, const QUuid& clsid)
    {
        QString error;
        const auto records = ax::readDlgInitFile(ax::dlgInitFileName(dlgInitDir(), dialog), &error);
        ASSERT_TRUE(records.has_value()) << error.toStdString();
        const auto stream = ax::controlStream(*records, id);
        ASSERT_TRUE(stream.has_value()) << id;
        ax::ControlHost host;
        ax::ActiveXControl* c = host.createControl(clsid, &m_dialog, &*stream, nullptr, &error);
        ASSERT_NE(c, nullptr) << error.toStdString();
        c->setObjectName(QString::number(id));
    }

    QTemporaryDir m_regDir;
    // Made after the application exists.
    std::unique_ptr<QWidget> m_dialogOwner = (app(), std::make_unique<QWidget>());
    QWidget& m_dialog = *m_dialogOwner;
};

TEST_F(HostDialog, AttachFindsTheControlByDialogId)
{
    CHfader h;
    CZelList z;
    EXPECT_FALSE(h.IsAttached());
    EXPECT_TRUE(h.Attach(&m_dialog, 1687));
    EXPECT_TRUE(h.IsAttached());
    EXPECT_EQ(h.control()->identity().name, QStringLiteral("Hfader"));
    EXPECT_FALSE(z.Attach(&m_dialog, 1999));
    EXPECT_FALSE(z.IsAttached());
    // A detached wrapper reaches nothing and reads zero.
    z.SetPoscur(4);
    EXPECT_EQ(z.GetPoscur(), 0);
    EXPECT_TRUE(z.Attach(&m_dialog, 1613));
    EXPECT_EQ(z.GetCountlist(), 7);  // from the dialog's record
    EXPECT_EQ(z.GetPoscur(), 0);
}

struct Call {
    const char* name;
    int id;  // dialog id of the control
    std::function<void(CAxWrapper&)> set;
    int dispid;
    QVariant expected;
    std::function<QVariant(CAxWrapper&)> get;
};

std::vector<Call> calls()
{
    auto H = [](auto f) { return [f](CAxWrapper& w) { f(static_cast<CHfader&>(w)); }; };
    auto V = [](auto f) { return [f](CAxWrapper& w) { f(static_cast<CVfader&>(w)); }; };
    auto Z = [](auto f) { return [f](CAxWrapper& w) { f(static_cast<CZelList&>(w)); }; };
    auto K = [](auto f) { return [f](CAxWrapper& w) { f(static_cast<CKeyshift&>(w)); }; };
    auto HG = [](auto f) { return [f](CAxWrapper& w) { return QVariant(f(static_cast<CHfader&>(w))); }; };
    auto VG = [](auto f) { return [f](CAxWrapper& w) { return QVariant(f(static_cast<CVfader&>(w))); }; };
    auto ZG = [](auto f) { return [f](CAxWrapper& w) { return QVariant(f(static_cast<CZelList&>(w))); }; };
    auto KG = [](auto f) { return [f](CAxWrapper& w) { return QVariant(f(static_cast<CKeyshift&>(w))); }; };
    return {
        {"Hfader.SetPos", 1687, H([](CHfader& w) { w.SetPos(7); }), 1, 7,
         HG([](CHfader& w) { return w.GetPos(); })},
        {"Hfader.SetMin", 1687, H([](CHfader& w) { w.SetMin(-3); }), 2, -3,
         HG([](CHfader& w) { return w.GetMin(); })},
        {"Hfader.SetMax", 1687, H([](CHfader& w) { w.SetMax(33); }), 3, 33,
         HG([](CHfader& w) { return w.GetMax(); })},
        {"Hfader.SetCtrltype", 1687, H([](CHfader& w) { w.SetCtrltype(2); }), 4, 2,
         HG([](CHfader& w) { return int(w.GetCtrltype()); })},
        {"Hfader.SetCtrlenable", 1687, H([](CHfader& w) { w.SetCtrlenable(0); }), 5, 0,
         HG([](CHfader& w) { return int(w.GetCtrlenable()); })},
        {"Vfader.SetPos", 1641, V([](CVfader& w) { w.SetPos(-5); }), 1, -5,
         VG([](CVfader& w) { return w.GetPos(); })},
        {"Vfader.SetCtrltype", 1641, V([](CVfader& w) { w.SetCtrltype(3); }), 2, 3,
         VG([](CVfader& w) { return w.GetCtrltype(); })},
        {"Vfader.SetMin", 1641, V([](CVfader& w) { w.SetMin(-400); }), 3, -400,
         VG([](CVfader& w) { return w.GetMin(); })},
        {"Vfader.SetMax", 1641, V([](CVfader& w) { w.SetMax(120); }), 4, 120,
         VG([](CVfader& w) { return w.GetMax(); })},
        {"Vfader.SetCtrlenable", 1641, V([](CVfader& w) { w.SetCtrlenable(false); }), 5, 0,
         VG([](CVfader& w) { return int(w.GetCtrlenable()); })},
        {"ZelList.SetPoscur", 1613, Z([](CZelList& w) { w.SetPoscur(3); }), 1, 3,
         ZG([](CZelList& w) { return int(w.GetPoscur()); })},
        {"ZelList.SetCountlist", 1613, Z([](CZelList& w) { w.SetCountlist(5); }), 2, 5,
         ZG([](CZelList& w) { return int(w.GetCountlist()); })},
        {"ZelList.SetBandwidth", 1613, Z([](CZelList& w) { w.SetBandwidth("0.500#"); }), 3,
         QStringLiteral("0.500#"), ZG([](CZelList& w) { return w.GetBandwidth(); })},
        {"ZelList.SetGain", 1613, Z([](CZelList& w) { w.SetGain("-3.0dB#"); }), 4, QStringLiteral("-3.0dB#"),
         ZG([](CZelList& w) { return w.GetGain(); })},
        {"ZelList.SetType", 1613, Z([](CZelList& w) { w.SetType("LS#HS#"); }), 5, QStringLiteral("LS#HS#"),
         ZG([](CZelList& w) { return w.GetType(); })},
        {"ZelList.SetFreq", 1613, Z([](CZelList& w) { w.SetFreq("250Hz#"); }), 6, QStringLiteral("250Hz#"),
         ZG([](CZelList& w) { return w.GetFreq(); })},
        {"ZelList.SetSelflag", 1613, Z([](CZelList& w) { w.SetSelflag(false); }), 7, 0,
         ZG([](CZelList& w) { return int(w.GetSelflag()); })},
        {"ZelList.SetTitle", 1613, Z([](CZelList& w) { w.SetTitle(QStringLiteral("类型#频率#增益#带宽#")); }),
         8, QStringLiteral("类型#频率#增益#带宽#"), ZG([](CZelList& w) { return w.GetTitle(); })},
        {"ZelList.SetTopwidth", 1613, Z([](CZelList& w) { w.SetTopwidth(9); }), 9, 9,
         ZG([](CZelList& w) { return w.GetTopwidth(); })},
        {"Keyshift.SetPitval", 1718, K([](CKeyshift& w) { w.SetPitval(12); }), 1, 12,
         KG([](CKeyshift& w) { return w.GetPitval(); })},
        {"Keyshift.SetCtrlenable", 1718, K([](CKeyshift& w) { w.SetCtrlenable(0); }), 2, 0,
         KG([](CKeyshift& w) { return w.GetCtrlenable(); })},
    };
}

std::unique_ptr<CAxWrapper> wrapperFor(int id)
{
    switch (id) {
    case 1687: return std::make_unique<CHfader>();
    case 1641: return std::make_unique<CVfader>();
    case 1613: return std::make_unique<CZelList>();
    default: return std::make_unique<CKeyshift>();
    }
}

TEST_F(HostDialog, EverySetterPutsItsDispatchIdAndTheGetterReadsItBack)
{
    for (const Call& c : calls()) {
        auto w = wrapperFor(c.id);
        ASSERT_TRUE(w->Attach(&m_dialog, c.id)) << c.name;
        w->control()->setModifiedFlag(false);
        c.set(*w);
        // Texts compare as texts; numbers, flags included, as integers.
        auto same = [&](const QVariant& v) {
            return c.expected.typeId() == QMetaType::QString ? v.toString() == c.expected.toString()
                                                             : v.toLongLong() == c.expected.toLongLong();
        };
        EXPECT_TRUE(same(w->control()->getProperty(c.dispid))) << c.name;
        EXPECT_TRUE(same(c.get(*w))) << c.name;
        EXPECT_TRUE(w->control()->isModified()) << c.name;
    }
}

TEST_F(HostDialog, SixteenBitRowSelectsTheFourthBandRow)
{
    CZelList z;
    ASSERT_TRUE(z.Attach(&m_dialog, 1613));
    z.control()->resize(300, 150);
    z.SetCountlist(6);
    z.SetPoscur(3);
    EXPECT_EQ(z.control()->getProperty(1).toInt(), 3);
    // 6 rows on 146 pixels: row 3 lies between y 83 and 104.
    const QImage img = z.control()->grab().toImage();
    const QColor fill(img.pixel(280, 93));
    EXPECT_EQ(fill, QColor(14, 55, 205));
    EXPECT_NE(QColor(img.pixel(280, 72)), QColor(14, 55, 205));
}

TEST_F(HostDialog, DisabledFaderKeepsItsPictureAndIgnoresTheMouse)
{
    for (bool enabled : {true, false}) {
        CHfader h;
        ASSERT_TRUE(h.Attach(&m_dialog, 1687));
        ax::ActiveXControl* c = h.control();
        c->resize(186, 22);
        h.SetMin(0);
        h.SetMax(10);
        h.SetPos(0);
        h.SetCtrlenable(1);
        const QImage before = c->grab().toImage();
        h.SetCtrlenable(enabled ? 1 : 0);
        EXPECT_EQ(c->grab().toImage(), before);
        int events = 0;
        const int cookie = c->advise([&](int, const QList<qint32>&) { ++events; });
        // Drag the thumb (x 8 ... 20 at pos 0) to the right.
        const QPoint from(14, 10), to(90, 10);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(c, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &release);
        c->unadvise(cookie);
        if (enabled) {
            EXPECT_GT(events, 0);
            EXPECT_GT(h.GetPos(), 0);
        } else {
            EXPECT_EQ(events, 0);
            EXPECT_EQ(h.GetPos(), 0);
        }
    }
}

TEST_F(HostDialog, WrapperLetsGoWhenTheControlIsDestroyed)
{
    CKeyshift k;
    ASSERT_TRUE(k.Attach(&m_dialog, 1718));
    delete k.control();
    EXPECT_FALSE(k.IsAttached());
    k.SetPitval(3);  // reaches nothing, harms nothing
    EXPECT_EQ(k.GetPitval(), 0);
}

TEST_F(HostDialog, CreateControlMakesAnInstanceByClassId)
{
    CKeyshift k;
    QWidget host;
    ASSERT_TRUE(k.CreateControl(&host, 1718));
    EXPECT_EQ(k.control()->objectName(), QStringLiteral("1718"));
    EXPECT_EQ(k.GetPitval(), 7);
    k.SetPitval(2);
    EXPECT_EQ(k.GetPitval(), 2);
}

}  // namespace
