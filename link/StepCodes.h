// Start codes and step codes of sendstat. An operation sets its start code;
// the reader moves on by the step table (ReaderSteps.h) at each recognised
// reply; a few steps are set by the operation itself.
#pragma once

enum : int {
    ST_IDLE = 0,
    ST_GENERIC = 1,
    ST_CONNECT = 16,
    ST_DISCONNECT = 32,
    ST_MEM_RECALL = 48,
    ST_MEM_RECALL_EMPTY = 51,  // set by the reader: the recalled memory holds no effect data
    ST_DSP_PART1 = 56,
    ST_DSP_PART2 = 57,
    ST_IR_READ = 64,
    ST_CODES_WRITE = 80,
    ST_EFFECT_BLOCK = 87,
    ST_CRS_READ = 96,
    ST_UNLOCK = 112,
    ST_START_SAVE = 128,
    ST_EFFECT_SELECT = 144,
    ST_PRESET_UPDATE = 160,
    ST_DEFPRESET_WRITE = 176,
    ST_DEFPRESET_READ = 192,
    ST_PRESET_STORE = 240,
    ST_PRESET_RECALL = 256,
    ST_START_LOAD = 272,
    ST_LOGO_READ = 288,
    ST_SYSMAN = 304,
    ST_APPLY = 320,
    ST_CONFIG_READ = 336,
    ST_CONFIG_WRITE = 352,
    ST_MEM_DIRECTORY = 512,
    ST_MEM_STORE = 576,
    ST_CURRENT_READ = 640,
    ST_DSP_BLOCK = 648,
    ST_MEMFILE_WRITE = 704,
    ST_MEMFILE_READ = 768,
    ST_DSP_PART3 = 913,
    ST_FINAL_ACK = 1024,
    ST_IDENTITY = 1040,
};
