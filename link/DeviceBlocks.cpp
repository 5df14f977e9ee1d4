#include "DeviceBlocks.h"

#include <cstring>

void PackEffectBlock(const CVxDATA&, BYTE* out) { std::memset(out, 0, EFFECT_BLOCK_LEN); }
void UnpackEffectBlock(CVxDATA&, const BYTE*) {}
void UnpackEffectBlockEx(CVxDATA&, const BYTE*) {}
void UnpackMemoryEffectBlock(CVxDATA&, const BYTE*) {}
bool PackPresetBlock(const CVxDATA&, int, APPLANG, BYTE*) { return false; }
bool UnpackPresetData(CVxDATA&, int, APPLANG, const BYTE*) { return false; }
bool UnpackPresetBlock(CVxDATA&, int, const BYTE*) { return false; }
bool UnpackPresetChunk(CVxDATA&, const BYTE*) { return false; }
bool PackPresetChunk(const CVxDATA&, int, APPLANG, BYTE*) { return false; }
void PackPresetStoreChunk(const CVxDATA&, BYTE*) {}
bool PackPresetDataOld(const CVxDATA&, int, BYTE*) { return false; }
void PackDspPart1(const CVxDATA&, BYTE*) {}
void PackDspPart2(const CVxDATA&, BYTE*) {}
void PackDspPart3(const CVxDATA&, BYTE*) {}
void UnpackDspBlock(CVxDATA&, const BYTE*) {}
void PackConfigBlock(const CVxDATA&, BYTE*) {}
void UnpackConfigBlock(CVxDATA&, const BYTE*) {}
void UnpackCurrentBlock(CVxDATA&, const BYTE*) {}
int PackMemoryStoreChunk(const CVxDATA&, int, BYTE*) { return 0; }
void PackMemoryRecord(const CVxDATA&, int, BYTE*) {}
int MemoryImageLength(BYTE) { return 0; }
bool UnpackMemoryRecordName(CVxDATA&, int, const BYTE*) { return false; }
bool UnpackDirEntry(CVxDATA&, int, const BYTE*) { return false; }
void PackIrBlock(const CVxDATA&, BYTE*) {}
void UnpackIrBlock(CVxDATA&, const BYTE*) {}
void PackCrsBlock(const CVxDATA&, BYTE*) {}
void UnpackCrsBlock(CVxDATA&, const BYTE*) {}
void PackLogoBlock(const CVxDATA&, BYTE*) {}
void UnpackLogoBlock(CVxDATA&, const BYTE*) {}
void ReadIdentity(const BYTE*, char letters[IDENTITY_LETTERS + 1]) { letters[0] = 0; }

BYTE* CVxDATA::SEND_TO_MCU_Effect(BYTE* buf) const { PackEffectBlock(*this, buf); return buf; }
int CVxDATA::PresetDataToBuf(BYTE*, int) const { return 0; }
int CVxDATA::BufToPresetData(int, const BYTE*) { return 0; }
int CVxDATA::PRESET_DATA_PC_TO_MCU_Effect(int, BYTE*) const { return 0; }
BYTE* CVxDATA::SEND_TO_MCU_1701DATA1(BYTE* buf) const { return buf; }
BYTE* CVxDATA::SEND_TO_MCU_1701DATA2(BYTE* buf) const { return buf; }
BYTE* CVxDATA::SEND_TO_MCU_1701DATA3(BYTE* buf) const { return buf; }
int CVxDATA::BUF80H_TO_1701DATA(const BYTE*) { return 1; }
int CVxDATA::Config2Buf(BYTE*) const { return 1; }
int CVxDATA::Buf2Config(const BYTE*) { return 1; }
