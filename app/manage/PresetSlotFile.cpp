#include "PresetSlotFile.h"

#include "DeviceBlocks.h"

#include <cstring>

namespace {

// " DEFAULT EFFECT" with its terminating NUL: 16 bytes.
constexpr char kTrailerText[SLOTFILE_TRAILER_LEN + 1] = " DEFAULT EFFECT";

// Bytes of a preset block that the packer does not set: in the file they
// keep the 0xFF of the filler.
constexpr int kUnsetBytes[] = {14, 18, 26, 58, 59, 60, 61, 62, 63};

}  // namespace

QByteArray PresetFileTrailer(const char* modelName)
{
    const int l = static_cast<int>(strnlen(modelName, SLOTFILE_TRAILER_LEN));
    QByteArray t(modelName, l);
    t.append(kTrailerText, SLOTFILE_TRAILER_LEN - l);
    return t;
}

QByteArray BuildPresetSlotFile(const CVxDATA& d, const char* modelName)
{
    QByteArray out(SLOTFILE_SIZE, static_cast<char>(0xFF));
    for (int k = 0; k < PRESET_SLOTS; ++k) {
        BYTE block[PRESET_BLOCK_LEN];
        d.PresetDataToBuf(block, k);
        for (int i : kUnsetBytes)
            block[i] = 0xFF;
        std::memcpy(out.data() + SLOTFILE_STRIDE * k, block, PRESET_BLOCK_LEN);
    }
    const QByteArray trailer = PresetFileTrailer(modelName);
    std::memcpy(out.data() + SLOTFILE_TRAILER_AT, trailer.constData(), SLOTFILE_TRAILER_LEN);
    return out;
}

bool IsPresetSlotFile(const QByteArray& bytes, const char* modelName)
{
    return bytes.size() >= SLOTFILE_SIZE &&
           bytes.mid(SLOTFILE_TRAILER_AT, SLOTFILE_TRAILER_LEN) == PresetFileTrailer(modelName);
}

void LoadPresetSlotFile(const QByteArray& bytes, CVxDATA& d)
{
    // The blocks as they were saved: channel bytes are limited only when a
    // preset becomes the current effect.
    for (int k = 0; k < PRESET_SLOTS; ++k)
        d.BufToPresetData(k, reinterpret_cast<const BYTE*>(bytes.constData()) + SLOTFILE_STRIDE * k);
}
