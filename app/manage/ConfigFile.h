// The configuration file (".cgf"): one 48-byte configuration block between
// two 16-byte tags, 128 bytes in all. Saved from the unit while connected,
// else from the document; loaded into the unit and the document.
#pragma once

#include "CVxDATA.h"

#include <QByteArray>
#include <array>
#include <functional>

class QWidget;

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

// The dialog's SAVE and OPEN buttons: each asks for the file and tells the
// user the result. OPEN returns true when it applied a file to the document;
// `reload` runs after that and before the result is shown.
void SaveConfigFile(QWidget* owner, CVxDATA& d);
bool OpenConfigFile(QWidget* owner, CVxDATA& d, const std::function<void()>& reload);
