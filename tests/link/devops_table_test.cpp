// Every device operation against the emulated unit on a pseudo-terminal: the
// bytes the PC writes and the result with a prompt unit, with a silent unit,
// with the command frame unacknowledged and with a block missing mid-stream,
// and that nothing is written while not connected.
#include <gtest/gtest.h>

#include "DeviceBlocks.h"
#include "DeviceOps.h"
#include "LineSync.h"
#include "LinkGlobals.h"
#include "SendQueue.h"
#include "Sonlink.h"
#include "TestClock.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using unitsim::UnitOnPort;
using Bytes = std::vector<uint8_t>;

namespace {

// The expected streams are spelled with these numbers, so they do not move when the code under
// test sends another control byte. PROBE opens ConnectDevice and FunAutoSearch; the other
// operations open with REQ.
constexpr BYTE REQ = 0x3F, PROBE = 0xF3, CONT = 0x86, ABORT = 0xF9;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Repeat(BYTE b, int n)
{
    return Bytes(static_cast<size_t>(n), b);
}

// The command frame of the main program's object (type 6, address 20).
Bytes Frame(const Bytes& data)
{
    BYTE out[256];
    const int n = BuildCommandFrame(6, 20, data.data(), static_cast<int>(data.size()), out);
    return Bytes(out, out + n);
}

Bytes Of(const BYTE* p, int n)
{
    return Bytes(p, p + n);
}

// A recognisable object for the operations to send from.
void PrepareObject(CVxDATA& d)
{
    d.connected = 1;
    // These numbers come back in the expected frames: memory 5 in {0x50, 0x2A, 5}, preset 3 in
    // {0x58, 0x12, 3, mix}, the two masks in the lock frames. A change here needs the same change
    // in Cases().
    d.mem_cur = 5;
    d.preset_cur = 3;
    d.mic_lockmask = 0x05;
    d.music_lockmask = 0x09;
    // Shorter than the four characters a lock frame carries, so the lock cases also cover the
    // padding: '1', '2', ' ', ' '.
    std::strcpy(d.lockcode, "12");
    std::strcpy(d.unlockcode, "12");
    std::strcpy(d.sysmancode, "0000");
    std::strcpy(d.mem_name[MEM_COUNT], "ABCDEFGHIJKLMNOPQRST");  // full width
    std::memcpy(d.preset_stagename, "Preset sixteen16", 16);
    d.eff_prevtype = 0x20;
    d.eff_type = 0x2A;
    d.eff_mix = 7;
    d.msgbuf[3] = 0x0A;  // a byte left by an earlier message, never sent as the mix
    d.msgbuf[7] = 0x00;
    for (int i = 0; i < 16; ++i)
        d.crs_set[i] = static_cast<BYTE>(0x40 + i);
}

// The 48 bytes run from 0x80 to 0xAF with no two alike, so a dropped, repeated or shifted byte
// shows in the comparison.
Bytes IrBlock()
{
    Bytes b(IR_BLOCK_LEN);
    for (int i = 0; i < IR_BLOCK_LEN; ++i)
        b[static_cast<size_t>(i)] = static_cast<uint8_t>(0x80 + i);
    return b;
}

Bytes CrsBlock()
{
    Bytes b(CRS_BLOCK_LEN);
    for (int i = 0; i < CRS_BLOCK_LEN; ++i)
        b[static_cast<size_t>(i)] = static_cast<uint8_t>(0x10 + i);
    return b;
}

// Called once for the operation and again for the expected stream, so it has to give the same
// bytes each time; a default CVxDATA must pack alike on both calls.
Bytes ConfigBlock()
{
    Bytes b(CONFIG_BLOCK_LEN, 0);
    CVxDATA d;
    PackConfigBlock(d, b.data());
    b[1] = 20;  // mic_maxvol
    return b;
}

Bytes SysmanChange()
{
    return {0x56, 0x3E, 0x00, 0x00, '0', '0', '0', '0', '1', '2', '3', '4'};
}

Bytes EepromData()
{
    return {0xDE, 0xAD, 0xBE, 0xEF};
}

// Memory records as a memory file holds them: memory 1 used, the rest
// empty; the index bytes deliberately wrong.
std::vector<BYTE> MemoryRecords()
{
    std::vector<BYTE> recs(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0);
    CVxDATA d;
    std::strcpy(d.mem_name[MEM_COUNT], "Loaded memory one");
    // Memory 1 is the second record, hence the offset. The others stay zero, and a zero in byte 1
    // is what MemoryLoadBlocks takes for an empty memory.
    PackMemoryRecord(d, 1, recs.data() + MEMFILE_RECORD_LEN);
    // Done after the packing, so that record 1 has a wrong index too. A load that copied the index
    // from the file would send 0x77 and fail.
    for (int k = 0; k < MEM_COUNT; ++k)
        recs[static_cast<size_t>(MEMFILE_RECORD_LEN * k)] = 0x77;
    return recs;
}

// The bytes a memory file write sends for records (index byte = place).
Bytes MemoryLoadBlocks(const std::vector<BYTE>& recs, int count, int firstIndex)
{
    Bytes out;
    for (int i = 0; i < count; ++i) {
        Bytes rec(recs.begin() + MEMFILE_RECORD_LEN * i, recs.begin() + MEMFILE_RECORD_LEN * (i + 1));
        // The full load numbers its records 0 to 29. The single load passes 5, the current memory,
        // although the record comes from place 1 of the file.
        rec[0] = static_cast<uint8_t>(firstIndex + i);
        // An empty memory goes out as two bytes, index and zero. With only memory 1 in use the
        // full load is 29 * 2 + MEM_IMAGE_LEN bytes.
        const size_t n = rec[1] ? static_cast<size_t>(MEM_IMAGE_LEN) : 2u;
        out.insert(out.end(), rec.begin(), rec.begin() + static_cast<long>(n));
    }
    return out;
}

Bytes StoreChunks(const CVxDATA& d)
{
    Bytes out;
    BYTE buf[128];
    for (int n = 1; n <= 4; ++n) {
        const int len = PackMemoryStoreChunk(d, n, buf);
        out.insert(out.end(), buf, buf + len);
    }
    return out;
}

Bytes PresetStoreChunk(const CVxDATA& d)
{
    BYTE buf[PRESET_CHUNK_LEN];
    PackPresetStoreChunk(d, buf);
    return Of(buf, PRESET_CHUNK_LEN);
}

// Seven chunks of 81 bytes. ver_lang is read when this is called, which is after the operation has
// run, so the global has to hold the same value at both times.
Bytes DefaultPresetChunks(const CVxDATA& d)
{
    Bytes out;
    for (int p = 0; p < 7; ++p) {
        BYTE buf[PRESET_CHUNK_LEN];
        PackPresetChunk(d, p, ver_lang, buf);
        out.insert(out.end(), buf, buf + PRESET_CHUNK_LEN);
    }
    return out;
}

// The values count up and wrap after 0xFF. UpdatePreset is expected to leave out the first 16
// bytes, so the data on the wire starts with 0x10.
std::vector<BYTE> UpdatePresetBuffer()
{
    std::vector<BYTE> b(UPDATE_PRESET_BUF_LEN);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<BYTE>(i);
    return b;
}

// Puts memories 0-8 into the unit, so the nine-memory check holds.
void NineMemories(unitsim::UnitSimProcess& u)
{
    CVxDATA d;
    BYTE rec[MEMFILE_RECORD_LEN];
    for (int k = 0; k < 9; ++k) {
        PackMemoryRecord(d, k, rec);
        u.Command("ops put memory " + std::to_string(k) + " " + unitsim::Hex(Of(rec, MEM_IMAGE_LEN)));
    }
}

// Lies outside the results in the table, 0 to 12, so 0 can be a real result.
constexpr int NONE = -100;

// Rows are filled by position: a field inserted in the middle shifts the values of each row. From
// missingStep on the fields have defaults, so a row may end after offline.
struct OpCase {
    const char* name;
    std::function<int(CVxDATA&)> run;
    // What the PC writes with a prompt unit, from the object as prepared.
    std::function<Bytes(const CVxDATA&)> wire;
    int ok;
    int silent;              // result with a silent unit
    Bytes silentWire;        // what it writes then
    int unacked;             // result when the frame is not acknowledged
    bool abortUnacked;       // ... whether CTL_ABORT follows the frame
    int offline;             // result while not connected (NONE: not tested)
    // Steps count the answers of the unit. Step 1 is the acknowledgement of the frame, the one
    // Mode::Unacked withholds.
    int missingStep = NONE;  // step of the unit withheld to break a stream
    int missing = NONE;      // result then
    // What the PC writes up to the missing block (a prefix of the wire),
    // and whether CTL_ABORT follows.
    size_t missingPrefix = 0;
    bool abortMissing = false;
    std::function<void(unitsim::UnitSimProcess&)> unitSetup = {};
};

const Bytes kReqAbort{REQ, ABORT};

// A frame has 10 bytes besides its data. 1 + FrameLen(2) + 1 in the rows below is the opening
// byte, a frame of 12 and the first CONT, 14 bytes.
size_t FrameLen(size_t dataLen)
{
    return dataLen + 10;
}

// Builds the rows anew on each call. A Param holds just an index, so the order and number of rows
// must be the same every time.
std::vector<OpCase> Cases()
{
    using D = const CVxDATA&;
    // Static, because the lambdas read these buffers long after this call has returned.
    static const std::vector<BYTE> recs = MemoryRecords();
    static const std::vector<BYTE> upd = UpdatePresetBuffer();
    return {
        {"ConnectDevice", [](CVxDATA& d) { return d.ConnectDevice(); },
         [](D) {
             // A probe without an answer is repeated, ten times in all, and no abort follows.
             // There is no offline case, since connecting starts from that state.
             return Concat({{PROBE}, Frame({0x30, 0x51}), {CONT}});
         },
         0, 2, Repeat(PROBE, 10), 3, false, NONE},
        {"FunAutoSearch", [](CVxDATA& d) { return d.FunAutoSearch(); },
         [](D) {
             return Concat({{PROBE}, Frame({0x30, 0xA0}), {CONT}});
         },
         0, 2, Repeat(PROBE, 10), 3, false, NONE},
        {"LockUnit", [](CVxDATA& d) { return d.LockUnit(); },
         [](D) {
             return Concat({{REQ}, Frame({0x54, 0x7A, 0x05, 0x09, '1', '2', ' ', ' '}), {CONT}});
         },
         0, 2, kReqAbort, 3, true, 1},
        {"UNLockUnit", [](CVxDATA& d) { return d.UNLockUnit(); },
         [](D) {
             return Concat({{REQ}, Frame({0x54, 0x9C, 0x05, 0x09, '1', '2', ' ', ' '}), {CONT}});
         },
         0, 2, kReqAbort, 3, true, 1},
        {"SysManLock", [](CVxDATA& d) { return d.SysManLock(); },
         [](D) {
             // The digits are sysmancode from PrepareObject. Here 1 is success and 0 failure,
             // while in the two cases above 0 is success.
             return Concat({{REQ}, Frame({0x56, 0x3A, 0, 0, '0', '0', '0', '0'}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0},
        {"SendSysManModify",
         [](CVxDATA& d) {
             Bytes b = SysmanChange();
             return d.SendSysManModify(b.data(), 12);
         },
         [](D) {
             return Concat({{REQ}, Frame(SysmanChange()), {CONT}});
         },
         0, 2, kReqAbort, 3, true, 1},
        {"SendCurrentFromMCU", [](CVxDATA& d) { return d.SendCurrentFromMCU(); },
         [](D) {
             return Concat({{REQ}, Frame({0x50, 0x12}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0, 2, 0, 1 + FrameLen(2) + 1, true},
        {"SendCurrent1701FromMCU", [](CVxDATA& d) { return d.SendCurrent1701FromMCU(); },
         [](D) {
             return Concat({{REQ}, Frame({0x59, 0x06}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0, 2, 0, 1 + FrameLen(2) + 1, true},
        {"MCUSendToPC",
         [](CVxDATA& d) { return d.MCUSendToPC(); },
         [](D) {
             // With no answer at all this writes REQ alone. Withholding step 3 lets the first
             // block through and stops the second: 1 + 13 + 2 = 16 bytes are out, CTL_ABORT
             // follows and the result is 11.
             return Concat({{REQ}, Frame({0x50, 0x2A, 5}), Repeat(CONT, 5)});
         },
         0,
         2,
         {REQ},
         3,
         true,
         1,
         3,
         11,
         1 + FrameLen(3) + 2,
         true},
        {"MCUReadFromPC", [](CVxDATA& d) { return d.MCUReadFromPC(); },
         [](D d) {
             return Concat({{REQ}, Frame({0x51, 0xD6}), {CONT}, StoreChunks(d)});
         },
         1, 0, kReqAbort, 0, true, 0, 4, 0, 1 + FrameLen(2) + 1 + 65 + 65, true},
        {"SendMemoryErase(1)", [](CVxDATA& d) { return d.SendMemoryErase(1); },
         [](D) {
             // The argument 1 is no memory number: the frame carries 5, the current memory. With
             // -1, in the next row, a different command goes out without a number.
             return Concat({{REQ}, Frame({0x52, 0xD2, 5}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0},
        {"SendMemoryErase(-1)", [](CVxDATA& d) { return d.SendMemoryErase(-1); },
         [](D) {
             return Concat({{REQ}, Frame({0x52, 0xB0}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0},
        {"SendMemoryRefresh", [](CVxDATA& d) { return d.SendMemoryRefresh(); },
         [](D) {
             return Concat({{REQ}, Frame({0x50, 0x31}), Repeat(CONT, 31)});
         },
         1, 0, kReqAbort, 0, true, 0, 12, 0, 1 + FrameLen(2) + 11, true},
        {"IsSaveNineProg", [](CVxDATA& d) { return d.IsSaveNineProg(); },
         [](D) {
             // The same command as SendMemoryRefresh, but reading ends after 10 CONTs and not 31.
             // The result 1 needs the memories that NineMemories puts into the unit.
             return Concat({{REQ}, Frame({0x50, 0x31}), Repeat(CONT, 10)});
         },
         1, 0, kReqAbort, 0, true, 0, 6, 0, 1 + FrameLen(2) + 5, true, NineMemories},
        {"MEM_SAVE_FILE_MCU_TO_PC(all)",
         [](CVxDATA& d) {
             std::vector<BYTE> b(size_t(MEMFILE_RECORD_LEN) * size_t(MEM_COUNT));
             return d.MEM_SAVE_FILE_MCU_TO_PC(b.data(), 1);
         },
         [](D) {
             // 0xFF takes the place of the memory number and asks for all; one CONT goes out for
             // each of the 30 records. A missing block ends it with 4 and no abort.
             return Concat({{REQ}, Frame({0x58, 0x3C, 0xFF}), Repeat(CONT, 30)});
         },
         0, 2, kReqAbort, 3, true, 1, 12, 4, 1 + FrameLen(3) + 11, false},
        {"MEM_SAVE_FILE_MCU_TO_PC(one)",
         [](CVxDATA& d) {
             std::vector<BYTE> b(MEMFILE_RECORD_LEN);
             return d.MEM_SAVE_FILE_MCU_TO_PC(b.data(), 0);
         },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x3C, 5}), {CONT}});
         },
         0, 2, kReqAbort, 3, true, 1, 2, 4, 1 + FrameLen(3) + 1, false},
        {"MEM_LOAD_FILE_PC_TO_MCU(all)", [](CVxDATA& d) { return d.MEM_LOAD_FILE_PC_TO_MCU(recs.data(), 1); },
         [](D) {
             // At step 5 the two bytes of empty memory 0 and the first 92 of memory 1 are out. The
             // single load in the next row has no empty record ahead, so the same step comes after
             // 92 + 64 bytes.
             return Concat({{REQ}, Frame({0x58, 0x35, 0xFF}), {CONT}, MemoryLoadBlocks(recs, 30, 0)});
         },
         0, 2, kReqAbort, 2, true, 1, 5, 2, 1 + FrameLen(3) + 1 + 2 + 92, false},
        {"MEM_LOAD_FILE_PC_TO_MCU(one)",
         [](CVxDATA& d) { return d.MEM_LOAD_FILE_PC_TO_MCU(recs.data() + MEMFILE_RECORD_LEN, 0); },
         [](D) {
             std::vector<BYTE> one(recs.begin() + MEMFILE_RECORD_LEN, recs.begin() + 2 * MEMFILE_RECORD_LEN);
             return Concat({{REQ}, Frame({0x58, 0x35, 5}), {CONT}, MemoryLoadBlocks(one, 1, 5)});
         },
         0, 2, kReqAbort, 2, true, 1, 5, 2, 1 + FrameLen(3) + 1 + 92 + 64, false},
        {"RecallPreset", [](CVxDATA& d) { return d.RecallPreset(); },
         [](D d) {
             return Concat({{REQ}, Frame({0x58, 0x12, 3, BYTE(d.eff_mix)}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0, 2, 0, 1 + FrameLen(4) + 1, true},
        {"Preset_MCU_TO_PC_EFFECT", [](CVxDATA& d) { return d.Preset_MCU_TO_PC_EFFECT(); },
         [](D d) {
             return Concat({{REQ}, Frame({0x58, 0x12, 3, BYTE(d.eff_mix)}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0},
        {"PRESET_PC_TO_MCU_EFFECT", [](CVxDATA& d) { return d.PRESET_PC_TO_MCU_EFFECT(); },
         [](D d) {
             return Concat({{REQ}, Frame({0x58, 0x15}), {CONT}, PresetStoreChunk(d)});
         },
         1, 0, kReqAbort, 0, true, 0, 3, 0, 1 + FrameLen(2) + 1 + 81, true},
        {"MCUToPCSaveEffectPreset", [](CVxDATA& d) { return d.MCUToPCSaveEffectPreset(); },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x2A}), Repeat(CONT, 8)});
         },
         0, 2, kReqAbort, 3, true, 1, 5, 4, 1 + FrameLen(2) + 4, true},
        {"UpdateDefaultEffectPreset", [](CVxDATA& d) { return d.UpdateDefaultEffectPreset(); },
         [](D d) {
             return Concat({{REQ}, Frame({0x58, 0x17}), {CONT}, DefaultPresetChunks(d)});
         },
         0, 2, kReqAbort, 2, true, 1, 4, 2, 1 + FrameLen(2) + 1 + 2 * 81, true},
        {"UpdatePreset", [](CVxDATA& d) { return d.UpdatePreset(upd.data()); },
         [](D) {
             // Two exchanges in one call: the nine-memory check, with the bytes of IsSaveNineProg,
             // then a one-byte command and the buffer from byte 16 on. A silent unit or a missing
             // first acknowledgement ends it in the check, so both give 12.
             return Concat({{REQ},
                            Frame({0x50, 0x31}),
                            Repeat(CONT, 10),
                            {REQ},
                            Frame({0x58}),
                            {CONT},
                            Bytes(upd.begin() + 16, upd.end())});
         },
         0, 12, kReqAbort, 12, true, 1, NONE, NONE, 0, false, NineMemories},
        {"START_LOAD", [](CVxDATA& d) { return d.START_LOAD(); },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x06}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0, 2, 0, 1 + FrameLen(2) + 1, true},
        {"START_SAVE", [](CVxDATA& d) { return d.START_SAVE(); },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x0E}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0},
        {"SendMICEffsel", [](CVxDATA& d) { return d.SendMICEffsel(); },
         [](D) {
             // Previous type first, then 0, then the current type. Once the frame is acknowledged
             // the result is 0 even when step 2 is withheld.
             return Concat({{REQ}, Frame({0x57, 0x20, 0x00, 0x2A}), {CONT}});
         },
         0, 2, kReqAbort, 3, true, 1, 2, 0, 1 + FrameLen(4) + 1, false},
        {"SendToEEPROM",
         [](CVxDATA& d) {
             Bytes b = EepromData();
             return d.SendToEEPROM(0x1234, 4, b.data());
         },
         [](D) {
             return Concat(
                 {{REQ}, Frame({0x52, 0xAC, 4, 0x12, 0x34, 0x57, 0x88, 0x00}), {CONT}, EepromData()});
         },
         1, 0, kReqAbort, 0, true, 0, 3, 0, 1 + FrameLen(8) + 1 + 4, true},
        {"SendIRDA",
         [](CVxDATA& d) {
             Bytes b = IrBlock();
             return d.SendIRDA(b.data());
         },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x59}), {CONT}, IrBlock()});
         },
         1, 0, kReqAbort, 0, true, 0, 3, 0, 1 + FrameLen(2) + 1 + 48, true},
        {"ReceiveIRDA", [](CVxDATA& d) { return d.ReceiveIRDA(); },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x52}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0, 2, 0, 1 + FrameLen(2) + 1, true},
        {"SendCRS",
         [](CVxDATA& d) {
             Bytes b = CrsBlock();
             return d.SendCRS(b.data());
         },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x68}), {CONT}, CrsBlock()});
         },
         1, 0, kReqAbort, 0, true, 0, 3, 0, 1 + FrameLen(2) + 1 + 64, true},
        {"ReceiveCRS", [](CVxDATA& d) { return d.ReceiveCRS(); },
         [](D) {
             return Concat({{REQ}, Frame({0x58, 0x65}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 0, 2, 0, 1 + FrameLen(2) + 1, true},
        {"ReadLogo",
         [](CVxDATA& d) {
             BYTE b[LOGO_BLOCK_LEN];
             return d.ReadLogo(b);
         },
         [](D) {
             return Concat({{REQ}, Frame({0x56, 0x29}), {CONT}});
         },
         0, 1, kReqAbort, 1, true, 1, 2, 1, 1 + FrameLen(2) + 1, true},
        {"FunSaveConfigFile",
         [](CVxDATA& d) {
             BYTE b[CONFIG_BLOCK_LEN];
             return d.FunSaveConfigFile(b);
         },
         [](D) {
             return Concat({{REQ}, Frame({0x56, 0x52}), {CONT}});
         },
         1, 0, kReqAbort, 0, true, 1, 2, 0, 1 + FrameLen(2) + 1, true},
        {"FunOpenConfigFile",
         [](CVxDATA& d) {
             Bytes b = ConfigBlock();
             return d.FunOpenConfigFile(b.data());
         },
         [](D) {
             return Concat({{REQ}, Frame({0x56, 0x50}), {CONT}, ConfigBlock()});
         },
         0, 2, kReqAbort, 3, true, 0, 3, 2, 1 + FrameLen(2) + 1 + 48, true},
    };
}

// Silent, Unacked and Missing change how the unit is started; Offline keeps a prompt unit and
// clears connected in the object.
enum class Mode {
    Prompt,
    Silent,
    Unacked,
    Missing,
    Offline
};

struct Param {
    size_t index;
    Mode mode;
};

std::string ModeName(Mode m);

void PrintTo(const Param& p, std::ostream* os);

std::string ModeName(Mode m)
{
    switch (m) {
    case Mode::Prompt: return "Prompt";
    case Mode::Silent: return "Silent";
    case Mode::Unacked: return "FrameUnacked";
    case Mode::Missing: return "BlockMissing";
    case Mode::Offline: return "Offline";
    }
    return "";
}

void PrintTo(const Param& p, std::ostream* os)
{
    *os << Cases()[p.index].name << " " << ModeName(p.mode);
}

std::vector<Param> AllParams()
{
    std::vector<Param> out;
    const std::vector<OpCase> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i) {
        out.push_back({i, Mode::Prompt});
        out.push_back({i, Mode::Silent});
        out.push_back({i, Mode::Unacked});
        // A row left at NONE gets no test in this mode; otherwise -100 would go to the unit as a
        // step.
        if (cases[i].missingStep != NONE)
            out.push_back({i, Mode::Missing});
        if (cases[i].offline != NONE)
            out.push_back({i, Mode::Offline});
    }
    return out;
}

// GoogleTest wants unique names of letters, digits and underscores. Dropping the sign would give
// SendMemoryErase(1) and SendMemoryErase(-1) the same name, so the second becomes
// SendMemoryEraseminus1.
std::string ParamName(const ::testing::TestParamInfo<Param>& info)
{
    std::string n = Cases()[info.param.index].name;
    std::string clean;
    for (char c : n)
        if (std::isalnum(static_cast<unsigned char>(c)))
            clean += c;
        else if (c == '-')
            clean += "minus";
    return clean + "_" + ModeName(info.param.mode);
}

class DeviceOpTable : public ::testing::TestWithParam<Param> {
protected:
    void TearDown() override
    {
        // A connect starts the send-queue thread; end it with the test.
        StopSendQueueThread();
        // The order matters: joining waits for the thread to end, so it has to be told to stop
        // first. TearDown also runs when an ASSERT left the test early.
        JoinSendQueueThread();
    }
};

TEST_P(DeviceOpTable, WireAndResult)
{
    // A copy, because the vector from Cases() is gone after this statement.
    const OpCase c = Cases()[GetParam().index];
    const Mode mode = GetParam().mode;
    std::vector<std::string> options;
    if (mode == Mode::Silent)
        options = {"--silent"};
    else if (mode == Mode::Unacked)
        options = {"--withhold", "1"};
    else if (mode == Mode::Missing)
        options = {"--withhold", std::to_string(c.missingStep)};

    UnitOnPort port(options);
    ASSERT_TRUE(port.opened());
    if (c.unitSetup)
        c.unitSetup(port.unit());
    // After unitSetup, so that the comparison at the end covers only the operation itself.
    port.unit().Clear();

    CVxDATA d;
    PrepareObject(d);
    if (mode == Mode::Offline)
        d.connected = 0;
    // The operation may change fields that the frame is built from, such as eff_mix, so wire gets
    // the state from before the run.
    const CVxDATA before = d;

    // Nothing but the clock ends a wait on a silent unit: its time-outs run
    // on one the test drives.
    std::optional<TestClock> clock;
    if (mode == Mode::Silent)
        clock.emplace();
    const int r = c.run(d);
    EXPECT_EQ(sendstat.load(), 0) << "the link is left idle";

    const Bytes full = c.wire(before);
    Bytes expected;
    int result = 0;
    switch (mode) {
    case Mode::Prompt:
        expected = full;
        result = c.ok;
        break;
    case Mode::Silent:
        expected = c.silentWire;
        result = c.silent;
        break;
    case Mode::Unacked: {
        // Opening byte and the frame, then CTL_ABORT when the operation
        // writes one.
        const size_t len = 1 + FrameLen(full[5]);
        // full[0] is the opening byte, so full[5] is byte 4 of the frame, the data length.
        // LockUnit has 8 there: 1 + 18 = 19 bytes, then ABORT. For UpdatePreset this is its first
        // frame, where the withheld step falls.
        expected = Bytes(full.begin(), full.begin() + static_cast<long>(len));
        if (c.abortUnacked)
            expected.push_back(ABORT);
        result = c.unacked;
        break;
    }
    case Mode::Missing:
        // missingPrefix must not be larger than the full stream, or the range would run past its
        // end.
        expected = Bytes(full.begin(), full.begin() + static_cast<long>(c.missingPrefix));
        if (c.abortMissing)
            expected.push_back(ABORT);
        result = c.missing;
        break;
    case Mode::Offline:
        expected = {};
        result = c.offline;
        break;
    }
    EXPECT_EQ(r, result);
    EXPECT_EQ(unitsim::Hex(testsupport::ReceivedSoFar(port.unit())), unitsim::Hex(expected));
}

INSTANTIATE_TEST_SUITE_P(Ops, DeviceOpTable, ::testing::ValuesIn(AllParams()), ParamName);

}  // namespace
