-- A project file as written before the metadata, break-before and corkboard columns, project options
-- and allocated ids existed.
CREATE TABLE [Project] ([ProjectId] INTEGER NOT NULL PRIMARY KEY, [ProjectTitle] TEXT NOT NULL,
  [ProjectNotes] TEXT NOT NULL DEFAULT '', [Created] REAL NOT NULL, [Modified] REAL NOT NULL,
  [LastClosedTime] REAL NOT NULL, [Deadline] REAL NOT NULL DEFAULT 0, [LastTopMostDoc] INTEGER NOT NULL,
  [LastSelectedDoc] INTEGER NOT NULL, [IsOpened] INTEGER NOT NULL, [LastActiveTab] INTEGER, [DbStructVerNo] INTEGER);
CREATE TABLE [Docs] ([DocId] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, [DocType] INTEGER NOT NULL DEFAULT 0,
  [ParentId] INTEGER NOT NULL, [Idx] INTEGER NOT NULL, [Expanded] INTEGER NOT NULL, [Status] INTEGER NOT NULL,
  [Label] INTEGER NOT NULL, [StartDate] REAL NOT NULL, [EndDate] REAL NOT NULL DEFAULT 0, [Content] BLOB,
  [PublishedDate] REAL NOT NULL, [CreatedTime] REAL NOT NULL DEFAULT 0, [ModifiedTime] REAL NOT NULL DEFAULT 0,
  [FileContentModifiedTime] REAL NOT NULL DEFAULT 0, [ImportedTime] REAL NOT NULL,
  [IncludedInOutput] INTEGER NOT NULL DEFAULT 1, [PageBreakBefore] INTEGER NOT NULL DEFAULT 0,
  [LineBreakBeforeCard] INTEGER NOT NULL DEFAULT 0, [WordCount] INTEGER NOT NULL DEFAULT 0,
  [TargetWordCount] INTEGER NOT NULL DEFAULT 0, [CharCount] INTEGER NOT NULL, [TargetCharCount] INTEGER NOT NULL DEFAULT 0,
  [PageCount] INTEGER NOT NULL, [TargetPageCount] INTEGER NOT NULL, [Bytes] INTEGER NOT NULL,
  [ParagraphCount] INTEGER NOT NULL DEFAULT 0, [LineCount] INTEGER NOT NULL DEFAULT 0, [DocLastTopLine] INTEGER NOT NULL,
  [DocLastSelectionStart] INTEGER NOT NULL DEFAULT 0, [DocLastSelectionEnd] INTEGER NOT NULL DEFAULT 0,
  [DocLastZoom] INTEGER NOT NULL DEFAULT 100, [InternalDocVer] TEXT, [ImportedFrom] TEXT NOT NULL DEFAULT '');
CREATE INDEX [idx_Docs_ParentId] ON [Docs] ([ParentId]);
CREATE VIRTUAL TABLE [DocsFTS] USING FTS3 (Title,Ext,Text,Author,Synopsis,Notes,Status, Label,Tag, TOKENIZE porter);
CREATE TABLE [Refs] ([RefId] INTEGER NOT NULL PRIMARY KEY, [DocId] INTEGER NOT NULL, [RefType] INTEGER NOT NULL,
  [RefName] TEXT NOT NULL, [RefUrl] TEXT NOT NULL);
CREATE TABLE [DocTags] ([DocId] INTEGER NOT NULL, [TagId] INTEGER NOT NULL, [Idx] INTEGER NOT NULL);
CREATE TABLE [Tags] ([TagId] INTEGER NOT NULL PRIMARY KEY, [TagName] TEXT NOT NULL, [TagColor] INTEGER DEFAULT 0,
  [TagFontColor] INTEGER DEFAULT 0);
CREATE TABLE [Statuses] ([StatusId] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, [StatusName] TEXT NOT NULL,
  [LabelColor] INTEGER, [IconData] BLOB);
CREATE TABLE [Labels] ([LabelId] INTEGER NOT NULL PRIMARY KEY, [LabelName] TEXT NOT NULL, [LabelColor] INTEGER,
  [IconData] BLOB);
CREATE TABLE [Tabs] ([TabGroup] INTEGER NOT NULL DEFAULT -1, [TabIdx] INTEGER NOT NULL, [TabTypeName] TEXT NOT NULL);
CREATE TABLE [TabSettings] ([TabId] INTEGER NOT NULL, [SettingId] TEXT NOT NULL, [SettingValue] TEXT);
CREATE TABLE [FormatVer] ([Ver] INTEGER NOT NULL DEFAULT 1);
INSERT INTO FormatVer(Ver) VALUES (1);
INSERT INTO Project VALUES (1, 'Old Novel', '', 2460000.5, 2460001.5, 0, 0, -1, 5, 0, 0, NULL);
-- Drafts (id 3) holding two documents; the first had a page break before it.
INSERT INTO Docs (DocId, DocType, ParentId, Idx, Expanded, Status, Label, StartDate, PublishedDate, ImportedTime,
  CharCount, PageCount, TargetPageCount, Bytes, DocLastTopLine, PageBreakBefore)
  VALUES (3, 2, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO Docs (DocId, DocType, ParentId, Idx, Expanded, Status, Label, StartDate, PublishedDate, ImportedTime,
  CharCount, PageCount, TargetPageCount, Bytes, DocLastTopLine, PageBreakBefore)
  VALUES (5, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO Docs (DocId, DocType, ParentId, Idx, Expanded, Status, Label, StartDate, PublishedDate, ImportedTime,
  CharCount, PageCount, TargetPageCount, Bytes, DocLastTopLine, PageBreakBefore)
  VALUES (9, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO DocsFTS (rowid, Title, Ext, Text) VALUES (3, 'Drafts Folder', 'folder', '');
INSERT INTO DocsFTS (rowid, Title, Ext, Text) VALUES (5, 'Chapter One', '.docx', 'It was a dark night.');
INSERT INTO DocsFTS (rowid, Title, Ext, Text) VALUES (9, 'Chapter Two', '.docx', 'Morning came.');
