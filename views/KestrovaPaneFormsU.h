#pragma once
// Registers the forms the panes host: the project manager form, the tab strip and the document
// properties form. Called by the add-in module when the word processor connects it.
void RegisterKestrovaPaneForms();
