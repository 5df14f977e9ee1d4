// The unit's data model: every setting the PC can see or change, the memory
// directory, effect tables and presets, code tables, and the state the device
// operations need. A plain, trivially copyable class: the document and the
// link library's private instance copy it wholesale.
#pragma once

#include <cstdint>
#include <type_traits>

typedef unsigned char BYTE;

// Text language of the whole system.
enum APPLANG : int {
    LANG_CHS = 0,
    LANG_ENG = 1
};

#ifndef SONLINK_API
#define SONLINK_API __attribute__((visibility("default")))
#endif

// One channel equaliser: parallel band arrays plus the band being edited.
// Fields of the model carry the channel prefix (mic_eqgain, mic_eqcur ...).
#define VX_EQBANDSET(prefix, N)                                                                              \
    int prefix##_eqgain[N];                                                                                  \
    int prefix##_eqtype[N];                                                                                  \
    int prefix##_eqbw[N];                                                                                    \
    int prefix##_eqfreq[N];                                                                                  \
    int prefix##_eqres[N];                                                                                   \
    int prefix##_eqcur

// Band counts of the five equalisers.
enum : int {
    MIC_BANDS = 7,
    MUSIC_BANDS = 7,
    MAIN_BANDS = 5,
    SUB_BANDS = 3,
    CENTER_BANDS = 3,
};

// The five equalisers, for code that treats them alike.
enum EqChannel : int {
    EQ_MIC = 0,
    EQ_MUSIC,
    EQ_MAIN,
    EQ_SUB,
    EQ_CENTER
};

// One equaliser seen as a whole: pointers into the model's parallel band
// arrays of one channel (count bands each) and its band being edited.
struct EqBandSet {
    int* eqgain;
    int* eqtype;
    int* eqbw;
    int* eqfreq;
    int* eqres;
    int* eqcur;
    int count;
};

enum : int {
    MEM_COUNT = 30,      // user memories
    MEM_NAME_LEN = 20,   // characters of a memory name
    EFF_NAME_ROWS = 50,  // rows of each echo/reverb name table
    EFF_SUB_COUNT = 51,  // effect sub-parameters
    PRESET_SLOTS = 50,   // effect preset slots
    FUNC_COUNT = 48,     // remote key functions
    CODE_COUNT = 50,     // code table size (48 travel)
    MSGBUF_SIZE = 512,
};

class SONLINK_API CVxDATA {
public:
    // ---- EQ bypass switches (0 active, 1 bypassed)
    int main_eqbypass;
    int mic_eqbypass;
    int music_eqbypass;
    int sub_eqbypass;
    int center_eqbypass;

    // ---- link state
    BYTE dev_type;
    BYTE dev_addr;
    int link_mode;
    int connected;
    BYTE msgbuf[MSGBUF_SIZE];

    // ---- lock state
    char lockcode[5];
    char unlockcode[5];
    char sysmancode[5];
    int unlocked;
    int sysman_ok;

    // ---- memory directory
    int mem_used[MEM_COUNT];
    BYTE mem_spare;
    char mem_name[MEM_COUNT + 1][30];
    int mem_cur;

    // ---- levels
    int mic_vol;
    int mic_initvol;
    int mic_maxvol;
    int mic_gate;
    int eff_vol;
    int eff_initvol;
    int eff_maxvol;
    int main_vol;
    int main_musicvol;
    int main_directvol;
    int main_effvol;
    int center_directvol;
    int center_effvol;

    // ---- effect state
    BYTE eff_type;
    BYTE eff_prevtype;
    BYTE mic_lockmask;
    BYTE music_lockmask;
    BYTE mic_lockedit;
    BYTE music_lockedit;
    int eff_cursub;
    int eff_mix;
    int preset_cur;

    // ---- effect names
    char echo_name_eng[EFF_NAME_ROWS][30];
    char rev_name_eng[EFF_NAME_ROWS][30];
    char echo_name_chs[EFF_NAME_ROWS][30];
    char rev_name_chs[EFF_NAME_ROWS][30];
    int echo_count;
    int rev_count;

    // ---- effect sub-parameter table
    char sub_name_eng[EFF_SUB_COUNT][80];
    char sub_name_chs[EFF_SUB_COUNT][80];
    int sub_val[EFF_SUB_COUNT];

    // ---- effect presets
    char preset_name_chs[PRESET_SLOTS][30];
    char preset_name_eng[PRESET_SLOTS][30];
    // Name of the next preset store, kept apart from the slots' names.
    char preset_stagename[30];
    int preset_subval[PRESET_SLOTS][EFF_SUB_COUNT];
    BYTE preset_type[PRESET_SLOTS];
    BYTE preset_mix[PRESET_SLOTS];
    BYTE preset_eqfreq[PRESET_SLOTS][5];  // bands numbered 1..4
    BYTE preset_eqgain[PRESET_SLOTS][5];  // bands numbered 1..4
    BYTE preset_chan[PRESET_SLOTS][16];
    int preset_suborder[EFF_SUB_COUNT];
    int sub_max[EFF_SUB_COUNT];
    int sub_min[EFF_SUB_COUNT];
    short sub_id[EFF_SUB_COUNT];
    int sub_order[EFF_SUB_COUNT];
    int eff_eqgain[5];  // entries 1..4 used
    int eff_eqfreq[5];  // entries 1..4 used

    // ---- device settings
    int fbk_level;
    int exc_intensity;
    int exc_threshold;
    int exc_limit;
    int exc_attack;
    int exc_release;
    int exc_on;
    int music_vol;
    int music_initvol;
    int music_maxvol;
    int sub_vol;
    int sub_initvol;
    int sub_maxvol;
    int music_balance;
    int p5515_b1;
    int p5515_b2;
    int music_gate;
    int music_pitch;
    int p5515_b3;
    int p5517_b3;
    int p5517_b1;
    int p5517_b2;
    int p55f3;
    int music_line;
    int music_delay;
    int sub_singvol;
    int sub_discvol;
    int oper_mode;
    char logo1[21];
    char logo2[21];
    BYTE sysopt1;
    BYTE sysopt2;
    int center_initvol;
    int center_maxvol;

    // ---- code tables
    BYTE ir_code[CODE_COUNT];
    char func_name_chs[FUNC_COUNT][30];
    char func_name_eng[FUNC_COUNT][30];
    int code_spare;
    BYTE crs_code[CODE_COUNT];
    BYTE crs_set[16];

    // ---- DSP data
    int mic_hpf;
    int music_lowcut;
    VX_EQBANDSET(mic, MIC_BANDS);
    int eq_spare;
    VX_EQBANDSET(main, MAIN_BANDS);
    VX_EQBANDSET(music, MUSIC_BANDS);
    int music_limiter;
    int music_limdecay;
    int music_limhold;
    int music_limattack;
    VX_EQBANDSET(sub, SUB_BANDS);
    int sub_hpfreq;
    int sub_hptype;
    int sub_lpfreq;
    int sub_lptype;
    int sub_xoversel;
    int sub_limiter;
    int sub_limdecay;
    int sub_limhold;
    int sub_limattack;
    int sub_phase;
    int sub_delay;
    VX_EQBANDSET(center, CENTER_BANDS);
    BYTE p5314;
    BYTE config_in[48];

    // ================= construction and initial values
    CVxDATA();
    ~CVxDATA() = default;
    CVxDATA(const CVxDATA&) = default;
    CVxDATA& operator=(const CVxDATA&) = default;
    void InitData();
    // The band set of one equaliser (count 0 and null pointers for an
    // unknown channel).
    EqBandSet BandSet(int channel)
    {
#define VX_BANDSET_OF(prefix, N)                                                                             \
    EqBandSet                                                                                                \
    {                                                                                                        \
        prefix##_eqgain, prefix##_eqtype, prefix##_eqbw, prefix##_eqfreq, prefix##_eqres, &prefix##_eqcur, N \
    }
        switch (channel) {
        case EQ_MIC: return VX_BANDSET_OF(mic, MIC_BANDS);
        case EQ_MUSIC: return VX_BANDSET_OF(music, MUSIC_BANDS);
        case EQ_MAIN: return VX_BANDSET_OF(main, MAIN_BANDS);
        case EQ_SUB: return VX_BANDSET_OF(sub, SUB_BANDS);
        case EQ_CENTER: return VX_BANDSET_OF(center, CENTER_BANDS);
        default: return EqBandSet{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
        }
#undef VX_BANDSET_OF
    }

    // ================= effect tables
    // Room a value text of mic_SetSubValShow needs, NUL included.
    static constexpr int SUB_TEXT_SIZE = 32;

    // Echo and reverb names and counts, both preset name tables, then the
    // sub-parameter table.
    void InitEff();
    // The 51 rows of the sub-parameter table (names, ids, ranges, values).
    void InitEffBase(int unused = 0);
    void AddEffSub(int row, const char* eng, const char* chs, short id, int min, int max, int init);
    // Display position of each of the 51 rows for an effect-select byte
    // (-1 = not shown); order is sub_order or preset_suborder.
    void InitEffectType(BYTE effectSelect, int* order);
    // Loads preset preset_cur as the current effect (not its effect EQ).
    void InitEffData(int unused = 0);
    // Row shown at a list position (sub_order / preset_suborder); 0 if none.
    int mic_GetSubFix(int effectSelect, int pos);
    int mic_GetPresetSubFix(int effectSelect, int pos);
    // Value text of a row: of sub_val, or with preset set of preset_cur's
    // value. text must hold SUB_TEXT_SIZE bytes.
    void mic_SetSubValShow(int effectSelect, int row, char* text, int preset);
    // The text row `row` shows for `value`, as above.
    static void SubValText(int row, long long value, char* text);
    // Typed text to the row's value, limited to its range, into sub_val.
    void mic_SetSubValKeyBoard(int effectSelect, int row, const char* text, int flag = 0);

    // ================= device blocks
    // (declared by the block packers)
    // Packers and unpackers of the blocks exchanged with the unit; layouts and
    // the free forms used by the reader thread are in DeviceBlocks.h. Buffers
    // belong to the caller.
    BYTE* SEND_TO_MCU_Effect(BYTE* buf) const;       // 61 bytes; returns buf
    int PresetDataToBuf(BYTE* buf, int slot) const;  // 80 bytes, name by ver_lang; 0 for a bad slot
    int BufToPresetData(int slot, const BYTE* buf);  // 80 bytes, name by ver_lang; 0 for a bad slot
    BYTE* SEND_TO_MCU_1701DATA1(BYTE* buf) const;    // 54 bytes; returns buf
    BYTE* SEND_TO_MCU_1701DATA2(BYTE* buf) const;    // 64 bytes; returns buf
    BYTE* SEND_TO_MCU_1701DATA3(BYTE* buf) const;    // 30 bytes; returns buf
    int BUF80H_TO_1701DATA(const BYTE* buf);         // 158 bytes -> 1
    int Config2Buf(BYTE* buf) const;                 // 48 bytes -> 1
    int Buf2Config(const BYTE* buf);                 // 48 bytes -> 1

    // ================= framed transaction and parameter messages
    // Writes one command frame headed by this object's device type and
    // address; 1 when written, 0 when the type has no header or the length
    // is outside 1..190.
    int SendToMCU(const BYTE* data, BYTE len);
    // As SendToMCU, but data bytes from maskFrom on and the sum show as "**"
    // in the traffic log (password characters); the port gets the real bytes.
    int SendToMCUMasked(const BYTE* data, BYTE len, int maskFrom);
    // One complete parameter transaction (request, frame, continue): LINK_OK,
    // LINK_OFFLINE, LINK_NO_ANSWER or LINK_NOT_ACKED.
    int SendData(const BYTE* data, BYTE len);
    // parameter messages
    // Builds the message of parameter `id` (index i for the indexed forms)
    // from the current fields into msgbuf; returns its length, 0 when the id
    // or the field it names has no message.
    int BuildParamMessage(int id, BYTE i);
    // Builds the message and queues it for the send-queue thread while the
    // port is open and the unit connected. 0 when queued; 1 (LINK_OFFLINE)
    // when nothing will reach the unit (offline, port closed, no message).
    int SendParam(int id, BYTE i);
    // As SendParam, then waits until the unit has taken the message: LINK_OK
    // only when it did; LINK_OFFLINE when nothing was queued; otherwise the
    // code of the failed transaction, or LINK_NO_ANSWER when the message was
    // not sent within timeoutMs (it is then withdrawn from the queue).
    int SendParamAwaited(int id, BYTE i, int timeoutMs);

    // ================= device operations
    // Each runs one transaction with the unit on the calling thread and
    // blocks for its waits; received blocks are copied into this object.
    // Results: see each line (codes 2.. are the LINK_ codes).
    // connection, search and locks
    int ConnectDevice();                              // 0; 2 no answer to the probe; 3 not acknowledged
    int DisConnectDevice();                           // always 0
    int FunAutoSearch();                              // 0 our unit; 1 other or no identity; 2; 3
    int LockUnit();                                   // 0; 1 offline; 2; 3
    int UNLockUnit();                                 // 0; 1 offline; 2; 3; 10 refused
    int SysManLock();                                 // 1 access granted, else 0
    int SendSysManModify(const BYTE* data, int len);  // 0 accepted; 1 offline; 2; 3
    // current state and DSP data: 1 done, 0 offline or failed
    int SendCurrentFromMCU();
    int SendCurrent1701FromMCU();
    // user memories
    int MCUSendToPC();           // recall mem_cur: 0; 1 offline; 2; 3; 11
    int MCUReadFromPC();         // store mem_cur named by mem_name row 30: 1 done, else 0
    int SendMemoryErase(int n);  // n >= 0 mem_cur, -1 all: 1 done, else 0
    int SendMemoryRefresh();     // directory: 1 done, else 0
    // Memory images into buf (MEMFILE_RECORD_LEN bytes per record; one
    // record, mem_cur, or MEM_COUNT records when all): 0; 1 offline; 2; 3; 4.
    int MEM_SAVE_FILE_MCU_TO_PC(BYTE* buf, int all);
    // Memory records from a file into the unit (one, as mem_cur, or
    // MEM_COUNT, record i as memory i): 0; 1 offline; 2.
    int MEM_LOAD_FILE_PC_TO_MCU(const BYTE* records, int all);
    int IsSaveNineProg();               // non-zero when memories 0-8 all hold data
    int UpdatePreset(const BYTE* buf);  // UPDATE_PRESET_BUF_LEN bytes: 0; 1; 2; 12
    // effect presets and start-up effect
    int RecallPreset();                                     // preset_cur: 1 done, 0 offline or failed
    int Preset_MCU_TO_PC_EFFECT();                          // as RecallPreset
    int PRESET_PC_TO_MCU_EFFECT();                          // store as preset_cur: 1 done, else 0
    int MCUToPCSaveEffectPreset();                          // read presets 0-6: 0; 1 offline; 2; 3; 4
    int UpdateDefaultEffectPreset();                        // write presets 0-6: 0; 1 offline; 2
    int PRESET_DATA_PC_TO_MCU_Effect(int slot, BYTE* out);  // 48 bytes: 1, 0 bad slot
    int START_LOAD();                                       // 1 done, 0 offline or failed
    int START_SAVE();                                       // 1 done, 0 offline or failed
    // external serial-control protocol and direct EEPROM writes: 1 done, else 0
    int SendApply(BYTE code);
    int SendToEEPROM(int address, int length, const BYTE* data);
    // effect change of eff_prevtype -> eff_type: 0; 1 offline; 2; 3
    int SendMICEffsel();
    // code tables, logo, configuration
    int SendIRDA(const BYTE* block);           // 48 bytes: 1 done, 0 offline or failed
    int ReceiveIRDA();                         // 1 done, 0 offline or failed
    int SendCRS(const BYTE* block);            // 64 bytes: 1 done, 0 offline or failed
    int ReceiveCRS();                          // 1 done, 0 offline or failed
    int ReadLogo(BYTE* buf);                   // 40 bytes: 0 done, 1 offline or failed
    int FunSaveConfigFile(BYTE* buf);          // 48 bytes (offline: packed from this object): 1, 0 failed
    int FunOpenConfigFile(const BYTE* block);  // 48 bytes: 0 done or offline; 2, 3 failed
};

static_assert(std::is_trivially_copyable_v<CVxDATA>, "CVxDATA is copied wholesale");
