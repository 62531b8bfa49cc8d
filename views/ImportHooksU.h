#pragma once
// Where the controller and the project tree find the importer and the file types.
void RegisterImportHooks();
