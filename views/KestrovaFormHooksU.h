#pragma once
// Registers the forms of the add-in's own units that other parts reach through hooks: the project
// chooser, the backup and revision dialogs, the list editors and the about box. Called by the add-in
// module when the word processor connects it.
void RegisterKestrovaFormHooks();
