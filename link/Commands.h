// The unit's command set in one place: the control bytes the PC writes
// alone, the commands that open a frame's data, and the replies the reader
// recognises. Every byte here goes on the wire as written; the builders, the
// traffic log's masking, the reader and the emulated unit take them from here.
#pragma once

#include "CVxDATA.h"

// Control bytes, written alone.
enum : BYTE {
    CTL_REQUEST = 0x3F,   // opens a transaction; answered by ACK_REQUEST
    CTL_PROBE = 0xF3,     // opens connect, disconnect and the port search; answered by ACK_REQUEST
    CTL_CONTINUE = 0x86,  // after an acknowledged frame and before each further block
    CTL_ABORT = 0xF9,     // an expected acknowledgement did not come
    FRAME_END = 0xA5,     // last byte of every command frame
};

// Replies of the unit.
inline constexpr BYTE ACK_BYTE = 0x51;      // acknowledges a frame, a continue or a raw block
inline constexpr BYTE ACK_ACCEPTED = 0x57;  // 'W': an unlock or a system-manager password taken
inline constexpr BYTE ACK_APPLY = 0x7A;     // 'z': an external-control step or a short EEPROM write taken
inline constexpr BYTE ACK_REQUEST[2] = {0x9E, ACK_BYTE};       // answers CTL_REQUEST and CTL_PROBE
inline constexpr BYTE ACK_STREAM[3] = {0x55, 0xAA, ACK_BYTE};  // ready for a stream of raw blocks
inline constexpr BYTE REPLY_EMPTY[2] = {0xE0, 0x62};           // a recalled memory holds no effect data
inline constexpr int REPLY_EMPTY_LEN = 3;                      // REPLY_EMPTY and one more byte
// The connect reply: its first byte, five bytes of unit information, ACK_BYTE.
inline constexpr BYTE REPLY_CONNECT_FIRST = 0x15;
inline constexpr int REPLY_CONNECT_LEN = 7;

// A command: the letter and sub-command that open a frame's data. What
// follows them is the operation's own.
struct UnitCommand {
    BYTE letter;
    BYTE sub;
};

namespace cmd {

// Connection ('0').
inline constexpr UnitCommand kConnect{0x30,
                                      0x51};  // opens the connection; the connect reply follows the continue
inline constexpr UnitCommand kDisconnect{0x30, 0x00};  // ends the connection
inline constexpr UnitCommand kIdentify{0x30, 0xA0};    // port search: the identity block follows the continue

// Panel lock ('T'): the lock masks and four password characters follow.
inline constexpr UnitCommand kLock{0x54, 0x7A};    // locks the panel with the masks and password
inline constexpr UnitCommand kUnlock{0x54, 0x9C};  // unlocks it; ACK_ACCEPTED when the password is the lock's

// System manager, display logo and configuration ('V').
inline constexpr UnitCommand kSysManCheck{0x56,
                                          0x3A};  // 00 00, four password characters: checks the password
inline constexpr UnitCommand kSysManChange{0x56, 0x3E};  // 00 00, old and new password: changes it
inline constexpr UnitCommand kLogoRead{0x56, 0x29};      // the 40-byte display logo follows the continue
inline constexpr UnitCommand kConfigRead{0x56, 0x52};  // the 48-byte configuration block follows the continue
inline constexpr UnitCommand kConfigWrite{0x56, 0x50};  // the PC writes the configuration block raw

// Current state and user memories ('P', 'Q', 'R', 'Y').
inline constexpr UnitCommand kCurrentRead{0x50, 0x12};  // the current-state block follows the continue
inline constexpr UnitCommand kMemoryRecall{0x50,
                                           0x2A};  // memory k: recalls it; its effect and DSP parts follow
inline constexpr UnitCommand kDirectoryRead{0x50, 0x31};  // one directory entry per continue
inline constexpr UnitCommand kMemoryStore{0x51, 0xD6};  // stores the current settings; four raw chunks follow
inline constexpr UnitCommand kMemoryErase{0x52, 0xD2};  // memory k: erases it
inline constexpr UnitCommand kEraseAll{0x52, 0xB0};     // erases every memory
inline constexpr UnitCommand kDspRead{0x59, 0x06};      // the 158-byte DSP block follows the continue

// Direct EEPROM writes ('R'): length code, address high and low, then EEPROM_KEY.
inline constexpr UnitCommand kEepromWrite{0x52, 0xAC};  // a short write: the data follow raw after ACK_APPLY
inline constexpr UnitCommand kEepromPage{0x52, 0xCA};   // a 240-byte page, no data
inline constexpr BYTE kEepromPageCode = 0x40;           // the length code of a page write
inline constexpr BYTE kEepromKey[2] = {0x57, 0x88};     // the two bytes after the address

// Effect presets, the start-up effect, memory files and code tables ('X').
inline constexpr UnitCommand kPresetRecall{0x58, 0x12};  // slot, mix: the preset block follows the continue
inline constexpr UnitCommand kPresetStore{0x58, 0x15};   // the PC writes one raw preset chunk
inline constexpr UnitCommand kDefaultPresetsRead{0x58, 0x2A};   // the seven default presets, one per continue
inline constexpr UnitCommand kDefaultPresetsWrite{0x58, 0x17};  // the PC writes the seven default presets raw
inline constexpr UnitCommand kStartupRead{0x58, 0x06};          // the start-up effect follows the continue
inline constexpr UnitCommand kStartupSave{0x58, 0x0E};  // the current effect becomes the start-up effect
inline constexpr UnitCommand kMemFileRead{0x58, 0x3C};  // memory k or kAllMemories: one image per continue
inline constexpr UnitCommand kMemFileWrite{0x58,
                                           0x35};    // memory k or kAllMemories: the PC writes records raw
inline constexpr UnitCommand kIrWrite{0x58, 0x59};   // the PC writes the infrared code block raw
inline constexpr UnitCommand kIrRead{0x58, 0x52};    // the infrared code block follows the continue
inline constexpr UnitCommand kCrsWrite{0x58, 0x68};  // the PC writes the serial code block raw
inline constexpr UnitCommand kCrsRead{0x58, 0x65};   // the serial code block follows the continue
inline constexpr BYTE kPresetUpdate = 0x58;          // 'X' alone: the older preset update, nine raw blocks
inline constexpr BYTE kAllMemories = 0xFF;           // the memory byte that names every memory

// Effect ('W') and the effect output volumes ('S').
inline constexpr BYTE kEffect = 0x57;        // previous select, 00, new select: changes the effect;
                                             // select, sub-id, value: sets an effect parameter
inline constexpr BYTE kEffectChange = 0x00;  // the third byte of an effect change
inline constexpr BYTE kOutput = 0x53;        // id high, id low, value: an effect output volume

// Equaliser bypass switches, which travel under ids of their own.
inline constexpr UnitCommand kMicEqBypass{0x60, 0x10};
inline constexpr UnitCommand kMusicEqBypass{0x60, 0x20};
inline constexpr UnitCommand kSubEqBypass{0x60, 0x30};
inline constexpr UnitCommand kCenterEqBypass{0x60, 0x40};

// External serial control (SendApply): the byte ahead of the code; the code
// plus this byte is the check byte some controllers expect.
inline constexpr BYTE kApplyCodeLead = 0x31;

}  // namespace cmd

// Writes the command's two bytes at out; returns 2.
inline int PutCommand(BYTE* out, UnitCommand c)
{
    out[0] = c.letter;
    out[1] = c.sub;
    return 2;
}

// True when data (at least two bytes) opens with the command.
inline bool IsCommand(const BYTE* data, UnitCommand c)
{
    return data[0] == c.letter && data[1] == c.sub;
}
