// Compares a drawn picture with the one kept beside the tests (the folder
// SONVARA_PICTURES_DIR names): every colour channel (and alpha) within 1.
// With SONVARA_WRITE_PICTURES=<folder> it writes the picture there instead;
// with SONVARA_REDRAW_KEPT_PICTURES=1 over the kept one, to redraw the kept
// pictures on purpose.
#pragma once

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifndef SONVARA_PICTURES_DIR
#define SONVARA_PICTURES_DIR "."
#endif

// Largest difference of one channel between two pictures of one size, and where.
inline int MaxChannelDifference(const QImage& a, const QImage& b, QPoint* at)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d =
                std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                          std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
            if (d > worst) {
                worst = d;
                *at = QPoint(x, y);
            }
        }
    }
    return worst;
}

// False when no picture of that name is kept (a picture added since): the
// caller checks that some were compared.
inline bool ExpectLikeKeptPicture(const QImage& drawn, const QString& file)
{
    const QImage got = drawn.convertToFormat(QImage::Format_ARGB32);
    QByteArray writeTo = qgetenv("SONVARA_WRITE_PICTURES");
    if (writeTo.isEmpty() && !qEnvironmentVariableIsEmpty("SONVARA_REDRAW_KEPT_PICTURES"))
        writeTo = SONVARA_PICTURES_DIR;
    if (!writeTo.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(writeTo));
        EXPECT_TRUE(got.save(QDir(QString::fromLocal8Bit(writeTo)).filePath(file)));
        return true;
    }
    QImage want(QDir(QStringLiteral(SONVARA_PICTURES_DIR)).filePath(file));
    if (want.isNull())
        return false;
    want = want.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(want.size(), got.size()) << file.toStdString();
    if (want.size() != got.size())
        return true;
    QPoint at;
    EXPECT_LE(MaxChannelDifference(want, got, &at), 1)
        << file.toStdString() << " at " << at.x() << "," << at.y()
        << " (a picture changed on purpose is redrawn with SONVARA_REDRAW_KEPT_PICTURES=1)";
    return true;
}

// Pictures of whole screens are kept for the default build only: the other
// builds draw other art and texts. True for that build, and for any build
// while pictures are being written.
inline bool ScreensKeptFor(const char* buildName)
{
    return std::strcmp(buildName, "reference") == 0 || !qEnvironmentVariableIsEmpty("SONVARA_WRITE_PICTURES");
}

// A screen of `buildName` against its kept picture screen_<build>_<name>.png;
// a missing picture fails.
inline void ExpectLikeKeptScreen(const QImage& drawn, const char* buildName, const QString& name)
{
    const QString file = QStringLiteral("screen_%1_%2.png").arg(QLatin1String(buildName), name);
    EXPECT_TRUE(ExpectLikeKeptPicture(drawn, file)) << "no kept picture " << file.toStdString();
}
