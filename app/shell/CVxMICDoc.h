// The program's single document: owner of the data model every page and
// dialog edits, and of the document file (New, Open, Save, Save As, the
// recent-file list). Edits never mark it modified, so nothing asks to save.
#pragma once

#include "CVxDATA.h"
#include "DocFile.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class CVxMICDoc : public QObject {
    Q_OBJECT
public:
    CVxMICDoc();
    ~CVxMICDoc() override;

    // The data model.
    CVxDATA m_data;

    // The document string's parts (window title, filter text, extension).
    static QString DocStringPart(int index);
    static QString FileFilter();        // "Veltro Files(*.dm)"
    static QString DefaultExtension();  // "dm"

    // Resets the data model for a new document. Always succeeds here.
    bool OnNewDocument();
    // Loads a document file. On any failure (cannot read, too short, empty,
    // wrong tag) the failed-open message is shown and the document, its
    // title and its path are left exactly as they were.
    bool OnOpenDocument(const QString& path);
    // Writes the document file through a temporary file that replaces the
    // target only when complete; on failure the old file is untouched and
    // the failed-save message is shown.
    bool OnSaveDocument(const QString& path);

    // The document commands (keys Ctrl+N, Ctrl+O, Ctrl+S and Save As).
    bool FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    QString GetPathName() const { return m_path; }
    // True when the data model holds what a document file gave it.
    bool LoadedFromFile() const { return m_loadedFromFile; }

    // Window that owns the document's dialogs and messages.
    void SetOwnerWindow(QWidget* w) { m_owner = w; }
    // Run after New and after a successful Open: the view's initial update.
    void SetInitialUpdate(std::function<void()> fn) { m_initialUpdate = std::move(fn); }

    // The one document of the program; null before it exists.
    static CVxMICDoc* Active();

signals:
    void TitleChanged(const QString& title);

private:
    void ReportOpenFailure(const QString& path, const QString& reason);
    void RunInitialUpdate();

    QString m_title;
    QString m_path;
    bool m_loadedFromFile = false;
    QWidget* m_owner = nullptr;
    std::function<void()> m_initialUpdate;
};

// Texts of the platform's document messages.
inline constexpr const char* kFailedToOpenText = "Failed to open document.";
inline constexpr const char* kUnexpectedFormatText = "Unexpected file format.";
inline constexpr const char* kFailedToSaveText = "Failed to save document.";
inline constexpr const char* kUntitledTitle = "Untitled";
