#pragma once
// Installs the compile form into the application controller and the compile options dialog into
// the project tree's hooks. Called by the add-in module when the word processor connects it.
void RegisterCompileForms();
