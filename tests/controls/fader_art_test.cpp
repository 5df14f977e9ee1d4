// The faders' skin pictures stay exactly as drawn: a digest of every track
// and thumb picture of both modules, kept from the drawing they were made with.
#include "HfaderCtrl.h"
#include "VfaderCtrl.h"

#include "QtTestApp.h"

#include <QCryptographicHash>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct KeptPicture {
    const char* module;
    int id;
    const char* md5;  // of the RGB bytes, row by row
};

const KeptPicture kKept[] = {
    {"Vfader", 201, "7f9496dccbcf9a18151e726735f630ad"}, {"Vfader", 202, "1d23b399a07bfdadf04e2055f0481662"},
    {"Vfader", 203, "32fef294d394bf0b02529583908a4cec"}, {"Vfader", 204, "1d23b399a07bfdadf04e2055f0481662"},
    {"Vfader", 205, "c9bb4062c1a30edf9556cbdd3123ea3c"}, {"Vfader", 206, "1d23b399a07bfdadf04e2055f0481662"},
    {"Vfader", 207, "f0b493426a58ff536de5305e365ca0e1"}, {"Vfader", 208, "1d23b399a07bfdadf04e2055f0481662"},
    {"Vfader", 209, "94fc73192f96c906bffa5f7515f5e43a"}, {"Vfader", 210, "51c040100985b55377089f9fa224a0be"},
    {"Hfader", 202, "ad4938542e59ad01635a2bb5a4ade549"}, {"Hfader", 203, "74b1bd950b5246e0027636d06b3ba795"},
    {"Hfader", 204, "6c58ddc0eaf67bd0bf56cf7699362b40"}, {"Hfader", 205, "947a6c18b35e3c2807b0edc6fdd2b2cf"},
    {"Hfader", 206, "67f09fa6c08e61e171727789a7531ff9"}, {"Hfader", 207, "ccaf618f7e8f4cd2a52b5cd925652998"},
};

QByteArray Digest(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QCryptographicHash h(QCryptographicHash::Md5);
    for (int y = 0; y < rgb.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3));
    return h.result().toHex();
}

TEST(FaderArt, EverySkinPictureIsDrawnAsKept)
{
    testsupport::qtTestApp("fader_art_test");
    for (const KeptPicture& k : kKept) {
        SCOPED_TRACE(testing::Message() << k.module << " " << k.id);
        const ax::BitmapTable& table =
            std::string(k.module) == "Vfader" ? vfader::Parts::bitmaps() : hfader::Parts::bitmaps();
        ASSERT_TRUE(table.contains(k.id));
        EXPECT_EQ(Digest(table.bitmap(k.id)).toStdString(), k.md5);
    }
    // Every picture of both tables has its kept digest.
    for (const auto& [name, table] :
         {std::pair{"Vfader", &vfader::Parts::bitmaps()}, std::pair{"Hfader", &hfader::Parts::bitmaps()}}) {
        for (int id = 0; id < 1000; ++id) {
            if (!table->contains(id) || id == 1)  // 1 is the toolbox icon, not skin art
                continue;
            bool kept = false;
            for (const KeptPicture& k : kKept)
                kept = kept || (std::string(k.module) == name && k.id == id);
            EXPECT_TRUE(kept) << "{\"" << name << "\", " << id << ", \""
                              << Digest(table->bitmap(id)).toStdString() << "\"},";
        }
    }
}

}  // namespace
