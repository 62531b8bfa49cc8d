#pragma once
// Installs the export dialog and the dialog shown after a document was exported into the project
// tree's hooks. Called by the add-in module when the word processor connects it.
void RegisterExportForms();
