// The configuration file's bytes (".cgf"): one 48-byte configuration block
// between two 16-byte tags, 128 bytes in all, and how a file's block is taken
// into the document. No dialogs: the file flows are in ConfigFile.
#pragma once

#include "CVxDATA.h"

#include <QByteArray>
#include <array>

enum : int {
    CGF_FILE_LEN = 128,
    CGF_TAG_LEN = 16,
    CGF_BLOCK_AT = 16,
    CGF_BLOCK_LEN = 48,
    CGF_TAIL_TAG_AT = 112,
    // Only the first eight characters of each tag are compared on reading.
    CGF_TAG_CHECKED = 8,
};

inline constexpr char kCgfTag[CGF_TAG_LEN + 1] = "TAMLOCONFIG     ";

using ConfigBlock = std::array<BYTE, CGF_BLOCK_LEN>;

// The whole file for a block: tag, block, zeros, tag.
QByteArray BuildConfigImage(const ConfigBlock& block);
// The block of a file's bytes; false when fewer than 128 bytes or a tag does
// not match. Bytes past 128 are ignored.
bool ParseConfigImage(const QByteArray& bytes, ConfigBlock& block);

// Lowers each current volume above its maximum to it and sends it.
void ClampVolumesToMaxima(CVxDATA& d);
// The parameter that carries the current volume `current` (mic_vol,
// eff_vol, sub_vol, music_vol, center_directvol), or 0.
int CurrentVolumeParam(int CVxDATA::*current);

// Takes a file's block into the document without sending anything: its
// settings, each limited to the range the dialog edits it in. The auto-lock
// bit is taken only while the panel is unlocked, as the dialog's AUTO LOCK
// box allows.
void TakeConfigBlock(CVxDATA& d, const ConfigBlock& block);

// The block to send for a file's block once `kept` has taken it: every
// setting as the document keeps it (limited values, the auto-lock bit of a
// locked panel), the bytes no setting uses as the file has them. The unit
// then holds what the dialog shows.
ConfigBlock KeptConfigBlock(const CVxDATA& kept, const ConfigBlock& file);

// TakeConfigBlock, then the current volumes lowered to the new maxima.
void ApplyConfigBlock(CVxDATA& d, const ConfigBlock& block);
