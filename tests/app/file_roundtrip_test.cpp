// Every kind of file the program writes opens and saves back byte for byte,
// for a data model holding the factory presets and an effect with values
// beyond the rows' slider ranges (what the unit sends for its factory data):
// no reader alters what the program wrote.
#include "CodeFiles.h"
#include "ConfigFileFormat.h"
#include "DeviceBlocks.h"
#include "DocFile.h"
#include "EffectPresetFile.h"
#include "LinkGlobals.h"
#include "MemoryFile.h"
#include "ModelProfile.h"
#include "PresetSlotFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The factory data, the current effect taken from factory preset 0 (Rev
// Highpass 93, first tap phase 5), the effect select of slot 27 (reverb type
// 21), and code tables of the unit's.
std::unique_ptr<CVxDATA> UnitLikeModel()
{
    auto d = std::make_unique<CVxDATA>();
    d->InitData();
    d->preset_cur = 0;
    d->InitEffData();
    d->eff_type = d->preset_type[27];
    d->eff_cursub = 36;
    for (int i = 0; i < IR_BLOCK_LEN; ++i)
        d->ir_code[i] = static_cast<BYTE>(0x30 + i);
    for (int i = 0; i < CRS_SET_LEN; ++i)
        d->crs_set[i] = static_cast<BYTE>(0xA0 + i);
    for (int i = 0; i < CODE_TRAVEL; ++i)
        d->crs_code[i] = static_cast<BYTE>(0x81 + i);
    return d;
}

std::vector<BYTE> MemoryRecords(const CVxDATA& d, int count)
{
    std::vector<BYTE> r(static_cast<size_t>(MEMFILE_RECORD) * count);
    for (int k = 0; k < count; ++k)
        PackMemoryRecord(d, k, r.data() + static_cast<size_t>(MEMFILE_RECORD) * k);
    return r;
}

// One file kind: what the program writes for a model, and what it makes of
// the file's bytes when it opens them (false: refused).
struct FileKind {
    const char* name;
    std::function<QByteArray(const CVxDATA&)> write;
    std::function<bool(const QByteArray&, CVxDATA&)> open;
};

QByteArray MemoryFileOf(const CVxDATA& d, bool all)
{
    const std::vector<BYTE> r = MemoryRecords(d, all ? MEM_COUNT : 1);
    return BuildMemoryFile(r.data(), all);
}

// A memory file's records go to the unit as they are; what the program
// saves back is what the unit then sends, which is the records again.
bool OpenMemoryFile(const QByteArray& bytes, std::vector<BYTE>& records, bool& all)
{
    const MemoryFileContent c = ParseMemoryFile(bytes);
    records.assign(c.records.begin(), c.records.end());
    all = c.all;
    return c.ok;
}

const std::vector<FileKind>& Kinds()
{
    static const std::vector<FileKind> kinds = {
        {"document (.dm)", [](const CVxDATA& d) { return StoreDocData(d); },
         [](const QByteArray& b, CVxDATA& d) { return LoadDocData(b, d) == DocLoadResult::Ok; }},
        {"effect-preset slot file (.epf)", [](const CVxDATA& d) { return BuildPresetSlotFile(d, ModelName); },
         [](const QByteArray& b, CVxDATA& d) {
             if (!IsPresetSlotFile(b, ModelName))
                 return false;
             LoadPresetSlotFile(b, d);
             return true;
         }},
        {"effect-preset record file (.epf)", [](const CVxDATA& d) { return epf::PackRecordFile(d); },
         [](const QByteArray& b, CVxDATA& d) { return epf::UnpackRecordFile(d, b); }},
        {"configuration file (.cgf)",
         [](const CVxDATA& d) {
             ConfigBlock block{};
             d.Config2Buf(block.data());
             return BuildConfigImage(block);
         },
         [](const QByteArray& b, CVxDATA& d) {
             ConfigBlock block{};
             if (!ParseConfigImage(b, block))
                 return false;
             ApplyConfigBlock(d, block);
             return true;
         }},
        {"IR code file (.icd)", [](const CVxDATA& d) { return BuildCodeFile(kIrdaCodeFile, d.ir_code); },
         [](const QByteArray& b, CVxDATA& d) { return ParseCodeFile(kIrdaCodeFile, b, d.ir_code); }},
        {"serial code file (.scd)",
         [](const CVxDATA& d) {
             BYTE block[CRS_BLOCK_LEN];
             PackCrsBlock(d, block);
             return BuildCodeFile(kSerialCodeFile, block);
         },
         [](const QByteArray& b, CVxDATA& d) {
             BYTE block[CRS_BLOCK_LEN];
             if (!ParseCodeFile(kSerialCodeFile, b, block))
                 return false;
             UnpackCrsBlock(d, block);
             return true;
         }},
    };
    return kinds;
}

}  // namespace

TEST(FileRoundTrip, EveryFileTheProgramWritesOpensAndSavesBackByteIdentical)
{
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        const auto model = UnitLikeModel();
        for (const FileKind& k : Kinds()) {
            SCOPED_TRACE(std::string(k.name) + (lang == LANG_ENG ? ", English" : ", Chinese"));
            const QByteArray written = k.write(*model);
            ASSERT_FALSE(written.isEmpty());
            // Opened into the program's own model, and into a fresh one.
            for (bool fresh : {false, true}) {
                auto opened = fresh ? std::make_unique<CVxDATA>() : std::make_unique<CVxDATA>(*model);
                ASSERT_TRUE(k.open(written, *opened));
                EXPECT_EQ(k.write(*opened), written) << (fresh ? "fresh model" : "same model");
            }
        }
    }
    ver_lang = LANG_CHS;
}

TEST(FileRoundTrip, MemoryFilesOpenAndSaveBackByteIdentical)
{
    const auto model = UnitLikeModel();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? ".amf" : ".mf");
        const QByteArray written = MemoryFileOf(*model, all);
        std::vector<BYTE> records;
        bool readAll = false;
        ASSERT_TRUE(OpenMemoryFile(written, records, readAll));
        EXPECT_EQ(readAll, all);
        EXPECT_EQ(BuildMemoryFile(records.data(), readAll), written);
    }
}

// The factory presets themselves survive the files that carry them whole:
// what a reader puts into the model is the factory value, row by row.
TEST(FileRoundTrip, FactoryPresetsComeBackUnchangedFromTheRecordFileAndTheDocument)
{
    const auto factory = UnitLikeModel();
    auto fromRecord = std::make_unique<CVxDATA>();
    std::memset(fromRecord->preset_subval, 0, sizeof fromRecord->preset_subval);
    std::memset(fromRecord->preset_type, 0, sizeof fromRecord->preset_type);
    ASSERT_TRUE(epf::UnpackRecordFile(*fromRecord, epf::PackRecordFile(*factory)));
    for (int k = 0; k < epf::RECORD_COUNT; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(fromRecord->preset_type[k], factory->preset_type[k]);
        for (int p = 0; p < epf::RECORD_PARAM_COUNT; ++p)
            EXPECT_EQ(fromRecord->preset_subval[k][p], factory->preset_subval[k][p]) << "row " << p;
    }
    EXPECT_EQ(fromRecord->preset_subval[0][36], 93);
    EXPECT_EQ(fromRecord->preset_subval[0][38], 5);
    EXPECT_EQ(fromRecord->preset_type[21], 0x0F);

    auto fromDoc = std::make_unique<CVxDATA>();
    ASSERT_EQ(LoadDocData(StoreDocData(*factory), *fromDoc), DocLoadResult::Ok);
    EXPECT_EQ(fromDoc->eff_type, 0x15);
    for (int row = 0; row < EFF_SUB_COUNT; ++row)
        EXPECT_EQ(fromDoc->sub_val[row], factory->sub_val[row]) << "row " << row;
}
