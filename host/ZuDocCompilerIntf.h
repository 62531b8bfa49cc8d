#pragma once
// What the controller needs of the compile form: compile Docs, in order, into OutputDoc.
#include "model/ZuDocU.h"

class TZuProject;

class IZuDocCompiler {
public:
    virtual ~IZuDocCompiler() = default;
    virtual bool Execute(TZuDoc* OutputDoc, TZuProject* Project, const TZuDocList& Docs, TZuDoc* RootDoc,
                         TZuCompileOptions Options, bool ShowUI) = 0;
};
