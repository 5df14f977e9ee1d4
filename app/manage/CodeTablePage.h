// What the infrared and the serial code pages of the system sheet share: the
// 48 key-code edits with their function labels, the user-program and preset
// rows, the duplicate check, the Change, LoadFile and SaveFile buttons, and
// the code file handling. Each page supplies its block, how it is sent and
// what a loaded file changes.
#pragma once

#include "CodeDuplicates.h"
#include "CodeFiles.h"
#include "PropertySheet.h"

#include <cstdint>

class CVxDATA;
class QLineEdit;

class CodeTablePage : public plat::PropertyPage {
    Q_OBJECT
public:
    struct Layout {
        int dialogId;
        int width, height;            // template size, dialog units
        int gridTop;                  // first row of the code columns
        bool code0Shown;              // the remote's own code has an edit
        bool compareCode32;           // code 32 counts in the duplicate check
        bool presetFrame;             // preset row inside a titled frame (else label 1513)
        const char* const* keyTexts;  // template labels of codes 33..47
        const CodeFileFormat* file;
    };

    enum : int {
        IDC_LOADFILE = 1175,
        IDC_SAVEFILE = 1176,
        IDC_CHANGE = 1257,
        IDC_UPDATE = 1357,
        IDC_USER_LABEL = 1512,
        IDC_PRESET_LABEL = 1513,
        IDC_CODE0 = 1256,
    };
    static int CodeEditId(int code) { return code == 0 ? IDC_CODE0 : 1257 + 2 * code; }
    static int CodeLabelId(int code) { return 1258 + 2 * code; }
    // A code edit's text as the unit's byte: its leading hexadecimal digits
    // (at most 10 characters looked at), low byte.
    static std::uint8_t HexByte(const QString& text);
    static QString Hex(int value);

    CodeTablePage(const QString& title, const Layout& layout, QWidget* parent = nullptr);

    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QLineEdit* CodeEdit(int code) const { return Edit(CodeEditId(code)); }

    void OnChange();
    void OnLoadFile();
    void OnSaveFile();

protected:
    // Builds the controls the two templates share.
    void BuildCodeGrid();
    // Code edits first..47 from codes[first..47].
    void ShowCodes(const std::uint8_t* codes, int first);
    // The 48 code edits as bytes.
    void ReadCodes(std::uint8_t* codes) const;
    // Shows the duplicate report when codes repeat; false then.
    bool CheckCodes(const std::uint8_t* codes);
    // Labels of codes 0..last from the function names of the current language.
    void ShowFunctionNames(int first, int last);
    // The box of a failed read at opening.
    void ReportReceiveError();
    static CVxDATA* Data();

    // The page's block (Layout::file->blockLen bytes) from its controls,
    // checked; false when the check reported duplicates.
    virtual bool BuildBlock(std::uint8_t* block) = 0;
    // Sends a block; true when the unit took it.
    virtual bool SendBlock(const std::uint8_t* block) = 0;
    // A block loaded from a file: into the data model and onto the page.
    virtual void TakeFileBlock(const std::uint8_t* block) = 0;

    const Layout& layout() const { return m_layout; }

private:
    Layout m_layout;
};
