#pragma once
// The add-in's parts above host/ (the views) reach the add-in module through this list: each unit adds,
// from its own file, what it registers when the word processor connects the add-in (its forms, pane
// forms and hooks), and the module runs the list then. A unit adds itself with a registrar:
//     const TZuPartRegistrar registrar(&RegisterKestrovaPaneForms);
// The plug-in and the tests link every unit of the add-in (a whole archive), so none is left out.
using TZuPartRegistration = void (*)();

class TZuPartRegistrar {
public:
    explicit TZuPartRegistrar(TZuPartRegistration Registration);
};

// Runs every added registration once per call, in the order they were added.
void RunPartRegistrations();
