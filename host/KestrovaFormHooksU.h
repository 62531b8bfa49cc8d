#pragma once
// Registers the forms of the add-in's own units that other parts reach through hooks: the project
// chooser and the about box. Called by the add-in module when the word processor connects it.
void RegisterKestrovaFormHooks();
