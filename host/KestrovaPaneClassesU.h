#pragma once
// The add-in's task-pane classes, registered by name while an instance of this lives: the plug-in
// keeps one for as long as it is loaded.
#include <memory>

class TKestrovaPaneClasses {
public:
    TKestrovaPaneClasses();
    ~TKestrovaPaneClasses();
    TKestrovaPaneClasses(const TKestrovaPaneClasses&) = delete;
    TKestrovaPaneClasses& operator=(const TKestrovaPaneClasses&) = delete;
};
