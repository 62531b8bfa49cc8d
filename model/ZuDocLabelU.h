#pragma once
// A project's labels (what kind of material a document is).
#include "model/ZuIdNameListU.h"

struct TZuDocLabel {
    TZuDocLabel(int id, const QString& name) : Id(id), Name(name) {}
    int Id;
    QString Name;
};

class TZuDocLabelList : public TZuIdNameList<TZuDocLabel> {
public:
    // The name of the label at position Id; empty when out of range.
    QString GetLabelName(int Id) const { return NameAt(Id); }
};
