#pragma once
// TWordHelper: stateless operations on the word processor's object model: versions, native formats
// and converters, converting and creating files, statistics, text, protection, emptying and trimming
// a document, styles, bibliography sources, and the page setup of every section as JSON.
#include "platform/word/Document.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QVariant>

#include <cstdint>

class QWidget;
class TZuDoc;

namespace word {
class Application;
}

class TWordHelper {
public:
    // --- version tests: each reads the application's version anew; an unparsable one fails all ---
    static bool IsWord2000(word::Application& App);           // exactly 9
    static bool IsWord2002(word::Application& App);           // exactly 10
    static bool IsWord2003(word::Application& App);           // exactly 11
    static bool IsWord2002OrLater(word::Application& App);    // 10 or more
    static bool IsWord2003OrLater(word::Application& App);    // 11 or more
    static bool IsWord2007OrLater(word::Application& App);    // 12 or more
    static bool IsWordLaterThan2013(word::Application& App);  // more than 15

    // --- versions, formats and extensions ---
    // The version text as a number ("." as the decimal point); -1 when it does not parse.
    static double VersionToFloat(const QString& Version);
    static void GetWordVersionName(word::Application& App, QString& Name);
    static void GetNativeDocExt(word::Application& App, bool WithDot, QString& Ext);
    static void GetTemplateExt(word::Application& App, bool WithDot, QString& Ext);
    static int GetNativeSaveFormat(word::Application& App);
    // Ext with its dot; -1 when neither a built-in format nor a converter saves it.
    static int GetSaveFormatForFile(const QString& Ext, word::Application& App);
    static bool CanOpenFileExt(word::Application& App, const QString& Ext);
    static bool CanSaveFileExt(word::Application& App, const QString& Ext);
    // CanOpenFileExt of the file's extension; a ".doc" file, which may be a binary document (never
    // read here) or another format under that name, by what its content is.
    static bool CanOpenFile(word::Application& App, const QString& Path);
    static int GetConverterSaveFormat(const QString& Ext, word::Application& App);

    // --- files, documents and windows ---
    // Opens Src invisibly (a copy when it is open or ForceCopy is set), saves it at Dest in SaveFormat
    // (empty or null: Rich Text Format) and closes it; false when opening or saving fails. App nil:
    // a word processor of its own is started for the conversion.
    static bool ConvertFile(const QString& Src, const QString& Dest, const QVariant& SaveFormat, word::Application* App,
                            bool ForceCopy, bool ConfirmConversions, TZuDoc* Doc);
    static bool CreateBlankDocFile(word::Application& App, const QString& Path);
    // Paths are compared exactly, as word::DocumentPath resolves them (file names are case-sensitive here).
    static bool FindOpenDocument(word::Application& App, const QString& Path, word::DocumentPtr& Doc);
    static bool IsActiveDocAccessible(word::Application& App);
    static bool IsDocSavedOnDisk(const word::DocumentPtr& Doc);
    static bool VarIsAssigned(const QVariant& Value);
    // The word processor's document area below its frame window: the window whose class (its object
    // name, see TKzHelper::GetWindowClassName) contains "_WwF"; on version 11 the second one.
    static bool FindDocPaneWindow(QWidget* Parent, word::Application& App, QWidget*& Wnd);
    static void WordMainWindowClass(QString& Name);
    static bool IsWordForeground();

    // --- document content ---
    static void GetBuiltInDocProp(const word::DocumentPtr& WordDoc, int Index, QVariant& Value);
    static void UpdateDocStatistics(TZuDoc& Doc, word::Application& App, const word::DocumentPtr& WordDoc);
    static void GetDocText(const word::DocumentPtr& WordDoc, QString& Text);
    static bool SetDocProtected(const word::DocumentPtr& WordDoc, bool On);
    static bool ClearDocument(const word::DocumentPtr& WordDoc);
    static bool ClearHeadersFooters(const word::DocumentPtr& WordDoc);
    static void TrimTrailingEmptyParagraphs(const word::DocumentPtr& WordDoc);
    static int HeadingLevelToStyle(std::int16_t Level);
    static bool CopyStyles(word::Application& App, const word::DocumentPtr& Source, const word::DocumentPtr& Target);
    static bool CopyStylesFromFile(word::Application& App, const QString& Path, const word::DocumentPtr& Target);
    static void DeleteBibliographySources(word::Application& App, const word::DocumentPtr& WordDoc);

    // --- page setup as JSON ("Sections" of a document's metadata) ---
    // The array, or null when the document has no sections or reading one fails.
    static void SectionsToJson(const word::DocumentPtr& WordDoc, nlohmann::ordered_json& Json);
    static void SectionsJsonFromFile(word::Application& App, const QString& Path, nlohmann::ordered_json& Json);
    static void DefaultSectionsJson(QString& Json);
    static void EnsureDocSectionsJson(TZuDoc& Doc);
    static bool ApplySectionsJson(word::Application& App, const word::DocumentPtr& WordDoc,
                                  const nlohmann::ordered_json& Sections);
    static bool LoadDocPageSetup(TZuDoc& Doc, word::Application& App, const word::DocumentPtr& WordDoc);
    static void SaveDocPageSetup(TZuDoc& Doc, word::Application& App, const word::DocumentPtr& WordDoc);
    static void SaveDocPageSetupFromFile(TZuDoc& Doc, word::Application& App, const QString& Path);

private:
    static bool VersionAtLeast(word::Application& App, double Minimum);
    static bool VersionIs(word::Application& App, double Exact);
    static bool ConverterListsExt(word::Application& App, const QString& Ext, bool Saving, int* SaveFormat);
};

// The word processor the add-in module runs in; nullptr without one.
word::Application* AddInWordApp();

// A file opened invisibly for reading, closed unsaved when the guard ends. A file that was already
// open stays open: closing it unsaved would drop what its user has not saved yet.
class TWordFileReader {
public:
    TWordFileReader(word::Application& App, const QString& Path);
    ~TWordFileReader();
    TWordFileReader(const TWordFileReader&) = delete;
    TWordFileReader& operator=(const TWordFileReader&) = delete;
    const word::DocumentPtr& Doc() const { return doc_; }

private:
    word::DocumentPtr doc_;
    bool owned_ = false;
};
